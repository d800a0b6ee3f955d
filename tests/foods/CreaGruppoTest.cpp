/*
 * Tests the window that builds groups of alternative dishes. The frame's type and category combos
 * fill the dish list in DataCombo2. Pressing Command3 asks a Yes/No question, and on Yes it writes
 * a Sostituisci row plus pairs in GruppoPiattiSostituiti. The Utility menu's "Cancella Doppione"
 * removes duplicate pairs. Each test seeds the scratch database through the DishDbFixture helpers
 * and queues every dialog answer on t.dialogs before the action that shows it. It then reads the
 * tables back with rows() and pairs(). CreaGruppoCancellaDoppioni and CreaGruppoPiatto::inserisci
 * are also called directly, without the window.
 */
#include "CreaGruppoFixture.h"

#include "fixtures/EngineFileCalls.h"
#include "foods/CreaGruppo.h"
#include "foods/CreaGruppoDoppioni.h"
#include "foods/CreaGruppoFrame.h"
#include "foods/CreaGruppoPiatto.h"
#include "widgets/DataCombo.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace orvia::testing {
namespace {

using platform::Answer::No;
using platform::Answer::Ok;
using platform::Answer::Yes;
using Evento = CreaGruppoPiatto::Evento;

// Adds a fixed catalogue and helpers that open the form and drive its frame the way a user would.
class CreaGruppoTest : public DishDbFixture
{
protected:
    // Minestrone is added twice, under two categories, so the type-only list shows it twice.
    // "Senza categoria" has an empty category. "Spuntino 1" appears in no expected list.
    // "Colazione 1" does appear, under the Bevanda category.
    void seedCatalogue()
    {
        addDish(QStringLiteral("Pasta al pomodoro"), QStringLiteral("Menu"), QStringLiteral("Pasta - Minestra"));
        addDish(QStringLiteral("Minestrone"), QStringLiteral("Menu"), QStringLiteral("Pasta - Minestra"));
        addDish(QStringLiteral("Minestrone"), QStringLiteral("Menu"), QStringLiteral("Piatto unico"));
        addDish(QStringLiteral("Bistecca"), QStringLiteral("Menu"), QStringLiteral("Carne"));
        addDish(QStringLiteral("Senza categoria"), QStringLiteral("Menu"), QString(""));
        addDish(QStringLiteral("Latte e biscotti"), QStringLiteral("Colazione"), QStringLiteral("Bevanda"));
        addDish(QStringLiteral("Colazione 1"), QStringLiteral("Colazione"), QStringLiteral("Bevanda"));
        addDish(QStringLiteral("Tè verde"), QStringLiteral("Spuntino"), QStringLiteral("Bevanda"));
        addDish(QStringLiteral("Spuntino 1"), QStringLiteral("Spuntino"), QStringLiteral("Frutta"));
        addDish(QStringLiteral("Mela"), QStringLiteral("Spuntino"), QStringLiteral("Frutta"));
    }

    // The annulla test expects ref to hand back the same object after the window has been closed
    // and reopened.
    CreaGruppo &open()
    {
        CreaGruppo &form = CreaGruppo::ref(ctx);
        form.show();
        return form;
    }

    // Returns the item texts in combo order. The expectations below assume DataCombo2 is sorted by
    // dish name.
    QStringList listed(CreaGruppo &form)
    {
        QStringList names;
        widgets::DataCombo *combo = form.Frame2()->DataCombo2();
        for (int i = 0; i < combo->count(); ++i)
            names << combo->itemText(i);
        return names;
    }

