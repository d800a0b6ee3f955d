#pragma once

#include <QVariant>

namespace orvia::db {

// Orders two field values as the database does for its texts: Null before
// everything, numbers by value, dates by date, texts without regard to case.
// A text compared with a number compares as a number when it reads as one.
// Returns <0, 0 or >0.
int compareValues(const QVariant &left, const QVariant &right);

} // namespace orvia::db
