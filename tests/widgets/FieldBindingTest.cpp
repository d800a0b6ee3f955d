#include "ScratchDb.h"

#include "db/Error.h"
#include "db/Recordset.h"
#include "widgets/FieldBinding.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

using orvia::db::Error;
using orvia::db::Recordset;
using orvia::widgets::FieldBinding;

// Four boxes bound to the foods: name, kcal, day and note.
class FieldBindingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        recordset = db.foods();
        binding.setRecordset(recordset);
        binding.bind(&nome, QStringLiteral("Nome"));
        binding.bind(&kcal, QStringLiteral("kcal"));
        binding.bind(&giorno, QStringLiteral("Giorno"));
        binding.bind(&note, QStringLiteral("Note"));
    }

    static void retype(QLineEdit &box, const QString &text)
    {
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Delete);
        QTest::keyClicks(&box, text);
    }

    ScratchDb db{4};
    std::shared_ptr<Recordset> recordset;
    FieldBinding binding;
    QLineEdit nome;
    QLineEdit kcal;
    QLineEdit giorno;
    QLineEdit note;
};

TEST_F(FieldBindingTest, boxesShowTheCurrentRecordAtEveryMove)
{
    struct Step
    {
        void (*move)(Recordset &);
        const char *nome;
        const char *kcal;
        const char *giorno;
    };
    const Step steps[] = {
        {[](Recordset &) {}, "Cibo 1", "1,5", "01/01/2024"},
        {[](Recordset &r) { r.MoveNext(); }, "Cibo 2", "3", "02/01/2024"},
        {[](Recordset &r) { r.MoveNext(); }, "Cibo 3", "", "03/01/2024"},
        {[](Recordset &r) { r.MoveLast(); }, "Cibo 4", "6", "04/01/2024"},
        {[](Recordset &r) { r.MoveNext(); }, "", "", ""}, // EOF
        {[](Recordset &r) { r.MoveFirst(); }, "Cibo 1", "1,5", "01/01/2024"},
    };
    for (const Step &step : steps) {
        step.move(*recordset);
        SCOPED_TRACE(step.nome);
        EXPECT_EQ(nome.text(), QString::fromLatin1(step.nome));
        EXPECT_EQ(kcal.text(), QString::fromLatin1(step.kcal));
        EXPECT_EQ(giorno.text(), QString::fromLatin1(step.giorno));
    }
}

TEST_F(FieldBindingTest, typedTextsAreStoredWhenTheRecordsetMoves)
{
    retype(nome, QStringLiteral("Riso"));
    retype(kcal, QStringLiteral("2,5"));
    retype(giorno, QStringLiteral("10/02/2024"));
    EXPECT_EQ(recordset->editMode(), Recordset::EditMode::InProgress);
    EXPECT_EQ(db.stored(QStringLiteral("Nome"), 1).toString(), QStringLiteral("Cibo 1"));
    binding.commit();
    recordset->MoveNext();
    EXPECT_EQ(nome.text(), QStringLiteral("Cibo 2"));
    EXPECT_EQ(db.stored(QStringLiteral("Nome"), 1).toString(), QStringLiteral("Riso"));
    EXPECT_EQ(db.stored(QStringLiteral("Kcal"), 1).toDouble(), 2.5);
    EXPECT_EQ(db.stored(QStringLiteral("Giorno"), 1).toString(), QStringLiteral("2024-02-10"));
}

