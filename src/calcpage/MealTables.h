#pragma once

#include <QStringList>

namespace orvia {

// The meal diary of the calorie page: the outer table with its note row, the
// opening of the diary form, and the breakfast, lunch, snack and dinner tables
// with the prose rows between them, up to the dinner row's "</tr>".
//
// Each food row holds a meal list (A1 ... D7) and the boxes that calc2 reads
// and fills by name: grams <list>g, then water h, kcal k, carbohydrates c,
// proteins p and fats f; each totals row the boxes <meal>th ... <meal>tf.
QStringList mealDiaryLines();

} // namespace orvia
