#include "menugen/DishPool.h"

#include "db/Connection.h"

namespace orvia {

DishPool DishPool::open(db::Connection &connection, PoolQuery query)
{
    DishPool pool;
    pool.m_query = std::move(query);
    pool.requery(connection);
    return pool;
}

void DishPool::requery(db::Connection &connection)
{
    const QList<QVariantList> rows = connection.query(m_query.sql, m_query.params);
    m_dishes.clear();
    m_dishes.reserve(rows.size());
    for (const QVariantList &row : rows)
        m_dishes.push_back({row.value(0).toLongLong(), row.value(1).toString()});
    m_position = 0;
}

std::optional<QString> DishPool::next()
{
    if (m_dishes.empty())
        return std::nullopt;
    const QString piatto = m_dishes[static_cast<size_t>(m_position)].piatto;
    m_position = (m_position + 1) % size();
    return piatto;
}

} // namespace orvia