    // Fills the frame as a user would and presses "Inserisci Nuovo piatto".
    void create(CreaGruppo &form, const QString &name, const QString &tipo, const QString &categoria,
                const QString &associated)
    {
        CreaGruppoFrame *frame = form.Frame2();
        frame->Text1()->setText(name);
        frame->ComboTipo()->setEditText(tipo);
        frame->ComboCategoria()->setEditText(categoria);
        // The list must be filled before the associated dish can be picked from it.
        frame->ComboTipo_Click();
        // findText gives -1 for a name that is not listed, which leaves no current item. The
        // assert then stops this helper before the button is pressed.
        frame->DataCombo2()->setCurrentIndex(frame->DataCombo2()->findText(associated));
        ASSERT_EQ(frame->DataCombo2()->currentText(), associated);
        QTest::mouseClick(frame->findChild<QPushButton *>(QStringLiteral("Command3")), Qt::LeftButton);
    }
};

// Before any type or category event, the combos hold their defaults and the dish list is empty.
// Labels are looked up by object name, indexed names such as "Label3(0)" included.
TEST_F(CreaGruppoTest, opening_showsTheDesignedControlsAndNoDishes)
{
    CreaGruppo &form = open();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Crea Gruppo dei piatti alternativi"));
    EXPECT_EQ(form.objectName(), QStringLiteral("CreaGruppo"));
    const QList<std::pair<const char *, QString>> labels = {
        {"Label2", QStringLiteral("Titolo Piatto da creare")},
        {"Label3(0)", QStringLiteral("Tipologia")},
        {"Label4", QStringLiteral("Categoria")},
        {"Label3(1)", QStringLiteral("Associa al piatto in sostituzione")},
        {"Label1", QStringLiteral("Inserire il nome del Piatto, il tipo e la categoria ed associalo ad un piatto "
                                  "alternativo")},
    };
    for (const auto &[name, text] : labels) {
        auto *label = form.findChild<QLabel *>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), text) << name;
    }
    const QString help = form.findChild<QLabel *>(QStringLiteral("Label3(2)"))->text();
    EXPECT_TRUE(help.startsWith(QStringLiteral("Crea un gruppo  di pietanze alternative")));
    EXPECT_TRUE(help.contains(QStringLiteral("la voce \"cancella Doppione\" tante volte")));
    EXPECT_TRUE(help.endsWith(QStringLiteral("comunicherà che non ci sono doppioni nel recordset")));
    EXPECT_EQ(form.findChild<QPushButton *>(QStringLiteral("Command3"))->text(), QStringLiteral("Inserisci Nuovo piatto"));
    EXPECT_EQ(form.findChild<QPushButton *>(QStringLiteral("Command4"))->text(), QStringLiteral("Annulla"));
    // The defaults are Colazione among 3 types and Bevanda among 12 categories, with "Piatto
    // unico" last.
    EXPECT_EQ(form.Frame2()->ComboTipo()->currentText(), QStringLiteral("Colazione"));
    EXPECT_EQ(form.Frame2()->ComboTipo()->count(), 3);
    EXPECT_EQ(form.Frame2()->ComboCategoria()->currentText(), QStringLiteral("Bevanda"));
    EXPECT_EQ(form.Frame2()->ComboCategoria()->count(), 12);
    EXPECT_EQ(form.Frame2()->ComboCategoria()->itemText(11), QStringLiteral("Piatto unico"));
    EXPECT_EQ(form.Frame2()->DataCombo2()->count(), 0);
    EXPECT_TRUE(form.Frame2()->isVisible());
    EXPECT_EQ(form.findChild<QMenu *>(QStringLiteral("mnuUtility"))->title(), QStringLiteral("Utility"));
    EXPECT_EQ(form.mnuCancella()->text(), QStringLiteral("Cancella Doppione"));
}

// One row of the list table: the event to fire, the texts typed into the two editable combos, and
// the expected DataCombo2 items in order.
struct ListCase
{
    const char *name;
    Evento evento;
    QString tipo;
    QString categoria;
    QStringList expected;
};

