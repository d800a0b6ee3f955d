/*
 * Exercises the food card FrmCategorie: which command each key runs in each record mode and user
 * level, and the add, cancel, close, save, duplicate and delete flows over Categorie. openAt sets
 * the user level and start date on the shared context before opening the card, so each case picks
 * its rights. The fixture's dialogs and feedback doubles record boxes and beeps; every box a step
 * shows must be queued on t.dialogs before that step. A second connection from
 * m_db->openConnection plays another program that changes rows behind the card.
 */
#include "FoodCardFixture.h"

#include "platform/TextFile.h"
#include "platform/testing/Typing.h"
#include "widgets/KeyBar.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <optional>

namespace orvia::testing {
namespace {

using platform::testing::typeText;

// Every command the dispatch test stubs out, so any command a key reaches is recorded and none
// does real work.
constexpr FormCommand AllCommands[] = {
    FormCommand::First,  FormCommand::Previous, FormCommand::Next,     FormCommand::Last,  FormCommand::Calculator,
    FormCommand::Delete, FormCommand::Search,   FormCommand::Add,      FormCommand::Modify, FormCommand::FindNext,
    FormCommand::Print,  FormCommand::Export,   FormCommand::Cancel,   FormCommand::Close, FormCommand::Save,
    FormCommand::Grid,
};

class FoodCardCommands : public FoodCardFixture
{
protected:
    // The level and DataAvvio must be set before open; the date becomes DataInserimento of new
    // foods, 2024-03-15.
    FrmCategorie &openAt(quint8 level)
    {
        ctx.LivelloUtente = level;
        ctx.DataAvvio = QStringLiteral("15/03/2024");
        return open();
    }

    // Select, Delete, then typing, so the box's text is replaced through key events as a user
    // would.
    static void retype(QLineEdit *box, const QString &text)
    {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        typeText(box, text);
    }

    // Counts rows in the database itself, whatever the card's recordset holds.
    int rows() { return database().scalar(QStringLiteral("SELECT count(*) FROM Categorie")).toInt(); }

