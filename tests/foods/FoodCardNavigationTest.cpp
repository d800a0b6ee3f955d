/*
 * Checks how the food card moves between foods and what each move writes. One parameterized test
 * clicks a navigation button on an empty table, on one food and on seven foods, then compares the
 * status label, the beep count, the background's error image, tooltip and message line, and the
 * fields shown. The remaining tests cover the label after opening and refresh, the keys that move
 * or move focus, the add and delete keys and panels that only beep, and F11 closing the card.
 * Beeps are reset and sentinels are placed after opening, so only the action under test counts.
 */
#include "FoodCardFixture.h"

#include "recordform/KeyMap.h"
#include "widgets/DataCombo.h"
#include "widgets/KeyBar.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace orvia::testing {
namespace {

// Sentinel written into the background before a click, so the test can tell whether the click
// rewrote the tooltip or the message line.
const QString Unchanged = QStringLiteral("(unchanged)");
const QString Running = QStringLiteral("Procedura FrmCategorie in esecuzione");

// One click case: foods seeded, position set before the click, button objectName, and the expected
// label, beeps and message line.
struct NavCase
{
    int count;
    int start;
    const char *button;
    QString label;
    int beeps;
    QString messageLine;
    int position; // where the card stands afterwards; 0 for none
};

class FoodCardNavigation : public FoodCardFixture, public ::testing::WithParamInterface<NavCase>
{
};

class FoodCardKeys : public FoodCardFixture
{
};

TEST_P(FoodCardNavigation, buttonWritesLabelBeepsAndTouchesBackground)
{
    const NavCase c = GetParam();
    seedFoods(c.count);
    FrmCategorie &form = open();
    // An empty table has no position to set.
    if (c.count > 0)
        form.Datprimaryrs->setAbsolutePosition(c.start);
    // Resets after open(), so that beeps and background writes from loading are not counted.
    t.feedback.reset();
    sfondo.setErrorImageVisible(true);
    sfondo.setErrorImageToolTip(Unchanged);
    sfondo.setMessageLine(Unchanged);

    QTest::mouseClick(form.findChild<QPushButton *>(QString::fromLatin1(c.button)), Qt::LeftButton);

    EXPECT_EQ(form.lblStatus()->text(), c.label);
    EXPECT_EQ(t.feedback.beeps(), c.beeps);
    EXPECT_FALSE(sfondo.errorImageVisible());
    // Only cmdNext leaves the tooltip alone; every other button writes "Procedura FrmCategorie"
    // there.
    EXPECT_EQ(sfondo.errorImageToolTip(),
              QLatin1String(c.button) == QLatin1String("cmdNext") ? Unchanged : QStringLiteral("Procedura FrmCategorie"));
    EXPECT_EQ(sfondo.messageLine(), c.messageLine);
    // Seeded food n shows ID n in field 0 and "Cibo n" in field 2.
    if (c.position > 0) {
        EXPECT_EQ(form.TxtFields(2)->text(), QStringLiteral("Cibo %1").arg(c.position));
        EXPECT_EQ(form.TxtFields(0)->text(), QString::number(c.position));
    }
}

// The edges: from 7 of 7, cmdNext lands on 1 with a beep; from 1 of 7, cmdPrevious lands on 7 with
// a beep; with one food, next and previous stay put and beep but cmdLast does not. Only the empty
// cmdFirst label starts with a space.
INSTANTIATE_TEST_SUITE_P(
    ZeroOneAndMany, FoodCardNavigation,
    ::testing::Values(
        NavCase{0, 0, "cmdFirst", QStringLiteral(" RecordSet Vuoto!!"), 0, Running, 0},
        NavCase{0, 0, "cmdPrevious", QStringLiteral("RecordSet Vuoto!!"), 0, QString(), 0},
        NavCase{0, 0, "cmdNext", QStringLiteral("RecordSet Vuoto!!"), 0, Unchanged, 0},
        NavCase{0, 0, "cmdLast", QStringLiteral("RecordSet Vuoto!!"), 0, QString(), 0},
        NavCase{1, 1, "cmdNext", QStringLiteral("1\\1"), 1, Unchanged, 1},
        NavCase{1, 1, "cmdPrevious", QStringLiteral("1\\1"), 1, QString(), 1},
        NavCase{1, 1, "cmdLast", QStringLiteral("1\\1"), 0, QString(), 1},
        NavCase{7, 1, "cmdPrevious", QStringLiteral("7\\7"), 1, QString(), 7},
        NavCase{7, 1, "cmdNext", QStringLiteral("2\\7"), 0, Unchanged, 2},
        NavCase{7, 4, "cmdNext", QStringLiteral("5\\7"), 0, Unchanged, 5},
        NavCase{7, 4, "cmdPrevious", QStringLiteral("3\\7"), 0, QString(), 3},
        NavCase{7, 4, "cmdFirst", QStringLiteral("1\\7"), 0, Running, 1},
        NavCase{7, 4, "cmdLast", QStringLiteral("7\\7"), 0, QString(), 7},
        NavCase{7, 7, "cmdNext", QStringLiteral("1\\7"), 1, Unchanged, 1},
        NavCase{7, 7, "cmdPrevious", QStringLiteral("6\\7"), 0, QString(), 6}),
    [](const ::testing::TestParamInfo<NavCase> &info) {
        // Builds names such as "of7_at4_cmdNext"; each must be unique and use only letters, digits
        // and underscores.
        return "of" + std::to_string(info.param.count) + "_at" + std::to_string(info.param.start) + "_"
               + info.param.button;
    });

TEST_F(FoodCardKeys, openingShowsFirstFoodWithRecordPrefix_centred)
{
    seedFoods(12);
    FrmCategorie &form = open();
    form.cmdLast_Click();
    // Grows the form by 40 by 30 pixels; the label must still read the first food, with the
    // "Record: " prefix, centred.
    form.resize(form.width() + 40, form.height() + 30);
    EXPECT_EQ(form.lblStatus()->text(), QStringLiteral("Record: 1\\12"));
    EXPECT_EQ(form.lblStatus()->alignment(), Qt::AlignCenter);
    EXPECT_EQ(form.TxtFields(2)->text(), QStringLiteral("Cibo 1"));
}

TEST_F(FoodCardKeys, emptyTable_resizeWritesEmptyNotice)
{
    FrmCategorie &form = open();
    // The notice written at opening has no leading space, unlike the one cmdFirst writes.
    EXPECT_EQ(form.lblStatus()->text(), QStringLiteral("RecordSet Vuoto!!"));
}

TEST_F(FoodCardKeys, refresh_returnsToFirstWithF1HelpLabel)
{
    seedFoods(5);
    FrmCategorie &form = open();
    form.cmdLast_Click();
    // The row goes in behind the card, so only the refresh can show 6 foods; the label gains the
    // "F1 Help" prefix and returns to 1.
    database().execute(QStringLiteral("INSERT INTO Categorie (ID, Alimento) VALUES (6, 'Nuovo')"));
    form.menuItem(QStringLiteral("MnuRefresh"))->trigger();
    EXPECT_EQ(form.lblStatus()->text(), QStringLiteral("F1 Help     *    Record: 1\\6"));
}

struct KeyCase
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int start;
    int position;
};