// Every case runs on the same open form and overwrites both texts. An empty category on a type
// event means every category. On a category event it matches only the dish whose category is
// empty, so "Menu" with "" gives just "Senza categoria". A blank type ("  ") empties the list on a
// type event. On a category event it counts as no type, so "Frutta" gives "Mela".
TEST_F(CreaGruppoTest, dishList_followsTheTypeAndCategoryEvents)
{
    seedCatalogue();
    const ListCase cases[] = {
        {"type only: every dish of the type", Evento::Tipo, "Menu", "",
         {"Bistecca", "Minestrone", "Minestrone", "Pasta al pomodoro", "Senza categoria"}},
        {"type and category", Evento::Tipo, "Menu", "Pasta - Minestra", {"Minestrone", "Pasta al pomodoro"}},
        {"type compared without case", Evento::Tipo, "menu", "pasta - minestra", {"Minestrone", "Pasta al pomodoro"}},
        {"snack placeholders left out", Evento::Tipo, "Spuntino", "", {"Mela", "Tè verde"}},
        {"blank type on a type event", Evento::Tipo, "  ", "Frutta", {}},
        {"category of every type, breakfast placeholders kept", Evento::Categoria, "", "Bevanda",
         {"Colazione 1", "Latte e biscotti", "Tè verde"}},
        {"blank type counts as none", Evento::Categoria, "   ", "Frutta", {"Mela"}},
        {"empty category on a category event", Evento::Categoria, "Menu", "", {"Senza categoria"}},
        {"type and category on a category event", Evento::Categoria, "Colazione", "Bevanda", {"Latte e biscotti"}},
    };
    CreaGruppo &form = open();
    for (const ListCase &c : cases) {
        form.Frame2()->ComboTipo()->setEditText(c.tipo);
        form.Frame2()->ComboCategoria()->setEditText(c.categoria);
        if (c.evento == Evento::Tipo)
            form.Frame2()->ComboTipo_Click();
        else
            form.Frame2()->ComboCategoria_Click();
        EXPECT_EQ(listed(form), c.expected) << c.name;
        // value(0) is an empty string for an empty list, so an empty result must leave no current
        // text. Otherwise the first listed dish is selected.
        EXPECT_EQ(form.Frame2()->DataCombo2()->currentText(), c.expected.value(0)) << c.name;
    }
}

