/*
 * Tests the chart grouping menu: a fresh menu opens ungrouped with the set-up caption, and each
 * row of a table of choices is played on a new menu and must leave the expected checks, caption,
 * tooltip and grouping. Choosing the grouping already checked again unchecks it, and months and
 * weeks never stay checked together.
 */
#include "weight/ChartGrouping.h"

#include <gtest/gtest.h>

#include <functional>

namespace orvia {
namespace {

using Choice = void (ChartGroupingMenu::*)();

// One row of the check table: the choices made in order, the checks expected afterwards, and the
// caption that the tooltip must match as well.
struct GroupingCase
{
    const char *what;
    std::vector<Choice> choices;
    bool months;
    bool weeks;
    const char *caption;
};

TEST(ChartGroupingMenu, opensUngroupedWithTheSetUpCaption)
{
    const ChartGroupingMenu menu;
    EXPECT_EQ(menu.grouping(), ChartGrouping::None);
    EXPECT_FALSE(menu.monthsChecked());
    EXPECT_FALSE(menu.weeksChecked());
    EXPECT_EQ(menu.caption(), "Setta la Stampa del Grafico");
    EXPECT_EQ(menu.tooltip(), "Stampa grafico normale");
}

TEST(ChartGroupingMenu, choicesFollowTheCheckTable)
{
    const Choice months = &ChartGroupingMenu::chooseMonths;
    const Choice weeks = &ChartGroupingMenu::chooseWeeks;
    const Choice none = &ChartGroupingMenu::chooseUngrouped;
    // For example, "weeks then months" ends with only months checked, since the second choice
    // replaces the first.
    const GroupingCase cases[] = {
        {"months", {months}, true, false, "Stampa grafico Raggruppato a Mesi"},
        {"months twice", {months, months}, false, false, "Stampa grafico normale"},
        {"weeks", {weeks}, false, true, "Stampa grafico Raggruppato a Settimane"},
        {"weeks twice", {weeks, weeks}, false, false, "Stampa grafico normale"},
        {"weeks then months", {weeks, months}, true, false, "Stampa grafico Raggruppato a Mesi"},
        {"months then weeks", {months, weeks}, false, true, "Stampa grafico Raggruppato a Settimane"},
        {"months then ungrouped", {months, none}, false, false, "Stampa grafico normale"},
        {"ungrouped", {none}, false, false, "Stampa grafico normale"},
    };
    for (const GroupingCase &c : cases) {
        ChartGroupingMenu menu;
        // Each choice is a member-function pointer called on this row's own menu, so no row sees
        // another's state.
        for (const Choice choice : c.choices)
            (menu.*choice)();
        EXPECT_EQ(menu.monthsChecked(), c.months) << c.what;
        EXPECT_EQ(menu.weeksChecked(), c.weeks) << c.what;
        EXPECT_EQ(menu.caption(), QString::fromUtf8(c.caption)) << c.what;
        EXPECT_EQ(menu.tooltip(), QString::fromUtf8(c.caption)) << c.what;
        // Months come first, then weeks, and neither checked means None; no row expects both
        // checked.
        const ChartGrouping expected = c.months ? ChartGrouping::Months
                                       : c.weeks ? ChartGrouping::Weeks
                                                 : ChartGrouping::None;
        EXPECT_EQ(menu.grouping(), expected) << c.what;
    }
}

} // namespace
} // namespace orvia