TEST_F(FieldBindingTest, refusedTextStaysInItsBoxAndCommitReportsIt)
{
    QSignalSpy refusals(&binding, &FieldBinding::valueRefused);
    retype(kcal, QStringLiteral("7a"));
    EXPECT_EQ(refusals.count(), 0); // still typing
    QTest::keyClick(&kcal, Qt::Key_Return);
    ASSERT_EQ(refusals.count(), 1);
    EXPECT_EQ(qvariant_cast<QObject *>(refusals.at(0).at(0)), &kcal);
    EXPECT_EQ(refusals.at(0).at(1).toLongLong(), Error::ValueRefused);
    EXPECT_EQ(kcal.text(), QStringLiteral("7a"));
    EXPECT_TRUE(binding.hasRefusedText());
    // The field keeps the last value it took, "7".
    EXPECT_EQ(recordset->field(QStringLiteral("Kcal")).Value().toDouble(), 7.0);

    // The window commits before it moves: the refusal stops the move and the
    // typed text is still there to be fitted.
    try {
        binding.commit();
        FAIL() << "commit took a text the field refuses";
    } catch (const Error &error) {
        EXPECT_EQ(error.number(), Error::ValueRefused);
    }
    EXPECT_EQ(kcal.text(), QStringLiteral("7a"));
    EXPECT_EQ(recordset->AbsolutePosition(), 1);

    // Fitted by hand, it goes through.
    retype(kcal, QStringLiteral("7,5"));
    EXPECT_FALSE(binding.hasRefusedText());
    binding.commit();
    recordset->MoveNext();
    EXPECT_EQ(db.stored(QStringLiteral("Kcal"), 1).toDouble(), 7.5);
}

// A box is changed while its text differs from what its record gave it:
// whatever the way the text got there, and only until a record is shown.
TEST_F(FieldBindingTest, aBoxIsChangedWhileItsTextDiffersFromItsRecords)
{
    EXPECT_FALSE(binding.isChanged(&nome));
    retype(nome, QStringLiteral("Riso"));
    EXPECT_TRUE(binding.isChanged(&nome));
    EXPECT_FALSE(binding.isChanged(&kcal));
    retype(nome, QStringLiteral("Cibo 1"));
    EXPECT_FALSE(binding.isChanged(&nome)) << "typed over with the same text";
    retype(kcal, QStringLiteral("7a"));
    EXPECT_TRUE(binding.isChanged(&kcal)) << "refused";
    kcal.setText(QStringLiteral("1,5"));
    EXPECT_FALSE(binding.isChanged(&kcal));
    nome.setText(QStringLiteral("Pasta"));
    EXPECT_TRUE(binding.isChanged(&nome)) << "set by a program";

    recordset->field(QStringLiteral("Nome")).setValue(QStringLiteral("Pane"));
    EXPECT_FALSE(binding.isChanged(&nome)) << "the record's own change shows";
    recordset->CancelUpdate();
    retype(giorno, QStringLiteral("10/02/2024"));
    recordset->MoveNext();
    EXPECT_FALSE(binding.isChanged(&giorno)) << "another record shown";

    // A stored text longer than the box shows what the box can hold, as it
    // was given.
    db.connection()->execute(QStringLiteral("UPDATE Cibi SET Nome = 'Cibo lunghissimo' WHERE ID = 3"));
    recordset->Requery();
    recordset->setAbsolutePosition(3);
    EXPECT_EQ(nome.text(), QStringLiteral("Cibo lungh"));
    EXPECT_FALSE(binding.isChanged(&nome));

    QLineEdit unbound(QStringLiteral("testo"));
    EXPECT_FALSE(binding.isChanged(&unbound));
}

// Boxes typed back to the texts their record gave them take back the
// record's own values, to the last digit and letter, also where the box
// shows them rounded or cut: the record has no change left and a move
// stores nothing. A box shown a change made elsewhere takes that back.
TEST_F(FieldBindingTest, boxesTypedBackTakeBackTheirValuesAndStoreNothing)
{
    db.connection()->execute(
        QStringLiteral("UPDATE Cibi SET Kcal = 388.29999999999995, Nome = 'Cibo lunghissimo' WHERE ID = 1"));
    recordset->Requery();
    ASSERT_EQ(kcal.text(), QStringLiteral("388,3"));
    ASSERT_EQ(nome.text(), QStringLiteral("Cibo lungh"));

    QTest::keyClicks(&kcal, "5");
    QTest::keyClick(&nome, Qt::Key_Backspace);
    EXPECT_EQ(recordset->changedFields(), (QStringList{QStringLiteral("Nome"), QStringLiteral("Kcal")}));
    QTest::keyClicks(&nome, "h");
    EXPECT_EQ(recordset->changedFields(), QStringList{QStringLiteral("Kcal")});
    QTest::keyClick(&kcal, Qt::Key_Backspace);
    EXPECT_EQ(recordset->editMode(), Recordset::EditMode::None);
    QTest::keyClicks(&kcal, "a");
    EXPECT_TRUE(binding.hasRefusedText());
    QTest::keyClick(&kcal, Qt::Key_Backspace);
    EXPECT_FALSE(binding.hasRefusedText());
    EXPECT_EQ(recordset->editMode(), Recordset::EditMode::None);
    recordset->MoveNext();
    EXPECT_EQ(db.stored(QStringLiteral("Kcal"), 1).toDouble(), 388.29999999999995);
    EXPECT_EQ(db.stored(QStringLiteral("Nome"), 1).toString(), QStringLiteral("Cibo lunghissimo"));

    // A value set elsewhere and shown: typed away and back, the box gives it
    // back.
    recordset->field(QStringLiteral("Kcal")).setValue(7.25);
    ASSERT_EQ(kcal.text(), QStringLiteral("7,25"));
    QTest::keyClicks(&kcal, "1");
    QTest::keyClick(&kcal, Qt::Key_Backspace);
    EXPECT_EQ(recordset->field(QStringLiteral("Kcal")).Value().toDouble(), 7.25);
    EXPECT_EQ(recordset->changedFields(), QStringList{QStringLiteral("Kcal")});
}

