/*
 * Drives the food card form through typed edits, key presses, menu items, status-bar panels,
 * button clicks and grid clicks, then checks which message boxes appear and what reaches the
 * database. Each test seeds foods through the fixture and opens the card. It types with retype,
 * triggers a move, close, new, duplicate or save, and compares the dialog recorder's last box and
 * the stored column values. Answers are queued on t.dialogs before the action that shows a box,
 * and a pendingAnswers() of zero proves each queued box was shown. Lock cases hold a write
 * transaction on a second connection and release it before the card is reopened.
 */
#include "FoodCardFixture.h"

#include "platform/TextFile.h"
#include "platform/testing/Typing.h"
#include "widgets/DataCombo.h"
#include "widgets/KeyBar.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

namespace orvia::testing {
namespace {

using platform::testing::typeText;

// Adds one typing helper to the fixture, shared by every test here and by the parameterised
// fitting suite that derives from this class.
class FoodCardEdit : public FoodCardFixture
{
protected:
    // Replaces the box's text as a user would.
    static void retype(QLineEdit *box, const QString &text)
    {
        // Clearing the box with a selection and a Delete key press makes the typed text replace
        // the old value rather than append to it, and the change reaches the form as key events.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        typeText(box, text);
    }
};

TEST_F(FoodCardEdit, typedChange_isStoredWhenMovingToAnotherFood)
{
    seedFoods(3);
    FrmCategorie &form = open();
    retype(form.TxtFields(2), QStringLiteral("Mela cotta è buona"));
    // The comma is the decimal separator the card reads, so "52,5" is expected back from the store
    // as the double 52.5.
    retype(form.TxtFields(4), QStringLiteral("52,5"));
    // Moving on is what writes the edits; the status label then reads "2\3", position 2 of the 3
    // seeded foods.
    form.cmdNext_Click();
    EXPECT_EQ(form.lblStatus()->text(), QStringLiteral("2\\3"));
    EXPECT_EQ(stored(QStringLiteral("Alimento"), 1).toString(), QStringLiteral("Mela cotta è buona"));
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("Kcal"), 1).toDouble(), 52.5);
}

TEST_F(FoodCardEdit, chosenCategory_isStoredInTipoOnMove)
{
    seedFoods(3);
    FrmCategorie &form = open();
    // Food 1 is seeded with TIPO 2, so reading 1 after the move proves the combo choice was
    // written rather than left as seeded.
    ASSERT_EQ(stored(QStringLiteral("TIPO"), 1).toInt(), 2);
    const int verdura = form.DataCombo1()->findText(QStringLiteral("Frutta"));
    ASSERT_GE(verdura, 0);
    form.DataCombo1()->setCurrentIndex(verdura);
    // The index is set and activated is emitted as well, as a user's pick through the list would
    // do both.
    emit form.DataCombo1()->activated(verdura);
    form.cmdNext_Click();
    EXPECT_EQ(stored(QStringLiteral("TIPO"), 1).toInt(), 1);
}

TEST_F(FoodCardEdit, typedChange_isStoredByEveryWayOfClosing)
{
    seedFoods(2);
    // Each entry pairs a label, used to tag failures, with one way of closing the card.
    const std::pair<const char *, std::function<void(FrmCategorie &)>> ways[] = {
        {"Esc", [](FrmCategorie &f) { QTest::keyClick(f.TxtFields(2), Qt::Key_Escape); }},
        {"F11", [](FrmCategorie &f) { QTest::keyClick(f.TxtFields(2), Qt::Key_F11); }},
        {"Chiudi", [](FrmCategorie &f) { f.menuItem(QStringLiteral("MnuClose"))->trigger(); }},
        {"Esci", [](FrmCategorie &f) { f.menuItem(QStringLiteral("MnuEsci"))->trigger(); }},
        {"close box", [](FrmCategorie &f) { f.close(); }},
    };
    for (const auto &[name, close] : ways) {
        // The card is reopened each round because the previous way closed it. The typed name
        // carries the way's label, so a value stored in an earlier round cannot satisfy this
        // round's check.
        FrmCategorie &form = open();
        const QString typed = QStringLiteral("Pera ") + QLatin1String(name);
        retype(form.TxtFields(2), typed);
        close(form);
        EXPECT_FALSE(form.isFormLoaded()) << name;
        EXPECT_EQ(stored(QStringLiteral("Alimento"), 1).toString(), typed) << name;
    }
}

