/*
 * Holds the ID and name of the dishes a stored query returns and hands them out in turn through
 * next(), wrapping around. requery reloads the list and restarts the turn at the first dish.
 * follow brings the list up to date with the file: it keeps the dishes still there in their order,
 * renames them as stored, adds new ones at the end, and keeps the turn on the same dish.
 */
#include "menugen/DishPool.h"

#include "db/Connection.h"

#include <QHash>
#include <QSet>

namespace orvia {

namespace {

// A row of the pool's query: ID and Piatto, the name as the file holds it.
DishPool::Dish dishOf(const QVariantList &row)
{
    return {row.value(0).toLongLong(), db::TextAsRead::fromStored(row.value(1))};
}

} // namespace

DishPool DishPool::open(db::Connection &connection, PoolQuery query)
{
    DishPool pool;
    pool.m_query = std::move(query);
    pool.requery(connection);
    return pool;
}

void DishPool::requery(db::Connection &connection)
{
    // The whole list is replaced, and the turn goes back to the first dish.
    const QList<QVariantList> rows = connection.queryAsHeld(m_query.sql, m_query.params);
    m_dishes.clear();
    m_dishes.reserve(rows.size());
    for (const QVariantList &row : rows)
        m_dishes.push_back(dishOf(row));
    m_position = 0;
}

void DishPool::follow(db::Connection &connection)
{
    // A pool without a query has nothing to follow.
    if (m_query.sql.isEmpty())
        return;
    QHash<qint64, db::TextAsRead> inFile;
    std::vector<Dish> newDishes;
    QSet<qint64> held;
    for (const Dish &dish : m_dishes)
        held.insert(dish.id);
    // inFile maps each ID now in the file to its stored name; newDishes keeps, in query order, the
    // IDs the pool did not hold.
    for (const QVariantList &row : connection.queryAsHeld(m_query.sql, m_query.params)) {
        const Dish dish = dishOf(row);
        inFile.insert(dish.id, dish.piatto);
        if (!held.contains(dish.id))
            newDishes.push_back(dish);
    }

    // The dish the turn goes on from: the current one, or the next still held.
    std::optional<qint64> current;
    // The search starts at the current position and wraps around. With 4 dishes, position 2 and
    // dish 2 gone, the turn moves to dish 3 if that one is still in the file.
    for (int k = 0; k < size() && !current; ++k) {
        const qint64 id = m_dishes[static_cast<size_t>((m_position + k) % size())].id;
        if (inFile.contains(id))
            current = id;
    }
    std::vector<Dish> followed;
    for (const Dish &dish : m_dishes) {
        if (const auto found = inFile.constFind(dish.id); found != inFile.constEnd()) {
            // This is true only when current holds this ID.
            if (dish.id == current)
                m_position = static_cast<int>(followed.size());
            followed.push_back({dish.id, *found});
        }
    }
    // If none of the held dishes remains, the turn restarts at the first.
    if (!current)
        m_position = 0;
    // New dishes go after the surviving ones, so their turn comes after them.
    followed.insert(followed.end(), newDishes.begin(), newDishes.end());
    m_dishes = std::move(followed);
}

std::optional<db::TextAsRead> DishPool::next()
{
    if (m_dishes.empty())
        return std::nullopt;
    const db::TextAsRead piatto = m_dishes[static_cast<size_t>(m_position)].piatto;
    // After the last dish the turn wraps to 0.
    m_position = (m_position + 1) % size();
    return piatto;
}

} // namespace orvia
