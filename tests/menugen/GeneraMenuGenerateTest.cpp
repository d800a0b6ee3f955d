/*
 * Tests the "Crea Menu provvisori" command (Command1) of the menu generation window over the
 * generator's seeded catalogue. Each test sets boxes, frequencies and the range with the fixture's
 * typing and ticking helpers, then presses the command through create(), which queues the answer
 * to the closing question before the click. The checks read back the Menu table, Check.log, the
 * review grid and the recorded message boxes. The refusal tests check that a failed generation
 * shows a critical box, keeps the menu days and the settings panel, and leaves Check.log and the
 * catalogue as they were.
 */
#include "GeneraMenuFixture.h"
#include "GeneratorFixture.h"

#include "db/Connection.h"
#include "db/Transaction.h"
#include "foods/RicetteDb.h"
#include "platform/TextFile.h"

#include <QDir>

namespace orvia {
namespace {

namespace Answer = platform::Answer;
using platform::testing::BoxMatch;

// The closing question is matched on this whole text, the CRLF breaks and the trailing blank
// included, together with the title "OK".
const QString Question = QStringLiteral("Elaborazione effettuata con successo!\r\nAdesso devo compilare i menu "
                                        "giornalieri per renderli visibili,\r\nVuoi Procedere? ");

// The catalogue of the generator's tests, each dish with one ingredient row.
class GeneraMenuGenerateTest : public GeneraMenuTest
{
protected:
    // The seeding runs in the constructor, before any test opens the window, so the window's load
    // reads this catalogue.
    GeneraMenuGenerateTest()
    {
        catalogue = Catalogue::seed(db);
        // Each dish of Sostituisci gets one ingredient row named after it, so every dish the
        // generator can draw has ingredient data.
        for (const QVariantList &row : db.connection().query("SELECT Piatto FROM Sostituisci"))
            db.addIngredient(row[0].toString(), "Cibo di " + row[0].toString(), 100, 100, 120);
    }

    // Presses "Crea Menu provvisori" and answers the closing question.
    void create(GeneraMenu &window, int answer = Answer::No)
    {
        // The answer must be queued before the click, because the question is shown modally while
        // the click is still running; with the default No the menu days are written but not
        // compiled.
        t.dialogs.expectMessageBox(answer, BoxMatch{QStringLiteral("OK"), Question});
        click(window, "Command1");
    }

