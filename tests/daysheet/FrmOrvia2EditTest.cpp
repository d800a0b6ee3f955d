/*
 * Tests for the day-sheet form FrmOrvia2, driving its boxes, combos and buttons against the
 * fixture's database and checking the stored SchedaPranzo rows, the shown totals and the dialogs
 * raised. Each test opens the form with apri(), usually chooses a day with scegli(), acts through
 * a handler called directly or a simulated click, then queries the rows through cn(). Every
 * expected message box is queued on t.dialogs with its answer before the action that raises it,
 * and t.launcher records the files the form would open. Tests that loop over cases clear
 * SchedaPranzo and close the form each round so rows and form state do not carry over.
 */
#include "FrmOrvia2Fixture.h"

#include "db/Recordset.h"
#include "platform/testing/Typing.h"
#include "widgets/DataCombo.h"
#include "widgets/RecordsetModel.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QApplication>
#include "platform/Formats.h"

namespace orvia::testing {
namespace {

namespace Answer = platform::Answer;
using platform::Icon;
using platform::testing::BoxMatch;
using platform::testing::RecordingLauncher;

class FrmOrvia2Edit : public FrmOrvia2Fixture
{
protected:
    // Types the grams into box 8 of the current row and leaves the box.
    static void grammi(FrmOrvia2 &form, const QString &text)
    {
        // Selecting everything first makes the typed text replace the stored grams instead of
        // being appended to them.
        QLineEdit *box = form.TxtFields(8);
        box->selectAll();
        platform::testing::typeText(box, text);
        // Calling the lost-focus handler directly stands in for the user leaving the box, which is
        // when the tests expect the row to be saved.
        form.TxtFields_LostFocus(8);
    }

