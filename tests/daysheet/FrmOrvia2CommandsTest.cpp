/*
 * Tests of the day sheet's commands: the three deletions, the dish and food substitutions, the
 * menu windows, the whole-table grid, the generic keys and a load step the database refuses. Each
 * test seeds the scratch database, opens the sheet on a day, drives it through its slots, keys or
 * scripted modal windows, and checks the boxes recorded by the test dialogs together with the rows
 * read back over the fixture connection. Box answers are queued before the action that raises
 * them, in the order the boxes are expected.
 */
#include "FrmOrvia2Fixture.h"

#include "data/ScriptedModals.h"
#include "daysheet/MyBrowse.h"
#include "db/Recordset.h"
#include "foods/PiattiKCAL.h"
#include "foods/Sostituti.h"
#include "platform/Formats.h"
#include "widgets/DataCombo.h"
#include "widgets/RecordsetGrid.h"
#include "widgets/RecordsetModel.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTest>

namespace orvia::testing {
namespace {

namespace Answer = platform::Answer;
using platform::Icon;
using platform::testing::BoxMatch;

class FrmOrvia2Commands : public FrmOrvia2Fixture
{
protected:
    // The day loaded with the current row on the n-th row (1-based).
    FrmOrvia2 &apriSulla(int row)
    {
        // Seeds the day before the window opens, so the first load already sees its rows.
        giornata();
        FrmOrvia2 &form = apri();
        scegli(form, Giorno);
        // Positions are 1-based, so 2 puts the current row on the day's second row.
        form.Datsecondaryrs->setAbsolutePosition(row);
        return form;
    }