    Catalogue catalogue;
};

// The range 15/01 to 22/01 gives 8 new days; the days on 14/01 and 23/01 lie outside it and are
// kept, so the table holds 10 dates, index 1 being 15/01 and index 8 being 22/01.
TEST_F(GeneraMenuGenerateTest, create_savesTheSettingsFillsTheRangeReviewsItAndAsksWithNoAsDefault)
{
    addMenuDays(QDate(2024, 1, 14), QDate(2024, 1, 14));
    addMenuDays(QDate(2024, 1, 23), QDate(2024, 1, 23));
    GeneraMenu &window = open();
    tick(window, "Check2");
    tick(window, "Check5");
    tick(window, "Check12");
    create(window);

    // Check.log gets the code of the ticked lunch box, the code of the ticked dinner box, then the
    // switch written with a leading blank.
    EXPECT_EQ(platform::TextFile::readLines(checkLogPath()), QStringList({"2", "5", " 1"}));
    const QList<QDate> dates = db.menuDates();
    ASSERT_EQ(dates.size(), 10);
    EXPECT_EQ(dates[1], QDate(2024, 1, 15));
    EXPECT_EQ(dates[8], QDate(2024, 1, 22));
    // The day before the range keeps the breakfast addMenuDays gave it.
    EXPECT_EQ(db.menuColumn("Colazione").first(), "Colazione del 14");
    EXPECT_TRUE(panelVisible(window, "Frame2"));
    EXPECT_EQ(gridColumn(window, 0).size(), 8);
    // With pasta ticked at lunch, the 8 lunches go through the pasta pool P1, P3, P2 and start
    // over from P1.
    EXPECT_EQ(gridColumn(window, 3), QStringList({"P1", "P3", "P2", "P1", "P3", "P2", "P1", "P3"}));

    const platform::testing::BoxRecord &question = t.dialogs.last();
    EXPECT_EQ(question.icon, platform::Icon::Information);
    EXPECT_EQ(question.buttons, platform::Buttons::YesNo);
    // Button 2 as the default is the No of the test's name; answering No leaves SchedaPranzo
    // empty.
    EXPECT_EQ(question.defaultButton, 2);
    EXPECT_EQ(db.count("SchedaPranzo"), 0);
}

// Yes leads to the compilation's own question (title "Generazione Menu") and then to a success
// box, so three answers are queued in the order the boxes appear.
TEST_F(GeneraMenuGenerateTest, createAnsweredYes_compilesTheRangeAfterTheCompilationsOwnQuestion)
{
    GeneraMenu &window = open();
    t.dialogs.expectMessageBox(Answer::Yes, BoxMatch{QStringLiteral("OK"), Question});
    t.dialogs.expectMessageBox(Answer::Yes, BoxMatch{QStringLiteral("Generazione Menu")});
    t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QStringLiteral("OK"), QStringLiteral("con successo !!")});
    click(window, "Command1");
    // Record 1 is the compilation question, whose default is button 1 and not the 2 of the closing
    // question.
    EXPECT_EQ(t.dialogs.records()[1].defaultButton, 1);
    for (const char *day : {"15/01/2024", "22/01/2024"})
        EXPECT_EQ(db.sheetRows(QString::fromLatin1(day), "Piatto").size(), 10) << day;
    EXPECT_EQ(window.windowTitle(), "Generazione nuovi menu");
}

// One course box ticked with its frequency boxes, and the dish column the test reads back.
struct CourseCase
{
    const char *name;
    const char *box;
    // Flattened pairs of box name and text, typed in that order.
    QStringList frequencies; // box name, text, ...
    const char *column;
    // Per day: whether the meal is a dish of the course.
    QList<bool> served;
};

TEST_F(GeneraMenuGenerateTest, courseBoxes_andTheirMealsFrequency_decideTheMainDishes)
{
    // One entry per day of the default 8-day range.
    const QList<bool> daily(8, true);
    // Traced: frequency 1 puts the course on day 1 and again on day 8, a week later; frequency 3
    // puts it on days 1 to 3 and again on day 8. Dinner sandwiches follow Freq(6) only: Freq(6) 2
    // with Freq(1) 7 still serves them on days 1, 2 and 8.
    const CourseCase cases[] = {
        {"lunch pasta once a week", "Check2", {"Freq(2)", "1"}, "Pranzo",
         {true, false, false, false, false, false, false, true}},
        {"lunch pasta three days a week", "Check2", {"Freq(2)", "3"}, "Pranzo",
         {true, true, true, false, false, false, false, true}},
        {"dinner sandwich: its own frequency", "Check4", {"Freq(6)", "7", "Freq(1)", "0"}, "Cena", daily},
        {"dinner sandwich, lunch box frequency ignored", "Check4", {"Freq(6)", "2", "Freq(1)", "7"}, "Cena",
         {true, true, false, false, false, false, false, true}},
    };
    for (const CourseCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case closes the window with reject() at its end, so each open() starts from the
        // load values.
        GeneraMenu &window = open();
        tick(window, c.box);
        for (int i = 0; i + 1 < c.frequencies.size(); i += 2)
            type(window, c.frequencies[i], c.frequencies[i + 1]);
        create(window);
        // The dish pool the ticked box draws from: Check2 is pasta, Check4 sandwiches.
        const QStringList course = QString::fromLatin1(c.box) == "Check2" ? catalogue.pasta : catalogue.sandwiches;
        QList<bool> served;
        for (const QString &dish : db.menuColumn(QString::fromLatin1(c.column)))
            served << course.contains(dish);
        EXPECT_EQ(served, c.served);
        window.reject();
    }
}