    // Fills in the three inputs that the insert button reads: meal type, dish and day.
    void sceglePiatto(FrmOrvia2 &form, const QString &pasto, const QString &piatto, const QString &giorno)
    {
        form.Combo1()->setCurrentText(pasto);
        // The change handler is called explicitly so the dish list is rebuilt for the chosen meal
        // before a dish is picked from it.
        form.Combo1_Change();
        form.DataCombo1()->setCurrentText(piatto);
        form.text1()->setText(giorno);
    }
};

// Kcal are KC100gr × grams / 100: 52 × 150 / 100 = 78 and 47.5 × 33 / 100 = 15.675, while "12,5"
// is read with a decimal comma as 12.5, giving 80 × 12.5 / 100 = 10.
TEST_F(FrmOrvia2Edit, gramsEditRecomputesTheKcalSavesTheRowAndTheDayTotal)
{
    const struct
    {
        double kc100;
        const char *typed;
        double kcal;
    } cases[] = {{52, "150", 78}, {47.5, "33", 15.675}, {47.5, "0", 0}, {80, "12,5", 10}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        cn().execute("DELETE FROM SchedaPranzo");
        const qint64 id = aggiungi(cn(), Giorno, {"Pranzo", "Pera cotta", "Pera", c.kc100, 100.0});
        // This second row adds 650 × 10 / 100 = 65 kcal, which is why the day total expected below
        // is c.kcal + 65.
        aggiungi(cn(), Giorno, {"Pranzo", "Pera cotta", "Noci", 650.0, 10.0});
        FrmOrvia2 &form = apri();
        scegli(form, Giorno);
        grammi(form, c.typed);
        EXPECT_DOUBLE_EQ(cn().scalar("SELECT Totale1 FROM SchedaPranzo WHERE ID = ?", {id}).toDouble(), c.kcal);
        EXPECT_DOUBLE_EQ(cn().scalar("SELECT quantita FROM SchedaPranzo WHERE ID = ?", {id}).toDouble(),
                         *platform::Formats::parseNumber(c.typed));
        // Text2 shows member one's day total in the form's number format.
        EXPECT_EQ(form.Text2()->text(), platform::Formats::number(c.kcal + 65));
        // Closing lets the next round open a fresh form on the emptied table.
        form.MnuClose_Click();
    }
}

TEST_F(FrmOrvia2Edit, gramsEditInMemberTwosViewWritesMemberTwosKcal)
{
    const qint64 id = aggiungi(cn(), Giorno, {"Pranzo", "Pera cotta", "Pera", 52.0, 100.0, 100.0});
    FrmOrvia2 &form = apri();
    scegli(form, Giorno);
    // Command13 switches to member two's view, so the grams go to quantita2 and Totale2 while
    // member one's 100 g and 52 kcal stay as they were; Text3 shows member two's total and Text2
    // member one's.
    form.Command13_Click();
    grammi(form, "150");
    const QList<QVariantList> row = cn().query("SELECT quantita, Totale1, quantita2, Totale2 FROM SchedaPranzo");
    EXPECT_EQ(row[0], QVariantList({100.0, 52.0, 150.0, 78.0}));
    EXPECT_EQ(form.Text3()->text(), "78");
    EXPECT_EQ(form.Text2()->text(), "52");
    (void)id;
}

TEST_F(FrmOrvia2Edit, gramsThatAreNotANumberAreRefusedWithAMessageAndKeptInTheBox)
{
    aggiungi(cn(), Giorno, {"Pranzo", "Pera cotta", "Pera", 52.0, 100.0});
    FrmOrvia2 &form = apri();
    scegli(form, Giorno);
    // The box is queued before typing because leaving the grams box raises it.
    t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QString("Orvia"), QString("non possono essere salvate")});
    grammi(form, "tanti");
    // Pending events are processed before the checks so anything the refusal schedules has run.
    QCoreApplication::processEvents();
    // Upper-cased on leaving, as every box the user changed is while no
    // record mode is set; the box names the grams box by its caption.
    EXPECT_EQ(form.TxtFields(8)->text(), "TANTI");
    // The refused value never reaches the database, so the stored grams stay at 100.
    EXPECT_EQ(cn().scalar("SELECT quantita FROM SchedaPranzo").toDouble(), 100.0);
    // The message joins its lead sentence and the field's caption line with a bare "\r".
    EXPECT_EQ(t.dialogs.last().text, "Le modifiche della riga corrente non possono essere salvate:\rQuantità Selvira: "
                                     "\"TANTI\" non è un numero.");
    EXPECT_EQ(t.dialogs.last().icon, Icon::Critical);
}

TEST_F(FrmOrvia2Edit, refusedRowSaveSaysSoAndKeepsTheTypedGrams)
{
    aggiungi(cn(), Giorno, {"Pranzo", "Pera cotta", "Pera", 52.0, 100.0});
    FrmOrvia2 &form = apri();
    scegli(form, Giorno);
    // Makes the database refuse the update, so saving the edited row fails.
    rifiuta("UPDATE");
    t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QString("Orvia"), QString("scrittura rifiutata")});
    grammi(form, "150");
    QCoreApplication::processEvents();
    // No answer left pending proves the queued "scrittura rifiutata" box was actually shown.
    EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
    // The typed grams stay in the box although the stored value is unchanged.
    EXPECT_EQ(form.TxtFields(8)->text(), "150");
    EXPECT_EQ(cn().scalar("SELECT quantita FROM SchedaPranzo").toDouble(), 100.0);
}

