/*
 * Tests the review panel (Frame2) and its range deletion (Command2). The review grid shows the
 * menu days between Text3 and Text4, and the deletion asks first and then removes every menu day
 * in that range, another connection's too. After a deletion the range boxes and the button's text
 * are set to the first and last menu days left, and they stay as they were when none is left.
 * Errors are told with a "KO" box and delete nothing.
 */
#include "GeneraMenuFixture.h"

#include "db/Connection.h"

namespace orvia {
namespace {

namespace Answer = platform::Answer;
using platform::testing::BoxMatch;

// Ten dishes per day; the grid shows eight of them, leaving out "Pane" and "Grissini".
const QStringList ReviewDay{"Latte", "Mela", "Pasta", "Pane", "Insalata", "Yogurt", "Pesce", "Fagiolini", "Grissini",
                       "Noci"};

TEST_F(GeneraMenuTest, review_showsTheMenuDaysOfTheRangeWithoutTheBread)
{
    // The table runs from 10/01 to 25/01, but the grid shows only the 8 days of the load range
    // 15/01 to 22/01.
    addMenuDays(QDate(2024, 1, 10), QDate(2024, 1, 25), ReviewDay);
    GeneraMenu &window = open();
    trigger(window, "mnuVisualizza");

    EXPECT_TRUE(panelVisible(window, "Frame2"));
    EXPECT_FALSE(panelVisible(window, "Frame1"));
    EXPECT_EQ(child<QFrame>(window, "Frame2")->pos(), QPoint(0, 0));
    EXPECT_EQ(gridHeaders(window), QStringList({"DataMenu", "Colazione", "Spuntino1", "Pranzo", "Contorno1",
                                                "Spuntino2", "Cena", "Contorno2", "Spuntino3", "dataInserimento"}));
    const QStringList dates = gridColumn(window, 0);
    ASSERT_EQ(dates.size(), 8);
    EXPECT_EQ(dates.first(), "15/01/2024");
    EXPECT_EQ(dates.last(), "22/01/2024");
    QStringList firstRow;
    for (int column = 1; column < 9; ++column)
        firstRow << gridColumn(window, column).first();
    EXPECT_EQ(firstRow, QStringList({"Latte", "Mela", "Pasta", "Insalata", "Yogurt", "Pesce", "Fagiolini", "Noci"}));
    EXPECT_EQ(child<QTableView>(window, "TDBGrid1")->editTriggers(), QAbstractItemView::NoEditTriggers);
}

// 31 days less the 8 of 15/01 to 22/01 leaves 23; the range becomes 01/01 to 31/01, the first and
// last days left, and in the grid 14/01 is followed by 23/01.
TEST_F(GeneraMenuTest, rangeDeletion_asksThenLeavesTheRestAndSetsTheRangeToIt)
{
    addMenuDays(QDate(2024, 1, 1), QDate(2024, 1, 31));
    GeneraMenu &window = open();
    trigger(window, "mnuVisualizza");
    t.dialogs.expectMessageBox(Answer::Yes);
    click(window, "Command2");

    const platform::testing::BoxRecord &question = t.dialogs.records().front();
    EXPECT_EQ(question.text, "Confermi la cancellazione dei record compresi \r\nle date15/01/2024 e 22/01/2024 ??");
    EXPECT_EQ(question.title, "Cancellazione Record");
    EXPECT_EQ(question.icon, platform::Icon::Information);
    EXPECT_EQ(question.buttons, platform::Buttons::YesNo);
    // Button 1 as the default, not the button 2 of the generation's closing question.
    EXPECT_EQ(question.defaultButton, 1);

    EXPECT_EQ(db.count("Menu"), 23);
    EXPECT_EQ(box(window, "Text3")->text(), "01/01/2024");
    EXPECT_EQ(box(window, "Text1")->text(), "01/01/2024");
    EXPECT_EQ(box(window, "Text4")->text(), "31/01/2024");
    EXPECT_EQ(box(window, "Text2")->text(), "31/01/2024");
    EXPECT_EQ(child<QPushButton>(window, "Command2")->text(), "Cancella Blocco 01/01/2024 al 31/01/2024");
    const QStringList dates = gridColumn(window, 0);
    ASSERT_EQ(dates.size(), 23);
    EXPECT_EQ(dates[13], "14/01/2024");
    EXPECT_EQ(dates[14], "23/01/2024");
}

// Another program generates menu days, inside the range and beyond it,
// while the question waits: the answer deletes every menu day the range
// holds then, the other's too, and the boxes and the grid show what is left.
TEST_F(GeneraMenuTest, rangeDeletion_afterAnotherProgramsGenerationWhileTheQuestionWaits_emptiesTheRange)
{
    // 18 days, and the other connection adds 21/01 and 22/01 inside the range and 25/01 beyond it
    // while the question is shown. The deletion removes 15/01 to 22/01, leaving 01/01 to 14/01 and
    // 25/01: 15 days, and the range ends on 25/01.
    addMenuDays(QDate(2024, 1, 1), QDate(2024, 1, 18));
    GeneraMenu &window = open();
    trigger(window, "mnuVisualizza");
    const auto other = db::Connection::open(db.path());
    t.dialogs.expectMessageBox(Answer::Yes, BoxMatch{.whileShown = [&] {
                                   other->execute("INSERT INTO Menu (DataMenu, Colazione) VALUES ('2024-01-21', "
                                                  "'Altro'), ('2024-01-22', 'Altro'), ('2024-01-25', 'Fuori')");
                               }});
    click(window, "Command2");

    EXPECT_EQ(db.menuColumn("Colazione").filter("Altro"), QStringList());
    EXPECT_EQ(db.count("Menu"), 15);
    EXPECT_EQ(box(window, "Text3")->text(), "01/01/2024");
    EXPECT_EQ(box(window, "Text4")->text(), "25/01/2024");
    const QStringList dates = gridColumn(window, 0);
    ASSERT_EQ(dates.size(), 15);
    EXPECT_EQ(dates.last(), "25/01/2024");
}

TEST_F(GeneraMenuTest, rangeDeletionAnsweredNo_changesNothing)
{
    addMenuDays(QDate(2024, 1, 1), QDate(2024, 1, 31));
    GeneraMenu &window = open();
    trigger(window, "mnuVisualizza");
    // The snapshot shows that No changes no box, caption or grid row.
    const QStringList before = snapshot(window);
    t.dialogs.expectMessageBox(Answer::No);
    click(window, "Command2");
    EXPECT_EQ(db.count("Menu"), 31);
    EXPECT_EQ(snapshot(window), before);
}

// The end 12/01 lies before the start 15/01, so nothing is deleted and the range becomes the whole
// table, 10/01 to 20/01, with all 11 days in the grid.
TEST_F(GeneraMenuTest, rangeDeletionWithTheStartAfterTheEnd_deletesNothingAndShowsTheWholeTable)
{
    addMenuDays(QDate(2024, 1, 10), QDate(2024, 1, 20));
    GeneraMenu &window = open();
    type(window, "Text4", "12/01/2024");
    t.dialogs.expectMessageBox(Answer::Yes);
    click(window, "Command2");
    EXPECT_EQ(db.count("Menu"), 11);
    EXPECT_EQ(box(window, "Text3")->text(), "10/01/2024");
    EXPECT_EQ(box(window, "Text4")->text(), "20/01/2024");
    EXPECT_EQ(gridColumn(window, 0).size(), 11);
}

// All three days lie in the range; with no day left the range keeps its load values.
TEST_F(GeneraMenuTest, rangeDeletionOfEveryDay_keepsTheRangeAndEmptiesTheGrid)
{
    addMenuDays(QDate(2024, 1, 16), QDate(2024, 1, 18));
    GeneraMenu &window = open();
    trigger(window, "mnuVisualizza");
    t.dialogs.expectMessageBox(Answer::Yes);
    click(window, "Command2");
    EXPECT_EQ(db.count("Menu"), 0);
    EXPECT_EQ(box(window, "Text3")->text(), "15/01/2024");
    EXPECT_EQ(box(window, "Text4")->text(), "22/01/2024");
    EXPECT_TRUE(gridColumn(window, 0).isEmpty());
}

// 32/01/2024 is no date, so the error box names it and no question is asked.
TEST_F(GeneraMenuTest, rangeDeletionOnARangeThatIsNoDate_saysSoWithoutAsking)
{
    addMenuDays(QDate(2024, 1, 16), QDate(2024, 1, 18));
    GeneraMenu &window = open();
    type(window, "Text4", "32/01/2024");
    t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QStringLiteral("KO"), QStringLiteral("32/01/2024")});
    click(window, "Command2");
    EXPECT_EQ(db.count("Menu"), 3);
}

// The trigger refuses every delete, so after the Yes the error box carries the trigger's message
// and the grid and the range stay as they were.
TEST_F(GeneraMenuTest, refusedRangeDeletion_isToldAndKeepsTheMenuDays)
{
    addMenuDays(QDate(2024, 1, 16), QDate(2024, 1, 18));
    db.connection().execute(
        "CREATE TRIGGER refuse BEFORE DELETE ON Menu BEGIN SELECT RAISE(ABORT, 'disco protetto'); END");
    GeneraMenu &window = open();
    trigger(window, "mnuVisualizza");
    t.dialogs.expectMessageBox(Answer::Yes);
    t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QStringLiteral("KO"), QStringLiteral("disco protetto")});
    click(window, "Command2");
    EXPECT_EQ(db.count("Menu"), 3);
    EXPECT_EQ(gridColumn(window, 0).size(), 3);
    EXPECT_EQ(box(window, "Text3")->text(), "15/01/2024");
}

} // namespace
} // namespace orvia
