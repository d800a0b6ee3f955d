/*
 * Checks CalcoloKcal's daily need by sex and the activity factor taken from the ticked boxes.
 */
#include "app/CalcoloKcal.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

TEST(CalcoloKcal, mifflinStJeorBySexWithTheHeaviestTickedActivity)
{
    using CalcoloKcal::Sesso;
    // 10·70 + 6.25·175 − 5·40 + 5 = 1598.75; the female formula subtracts 161 instead, giving
    // 1432.75.
    EXPECT_DOUBLE_EQ(CalcoloKcal::fabbisogno(Sesso::Maschio, 70, 175, 40), 1598.75);
    EXPECT_DOUBLE_EQ(CalcoloKcal::fabbisogno(Sesso::Femmina, 70, 175, 40), 1432.75);
    EXPECT_DOUBLE_EQ(CalcoloKcal::fabbisogno(Sesso::Nessuno, 70, 175, 40), 0.0);
    EXPECT_DOUBLE_EQ(CalcoloKcal::fattoreAttivita({false, false, false, false}), 1.0);
    // The heaviest ticked box sets the factor.
    EXPECT_DOUBLE_EQ(CalcoloKcal::fattoreAttivita({true, false, true, false}), 1.725);
    EXPECT_DOUBLE_EQ(CalcoloKcal::fattoreAttivita({false, false, false, true}), 1.9);
}

} // namespace
} // namespace orvia