TEST_F(FoodCardKeys, navigationKeysInAField_moveAsTheButtons)
{
    seedFoods(9);
    FrmCategorie &form = open();
    // Ctrl+Shift+Down moves like plain Down, Shift+Home like Home, and Down from the last food
    // lands on the first.
    const KeyCase cases[] = {
        {Qt::Key_Down, Qt::NoModifier, 3, 4},
        {Qt::Key_PageDown, Qt::NoModifier, 3, 4},
        {Qt::Key_Up, Qt::NoModifier, 3, 2},
        {Qt::Key_PageUp, Qt::NoModifier, 3, 2},
        {Qt::Key_Down, Qt::ControlModifier, 3, 9},
        {Qt::Key_Up, Qt::ControlModifier, 3, 1},
        {Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier, 3, 4},
        {Qt::Key_Home, Qt::ShiftModifier, 5, 1},
        {Qt::Key_End, Qt::NoModifier, 5, 9},
        {Qt::Key_Down, Qt::NoModifier, 9, 1},
    };
    for (const KeyCase &c : cases) {
        // Each case sets its own start, so no case depends on the one before it.
        form.Datprimaryrs->setAbsolutePosition(c.start);
        QTest::keyClick(form.TxtFields(5), c.key, c.modifiers);
        EXPECT_EQ(form.Datprimaryrs->AbsolutePosition(), c.position) << int(c.key) << " from " << c.start;
    }
}

