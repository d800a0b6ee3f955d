/*
 * Tests writeFullPage and writeShortPage, which write Orvia.html into the program's Documenti
 * folder, open it through the launcher and report failures through the dialogs. The PageFolder
 * fixture builds a program folder with Documenti, and the tests read the page back either as
 * numbered lines through WrittenPage or as raw bytes. They check how each line ends in blanks,
 * that only ASCII and four one-byte accented vowels appear, and that a new write replaces the file
 * whole. They also check that a missing or unwritable folder, a full disk or a failing launcher
 * keeps the earlier page and shows the right box. Tests that expect a box register it with
 * expectMessageBox before writing.
 */
#include "WrittenPage.h"

#include "calcpage/CaloriePage.h"
#include "platform/Dialogs.h"
#include "platform/LauncherNotice.h"
#include "platform/testing/TestServices.h"
#include "support/Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using orvia::pagetest::readWrittenPage;
using orvia::pagetest::WrittenPage;
using orvia::platform::Answer::Ok;
using orvia::platform::Icon;
using orvia::platform::testing::BoxMatch;
using orvia::platform::testing::RecordingLauncher;
using orvia::platform::testing::TestServices;

namespace {

// A program folder with its document folder, as start-up leaves it.
class PageFolder : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(QDir(t.dir.path()).mkdir(QStringLiteral("Documenti"))); }

    QString documenti() const { return t.dir.path() + QStringLiteral("/Documenti"); }
    QString pagePath() const { return documenti() + QStringLiteral("/Orvia.html"); }

    // Gives an empty array when the page cannot be opened, so a missing page reads as empty
    // instead of failing here.
    QByteArray pageBytes() const
    {
        QFile file(pagePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The refusal box: critical, and naming the page.
    void expectRefusalBox() const
    {
        ASSERT_EQ(t.dialogs.records().size(), 1u);
        EXPECT_EQ(t.dialogs.last().icon, Icon::Critical);
        EXPECT_TRUE(t.dialogs.last().text.contains(QStringLiteral("Orvia.html"))) << t.dialogs.last().text.toStdString();
    }

    TestServices t;
};

// How many blanks close a line: the blanks at its end.
int closingBlanks(const QString &line)
{
    // Counts back from the end while the character is a blank: "ab  " gives 2, an empty line gives
    // 0, and an all-blank line gives its whole length.
    int blanks = 0;
    while (blanks < line.size() && line[line.size() - 1 - blanks] == QLatin1Char(' '))
        ++blanks;
    return blanks;
}

QList<int> linesClosedBy(const WrittenPage &page, int blanks)
{
    QList<int> numbers;
    for (int n = 1; n <= page.lines.size(); ++n) {
        if (closingBlanks(page.line(n)) == blanks)
            numbers << n;
    }
    return numbers;
}

TEST_F(PageFolder, fullPage_everyLineEndsWithOneBlankOfItsOwn_andNineKeepTheirOwnBlankBeforeIt)
{
    ASSERT_TRUE(orvia::writeFullPage(t.folder, t.launcher, t.dialogs));
    const WrittenPage page = readWrittenPage(pagePath());
    ASSERT_GT(page.lines.size(), 1900);
    for (int n = 1; n <= page.lines.size(); ++n) {
        EXPECT_GE(closingBlanks(page.line(n)), 1) << "line " << n;
        EXPECT_LE(closingBlanks(page.line(n)), 2) << "line " << n;
        EXPECT_FALSE(page.line(n).trimmed().isEmpty()) << "line " << n;
    }

    const QList<int> doubled = linesClosedBy(page, 2);
    ASSERT_EQ(doubled.size(), 9);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(doubled[i] >= 9 && doubled[i] <= 77) << "line " << doubled[i] << " is outside calc1";
    EXPECT_EQ(doubled.mid(5), (QList<int>{285, 287, 290, 292}));
}

TEST_F(PageFolder, shortPage_linesEndWithTwoBlanks_butTheKcalBoxProteinCaptionAndFormEndWithOne)
{
    ASSERT_TRUE(orvia::writeShortPage(t.folder, t.launcher, t.dialogs));
    const WrittenPage page = readWrittenPage(pagePath());
    ASSERT_EQ(page.lines.size(), 306);
    EXPECT_EQ(linesClosedBy(page, 1), (QList<int>{289, 292, 303}));

    const QList<int> tripled = linesClosedBy(page, 3);
    ASSERT_EQ(tripled.size(), 10);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(tripled[i] >= 9 && tripled[i] <= 77) << "line " << tripled[i] << " is outside calc1";
    EXPECT_EQ(tripled.mid(5), (QList<int>{245, 247, 250, 252, 288}));
    // No line may end in any other count: 306 minus 3 minus 10 leaves 293 lines ending in two
    // blanks.
    EXPECT_EQ(linesClosedBy(page, 2).size(), 306 - 3 - 10);
    // Lines end with CR LF, and the first line keeps its two closing blanks.
    EXPECT_TRUE(page.bytes.startsWith("<html>  \r\n"));
}

TEST_F(PageFolder, bothPages_holdOnlyAsciiAndTheFourAccentedVowels_oneByteEach)
{
    const auto writers = {&orvia::writeFullPage, &orvia::writeShortPage};
    for (const auto write : writers) {
        ASSERT_TRUE(write(t.folder, t.launcher, t.dialogs));
        const QByteArray bytes = pageBytes();
        QSet<uchar> accented;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const auto byte = uchar(bytes[i]);
            if (byte >= 0x80) {
                // Bytes from 0x80 up may only be these four, so each accented vowel is a single
                // byte as in Latin-1 and no UTF-8 sequence can pass.
                ASSERT_TRUE(byte == 0xE0 || byte == 0xE8 || byte == 0xEC || byte == 0xF9)
                    << "byte " << int(byte) << " at " << i;
                accented.insert(byte);
            } else {
                ASSERT_TRUE(byte >= 0x20 || byte == '\r' || byte == '\n') << "byte " << int(byte) << " at " << i;
            }
        }
        // "Età", "attività", "Più", "così" and "è" are on both pages.
        EXPECT_EQ(accented, (QSet<uchar>{0xE0, 0xE8, 0xEC, 0xF9}));
        EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    }
}