TEST_F(FrmOrvia2Edit, insertingADishAsksWithItsFoodsAndCopiesTheComposition)
{
    giornata();
    FrmOrvia2 &form = apri();
    sceglePiatto(form, "Pranzo", "Pasta al pomodoro", "20/04/2024");
    t.dialogs.expectMessageBox(Answer::Yes);
    // Clicking the button goes through its signal, where other tests call Command1_Click directly.
    form.Command1()->click();

    const auto &box = t.dialogs.last();
    EXPECT_EQ(box.title, "Nuovo inserimento del 20/04/2024");
    // The confirmation names the food count and lists each food of the dish on its own line.
    EXPECT_EQ(box.text, "Saranno inseriti n. 3 alimenti e condimenti. \r\n\r\n - Olio extravergine\r\n - Pasta di "
                        "semola\r\n - Pomodoro\r\n\r\n C o n f e r mi  ?");
    EXPECT_EQ(box.icon, Icon::Information);
    EXPECT_EQ(box.buttons, platform::Buttons::YesNo);
    // The default button index 1 makes the second button, No, the default.
    EXPECT_EQ(box.defaultButton, 1);

    const QList<QVariantList> rows =
        cn().query("SELECT PranzoCenaSpuntino, Piatto, Alimento, KC100gr, quantita, KcNominale, Totale1, quantita2, "
                   "KcNominale2, Totale2 FROM SchedaPranzo WHERE dataInserimento = '20/04/2024' ORDER BY ID");
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].mid(0, 6), QVariantList({"Pranzo", "Pasta al pomodoro", "Olio extravergine", 899.0, 10.0,
                                                1400.0}));
    // Member one's kcal: 899 × 10 / 100 = 89.9.
    EXPECT_NEAR(rows[0].value(6).toDouble(), 89.9, 1e-9);
    EXPECT_EQ(rows[0].mid(7, 2), QVariantList({12.5, 1900.0}));
    // Member two's kcal: 899 × 12.5 / 100 = 112.375.
    EXPECT_NEAR(rows[0].value(9).toDouble(), 112.375, 1e-9);
    EXPECT_EQ(rows[2].value(2), "Pomodoro");
    // After inserting, the form shows the inserted day with its first row current, as the status
    // line's "1\3" repeats.
    EXPECT_EQ(form.giornoScelto(), "20/04/2024");
    EXPECT_EQ(form.Datsecondaryrs->RecordCount(), 3);
    EXPECT_EQ(form.Datsecondaryrs->AbsolutePosition(), 1);
    EXPECT_EQ(form.lblStatus()->text(), "F1 Help     *    Record: 1\\3");
    // Text2 holds the new day's total for member one, written with a decimal comma.
    EXPECT_EQ(form.Text2()->text(), "392,3");
}

TEST_F(FrmOrvia2Edit, answeringNoOrADishWithoutRowsInsertsNothing)
{
    FrmOrvia2 &form = apri();
    sceglePiatto(form, "Pranzo", "Pasta al pomodoro", "20/04/2024");
    t.dialogs.expectMessageBox(Answer::No);
    form.Command1_Click();
    EXPECT_EQ(righe("20/04/2024"), 0);
    // With No the form stays on today and writes no row for the typed day.
    EXPECT_EQ(form.giornoScelto(), Oggi);

    // A typed name that is no dish asks nothing.
    form.DataCombo1()->setCurrentText("Piatto che non esiste");
    form.Command1_Click();
    EXPECT_EQ(cn().scalar("SELECT count(*) FROM SchedaPranzo").toInt(), 0);
}

TEST_F(FrmOrvia2Edit, aDayThatIsNoDateIsRefusedAndOneWithoutZerosIsWrittenInFull)
{
    FrmOrvia2 &form = apri();
    sceglePiatto(form, "Spuntino", "Mela", "31/02/2024");
    // 31/02/2024 does not exist, so it is refused before any confirmation is asked.
    t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{std::nullopt, QString("non è una data")});
    form.Command1_Click();
    EXPECT_EQ(cn().scalar("SELECT count(*) FROM SchedaPranzo").toInt(), 0);

    // A day typed without leading zeros is accepted and stored in the zero-padded form that Giorno
    // holds.
    form.text1()->setText("7/3/2021");
    t.dialogs.expectMessageBox(Answer::Yes);
    form.Command1_Click();
    EXPECT_EQ(righe(Giorno), 1);
    EXPECT_EQ(form.giornoScelto(), Giorno);
}

