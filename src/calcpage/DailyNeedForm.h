#pragma once

#include "calcpage/PageText.h"

#include <QStringList>

namespace orvia {

// The daily-need calculator form, from "<form>" to "</form>": age, height,
// weight, sex, activity and sleep in, the need and its nutrients out. Both
// pages carry it; the short page lays out its result cells more roomily and
// has one line more.
QStringList dailyNeedFormLines(PageForm form);

} // namespace orvia