// Letters in a number box can never be stored: every way of closing the card
// says once that what was typed in that box was not stored, naming the box
// and the value, drops it and closes. The file keeps every byte.
TEST_F(FoodCardEdit, lettersInANumberBox_everyWayOfClosingTellsOnceAndCloses_theFileUnchanged)
{
    seedFoods(2);
    // The fixture's connection is closed before the snapshot, so the bytes are read with no
    // connection of the test open on the file. The card then gets a fresh connection through
    // ctx.CnAzienda, which is closed again before the final compare.
    database().close();
    const auto bytes = [this] {
        QFile file(m_db->path());
        // A file that cannot be opened gives a marker instead of empty bytes, so a vanished file
        // cannot look like an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    };
    const QByteArray before = bytes();
    ctx.CnAzienda = m_db->openConnection();
    const std::pair<const char *, std::function<void(FrmCategorie &, QLineEdit *)>> ways[] = {
        {"Esc", [](FrmCategorie &, QLineEdit *box) { QTest::keyClick(box, Qt::Key_Escape); }},
        {"Chiudi", [](FrmCategorie &f, QLineEdit *) {
             // Alt+R opens the menu as a popup and C picks "Chiudi" by its key. The ASSERT only
             // returns from this lambda, which is why the call site wraps it in
             // ASSERT_NO_FATAL_FAILURE.
             QTest::keyClick(&f, Qt::Key_R, Qt::AltModifier);
             ASSERT_NE(QApplication::activePopupWidget(), nullptr);
             QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_C);
         }},
        {"F11", [](FrmCategorie &, QLineEdit *box) { QTest::keyClick(box, Qt::Key_F11); }},
        {"Esci", [](FrmCategorie &f, QLineEdit *) { QTest::keyClick(&f, Qt::Key_E, Qt::AltModifier); }},
        {"close box", [](FrmCategorie &f, QLineEdit *) { f.close(); }},
    };
    // Kcal, and a box further on (proteins), each named by the label the
    // user reads beside it; kcal below 0 are refused as letters are.
    const struct
    {
        // Index into TxtFields. The label's object name counts from 1, so box 4 sits beside
        // "LbLabel(5)" and box 7 beside "LbLabel(8)".
        int index;
        QString typed;
        // The reason the message ends with, after the quoted value.
        QString why;
    } values[] = {
        {4, QStringLiteral("tanto"), QStringLiteral("non è un numero.")},
        {4, QStringLiteral("-5"), QStringLiteral("non può essere negativa.")},
        {7, QStringLiteral("tanto"), QStringLiteral("non è un numero.")},
    };
    // Three values times five ways gives fifteen openings, each expected to bring exactly one box
    // and to close the card.
    for (const auto &[index, typed, why] : values) {
        SCOPED_TRACE(typed.toStdString());
        for (const auto &[name, close] : ways) {
            SCOPED_TRACE(name);
            FrmCategorie &form = openActive();
            const QLabel *label = form.findChild<QLabel *>(QStringLiteral("LbLabel(%1)").arg(index + 1));
            ASSERT_NE(label, nullptr);
            // The caption is read from the form rather than written out, so the check follows
            // whatever the label shows; trimming drops padding around the label text.
            const QString caption = label->text().trimmed();
            SCOPED_TRACE(caption.toStdString());
            QLineEdit *box = form.TxtFields(index);
            // Focus goes to the refusing box so that Esc and F11 are sent from it, as a user still
            // in that box would press them.
            box->setFocus();
            retype(box, typed);
            // The record count taken before closing lets the check below demand exactly one new
            // box, not merely some box.
            const size_t shown = t.dialogs.records().size();
            // The Ok answer is queued before the close, because the box is shown during the close
            // and consumes the answer then.
            t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("Errore Generico"), caption});
            ASSERT_NO_FATAL_FAILURE(close(form, box));
            // Lets any close or box posted as an event run before the counts are read.
            QCoreApplication::processEvents();
            EXPECT_EQ(t.dialogs.records().size(), shown + 1) << "one box";
            // With caption Kcal and "tanto", this reads: Quanto scritto nella casella Kcal non è
            // stato salvato: "tanto" non è un numero.
            EXPECT_EQ(t.dialogs.last().text, QStringLiteral("Quanto scritto nella casella ") + caption
                                                 + QStringLiteral(" non è stato salvato: \"") + typed
                                                 + QStringLiteral("\" ") + why);
            EXPECT_EQ(t.dialogs.last().icon, platform::Icon::Critical);
            EXPECT_FALSE(form.isFormLoaded());
            EXPECT_FALSE(form.isVisible());
        }
    }
    // After all fifteen closings the card still shows the seeded 10 in Kcal, so none of the
    // refused values was stored.
    FrmCategorie &again = open();
    EXPECT_EQ(again.TxtFields(4)->text(), QStringLiteral("10"));
    // The card and its connection are released before the bytes are read again, so both snapshots
    // are taken in the same state.
    again.unload();
    ctx.CnAzienda->close();
    EXPECT_EQ(bytes(), before) << "the file is unchanged, byte for byte";
}