// The cases pin the dish list for each meal type: upper-case "COLAZIONE" gives the breakfast list,
// while lower-case "spuntino" and the partial "Pran" give none, and Pranzo and Cena share one
// list.
TEST_F(FrmOrvia2Edit, mealTypeChoosesTheDishList)
{
    const struct
    {
        const char *tipo;
        QStringList piatti;
    } cases[] = {
        {"Colazione", {"Latte e biscotti", "Yogurt e frutta"}},
        {"COLAZIONE", {"Latte e biscotti", "Yogurt e frutta"}},
        {"Spuntino", {"Mela"}},
        {"spuntino", {}},
        {"Pranzo", {"Orata al forno", "Pasta al pomodoro", "Riso in bianco"}},
        {"Cena", {"Orata al forno", "Pasta al pomodoro", "Riso in bianco"}},
        {"Contorno", {"Insalata"}},
        {"Pran", {}},
    };
    FrmOrvia2 &form = apri();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tipo);
        form.Combo1()->setCurrentText(c.tipo);
        // The handler is called after each change so the list is rebuilt for every case.
        form.Combo1_Change();
        QStringList listed;
        for (int i = 0; i < form.DataCombo1()->count(); ++i)
            listed << form.DataCombo1()->itemText(i);
        EXPECT_EQ(listed, c.piatti);
    }
}

TEST_F(FrmOrvia2Edit, insertingASideDishWritesTheTypedMeal)
{
    // Adds a side dish so the "Contorno" meal type has a dish to insert.
    cn().execute("INSERT INTO Piatti (Piatto, Alimento, KC100gr, quantita, quantita2) VALUES "
                 "('Insalata', 'Lattuga', 15, 80, 100)");
    FrmOrvia2 &form = apri();
    sceglePiatto(form, "Contorno", "Insalata", Giorno);
    EXPECT_EQ(form.DataCombo1()->currentText(), "Insalata");
    t.dialogs.expectMessageBox(Answer::Yes);
    form.Command1_Click();
    // The row keeps the meal type as typed, "Contorno".
    EXPECT_EQ(cn().scalar("SELECT PranzoCenaSpuntino FROM SchedaPranzo").toString(), "Contorno");
}

TEST_F(FrmOrvia2Edit, refusedInsertionSaysSoAndWritesNoRow)
{
    FrmOrvia2 &form = apri();
    sceglePiatto(form, "Pranzo", "Pasta al pomodoro", Giorno);
    // The trigger aborts the third insert once two rows exist; the dish has three foods, so the
    // insertion fails partway through.
    cn().execute("CREATE TRIGGER terza BEFORE INSERT ON SchedaPranzo WHEN "
                 "(SELECT count(*) FROM SchedaPranzo) >= 2 BEGIN SELECT RAISE(ABORT, 'disco pieno'); END");
    t.dialogs.expectMessageBox(Answer::Yes);
    t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QString("Orvia"), QString("disco pieno")});
    form.Command1_Click();
    // No rows remain afterwards, so the two rows written before the failure are not kept.
    EXPECT_EQ(cn().scalar("SELECT count(*) FROM SchedaPranzo").toInt(), 0);
}