    // The texts of the visible status panels in order; hidden panels are skipped.
    QStringList shownPanels(FrmCategorie &form)
    {
        QStringList shown;
        for (int i = 0; i < form.StatusBar1()->count(); ++i)
            if (form.StatusBar1()->isPanelVisible(i))
                shown << form.StatusBar1()->text(i);
        return shown;
    }
};

// One key press: the record mode set first, key and modifiers, user level, the command expected or
// none, and the beeps expected.
struct DispatchCase
{
    const char *mode;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    quint8 level;
    std::optional<FormCommand> runs; // nullopt: nothing runs
    int beeps;
};

TEST_F(FoodCardCommands, keyDispatcher_runsOneCommand_beepsOrDoesNothing)
{
    seedFoods(3);
    const auto none = std::nullopt;
    // In these cases F3 Delete beeps at level 0 but runs at 4 in mode V, F5 Add needs level 3 and
    // beeps in mode I, F10 Cancel runs only in I, F12 Save only in M, and Down alone does nothing
    // in M.
    const DispatchCase cases[] = {
        {"V", Qt::Key_Home, Qt::ShiftModifier, 0, FormCommand::First, 0},
        {"V", Qt::Key_End, Qt::NoModifier, 0, FormCommand::Last, 0},
        {"V", Qt::Key_Down, Qt::ControlModifier, 0, FormCommand::Last, 0},
        {"V", Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier, 0, FormCommand::Next, 0},
        {"V", Qt::Key_PageUp, Qt::ControlModifier, 0, FormCommand::First, 0},
        {"V", Qt::Key_Up, Qt::NoModifier, 0, FormCommand::Previous, 0},
        {"M", Qt::Key_Down, Qt::NoModifier, 0, none, 0},
        {"V", Qt::Key_F2, Qt::NoModifier, 0, FormCommand::Calculator, 0},
        {"I", Qt::Key_F2, Qt::NoModifier, 0, FormCommand::Calculator, 0},
        {"V", Qt::Key_F3, Qt::NoModifier, 0, none, 1},
        {"V", Qt::Key_F3, Qt::NoModifier, 4, FormCommand::Delete, 0},
        {"M", Qt::Key_F3, Qt::NoModifier, 4, none, 1},
        {"V", Qt::Key_F4, Qt::NoModifier, 0, FormCommand::Search, 0},
        {"I", Qt::Key_F4, Qt::NoModifier, 0, none, 1},
        {"V", Qt::Key_F5, Qt::NoModifier, 0, none, 1},
        {"V", Qt::Key_F5, Qt::NoModifier, 3, FormCommand::Add, 0},
        {"I", Qt::Key_F5, Qt::NoModifier, 3, none, 1},
        {"V", Qt::Key_F6, Qt::NoModifier, 3, none, 0},
        {"V", Qt::Key_F7, Qt::NoModifier, 0, FormCommand::FindNext, 0},
        {"V", Qt::Key_F8, Qt::NoModifier, 0, FormCommand::Print, 0},
        {"M", Qt::Key_F8, Qt::NoModifier, 0, none, 1},
        {"V", Qt::Key_F9, Qt::NoModifier, 0, none, 0},
        {"V", Qt::Key_F10, Qt::NoModifier, 0, none, 1},
        {"I", Qt::Key_F10, Qt::NoModifier, 0, FormCommand::Cancel, 0},
        {"V", Qt::Key_F12, Qt::NoModifier, 0, none, 1},
        {"M", Qt::Key_F12, Qt::NoModifier, 0, FormCommand::Save, 0},
        {"M", Qt::Key_F11, Qt::NoModifier, 0, FormCommand::Close, 0},
        {"V", Qt::Key_F1, Qt::NoModifier, 0, none, 0},
    };
    for (const DispatchCase &c : cases) {
        FrmCategorie &form = openAt(c.level);
        std::vector<FormCommand> ran;
        for (FormCommand command : AllCommands)
            form.setCommand(command, [&ran, command] { ran.push_back(command); });
        // The mode is set directly, not by running the commands that would lead to it.
        form.setRecordMode(QString::fromLatin1(c.mode));
        // Cleared so only this key's beeps are counted.
        t.feedback.reset();
        QTest::keyClick(form.TxtFields(2), c.key, c.modifiers);
        const std::string what = std::string(c.mode) + " key " + std::to_string(c.key) + " level "
                                 + std::to_string(c.level);
        if (c.runs) {
            ASSERT_EQ(ran.size(), 1u) << what;
            EXPECT_EQ(ran.front(), *c.runs) << what;
        } else {
            EXPECT_TRUE(ran.empty()) << what;
        }
        EXPECT_EQ(t.feedback.beeps(), c.beeps) << what;
        // Unloaded so the next case opens a fresh card at its own level.
        form.unload();
    }
}

TEST_F(FoodCardCommands, oneKeyPress_runsOneCommand_andMenusRegisterNoShortcut)
{
    seedFoods(3);
    FrmCategorie &form = openAt(0);
    // A second run would ask a second time and fail on a box nobody expected.
    t.dialogs.expectInput(std::nullopt, {QStringLiteral("RICERCA")});
    QTest::keyClick(form.TxtFields(2), Qt::Key_F4);
    EXPECT_EQ(t.dialogs.records().size(), 1u);
    // Menu actions carry no shortcut, so F keys reach only the key dispatcher; the key name is
    // shown only after a tab in the item text.
    for (QAction *action : form.menuBar()->findChildren<QAction *>())
        EXPECT_TRUE(action->shortcut().isEmpty()) << action->objectName().toStdString();
    EXPECT_EQ(form.menuItem(QStringLiteral("MnuRicerca"))->text(), QStringLiteral("Nuova &Ricerca\tF4"));
    EXPECT_EQ(form.menuItem(QStringLiteral("MnuSuccessivo"))->text(), QStringLiteral("Cerca &Successivo\tF7"));
}

TEST_F(FoodCardCommands, add_entersInsertMode_thenConfirmedCancelLeavesNoRow)
{
    seedFoods(3);
    FrmCategorie &form = openAt(3);
    // Moved to food 2, so the cancel below can be seen to return to it.
    form.cmdNext_Click();
    QTest::keyClick(form.TxtFields(2), Qt::Key_F5);

    ASSERT_EQ(form.recordMode(), QStringLiteral("I"));
    // The new number is the highest ID plus one: 3 + 1 = 4.
    EXPECT_EQ(form.TxtFields(0)->text(), QStringLiteral("4"));
    EXPECT_EQ(form.TxtFields(2)->text(), QString());
    // The insertion date comes from DataAvvio, not from the clock.
    EXPECT_EQ(form.Datprimaryrs->field(QStringLiteral("DataInserimento")).Value().toDate(), QDate(2024, 3, 15));
    EXPECT_EQ(sfondo.messageLine(), QStringLiteral("Procedura FrmCategorie Inserimento Nuovo Record"));
    EXPECT_FALSE(form.menuItem(QStringLiteral("MnuView"))->isEnabled());
    EXPECT_FALSE(form.menuItem(QStringLiteral("MnuEsci"))->isEnabled());
    EXPECT_EQ(shownPanels(form), (QStringList{QStringLiteral("F10 Annulla"), QStringLiteral("F12 Salva")}));
    EXPECT_FALSE(form.picStatBox()->isEnabled());
    t.feedback.reset();
    // F5 while already adding beeps and runs nothing.
    QTest::keyClick(form.TxtFields(2), Qt::Key_F5);
    EXPECT_EQ(t.feedback.beeps(), 1);

    typeText(form.TxtFields(2), QStringLiteral("pane d'orzo"));
    // Yes confirms the cancel; this box must be shown by F10.
    t.dialogs.expectExtendedBox(platform::Answer::Yes, {QStringLiteral("Annullo Movimento")});
    QTest::keyClick(form.TxtFields(2), Qt::Key_F10);

    const auto &box = t.dialogs.last();
    // The text keeps its "\r" breaks; OK and ANNULLA are the captions, button 1 is the default,
    // icon number 5.
    EXPECT_EQ(box.text, QStringLiteral("Confermi l'annullameto delle modifiche apportate \ral record corrente?"));
    EXPECT_EQ(box.captions, (QStringList{QStringLiteral("OK"), QStringLiteral("ANNULLA")}));
    EXPECT_EQ(box.defaultButton, 1);
    EXPECT_EQ(box.iconNumber, 5);
    // The new food never reached the table, and the card is back on Cibo 2, record 2 of 3, with
    // all five panels.
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(form.Datprimaryrs->RecordCount(), 3);
    EXPECT_EQ(form.recordMode(), QStringLiteral("V"));
    EXPECT_EQ(form.TxtFields(2)->text(), QStringLiteral("Cibo 2"));
    EXPECT_EQ(form.lblStatus()->text(), QStringLiteral("Record: 2\\3"));
    EXPECT_EQ(shownPanels(form).size(), 5);
    EXPECT_TRUE(form.picStatBox()->isEnabled());
    EXPECT_TRUE(form.menuItem(QStringLiteral("MnuView"))->isEnabled());
}

TEST_F(FoodCardCommands, addOnAnEmptyTable_numbersTheFoodZero)
{
    FrmCategorie &form = openAt(3);
    // With no foods there is no highest ID, and the new food is numbered 0.
    QTest::keyClick(form.TxtFields(2), Qt::Key_F5);
    EXPECT_EQ(form.recordMode(), QStringLiteral("I"));
    EXPECT_EQ(form.TxtFields(0)->text(), QStringLiteral("0"));
}

TEST_F(FoodCardCommands, closedWhileAdding_storesTheNewFood_andReopensInViewMode)
{
    seedFoods(2);
    FrmCategorie &form = openAt(3);
    QTest::keyClick(form.TxtFields(2), Qt::Key_F5);
    typeText(form.TxtFields(2), QStringLiteral("Nuovo"));
    // F11 while adding stores the typed food before the card closes: 2 foods, so ID 3.
    QTest::keyClick(form.TxtFields(2), Qt::Key_F11);
    ASSERT_FALSE(form.isFormLoaded());
    EXPECT_EQ(stored(QStringLiteral("Alimento"), 3).toString(), QStringLiteral("Nuovo"));

    FrmCategorie &again = openAt(3);
    // A new food left empty is dropped when the card closes.
    QTest::keyClick(again.TxtFields(2), Qt::Key_F5);
    QTest::keyClick(again.TxtFields(2), Qt::Key_Escape);
    ASSERT_FALSE(again.isFormLoaded());
    EXPECT_EQ(rows(), 3);

    // The checks still read again, so they rely on open() showing that same form, now back in mode
    // V with its menus and panels enabled.
    open();
    EXPECT_EQ(again.recordMode(), QStringLiteral("V"));
    EXPECT_TRUE(again.picStatBox()->isEnabled());
    EXPECT_TRUE(again.menuItem(QStringLiteral("MnuView"))->isEnabled());
    EXPECT_TRUE(again.menuItem(QStringLiteral("MnuEsci"))->isEnabled());
    EXPECT_EQ(shownPanels(again).size(), 5);
}

TEST_F(FoodCardCommands, cancelQuestion_onlyOkDiscards)
{
    seedFoods(2);
    const struct
    {
        int answer;
        bool discards;
    } cases[] = {
        {platform::Answer::Yes, true},
        {platform::Answer::No, false},
        {platform::extendedEscapeAnswer(2), false},
    };
    for (const auto &c : cases) {
        FrmCategorie &form = openAt(3);
        QTest::keyClick(form.TxtFields(2), Qt::Key_F5);
        typeText(form.TxtFields(2), QStringLiteral("Nuovo"));
        t.dialogs.expectExtendedBox(c.answer, {QStringLiteral("Annullo Movimento")});
        QTest::keyClick(form.TxtFields(2), Qt::Key_F10);
        EXPECT_EQ(form.recordMode(), QLatin1String(c.discards ? "V" : "I")) << c.answer;
        EXPECT_EQ(form.Datprimaryrs->RecordCount(), c.discards ? 2 : 3) << c.answer;
        EXPECT_EQ(form.TxtFields(2)->text(), QLatin1String(c.discards ? "Cibo 1" : "Nuovo")) << c.answer;
        // When kept, the new food is cancelled for good, so every case ends with 2 rows.
        if (!c.discards) {
            t.dialogs.expectExtendedBox(platform::Answer::Yes, {QStringLiteral("Annullo Movimento")});
            QTest::keyClick(form.TxtFields(2), Qt::Key_F10);
        }
        EXPECT_EQ(rows(), 2);
        form.unload();
    }
}

TEST_F(FoodCardCommands, leavingABoxInEditMode_foldsItsText)
{
    seedFoods(1);
    FrmCategorie &form = openAt(3);
    // Focus-out only happens in an active window, so the test waits for it before moving focus.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.TxtFields(2)->setFocus();
    retype(form.TxtFields(2), QStringLiteral("caffe' d'orzo"));
    form.TxtFields(3)->setFocus();
    // In mode V the text is left as typed.
    EXPECT_EQ(form.TxtFields(2)->text(), QStringLiteral("caffe' d'orzo")) << "view mode leaves it";

    QTest::keyClick(form.TxtFields(2), Qt::Key_F5);
    form.TxtFields(2)->setFocus();
    typeText(form.TxtFields(2), QStringLiteral("caffe' d'orzo"));
    form.TxtFields(3)->setFocus();
    // Leaving the box while adding folds the text: upper case, "e'" becomes "È", and the plain
    // apostrophe a typographic one.
    EXPECT_EQ(form.TxtFields(2)->text(), QStringLiteral("CAFFÈ D’ORZO"));
    QTest::keyClick(form.TxtFields(3), Qt::Key_F12);
    // Stored folded, as ID 2 since only one food was seeded.
    EXPECT_EQ(stored(QStringLiteral("Alimento"), 2).toString(), QStringLiteral("CAFFÈ D’ORZO"));
}

TEST_F(FoodCardCommands, save_storesTheNewFood_andReturnsToViewMode)
{
    seedFoods(3);
    FrmCategorie &form = openAt(3);
    QTest::keyClick(form.TxtFields(2), Qt::Key_F5);
    typeText(form.TxtFields(2), QStringLiteral("Pera"));
    // A decimal comma is accepted and stored as 57.5.
    typeText(form.TxtFields(4), QStringLiteral("57,5"));
    QTest::keyClick(form.TxtFields(2), Qt::Key_F12);
    EXPECT_EQ(stored(QStringLiteral("Alimento"), 4).toString(), QStringLiteral("Pera"));
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("Kcal"), 4).toDouble(), 57.5);
    // The start date is stored as ISO text.
    EXPECT_EQ(stored(QStringLiteral("DataInserimento"), 4).toString(), QStringLiteral("2024-03-15"));
    EXPECT_EQ(form.recordMode(), QStringLiteral("V"));
    EXPECT_TRUE(form.saveFlag());
    // After a save the status shows "F1 Help     *    " before the record position, now 4 of 4.
    EXPECT_EQ(form.lblStatus()->text(), QStringLiteral("F1 Help     *    Record: 4\\4"));
    EXPECT_FALSE(shownPanels(form).contains(QStringLiteral("F12 Salva")));
}

