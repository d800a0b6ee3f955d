/*
 * Checks markersFor, which marks a date as a week start on days 1, 8, 15 and 23 of any month, and
 * as a month start on day 1 alone.
 */
#include "weight/WeighingMarkers.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

struct MarkerCase
{
    QDate day;
    bool week;
    bool month;
};

TEST(WeighingMarkers, markWeeksOnDays1_8_15_23_andMonthsOnDay1Only)
{
    // Day 22 is unmarked while 23 is marked, so the weeks are fixed days, not steps of seven. 31
    // March and 29 February show that month ends carry no mark.
    const MarkerCase cases[] = {
        {QDate(2024, 3, 1), true, true},   {QDate(2024, 3, 2), false, false},
        {QDate(2024, 3, 8), true, false},  {QDate(2024, 3, 15), true, false},
        {QDate(2024, 3, 22), false, false}, {QDate(2024, 3, 23), true, false},
        {QDate(2024, 3, 31), false, false}, {QDate(2024, 2, 29), false, false},
    };
    for (const MarkerCase &c : cases) {
        const WeighingMarkers markers = markersFor(c.day);
        EXPECT_EQ(markers.week, c.week) << c.day.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(markers.month, c.month) << c.day.toString(Qt::ISODate).toStdString();
    }
}

} // namespace
} // namespace orvia