// Only M2 is marked as a favourite, so with Check10 ticked and Freq(4) at 7 every one of the 8
// lunches is M2.
TEST_F(GeneraMenuGenerateTest, soloPreferiti_drawsTheCourseFromTheFavourites)
{
    db.connection().execute("UPDATE Sostituisci SET Preferito = 1 WHERE Piatto = 'M2'");
    GeneraMenu &window = open();
    tick(window, "Check7");
    type(window, "Freq(4)", "7");
    tick(window, "Check10");
    create(window);
    EXPECT_EQ(db.menuColumn("Pranzo"), QStringList(8, "M2"));
}

// With a one-day range each generation draws two breads, pane1 and pane2; the second generation
// goes on from the third bread, B3, and wraps to B1.
TEST_F(GeneraMenuGenerateTest, generations_goOnFromThePoolsRowsUntilTheWindowIsClosed)
{
    GeneraMenu &window = open();
    type(window, "Text2", "15/01/2024");
    create(window);
    EXPECT_EQ(db.menuColumn("pane1") + db.menuColumn("pane2"), QStringList({"B1", "B2"}));
    create(window);
    EXPECT_EQ(db.menuColumn("pane1") + db.menuColumn("pane2"), QStringList({"B3", "B1"}));

    // Opened again, the window starts from the first bread, in the order
    // the last generation gave the breads.
    window.reject();
    // The order the last generation left in Ordine, ID breaking ties, is the order the reopened
    // window starts from.
    const QList<QVariantList> reshuffled =
        db.connection().query("SELECT Piatto FROM Sostituisci WHERE Categoria = 'Pane' ORDER BY Ordine, ID");
    ASSERT_EQ(reshuffled.size(), 3);
    GeneraMenu &again = open();
    type(again, "Text2", "15/01/2024");
    create(again);
    EXPECT_EQ(db.menuColumn("pane1") + db.menuColumn("pane2"),
              QStringList({reshuffled[0][0].toString(), reshuffled[1][0].toString()}));
}

// Each case empties one pool the generation needs and checks that the refusal comes before
// Check.log, the Menu table or the catalogue is written.
TEST_F(GeneraMenuGenerateTest, emptyPool_isRefusedBeforeTheSettingsFileAndTheCalendarAreTouched)
{
    const struct Case
    {
        const char *name;
        const char *emptied;
        const char *course; // the lunch box ticked, if any
        const char *told;
    } cases[] = {
        {"course pool", "Categoria = 'Pesce'", "Check3", "Pranzo: nessun piatto della categoria \"Pesce\"."},
        {"meal pool", "tipo = 'Colazione'", nullptr, "Colazione: nessun piatto di tipo \"Colazione\"."},
        {"bread", "Categoria = 'Pane'", nullptr, "Pranzo e cena: nessun piatto della categoria \"Pane\"."},
    };
    // Known menu days and settings, compared after each refusal to show they are untouched.
    addMenuDays(QDate(2024, 1, 15), QDate(2024, 1, 16));
    writeCheckLog({"7", "11", " 0"});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The deletion runs inside a transaction that lives for one case only.
        db::Transaction emptied(db.connection());
        db.connection().execute(QStringLiteral("DELETE FROM Sostituisci WHERE ") + c.emptied);
        // Taken after the deletion, so the comparison shows the refused generation wrote nothing
        // to the catalogue, its order columns included.
        const auto catalogue = db.connection().query("SELECT * FROM Sostituisci ORDER BY ID");
        GeneraMenu &window = open();
        if (c.course)
            tick(window, c.course);
        t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QStringLiteral("KO"), QString::fromUtf8(c.told)});
        click(window, "Command1");

        EXPECT_EQ(t.dialogs.last().icon, platform::Icon::Critical);
        EXPECT_EQ(platform::TextFile::readLines(checkLogPath()), QStringList({"7", "11", " 0"}));
        EXPECT_EQ(db.menuColumn("Colazione"), QStringList({"Colazione del 15", "Colazione del 16"}));
        EXPECT_EQ(db.connection().query("SELECT * FROM Sostituisci ORDER BY ID"), catalogue);
        EXPECT_TRUE(panelVisible(window, "Frame1"));
        window.reject();
    }
}

