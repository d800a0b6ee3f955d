#pragma once

#include <QSize>

namespace orvia::bench {

// The size the diet sheet opens at. Its baseline shows its window at this
// size, so that both paint as many pixels; the sheet's opening fails when the
// sheet opens at another.
inline constexpr QSize DietSheetSize(1000, 720);

} // namespace orvia::bench
