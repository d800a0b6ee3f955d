/*
 * Checks WeightChartWriter, which writes a content's chart page into the program's Documenti
 * folder and puts the chart.js from the share folder it was given beside it. It then asks the
 * launcher to open the page and returns the page's path. The page name comes from the member name
 * and the services clock's date. An unwritable page brings a Critical KO box and a beep, and gives
 * an empty path with nothing opened. A missing chart.js brings a box but the page still opens. A
 * launcher that fails brings a box naming the file.
 */
#include "weight/WeightChartWriter.h"

#include "platform/LauncherNotice.h"
#include "platform/testing/TestServices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace orvia {
namespace {

using platform::testing::RecordingLauncher;

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A program folder with Documenti and a share folder holding a chart.js.
class WeightChartWriterTest : public ::testing::Test
{
protected:
    // The clock's date gives the page name's date part, 2024115. The share's chart.js gets known
    // bytes so the test can tell that the copy in Documenti came from it.
    void SetUp() override
    {
        t.clock.setDate(QDate(2024, 1, 15));
        t.folder.ensureFolder(platform::ProgramFolder::Documenti);
        QFile chart(share.filePath("chart.js"));
        ASSERT_TRUE(chart.open(QIODevice::WriteOnly));
        chart.write("/* Chart.js stand-in */");
    }

    // Three weighings, of which only the last weighs 99,5, so its text shows whether that row was
    // written.
    static WeightChartContent threeWeighings()
    {
        WeightChartContent c;
        c.name = QStringLiteral("Selvira");
        c.start = QStringLiteral("01/01/2024");
        c.max = QStringLiteral("100");
        c.lost = 20;
        c.weighings = {{QDate(2024, 3, 1), 80.0}, {QDate(2024, 3, 15), 100.0}, {QDate(2024, 4, 2), 99.5}};
        return c;
    }

    platform::testing::TestServices t;
    QTemporaryDir share;
};

TEST_F(WeightChartWriterTest, writesTheGoldenPageDeliversChartJsAndOpensThePage)
{
    WeightChartWriter writer(t.services, share.path());
    const QString path = writer.writeAndOpen(threeWeighings());

    // ORVIA_SOURCE_DIR must point at the source tree. readAll gives empty bytes when the golden
    // file cannot be read, and the ASSERT stops there, so a missing file is not mistaken for a
    // differing page.
    EXPECT_EQ(path, QDir(t.dir.path()).filePath("Documenti/Selvira2024115.HTML"));
    const QString golden = qEnvironmentVariable("ORVIA_SOURCE_DIR") + "/tests/weight/golden/Selvira2024115.HTML";
    const QByteArray expected = readAll(golden);
    ASSERT_FALSE(expected.isEmpty()) << golden.toStdString();
    EXPECT_EQ(readAll(path), expected);
    EXPECT_EQ(readAll(t.folder.path("Documenti/chart.js")), "/* Chart.js stand-in */");
    // A successful write launches the written path once, as a document, and never beeps.
    ASSERT_EQ(t.launcher.launches().size(), 1u);
    EXPECT_EQ(t.launcher.launches()[0].kind, RecordingLauncher::Kind::Document);
    EXPECT_EQ(t.launcher.launches()[0].path, path);
    EXPECT_EQ(t.feedback.beeps(), 0);
}

TEST_F(WeightChartWriterTest, writingTwiceOnOneDayReplacesThePage)
{
    WeightChartWriter writer(t.services, share.path());
    writer.writeAndOpen(threeWeighings());
    WeightChartContent fewer = threeWeighings();
    // Dropping the last weighing removes the only 99,5. Its absence shows that the second write on
    // the same day replaced the page under the same name instead of adding to it.
    fewer.weighings.removeLast();
    const QString path = writer.writeAndOpen(fewer);

    EXPECT_FALSE(readAll(path).contains("99,5"));
    EXPECT_EQ(QDir(t.folder.path("Documenti")).entryList(QDir::Files).size(), 2); // the page and chart.js
}

TEST_F(WeightChartWriterTest, pageThatCannotBeWrittenIsReportedWithABeepAndNotOpened)
{
    struct Case
    {
        const char *what;
        std::function<void(platform::testing::TestServices &)> spoil;
    } const cases[] = {
        {"Documenti missing", [](auto &t) { QDir(t.folder.path("Documenti")).removeRecursively(); }},
        {"a folder in the page's place",
         [](auto &t) { QDir().mkpath(t.folder.path("Documenti/Selvira2024115.HTML/x")); }},
    };
    for (const Case &c : cases) {
        // Each case gets fresh services, so a spoiled folder does not carry over; the fixture's
        // share folder is still used.
        platform::testing::TestServices services;
        services.clock.setDate(QDate(2024, 1, 15));
        services.folder.ensureFolder(platform::ProgramFolder::Documenti);
        // Removing Documenti, or putting a folder where the page file goes, makes the write fail.
        // The expected box holds KO and the page name and is answered Ok.
        c.spoil(services);
        services.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("KO"), QStringLiteral("Selvira2024115.HTML")});

        WeightChartWriter writer(services.services, share.path());
        EXPECT_TRUE(writer.writeAndOpen(threeWeighings()).isEmpty()) << c.what;

        EXPECT_EQ(services.dialogs.last().icon, platform::Icon::Critical) << c.what;
        EXPECT_TRUE(services.launcher.launches().empty()) << c.what;
        EXPECT_EQ(services.feedback.beeps(), 1) << c.what;
    }
}

TEST_F(WeightChartWriterTest, pageNoProgramCouldOpenIsNamedInABox)
{
    // A failing launcher leaves the written file in place. The box names the file in quotes, and
    // its full text is whatever notOpenedText gives for that path.
    t.launcher.setSucceeds(false);
    t.dialogs.expectMessageBox(platform::Answer::Ok,
                               {QStringLiteral("File non aperto"), QStringLiteral("\"Selvira2024115.HTML\"")});
    WeightChartWriter writer(t.services, share.path());

    const QString path = writer.writeAndOpen(threeWeighings());

    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(t.dialogs.last().text, platform::notOpenedText(path));
    EXPECT_EQ(t.feedback.beeps(), 0);
}

TEST_F(WeightChartWriterTest, missingChartLibraryIsReportedButThePageStillOpens)
{
    // A share folder that does not exist means chart.js cannot be found. The KO box names
    // chart.js, yet the page is written and launched once, with no beep.
    WeightChartWriter writer(t.services, t.dir.path() + "/no-share");
    t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("KO"), QStringLiteral("chart.js")});

    const QString path = writer.writeAndOpen(threeWeighings());

    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(t.launcher.launches().size(), 1u);
    EXPECT_EQ(t.feedback.beeps(), 0);
}

} // namespace
} // namespace orvia