TEST_F(FoodCardEdit, refusedStoreOnMove_staysOnTheFood_logsAndGivesUpWithoutLosingText)
{
    seedFoods(3);
    FrmCategorie &form = open();
    // Letters in Kcal make the store on the move fail, which leads to the fitting's give-up box
    // queued below.
    retype(form.TxtFields(4), QStringLiteral("tanto"));
    t.dialogs.expectExtendedBox(6, {QStringLiteral("Dati Incongruenti! Mi arrendo.")});
    clickNext(form);

    const auto &box = t.dialogs.last();
    // "\r" separates the sentence from the field line, which names Kcal followed by the value.
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("I Dati inseriti sono talmente Incongruenti da non essere sistemati!\rCampo Kcal: ")));
    EXPECT_EQ(box.iconNumber, 10);
    EXPECT_EQ(box.captions, QStringList{QStringLiteral("OK!")});
    ASSERT_TRUE(form.isFormLoaded());
    // The card stays on food 1 and keeps the letters, so the user can correct the value rather
    // than retype it.
    EXPECT_EQ(form.Datprimaryrs->AbsolutePosition(), 1);
    EXPECT_EQ(form.TxtFields(4)->text(), QStringLiteral("tanto"));
    EXPECT_TRUE(sfondo.errorImageVisible());
    // Both the move and the fitting write to the card's error log under the Errori folder, one
    // "Procedura" line each.
    const QStringList log = platform::TextFile::readLines(t.folder.path(QStringLiteral("Errori/ErrFrmCategorie.txt")));
    EXPECT_TRUE(log.contains(QStringLiteral("Procedura : cmdNext_Click ")));
    EXPECT_TRUE(log.contains(QStringLiteral("Procedura : AggiustaCasini ")));

    // Corrected, the next move stores it and goes on.
    retype(form.TxtFields(4), QStringLiteral("77"));
    // A valid value on the next move is stored and the card reaches food 2, so the refusal left no
    // state that blocks later moves.
    form.cmdNext_Click();
    ASSERT_TRUE(form.isFormLoaded());
    EXPECT_EQ(form.Datprimaryrs->AbsolutePosition(), 2);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("Kcal"), 1).toDouble(), 77);
}