TEST_F(FoodCardKeys, navigationKeysOutsideViewMode_doNothingSilently)
{
    seedFoods(4);
    FrmCategorie &form = open();
    // Outside view mode the keys must neither move the card nor beep.
    form.setRecordMode(QStringLiteral("M"));
    t.feedback.reset();
    QTest::keyClick(form.TxtFields(5), Qt::Key_Down);
    QTest::keyClick(form.TxtFields(5), Qt::Key_End);
    EXPECT_EQ(form.Datprimaryrs->AbsolutePosition(), 1);
    EXPECT_EQ(t.feedback.beeps(), 0);
}

TEST_F(FoodCardKeys, addAndDeleteKeysAndPanels_onlyBeep)
{
    seedFoods(3);
    FrmCategorie &form = open();
    t.feedback.reset();
    QTest::keyClick(form.TxtFields(2), Qt::Key_F5);
    QTest::keyClick(form.TxtFields(2), Qt::Key_F3);
    widgets::KeyBar *bar = form.StatusBar1();
    for (const QString &text : {QStringLiteral("F5 New"), QStringLiteral("F3 Cancella")}) {
        // ASSERT so that an index of -1 never reaches panel().
        const int index = bar->indexOf(text);
        ASSERT_GE(index, 0);
        EXPECT_FALSE(bar->isPanelEnabled(index));
        QTest::mouseClick(bar->panel(index), Qt::LeftButton);
    }
    // Two keys plus two panel clicks make four beeps; the table count and the position must stay
    // unchanged.
    EXPECT_EQ(t.feedback.beeps(), 4);
    EXPECT_EQ(database().scalar(QStringLiteral("SELECT count(*) FROM Categorie")).toInt(), 3);
    EXPECT_EQ(form.Datprimaryrs->AbsolutePosition(), 1);
    EXPECT_FALSE(form.menuItem(QStringLiteral("MnuAdd"))->isEnabled());
    EXPECT_FALSE(form.menuItem(QStringLiteral("mnuDuplica"))->isEnabled());
    EXPECT_FALSE(form.menuItem(QStringLiteral("MnuDelete"))->isEnabled());
}

TEST_F(FoodCardKeys, enterInAField_movesFocusToTheNextField)
{
    seedFoods(2);
    FrmCategorie &form = open();
    // The window must be active for setFocus and the focus checks to take effect.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.TxtFields(3)->setFocus();
    QTest::keyClick(form.TxtFields(3), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.TxtFields(4));
    form.TxtFields(0)->setFocus();
    // Enter from field 0 skips to the combo rather than to field 1, and neither key moves the
    // record.
    QTest::keyClick(form.TxtFields(0), Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), form.DataCombo1());
    EXPECT_EQ(form.Datprimaryrs->AbsolutePosition(), 1);
}

TEST_F(FoodCardKeys, f11_closesTheCard)
{
    seedFoods(2);
    FrmCategorie &form = open();
    // F11 must both unload the card and hide it.
    QTest::keyClick(form.TxtFields(2), Qt::Key_F11);
    EXPECT_FALSE(form.isFormLoaded());
    EXPECT_FALSE(form.isVisible());
}

} // namespace
} // namespace orvia::testing
