/*
 * Checks the numbered icon pictures, the error image, the two wait banners and the logo by reading
 * each pixmap back as an image and testing its size, its colours and how much of it is painted.
 * Icons are looked up by number from 0 below IconList::Count, and numbers outside that range give
 * a null pixmap.
 */
#include "platform/IconList.h"

#include <QImage>
#include <QSet>
#include <gtest/gtest.h>

namespace IconList = orvia::platform::IconList;

namespace {

// Counts the pixels with any opacity after converting to ARGB32, so qAlpha reads them the same way
// whatever format the pixmap had. A 32 by 32 icon has 1024 pixels, so more than 102 must be
// painted to pass the test below.
int paintedPixels(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) > 0;
    return painted;
}

} // namespace

TEST(IconListTest, givesFortyEightPaintedIconsOfTheirSizes)
{
    QSet<QByteArray> distinct;
    for (int n = 0; n < IconList::Count; ++n) {
        const QPixmap icon = IconList::icon(n);
        ASSERT_FALSE(icon.isNull()) << n;
        // Icons 43 and 44 are 15 pixels square, 45 and 46 are 14, and every other one is 32.
        const QSize expected = n == 43 || n == 44 ? QSize(15, 15) : n == 45 || n == 46 ? QSize(14, 14) : QSize(32, 32);
        EXPECT_EQ(icon.size(), expected) << n;
        EXPECT_GT(paintedPixels(icon), icon.width() * icon.height() / 10) << "icon " << n << " is nearly empty";
        const QImage image = icon.toImage();
        // The raw image bytes are the key, so two icons count as one only when every byte matches.
        distinct.insert(QByteArray(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes()));
    }
    // 8 and 41 are both a printer; every other picture differs.
    EXPECT_EQ(distinct.size(), IconList::Count - 1);
}

TEST(IconListTest, outsideTheListIsNull)
{
    EXPECT_TRUE(IconList::icon(-1).isNull());
    EXPECT_TRUE(IconList::icon(48).isNull());
}

TEST(IconListTest, errorImageIsARedBall)
{
    const QImage image = IconList::errorImage().toImage();
    EXPECT_EQ(image.size(), QSize(32, 32));
    const QColor centre = image.pixelColor(16, 16);
    EXPECT_GT(centre.red(), 150);
    EXPECT_LT(centre.green(), 80);
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
}

TEST(IconListTest, bannersAndLogoHaveTheirSizes)
{
    EXPECT_EQ(IconList::waitBanner(1).size(), QSize(405, 67));
    EXPECT_EQ(IconList::waitBanner(2).size(), QSize(406, 67));
    const QColor band = IconList::waitBanner(1).toImage().pixelColor(200, 2);
    EXPECT_GT(band.blue(), band.red());
    EXPECT_FALSE(IconList::logo().isNull());
}