// Another program holds the write lock past the wait when the card stores a
// changed food, moving on or closing: one wait, then one box naming the
// engine's reason and the fields changed (never the fitting's give-up, which
// blames the data), and the card closes, as the fitting's give-up closes it.
// The change is dropped: nothing of it is stored once the lock is gone, and
// the card opens again on the food as stored.
TEST_F(FoodCardEdit, storeRefusedByALock_namesTheReasonAndTheFieldsChanged_andClosesTheCard)
{
    seedFoods(3);
    const struct
    {
        const char *name;
        // Pairs of box index and text, typed in order before the store.
        std::vector<std::pair<int, QString>> typed;
        std::function<void(FrmCategorie &)> store;
        // The ending the box text must have: one changed field reads "Campo modificato", two read
        // "Campi modificati" with a comma list.
        QString fields;
        // Procedure labels expected in the error log, each checked with the "Procedura : " prefix.
        QStringList logged;
    } cases[] = {
        {"moving on", {{4, QStringLiteral("77")}}, [](FrmCategorie &f) { clickNext(f); },
         QStringLiteral("\rCampo modificato: Kcal"), {QStringLiteral("cmdNext_Click "), QStringLiteral("AggiustaCasini ")}},
        {"closing", {{2, QStringLiteral("Mela rossa")}, {4, QStringLiteral("52")}},
         [](FrmCategorie &f) { QTest::keyClick(f.TxtFields(4), Qt::Key_Escape); },
         QStringLiteral("\rCampi modificati: Alimento, Kcal"), {QStringLiteral("MnuClose_Click ")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FrmCategorie &form = open();
        for (const auto &[index, text] : c.typed)
            retype(form.TxtFields(index), text);
        auto other = m_db->openConnection();
        // On SQLite, BEGIN IMMEDIATE takes the write lock at once and holds it until the ROLLBACK
        // below, so the card's store meets a locked database.
        other->execute(QStringLiteral("BEGIN IMMEDIATE"));
        // Queued before the store; the one answer is expected to be consumed by the single lock
        // box.
        t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("Errore Generico")});
        c.store(form);
        QCoreApplication::processEvents();

        const auto &box = t.dialogs.last();
        EXPECT_EQ(box.icon, platform::Icon::Critical);
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("Le modifiche del record corrente non possono essere salvate:\r")))
            << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(QStringLiteral("è in uso da un altro programma, che lo sta modificando: riprovare tra qualche istante"))) << box.text.toStdString();
        // Moving on gives "\rCampo modificato: Kcal"; closing after two edits gives "\rCampi
        // modificati: Alimento, Kcal".
        EXPECT_TRUE(box.text.endsWith(c.fields)) << box.text.toStdString();
        EXPECT_FALSE(form.isFormLoaded());
        // Zero pending answers means the queued box was shown, and no answer remains to satisfy a
        // later box by mistake.
        EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
        const QStringList log =
            platform::TextFile::readLines(t.folder.path(QStringLiteral("Errori/ErrFrmCategorie.txt")));
        for (const QString &label : c.logged)
            EXPECT_TRUE(log.contains(QStringLiteral("Procedura : ") + label)) << label.toStdString();

        // The lock is released before reopening, so the reopened card can read and later store
        // freely.
        other->execute(QStringLiteral("ROLLBACK"));
        other->close();
        FrmCategorie &again = open();
        // "Cibo 1" and 10 are the seeded values, so the card shows the food as stored and not the
        // dropped edit.
        EXPECT_EQ(again.TxtFields(2)->text(), QStringLiteral("Cibo 1"));
        EXPECT_EQ(again.TxtFields(4)->text(), QStringLiteral("10"));
        // Moving on with the lock gone must still leave the seeded values, proving the dropped
        // change was not kept and written later.
        clickNext(again);
        ASSERT_TRUE(again.isFormLoaded());
        EXPECT_EQ(again.Datprimaryrs->AbsolutePosition(), 2);
        EXPECT_EQ(stored(QStringLiteral("Alimento"), 1).toString(), QStringLiteral("Cibo 1"));
        EXPECT_DOUBLE_EQ(stored(QStringLiteral("Kcal"), 1).toDouble(), 10);
        // Closed so the next case opens a fresh card.
        again.MnuClose_Click();
    }
}

// Only what was typed into the refusing box is dropped at closing: a new name
// typed beside the letters is stored, as a closing stores it.
TEST_F(FoodCardEdit, closingWithLettersInOneBox_dropsOnlyThatBox_andStoresTheRest)
{
    seedFoods(2);
    FrmCategorie &form = openActive();
    retype(form.TxtFields(2), QStringLiteral("Mela rossa"));
    retype(form.TxtFields(4), QStringLiteral("12 circa"));
    // The box is matched by its title and by the caption Kcal, the box whose text is dropped.
    t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("Errore Generico"), QStringLiteral("Kcal")});
    QTest::keyClick(form.TxtFields(4), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
    EXPECT_EQ(t.dialogs.last().text,
              QStringLiteral("Quanto scritto nella casella Kcal non è stato salvato: \"12 circa\" non è un numero."));
    EXPECT_FALSE(form.isFormLoaded());
    // The name typed beside the letters is stored while Kcal keeps its seeded 10.
    EXPECT_EQ(stored(QStringLiteral("Alimento"), 1).toString(), QStringLiteral("Mela rossa"));
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("Kcal"), 1).toDouble(), 10);
}