TEST_F(FieldBindingTest, boxesTakeTheLengthOfTheirColumns)
{
    EXPECT_EQ(nome.maxLength(), 10);   // VARCHAR(10)
    EXPECT_EQ(giorno.maxLength(), 10); // a date, dd/MM/yyyy
    EXPECT_EQ(note.maxLength(), 32767); // a memo keeps the box's own
    EXPECT_EQ(kcal.maxLength(), 32767); // a number keeps the box's own
}

TEST_F(FieldBindingTest, aChangeMadeElsewhereShowsInTheBox)
{
    recordset->field(QStringLiteral("Nome")).setValue(QStringLiteral("Pasta"));
    EXPECT_EQ(nome.text(), QStringLiteral("Pasta"));
    recordset->CancelUpdate();
    EXPECT_EQ(nome.text(), QStringLiteral("Cibo 1"));
}

TEST_F(FieldBindingTest, anotherRecordsetKeepsTheBoxesOnTheirFields)
{
    auto last = db.open(QStringLiteral("SELECT * FROM Cibi WHERE ID = 4"));
    binding.setRecordset(last);
    EXPECT_EQ(nome.text(), QStringLiteral("Cibo 4"));
    EXPECT_EQ(binding.fieldOf(&kcal), QStringLiteral("kcal"));
    recordset->MoveNext(); // the old recordset no longer drives the boxes
    EXPECT_EQ(nome.text(), QStringLiteral("Cibo 4"));
    EXPECT_THROW(binding.bind(&nome, QStringLiteral("Manca")), Error);
}

TEST_F(FieldBindingTest, boxesOfAReadOnlyRecordsetTakeNoTyping)
{
    QLineEdit locked;
    locked.setReadOnly(true); // the window's own choice stays
    binding.bind(&locked, QStringLiteral("Note"));
    binding.setRecordset(db.open(QStringLiteral("SELECT Nome, Kcal, Giorno, Note FROM Cibi, Gruppi WHERE TIPO = Gruppi.ID")));
    EXPECT_TRUE(nome.isReadOnly());
    QTest::keyClicks(&nome, QStringLiteral("xyz"));
    EXPECT_EQ(nome.text(), QStringLiteral("Cibo 1"));
    EXPECT_FALSE(binding.hasRefusedText());
    binding.setRecordset(recordset);
    EXPECT_FALSE(nome.isReadOnly());
    EXPECT_TRUE(locked.isReadOnly());
}

TEST_F(FieldBindingTest, deletedRecordShowsEmptyBoxesUntilTheNextMove)
{
    recordset->Delete();
    EXPECT_EQ(nome.text(), QString());
    recordset->MoveNext();
    EXPECT_EQ(nome.text(), QStringLiteral("Cibo 2"));
}

