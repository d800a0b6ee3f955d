#include "db/UpdateByKey.h"

#include "db/Connection.h"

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

} // namespace orvia::db