// Letters, or kcal below 0, in the "Kcal" box, then every key, button and
// click a user may press, with boxes that wait as real ones do: the card
// survives each, stays on the food with the value, and a key brings at most
// one box, which names that box and the value and no other field.
TEST_F(FoodCardEdit, lettersInANumberBox_everyKeyAndButton_bringsAtMostOneBoxNamingIt)
{
    seedFoods(3);
    // The ASSERT only leaves this lambda; callers wrap presses in ASSERT_NO_FATAL_FAILURE so a
    // missing widget still stops the test.
    const auto click = [](QWidget *widget) {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton);
    };
    const auto panel = [](FrmCategorie &f, const char *text) {
        // Finds the status-bar panel by the text it shows, so the panel is clicked by what the
        // user reads.
        return f.StatusBar1()->panel(f.StatusBar1()->indexOf(QString::fromLatin1(text)));
    };
    // Builds a press that sends one key to the Kcal box.
    const auto key = [](Qt::Key k) { return [k](FrmCategorie &f) { QTest::keyClick(f.TxtFields(4), k); }; };
    // The box a press brings: none, the refusal, or the fitting's give-up.
    enum Box { none, refused, givenUp };
    // Eighteen presses: ten expect no box, F4 and the F4 panel bring the refusal, and Down, the
    // four move buttons and the grid click bring the give-up.
    const std::vector<std::tuple<const char *, std::function<void(FrmCategorie &)>, Box>> presses = {
        {"Alt", [](FrmCategorie &f) {
             // Events are processed between the two Alt presses so each is handled on its own.
             QTest::keyClick(&f, Qt::Key_Alt);
             QCoreApplication::processEvents();
             QTest::keyClick(&f, Qt::Key_Alt);
         }, none},
        {"Alt+R, Esc", [](FrmCategorie &f) {
             QTest::keyClick(&f, Qt::Key_R, Qt::AltModifier);
             // Esc dismisses the popup menu without choosing an item, so no action runs.
             ASSERT_NE(QApplication::activePopupWidget(), nullptr);
             QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
         }, none},
        {"F2", key(Qt::Key_F2), none},   {"F3", key(Qt::Key_F3), none},   {"F4", key(Qt::Key_F4), refused},
        {"F5", key(Qt::Key_F5), none},   {"F6", key(Qt::Key_F6), none},   {"F7", key(Qt::Key_F7), none},
        {"F8", key(Qt::Key_F8), none},   {"F9", key(Qt::Key_F9), none},   {"F10", key(Qt::Key_F10), none},
        {"Down", key(Qt::Key_Down), givenUp},
        {"cmdFirst", [&](FrmCategorie &f) { click(f.picStatBox()->findChild<QWidget *>("cmdFirst")); }, givenUp},
        {"cmdPrevious", [&](FrmCategorie &f) { click(f.picStatBox()->findChild<QWidget *>("cmdPrevious")); }, givenUp},
        {"cmdNext", [&](FrmCategorie &f) { click(f.picStatBox()->findChild<QWidget *>("cmdNext")); }, givenUp},
        {"cmdLast", [&](FrmCategorie &f) { click(f.picStatBox()->findChild<QWidget *>("cmdLast")); }, givenUp},
        {"panel F4 Ricerca", [&](FrmCategorie &f) { click(panel(f, "F4 Ricerca")); }, refused},
        {"grid click", [&](FrmCategorie &f) {
             // The first panel click shows the grid; the cell at row 2, column 1 is clicked at its
             // centre to ask for the third food, and the second panel click hides the grid again.
             ASSERT_NO_FATAL_FAILURE(click(panel(f, "Griglia")));
             QTableView *grid = f.MyGriglia();
             ASSERT_TRUE(grid->isVisible());
             ASSERT_NE(grid->model(), nullptr);
             QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                               grid->visualRect(grid->model()->index(2, 1)).center());
             QCoreApplication::processEvents();
             click(panel(f, "Griglia"));
         }, givenUp},
    };
    for (const auto &[typed, why] : {std::pair{QStringLiteral("tanto"), QStringLiteral("non è un numero.")},
                                     std::pair{QStringLiteral("-5"), QStringLiteral("non può essere negativa.")}}) {
        SCOPED_TRACE(typed.toStdString());
        FrmCategorie &form = openActive();
        QLineEdit *box = form.TxtFields(4);
        box->setFocus();
        retype(box, typed);
        // All presses run on one card with the value still typed, so each press also checks that
        // the previous ones left the card usable.
        for (const auto &[name, press, kind] : presses) {
            SCOPED_TRACE(name);
            const size_t shown = t.dialogs.records().size();
            // An answer is queued only where a box is expected; the count check below catches any
            // box for a press marked none.
            if (kind == refused)
                t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("Errore Generico"), QStringLiteral("Kcal")});
            else if (kind == givenUp)
                t.dialogs.expectExtendedBox(6, {QStringLiteral("Dati Incongruenti! Mi arrendo."), QStringLiteral("Kcal")});
            // Focus returns to the box before each press, since an earlier press or box may have
            // moved it.
            box->setFocus();
            ASSERT_NO_FATAL_FAILURE(press(form));
            QCoreApplication::processEvents();
            EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
            // ASSERT here stops this value's loop, because a wrong box count would make every
            // later text check compare against the wrong box.
            ASSERT_EQ(t.dialogs.records().size(), shown + (kind == none ? 0 : 1));
            if (kind != none) {
                const QString text = t.dialogs.last().text;
                EXPECT_TRUE(text.endsWith(QStringLiteral("Kcal: \"") + typed + QStringLiteral("\" ") + why))
                    << text.toStdString();
                // Word boundaries match whole field names only, so "ID", "Alimento" or "KJ"
                // appearing on their own means another field was named.
                EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\b(ID|Alimento|KJ)\\b"))))
                    << text.toStdString();
            }
            ASSERT_TRUE(form.isFormLoaded());
            EXPECT_EQ(form.Datprimaryrs->AbsolutePosition(), 1);
            EXPECT_EQ(box->text(), typed);
        }
        // After all eighteen presses for this value, Kcal still holds its seeded 10.
        EXPECT_DOUBLE_EQ(stored(QStringLiteral("Kcal"), 1).toDouble(), 10);
        form.unload();
    }
}