// A new food the table refuses (its number taken meanwhile by another
// program): the save says why once and keeps the edit mode with what was
// typed, and stores it once the number is free again; the exit command then
// closes all the same, with the save's one box, storing nothing of it. The
// number is the card's to give: its box takes no typing.
TEST_F(FoodCardCommands, refusedSave_keepsEditModeAndData_andExitClosesWithoutStoringIt)
{
    seedFoods(3);
    FrmCategorie &form = openAt(3);
    const auto other = m_db->openConnection();
    const QString takeNumber = QStringLiteral("INSERT INTO Categorie (ID, Alimento) VALUES (?, 'Altro programma')");
    QTest::keyClick(form.TxtFields(2), Qt::Key_F5);
    ASSERT_EQ(form.TxtFields(0)->text(), QStringLiteral("4"));
    // The number box is read-only, so the number can't be retyped around the clash.
    EXPECT_TRUE(form.TxtFields(0)->isReadOnly());
    typeText(form.TxtFields(2), QStringLiteral("Doppione"));
    // The other program takes number 4 after the card gave it out.
    other->execute(takeNumber, {4});
    t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("Errore Generico")});
    QTest::keyClick(form.TxtFields(2), Qt::Key_F12);
    // Lets any queued event run, so a second box, if any, would show before the checks.
    QCoreApplication::processEvents();

    // The one queued answer was used, so exactly one box appeared.
    EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
    EXPECT_EQ(t.dialogs.last().icon, platform::Icon::Critical);
    EXPECT_TRUE(t.dialogs.last().text.startsWith(QStringLiteral("Le modifiche del record corrente non possono essere salvate:\r")));
    EXPECT_EQ(form.recordMode(), QStringLiteral("I"));
    EXPECT_FALSE(form.saveFlag());
    EXPECT_EQ(form.TxtFields(2)->text(), QStringLiteral("Doppione"));
    // The other program's row is untouched.
    EXPECT_EQ(stored(QStringLiteral("Alimento"), 4).toString(), QStringLiteral("Altro programma"));
    EXPECT_FALSE(form.picStatBox()->isEnabled());

    // The number free again, the save stores it.
    other->execute(QStringLiteral("DELETE FROM Categorie WHERE ID = 4"));
    QTest::keyClick(form.TxtFields(2), Qt::Key_F12);
    EXPECT_EQ(stored(QStringLiteral("Alimento"), 4).toString(), QStringLiteral("Doppione"));
    EXPECT_EQ(form.recordMode(), QStringLiteral("V"));

    QTest::keyClick(form.TxtFields(2), Qt::Key_F5);
    // 4 is now taken, so the next new food gets 5.
    ASSERT_EQ(form.TxtFields(0)->text(), QStringLiteral("5"));
    typeText(form.TxtFields(2), QStringLiteral("Altro doppione"));
    other->execute(takeNumber, {5});
    const size_t shown = t.dialogs.records().size();
    t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("Errore Generico")});
    // The menu item is disabled in edit mode: the command itself.
    form.mnuEsci_Click();
    QCoreApplication::processEvents();
    // Closing adds no box besides the save's.
    EXPECT_EQ(t.dialogs.records().size(), shown + 1) << "one box";
    EXPECT_FALSE(form.isFormLoaded());
    // Five rows: the four stored foods and the other program's 5; the typed food is lost.
    EXPECT_EQ(rows(), 5);
    EXPECT_EQ(stored(QStringLiteral("Alimento"), 5).toString(), QStringLiteral("Altro programma"));
}

