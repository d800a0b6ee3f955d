/*
 * Checks summarize, which turns the highest and lowest weights into texts with a decimal comma and
 * no trailing zeros, and works out the loss between them rounded to two decimals. Also checks
 * summaryLine, which builds the sentence for member 0 or member 1 from a name, a start date, a
 * start weight and that summary.
 */
#include "weight/WeightSummary.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

// 80,333 minus 80,001 is 0.332, which rounds to 0.33, while the max and min texts keep all three
// decimals.
TEST(WeightSummary, lossIsHighestMinusLowestRoundedToTwoDecimals)
{
    struct Case
    {
        WeightRange range;
        const char *max;
        const char *min;
        double lost;
    } const cases[] = {
        {{100, 80}, "100", "80", 20},
        {{80.2, 76.1}, "80,2", "76,1", 4.1},
        {{80, 76.5}, "80", "76,5", 3.5},
        {{80.333, 80.001}, "80,333", "80,001", 0.33},
        {{72, 72}, "72", "72", 0},
    };
    for (const Case &c : cases) {
        const WeightSummary summary = summarize(c.range);
        EXPECT_EQ(summary.maxText, QString::fromUtf8(c.max));
        EXPECT_EQ(summary.minText, QString::fromUtf8(c.min));
        EXPECT_DOUBLE_EQ(summary.lost, c.lost);
    }
}

// An empty range gives empty texts and no loss. The line then uses the start weight passed in and
// says 0 kg.
TEST(WeightSummary, emptyDiaryHasEmptyMaximumAndNoLoss)
{
    const WeightSummary summary = summarize({});
    EXPECT_TRUE(summary.maxText.isEmpty());
    EXPECT_TRUE(summary.minText.isEmpty());
    EXPECT_EQ(summary.lost, 0);
    EXPECT_EQ(summaryLine(0, "Selvira", "01/01/2024", "82", summary),
              "Selvira dal 01/01/2024 pesavi 82 - hai perso 0 kg.  ");
}

TEST(WeightSummary, memberTwoLineHasNoDashBeforeTheLoss)
{
    // Member 0's line has a dash before hai perso and member 1's has none; both end with two
    // spaces.
    const WeightSummary summary = summarize({80.2, 76.1});
    EXPECT_EQ(summaryLine(0, "Selvira", "01/01/2024", "82,5", summary),
              "Selvira dal 01/01/2024 pesavi 82,5 - hai perso 4,1 kg.  ");
    EXPECT_EQ(summaryLine(1, "Tobrin", "02/01/2024", "90", summary),
              "Tobrin dal 02/01/2024 pesavi 90 hai perso 4,1 kg.  ");
}

} // namespace
} // namespace orvia
