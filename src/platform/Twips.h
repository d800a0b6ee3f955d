#pragma once

#include <QRect>
#include <QtGlobal>

// Window layouts are given in twips, 1440 to the inch: 15 to a pixel of a
// 96-dpi screen.
namespace orvia::platform::Twips {

inline constexpr int PerPixel = 15;

inline int toPixels(int twips)
{
    return qRound(double(twips) / PerPixel);
}

inline QRect toPixels(int left, int top, int width, int height)
{
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

} // namespace orvia::platform::Twips
