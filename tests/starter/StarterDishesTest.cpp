/*
 * Tests StarterDishes, which parses the plain-text dish table, and writeStarterDishes, which
 * stores a parsed table in a fixture database. In the table, "# tipo | categoria" opens a section,
 * an unindented line names a dish (a trailing '*' marks a favourite), indented lines give a food
 * with the grams for both members, and "= a | b" lines list a group of dishes. The refusal cases
 * check that a broken rule throws StarterDishesError naming its line. The write test checks the
 * Piatti, Sostituisci and GruppoPiattiSostituiti rows it produces.
 */
#include "StarterDishes.h"

#include "db/Connection.h"
#include "fixtures/FixtureDb.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

// Mixes a leading blank line, space and tab indentation, decimal grams, and a group line that
// spells a dish name in another case.
const QString SmallTable = QStringLiteral(
    "\n"
    "# Menu | Pasta - Minestra\n"
    "Tagliatelle al ragù *\n"
    "    Pasta all'uovo       70   100\n"
    "    Olio d'oliva          5  7.5\n"
    "Pasta e ceci\n"
    "\tCeci secchi           40    60\n"
    "\n"
    "# Menu | Pane\n"
    "Grissini\n"
    "    Grissini             25    35\n"
    "= tagliatelle al RAGÙ | Pasta e ceci\n");

TEST(StarterDishesParseTest, readsSectionsDishesFavouritesIngredientsAndGroups)
{
    const StarterDishes table = StarterDishes::parse(SmallTable);
    // The blank lines add nothing, and the '*' is not part of the stored name.
    ASSERT_EQ(table.dishes().size(), 3);
    const StarterDish &ragu = table.dishes()[0];
    EXPECT_EQ(ragu.name, QStringLiteral("Tagliatelle al ragù"));
    EXPECT_EQ(ragu.tipo, QStringLiteral("Menu"));
    EXPECT_EQ(ragu.categoria, QStringLiteral("Pasta - Minestra"));
    EXPECT_TRUE(ragu.favourite);
    ASSERT_EQ(ragu.ingredients.size(), 2);
    EXPECT_EQ(ragu.ingredients[1].food, QStringLiteral("Olio d'oliva"));
    EXPECT_EQ(ragu.ingredients[1].grams1, 5);
    EXPECT_EQ(ragu.ingredients[1].grams2, 7.5);
    EXPECT_FALSE(table.dishes()[1].favourite);
    EXPECT_EQ(table.dishes()[1].ingredients[0].food, QStringLiteral("Ceci secchi"));
    EXPECT_EQ(table.dishes()[2].categoria, QStringLiteral("Pane"));
    // A group names its dishes as the dish lines spell them.
    ASSERT_EQ(table.groups().size(), 1);
    EXPECT_EQ(table.groups()[0], QStringList({"Tagliatelle al ragù", "Pasta e ceci"}));
}

// One refusal case: the table text and a fragment that the error message must contain.
struct BadTable
{
    const char *name;
    const char *text;
    const char *message; // what the error must say, line included
};

// Lets gtest print a case by its name in failure output.
void PrintTo(const BadTable &table, std::ostream *os)
{
    *os << table.name;
}

class StarterDishesRefusalTest : public ::testing::TestWithParam<BadTable>
{
};

