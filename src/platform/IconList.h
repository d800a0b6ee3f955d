#pragma once

#include <QPixmap>

// The pictures the program draws for itself: the 48 icons the extended box
// can show, the error image, the wait-window banners and the logo.
namespace orvia::platform::IconList {

inline constexpr int Count = 48;

// Icon n (0..47): 32 x 32, except the small check boxes and option diamonds
// 43..46 (15 x 15 and 14 x 14). A null pixmap outside the list.
QPixmap icon(int n);
// A red ball, 32 x 32.
QPixmap errorImage();
// Banner 1 (405 x 67) or 2 (406 x 67): a computer and a dish antenna on a blue band.
QPixmap waitBanner(int n);
QPixmap logo();

} // namespace orvia::platform::IconList