    // Lists the day's rows as meal:dish:food in ID order, so rows that are deleted and inserted
    // again move to the end.
    QStringList alimenti(const QString &day)
    {
        QStringList names;
        for (const QVariantList &r :
             cn().query("SELECT PranzoCenaSpuntino || ':' || Piatto || ':' || Alimento FROM SchedaPranzo "
                        "WHERE dataInserimento = ? ORDER BY ID",
                        {day}))
            names << r.value(0).toString();
        return names;
    }
};

// The three deletions: their questions and what Yes leaves of the day.
TEST_F(FrmOrvia2Commands, deletionsAskTheirQuestionAndDeleteOnYesOnly)
{
    // One case per delete command, each called through a member-function pointer, with the box it
    // must show and the day's rows Yes must leave.
    const struct
    {
        const char *name;
        void (FrmOrvia2::*command)();
        const char *title;
        const char *text;
        Icon icon;
        int defaultButton;
        QStringList left;
    } cases[] = {
        {"gruppo", &FrmOrvia2::MnuDelete_Click, "Cancellazione gruppo",
         "Vuoi cancellare tutto il gruppo Pranzo - Piatto Pasta al pomodoro", Icon::Critical, 1,
         {"Cena:Orata al forno:Orata", "Cena:Pasta al pomodoro:Pomodoro"}},
        {"alimento", &FrmOrvia2::mnuCancellaAlimento_Click, "Cancellazione Record",
         "Vuoi cancellare presente Record \r\n - Pranzo\r\n - Piatto Pasta al pomodoro\r\n - Alimento "
         "Pasta di semola\r\n",
         Icon::Critical, 1,
         {"Pranzo:Pasta al pomodoro:Pomodoro", "Pranzo:Pasta al pomodoro:Olio extravergine",
          "Cena:Orata al forno:Orata", "Cena:Pasta al pomodoro:Pomodoro"}},
        {"giorno", &FrmOrvia2::mnucancellagiorno_Click, "Cancello menu 07/03/2021",
         "Sei sicuro di voler cancellare il menu del giorno 07/03/2021", Icon::Information, 2, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the table so each case starts from the seeded rows, not from what the previous
        // case left.
        cn().execute("DELETE FROM SchedaPranzo");
        FrmOrvia2 &form = apriSulla(2);
        const QStringList before = alimenti(Giorno);

        // First pass: answered No, the box is checked field by field and the day must be
        // unchanged.
        t.dialogs.expectMessageBox(Answer::No);
        (form.*c.command)();
        const auto &box = t.dialogs.last();
        EXPECT_EQ(box.title, c.title);
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.icon, c.icon);
        EXPECT_EQ(box.buttons, platform::Buttons::YesNo);
        EXPECT_EQ(box.defaultButton, c.defaultButton);
        EXPECT_EQ(alimenti(Giorno), before);

        // Second pass: answered Yes, the same command must leave exactly `left`.
        t.dialogs.expectMessageBox(Answer::Yes);
        (form.*c.command)();
        EXPECT_EQ(alimenti(Giorno), c.left);
        // The other day's single row shows that no deletion reaches past the day shown.
        EXPECT_EQ(righe("08/03/2021"), 1);
        EXPECT_EQ(form.Datsecondaryrs->RecordCount(), c.left.size());
        // The member 1 total shown must follow the rows that remain; the dish table must keep its
        // 9 rows, so deletions touch SchedaPranzo only.
        EXPECT_EQ(form.Text2()->text(), platform::Formats::number(somma("Totale1", Giorno)));
        EXPECT_EQ(cn().scalar("SELECT count(*) FROM Piatti").toInt(), 9);
        form.MnuClose_Click();
    }
}

TEST_F(FrmOrvia2Commands, f3AsksTheGroupQuestionOnceFromTheOpeningAndEmptyDaysDeleteNothing)
{
    // Row 4 is the Cena row, so F3 must ask about Cena and Orata.
    FrmOrvia2 &form = apriSulla(4);
    // The window opens with no record mode, which the keys take for view
    // mode.
    ASSERT_EQ(form.recordMode(), "");
    t.dialogs.expectMessageBox(Answer::No, BoxMatch{QString("Cancellazione gruppo"), QString("Cena - Piatto Orata")});
    QTest::keyClick(form.TxtFields(3), Qt::Key_F3);
    // Exactly one box and no beep: F3 asks the group question once.
    EXPECT_EQ(t.dialogs.records().size(), 1u);
    EXPECT_EQ(t.feedback.beeps(), 0);

    // A day with no rows: both deletions only beep, one each, and raise no box.
    scegli(form, "01/01/2000");
    form.MnuDelete_Click();
    form.mnuCancellaAlimento_Click();
    EXPECT_EQ(t.feedback.beeps(), 2);
    EXPECT_EQ(t.dialogs.records().size(), 1u);
}

// A group is the rows the database takes for one meal and one dish: a meal
// spelled in other letters, or none where another row has an empty one (the
// sheet shows both alike), is the same group, shown and deleted whole.
TEST_F(FrmOrvia2Commands, f3DeletesTheRowsTheDatabaseTakesForTheGroup)
{
    const struct
    {
        const char *name;
        // QVariant so the second case can insert a null meal next to an empty string.
        QVariant first, second; // the meals of the group's two rows
    } cases[] = {
        {"a meal spelled in other letters", QString("Pranzo"), QString("PRANZO")},
        {"an empty meal and none", QString(""), QVariant()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        cn().execute("DELETE FROM SchedaPranzo");
        // Both rows share the dish and differ only in how the meal is written; the Cena row added
        // after them must survive.
        for (const auto &[meal, food] : {std::pair{c.first, "Pomodoro"}, std::pair{c.second, "Basilico"}})
            cn().execute("INSERT INTO SchedaPranzo (dataInserimento, PranzoCenaSpuntino, Piatto, Alimento, KC100gr, "
                         "quantita) VALUES (?, ?, 'Pasta al pomodoro', ?, 20, 100)",
                         {Giorno, meal, food});
        aggiungi(cn(), Giorno, {"Cena", "Pasta al pomodoro", "Pomodoro", 20.0, 50.0});
        FrmOrvia2 &form = apri();
        scegli(form, Giorno);
        attiva(form, form.TxtFields(3));
        const size_t boxes = t.dialogs.records().size();
        t.dialogs.expectMessageBox(Answer::Yes, BoxMatch{QString("Cancellazione gruppo")});
        QTest::keyClick(form.TxtFields(3), Qt::Key_F3);
        QCoreApplication::processEvents();
        // The question must be the only box, with no error after the delete.
        EXPECT_EQ(t.dialogs.records().size(), boxes + 1) << "the question alone";
        EXPECT_EQ(alimenti(Giorno), QStringList({"Cena:Pasta al pomodoro:Pomodoro"}));
        EXPECT_EQ(form.Datsecondaryrs->RecordCount(), 1);
        chiudiConEsc(form);
        EXPECT_FALSE(form.isFormLoaded());
    }
}

TEST_F(FrmOrvia2Commands, refusedDeletionSaysSoAndKeepsTheRows)
{
    FrmOrvia2 &form = apriSulla(1);
    // From here the database refuses DELETE; Yes answers the question and Ok the error box.
    rifiuta("DELETE");
    t.dialogs.expectMessageBox(Answer::Yes);
    t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QString("Orvia"), QString("scrittura rifiutata")});
    form.MnuDelete_Click();
    // All 5 of the day's rows remain.
    EXPECT_EQ(righe(Giorno), 5);
    EXPECT_EQ(t.dialogs.last().icon, Icon::Critical);
}

TEST_F(FrmOrvia2Commands, substitutingADishReplacesItInThatMealOnly)
{
    FrmOrvia2 &form = apriSulla(1);
    bool pickerHidden = false;
    QString caption;
    ScriptedModals modals;
    modals.install(ctx);
    // Runs when the sheet opens the chooser: records what it shows, queues the Yes for the confirm
    // box, then presses Command1.
    modals.expect(QStringLiteral("Sostituti"), [&](platform::Form &window) {
        auto &chooser = dynamic_cast<Sostituti &>(window);
        pickerHidden = chooser.DataCombo1()->isHidden();
        caption = chooser.Label6()->text();
        t.dialogs.expectMessageBox(Answer::Yes, BoxMatch{QString("OK"), QString("con Riso in bianco")});
        chooser.findChild<QPushButton *>("Command1")->click();
    });
    form.mnuPiatto_Click();
    EXPECT_TRUE(pickerHidden);
    EXPECT_EQ(caption, "Sostituisci Menu Pasta al pomodoro di cui ");
    // Only the Pranzo dish is replaced; its new rows come after the Cena rows because they have
    // newer IDs.
    EXPECT_EQ(alimenti(Giorno), QStringList({"Cena:Orata al forno:Orata", "Cena:Pasta al pomodoro:Pomodoro",
                                             "Pranzo:Riso in bianco:Burro", "Pranzo:Riso in bianco:Riso"}));
    // Member 2's grams of the new dish are stored as 100.
    EXPECT_DOUBLE_EQ(cn().scalar("SELECT quantita2 FROM SchedaPranzo WHERE Alimento = 'Riso'").toDouble(), 100);
    EXPECT_EQ(form.Text2()->text(), platform::Formats::number(somma("Totale1", Giorno)));
}

TEST_F(FrmOrvia2Commands, leavingTheChooserWithoutAChoiceChangesNothing)
{
    FrmOrvia2 &form = apriSulla(1);
    ScriptedModals modals;
    modals.install(ctx);
    // Escape closes the chooser with no choice made.
    modals.expect(QStringLiteral("Sostituti"), [](platform::Form &window) { QTest::keyClick(&window, Qt::Key_Escape); });
    const QStringList before = alimenti(Giorno);
    form.mnuPiatto_Click();
    EXPECT_EQ(alimenti(Giorno), before);
    // Nothing changed and no dish name was recorded as chosen.
    EXPECT_TRUE(ctx.PiattoSostituto.shown.isEmpty());
}

TEST_F(FrmOrvia2Commands, refusedDishSubstitutionKeepsTheOldDish)
{
    FrmOrvia2 &form = apriSulla(1);
    ScriptedModals modals;
    modals.install(ctx);
    modals.expect(QStringLiteral("Sostituti"), [&](platform::Form &window) {
        // Accepts the chooser with a dish set, so the substitution runs into the refused INSERT.
        ctx.PiattoSostituto = "Riso in bianco";
        window.done(QDialog::Accepted);
    });
    rifiuta("INSERT");
    t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QString("Orvia"), QString("scrittura rifiutata")});
    const QStringList before = alimenti(Giorno);
    form.mnuPiatto_Click();
    // The old dish stays, so the refused insert does not leave the meal without it.
    EXPECT_EQ(alimenti(Giorno), before);
}