TEST_F(FoodCardCommands, duplicate_copiesValuesNullsStayNull_andStaysInViewMode)
{
    seedFoods(3);
    // Food 2 gets a null Vit_D, a zero Vit_E and an old date, to show that the copy keeps each as
    // is.
    database().execute(QStringLiteral("UPDATE Categorie SET Vit_D = NULL, Vit_E = 0, DataInserimento = '2020-01-02' WHERE ID = 2"));
    FrmCategorie &form = openAt(3);
    form.cmdNext_Click();
    // Duplicates the shown food as ID 4 without entering edit mode.
    form.menuItem(QStringLiteral("mnuDuplica"))->trigger();

    EXPECT_EQ(rows(), 4);
    EXPECT_EQ(stored(QStringLiteral("Alimento"), 4).toString(), QStringLiteral("Cibo 2"));
    EXPECT_TRUE(stored(QStringLiteral("Vit_D"), 4).isNull());
    EXPECT_EQ(stored(QStringLiteral("Vit_E"), 4).toDouble(), 0.0);
    EXPECT_FALSE(stored(QStringLiteral("Vit_E"), 4).isNull());
    // The copy keeps the source's date, not DataAvvio.
    EXPECT_EQ(stored(QStringLiteral("DataInserimento"), 4).toString(), QStringLiteral("2020-01-02"));
    EXPECT_EQ(stored(QStringLiteral("TIPO"), 4).toInt(), 1);
    EXPECT_EQ(form.recordMode(), QStringLiteral("V"));
    EXPECT_EQ(form.lblStatus()->text(), QStringLiteral("F1 Help     *    Record: 4\\4"));
    EXPECT_EQ(form.TxtFields(0)->text(), QStringLiteral("4"));
}