TEST_F(PageFolder, eachWriting_replacesTheFileWhole_andTheSamePageGivesTheSameBytes)
{
    ASSERT_TRUE(orvia::writeFullPage(t.folder, t.launcher, t.dialogs));
    const QByteArray full = pageBytes();
    ASSERT_TRUE(orvia::writeShortPage(t.folder, t.launcher, t.dialogs));
    const QByteArray shortPage = pageBytes();
    // Writing the 306-line short page over the full page of more than 1900 lines must leave
    // exactly 306 CR LF pairs, so nothing of the longer file survives.
    EXPECT_EQ(shortPage.count("\r\n"), 306);
    ASSERT_TRUE(orvia::writeFullPage(t.folder, t.launcher, t.dialogs));
    EXPECT_EQ(pageBytes(), full);
    ASSERT_TRUE(orvia::writeShortPage(t.folder, t.launcher, t.dialogs));
    EXPECT_EQ(pageBytes(), shortPage);
}

TEST_F(PageFolder, writtenPage_isOpenedOnceInTheBrowser_fromDocumenti)
{
    ASSERT_TRUE(orvia::writeFullPage(t.folder, t.launcher, t.dialogs));
    ASSERT_TRUE(orvia::writeShortPage(t.folder, t.launcher, t.dialogs));
    // Two writes give two launches, each opening the page in Documenti as a document, and no box
    // is shown.
    ASSERT_EQ(t.launcher.launches().size(), 2u);
    for (const RecordingLauncher::Launch &launch : t.launcher.launches()) {
        EXPECT_EQ(launch.kind, RecordingLauncher::Kind::Document);
        EXPECT_EQ(launch.path, pagePath());
    }
    EXPECT_TRUE(t.dialogs.records().empty());
}

TEST_F(PageFolder, documentFolderInOtherLetterCase_takesThePage)
{
    // Only a lower-case documenti exists, so the writer must find the folder whatever its letter
    // case and write the page there rather than create a new Documenti.
    ASSERT_TRUE(QDir(documenti()).removeRecursively());
    ASSERT_TRUE(QDir(t.dir.path()).mkdir(QStringLiteral("documenti")));
    ASSERT_TRUE(orvia::writeFullPage(t.folder, t.launcher, t.dialogs));
    const QString page = t.dir.path() + QStringLiteral("/documenti/Orvia.html");
    EXPECT_TRUE(QFile::exists(page));
    ASSERT_EQ(t.launcher.launches().size(), 1u);
    EXPECT_EQ(t.launcher.launches()[0].path, page);
}