// A focus-out caused by Tab on either combo refills the list as a click does.
TEST_F(CreaGruppoTest, leavingTheLists_fillsTheDishListToo)
{
    seedCatalogue();
    CreaGruppo &form = open();
    form.Frame2()->ComboTipo()->setEditText(QStringLiteral("Menu"));
    form.Frame2()->ComboCategoria()->setEditText(QStringLiteral("Carne"));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(form.Frame2()->ComboTipo(), &out);
    EXPECT_EQ(listed(form), QStringList{QStringLiteral("Bistecca")});
    form.Frame2()->ComboTipo()->setEditText(QString());
    form.Frame2()->ComboCategoria()->setEditText(QStringLiteral("Frutta"));
    QFocusEvent outAgain(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(form.Frame2()->ComboCategoria(), &outAgain);
    EXPECT_EQ(listed(form), QStringList{QStringLiteral("Mela")});
    // Switching to another window keeps the list and the dish chosen.
    form.Frame2()->ComboCategoria()->setCurrentIndex(0);
    // A focus-out caused by switching windows leaves the list untouched. It still shows "Mela"
    // even though the category was changed just before.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(form.Frame2()->ComboCategoria(), &away);
    EXPECT_EQ(listed(form), QStringList{QStringLiteral("Mela")});
}

TEST_F(CreaGruppoTest, choosingATypeFromTheList_fillsTheDishList)
{
    seedCatalogue();
    CreaGruppo &form = open();
    QComboBox *tipo = form.Frame2()->ComboTipo();
    form.Frame2()->ComboCategoria()->setEditText(QString());
    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand. The 5
    // dishes expected equal the Menu count from the type-only case.
    tipo->setCurrentIndex(1);
    emit tipo->activated(1);
    EXPECT_EQ(listed(form).size(), 5);
}

// The seeded group gives Minestrone two alternatives: Pasta al pomodoro and Bistecca. The new dish
// is joined both ways to each of them, in the ID order of Minestrone's rows. It is not joined to
// Minestrone itself.
TEST_F(CreaGruppoTest, yes_addsTheDishAndJoinsItToEveryAlternativeBothWays)
{
    seedCatalogue();
    addPair(QStringLiteral("Minestrone"), QStringLiteral("Pasta al pomodoro"));
    addPair(QStringLiteral("Minestrone"), QStringLiteral("Bistecca"));
    addPair(QStringLiteral("Pasta al pomodoro"), QStringLiteral("Minestrone"));
    CreaGruppo &form = open();
    QSignalSpy inserted(form.Frame2(), &CreaGruppoFrame::piattoInserito);
    t.dialogs.expectMessageBox(Yes, {QStringLiteral("Inserimento nuovo piatto")});
    create(form, QStringLiteral("Zuppa d'orzo"), QStringLiteral("Menu"), QStringLiteral("Pasta - Minestra"),
           QStringLiteral("Minestrone"));
    const auto &box = t.dialogs.last();
    // The question shows the new name and the associated dish in upper case, with type and
    // category as typed, and its lines joined by \r\n.
    EXPECT_EQ(box.text, QStringLiteral("Confermi l'inserimento del nuovo piatto \r\nZUPPA D'ORZO\r\n"
                                       "Con classificazione TIPO = \"Menu\"\r\nCategoria \"Pasta - Minestra\"\r\n"
                                       "(Piatto in sostituzione \"MINESTRONE\")"));
    EXPECT_EQ(box.icon, platform::Icon::Information);
    EXPECT_EQ(box.buttons, platform::Buttons::YesNo);
    EXPECT_EQ(box.defaultButton, 1);
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0][0].toString(), QStringLiteral("Zuppa d'orzo"));
    // The new row has zero kcal, is not a favourite and has no Ordine. The apostrophe in the name
    // is stored as typed.
    EXPECT_EQ(rows(QStringLiteral("SELECT Piatto, KCalSelvira, KCalTobrin, tipo, Categoria, Preferito, Ordine IS NULL "
                                  "FROM Sostituisci WHERE Piatto = ?"),
                   {QStringLiteral("Zuppa d'orzo")}),
              QStringList{QStringLiteral("Zuppa d'orzo|0|0|Menu|Pasta - Minestra|0|1")});
    // mid(3) skips the three seeded pairs, so 2 alternatives × 2 directions give these 4 rows.
    EXPECT_EQ(pairs().mid(3), (QStringList{"Pasta al pomodoro>Zuppa d'orzo", "Zuppa d'orzo>Pasta al pomodoro",
                                           "Bistecca>Zuppa d'orzo", "Zuppa d'orzo>Bistecca"}));
    // The window stays as it was, its texts included.
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.Frame2()->Text1()->text(), QStringLiteral("Zuppa d'orzo"));
    EXPECT_EQ(form.Frame2()->DataCombo2()->currentText(), QStringLiteral("Minestrone"));
}

// On No, piattoNonInserito is emitted once. The dish count and the single seeded pair stay
// unchanged.
TEST_F(CreaGruppoTest, no_writesNothing)
{
    seedCatalogue();
    addPair(QStringLiteral("Minestrone"), QStringLiteral("Bistecca"));
    const int dishes = cn().scalar(QStringLiteral("SELECT count(*) FROM Sostituisci")).toInt();
    CreaGruppo &form = open();
    QSignalSpy declined(form.Frame2(), &CreaGruppoFrame::piattoNonInserito);
    t.dialogs.expectMessageBox(No, {QStringLiteral("Inserimento nuovo piatto")});
    create(form, QStringLiteral("Zuppa"), QStringLiteral("Menu"), QString(), QStringLiteral("Minestrone"));
    EXPECT_EQ(declined.size(), 1);
    EXPECT_EQ(cn().scalar(QStringLiteral("SELECT count(*) FROM Sostituisci")).toInt(), dishes);
    EXPECT_EQ(pairs().size(), 1);
    EXPECT_TRUE(form.isVisible());
}