// The same lock met by "Nuovo", "Duplica Record" or "Salva" (from user level
// 3): one box with the engine's reason, the change typed dropped (the food
// shown as stored, no new food, no copy), and nothing of it stored once the
// lock is gone.
TEST_F(FoodCardEdit, storeRefusedByALock_atNewDuplicateOrSave_isToldOnceAndDropped)
{
    seedFoods(3);
    // User level 3 is the level from which these actions are offered.
    ctx.LivelloUtente = 3;
    ctx.DataAvvio = QStringLiteral("15/03/2024");
    const struct
    {
        const char *name;
        // Empty for Nuovo and Duplica; for Salva it first presses F5 so a new food is being
        // entered when the value is typed.
        std::function<void(FrmCategorie &)> before; // what is done before the change is typed
        std::function<void(FrmCategorie &)> store;
        QString fields;
    } cases[] = {
        {"Nuovo", {}, [](FrmCategorie &f) { QTest::keyClick(f.TxtFields(4), Qt::Key_F5); },
         QStringLiteral("\rCampo modificato: Kcal")},
        {"Duplica Record", {},
         [](FrmCategorie &f) {
             QTest::keyClick(&f, Qt::Key_R, Qt::AltModifier);
             auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
             ASSERT_NE(menu, nullptr);
             QAction *duplicate = f.menuItem(QStringLiteral("mnuDuplica"));
             // The click lands at the centre of the menu entry's geometry, so the duplicate runs
             // the way a mouse pick does.
             QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(duplicate).center());
         },
         QStringLiteral("\rCampo modificato: Kcal")},
        {"Salva", [](FrmCategorie &f) { QTest::keyClick(f.TxtFields(4), Qt::Key_F5); },
         [](FrmCategorie &f) { QTest::keyClick(f.TxtFields(4), Qt::Key_F12); }, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FrmCategorie &form = openActive();
        if (c.before)
            c.before(form);
        retype(form.TxtFields(4), QStringLiteral("77"));
        auto other = m_db->openConnection();
        other->execute(QStringLiteral("BEGIN IMMEDIATE"));
        t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("Errore Generico")});
        ASSERT_NO_FATAL_FAILURE(c.store(form));
        QCoreApplication::processEvents();

        EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
        const auto &box = t.dialogs.last();
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("Le modifiche del record corrente non possono essere salvate:\r")))
            << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(QStringLiteral("è in uso da un altro programma, che lo sta modificando: riprovare tra qualche istante"))) << box.text.toStdString();
        if (!c.fields.isEmpty())
            EXPECT_TRUE(box.text.endsWith(c.fields)) << box.text.toStdString();
        ASSERT_TRUE(form.isFormLoaded());
        // "V" with no pending edit on the recordset, three records and the seeded texts show that
        // the change was dropped and that no new food or copy was kept.
        EXPECT_EQ(form.recordMode(), QStringLiteral("V"));
        EXPECT_EQ(form.Datprimaryrs->editMode(), db::Recordset::EditMode::None);
        EXPECT_EQ(form.Datprimaryrs->RecordCount(), 3);
        EXPECT_EQ(form.TxtFields(2)->text(), QStringLiteral("Cibo 1"));
        EXPECT_EQ(form.TxtFields(4)->text(), QStringLiteral("10"));

        other->execute(QStringLiteral("ROLLBACK"));
        other->close();
        // With the lock gone, a move stores nothing from the dropped change: the table still
        // counts 3 foods and Kcal of food 1 is 10.
        clickNext(form);
        ASSERT_TRUE(form.isFormLoaded());
        EXPECT_EQ(form.Datprimaryrs->AbsolutePosition(), 2);
        EXPECT_EQ(database().scalar(QStringLiteral("SELECT count(*) FROM Categorie")).toInt(), 3);
        EXPECT_DOUBLE_EQ(stored(QStringLiteral("Kcal"), 1).toDouble(), 10);
        // Closing must bring no further box, so no answer remains pending.
        form.MnuClose_Click();
        EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
    }
}