// A box destroyed while bound (a window closing) leaves the binding at once;
// telling which one goes must not treat it as the text box it no longer is.
TEST_F(FieldBindingTest, aDestroyedBoxIsForgottenAndTheOthersStayBound)
{
    auto *extra = new QLineEdit;
    binding.bind(extra, QStringLiteral("Note"));
    retype(*extra, QStringLiteral("scritto"));
    delete extra;
    EXPECT_EQ(binding.fieldOf(extra), QString());
    EXPECT_EQ(binding.fieldOf(&note), QStringLiteral("Note"));
    EXPECT_NO_THROW(binding.commit());
    recordset->MoveNext();
    EXPECT_EQ(nome.text(), QStringLiteral("Cibo 2"));
}

// Nothing typed with no record shown could be stored: the boxes take no
// typing then, whatever took the record away, and take it again once a
// record is shown; a box the window made read-only stays so throughout.
TEST_F(FieldBindingTest, boxesTakeNoTypingWhileNoRecordIsShown)
{
    QLineEdit locked;
    locked.setReadOnly(true);
    binding.bind(&locked, QStringLiteral("Note"));
    const std::pair<const char *, std::function<void()>> noRecord[] = {
        {"past the last", [this] { recordset->MoveLast(); recordset->MoveNext(); }},
        {"the current one deleted", [this] { recordset->Delete(); }},
        {"a recordset without records", [this] { binding.setRecordset(db.open("SELECT * FROM Cibi WHERE 0")); }},
    };
    for (const auto &[name, leave] : noRecord) {
        SCOPED_TRACE(name);
        leave();
        for (QLineEdit *box : {&nome, &kcal, &giorno, &note}) {
            EXPECT_TRUE(binding.waitsForRecord(box));
            QTest::keyClicks(box, QStringLiteral("50"));
            EXPECT_EQ(box->text(), QString());
            EXPECT_TRUE(box->isReadOnly()) << "reached, it shows that it takes no typing";
        }
        EXPECT_TRUE(locked.isReadOnly());
        EXPECT_FALSE(binding.waitsForRecord(&locked));
        EXPECT_FALSE(binding.hasRefusedText());
        EXPECT_NO_THROW(binding.commit());

        binding.setRecordset(recordset = db.foods());
        for (QLineEdit *box : {&nome, &kcal, &giorno, &note}) {
            EXPECT_FALSE(box->isReadOnly());
            EXPECT_FALSE(binding.waitsForRecord(box));
        }
        EXPECT_TRUE(locked.isReadOnly());
        EXPECT_FALSE(binding.waitsForRecord(&locked));
        retype(kcal, QStringLiteral("50"));
        EXPECT_EQ(recordset->field(QStringLiteral("kcal")).Value().toDouble(), 50.0);
        recordset->CancelUpdate();
    }
}