TEST_F(FrmOrvia2Edit, synchroniseBalancesTheMemberShownAndShowsItsViewAgain)
{
    giornata();
    FrmOrvia2 &form = apri();
    scegli(form, Giorno);
    // Member one's target is set on the shared context before the button reads it.
    ctx.KcalGiornaliere1 = "500";
    form.Command6()->click();
    EXPECT_LE(somma("Totale1", Giorno), 500);
    // Only the member shown is balanced; member two's total keeps its seeded 778.675.
    EXPECT_DOUBLE_EQ(somma("Totale2", Giorno), 778.675);
    EXPECT_EQ(form.Text2()->text(), platform::Formats::number(somma("Totale1", Giorno)));
    // avanzamenti rises by one for each balancing run.
    EXPECT_EQ(avanzamenti, 1);
    EXPECT_EQ(form.membroMostrato(), 1);

    form.Command13_Click();
    ctx.KcalGiornaliere2 = "600";
    const double before1 = somma("Totale1", Giorno);
    form.Command6_Click();
    EXPECT_DOUBLE_EQ(somma("Totale1", Giorno), before1);
    // With the view switched to member two, that member is balanced to its 600 target, within the
    // bound checked here, and member one's total stays as it was.
    EXPECT_LE(somma("Totale2", Giorno), 650);
    EXPECT_EQ(form.membroMostrato(), 2);
    EXPECT_EQ(form.TDBGrid2()->recordsetModel()->columns().at(3).field, "quantita2");
    // The button's caption names the target of the member shown.
    EXPECT_EQ(form.Command6()->text(), "Sincronizza a 600");
    EXPECT_EQ(avanzamenti, 2);
}

// Choosing a day with the box ticked balances member 1 and then member 2
// (when the household has one), whichever member is shown, and shows the
// member shown again.
TEST_F(FrmOrvia2Edit, automaticAdjustmentBalancesMemberOneThenMemberTwoWhicheverIsShown)
{
    const struct
    {
        int shown;
        const char *nome2;
        int steps;
    } cases[] = {{1, "Tobrin", 2}, {2, "Tobrin", 2}, {1, "", 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << "shown " << c.shown << " nome2 '" << c.nome2 << "'");
        cn().execute("DELETE FROM SchedaPranzo");
        giornata();
        ctx.Nome2 = c.nome2;
        ctx.KcalGiornaliere1 = "500";
        ctx.KcalGiornaliere2 = "600"; // left over in a one-member household
        avanzamenti = 0;
        FrmOrvia2 &form = apri();
        if (c.shown == 2)
            form.Command13()->click();
        form.Check1()->click();
        // Ticking the box creates Aggiusta.log in the test folder.
        ASSERT_TRUE(QFile::exists(t.folder.path("Aggiusta.log")));
        scegli(form, Giorno);
        EXPECT_LE(somma("Totale1", Giorno), 500);
        if (*c.nome2)
            EXPECT_LE(somma("Totale2", Giorno), 650);
        else
            EXPECT_DOUBLE_EQ(somma("Totale2", Giorno), 778.675);
        EXPECT_EQ(avanzamenti, c.steps);
        EXPECT_EQ(form.membroMostrato(), c.shown);
        // command6Tag reads "TF" for member one shown and "FT" for member two.
        EXPECT_EQ(form.command6Tag(), c.shown == 2 ? "FT" : "TF");
        EXPECT_EQ(form.TDBGrid2()->recordsetModel()->columns().at(3).field, c.shown == 2 ? "quantita2" : "quantita");
        // After balancing, the first row is current again.
        EXPECT_EQ(form.Datsecondaryrs->AbsolutePosition(), 1);

        // Unticked, choosing a day changes nothing.
        form.Check1()->click();
        const double before = somma("Totale1", "08/03/2021");
        scegli(form, "08/03/2021");
        EXPECT_DOUBLE_EQ(somma("Totale1", "08/03/2021"), before);
        form.MnuClose_Click();
    }
}

