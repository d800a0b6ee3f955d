/*
 * Tests the daily report, which writes the day's sheet as a text file or an HTML page into
 * Documenti and then asks the launcher to open it. The compiled day is checked byte for byte
 * against golden files in one-member and two-member layouts, and the totals line is checked
 * against the sums SQL gives for the day's rows. The other tests cover refusals: each shows a "KO"
 * message, leaves the earlier file in place and launches nothing. A launcher failure instead
 * leaves the file written and names it in a message.
 */
#include "daysheet/ReportGiornaliero.h"

#include "ReportFixture.h"
#include "db/Connection.h"
#include "platform/Formats.h"
#include "platform/LauncherNotice.h"

#include <QDir>
#include <gtest/gtest.h>

namespace orvia {
namespace {

using platform::Answer::Ok;
using platform::testing::BoxMatch;
using testing::aggiungi;

class ReportGiornalieroTest : public testing::ReportFixture
{
protected:
    // The path written is answered; every refusal below answers an empty string.
    QString scrivi(bool testo, const QString &day = Giorno)
    {
        ReportGiornaliero report(ctx);
        return testo ? report.scriviTesto(day) : report.scriviHtml(day);
    }
};

// The compiled day in both reports and both layouts: the bytes of each file,
// and the totals line holding the sums of the day's rows.
TEST_F(ReportGiornalieroTest, compiledDayWithSevenSnackRowsGivesTheGoldenFilesWithTheDaySums)
{
    struct Case
    {
        bool testo;
        QString nome2;
        QString golden;
        QString totals; // the text around the two numbers
    };
    giornataCompilata();
    // The expected totals use the same number format as the report, so they match its text
    // exactly.
    const auto [somma1, somma2] = sommeGiorno(GiornoCompilato);
    const QString n1 = platform::Formats::number(somma1);
    const QString n2 = platform::Formats::number(somma2);
    // "Tobrin" as the second member gives the two-column files ending in "-due"; the text case
    // with a blank name and the page case with an empty name both give the "-uno" files.
    const std::vector<Case> cases = {
        {true, "Tobrin", "12042021-due.txt", "|    totale giornaliero KCal." + n1 + QString(25, ' ') + "|  totale giornaliero KCal." + n2},
        {true, " ", "12042021-uno.txt", "         totale giornaliero KCal.  " + n1 + "\r\n"},
        {false, "Tobrin", "12042021-due.html",
         "<h3>totale giornaliero KCal." + n1 + "</h3></td> \r\n<td align=\"center\"  width=\"50%\"  bgcolor=\"#94ACC9\">"
             "<h3>totale giornaliero KCal." + n2 + " </h3>"},
        {false, "", "12042021-uno.html", "<h3>totale giornaliero KCal." + n1 + "</h3>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.golden.toStdString());
        ctx.Nome2 = c.nome2;
        ReportGiornaliero report(ctx, {"Orvia", "orvia@example.org"});
        const QString written = c.testo ? report.scriviTesto(GiornoCompilato) : report.scriviHtml(GiornoCompilato);
        const QByteArray bytes = leggi(written);
        const QByteArray expected = leggi(golden(c.golden));
        // leggi answers empty for an unreadable file, so a missing golden file fails here instead
        // of comparing empty bytes.
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(bytes, expected);
        EXPECT_TRUE(bytes.contains(c.totals.toLatin1())) << c.totals.toStdString();
    }
}

TEST_F(ReportGiornalieroTest, dayTextThatWouldLeaveDocumentiIsRefusedWithAMessage)
{
    // A parent step, backslashes or a drive prefix could place the file outside Documenti; each
    // text is refused in both formats with a message naming Documenti.
    for (const QString day : {"../07/03/2021", "07\\03\\2021", "C:07032021"}) {
        for (bool testo : {true, false}) {
            t.dialogs.expectMessageBox(Ok, BoxMatch{QString("KO"), QString("Documenti")});
            EXPECT_EQ(scrivi(testo, day), QString()) << day.toStdString();
        }
    }
    EXPECT_TRUE(t.launcher.launches().empty());
    // No file is left at the root or in Documenti, hidden ones included.
    EXPECT_EQ(QDir(t.dir.path()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(QDir(t.folder.path("Documenti")).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(ReportGiornalieroTest, refusedWriteIsShownAndNothingIsOpened)
{
    struct Case
    {
        const char *name;
        std::function<void()> prepare;
    };
    const std::vector<Case> cases = {
        {"Documenti is a file",
         [&] {
             QDir(t.folder.path("Documenti")).removeRecursively();
             // A plain file named Documenti takes the folder's place.
             QFile file(t.folder.path("Documenti"));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         }},
        {"a folder stands where the report goes",
         [&] {
             // Folders named like the report files block writing both of them.
             QDir(t.folder.path("Documenti")).mkpath("07032021.txt");
             QDir(t.folder.path("Documenti")).mkpath("07032021.html");
         }},
    };
    for (const Case &c : cases) {
        c.prepare();
        for (bool testo : {true, false}) {
            t.dialogs.expectMessageBox(Ok, BoxMatch{QString("KO"), QString("Impossibile scrivere il menu giornaliero")});
            EXPECT_EQ(scrivi(testo), QString()) << c.name;
        }
        // Documenti is restored after each case, whether it was left as a file or as a folder.
        QDir(t.folder.path("Documenti")).removeRecursively();
        QFile::remove(t.folder.path("Documenti"));
        t.folder.ensureFolder("Documenti");
    }
    EXPECT_TRUE(t.launcher.launches().empty());
}

TEST_F(ReportGiornalieroTest, foodTheTextFileCannotHoldKeepsTheEarlierFileWhileThePageTakesIt)
{
    giornataCompleta();
    const QString path = scrivi(true);
    const QByteArray earlier = leggi(path);
    // The added food holds a letter that the text file cannot hold.
    aggiungi(*db.connection(), Giorno, {"Colazione", "Colazione 1", "Żurek", 50.0, 100.0, 100.0});

    t.dialogs.expectMessageBox(Ok, BoxMatch{QString("KO"), QString("07032021.txt")});
    EXPECT_EQ(scrivi(true), QString());
    // The failed write keeps the earlier text file byte for byte.
    EXPECT_EQ(leggi(path), earlier);

    // The page writes the letter as a numeric entity, so it succeeds where the text file failed.
    EXPECT_TRUE(leggi(scrivi(false)).contains("&#379;urek"));
    EXPECT_EQ(t.launcher.launches().size(), 2u); // the first text file and the page
}

TEST_F(ReportGiornalieroTest, unreadableDatabaseIsShownWithItsErrorAndNothingIsWritten)
{
    // With the connection closed, reading the day fails for both formats before anything is
    // written.
    db.connection()->close();
    for (bool testo : {true, false}) {
        t.dialogs.expectMessageBox(Ok, BoxMatch{QString("KO"), QString("Impossibile leggere il menu giornaliero")});
        EXPECT_EQ(scrivi(testo), QString());
    }
    EXPECT_TRUE(t.launcher.launches().empty());
    EXPECT_EQ(QDir(t.folder.path("Documenti")).entryList(QDir::Files), QStringList());
}

TEST_F(ReportGiornalieroTest, reportNoProgramCouldOpenIsNamedInAMessage)
{
    giornataCompleta();
    // The launcher fails, but each report is still written, and the message holds the notice text
    // for that file's own path.
    t.launcher.setSucceeds(false);
    for (bool testo : {true, false}) {
        t.dialogs.expectMessageBox(Ok, BoxMatch{QString("File non aperto"), QString("Nessun programma")});
        const QString path = scrivi(testo);
        EXPECT_TRUE(QFile::exists(path));
        EXPECT_EQ(t.dialogs.last().text, platform::notOpenedText(path));
    }
}

TEST_F(ReportGiornalieroTest, missingDocumentiIsMadeAgain)
{
    // Writing must make Documenti again, so the page exists afterwards.
    QDir(t.folder.path("Documenti")).removeRecursively();
    EXPECT_TRUE(QFile::exists(scrivi(false)));
}

} // namespace
} // namespace orvia