// A fitting case: the columns redefined in both the food table and the
// reference table, what is typed into which box, and how the fitting ends.
struct FitCase
{
    const char *name;
    QString column;   // redefined column
    QString declared; // its new declared type in both tables
    // Index into TxtFields of the box that gets the typed text.
    int box;
    QString typed;
    QString expectedBox;   // the box's text afterwards
    QVariant expectedStored; // what the food table holds afterwards
    QString noticeTitle;     // the notice shown, empty for none
    // Checked only when noticeTitle is set.
    int noticeIcon;
};

class FoodCardFitting : public FoodCardEdit, public ::testing::WithParamInterface<FitCase>
{
};

TEST_P(FoodCardFitting, refusedMove_fitsTheBoxes)
{
    const FitCase c = GetParam();
    // The redefine matches the column's current definition, which is VARCHAR(255) for Alimento and
    // DOUBLE for the other columns used here.
    const QString original = c.column + QLatin1String(c.column == QLatin1String("Alimento") ? " VARCHAR(255)" : " DOUBLE");
    redefine(QStringLiteral("Categorie"), original, c.column + QLatin1Char(' ') + c.declared);
    redefine(QStringLiteral("Amministratori"), original, c.column + QLatin1Char(' ') + c.declared);
    seedFoods(2);
    FrmCategorie &form = open();
    QLineEdit *box = form.TxtFields(c.box);
    // Lifting the box's limit lets text longer than the column reach the store, so the fitting is
    // what cuts it.
    box->setMaxLength(32767); // as if typed before the limits were set
    retype(box, c.typed);
    // Cases with no notice queue nothing, so a box that appears anyway leaves the pending count
    // wrong.
    if (!c.noticeTitle.isEmpty())
        t.dialogs.expectExtendedBox(6, {c.noticeTitle});

    clickNext(form);

    EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
    EXPECT_EQ(box->text(), c.expectedBox);
    // An invalid QVariant expects the column to read back as no value, so nothing typed was
    // stored.
    EXPECT_EQ(stored(c.column, 1), c.expectedStored);
    ASSERT_TRUE(form.isFormLoaded()) << "the card stays on the food";
    EXPECT_EQ(form.Datprimaryrs->AbsolutePosition(), 1);
    if (!c.noticeTitle.isEmpty()) {
        EXPECT_EQ(t.dialogs.last().iconNumber, c.noticeIcon);
        EXPECT_EQ(t.dialogs.last().captions, QStringList{QStringLiteral("OK!")});
    }
}

// Sixty characters, ten more than the VARCHAR(50) cases allow.
const QString Sixty = QString(60, QLatin1Char('m'));