TEST_F(FrmOrvia2Commands, foodListLeavesOutCategory999AndOneItemPerNameAndCategory)
{
    FrmOrvia2 &form = apriSulla(1);
    form.mnuSostituisci_Click();
    EXPECT_TRUE(form.Frame2()->isVisible());
    QStringList items;
    for (int i = 0; i < form.Combo2()->count(); ++i)
        items << form.Combo2()->itemText(i);
    // Items are "name / kcal per 100 g" with a decimal comma, as in 52,5.
    EXPECT_EQ(items, QStringList({"Carota / 35", "Mela / 45", "Pera / 52,5", "Zucchina / 17"}));
    form.Command4()->click();
    EXPECT_FALSE(form.Frame2()->isVisible());
}

TEST_F(FrmOrvia2Commands, substitutingAFoodTakesTheGramsOfAnIngredientRowOrAddsOne)
{
    FrmOrvia2 &form = apriSulla(2);
    // The row ID is kept so the row can be read back after its food changes.
    const qint64 id = form.Datsecondaryrs->field("ID").Value().toLongLong();
    form.mnuSostituisci_Click();

    // A food some dish has: its first ingredient row gives grams and kcal.
    form.Combo2()->setCurrentText("Mela / 45");
    form.Command3()->click();
    EXPECT_FALSE(form.Frame2()->isVisible());
    QList<QVariantList> row = cn().query(
        "SELECT Alimento, KC100gr, quantita, quantita2, Totale1, Piatto FROM SchedaPranzo WHERE ID = ?", {id});
    // Worked: Totale1 = 45 / 100 * 150 = 67.5; the dish name stays that of the row.
    EXPECT_EQ(row[0], QVariantList({"Mela", 45.0, 150.0, 200.0, 67.5, "Pasta al pomodoro"}));
    EXPECT_EQ(cn().scalar("SELECT count(*) FROM Piatti").toInt(), 9);
    EXPECT_EQ(form.Text2()->text(), platform::Formats::number(somma("Totale1", Giorno)));
    EXPECT_EQ(form.TxtFields(3)->text(), "Mela");
    // The current row stays the second, and the field shows the new food.
    EXPECT_EQ(form.Datsecondaryrs->AbsolutePosition(), 2);

    // A food no dish has: a zero-gram row of it joins the row's dish.
    form.mnuSostituisci_Click();
    form.Combo2()->setCurrentText("Pera / 52,5");
    form.Command3_Click();
    row = cn().query("SELECT Alimento, KC100gr, quantita, Totale1, quantita2, Totale2 FROM SchedaPranzo WHERE ID = ?",
                     {id});
    // Pera is in no dish, so the row takes 0 grams and 0 kcal for both members.
    EXPECT_EQ(row[0], QVariantList({"Pera", 52.5, 0.0, 0.0, 0.0, 0.0}));
    const QList<QVariantList> added =
        cn().query("SELECT Piatto, KC100gr, KcNominale, KcNominale2, quantita FROM Piatti WHERE Alimento = 'Pera'");
    ASSERT_EQ(added.size(), 1);
    // Exactly one dish row for Pera is added, to the row's dish, with 0 grams.
    EXPECT_EQ(added[0], QVariantList({"Pasta al pomodoro", 52.5, 1500.0, 2000.0, 0.0}));

    // An item without " / " does nothing and the frame stays.
    form.mnuSostituisci_Click();
    // Without " / " the item cannot be split, so nothing happens and the frame stays open.
    form.Combo2()->setCurrentText("Pera");
    form.Command3_Click();
    EXPECT_TRUE(form.Frame2()->isVisible());
}

