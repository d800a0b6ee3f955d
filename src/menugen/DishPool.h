#pragma once

#include "db/TextAsRead.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace orvia {

namespace db {
class Connection;
}

// The query a pool is opened on: rows of `Sostituisci` with ID and Piatto.
struct PoolQuery
{
    QString sql;
    QVariantList params;
};

// One dish pool of the menu generation: the dishes of a query read in turn,
// over and over. A snapshot of its rows with a current row, as the window's
// static recordsets were; copying a pool copies its rows and its place.
class DishPool
{
public:
    struct Dish
    {
        qint64 id = 0;
        // As the file holds it, so that a menu day names the very dish.
        db::TextAsRead piatto;
    };

    DishPool() = default;
    // Runs the query; the first row is current.
    static DishPool open(db::Connection &connection, PoolQuery query);
    // Runs its query again; the first row is current.
    void requery(db::Connection &connection);
    // Runs its query again and keeps its turn: the dishes the file still
    // holds stay in the order held, named as the file names them, those new
    // to the query come after them in its order, and the pool stands on the
    // dish it stood on, or on the next one of its turn the file still holds.
    // A pool never opened stays empty.
    void follow(db::Connection &connection);

    bool isEmpty() const { return m_dishes.empty(); }
    int size() const { return static_cast<int>(m_dishes.size()); }
    const std::vector<Dish> &dishes() const { return m_dishes; }
    // 0-based index of the current row (0 for an empty pool).
    int position() const { return m_position; }
    const PoolQuery &query() const { return m_query; }

    void moveFirst() { m_position = 0; }
    // The dish of the current row; the pool then moves on, from its last row
    // back to its first. Nothing when the pool has no dish.
    std::optional<db::TextAsRead> next();

private:
    PoolQuery m_query;
    std::vector<Dish> m_dishes;
    int m_position = 0;
};

} // namespace orvia
