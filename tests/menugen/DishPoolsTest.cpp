#include "MenuDb.h"

#include "db/Connection.h"
#include "menugen/DishPools.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

QStringList names(const DishPool &pool)
{
    QStringList result;
    for (const DishPool::Dish &dish : pool.dishes())
        result << dish.piatto.shown;
    return result;
}

class DishPoolsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.addDish("Colazione 3", "Colazione");
        db.addDish("Latte", "colazione", {}, false, 2);
        db.addDish("Spuntino 2", "Colazione", {}, false, 1);
        db.addDish("Yogurt", "Spuntino");
        db.addDish("Spuntino 7", "SPUNTINO");
        db.addDish("Arrosto", "Menu", "Carne", false, 3);
        db.addDish("Bollito", "Menu", "carne", true, 1);
        db.addDish("Spezzatino", "Menu", "Carne", false, 1);
        db.addDish("Lasagne", "Menu", "Pasta - Minestra", false, 5);
        db.addDish("Minestrone", "Menu", "Pasta - Minestra", false, 1);
        db.addDish("Insalata", "Menu", "Contorno", false, 4);
        db.addDish("Rosetta", "Pane", "Pane");
        db.addDish("Pagnotta", "Pane", "Pane");
    }

    MenuDb db;
};

TEST_F(DishPoolsTest, windowLoad_ordersByOrdineThenIdAndLeavesOutOwnPlaceholders)
{
    const DishPools pools = DishPools::open(db.connection());
    struct Case
    {
        Pool pool;
        QStringList expected;
    } const cases[] = {
        // Breakfasts leave out only "Colazione 1" to "Colazione 7".
        {Pool::Colazione, {"Spuntino 2", "Latte"}},
        {Pool::Spuntino, {"Yogurt"}},
        {Pool::Carne, {"Bollito", "Spezzatino", "Arrosto"}},
        // Pasta and one-dish meals come in the table's order.
        {Pool::Pasta, {"Lasagne", "Minestrone"}},
        {Pool::PiattoUnico, {}},
        {Pool::Contorno, {"Insalata"}},
        // The main courses: the side dish has a pool of its own.
        {Pool::Generico, {"Bollito", "Spezzatino", "Minestrone", "Arrosto", "Lasagne"}},
        {Pool::Pane, {"Rosetta", "Pagnotta"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(names(pools[c.pool]), c.expected) << DishPools::description(c.pool).toStdString();
}

TEST_F(DishPoolsTest, favourites_restrictWithFallbackAndLeaveOutAllPlaceholders)
{
    DishPools pools = DishPools::open(db.connection());
    pools[Pool::Pane].next();
    pools.reopenForFavourites(db.connection());
    EXPECT_EQ(names(pools[Pool::Colazione]), QStringList({"Latte"}));
    EXPECT_EQ(names(pools[Pool::Carne]), QStringList({"Bollito"}));
    EXPECT_EQ(names(pools[Pool::Generico]), QStringList({"Bollito"}));
    EXPECT_EQ(names(pools[Pool::Pasta]), QStringList({"Minestrone", "Lasagne"}));
    EXPECT_EQ(names(pools[Pool::Contorno]), QStringList({"Insalata"}));
    // The bread pool is not reopened: it keeps its place.
    EXPECT_EQ(pools[Pool::Pane].position(), 1);
}

// A meal without a course gets its side dish and its bread beside the main
// course: the generic pool leaves out the "menu" dishes of those categories,
// whatever the case the data spells them in, in favourites mode too, where
// it falls back to every main course when only side dishes and breads are
// favourites. A "menu" dish without a category is a main course.
TEST_F(DishPoolsTest, genericPool_holdsMainCoursesOnly_inBothModes)
{
    db.addDish("Grissini", "Menu", "PANE", false, 0);
    db.addDish("Spinaci", "menu", "contorno", false, 0);
    db.addDish("Zuppa", "Menu", {}, false, 2);
    const QStringList mainCourses{"Bollito", "Spezzatino", "Minestrone", "Zuppa", "Arrosto", "Lasagne"};
    EXPECT_EQ(names(DishPools::open(db.connection())[Pool::Generico]), mainCourses);

    struct Case
    {
        const char *favourites;
        QStringList generic;
    } const cases[] = {
        {"'Zuppa', 'Bollito', 'Insalata', 'Spinaci', 'Grissini'", {"Bollito", "Zuppa"}},
        {"'Insalata', 'Spinaci', 'Grissini'", mainCourses},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.favourites);
        db.connection().execute(QStringLiteral("UPDATE Sostituisci SET Preferito = (Piatto IN (%1))")
                                    .arg(QString::fromLatin1(c.favourites)));
        DishPools pools = DishPools::open(db.connection());
        pools.reopenForFavourites(db.connection());
        EXPECT_EQ(names(pools[Pool::Generico]), c.generic);
        EXPECT_EQ(names(pools[Pool::Contorno]), QStringList({"Insalata", "Spinaci"}));
        EXPECT_TRUE(names(pools[Pool::Pane]).contains("Grissini"));
    }
}

// The side dish and the bread of type "menu" have slots of their own beside
// the main course, whatever the case of their categories.
TEST_F(DishPoolsTest, alternatives_holdTheMainCoursesOfOtherCategories)
{
    db.addDish("Grissini al sesamo", "menu", "PANE", false, 0);
    db.addDish("Spinaci", "Menu", "contorno", false, 0);
    const DishPool pool = DishPool::open(db.connection(), DishPools::alternativeQuery(Course::Carne));
    EXPECT_EQ(names(pool), QStringList({"Minestrone", "Lasagne"}));
}

TEST(DishPool, next_readsInTurnAndWrapsAndAnEmptyPoolGivesNothing)
{
    MenuDb db;
    for (const char *name : {"A", "B", "C"})
        db.addDish(name, "Menu", "Varie");
    DishPool pool = DishPool::open(db.connection(), {"SELECT ID, Piatto FROM Sostituisci ORDER BY ID", {}});
    QStringList drawn;
    for (int i = 0; i < 8; ++i)
        drawn << pool.next()->shown;
    EXPECT_EQ(drawn, QStringList({"A", "B", "C", "A", "B", "C", "A", "B"}));
    EXPECT_EQ(pool.position(), 2);
    EXPECT_FALSE(DishPool().next().has_value());
}

} // namespace
} // namespace orvia
