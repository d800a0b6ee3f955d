/*
 * Tests the food catalogue that backs the calorie page's meal lists: its group and food order, the
 * names, the fixed-width nutrient code each food carries, and the static accessors that read
 * numbers out of that code. Every test reads the one shared instance through the local catalogue()
 * helper, so none of them builds or changes a catalogue. The lookup tests pin the contract that
 * food() and group() match names exactly and throw std::out_of_range otherwise. The energy and
 * drink tests check the code values against each other, not only their format.
 */
#include "calcpage/FoodCatalogue.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using orvia::Food;
using orvia::FoodCatalogue;
using orvia::FoodGroup;

namespace {

// One group as the catalogue must hold it: its name and its food names in catalogue order.
struct ExpectedGroup {
    const char *name;
    QStringList foods;
};

// The catalogue as the calorie page's meal lists must offer it: groups in
// order, each with its foods in order.
const ExpectedGroup expectedGroups[] = {
    {"Dolci",
      {"Cannoli alla crema", "Caramelle dure", "Cioccolato fondente", "Cioccolato al latte",
       "Gelato fior di latte", "Marmellata", "Merendine farcite", "Merendine pan di spagna",
       "Miele", "Panettone", "Savoiardi", "Torta margherita",
       "Zucchero"}},
    {"Verdura fresca",
      {"Bietole", "Broccoli", "Carote", "Cavolfiore",
       "Cavoli di Bruxelles", "Cetrioli", "Cicoria", "Cipolla",
       "Finocchi", "Germogli di Soia", "Lattuga", "Melanzane",
       "Patate", "Peperoni", "Pomodori", "Radicchio",
       "Rape", "Spinaci", "Zucchine"}},
    {"Legumi freschi",
      {"Fagioli", "Fagiolini", "Fave", "Piselli"}},
    {"Legumi secchi",
      {"Ceci secchi", "Fagioli secchi", "Fave secche", "Lenticchie secche",
       "Soia secca"}},
    {"Cereali e derivati",
      {"Biscotti I colazione", "Biscotti Wafers", "Cornflakes", "Fette biscottate",
       "Grissini", "Mais", "Pane tipo 0", "Pane tipo 00",
       "Pane integrale", "Pasta all'uovo", "Pizza bianca", "Pizza pomodoro e mozzarella",
       "Riso brillato", "Tortellini freschi"}},
    {"Frutta fresca",
      {"Albicocche", "Ananas", "Arance", "Avocado",
       "Banane", "Castagne", "Ciliege", "Cocomero",
       "Fichi", "Fragole", "Kiwi", "Limone succo",
       "Kaki", "Mandarini", "Mele", "Melone",
       "Noci fresche", "Pere", "Pesche", "Pompelmo",
       "Prugne", "Uva"}},
    {"Frutta secca",
      {"Arachidi tostate", "Castagne secche", "Datteri secchi", "Fichi secchi",
       "Mandorle dolci", "Noci secche", "Nocciole secche", "Olive verdi",
       "Olive nere", "Pinoli secchi", "Prugne secche", "Uva secca"}},
    {"Carni fresche",
      {"Agnello", "Anatra", "Castrato", "Cavallo",
       "Coniglio", "Gallina", "Bistecca di Maiale cotta", "Pollo arrosto senza pelle",
       "Vitello", "Lombata di Vitellone"}},
    {"Frattaglie",
      {"Cervella di bovino", "Cuore di bovino", "Fegato di bovino", "Fegato di equino"}},
    {"Carni trasformate e conservate",
      {"Bovino lessato in scatola", "Bresaola", "Coppa di Parma", "Cotechino",
       "Mortadella", "Prosciutto cotto", "Prosciutto crudo", "Salame cacciatore",
       "Salame Milano", "Salsiccia di fegato", "Salsiccia di suino fresca", "Salsiccia di suino secca",
       "Speck", "Wurstel"}},
    {"Latte",
      {"Latte di vacca intero", "Latte di vacca parzialmente scremato", "Latte di vacca scremato", "Yogurth"}},
    {"Formaggi",
      {"Bel paese", "Caciocavallo", "Emmenthal", "Fior di latte",
       "Fontina", "Gorgonzola", "Grana", "Groviera",
       "Mascarpone", "Mozzarella", "Panna", "Parmigiano",
       "Pecorino", "Provolone", "Ricotta di pecora", "Scamorza",
       "Stracchino"}},
    {"Uova",
      {"Uovo di gallina intero", "Albume", "Tuorlo"}},
    {"Condimenti",
      {"Burro", "Lardo", "Margarina vegetale", "Olio d'oliva",
       "Olio di semi vari", "Pancetta", "Strutto"}},
    {"Pescato",
      {"Acciughe", "Anguilla di fiume", "Anguilla di mare", "Calamaro",
       "Carpa", "Cozze", "Dentice", "Gambero",
       "Luccio", "Merluzzo e nasello", "Palombo", "Polpo",
       "Razza", "Sarda", "Seppia", "Sgombro",
       "Sogliola", "Spigola", "Tinca", "Tonno",
       "Triglia", "Trota"}},
    {"Bevande",
      {"Birra", "Brandy", "Grappa", "Vino bianco",
       "Vino rosso", "Whisky"}},
};

// Codes fixed by the page's published examples; every one must match.
struct FixedCode {
    const char *food;
    const char *code;
};

const FixedCode fixedCodes[] = {
    {"Cannoli alla crema", "h33.7p06.2f20.7s42.2f00.0k369"},
    {"Bietole", "h94.5p01.3f00.1s02.8f01.2k017"},
    {"Fagioli", "h62.3p06.4f00.6s19.4f10.6k104"},
    {"Ceci secchi", "h13.0p21.8f04.9s54.3f13.8k334"},
    {"Biscotti I colazione", "h02.2p06.6f07.9s85.4f05.7k418"},
    {"Albicocche", "h86.3p00.4f00.1s06.8f01.5k028"},
    {"Arachidi tostate", "h02.3p29.0f50.0s08.5f10.9k597"},
    {"Agnello", "h70.1p20.8f08.8s00.0f00.0k162"},
    {"Cervella di bovino", "h76.6p09.8f12.7s00.8f00.0k157"},
    {"Bovino lessato in scatola", "h79.0p13.9f03.5s00.0f00.0k087"},
    {"Latte di vacca intero", "h87.0p03.1f03.4s04.8f00.0k061"},
    {"Bel paese", "h38.9p25.4f30.2s00.0f00.0k373"},
    {"Uovo di gallina intero", "h73.9p13.0f11.1s01.0f00.0k156"},
    {"Burro", "h14.1p00.8f83.4s01.1f00.0k758"},
    {"Acciughe", "h76.5p16.8f02.6s01.5f00.0k096"},
    {"Birra", "h99.9p00.2f00.0s03.5f00.0k034"},
    {"Datteri secchi", "h17.3p02.7f00.6s63.1f08.7k253"},
    {"Uva secca", "h17.1p01.9f00.6s72.0f06.8k283"},
    {"Latte di vacca parzialmente scremato", "h88.5p03.5f01.8s05.0f00.0k049"},
    {"Yogurth", "h87.0p03.5f03.9s03.6f00.0k063"},
    {"Tuorlo", "h49.2p18.3f31.9s00.7f00.0k355"},
    {"Zucchero", "h00.5p00.0f00.0s99.9f00.0k392"},
    {"Olio d'oliva", "h00.0p00.0f99.9s00.0f00.0k900"},
    {"Olio di semi vari", "h00.0p00.0f99.9s00.0f00.0k900"},
    {"Brandy", "h99.9p00.0f00.0s00.0f00.0k224"},
    {"Grappa", "h99.9p00.0f00.0s00.0f00.0k235"},
    {"Vino bianco", "h99.9p00.0f00.0s00.0f00.0k071"},
    {"Whisky", "h99.9p00.0f00.0s00.0f00.0k238"},
};

// Shortens every test's access to the shared FoodCatalogue instance; it returns a const reference,
// so the tests cannot alter the catalogue.
const FoodCatalogue &catalogue()
{
    return FoodCatalogue::instance();
}

} // namespace