// A day of coffee, water and sugar cannot reach a daily target: the grams
// stay as they were and the sheet names the member and the day, from the
// button and from the automatic adjustment alike.
TEST_F(FrmOrvia2Edit, aTargetOutOfReachIsToldWithMemberAndDayAndChangesNothing)
{
    // Both days are seeded alike: 2 × 200 / 100 + 0 + 400 × 10 / 100 = 44 kcal per member, far
    // below either target.
    for (const char *day : {Giorno, "08/03/2021"}) {
        aggiungi(cn(), day, {"Colazione", "Caffè", "Caffè", 2.0, 200.0, 200.0});
        aggiungi(cn(), day, {"Colazione", "Caffè", "Acqua", 0.0, 500.0, 500.0});
        aggiungi(cn(), day, {"Colazione", "Caffè", "Zucchero", 400.0, 10.0, 10.0});
    }
    const auto grammi = [&](const QString &day) {
        return cn().query("SELECT quantita, quantita2 FROM SchedaPranzo WHERE dataInserimento = ? ORDER BY ID", {day});
    };
    const QList<QVariantList> prima = grammi(Giorno);
    FrmOrvia2 &form = apri();
    scegli(form, Giorno);

    t.dialogs.expectMessageBox(
        Answer::Ok,
        BoxMatch{QString("Orvia"), QString("Le KCal giornaliere di Selvira (1500) non si possono raggiungere nel "
                                           "giorno 07/03/2021: le sue quantità sono rimaste come erano.")});
    // From the button only the member shown, Selvira, is reported.
    form.Command6_Click();
    EXPECT_EQ(grammi(Giorno), prima);

    form.Check1()->click();
    t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QString("Orvia"), QString("Selvira (1500)")});
    t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QString("Orvia"), QString("Tobrin (2000) non si possono "
                                                                              "raggiungere nel giorno 08/03/2021")});
    scegli(form, "08/03/2021");
    // Three boxes in all: one from the button and two from the automatic run, one per member.
    EXPECT_EQ(t.dialogs.records().size(), 3u);
    // The first box of the automatic run names the day just chosen.
    EXPECT_TRUE(t.dialogs.records()[1].text.contains("08/03/2021"));
    // The grams of the second day are unchanged, matching the first day's seeded values.
    EXPECT_EQ(grammi("08/03/2021"), prima);
}

TEST_F(FrmOrvia2Edit, printButtonsWriteTheDayAsPageOrTextAndOpenIt)
{
    giornata();
    FrmOrvia2 &form = apri();
    scegli(form, Giorno);
    // Command2 writes the day as an HTML page; choosing Option1(1) makes Command14 write it as
    // text instead.
    form.Command2()->click();
    form.Option1(1)->click();
    form.Command14()->click();
    const QString documenti = t.folder.path("Documenti");
    ASSERT_EQ(t.launcher.launches().size(), 2u);
    EXPECT_EQ(t.launcher.launches()[0].kind, RecordingLauncher::Kind::Document);
    // The file is named after the day's digits without slashes, 07/03/2021 giving 07032021, inside
    // the Documenti folder.
    EXPECT_EQ(t.launcher.launches()[0].path, QDir(documenti).filePath("07032021.html"));
    EXPECT_EQ(t.launcher.launches()[1].kind, RecordingLauncher::Kind::Text);
    EXPECT_EQ(t.launcher.launches()[1].path, QDir(documenti).filePath("07032021.txt"));
    QFile text(QDir(documenti).filePath("07032021.txt"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    // The text file includes member two's name.
    EXPECT_TRUE(text.readAll().contains("Tobrin"));
}

TEST_F(FrmOrvia2Edit, helpKeySendsEnterSoTheFocusMovesToTheNextBox)
{
    aggiungi(cn(), Giorno, {"Pranzo", "Pera cotta", "Pera", 52.0, 100.0});
    FrmOrvia2 &form = apri();
    scegli(form, Giorno);
    attiva(form, form.TxtFields(2));
    // F1 is turned into Enter, so focus moves from box 2 to box 3.
    QTest::keyClick(form.TxtFields(2), Qt::Key_F1);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), form.TxtFields(3));
}

