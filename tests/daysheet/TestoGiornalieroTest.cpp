/*
 * Tests the plain-text form of the daily report that ReportGiornaliero writes. Each test builds
 * the day's rows with the ReportFixture helpers (giornataCompleta, giornataCompilata, aggiungi) on
 * the fixture's database and ctx. It then checks either the file scriviTesto writes into the
 * documents folder, which is compared with a golden file and followed by a launch on the recording
 * launcher, or the lines righeTestoGiorno builds from dati(day). The cases cover the fixed box
 * columns, a day without rows, snack rows, and writing the same day twice.
 */
#include "daysheet/TestoGiornaliero.h"

#include "ReportFixture.h"
#include "daysheet/ReportGiornaliero.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

using platform::testing::RecordingLauncher;
using testing::aggiungi;

class TestoGiornalieroTest : public testing::ReportFixture
{
};

TEST_F(TestoGiornalieroTest, writesTheGoldenFileForTwoMembersAndForOneAndOpensIt)
{
    struct Case
    {
        QString nome2;
        QString golden;
    };
    giornataCompleta();
    // The second case's Nome2 is only spaces and expects the one-member golden file, so a blank
    // second name counts as no second member. Both cases write the same path, so the second run
    // overwrites the first file.
    for (const Case &c : {Case{"Tobrin", "07032021-due.txt"}, Case{"   ", "07032021-uno.txt"}}) {
        ctx.Nome2 = c.nome2;
        const QString path = ReportGiornaliero(ctx).scriviTesto(Giorno);

        EXPECT_EQ(path, documenti("07032021.txt"));
        const QByteArray expected = leggi(golden(c.golden));
        // An empty golden read fails here, so an empty output can never match a missing golden
        // file.
        ASSERT_FALSE(expected.isEmpty()) << c.golden.toStdString();
        EXPECT_EQ(leggi(path), expected) << c.golden.toStdString();
        ASSERT_FALSE(t.launcher.launches().empty());
        EXPECT_EQ(t.launcher.launches().back().kind, RecordingLauncher::Kind::Text);
        EXPECT_EQ(t.launcher.launches().back().path, path);
    }
    // Each scriviTesto call launches its file once, so two writes give two launches.
    EXPECT_EQ(t.launcher.launches().size(), 2u);
}

TEST_F(TestoGiornalieroTest, boxLinesKeepTheirAsterisksAndBarsInColumns6_64And122)
{
    giornataCompleta();
    giornataCompilata();
    for (const char *day : {Giorno, GiornoCompilato}) {
        SCOPED_TRACE(day);
        const QStringList lines = righeTestoGiorno(ReportGiornaliero(ctx).dati(day));
        int boxes = 0;
        for (const QString &line : lines) {
            // A box line starts with five spaces and then '*' or '|'. Bar lines holding "Orvia" or
            // "totale giornaliero" are head and total lines, so they are left out of the column
            // check.
            const bool box = line.startsWith("     *") || (line.startsWith("     |") && !line.contains("Orvia")
                                                              && !line.contains("totale giornaliero"));
            if (!box)
                continue;
            ++boxes;
            // Each box line is 123 characters, so column 122 is the last bar but one. The columns
            // are 1-based, hence column - 1.
            ASSERT_EQ(line.size(), 123) << line.toStdString();
            for (int column : {6, 64, 122})
                EXPECT_TRUE(line[column - 1] == '*' || line[column - 1] == '|') << column << ": " << line.toStdString();
        }
        // Requiring more than 30 box lines keeps the column checks from passing with nothing
        // matched.
        EXPECT_GT(boxes, 30);
    }
}

TEST_F(TestoGiornalieroTest, dayWithoutRowsWritesTheHeadAndTheEndWithTotalsOfZero)
{
    ctx.Nome2.clear();
    // With Nome2 cleared and no rows on that day, only the head and the end are written: 9 lines.
    const QStringList lines = righeTestoGiorno(ReportGiornaliero(ctx).dati("01/01/2030"));
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[3], "                        Orvia giornaliera del 01/01/2030");
    EXPECT_EQ(lines[5], "              totale giornaliero KCal.  0");
    EXPECT_EQ(lines[8], "      Orvia  - stampa del 15/03/2024");
}

TEST_F(TestoGiornalieroTest, everySnackRowIsWrittenAndCountedTheFourthUnderABlankLabel)
{
    aggiungi(*db.connection(), Giorno, {"Spuntino", "A", "Mela", 50.0, 100.0, 100.0});
    aggiungi(*db.connection(), Giorno, {"Spuntino", "B", "Pera", 50.0, 100.0, 100.0});
    aggiungi(*db.connection(), Giorno, {"Spuntino", "C", "Kiwi", 50.0, 100.0, 100.0});
    aggiungi(*db.connection(), Giorno, {"Spuntino", "D", "Uva", 50.0, 100.0, 120.0});
    const QStringList lines = righeTestoGiorno(ReportGiornaliero(ctx).dati(Giorno));
    const QString text = lines.join('\n');
    EXPECT_EQ(text.count("Spuntino delle ore 10 Mela 100 gr./ml."), 2);
    EXPECT_EQ(text.count("Spuntino delle ore 15 Pera"), 2);
    EXPECT_EQ(text.count("Spuntino delle ore 21 Kiwi"), 2);
    // The fourth snack has no hour label. The 22 spaces stand where "Spuntino delle ore 10 " would
    // be: 8 + 1 + 5 + 1 + 3 + 1 + 2 + 1 = 22.
    const QString blank(22, ' ');
    EXPECT_TRUE(lines.contains("     |   " + blank + "Uva 100 gr./ml." + QString(16, ' ') + " |  " + blank
                               + "Uva 120 gr./ml." + QString(17, ' ') + " | "))
        << text.toStdString();
    // The trailing space makes sure the number ends there, so a total such as 2000 would not
    // match.
    EXPECT_TRUE(text.contains("totale giornaliero KCal.200 ")) << text.toStdString();
    EXPECT_TRUE(text.contains("totale giornaliero KCal.210 ")) << text.toStdString();
}

TEST_F(TestoGiornalieroTest, emptyDayTextWritesTheFileNamedDotTxt)
{
    // The file name comes from the day (07032021.txt for the full day), so an empty day leaves
    // only ".txt".
    EXPECT_EQ(ReportGiornaliero(ctx).scriviTesto(""), documenti(".txt"));
    EXPECT_TRUE(QFile::exists(documenti(".txt")));
}

TEST_F(TestoGiornalieroTest, writingTheSameDayTwiceLeavesOneFileWithTheSecondReport)
{
    giornataCompleta();
    ReportGiornaliero(ctx).scriviTesto(Giorno);
    // Deleting Mela between the two writes lets the second report be told apart from the first by
    // its content.
    db.connection()->execute("DELETE FROM SchedaPranzo WHERE Alimento = 'Mela'");
    ReportGiornaliero(ctx).scriviTesto(Giorno);
    EXPECT_FALSE(leggi(documenti("07032021.txt")).contains("Mela"));
    // The second write replaces the file, so the folder ends with exactly one file.
    EXPECT_EQ(QDir(t.folder.path("Documenti")).entryList(QDir::Files), QStringList({"07032021.txt"}));
}

} // namespace
} // namespace orvia