// Checks group order, group names and food order together; a food moved between groups or swapped
// within one fails here.
TEST(FoodCatalogueTest, groupsAndFoods_areTheCataloguesInOrder)
{
    const QList<FoodGroup> &groups = catalogue().groups();
    // ASSERT stops the test on a count mismatch, because the loop below indexes expectedGroups
    // with the catalogue's positions.
    ASSERT_EQ(groups.size(), int(std::size(expectedGroups)));
    for (qsizetype i = 0; i < groups.size(); ++i) {
        // Labels each failure with the group being compared, so a mismatch in one group does not
        // have to be found by index.
        SCOPED_TRACE(expectedGroups[i].name);
        EXPECT_EQ(groups[i].name, QString::fromUtf8(expectedGroups[i].name));
        QStringList names;
        for (const Food &food : groups[i].foods)
            names.append(food.name);
        EXPECT_EQ(names, expectedGroups[i].foods);
    }
    // 176 is the sum of the sixteen expected group sizes (13 + 19 + 4 + 5 + 14 + 22 + 12 + 10 + 4
    // + 14 + 4 + 17 + 3 + 7 + 22 + 6), so foods() must hold exactly the grouped foods and nothing
    // more.
    EXPECT_EQ(catalogue().foods().size(), 176);
}

TEST(FoodCatalogueTest, foodNames_areUniqueAndPlainText)
{
    // Only ASCII letters, digits, apostrophes and spaces are allowed, so a name with an accented
    // letter, a hyphen or punctuation other than the apostrophe fails.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9' ]+$"));
    QSet<QString> seen;
    for (const Food &food : catalogue().foods()) {
        EXPECT_TRUE(plain.match(food.name).hasMatch()) << food.name.toStdString();
        // A name seen earlier is reported on its second occurrence, since the set is filled only
        // after the check.
        EXPECT_FALSE(seen.contains(food.name)) << "twice: " << food.name.toStdString();
        seen.insert(food.name);
    }
}

