/*
 * Null on either side never matches; otherwise two values match when db::compareValues finds them
 * equal.
 */
#include "widgets/SameValue.h"

#include "db/ColumnType.h"
#include "db/ValueOrder.h"

namespace orvia::widgets {

bool sameValue(const QVariant &a, const QVariant &b)
{
    if (db::isNullValue(a) || db::isNullValue(b))
        return false;
    return db::compareValues(a, b) == 0;
}

} // namespace orvia::widgets