// Bistecca has no group rows as alimento, so the dish row is still written but no pair is added.
TEST_F(CreaGruppoTest, associatedDishWithoutGroup_givesADishWithoutAlternatives)
{
    seedCatalogue();
    CreaGruppo &form = open();
    t.dialogs.expectMessageBox(Yes);
    create(form, QStringLiteral("Zuppa"), QStringLiteral("Menu"), QString(), QStringLiteral("Bistecca"));
    EXPECT_EQ(cn().scalar(QStringLiteral("SELECT count(*) FROM Sostituisci WHERE Piatto = 'Zuppa'")).toInt(), 1);
    EXPECT_TRUE(pairs().isEmpty());
}

// A name of only spaces gets an Ok warning, and the Yes/No question is never asked, since only one
// box is queued.
TEST_F(CreaGruppoTest, blankName_isRefusedBeforeTheQuestion)
{
    seedCatalogue();
    const int dishes = cn().scalar(QStringLiteral("SELECT count(*) FROM Sostituisci")).toInt();
    CreaGruppo &form = open();
    QSignalSpy declined(form.Frame2(), &CreaGruppoFrame::piattoNonInserito);
    t.dialogs.expectMessageBox(Ok, {QStringLiteral("Inserimento nuovo piatto"),
                                    QStringLiteral("Inserire il nome del piatto da creare")});
    create(form, QStringLiteral("   "), QStringLiteral("Menu"), QString(), QStringLiteral("Bistecca"));
    // The frame stays open for the name: the dish editor keeps showing it.
    EXPECT_EQ(declined.size(), 0);
    EXPECT_EQ(cn().scalar(QStringLiteral("SELECT count(*) FROM Sostituisci")).toInt(), dishes);
}

// The trigger makes every pair insert fail. The error box shows the database message with a
// critical icon, and no Sostituisci row is kept either.
TEST_F(CreaGruppoTest, refusedPair_isToldAndLeavesNoDishRecord)
{
    seedCatalogue();
    addPair(QStringLiteral("Minestrone"), QStringLiteral("Bistecca"));
    refuseWrites(QStringLiteral("GruppoPiattiSostituiti"));
    const int dishes = cn().scalar(QStringLiteral("SELECT count(*) FROM Sostituisci")).toInt();
    CreaGruppo &form = open();
    t.dialogs.expectMessageBox(Yes).expectMessageBox(Ok, {QStringLiteral("Errore Database"),
                                                          QStringLiteral("scrittura rifiutata")});
    create(form, QStringLiteral("Zuppa"), QStringLiteral("Menu"), QString(), QStringLiteral("Minestrone"));
    EXPECT_EQ(t.dialogs.last().icon, platform::Icon::Critical);
    EXPECT_EQ(cn().scalar(QStringLiteral("SELECT count(*) FROM Sostituisci")).toInt(), dishes);
    EXPECT_EQ(pairs(), QStringList{QStringLiteral("Minestrone>Bistecca")});
}