TEST_F(FrmOrvia2Commands, menuCommandsOpenTheKcalListAndTheArchive)
{
    FrmOrvia2 &form = apri();
    ScriptedModals modals;
    modals.install(ctx);
    // Expects the two windows in this order; shown() lists them as they opened.
    modals.expect(PiattiKCAL::Nome).expect(MyBrowse::Nome);
    form.menuItem("mnuPiattiKcal")->trigger();
    form.menuItem("mnuarchivio")->trigger();
    EXPECT_EQ(modals.shown(), QStringList({PiattiKCAL::Nome, MyBrowse::Nome}));
}

TEST_F(FrmOrvia2Commands, wholeTableGridListsEveryRowAndHidingItReloadsTheDay)
{
    FrmOrvia2 &form = apriSulla(1);
    form.mnuGriglia_Click();
    EXPECT_TRUE(form.MyGriglia()->isVisible());
    ASSERT_TRUE(form.RsGriglia);
    // The grid holds the whole table: the day's 5 rows plus the other day's one.
    EXPECT_EQ(form.RsGriglia->RecordCount(), 6);
    EXPECT_EQ(form.MyGriglia()->recordsetModel()->rowCount(), 6);
    // A row added while the grid is shown is seen only when hiding the grid reloads the day,
    // giving 6 rows.
    aggiungi(cn(), Giorno, {"Cena", "Mela", "Mela", 45.0, 100.0});
    form.mnuGriglia_Click();
    EXPECT_FALSE(form.MyGriglia()->isVisible());
    EXPECT_EQ(form.Datsecondaryrs->RecordCount(), 6);
}

