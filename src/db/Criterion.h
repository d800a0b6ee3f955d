#pragma once

#include <QString>
#include <QVariant>

namespace orvia::db {

// A comparison of one field with a value, used by Find and Filter. Texts
// compare without regard to case; BeginsWith matches a text that starts with
// the value, every character of which is taken literally ("%", "_" and "*"
// are no wildcards). A Null value matches only Null fields with Equal and
// only non-Null fields with NotEqual; other comparisons never match Null.
struct Criterion
{
    enum class Op { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual, BeginsWith };

    QString column;
    Op op = Op::Equal;
    QVariant value;

    bool matches(const QVariant &fieldValue) const;
};

} // namespace orvia::db