TEST_F(FrmOrvia2Edit, gramsStoredByANavigationKeyKeepTheirKcal)
{
    const qint64 id = aggiungi(cn(), Giorno, {"Pranzo", "Pera cotta", "Pera", 52.0, 100.0});
    aggiungi(cn(), Giorno, {"Pranzo", "Pera cotta", "Noci", 650.0, 10.0});
    FrmOrvia2 &form = apri();
    scegli(form, Giorno);
    QLineEdit *box = form.TxtFields(8);
    // The navigation keys work from the opening.
    box->selectAll();
    platform::testing::typeText(box, "150");
    // Down both stores the typed grams, 52 × 150 / 100 = 78 kcal, and moves to the second row.
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(form.Datsecondaryrs->AbsolutePosition(), 2);
    EXPECT_EQ(cn().query("SELECT quantita, Totale1 FROM SchedaPranzo WHERE ID = ?", {id})[0],
              QVariantList({150.0, 78.0}));
}

// A member whose target is no daily target (or who has no name) is left as
// it is, and the sheet says why once per opening, whichever way the
// balancing was asked for.
TEST_F(FrmOrvia2Edit, aMemberThatCannotBeBalancedIsToldOnceAndChangesNothing)
{
    const struct
    {
        const char *kcal1;
        const char *told;
        bool byButton;
    } cases[] = {
        {"mille", "Le KCal giornaliere di Selvira (\"mille\") non sono un numero da 500 a 10000", true},
        {"1.500", "Selvira (\"1.500\") non sono un numero da 500 a 10000", false},
        {"0", "Selvira (\"0\")", false},
        {"-100", "Selvira (\"-100\")", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kcal1);
        cn().execute("DELETE FROM SchedaPranzo");
        giornata();
        ctx.KcalGiornaliere1 = c.kcal1;
        ctx.KcalGiornaliere2 = "1000";
        FrmOrvia2 &form = apri();
        scegli(form, Giorno);
        // The count before acting lets the check below show that exactly one box was added.
        const auto told = t.dialogs.records().size();
        t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QString("Orvia"), QString::fromUtf8(c.told)});
        if (c.byButton) {
            form.Command6_Click();
        } else {
            form.Check1()->click();
            scegli(form, "08/03/2021");
        }
        EXPECT_EQ(t.dialogs.records().size(), told + 1);
        // Neither day's grams move, so the sums keep their seeded 390 and 500.
        EXPECT_DOUBLE_EQ(somma("quantita", Giorno), 390);
        EXPECT_DOUBLE_EQ(somma("quantita", "08/03/2021"), 500);

        // Asked again, by the button or by another day chosen, it is not
        // said again.
        if (!form.Check1()->isChecked())
            form.Check1()->click();
        for (const char *day : {"08/03/2021", Giorno, "08/03/2021"})
            scegli(form, day);
        form.Command6_Click();
        // Still one box: the refusal is said once per opening, whether asked by the button or by
        // the automatic run.
        EXPECT_EQ(t.dialogs.records().size(), told + 1);
        EXPECT_DOUBLE_EQ(somma("quantita", Giorno), 390);
        form.Check1()->click();
        form.MnuClose_Click();
    }
}

TEST_F(FrmOrvia2Edit, reloadingTheDayStoresTheGramsTypedFirst)
{
    const qint64 id = aggiungi(cn(), Giorno, {"Pranzo", "Pera cotta", "Pera", 52.0, 100.0});
    FrmOrvia2 &form = apri();
    scegli(form, Giorno);
    QLineEdit *box = form.TxtFields(8);
    box->selectAll();
    platform::testing::typeText(box, "150");
    // Reloading the day first stores the typed grams, which have not yet been saved by leaving the
    // box, so the row gets 150 g and 78 kcal and the box keeps 150.
    form.CercaSchedaPranzo(Giorno);
    EXPECT_EQ(cn().query("SELECT quantita, Totale1 FROM SchedaPranzo WHERE ID = ?", {id})[0],
              QVariantList({150.0, 78.0}));
    EXPECT_EQ(form.TxtFields(8)->text(), "150");
}

} // namespace
} // namespace orvia::testing