TEST_F(FoodCardCommands, deleteLastOfThree_wrapsToTheFirstWithABeep)
{
    seedFoods(3);
    // Level 6: the delete test below shows levels 4 and 5 get a refusal.
    FrmCategorie &form = openAt(6);
    form.cmdLast_Click();
    t.feedback.reset();
    t.dialogs.expectExtendedBox(platform::Answer::Yes, {QStringLiteral("Cancellazione Record ...")});
    QTest::keyClick(form.TxtFields(2), Qt::Key_F3);

    const auto &box = t.dialogs.last();
    EXPECT_EQ(box.text, QStringLiteral("Questo Record potrebbe essere \rrelazionato ad altri movimenti.\rSei sicuro di voler cancellare?"));
    EXPECT_EQ(box.captions, (QStringList{QStringLiteral("CANCELLA"), QStringLiteral("ANNULLA")}));
    EXPECT_EQ(box.iconNumber, 23);
    EXPECT_EQ(box.defaultButton, 1);
    // Food 3 is gone; the card wraps to the first food, record 1 of 2, and beeps once.
    EXPECT_EQ(rows(), 2);
    EXPECT_TRUE(stored(QStringLiteral("ID"), 3).isNull());
    EXPECT_EQ(form.lblStatus()->text(), QStringLiteral("Record: 1\\2"));
    EXPECT_EQ(form.TxtFields(2)->text(), QStringLiteral("Cibo 1"));
    EXPECT_EQ(t.feedback.beeps(), 1);
}

