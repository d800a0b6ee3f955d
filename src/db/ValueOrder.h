#pragma once

#include <QString>
#include <QVariant>

namespace orvia::db {

// Orders two field values as the database does for its texts: Null before
// everything, numbers by value, dates by date, texts without regard to case.
// A text compared with a number compares as a number when it reads as one.
// Returns <0, 0 or >0.
int compareValues(const QVariant &left, const QVariant &right);

// Whether two texts are equal as a text column of the database compares
// them (COLLATE NOCASE): its ASCII letters without regard to case, every
// other character as it stands ("é" and "É" are two).
bool equalNoCase(const QString &left, const QString &right);

// Whether a value is a number of any of the kinds a field may hold.
bool isNumberValue(const QVariant &value);

} // namespace orvia::db