TEST(FoodCatalogueTest, everyCode_hasTheSixFieldsAtTheirPositions)
{
    // The form fixes the width of each field: two digits, a point and one digit for the five
    // quantities, and three digits for kcal.
    static const QRegularExpression form(QStringLiteral(
        "^h\\d\\d\\.\\dp\\d\\d\\.\\df\\d\\d\\.\\ds\\d\\d\\.\\df\\d\\d\\.\\dk\\d\\d\\d$"));
    for (const Food &food : catalogue().foods()) {
        // 29 is the length the form implies: five fields of five characters (letter plus NN.N) and
        // the k field of four.
        EXPECT_EQ(food.code.size(), 29) << food.name.toStdString();
        EXPECT_TRUE(form.match(food.code).hasMatch())
            << food.name.toStdString() << " " << food.code.toStdString();
    }
}

TEST(FoodCatalogueTest, publishedCodes_matchExactly)
{
    // food() throws std::out_of_range for a name it lacks, so a renamed food errors the test
    // rather than comparing against an empty code.
    for (const FixedCode &fixed : fixedCodes)
        EXPECT_EQ(catalogue().food(QString::fromUtf8(fixed.food)).code, QString::fromUtf8(fixed.code))
            << fixed.food;
}

// The energy of every food but the drinks follows the Atwater-like factors
// within 5 %, or within the half kcal lost by rounding to a whole number.
TEST(FoodCatalogueTest, kcal_agreeWithProteinsFatsAndCarbohydrates)
{
    for (const FoodGroup &group : catalogue().groups()) {
        // Drinks are skipped because their energy cannot come from these three nutrients, as the
        // spirits test shows with all of them zero.
        if (group.name == QLatin1String("Bevande"))
            continue;
        for (const Food &food : group.foods) {
            // Tuorlo as an example: 4 × 18.3 + 9 × 31.9 + 3.75 × 0.7 = 362.925 against 355 kcal, a
            // gap of 7.925 within the allowed 17.75.
            const double estimate = 4 * FoodCatalogue::proteins(food) + 9 * FoodCatalogue::fats(food)
                + 3.75 * FoodCatalogue::carbohydrates(food);
            const int kcal = FoodCatalogue::kcal(food);
            // The 0.5 floor keeps foods with a very small kcal value from needing an exact match,
            // since 5 % of, for example, 6 kcal is only 0.3.
            EXPECT_LE(std::abs(kcal - estimate), std::max(0.05 * kcal, 0.5))
                << food.name.toStdString() << ": " << kcal << " kcal, estimate " << estimate;
        }
    }
}