TEST_F(FoodCardCommands, delete_refusalsAndAnswersThatChangeNothing)
{
    seedFoods(2);
    const struct
    {
        const char *name;
        quint8 level;
        const char *title;
        int answer;
    } cases[] = {
        {"level 4", 4, "Operazione NON consentita", platform::Answer::Yes},
        {"level 5", 5, "Operazione NON consentita", platform::Answer::Yes},
        {"ANNULLA", 6, "Cancellazione Record ...", platform::Answer::No},
    };
    for (const auto &c : cases) {
        FrmCategorie &form = openAt(c.level);
        // Levels 4 and 5 show a refusal box instead of the question; at 6 the question is answered
        // No, and in each case nothing is deleted.
        t.dialogs.expectExtendedBox(c.answer, {QString::fromUtf8(c.title)});
        form.menuItem(QStringLiteral("MnuDelete"))->trigger();
        EXPECT_EQ(rows(), 2) << c.name;
        EXPECT_EQ(form.Datprimaryrs->RecordCount(), 2) << c.name;
        // The refusal text is checked only for the two refused levels.
        if (c.level < 6)
            EXPECT_EQ(t.dialogs.last().text,
                      QStringLiteral("Il contenuto del Record è gestito dalla Procedura\rNon è possibile apportare "
                                     "alcuna Modifica / Cancellazione\rse non con abilitazione dell'Amministratore di "
                                     "Sistema"))
                << c.name;
        form.unload();
    }
}