TEST(CaloriePageWriting, missingDocumentFolder_isReportedAndNotCreated_andNothingOpens)
{
    const struct {
        const char *what;
        bool fileInItsPlace;
    } cases[] = {{"no Documenti", false}, {"a file named Documenti", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TestServices services;
        if (c.fileInItsPlace) {
            QFile file(services.dir.path() + QStringLiteral("/Documenti"));
            // Opening for writing creates an empty file named Documenti, which is closed when the
            // block ends.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // The box is registered before writing and must mention Orvia.html; the write must fail
        // without launching or creating any folder, so the directory list stays empty even where a
        // plain file holds the name.
        services.dialogs.expectMessageBox(Ok, BoxMatch{{}, QStringLiteral("Orvia.html")});
        EXPECT_FALSE(orvia::writeFullPage(services.folder, services.launcher, services.dialogs));
        EXPECT_EQ(services.dialogs.last().icon, Icon::Critical);
        EXPECT_TRUE(services.launcher.launches().empty());
        EXPECT_EQ(QDir(services.dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    }
}

// Sets a limit on the size of the files this process writes for its lifetime,
// as a full disk would; a write past it fails instead of raising SIGXFSZ.
class FileSizeLimit
{
public:
    // Saves the current limit and SIGXFSZ handler, ignores the signal so an oversized write
    // returns an error, then lowers only the soft limit and keeps the hard one.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Puts back the saved limit and handler, so later tests write without a cap.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = nullptr;
};

TEST_F(PageFolder, writeRefusedHalfway_keepsTheEarlierPage_reportsIt_andOpensNothing)
{
    ASSERT_TRUE(orvia::writeShortPage(t.folder, t.launcher, t.dialogs));
    const QByteArray earlier = pageBytes();
    t.dialogs.expectMessageBox(Ok);
    {
        // The limit lives only in this block, so it is lifted before the page is read back; 4096
        // bytes lets the full page start but not finish.
        const FileSizeLimit limit(4096);
        EXPECT_FALSE(orvia::writeFullPage(t.folder, t.launcher, t.dialogs));
    }
    expectRefusalBox();
    EXPECT_EQ(pageBytes(), earlier);
    EXPECT_EQ(t.launcher.launches().size(), 1u);
    // Only Orvia.html stays in the folder, so nothing written partway is left beside it.
    EXPECT_EQ(QDir(documenti()).entryList(QDir::Files), QStringList{QStringLiteral("Orvia.html")});
}

TEST_F(PageFolder, readOnlyDocumentFolder_keepsTheEarlierPage_reportsIt_andOpensNothing)
{
    if (orvia::test::ranAsUnprivilegedUser())
        return;
    ASSERT_TRUE(orvia::writeShortPage(t.folder, t.launcher, t.dialogs));
    const QByteArray earlier = pageBytes();
    QFile::setPermissions(documenti(), QFile::ReadOwner | QFile::ExeOwner);
    t.dialogs.expectMessageBox(Ok);
    EXPECT_FALSE(orvia::writeFullPage(t.folder, t.launcher, t.dialogs));
    // Write permission is given back before the checks, since an ASSERT failure in them would
    // return before restoring it.
    QFile::setPermissions(documenti(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    expectRefusalBox();
    EXPECT_EQ(pageBytes(), earlier);
    EXPECT_EQ(t.launcher.launches().size(), 1u);
}

TEST_F(PageFolder, pageNothingCanOpen_isNamedWithItsFolder_andStaysWritten)
{
    // A launcher that fails still leaves a written page: the write returns true, the box titled
    // File non aperto carries notOpenedText for the page path, and the file ends whole with its
    // closing tag.
    t.launcher.setSucceeds(false);
    t.dialogs.expectMessageBox(Ok, BoxMatch{QStringLiteral("File non aperto"),
                                            orvia::platform::notOpenedText(pagePath())});
    EXPECT_TRUE(orvia::writeFullPage(t.folder, t.launcher, t.dialogs));
    EXPECT_TRUE(pageBytes().endsWith("</html> \r\n"));
}

} // namespace
