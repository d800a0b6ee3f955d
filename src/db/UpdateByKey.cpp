/*
 * Guards writes against rows that another program changed after they were shown. updateByKey
 * checks a write's row count, requireRowsAsShown compares key sets, and both throw the error that
 * rowGone builds.
 */
#include "db/UpdateByKey.h"

#include "db/Connection.h"

#include <algorithm>

namespace orvia::db {

Error rowGone(const QString &description)
{
    return description.isEmpty() ? Error::rowDeletedElsewhere() : Error(Error::RowChanged, description);
}

int updateByKey(Connection &connection, const QString &sql, const QVariantList &params, const QString &description)
{
    const int changed = connection.execute(sql, params);
    if (changed == 0)
        throw rowGone(description);
    return changed;
}

void requireRowsAsShown(Connection &connection, const QString &selectKeys, const QVariantList &params,
                        QList<qint64> shown, const QString &gone, const QString &changed)
{
    QList<qint64> held;
    for (const QVariantList &row : connection.query(selectKeys, params))
        held.append(row.value(0).toLongLong());
    // Both lists are sorted so the order the query returns does not matter; duplicates still
    // count. Example: held {3,1} and shown {1,3} are equal.
    std::sort(held.begin(), held.end());
    std::sort(shown.begin(), shown.end());
    if (held == shown)
        return;
    if (held.isEmpty())
        throw rowGone(gone);
    throw Error(Error::RowChanged, changed);
}

} // namespace orvia::db
