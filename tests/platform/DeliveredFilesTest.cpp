/*
 * Tests DeliveredFiles against a temporary share folder seeded in SetUp and an empty temporary
 * program folder. deliver copies each share file missing from the program folder and returns the
 * relative paths it copied. It leaves chart.js out, never overwrites a file matched in any letter
 * case, and never creates Documenti. deliverChartJs copies chart.js only into an existing
 * documenti folder. Failures are thrown as FileError carrying the path at fault.
 */
#include "platform/DeliveredFiles.h"
#include "platform/FileError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using orvia::platform::FileError;
using orvia::platform::ProgramFolder;
namespace DeliveredFiles = orvia::platform::DeliveredFiles;

namespace {

// Parent folders are made first so nested files such as HTML/Calorie.html can be written; the
// ASSERT only returns from this helper, not from the test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// "<missing>" makes a comparison with an absent file fail readably instead of looking like an
// empty file.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class DeliveredFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        writeFile(share.filePath(QStringLiteral("Orvia.db")), "starter db");
        writeFile(share.filePath(QStringLiteral("HTML/Calorie.html")), "page");
        writeFile(share.filePath(QStringLiteral("Picture/MENU.jpg")), "menu picture");
        writeFile(share.filePath(QStringLiteral("chart.js")), "chart");
    }

    QString target(const QString &relative) const { return QDir(programDir.path()).filePath(relative); }

    QTemporaryDir shareDir;
    QDir share{shareDir.path()};
    QTemporaryDir programDir;
    // Declared after programDir because members initialise in declaration order, so its path must
    // exist when folder is built.
    ProgramFolder folder{programDir.path()};
};

TEST_F(DeliveredFilesTest, deliver_copiesEveryMissingFile_butNotChartJs)
{
    const QStringList copied = DeliveredFiles::deliver(shareDir.path(), folder);
    // The expected list runs HTML/Calorie.html, Orvia.db, Picture/MENU.jpg, with chart.js absent
    // even though it is in the share.
    EXPECT_EQ(copied, (QStringList{QStringLiteral("HTML/Calorie.html"), QStringLiteral("Orvia.db"),
                                   QStringLiteral("Picture/MENU.jpg")}));
    EXPECT_EQ(readFile(target(QStringLiteral("Orvia.db"))), QByteArray("starter db"));
    EXPECT_EQ(readFile(target(QStringLiteral("HTML/Calorie.html"))), QByteArray("page"));
    EXPECT_EQ(readFile(target(QStringLiteral("Picture/MENU.jpg"))), QByteArray("menu picture"));
    EXPECT_FALSE(QFile::exists(target(QStringLiteral("chart.js"))));
}

TEST_F(DeliveredFilesTest, deliver_neverOverwritesAFile_inAnyLetterCase)
{
    // Files in other letter cases stand for the user's data. deliver must count them as present,
    // so only MENU.jpg is copied and no Orvia.db or HTML in the share's case appears.
    writeFile(target(QStringLiteral("orvia.DB")), "the user's data");
    writeFile(target(QStringLiteral("html/calorie.html")), "the user's page");
    const QStringList copied = DeliveredFiles::deliver(shareDir.path(), folder);
    EXPECT_EQ(copied, QStringList{QStringLiteral("Picture/MENU.jpg")});
    EXPECT_EQ(readFile(target(QStringLiteral("orvia.DB"))), QByteArray("the user's data"));
    EXPECT_EQ(readFile(target(QStringLiteral("html/calorie.html"))), QByteArray("the user's page"));
    EXPECT_FALSE(QFile::exists(target(QStringLiteral("Orvia.db"))));
    EXPECT_FALSE(QFile::exists(target(QStringLiteral("HTML"))));
}

TEST_F(DeliveredFilesTest, deliver_neverCreatesDocumenti_evenWithFilesForIt)
{
    writeFile(share.filePath(QStringLiteral("Documenti/x.html")), "doc");
    DeliveredFiles::deliver(shareDir.path(), folder);
    EXPECT_FALSE(folder.exists(ProgramFolder::Documenti));
}

TEST_F(DeliveredFilesTest, deliver_secondRunCopiesNothing)
{
    DeliveredFiles::deliver(shareDir.path(), folder);
    EXPECT_TRUE(DeliveredFiles::deliver(shareDir.path(), folder).isEmpty());
}

TEST_F(DeliveredFilesTest, deliver_folderBlockedByAFile_throwsWithThePath)
{
    // A plain file named Picture stands where the folder belongs, so deliver must throw naming
    // that path and leave the file's bytes untouched.
    writeFile(target(QStringLiteral("Picture")), "not a folder");
    try {
        DeliveredFiles::deliver(shareDir.path(), folder);
        FAIL() << "no error";
    } catch (const FileError &error) {
        EXPECT_EQ(error.path(), target(QStringLiteral("Picture")));
    }
    EXPECT_EQ(readFile(target(QStringLiteral("Picture"))), QByteArray("not a folder"));
}

TEST_F(DeliveredFilesTest, deliverChartJs_copiesIntoDocumentiWhenMissing_andNeverOverwrites)
{
    // The folder is made in lowercase. deliverChartJs returns true when it copies and false when
    // chart.js is already there, and it creates no Documenti beside documenti.
    QDir(programDir.path()).mkdir(QStringLiteral("documenti"));
    EXPECT_TRUE(DeliveredFiles::deliverChartJs(shareDir.path(), folder));
    EXPECT_EQ(readFile(target(QStringLiteral("documenti/chart.js"))), QByteArray("chart"));

    writeFile(target(QStringLiteral("documenti/chart.js")), "changed");
    EXPECT_FALSE(DeliveredFiles::deliverChartJs(shareDir.path(), folder));
    EXPECT_EQ(readFile(target(QStringLiteral("documenti/chart.js"))), QByteArray("changed"));
    EXPECT_FALSE(QFile::exists(target(QStringLiteral("Documenti"))));
}

TEST_F(DeliveredFilesTest, deliverChartJs_withoutDocumenti_throwsAndCreatesNothing)
{
    EXPECT_THROW(DeliveredFiles::deliverChartJs(shareDir.path(), folder), FileError);
    EXPECT_FALSE(folder.exists(ProgramFolder::Documenti));
}

TEST_F(DeliveredFilesTest, deliverChartJs_missingFromShare_throwsAndLeavesNoPartialFile)
{
    // With chart.js gone from the share the copy must throw, and Documenti must stay empty, with
    // no partial file.
    QFile::remove(share.filePath(QStringLiteral("chart.js")));
    QDir(programDir.path()).mkdir(ProgramFolder::Documenti);
    EXPECT_THROW(DeliveredFiles::deliverChartJs(shareDir.path(), folder), FileError);
    EXPECT_TRUE(QDir(target(ProgramFolder::Documenti)).isEmpty());
}
