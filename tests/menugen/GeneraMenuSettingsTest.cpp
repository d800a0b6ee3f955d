/*
 * Tests the menu-generation window's settings through the fixture's open, tick, type and click
 * helpers, then reads back the boxes, buttons, panels and grid. Ticking a course unticks the other
 * courses of the same meal only, and unticking it leaves that meal with no course at all. A period
 * option derives the end from the start and writes it into both Text2 and Text4. Typing into
 * either range mirrors it into the other range's box and updates the Command2 caption. Only typing
 * into the review range shows Frame2 and refreshes its grid at each keystroke.
 */
#include "GeneraMenuFixture.h"

#include <QTest>

namespace orvia {
namespace {

namespace Answer = platform::Answer;
using platform::testing::BoxMatch;

// Check7 and Check3 share lunch, so ticking Check3 drops Check7, while Check11 of dinner stays
// ticked. Unticking Check3 then leaves every listed box off, because no other course is ticked
// back in its place.
TEST_F(GeneraMenuTest, tickingACourse_untickesTheOtherCoursesOfItsMealOnly)
{
    GeneraMenu &window = open();
    tick(window, "Check7");  // lunch: Carne
    tick(window, "Check11"); // dinner: Carne
    tick(window, "Check3");  // lunch: Pesce
    EXPECT_FALSE(check(window, "Check7")->isChecked());
    EXPECT_TRUE(check(window, "Check3")->isChecked());
    EXPECT_TRUE(check(window, "Check11")->isChecked());

    tick(window, "Check3", false);
    for (const char *name : {"Check8", "Check1", "Check2", "Check3", "Check7"})
        EXPECT_FALSE(check(window, name)->isChecked()) << name;
    EXPECT_TRUE(check(window, "Check11")->isChecked());
}

struct PeriodCase
{
    const char *start;
    const char *option;
    const char *end;
};

TEST_F(GeneraMenuTest, periodOptions_setTheEndFromTheStart)
{
    // Periodo(0) adds seven days (15/01 to 22/01). Periodo(1) adds a month (15/01 to 15/02), and a
    // start whose day the next month lacks lands on the month after (31/01 to 31/03). Periodo(2)
    // adds a year.
    const PeriodCase cases[] = {
        {"15/01/2024", "Periodo(0)", "22/01/2024"}, {"31/01/2024", "Periodo(1)", "31/03/2024"},
        {"31/03/2024", "Periodo(1)", "31/05/2024"}, {"15/01/2024", "Periodo(1)", "15/02/2024"},
        {"15/01/2024", "Periodo(2)", "15/01/2025"}, {"29/02/2024", "Periodo(2)", "29/02/2025"},
    };
    GeneraMenu &window = open();
    for (const PeriodCase &c : cases) {
        // The cases share one window, so the trace names the option and start of a failing step.
        SCOPED_TRACE(c.option + std::string(" from ") + c.start);
        type(window, "Text1", QString::fromLatin1(c.start));
        // Clicking the option already chosen works the end out again.
        click(window, QString::fromLatin1(c.option));
        // The end is checked in both range boxes because the option sets the generation end and
        // the review end together.
        EXPECT_EQ(box(window, "Text2")->text(), QString::fromLatin1(c.end));
        EXPECT_EQ(box(window, "Text4")->text(), QString::fromLatin1(c.end));
    }
}

// The fixed end 22/01/2024 is kept even though it now lies three weeks past the new start, while
// the start is copied into Text3.
TEST_F(GeneraMenuTest, changingTheStart_leavesTheEndWhereItWas)
{
    GeneraMenu &window = open();
    type(window, "Text1", "01/01/2024");
    EXPECT_EQ(box(window, "Text2")->text(), "22/01/2024");
    EXPECT_EQ(box(window, "Text3")->text(), "01/01/2024");
}

TEST_F(GeneraMenuTest, periodOptionOnAStartThatIsNoDate_saysSoAndKeepsTheEnd)
{
    GeneraMenu &window = open();
    type(window, "Text1", "31/02/2024");
    // The expectation is registered before the click because the click raises the "KO" box naming
    // the bad text, and the scripted answer closes it.
    t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QStringLiteral("KO"), QStringLiteral("31/02/2024")});
    click(window, "Periodo(1)");
    // The end keeps its opening value, 22/01/2024.
    EXPECT_EQ(box(window, "Text2")->text(), "22/01/2024");
}

TEST_F(GeneraMenuTest, typingIntoTheGenerationRange_mirrorsItWithoutReviewing)
{
    GeneraMenu &window = open();
    type(window, "Text2", "20/01/2024");
    EXPECT_EQ(box(window, "Text4")->text(), "20/01/2024");
    // The caption joins the untouched start 15/01/2024 with the typed end.
    EXPECT_EQ(child<QPushButton>(window, "Command2")->text(), "Cancella Blocco 15/01/2024 al 20/01/2024");
    EXPECT_TRUE(panelVisible(window, "Frame1"));
    EXPECT_FALSE(panelVisible(window, "Frame2"));
}

TEST_F(GeneraMenuTest, typingIntoTheReviewRange_mirrorsItAndReviewsAtEveryKeystroke)
{
    // The menu days cover 10 to 31 January, so every day of the ranges below has a row to show.
    addMenuDays(QDate(2024, 1, 10), QDate(2024, 1, 31));
    GeneraMenu &window = open();
    type(window, "Text4", "18/01/2024");
    EXPECT_EQ(box(window, "Text2")->text(), "18/01/2024");
    EXPECT_EQ(child<QPushButton>(window, "Command2")->text(), "Cancella Blocco 15/01/2024 al 18/01/2024");
    EXPECT_TRUE(panelVisible(window, "Frame2"));
    EXPECT_FALSE(panelVisible(window, "Frame1"));
    // The grid's first column lists each day from 15/01 to 18/01, both ends included: 4 rows.
    EXPECT_EQ(gridColumn(window, 0), QStringList({"15/01/2024", "16/01/2024", "17/01/2024", "18/01/2024"}));

    // Half a date: the grid keeps its rows and nothing is said.
    type(window, "Text3", "1");
    EXPECT_EQ(box(window, "Text1")->text(), "1");
    EXPECT_EQ(gridColumn(window, 0).size(), 4);
    // keyClicks appends to the "1" already typed, so the start becomes 12/01/2024 and the grid
    // grows to 12 through 18 January: 7 rows.
    QTest::keyClicks(box(window, "Text3"), "2/01/2024");
    EXPECT_EQ(box(window, "Text1")->text(), "12/01/2024");
    EXPECT_EQ(gridColumn(window, 0).size(), 7);
    // No message box was raised for the half-typed date.
    EXPECT_TRUE(t.dialogs.records().empty());
}

} // namespace
} // namespace orvia