// A case passes only if parsing throws StarterDishesError with the fragment in its message; an
// accepted table is a failure.
TEST_P(StarterDishesRefusalTest, namesTheLineThatBreaksARule)
{
    try {
        StarterDishes::parse(QString::fromUtf8(GetParam().text));
        ADD_FAILURE() << "accepted";
    } catch (const StarterDishesError &error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
}

// Grams must be numbers above 0, and "inf", "INF" and "nan" are refused. Dish names clash
// regardless of case, as "POLLO" after "Pollo" and "a" after "A" show. Groups must come after
// every dish, and the last lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, StarterDishesRefusalTest,
    ::testing::Values(
        BadTable{"unknownFood", "# Menu | Carne\nPollo\n    Pollo arrosto    120 170\n",
                 "line 3: \"Pollo arrosto\" is not a food of the catalogue"},
        BadTable{"foodInAnotherCase", "# Menu | Carne\nPollo\n    pollo arrosto senza pelle  120 170\n",
                 "line 3: \"pollo arrosto senza pelle\" is not a food"},
        BadTable{"zeroGrams", "# Menu | Carne\nPollo\n    Coniglio  120 0\n",
                 "line 3: \"0\" is not a number of grams above 0"},
        BadTable{"gramsNotANumber", "# Menu | Carne\nPollo\n    Coniglio  cento 150\n",
                 "line 3: \"cento\" is not a number"},
        BadTable{"infiniteGrams", "# Menu | Carne\nPollo\n    Coniglio  120 150\n    Vitello  inf 150\n",
                 "line 4: \"inf\" is not a number of grams above 0"},
        BadTable{"gramsNotANumberAtAll", "# Menu | Carne\nPollo\n    Coniglio  120 nan\n",
                 "line 3: \"nan\" is not a number of grams above 0"},
        BadTable{"infiniteGramsOfMemberTwo", "# Menu | Carne\nPollo\n    Coniglio  120 INF\n",
                 "line 3: \"INF\" is not a number of grams above 0"},
        BadTable{"oneGramFigure", "# Menu | Carne\nPollo\n    Coniglio 120\n",
                 "line 3: an ingredient needs a food and the grams of both members"},
        BadTable{"ingredientFirst", "    Coniglio  120 150\n", "line 1: an ingredient before any dish"},
        BadTable{"dishFirst", "Pollo\n    Coniglio  120 150\n", "line 1: a dish before any section"},
        BadTable{"sectionWithoutCategory", "# Menu\n", "line 1: a section names a menu type and a category"},
        BadTable{"dishWithoutIngredients", "# Menu | Carne\nPollo\n# Menu | Pesce\n",
                 "line 2: the dish \"Pollo\" has no ingredient"},
        BadTable{"lastDishWithoutIngredients", "# Menu | Carne\nPollo\n", "line 2: the dish \"Pollo\" has no"},
        BadTable{"sameNameInAnotherCase",
                 "# Menu | Carne\nPollo\n    Coniglio  120 150\nPOLLO\n    Vitello  120 150\n",
                 "line 4: the dish \"POLLO\" is named twice"},
        BadTable{"groupOfOne", "# Menu | Carne\nPollo\n    Coniglio  120 150\n= Pollo\n",
                 "line 4: a group needs two dishes or more"},
        BadTable{"groupOfAnUnknownDish", "# Menu | Carne\nPollo\n    Coniglio  120 150\n= Pollo | Manzo\n",
                 "line 4: the group names \"Manzo\", which is no dish above"},
        BadTable{"dishInTwoGroups",
                 "# Menu | Carne\nA\n    Coniglio  120 150\nB\n    Vitello  120 150\nC\n    Cavallo 120 150\n"
                 "= A | B\n= C | a\n",
                 "line 9: \"a\" is already in a group"},
        BadTable{"emptyNameInGroup", "# Menu | Carne\nA\n    Coniglio  120 150\n= A | \n",
                 "line 4: an empty name"},
        BadTable{"dishAfterTheGroups",
                 "# Menu | Carne\nA\n    Coniglio  120 150\nB\n    Vitello  120 150\n= A | B\nC\n"
                 "    Cavallo 120 150\n",
                 "line 7: a dish after the groups"}),
    [](const ::testing::TestParamInfo<BadTable> &info) { return std::string(info.param.name); });

// The written rows follow the kcal rule with the catalogue's kcal per 100 g,
// and a group's dishes are paired both ways.
TEST(StarterDishesWriteTest, writesRowsRecordsAndBothWaysOfEveryPair)
{
    FixtureDb fixture(FixtureDb::Options{true, {}});
    db::Connection &db = *fixture.connection();
    writeStarterDishes(db, StarterDishes::parse(SmallTable));

    const QList<QVariantList> rows = db.query(QStringLiteral(
        "SELECT Piatto, Alimento, KC100gr, quantita, KcNominale, quantita2, KcNominale2, Totale1, Totale2, "
        "DataInserimento FROM Piatti ORDER BY ID"));
    // Four ingredient rows: two for the ragù, one for the ceci and one for the grissini.
    ASSERT_EQ(rows.size(), 4);
    // Olio d'oliva: 900 kcal per 100 g times 5 g gives 45, and times 7.5 g gives 67.5. The nominal
    // targets are 1500 and 2100, and no insertion date is written.
    EXPECT_EQ(rows[1], (QVariantList{"Tagliatelle al ragù", "Olio d'oliva", 900.0, 5.0, 1500.0, 7.5, 2100.0,
                                     45.0, 67.5, QVariant()}));
    EXPECT_EQ(rows[0][2].toDouble(), 347.0);
    EXPECT_DOUBLE_EQ(rows[0][7].toDouble(), 347.0 / 100 * 70);

    const QList<QVariantList> dishes = db.query(
        QStringLiteral("SELECT Piatto, KCalSelvira, KCalTobrin, tipo, Categoria, Preferito, Ordine FROM Sostituisci "
                       "ORDER BY ID"));
    ASSERT_EQ(dishes.size(), 3);
    // A dish's kcal per member is the sum over its ingredients: 347 / 100 × 70 + 45 = 287.9 for
    // member one, and 347 / 100 × 100 + 67.5 = 414.5 for member two.
    EXPECT_DOUBLE_EQ(dishes[0][1].toDouble(), 347.0 / 100 * 70 + 45);
    EXPECT_DOUBLE_EQ(dishes[0][2].toDouble(), 347.0 + 67.5);
    // The '*' gives Preferito 1, and Ordine stays null.
    EXPECT_EQ(dishes[0].mid(3), (QVariantList{"Menu", "Pasta - Minestra", 1, QVariant()}));
    // Grissini, which has no '*', gets Preferito 0.
    EXPECT_EQ(dishes[2].mid(3, 3), (QVariantList{"Menu", "Pane", 0}));

    // The single group of two dishes yields the pair in both directions, with no insertion date.
    EXPECT_EQ(db.query(QStringLiteral("SELECT alimento, sostituisci, dataInserimento FROM GruppoPiattiSostituiti "
                                      "ORDER BY ID")),
              (QList<QVariantList>{{"Tagliatelle al ragù", "Pasta e ceci", QVariant()},
                                   {"Pasta e ceci", "Tagliatelle al ragù", QVariant()}}));
}

} // namespace
} // namespace orvia