// Three creations of "Zuppa" against Minestrone, whose only alternative is Bistecca, each add
// Bistecca>Zuppa and Zuppa>Bistecca: 1 + 3 × 2 = 7 pairs, IDs 1 to 7. The count matches "zuppa" in
// lower case, so Piatto is compared without case.
TEST_F(CreaGruppoTest, sameNameTwice_thenEachCleanUpRemovesOneRowOfEachPair)
{
    seedCatalogue();
    addPair(QStringLiteral("Minestrone"), QStringLiteral("Bistecca"));
    CreaGruppo &form = open();
    for (int i = 0; i < 3; ++i) {
        t.dialogs.expectMessageBox(Yes);
        create(form, QStringLiteral("Zuppa"), QStringLiteral("Menu"), QString(), QStringLiteral("Minestrone"));
    }
    EXPECT_EQ(cn().scalar(QStringLiteral("SELECT count(*) FROM Sostituisci WHERE Piatto = 'zuppa'")).toInt(), 3);
    EXPECT_EQ(pairs().size(), 7);
    const QString done = QStringLiteral("Cancellazione record doppioni su tabella GruppoPiattiSostituiti effettuata con successo");
    const QString none = QStringLiteral("Non ci sono record DOPPI nella tabella GruppoPiattiSostituiti ");
    const int expectedLeft[] = {5, 3};
    // Each clean-up removes one row of each duplicated pair: 7 → 5 → 3. The third run finds none.
    for (int left : expectedLeft) {
        t.dialogs.expectMessageBox(Ok, {QStringLiteral("OK")});
        form.mnuCancella()->trigger();
        EXPECT_EQ(t.dialogs.last().text, done);
        EXPECT_EQ(t.dialogs.last().icon, platform::Icon::Information);
        EXPECT_EQ(pairs().size(), left);
    }
    t.dialogs.expectMessageBox(Ok, {QStringLiteral("OK")});
    form.mnuCancella()->trigger();
    EXPECT_EQ(t.dialogs.last().text, none);
    // The first of each pair's rows went; the last ones stay.
    EXPECT_EQ(pairs(), (QStringList{"Minestrone>Bistecca", "Bistecca>Zuppa", "Zuppa>Bistecca"}));
    // Bistecca>Zuppa had IDs 2, 4 and 6. Only 6 is left, so the row with the highest ID survives.
    EXPECT_EQ(cn().scalar(QStringLiteral("SELECT min(ID) FROM GruppoPiattiSostituiti WHERE alimento = 'Bistecca'")).toInt(),
              6);
}

// Six rows: "Mela>Pera" and "MELA>pera" count as one pair. The two Kiwi rows differ by date and
// are kept. The Fico rows with NULLs are kept too. So the first call returns 1, leaving 5 rows,
// and the second returns 0.
TEST_F(CreaGruppoTest, cleanUp_countsPairsWithoutCaseAndByDay)
{
    addPair(QStringLiteral("Mela"), QStringLiteral("Pera"));
    addPair(QStringLiteral("MELA"), QStringLiteral("pera"));
    cn().execute(QStringLiteral("INSERT INTO GruppoPiattiSostituiti (alimento, sostituisci, dataInserimento) "
                                "VALUES ('Kiwi', 'Uva', '2024-01-01'), ('Kiwi', 'Uva', '2024-01-02'), "
                                "('Fico', NULL, NULL), ('Fico', NULL, NULL)"));
    EXPECT_EQ(CreaGruppoCancellaDoppioni(cn()), 1);
    EXPECT_EQ(CreaGruppoCancellaDoppioni(cn()), 0);
    EXPECT_EQ(pairs().size(), 5);
}

// The pairs are read once, with the file's stamp, in one transaction, and
// deleted in one more; a table without duplicates takes only the read.
TEST_F(CreaGruppoTest, cleanUp_readsThePairsInOneTransaction)
{
    addPair(QStringLiteral("Mela"), QStringLiteral("Pera"));
    // Two rows that differ only in case make exactly one duplicate, so the first call has
    // something to delete and the second has nothing.
    addPair(QStringLiteral("MELA"), QStringLiteral("pera"));
    const EngineFileCalls calls;
    const auto connection = db.openConnection();
    const EngineFileCalls::Counts withDuplicates =
        calls.of([&] { EXPECT_EQ(CreaGruppoCancellaDoppioni(*connection), 1); });
    const EngineFileCalls::Counts without = calls.of([&] { EXPECT_EQ(CreaGruppoCancellaDoppioni(*connection), 0); });
    // Streaming the counts prints them when the check fails.
    EXPECT_EQ(withDuplicates.sharedLocks, 2) << withDuplicates;
    EXPECT_EQ(without.sharedLocks, 1) << without;
}