INSTANTIATE_TEST_SUITE_P(
    Cases, FoodCardFitting,
    ::testing::Values(
        FitCase{"sixtyIntoFifty", QStringLiteral("Alimento"), QStringLiteral("VARCHAR(50)"), 2, Sixty, Sixty.left(50),
                QVariant(Sixty.left(50)), {}, 0},
        FitCase{"digitsInTextColumn", QStringLiteral("Amido"), QStringLiteral("VARCHAR(8)"), 11,
                QStringLiteral("1234567890"), QStringLiteral("12345678"), QVariant(QStringLiteral("12345678")), {}, 0},
        FitCase{"shortDateKept_thenGivesUp", QStringLiteral("Amido"), QStringLiteral("VARCHAR(8)"), 11,
                QStringLiteral("12/05/2021"), QStringLiteral("12/05/2021"), QVariant(),
                QStringLiteral("Dati Incongruenti! Mi arrendo."), 10},
        FitCase{"dateWithTime_excess", QStringLiteral("Amido"), QStringLiteral("VARCHAR(8)"), 11,
                QStringLiteral("12/05/2021 10:30"), QStringLiteral("12/05/2021 10:30"), QVariant(),
                QStringLiteral("Dati eccessivi"), 7},
        FitCase{"numberBeyondShort_refused", QStringLiteral("Amido"), QStringLiteral("SHORT"), 11,
                QStringLiteral("40000"), QStringLiteral("40000"), QVariant(), QStringLiteral("Dati eccessivi"), 36}),
    [](const ::testing::TestParamInfo<FitCase> &info) { return std::string(info.param.name); });

// The fitting cuts what was typed to its column; the food's number is shown,
// never typed, and never written from its box, whatever the reference table
// makes of its column.
TEST_F(FoodCardEdit, fittingAfterARefusedMove_neverWritesTheFoodsNumber)
{
    const std::pair<QString, QString> shorterName{QStringLiteral("Alimento VARCHAR(255)"),
                                                  QStringLiteral("Alimento VARCHAR(50)")};
    // Only the name is shortened in the food table; the reference table also turns ID into
    // VARCHAR(1).
    redefine(QStringLiteral("Categorie"), {shorterName});
    redefine(QStringLiteral("Amministratori"),
             {shorterName, {QStringLiteral("ID INTEGER PRIMARY KEY AUTOINCREMENT"), QStringLiteral("ID VARCHAR(1)")}});
    // Two-digit IDs are used so that fitting the number to one character would change it, for
    // example 12 to 1.
    database().execute(QStringLiteral("INSERT INTO Categorie (ID, TIPO, Alimento, Kcal) VALUES "
                                      "(12, 1, 'Cibo 12', 120), (13, 1, 'Cibo 13', 130)"));
    FrmCategorie &form = open();
    QLineEdit *name = form.TxtFields(2);
    name->setMaxLength(32767); // as if typed before the limits were set
    retype(name, Sixty);

    clickNext(form);

    // The card shows food 12 and the table still holds IDs 12 and 13, so the number was not
    // written from its box, while the name was cut to 50 characters.
    EXPECT_EQ(form.TxtFields(0)->text().toStdString(), "12");
    const QVariant numbers = database().scalar(QStringLiteral("SELECT group_concat(ID) FROM (SELECT ID FROM Categorie ORDER BY ID)"));
    EXPECT_EQ(numbers.toString().toStdString(), "12,13");
    EXPECT_EQ(stored(QStringLiteral("Alimento"), 12).toString(), Sixty.left(50));
}

TEST_F(FoodCardEdit, excessNotice_putsFocusOnTheBox_andNothingIsSaved)
{
    redefine(QStringLiteral("Categorie"), QStringLiteral("Amido DOUBLE"), QStringLiteral("Amido SHORT"));
    redefine(QStringLiteral("Amministratori"), QStringLiteral("Amido DOUBLE"), QStringLiteral("Amido SHORT"));
    seedFoods(2);
    FrmCategorie &form = open();
    // The window is made active so that the focus widget checked below belongs to this card.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    retype(form.TxtFields(2), QStringLiteral("Nome nuovo"));
    retype(form.TxtFields(11), QStringLiteral("40000"));
    // Focus starts on box 0, so finding it on box 11 afterwards shows that the notice moved it to
    // the box that exceeds.
    form.TxtFields(0)->setFocus();
    t.dialogs.expectExtendedBox(6, {QStringLiteral("Dati eccessivi")});
    clickNext(form);
    EXPECT_EQ(t.dialogs.last().text,
              QStringLiteral("Controllare il valore immesso, in quanto eccede, sui valori massimi consentiti, per "
                             "questo tipo di campo"));
    EXPECT_EQ(QApplication::focusWidget(), form.TxtFields(11));
    // The valid name typed beside the excess value is not stored either, yet it stays in its box.
    EXPECT_EQ(stored(QStringLiteral("Alimento"), 1).toString(), QStringLiteral("Cibo 1"));
    EXPECT_EQ(form.TxtFields(2)->text(), QStringLiteral("Nome nuovo"));
}

} // namespace
} // namespace orvia::testing
