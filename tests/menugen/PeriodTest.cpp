/*
 * Checks that periodEnd turns a start date and a week, month or year option into an end date
 * written as dd/MM/yyyy, and gives no value when the start is no date.
 */
#include "menugen/Period.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

TEST(Period, eachOption_setsTheEndFromTheStart)
{
    // A week adds seven days even across a year, 5/1/2024 comes back padded as 05/02/2024, and a
    // month from 31/01/2024 ends on 31/03/2024.
    struct Case
    {
        Period period;
        const char *start;
        const char *end;
    } const cases[] = {
        {Period::Week, "15/01/2024", "22/01/2024"},   {Period::Week, "28/12/2023", "04/01/2024"},
        {Period::Month, "15/01/2024", "15/02/2024"},  {Period::Month, "31/01/2024", "31/03/2024"},
        {Period::Month, "31/03/2024", "31/05/2024"},  {Period::Month, "5/1/2024", "05/02/2024"},
        {Period::Year, "15/01/2024", "15/01/2025"},   {Period::Year, "29/02/2024", "29/02/2025"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(periodEnd(c.period, QString::fromLatin1(c.start)), QString::fromLatin1(c.end)) << c.start;
}

TEST(Period, startThatIsNoDate_givesNoEnd)
{
    // Empty text, a date without its year and 31 February each count as no date.
    for (const char *start : {"", "15/01", "31/02/2024", "oggi"})
        EXPECT_FALSE(periodEnd(Period::Week, QString::fromLatin1(start)).has_value()) << start;
}

} // namespace
} // namespace orvia
