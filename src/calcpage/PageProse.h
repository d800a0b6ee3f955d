#pragma once

#include <QStringList>

namespace orvia {

// The prose of the calorie page, one piece a page line; sentences are parted
// by "<br>" where the page wants a new paragraph.

// The introduction under the heading "Due conti per la orvia": energy balance,
// what a diet must hold, what the need depends on, 7,000 kcal a kg of fat.
QStringList introductionProse();
// The note above the meal diary: where the tables come from and who the
// estimates are for.
QStringList diaryNoteProse();
// The prose rows after the breakfast, lunch and snack tables.
QStringList breakfastProse();
QStringList lunchProse();
QStringList snackProse();

} // namespace orvia
