/*
 * Decides whether one field value meets the criterion. Null cases are settled first. BeginsWith
 * compares text prefixes, and every other operator reads the sign of compareValues.
 */
#include "db/Criterion.h"

#include "db/ColumnType.h"
#include "db/ValueOrder.h"

#include <QDate>

namespace orvia::db {

bool Criterion::matches(const QVariant &fieldValue) const
{
    const bool fieldNull = isNullValue(fieldValue);
    const bool valueNull = isNullValue(value);
    if (valueNull) {
        if (op == Op::Equal)
            return fieldNull;
        if (op == Op::NotEqual)
            return !fieldNull;
        return false;
    }
    if (fieldNull)
        return false;
    // A date field is tested as its dd/MM/yyyy text, so the value must match the start of the
    // day-first form and not the date's default string.
    if (op == Op::BeginsWith) {
        const QString text = fieldValue.typeId() == QMetaType::QDate
                                 ? fieldValue.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                 : fieldValue.toString();
        return text.startsWith(value.toString(), Qt::CaseInsensitive);
    }
    const int order = compareValues(fieldValue, value);
    switch (op) {
    case Op::Equal:
        return order == 0;
    case Op::NotEqual:
        return order != 0;
    case Op::Less:
        return order < 0;
    case Op::Greater:
        return order > 0;
    case Op::LessOrEqual:
        return order <= 0;
    case Op::GreaterOrEqual:
        return order >= 0;
    case Op::BeginsWith:
        break;
    }
    return false;
}

} // namespace orvia::db
