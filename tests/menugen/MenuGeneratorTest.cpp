#include "GeneratorFixture.h"

#include "db/Connection.h"
#include "menugen/CheckLog.h"
#include "menugen/RandomSource.h"

#include <QFileInfo>
#include <QSet>

namespace orvia {
namespace {

const QString Week1 = QStringLiteral("15/01/2024");
const QString Week8 = QStringLiteral("22/01/2024");

QStringList eightDays(const QStringList &cycle)
{
    QStringList values;
    for (int i = 0; i < 8; ++i)
        values << cycle[i % cycle.size()];
    return values;
}

class MenuGeneratorTest : public GeneratorFixture
{
protected:
    void SetUp() override
    {
        seedCatalogue();
        loadWindow();
    }
};

TEST_F(MenuGeneratorTest, week_replacesTheEightDaysOfTheRangeOnly)
{
    db.addMenuDay(QDate(2024, 1, 14), {QStringLiteral("Fuori")});
    db.addMenuDay(QDate(2024, 1, 16), {QStringLiteral("Vecchio")});
    db.addMenuDay(QDate(2024, 1, 23), {QStringLiteral("Fuori")});

    const GenerationResult result = generate(Week1, Week8);

    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.days, 8);
    QList<QDate> expected;
    for (int day = 14; day <= 23; ++day)
        expected << QDate(2024, 1, day);
    EXPECT_EQ(db.menuDates(), expected);
    const QStringList breakfasts = db.menuColumn(QStringLiteral("Colazione"));
    EXPECT_EQ(breakfasts.first(), "Fuori");
    EXPECT_EQ(breakfasts.last(), "Fuori");
    EXPECT_FALSE(breakfasts.contains("Vecchio"));
    EXPECT_EQ(db.count("Menu"), 10);
}

TEST_F(MenuGeneratorTest, eachPool_isReadInTurnOverAndOver)
{
    ASSERT_TRUE(generate(Week1, Week8).ok);
    struct Case
    {
        const char *column;
        QStringList expected;
    } const cases[] = {
        {"Colazione", eightDays({"C1", "C2", "C3"})},
        {"Spuntino1", eightDays({"S1", "S2"})},
        {"Spuntino2", eightDays({"S2", "S1"})},
        {"Spuntino3", eightDays({"S1", "S2"})},
        {"pane1", eightDays({"B1", "B3", "B2"})},
        {"pane2", eightDays({"B2", "B1", "B3"})},
        {"Contorno1", eightDays({"K1", "K3", "K2"})},
        {"Contorno2", eightDays({"K2", "K1", "K3"})},
    };
    for (const Case &c : cases)
        EXPECT_EQ(db.menuColumn(QString::fromLatin1(c.column)), c.expected) << c.column;
}

TEST_F(MenuGeneratorTest, lunchFrequency_servesTheCourseOnTheFirstDaysOfEachCycle)
{
    struct Case
    {
        const char *frequency;
        const char *pastaDays; // one letter per day, from the start date
    } const cases[] = {
        {"7", "PPPPPPPP"}, {"1", "PaaaaaaP"}, {"3", "PPPaaaaP"},  {"0", "PPPPPPPP"},
        {"-1", "aaaaaaaa"}, {"2,5", "PPaaaaaP"}, {"10", "PPPPPPPP"},
    };
    for (const Case &c : cases) {
        loadWindow();
        ASSERT_TRUE(generate(Week1, Week8, {Course::PastaMinestra, QString::fromLatin1(c.frequency)}).ok);
        QString served;
        for (const QString &dish : db.menuColumn(QStringLiteral("Pranzo"))) {
            served += catalogue.pasta.contains(dish) ? QLatin1Char('P') : QLatin1Char('a');
            EXPECT_NE(dish, QString());
        }
        EXPECT_EQ(served, QString::fromLatin1(c.pastaDays)) << "frequency " << c.frequency;
    }
}

TEST_F(MenuGeneratorTest, dinnerCourse_followsTheDinnerFrequencyOnly)
{
    ASSERT_TRUE(generate(Week1, Week8, {Course::PastaMinestra, "7"}, {Course::PaninoPizza, "1"}).ok);
    QString served;
    for (const QString &dish : db.menuColumn(QStringLiteral("Cena")))
        served += catalogue.sandwiches.contains(dish) ? QLatin1Char('N') : QLatin1Char('a');
    EXPECT_EQ(served, "NaaaaaaN");
    for (const QString &dish : db.menuColumn(QStringLiteral("Pranzo")))
        EXPECT_TRUE(catalogue.pasta.contains(dish)) << dish.toStdString();
}

TEST_F(MenuGeneratorTest, sameCourseAtBothMeals_givesConsecutiveDishesOfItsPool)
{
    ASSERT_TRUE(generate(Week1, QStringLiteral("17/01/2024"), {Course::PastaMinestra, "7"},
                         {Course::PastaMinestra, "7"})
                    .ok);
    EXPECT_EQ(db.menuColumn(QStringLiteral("Pranzo")), QStringList({"P1", "P3", "P2"}));
    EXPECT_EQ(db.menuColumn(QStringLiteral("Cena")), QStringList({"P2", "P1", "P3"}));
}

TEST_F(MenuGeneratorTest, alternativeDays_drawTheMainCoursesOfEveryOtherCategory)
{
    ASSERT_TRUE(generate(Week1, Week8, {Course::Carne, "1"}).ok);
    const QStringList lunches = db.menuColumn(QStringLiteral("Pranzo"));
    EXPECT_TRUE(catalogue.meat.contains(lunches[0]));
    // The alternative pool holds the "menu" dishes but meat, side dishes and
    // breads, in ID order.
    EXPECT_EQ(lunches.mid(1, 6), QStringList({"P1", "P2", "P3", "F1", "F2", "N1"}));
    EXPECT_TRUE(catalogue.meat.contains(lunches[7]));
}

TEST_F(MenuGeneratorTest, alternativePools_followTheOrderFromBeforeTheReshuffle)
{
    db.connection().execute("UPDATE Sostituisci SET Ordine = 100 - ID");
    loadWindow();
    // The reshuffle draws 0 for every dish: afterwards the order is the IDs'.
    ASSERT_TRUE(generate(Week1, QStringLiteral("17/01/2024"), {Course::Carne, "1"}).ok);
    EXPECT_EQ(db.menuColumn(QStringLiteral("Pranzo")).mid(1), QStringList({"U3", "U2"}));
    // The generic pool's first main courses by ID: the side dishes before
    // them have their own slots.
    EXPECT_EQ(db.menuColumn(QStringLiteral("Cena")), QStringList({"P1", "P2", "P3"}));
}

// Four main courses G1-G4 of type "menu" and one dish for each of the other
// pools a meal without a course draws from: the bread and the side dish are
// of type "menu" too, as a user's own are, their categories spelt in other
// cases; the generic pool leaves them out.
void seedFourMenuDishes(MenuDb &small)
{
    for (const char *name : {"G1", "G2", "G3", "G4"})
        small.addDish(QString::fromLatin1(name), QStringLiteral("menu"), QStringLiteral("Varie"));
    small.addDish(QStringLiteral("Latte"), QStringLiteral("Colazione"));
    small.addDish(QStringLiteral("Mela"), QStringLiteral("Spuntino"));
    small.addDish(QStringLiteral("Rosetta"), QStringLiteral("Menu"), QStringLiteral("pane"));
    small.addDish(QStringLiteral("Insalata"), QStringLiteral("Menu"), QStringLiteral("CONTORNO"));
}

TEST_F(MenuGeneratorTest, noCourse_mealsTakeConsecutiveDishesOfTheReshuffledGenericPool)
{
    MenuDb small;
    seedFourMenuDishes(small);
    ScriptedRandom draws({0.9, 0.1, 0.6, 0.3});
    DishPools smallPools = DishPools::open(small.connection());
    GenerationRequest request{QStringLiteral("01/03/2024"), QStringLiteral("03/03/2024"), {}, {}, false, false};

    const GenerationResult result = MenuGenerator(small.connection(), folder, draws).generate(request, smallPools);

    ASSERT_TRUE(result.ok);
    EXPECT_EQ(draws.drawn, 6) << "four for the main courses, then one for the side dish and one for the bread";
    EXPECT_EQ(small.ordineOf("G1"), 3);
    EXPECT_EQ(small.ordineOf("G2"), 0);
    EXPECT_EQ(small.ordineOf("G3"), 2);
    EXPECT_EQ(small.ordineOf("G4"), 1);
    EXPECT_EQ(small.menuColumn(QStringLiteral("Pranzo")), QStringList({"G2", "G3", "G2"}));
    EXPECT_EQ(small.menuColumn(QStringLiteral("Cena")), QStringList({"G4", "G1", "G4"}));
    // The bread and the side dish come beside the main course, never as it;
    // each is the whole of its pool and takes its only place.
    EXPECT_EQ(small.ordineOf("Rosetta"), 0);
    EXPECT_EQ(small.ordineOf("Insalata"), 0);
    EXPECT_EQ(small.menuColumn(QStringLiteral("pane1")), QStringList({"Rosetta", "Rosetta", "Rosetta"}));
    EXPECT_EQ(small.menuColumn(QStringLiteral("Contorno2")), QStringList({"Insalata", "Insalata", "Insalata"}));
}

TEST_F(MenuGeneratorTest, laterGenerationWhileLoaded_reshufflesTheGenericPoolFromWhereItStands)
{
    MenuDb small;
    seedFourMenuDishes(small);
    DishPools smallPools = DishPools::open(small.connection());
    const GenerationRequest oneDay{QStringLiteral("01/03/2024"), QStringLiteral("01/03/2024"), {}, {}, false, false};
    ScriptedRandom first({0.0, 0.25, 0.5, 0.75});
    ASSERT_TRUE(MenuGenerator(small.connection(), folder, first).generate(oneDay, smallPools).ok);
    // G1 at lunch and G2 at dinner: the pool now stands on G3.
    ASSERT_EQ(small.menuColumn(QStringLiteral("Cena")), QStringList({"G2"}));

    ScriptedRandom second({0.9, 0.6});
    const GenerationRequest nextDay{QStringLiteral("02/03/2024"), QStringLiteral("02/03/2024"), {}, {}, false, false};
    ASSERT_TRUE(MenuGenerator(small.connection(), folder, second).generate(nextDay, smallPools).ok);

    // Only G3 and G4 draw a new order; G1 and G2 keep theirs. Then the side
    // dish and the bread, each the whole of its pool, draw theirs.
    EXPECT_EQ(second.drawn, 4);
    const QVariantList order{small.ordineOf("G1"), small.ordineOf("G2"), small.ordineOf("G3"), small.ordineOf("G4")};
    EXPECT_EQ(order, QVariantList({0, 1, 3, 2}));
    EXPECT_EQ(small.menuColumn(QStringLiteral("Pranzo")), QStringList({"G1", "G1"}));
    EXPECT_EQ(small.menuColumn(QStringLiteral("Cena")), QStringList({"G2", "G2"}));
}

// After the main courses the side dishes and the breads draw a new order,
// each pool from where it stands on. The window's pools go on in the turn
// they were loaded with; the next load serves the new order.
TEST_F(MenuGeneratorTest, sideDishesAndBreads_drawANewOrder_servedFromTheNextLoad)
{
    QList<double> numbers(catalogue.pasta.size() + catalogue.meat.size() + catalogue.fish.size()
                              + catalogue.sandwiches.size() + catalogue.oneDish.size(),
                          0.0);
    numbers << 0.9 << 0.5 << 0.1  // K1-K3 take 2, 1 and 0
            << 0.5 << 0.1 << 0.9; // B1-B3 take 1, 0 and 2
    random = ScriptedRandom(numbers);
    ASSERT_TRUE(generate(Week1, Week1).ok);
    EXPECT_EQ(random.drawn, numbers.size());
    const auto ordini = [this](const QStringList &dishes) {
        QVariantList values;
        for (const QString &dish : dishes)
            values << db.ordineOf(dish);
        return values;
    };
    EXPECT_EQ(ordini(catalogue.side), QVariantList({2, 1, 0}));
    EXPECT_EQ(ordini({"B1", "B2", "B3"}), QVariantList({1, 0, 2}));

    loadWindow();
    ASSERT_TRUE(generate(QStringLiteral("20/01/2024"), QStringLiteral("20/01/2024")).ok);
    // The first day in the order the first load read, the second in the new one.
    EXPECT_EQ(db.menuColumn(QStringLiteral("Contorno1")), QStringList({"K1", "K3"}));
    EXPECT_EQ(db.menuColumn(QStringLiteral("Contorno2")), QStringList({"K2", "K2"}));
    EXPECT_EQ(db.menuColumn(QStringLiteral("pane1")), QStringList({"B1", "B2"}));
    EXPECT_EQ(db.menuColumn(QStringLiteral("pane2")), QStringList({"B2", "B1"}));
}

TEST_F(MenuGeneratorTest, secondGenerationWhileLoaded_restartsSomePoolsAndContinuesOthers)
{
    struct Case
    {
        const char *column;
        Course lunch;
        const char *first; // the day of the first generation
        const char *second; // the day of the second one
    } const cases[] = {
        // Back at their first rows.
        {"Colazione", Course::None, "C1", "C1"},
        {"Spuntino1", Course::None, "S1", "S1"},
        {"Pranzo", Course::PaninoPizza, "N1", "N1"},
        {"Pranzo", Course::PastaMinestra, "P1", "P1"},
        {"Pranzo", Course::Carne, "M1", "M1"},
        {"Pranzo", Course::Pesce, "F1", "F1"},
        {"Pranzo", Course::None, "P1", "P1"},
        // Going on from where the first generation left them.
        {"Pranzo", Course::PiattoUnico, "U1", "U2"},
        {"Contorno1", Course::None, "K1", "K3"},
        {"pane1", Course::None, "B1", "B3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + courseCaption(c.lunch).toStdString());
        db.connection().execute("DELETE FROM Menu");
        loadWindow();
        const MealRequest lunch{c.lunch, QStringLiteral("7")};
        ASSERT_TRUE(generate(Week1, Week1, lunch).ok);
        ASSERT_TRUE(generate(QStringLiteral("20/01/2024"), QStringLiteral("20/01/2024"), lunch).ok);
        EXPECT_EQ(db.menuColumn(QString::fromLatin1(c.column)),
                  QStringList({QString::fromLatin1(c.first), QString::fromLatin1(c.second)}));
    }
}

TEST_F(MenuGeneratorTest, favouritesMode_restrictsCoursesSidesAndGenericPool)
{
    db.connection().execute("UPDATE Sostituisci SET Ordine = 5");
    db.connection().execute("UPDATE Sostituisci SET Preferito = 1 WHERE Piatto IN ('M2', 'C2', 'S2')");

    ASSERT_TRUE(generate(Week1, QStringLiteral("17/01/2024"), {}, {Course::Carne, "7"}, true).ok);

    // The only favourite "menu" dish is M2: the generic pool holds it alone.
    EXPECT_EQ(db.menuColumn(QStringLiteral("Pranzo")), QStringList({"M2", "M2", "M2"}));
    EXPECT_EQ(db.menuColumn(QStringLiteral("Cena")), QStringList({"M2", "M2", "M2"}));
    // No favourite side dish: every side dish; breakfasts and snacks are never restricted.
    EXPECT_EQ(db.menuColumn(QStringLiteral("Contorno1")), QStringList({"K1", "K3", "K2"}));
    EXPECT_EQ(db.menuColumn(QStringLiteral("Colazione")), QStringList({"C1", "C2", "C3"}));
    EXPECT_EQ(db.connection().scalar("SELECT count(*) FROM Sostituisci WHERE Ordine <> 0").toInt(), 0);
}

TEST_F(MenuGeneratorTest, generation_savesTheSettingsFile)
{
    GenerationRequest request{Week1, Week8, {Course::PastaMinestra, "7"}, {Course::PastaMinestra, "7"}, false, true};
    ASSERT_TRUE(MenuGenerator(db.connection(), folder, random).generate(request, pools).ok);
    EXPECT_EQ(CheckLog::read(folder), (MenuSettings{Course::PastaMinestra, Course::PastaMinestra, true}));
}

TEST_F(MenuGeneratorTest, firstGenerationOfEachRun_writesTheSameOrder)
{
    const auto firstRun = [this](MenuDb &target) {
        Catalogue::seed(target);
        RunSequence sequence;
        DishPools fresh = DishPools::open(target.connection());
        GenerationRequest request{Week1, Week8, {}, {}, false, false};
        EXPECT_TRUE(MenuGenerator(target.connection(), folder, sequence).generate(request, fresh).ok);
        return target.connection().query("SELECT Piatto, Ordine FROM Sostituisci ORDER BY ID");
    };
    MenuDb one, two;
    const auto orderOne = firstRun(one);
    EXPECT_EQ(orderOne, firstRun(two));
    QSet<qlonglong> distinct;
    for (const QVariantList &row : orderOne) {
        if (!row[1].isNull())
            distinct.insert(row[1].toLongLong());
    }
    EXPECT_GT(distinct.size(), 3);
}

} // namespace
} // namespace orvia