TEST(FoodCatalogueTest, drinks_carryFullWaterAndTheSpiritsNothingElse)
{
    // Every food in the Bevande group, beer and wines included, must show water at 99.9.
    for (const Food &food : catalogue().group(QStringLiteral("Bevande")).foods)
        EXPECT_DOUBLE_EQ(FoodCatalogue::water(food), 99.9) << food.name.toStdString();
    for (const char *spirit : {"Brandy", "Grappa", "Vino bianco", "Whisky"}) {
        const Food &food = catalogue().food(QString::fromUtf8(spirit));
        // The sum must be exactly 0.0, which only holds if each of the four fields reads as zero.
        EXPECT_EQ(FoodCatalogue::proteins(food) + FoodCatalogue::fats(food)
                      + FoodCatalogue::carbohydrates(food) + FoodCatalogue::fibre(food),
                  0.0)
            << spirit;
    }
}

TEST(FoodCatalogueTest, accessors_readTheFieldsOfTheCode)
{
    // Tuorlo has non-zero values in four fields and zero fibre, so it shows each accessor reads
    // its own field and not a neighbour.
    const Food &yolk = catalogue().food(QStringLiteral("Tuorlo"));
    EXPECT_DOUBLE_EQ(FoodCatalogue::water(yolk), 49.2);
    EXPECT_DOUBLE_EQ(FoodCatalogue::proteins(yolk), 18.3);
    EXPECT_DOUBLE_EQ(FoodCatalogue::fats(yolk), 31.9);
    EXPECT_DOUBLE_EQ(FoodCatalogue::carbohydrates(yolk), 0.7);
    EXPECT_DOUBLE_EQ(FoodCatalogue::fibre(yolk), 0.0);
    EXPECT_EQ(FoodCatalogue::kcal(yolk), 355);

    // Dates cover the second f field with a non-zero fibre value, which the yolk leaves at zero.
    const Food &dates = catalogue().food(QStringLiteral("Datteri secchi"));
    EXPECT_DOUBLE_EQ(FoodCatalogue::fibre(dates), 8.7);
    EXPECT_EQ(FoodCatalogue::kcal(dates), 253);
}

TEST(FoodCatalogueTest, lookups_findByExactNameAndRefuseOthers)
{
    // Latte holds four foods in the expected table, so this also checks that group() returns the
    // whole group.
    EXPECT_EQ(catalogue().group(QStringLiteral("Latte")).foods.size(), 4);
    // Two different foods may carry identical codes; lookup is by name, not by code.
    EXPECT_EQ(catalogue().food(QStringLiteral("Olio d'oliva")).code,
              catalogue().food(QStringLiteral("Olio di semi vari")).code);
    // "Mela" is close to "Mele" but not equal, and "tuorlo" differs from "Tuorlo" only in case, so
    // matching is exact and case-sensitive.
    EXPECT_THROW(catalogue().food(QStringLiteral("Mela")), std::out_of_range);
    EXPECT_THROW(catalogue().food(QStringLiteral("tuorlo")), std::out_of_range);
    EXPECT_THROW(catalogue().group(QStringLiteral("Pesce")), std::out_of_range);
}
