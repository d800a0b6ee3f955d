/*
 * Writes the starter food categories and foods into the database in one transaction. Catalogue
 * groups become categories in order, each group's foods are inserted under its number, and the
 * excluded category comes last.
 */
#include "StarterData.h"

#include "calcpage/FoodCatalogue.h"
#include "db/Connection.h"
#include "db/Transaction.h"

#include <QStringLiteral>

namespace orvia {

void writeStarterData(db::Connection &connection)
{
    db::Transaction transaction(connection);
    const QString insertCategory =
        QStringLiteral("INSERT INTO CategorieMaster (ID, categorie) VALUES (?, ?)");
    const QString insertFood = QStringLiteral(
        "INSERT INTO Categorie (ID, TIPO, Alimento, Kcal, Acqua_G, Prot_tot_G, Lipidi_tot, Glucidi_tot, Fibre_alim) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");

    const QList<FoodGroup> &groups = FoodCatalogue::instance().groups();
    // Shared by all groups and pre-incremented, so the first food gets ID 1 and IDs keep rising
    // across groups. Groups of 3 and 2 foods give IDs 1–3 and 4–5.
    int foodId = 0;
    for (qsizetype g = 0; g < groups.size(); ++g) {
        // Group index 0 becomes category 1. Each food's TIPO repeats this number.
        const int category = int(g) + 1;
        connection.execute(insertCategory, {category, groups[g].name});
        for (const Food &food : groups[g].foods) {
            connection.execute(insertFood, {++foodId, category, food.name, FoodCatalogue::kcal(food),
                                            FoodCatalogue::water(food), FoodCatalogue::proteins(food),
                                            FoodCatalogue::fats(food), FoodCatalogue::carbohydrates(food),
                                            FoodCatalogue::fibre(food)});
        }
    }
    connection.execute(insertCategory, {excludedCategory, QStringLiteral("Esclusi dalle liste")});
    // Reached only if every insert succeeded. An exception from execute skips it.
    transaction.commit();
}

} // namespace orvia
