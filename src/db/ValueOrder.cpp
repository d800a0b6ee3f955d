/*
 * Implements the ordering and the text equality declared in the header. compareValues tries Null,
 * then numbers, then dates, then case-insensitive text, in that order; the helpers turn each kind
 * into something comparable.
 */
#include "db/ValueOrder.h"

#include "db/ColumnType.h"
#include "db/SqlShape.h"

#include <QDateTime>

namespace orvia::db {

bool isNumberValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool equalNoCase(const QString &left, const QString &right)
{
    // The engine folds text as it folds names.
    return left.size() == right.size() && nameKey(left) == nameKey(right);
}

namespace {

bool isDate(const QVariant &value)
{
    return value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime;
}

QDateTime asDateTime(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    return value.toDateTime();
}

template <typename T> int order(const T &left, const T &right)
{
    return left < right ? -1 : (right < left ? 1 : 0);
}

bool readNumber(const QVariant &value, double &number)
{
    if (isNumberValue(value)) {
        number = value.toDouble();
        return true;
    }
    QString text = value.toString().trimmed();
    if (!text.contains(QLatin1Char('.')))
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    number = text.toDouble(&ok);
    return ok;
}

} // namespace

int compareValues(const QVariant &left, const QVariant &right)
{
    const bool leftNull = isNullValue(left);
    const bool rightNull = isNullValue(right);
    if (leftNull || rightNull)
        return order(int(!leftNull), int(!rightNull));
    if (isNumberValue(left) || isNumberValue(right)) {
        double a = 0;
        double b = 0;
        // If either side fails to read as a number, the values go on to the date and text checks.
        // Example: 5 against "abc" compares "5" with "abc" as text.
        if (readNumber(left, a) && readNumber(right, b))
            return order(a, b);
    }
    if (isDate(left) && isDate(right))
        return order(asDateTime(left), asDateTime(right));
    // The sign of the comparison is reduced to -1, 0 or 1.
    const int text = QString::compare(left.toString(), right.toString(), Qt::CaseInsensitive);
    return order(text, 0);
}

} // namespace orvia::db
