#pragma once

#include "MenuDb.h"
#include "ScriptedRandom.h"
#include "menugen/DishPools.h"
#include "menugen/MenuGenerator.h"
#include "platform/ProgramFolder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace orvia {

// A few dishes of each pool: breakfasts C1-C3, snacks S1-S2, bread B1-B3 and
// the "menu" dishes: side dishes K1-K3, pasta P1-P3, meat M1-M2, fish F1-F2,
// sandwiches N1-N2, one-dish meals U1-U3, added in this order (so in ID order).
struct Catalogue
{
    QStringList side, pasta, meat, fish, sandwiches, oneDish;

    static Catalogue seed(MenuDb &db);
};

// The catalogue, the window's pools opened on it and a program folder for
// the settings file.
class GeneratorFixture : public ::testing::Test
{
protected:
    void seedCatalogue() { catalogue = Catalogue::seed(db); }
    // The pools as the window's load opens them.
    void loadWindow() { pools = DishPools::open(db.connection()); }

    GenerationResult generate(const QString &from, const QString &to, MealRequest lunch = {},
                              MealRequest dinner = {}, bool favourites = false);

    MenuDb db;
    QTemporaryDir dir;
    platform::ProgramFolder folder{dir.path()};
    ScriptedRandom random;
    DishPools pools;
    Catalogue catalogue;
};

} // namespace orvia