// Another program (a second Orvia on the shared database, here a second
// connection on the file) deletes a bread whole, as "Cancella Piatto" does,
// while the window holds its pools: the generation draws from the dishes the
// file holds, and no menu day names the bread.
TEST_F(GeneraMenuGenerateTest, aDishAnotherProgramDeletedSinceTheLoad_isNoLongerDrawn)
{
    // The window loads its pools with B1, B2 and B3, then the second connection deletes B2 before
    // the generation runs.
    addMenuDays(QDate(2024, 1, 15), QDate(2024, 1, 16));
    GeneraMenu &window = open();
    type(window, "Text2", "16/01/2024");
    const auto other = db::Connection::open(db.path());
    RicetteDb::cancellaPiatto(*other, "B2");

    create(window);
    // Processing the queued events lets any box posted after the click show up in the records
    // checked below.
    QCoreApplication::processEvents();

    EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
    EXPECT_EQ(t.dialogs.records().size(), 1u) << "the question alone";
    EXPECT_EQ(db.menuDates().size(), 2);
    // With B2 gone the bread pool is B1 and B3, so each of the two days gets B1 then B3.
    EXPECT_EQ(db.menuColumn("pane1"), QStringList({"B1", "B1"}));
    EXPECT_EQ(db.menuColumn("pane2"), QStringList({"B3", "B3"}));
}

// A way to make Command1 fail, and a part of the text the error box must show.
struct RefusalCase
{
    const char *name;
    std::function<void(GeneraMenu &)> arrange;
    const char *told;
};

TEST_F(GeneraMenuGenerateTest, refusedGeneration_isToldAndLosesNoMenuDay)
{
    // A directory named Check.log stops the settings file from being written; the trigger makes
    // every insert into Menu fail with its own message.
    const RefusalCase cases[] = {
        {"frequency that is no number",
         [this](GeneraMenu &w) {
             tick(w, "Check2");
             type(w, "Freq(2)", "tre");
         },
         "tre"},
        {"end before the start", [this](GeneraMenu &w) { type(w, "Text2", "14/01/2024"); },
         "precede"},
        {"start that is no date", [this](GeneraMenu &w) { type(w, "Text1", "15-01"); },
         "15-01"},
        {"settings file that cannot be written",
         [this](GeneraMenu &) { QDir(t.folder.root()).mkdir("Check.log"); },
         "Impostazioni non salvate"},
        {"database that refuses the menu days",
         [this](GeneraMenu &) {
             db.connection().execute(
                 "CREATE TRIGGER refuse BEFORE INSERT ON Menu BEGIN SELECT RAISE(ABORT, 'disco pieno'); END");
         },
         "disco pieno"},
    };
    for (const RefusalCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same two menu days, whatever the case before left.
        db.connection().execute("DELETE FROM Menu");
        addMenuDays(QDate(2024, 1, 15), QDate(2024, 1, 16));
        GeneraMenu &window = open();
        c.arrange(window);
        t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QStringLiteral("KO"), QString::fromLatin1(c.told)});
        click(window, "Command1");
        EXPECT_EQ(t.dialogs.last().icon, platform::Icon::Critical);
        EXPECT_EQ(db.menuColumn("Colazione"), QStringList({"Colazione del 15", "Colazione del 16"}));
        EXPECT_TRUE(panelVisible(window, "Frame1"));
        window.reject();
        // The trigger and the directory are removed after each case, so the next case fails only
        // for its own reason.
        db.connection().execute("DROP TRIGGER IF EXISTS refuse");
        QDir(t.folder.root()).rmdir("Check.log");
    }
}

} // namespace
} // namespace orvia