// Every way a text reaches a box, each tried first with a record shown,
// where it changes the text, then on a box waiting for a record that
// nothing has reached yet, where the text stays as it was and the box
// then takes no typing by any other way either.
TEST_F(FieldBindingTest, aBoxWaitingForARecordRefusesEveryWayOfTyping)
{
    const auto drop = [](QLineEdit &box) {
        QMimeData text;
        text.setText(QStringLiteral("trascinato"));
        const QPointF at(box.width() / 2, box.height() / 2);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&box, &enter);
        QDropEvent dropped(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&box, &dropped);
    };
    const auto inputMethod = [](QLineEdit &box) {
        QInputMethodEvent composed;
        composed.setCommitString(QStringLiteral("composto"));
        QCoreApplication::sendEvent(&box, &composed);
    };
    // The box's own context menu, and one of its items chosen where the
    // menu offers it (a read-only box's has no cut, paste or delete).
    const auto menuItem = [](const char *item) {
        return [item](QLineEdit &box) {
            QContextMenuEvent asked(QContextMenuEvent::Keyboard, QPoint(2, 2), box.mapToGlobal(QPoint(2, 2)));
            QCoreApplication::sendEvent(&box, &asked);
            const std::unique_ptr<QMenu> menu(box.findChild<QMenu *>());
            ASSERT_TRUE(menu);
            for (QAction *action : menu->actions())
                if (action->text().section('\t', 0, 0).remove('&') == QLatin1String(item))
                    action->trigger();
        };
    };
    const auto keys = [](QKeySequence::StandardKey key) {
        return [key](QLineEdit &box) {
            const QKeyCombination combination = QKeySequence(key)[0];
            QTest::keyClick(&box, combination.key(), combination.keyboardModifiers());
        };
    };
    const std::pair<const char *, std::function<void(QLineEdit &)>> ways[] = {
        {"typed", [](QLineEdit &box) { QTest::keyClicks(&box, QStringLiteral("50")); }},
        {"Backspace", [](QLineEdit &box) { QTest::keyClick(&box, Qt::Key_Backspace); }},
        {"Delete", [](QLineEdit &box) { QTest::keyClick(&box, Qt::Key_Delete); }},
        {"the paste keys", keys(QKeySequence::Paste)},
        {"Shift+Insert", [](QLineEdit &box) { QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"the cut keys", keys(QKeySequence::Cut)},
        {"an input method", inputMethod},
        {"a drop", drop},
        {"the menu's paste", menuItem("Paste")},
        {"the menu's cut", menuItem("Cut")},
        {"the menu's delete", menuItem("Delete")},
    };
    const QString before = QStringLiteral("testo");
    for (const auto &[name, type] : ways) {
        SCOPED_TRACE(name);
        QGuiApplication::clipboard()->setText(QStringLiteral("incollato"));
        recordset->MoveFirst();
        nome.setText(before);
        nome.selectAll();
        type(nome);
        EXPECT_NE(nome.text(), before) << "with a record shown this way changes the text";
        recordset->CancelUpdate();

        recordset->MoveLast();
        recordset->MoveNext();
        ASSERT_FALSE(nome.isReadOnly()) << "nothing has reached it yet";
        QGuiApplication::clipboard()->setText(QStringLiteral("incollato"));
        nome.setText(before);
        nome.selectAll();
        type(nome);
        EXPECT_EQ(nome.text(), before);
        EXPECT_TRUE(nome.isReadOnly());
        QTest::keyClicks(&nome, QStringLiteral("50"));
        EXPECT_EQ(nome.text(), before);
        EXPECT_FALSE(binding.hasRefusedText());
        EXPECT_EQ(recordset->editMode(), Recordset::EditMode::None);
    }
    recordset->MoveFirst();
    EXPECT_FALSE(nome.isReadOnly());
    EXPECT_EQ(db.stored(QStringLiteral("Nome"), 1).toString(), QStringLiteral("Cibo 1"));
}

// A box bound to another field while it takes no typing for want of a
// record is not taken for one the window made read-only.
TEST_F(FieldBindingTest, aBoxBoundAnewWhileNoRecordIsShown_takesTypingOnceOneIs)
{
    binding.setRecordset(db.open("SELECT * FROM Cibi WHERE 0"));
    QTest::keyClicks(&nome, QStringLiteral("x"));
    ASSERT_TRUE(nome.isReadOnly());
    binding.bind(&nome, QStringLiteral("Note"));
    binding.setRecordset(recordset);
    EXPECT_FALSE(nome.isReadOnly());
    binding.setRecordset(db.open(QStringLiteral("SELECT Nome, Kcal, Giorno, Note FROM Cibi, Gruppi WHERE TIPO = Gruppi.ID")));
    EXPECT_TRUE(nome.isReadOnly());
    EXPECT_FALSE(binding.waitsForRecord(&nome)) << "a read-only recordset takes no typing whatever it shows";
}

// A rule may say how the field keeps a value it accepts; a value it refuses
// stays typed, the field as it was.
TEST_F(FieldBindingTest, aRulesFormIsWhatTheFieldTakes)
{
    binding.setRule(
        &nome, [](const QVariant &value) { return value.toString().contains('/') ? QString() : QStringLiteral("no"); },
        [](const QVariant &value) { return value.toString().rightJustified(10, '0'); });
    retype(nome, QStringLiteral("7/3/2024"));
    EXPECT_EQ(recordset->field(QStringLiteral("Nome")).Value().toString(), QStringLiteral("007/3/2024"));
    EXPECT_EQ(nome.text(), QStringLiteral("7/3/2024"));
    retype(nome, QStringLiteral("abc"));
    EXPECT_TRUE(binding.hasRefusedText());
    EXPECT_EQ(recordset->field(QStringLiteral("Nome")).Value().toString(), QStringLiteral("007/3/2024"));
}
