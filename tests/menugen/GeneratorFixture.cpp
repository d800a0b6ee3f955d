/*
 * Fills a test database with a fixed catalogue of dishes and runs one menu generation over it with
 * the fixture's pools, folder and scripted random source.
 */
#include "GeneratorFixture.h"

namespace orvia {

// Adds the dishes in a set order, so their IDs follow that order. Breakfast, snack and bread
// dishes are not kept in the returned lists; only the menu pools' names from addMenuDishes are.
Catalogue Catalogue::seed(MenuDb &db)
{
    Catalogue c;
    for (const char *name : {"C1", "C2", "C3"})
        db.addDish(QString::fromLatin1(name), QStringLiteral("Colazione"));
    for (const char *name : {"S1", "S2"})
        db.addDish(QString::fromLatin1(name), QStringLiteral("Spuntino"));
    for (const char *name : {"B1", "B2", "B3"})
        db.addDish(QString::fromLatin1(name), QStringLiteral("Pane"), QStringLiteral("Pane"));
    c.side = db.addMenuDishes(QStringLiteral("K"), QStringLiteral("Contorno"), 3);
    c.pasta = db.addMenuDishes(QStringLiteral("P"), QStringLiteral("Pasta - Minestra"), 3);
    c.meat = db.addMenuDishes(QStringLiteral("M"), QStringLiteral("Carne"), 2);
    c.fish = db.addMenuDishes(QStringLiteral("F"), QStringLiteral("Pesce"), 2);
    c.sandwiches = db.addMenuDishes(QStringLiteral("N"), QStringLiteral("Panino - Pizza"), 2);
    c.oneDish = db.addMenuDishes(QStringLiteral("U"), QStringLiteral("Piatto unico"), 3);
    return c;
}

// Packs the date texts, meal requests and favourites flag into one request. Each call builds a new
// MenuGenerator on the fixture's connection, folder and random source, and runs it on whatever
// pools loadWindow last opened.
GenerationResult GeneratorFixture::generate(const QString &from, const QString &to, MealRequest lunch,
                                            MealRequest dinner, bool favourites)
{
    GenerationRequest request;
    request.fromText = from;
    request.toText = to;
    request.lunch = std::move(lunch);
    request.dinner = std::move(dinner);
    request.favouritesOnly = favourites;
    MenuGenerator generator(db.connection(), folder, random);
    return generator.generate(request, pools);
}

} // namespace orvia