TEST_F(FrmOrvia2Commands, genericKeysWorkOnTheDishList)
{
    FrmOrvia2 &form = apri();
    form.Combo1()->setCurrentText("Pranzo");
    // Fills the dish list for Pranzo before the keys are tried on it.
    form.Combo1_Change();
    // The keys of view mode work in the opening's empty mode.
    ASSERT_EQ(form.recordMode(), "");

    // F4: the notice, then a dish found by the beginning of its name.
    t.dialogs.expectExtendedBox(Answer::Yes, BoxMatch{QString("Contattare il programmatore della procedura")});
    // The search answer "ris" must find the dish whose name begins with it.
    t.dialogs.expectInput(QString("ris"), BoxMatch{QString("RICERCA")});
    QTest::keyClick(form.text1(), Qt::Key_F4);
    EXPECT_EQ(t.dialogs.last().text, "Inserisci IL NOMINATIVO da ricercare");
    EXPECT_EQ(form.DataCombo1()->currentText(), "Riso in bianco");

    // F6: the dish list cannot be modified.
    t.dialogs.expectExtendedBox(Answer::Yes, BoxMatch{QString("Operazione NON consentita")});
    QTest::keyClick(form.text1(), Qt::Key_F6);
    // The record mode stays empty after the refused F6.
    EXPECT_EQ(form.recordMode(), "");

    // F5 inserts the dish chosen into the day of the day field.
    form.text1()->setText(Giorno);
    t.dialogs.expectMessageBox(Answer::Yes, BoxMatch{QString("Nuovo inserimento del 07/03/2021")});
    QTest::keyClick(form.text1(), Qt::Key_F5);
    EXPECT_EQ(alimenti(Giorno), QStringList({"Pranzo:Riso in bianco:Burro", "Pranzo:Riso in bianco:Riso"}));
}

TEST_F(FrmOrvia2Commands, doubleClickOnTheFoodFrameHidesItWithoutOpeningTheNotes)
{
    FrmOrvia2 &form = apriSulla(1);
    form.mnuSostituisci_Click();
    QTest::mouseDClick(form.Frame2(), Qt::LeftButton);
    EXPECT_FALSE(form.Frame2()->isVisible());
    // No launch recorded, so the notes were not opened.
    EXPECT_TRUE(t.launcher.launches().empty());
}

TEST_F(FrmOrvia2Commands, aLoadStepTheDatabaseRefusesIsShownAndTheWindowStillOpens)
{
    giornata();
    // Dropping the view makes one of the load queries fail.
    cn().execute("DROP VIEW MydataDB");
    t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QString("Orvia"), QString("MydataDB")});
    FrmOrvia2 &form = apri();
    EXPECT_EQ(t.dialogs.last().icon, Icon::Critical);
    EXPECT_TRUE(form.isVisible());
    // The list fed by the failed step stays empty while the rest of the load goes on: the day
    // still loads its 5 rows.
    EXPECT_EQ(form.DataCombo2()->count(), 0);
    scegli(form, Giorno);
    EXPECT_EQ(form.Datsecondaryrs->RecordCount(), 5);
}

TEST_F(FrmOrvia2Commands, refusedFoodSubstitutionAddsNoIngredientRowEither)
{
    FrmOrvia2 &form = apriSulla(2);
    form.mnuSostituisci_Click();
    form.Combo2()->setCurrentText("Pera / 52,5");
    // UPDATE is refused after the food is picked, so the row's change fails.
    rifiuta("UPDATE");
    t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QString("Orvia"), QString("scrittura rifiutata")});
    form.Command3_Click();
    // No Pera dish row and the old food still in place: the refused update adds no dish row and
    // keeps the old food, and the frame stays open.
    EXPECT_EQ(cn().scalar("SELECT count(*) FROM Piatti WHERE Alimento = 'Pera'").toInt(), 0);
    EXPECT_EQ(cn().scalar("SELECT count(*) FROM SchedaPranzo WHERE Alimento = 'Pasta di semola'").toInt(), 1);
    EXPECT_TRUE(form.Frame2()->isVisible());
}

} // namespace
} // namespace orvia::testing
