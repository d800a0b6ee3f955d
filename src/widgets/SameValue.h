#pragma once

#include <QVariant>

namespace orvia::widgets {

// Whether two field values are the same for a bound widget: numbers by
// value whatever their type (an int key matches a qlonglong one), texts
// without regard to letter case, Null never matching anything.
bool sameValue(const QVariant &a, const QVariant &b);

} // namespace orvia::widgets
