#pragma once

#include "menugen/Course.h"
#include "menugen/DishPool.h"

#include <array>

namespace orvia {

// The ten dish pools of the menu generation window.
enum class Pool {
    Colazione,   // ColazioneRs
    Spuntino,    // SpuntinoRs
    Carne,       // CarneRs
    Pesce,       // PesceRs
    Panino,      // PaninoRs
    Pasta,       // PastaRs
    PiattoUnico, // PiattoUnicoRs
    Contorno,    // ContornoRs
    Generico,    // GenericoRs
    Pane,        // PaneRs
};

// The pools the window opens at its load and keeps, each with its current
// row, while it stays loaded. A value: the generator works on a copy and
// hands it back only when its writes are stored.
class DishPools
{
public:
    static constexpr int Count = 10;

    // The pools as the window's load opens them: breakfasts and snacks less
    // their own seven placeholders, the course categories, side dishes and
    // bread by category, and the main courses of a meal without a course
    // (Generico): every "menu" dish but the side dishes and breads, which
    // the day serves beside it; by `Ordine` where the window orders them
    // (then by ID, so ties are stable).
    static DishPools open(db::Connection &connection);

    // Favourites mode: breakfasts and snacks less all fourteen placeholders,
    // the course, side-dish and generic pools (the latter still without side
    // dishes and breads) restricted to favourite dishes, each falling back to
    // all its dishes when it has no favourite. The bread pool is kept as it
    // stands.
    void reopenForFavourites(db::Connection &connection);
    // Each pool follows the file, keeping its turn (DishPool::follow).
    void follow(db::Connection &connection);

    DishPool &operator[](Pool pool) { return m_pools[static_cast<size_t>(pool)]; }
    const DishPool &operator[](Pool pool) const { return m_pools[static_cast<size_t>(pool)]; }

    // The pool of a course's dishes; Generico for Course::None.
    static Pool poolOf(Course course);
    // The dishes a pool holds, for messages: "di tipo \"Colazione\"",
    // "della categoria \"Pane\"", ...
    static QString description(Pool pool);

    // The "menu" dishes of every category but the course's, the side dishes'
    // and the breads', by `Ordine`, then ID: the main courses a meal gets on
    // the days its course is not served.
    static PoolQuery alternativeQuery(Course course);

private:
    std::array<DishPool, Count> m_pools;
};

} // namespace orvia