// The food was deleted since the card showed it: the card stays open, at the
// same place among the foods the file holds.
TEST_F(FoodCardCommands, refusedDelete_showsTheError_andKeepsTheCardAtTheFoodsPlace)
{
    seedFoods(3);
    FrmCategorie &form = openAt(6);
    form.cmdNext_Click();
    // Food 2 is deleted behind the card, which still shows it.
    database().execute(QStringLiteral("DELETE FROM Categorie WHERE ID = 2"));
    t.dialogs.expectExtendedBox(platform::Answer::Yes, {QStringLiteral("Cancellazione Record ...")});
    // Two boxes, in order: the delete question, then the error the refused delete shows.
    t.dialogs.expectExtendedBox(platform::Answer::Yes, {QStringLiteral("Errore Generico")});
    QTest::keyClick(form.TxtFields(2), Qt::Key_F3);
    EXPECT_EQ(t.dialogs.last().captions, QStringList{QStringLiteral("#@!? ... Errore!")});
    EXPECT_EQ(t.dialogs.last().iconNumber, 3);
    EXPECT_TRUE(form.isFormLoaded());
    // The card stays open at position 2, which now holds Cibo 3, of the 2 foods left.
    EXPECT_EQ(form.Datprimaryrs->AbsolutePosition(), 2);
    EXPECT_EQ(form.Datprimaryrs->RecordCount(), 2);
    EXPECT_EQ(form.TxtFields(2)->text(), QStringLiteral("Cibo 3"));
    // The error is logged to Errori/ErrFrmCategorie.txt under the test folder, naming the
    // procedure.
    const QStringList log = platform::TextFile::readLines(t.folder.path(QStringLiteral("Errori/ErrFrmCategorie.txt")));
    EXPECT_TRUE(log.contains(QStringLiteral("Procedura : MnuDelete_Click ")));
}

TEST_F(FoodCardCommands, deleteOnTheOnlyFood_leavesTheEmptyNotice)
{
    seedFoods(1);
    FrmCategorie &form = openAt(6);
    t.dialogs.expectExtendedBox(platform::Answer::Yes, {QStringLiteral("Cancellazione Record ...")});
    form.MnuDelete_Click();
    EXPECT_EQ(rows(), 0);
    // With no food left, the status shows the empty-recordset notice.
    EXPECT_EQ(form.lblStatus()->text(), QStringLiteral("RecordSet Vuoto!!"));
    t.feedback.reset();
    // Delete on an empty card beeps and asks nothing; no box is queued for it.
    form.MnuDelete_Click();
    EXPECT_EQ(t.feedback.beeps(), 1);
}

} // namespace
} // namespace orvia::testing
