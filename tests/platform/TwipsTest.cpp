/*
 * Checks that Twips::toPixels divides by 15 and rounds to the nearest pixel, so 6250 gives 416.67
 * and then 417, while 7 gives 0 and 8 gives 1.
 */
#include "platform/Twips.h"

#include <gtest/gtest.h>

namespace Twips = orvia::platform::Twips;

TEST(TwipsTest, fifteenTwipsMakeAPixel_roundedToTheNearest)
{
    const int cases[][2] = {{0, 0}, {15, 1}, {150, 10}, {6250, 417}, {1900, 127}, {7, 0}, {8, 1}, {-150, -10}};
    for (const auto &c : cases)
        EXPECT_EQ(Twips::toPixels(c[0]), c[1]) << c[0];
    // Each of x, y, width and height is converted on its own: 1170/15=78 and 4815/15=321.
    EXPECT_EQ(Twips::toPixels(1170, 120, 4815, 5535), QRect(78, 8, 321, 369));
}