// The trigger blocks only Mela deletes, yet all 4 rows remain, so the Kiwi duplicate is not
// removed either. The menu handler is called directly here, not through its action.
TEST_F(CreaGruppoTest, refusedCleanUp_isToldAndDeletesNothing)
{
    addPair(QStringLiteral("Mela"), QStringLiteral("Pera"));
    addPair(QStringLiteral("Mela"), QStringLiteral("Pera"));
    addPair(QStringLiteral("Kiwi"), QStringLiteral("Uva"));
    addPair(QStringLiteral("Kiwi"), QStringLiteral("Uva"));
    cn().execute(QStringLiteral("CREATE TRIGGER rifiuta BEFORE DELETE ON GruppoPiattiSostituiti WHEN old.alimento = "
                                "'Mela' BEGIN SELECT RAISE(ABORT, 'scrittura rifiutata'); END"));
    CreaGruppo &form = open();
    t.dialogs.expectMessageBox(Ok, {QStringLiteral("Errore Database"), QStringLiteral("scrittura rifiutata")});
    form.mnuCancella_Click();
    EXPECT_EQ(pairs().size(), 4);
}

// Annulla hides and unloads the form. Reopening gives the same object reset to the opening
// defaults: empty name, Colazione, Bevanda and an empty dish list. Escape unloads it as well.
TEST_F(CreaGruppoTest, annullaAndEsc_closeTheWindow_andTheNextOpeningStartsAfresh)
{
    seedCatalogue();
    CreaGruppo &form = open();
    form.Frame2()->Text1()->setText(QStringLiteral("Zuppa"));
    form.Frame2()->ComboTipo()->setEditText(QStringLiteral("Menu"));
    form.Frame2()->ComboCategoria()->setEditText(QStringLiteral("Carne"));
    form.Frame2()->ComboTipo_Click();
    ASSERT_EQ(listed(form).size(), 1);
    QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("Command4")), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.isFormLoaded());
    CreaGruppo &again = open();
    EXPECT_EQ(&again, &form);
    EXPECT_EQ(again.Frame2()->Text1()->text(), QString());
    EXPECT_EQ(again.Frame2()->ComboTipo()->currentText(), QStringLiteral("Colazione"));
    EXPECT_EQ(again.Frame2()->ComboCategoria()->currentText(), QStringLiteral("Bevanda"));
    EXPECT_EQ(again.Frame2()->DataCombo2()->count(), 0);
    QTest::keyClick(&again, Qt::Key_Escape);
    EXPECT_FALSE(again.isFormLoaded());
}

// No window is involved. The last argument true makes inserisci also join the new dish to the
// associated dish itself. The group rows spell it "minestrone" and include minestrone>minestrone,
// so the result is 2 for the associated dish + 2 for minestrone as an alternative + 2 for Bistecca
// = 6 rows.
TEST(CreaGruppoPiattoTest, editorsFrame_joinsTheAssociatedDishToo_twiceWhenItListsItself)
{
    FixtureDb db;
    db::Connection &cn = *db.connection();
    cn.execute(QStringLiteral("INSERT INTO Sostituisci (Piatto, tipo) VALUES ('Minestrone', 'Menu')"));
    cn.execute(QStringLiteral("INSERT INTO GruppoPiattiSostituiti (alimento, sostituisci) VALUES "
                              "('minestrone', 'minestrone'), ('minestrone', 'Bistecca')"));
    const int added = CreaGruppoPiatto::inserisci(
        cn, {QStringLiteral("Zuppa"), QStringLiteral("Menu"), QString(), QStringLiteral("Minestrone")}, true);
    EXPECT_EQ(added, 6);
    QStringList pairs;
    // ID > 2 skips the two seeded rows.
    for (const QVariantList &row : cn.query(QStringLiteral("SELECT alimento, sostituisci FROM GruppoPiattiSostituiti "
                                                           "WHERE ID > 2 ORDER BY ID")))
        pairs << row.at(0).toString() + QLatin1Char('>') + row.at(1).toString();
    // The associated dish is written as its group rows spell it.
    EXPECT_EQ(pairs, (QStringList{"minestrone>Zuppa", "Zuppa>minestrone", "minestrone>Zuppa", "Zuppa>minestrone",
                                  "Bistecca>Zuppa", "Zuppa>Bistecca"}));
}

} // namespace
} // namespace orvia::testing
