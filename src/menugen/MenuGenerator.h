#pragma once

#include "menugen/Course.h"

#include <QString>
#include <QStringList>

namespace orvia {

namespace db {
class Connection;
}
namespace platform {
class ProgramFolder;
}

class DishPool;
class DishPools;
class RandomSource;

// What the settings panel asks of one meal: the ticked course, if any, and
// the text of that course's frequency box (read only when a course is ticked).
struct MealRequest
{
    Course course = Course::None;
    QString frequency;
};

// The inputs of one generation, as the window holds them.
struct GenerationRequest
{
    QString fromText; // the generation range, day texts
    QString toText;
    MealRequest lunch;
    MealRequest dinner;
    bool favouritesOnly = false; // "Solo Preferiti"
    bool synchronise = false;    // saved in the settings file only
};

struct GenerationResult
{
    bool ok = false;
    // Why nothing was generated: nothing was written then, and the pools are
    // as they were.
    QString error;
    // Menu days written.
    int days = 0;
};

// Fills the menu calendar (`Menu`) for a range: saves the settings file,
// rewrites the generation order of the generic pool's dishes (read at once)
// and of the side dishes' and breads' (read at the window's next load), and
// replaces the menu days of the range by one menu day per date, drawing each
// slot in turn from its pool. Lunch and dinner take their course on the first f days
// of every 7-day cycle counted from the start date (every day when f is 0 or
// 7 or more, never when negative) and a dish of another category on the
// others; a meal without a course takes a main course, never a side dish or a
// bread (those have slots of their own beside it). Before anything is written
// (the settings file included) every pool the settings will draw from must
// hold a dish (in favourites mode after the fallback to all the dishes of a
// pool without favourites); otherwise the generation is refused with a
// message naming each empty pool's meal and dishes. The database writes are
// one transaction, and every pool is read under it: the window's pools follow
// the file there, keeping their turn (DishPools::follow), so that another
// program's commit since they were read, its own generation included, comes
// wholly before this generation.
class MenuGenerator
{
public:
    MenuGenerator(db::Connection &connection, const platform::ProgramFolder &folder, RandomSource &random);

    // `pools` are the window's pools: on success they hold the dishes the
    // file held and stand where the last menu day left them; on failure they
    // are untouched.
    GenerationResult generate(const GenerationRequest &request, DishPools &pools);

private:
    // Gives each dish of the pool from its current row to its last a new
    // `Ordine`, drawn from the random numbers in the range of the pool's size.
    void reshuffle(const DishPool &pool);

    db::Connection &m_connection;
    const platform::ProgramFolder &m_folder;
    RandomSource &m_random;
};

} // namespace orvia
