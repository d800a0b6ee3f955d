#include "StarterCopy.h"

#include "db/Connection.h"
#include "foods/PreferitiVerifica.h"
#include "menugen/DateRange.h"
#include "menugen/DishPools.h"
#include "menugen/MenuCompiler.h"
#include "menugen/MenuGenerator.h"
#include "menugen/Period.h"
#include "menugen/RandomSource.h"
#include "platform/ProgramFolder.h"

#include <QMap>
#include <QSet>
#include <algorithm>

namespace orvia {
namespace {

const QString YearStart = QStringLiteral("15/01/2024");

// The frequency each course's box holds at the window's load.
QString loadFrequency(Course course)
{
    return course == Course::PastaMinestra ? QStringLiteral("7") : QStringLiteral("1");
}

struct YearCase
{
    std::string name;
    MealRequest lunch;
    MealRequest dinner;
    bool favourites = false;
};

void PrintTo(const YearCase &yearCase, std::ostream *os)
{
    *os << yearCase.name;
}

// The load's defaults (no course ticked, as without a settings file), then
// each course ticked for both meals, first with the load's frequency and then
// served every day; the same in favourites mode.
std::vector<YearCase> yearCases()
{
    const std::array<std::pair<Course, const char *>, 5> courses{{{Course::PiattoUnico, "PiattoUnico"},
                                                                   {Course::PaninoPizza, "PaninoPizza"},
                                                                   {Course::PastaMinestra, "PastaMinestra"},
                                                                   {Course::Pesce, "Pesce"},
                                                                   {Course::Carne, "Carne"}}};
    std::vector<YearCase> cases{{"LoadDefaults", {}, {}, false}, {"LoadDefaultsFavourites", {}, {}, true}};
    for (const auto &[course, name] : courses) {
        const MealRequest asLoaded{course, loadFrequency(course)};
        const MealRequest everyDay{course, QStringLiteral("7")};
        cases.push_back({std::string(name), asLoaded, asLoaded, false});
        cases.push_back({std::string(name) + "EveryDay", everyDay, everyDay, false});
        cases.push_back({std::string(name) + "Favourites", asLoaded, asLoaded, true});
    }
    return cases;
}

qint64 yearDays()
{
    return std::get<DateRange>(DateRange::parse(YearStart, *periodEnd(Period::Year, YearStart))).dayCount();
}

// A year generated from the starter database with the pools as the window's
// load opens them, drawing the reshuffle's numbers from random. Answers the
// range's end date, or nothing when the generation failed.
QString generateYear(db::Connection &db, const YearCase &yearCase, RandomSource &random)
{
    QTemporaryDir settingsDir;
    const platform::ProgramFolder folder(settingsDir.path());
    GenerationRequest request;
    request.fromText = YearStart;
    request.toText = *periodEnd(Period::Year, YearStart);
    request.lunch = yearCase.lunch;
    request.dinner = yearCase.dinner;
    request.favouritesOnly = yearCase.favourites;
    DishPools pools = DishPools::open(db);
    MenuGenerator generator(db, folder, random);
    const GenerationResult result = generator.generate(request, pools);
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.days, yearDays());
    return result.ok ? request.toText : QString();
}

// A year generated as the first generation after a start does: the program's
// own sequence of numbers from its start.
QString generateYear(db::Connection &db, const YearCase &yearCase)
{
    RunSequence random;
    return generateYear(db, yearCase, random);
}

// No lunch or dinner of the calendar serves a side dish or a bread as its
// main course, nor one dish twice.
void expectMainCoursesBesideTheirSideDishAndBread(db::Connection &db)
{
    const struct Meal
    {
        const char *main, *side, *bread;
    } meals[] = {{"Pranzo", "Contorno1", "pane1"}, {"Cena", "Contorno2", "pane2"}};
    for (const Meal &meal : meals) {
        SCOPED_TRACE(meal.main);
        const QList<QVariantList> notAMainCourse = db.query(
            QStringLiteral("SELECT m.DataMenu, m.%1 FROM Menu m JOIN Sostituisci s ON s.Piatto = m.%1 "
                           "WHERE s.tipo <> 'Menu' OR s.Categoria IN ('Contorno', 'Pane')")
                .arg(QString::fromLatin1(meal.main)));
        EXPECT_TRUE(notAMainCourse.isEmpty()) << notAMainCourse.size() << " days, the first "
                                             << notAMainCourse.value(0).value(0).toString().toStdString();
        const QList<QVariantList> days = db.query(QStringLiteral("SELECT DataMenu, %1, %2, %3 FROM Menu")
                                                        .arg(QString::fromLatin1(meal.main),
                                                             QString::fromLatin1(meal.side),
                                                             QString::fromLatin1(meal.bread)));
        ASSERT_EQ(days.size(), yearDays());
        for (const QVariantList &day : days) {
            const QSet<QString> dishes{day[1].toString().toLower(), day[2].toString().toLower(),
                                       day[3].toString().toLower()};
            EXPECT_EQ(dishes.size(), 3) << day[0].toString().toStdString() << ": " << day[1].toString().toStdString()
                                        << ", " << day[2].toString().toStdString() << ", "
                                        << day[3].toString().toStdString();
        }
    }
}

class StarterYearTest : public StarterCopy, public ::testing::WithParamInterface<YearCase>
{
protected:
    void generateYear()
    {
        toText = orvia::generateYear(db(), GetParam());
        ASSERT_FALSE(toText.isEmpty());
    }

    QString toText;
};

const QStringList Slots{"Colazione", "Spuntino1", "Spuntino2", "Spuntino3", "Pranzo",
                        "pane1",     "Contorno1", "Cena",      "Contorno2", "pane2"};

TEST_P(StarterYearTest, generatingAYear_fillsEverySlotWithAComposedDish)
{
    ASSERT_NO_FATAL_FAILURE(generateYear());
    const QList<QVariantList> days =
        db().query(QStringLiteral("SELECT DataMenu, %1 FROM Menu ORDER BY DataMenu").arg(Slots.join(", ")));
    ASSERT_EQ(days.size(), yearDays());
    QSet<QString> composed;
    for (const QVariantList &row : db().query(QStringLiteral("SELECT DISTINCT lower(Piatto) FROM Piatti")))
        composed.insert(row[0].toString());
    for (const QVariantList &day : days) {
        for (int slot = 0; slot < Slots.size(); ++slot) {
            const QString dish = day[slot + 1].toString();
            EXPECT_TRUE(composed.contains(dish.toLower()))
                << day[0].toString().toStdString() << " " << Slots[slot].toStdString() << ": \""
                << dish.toStdString() << "\"";
        }
    }
}

// Whatever course is ticked, on the days that serve it and on the others,
// a meal's main course has a side dish and a bread of their own beside it.
TEST_P(StarterYearTest, everyMeal_servesAMainCourseBesideASideDishAndABread)
{
    ASSERT_NO_FATAL_FAILURE(generateYear());
    expectMainCoursesBesideTheirSideDishAndBread(db());
}

// What a member's day holds for the balancing: its kcal and the most one
// 10 g step of a row that may move (above 20 g) changes them.
struct MemberDay
{
    double kcal = 0;
    double largestStep = 0;
    bool everyRowHasGrams = true;
};

using SheetDays = QMap<QString, std::array<MemberDay, 2>>;

SheetDays sheetDays(db::Connection &db)
{
    SheetDays days;
    const QList<QVariantList> rows = db.query(QStringLiteral(
        "SELECT dataInserimento, KC100gr, quantita, Totale1, quantita2, Totale2 FROM SchedaPranzo ORDER BY ID"));
    for (const QVariantList &row : rows) {
        std::array<MemberDay, 2> &day = days[row[0].toString()];
        for (int m = 0; m < 2; ++m) {
            const double grams = row[2 + 2 * m].toDouble();
            day[m].kcal += row[3 + 2 * m].toDouble();
            day[m].everyRowHasGrams = day[m].everyRowHasGrams && grams > 0;
            if (grams > 20)
                day[m].largestStep = std::max(day[m].largestStep, row[1].toDouble() / 10);
        }
    }
    return days;
}

// Where the balancing leaves a day that started at `before`: lowering stops
// at the target or below it (member 2 within `lowerMargin` above it), raising
// at the target or above it, each within one step of the row that crossed it.
void expectBalanced(const MemberDay &before, double after, double target, double lowerMargin)
{
    constexpr double rounding = 1e-6;
    if (before.kcal > target) {
        EXPECT_LE(after, target + lowerMargin + rounding) << "lowered from " << before.kcal;
        EXPECT_GT(after, target - before.largestStep - rounding) << "lowered from " << before.kcal;
    } else if (before.kcal < target) {
        EXPECT_GE(after, target - rounding) << "raised from " << before.kcal;
        EXPECT_LT(after, target + before.largestStep + rounding) << "raised from " << before.kcal;
    }
}

TEST_P(StarterYearTest, compilingTheYearWithBalancing_givesBothMembersBalancedDays)
{
    ASSERT_NO_FATAL_FAILURE(generateYear());
    const Household household{QStringLiteral("Selvira"), QStringLiteral("Tobrin"), QStringLiteral("1500"),
                              QStringLiteral("2100")};
    MenuCompiler compiler(db());

    CompileResult compiled = compiler.compile({YearStart, toText, false}, household);
    ASSERT_EQ(compiled.outcome, CompileResult::Outcome::Compiled) << compiled.message.toStdString();
    EXPECT_TRUE(compiled.notices.isEmpty()) << compiled.notices.join(QLatin1Char('\n')).toStdString();
    const SheetDays before = sheetDays(db());
    ASSERT_EQ(before.size(), yearDays());
    compiled = compiler.compile({YearStart, toText, true}, household);
    ASSERT_EQ(compiled.outcome, CompileResult::Outcome::Compiled) << compiled.message.toStdString();
    const SheetDays after = sheetDays(db());
    ASSERT_EQ(after.keys(), before.keys());
    for (auto day = after.cbegin(); day != after.cend(); ++day) {
        SCOPED_TRACE(day.key().toStdString());
        const std::array<MemberDay, 2> &start = before[day.key()];
        for (int m = 0; m < 2; ++m) {
            SCOPED_TRACE("member " + std::to_string(m + 1));
            EXPECT_TRUE(day.value()[m].everyRowHasGrams);
            EXPECT_GT(start[m].largestStep, 0) << "no row may move";
        }
        expectBalanced(start[0], day.value()[0].kcal, 1500, 0);
        expectBalanced(start[1], day.value()[1].kcal, 2100, 50);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StarterYearTest, ::testing::ValuesIn(yearCases()),
                         [](const ::testing::TestParamInfo<YearCase> &info) { return info.param.name; });

// The first generation with the window's first-use settings (no course
// ticked, as without a settings file), plain and with "Solo Preferiti".
class StarterFirstYearTest : public StarterCopy, public ::testing::WithParamInterface<YearCase>
{
};

// The three lists a meal draws from, each with the slots that serve it at
// lunch and at dinner.
const struct MealList
{
    Pool pool;
    const char *lunch, *dinner;
} mealLists[] = {{Pool::Generico, "Pranzo", "Cena"},
                 {Pool::Contorno, "Contorno1", "Contorno2"},
                 {Pool::Pane, "pane1", "pane2"}};

// The dishes of a pool, lower-cased as the database compares them.
QSet<QString> dishesOf(const DishPool &pool)
{
    QSet<QString> dishes;
    for (const DishPool::Dish &dish : pool.dishes())
        dishes.insert(dish.piatto.shown.toLower());
    return dishes;
}

// The dishes of one slot over the year, lower-cased as the database compares
// them.
QSet<QString> servedIn(db::Connection &db, const QString &slot)
{
    QSet<QString> dishes;
    for (const QVariantList &row : db.query(QStringLiteral("SELECT DISTINCT lower(%1) FROM Menu").arg(slot)))
        dishes.insert(row[0].toString());
    return dishes;
}

// Every lunch and dinner is a main course with a side dish and a bread of
// their own lists beside it: no meal serves a side dish or a bread as its
// main course, nor one dish twice. Each of the three lists is turned over
// whole, each dish at lunch and at dinner alike.
TEST_P(StarterFirstYearTest, noCourseTicked_servesAMainCourseBesideASideDishAndABread)
{
    DishPools pools = DishPools::open(db());
    if (GetParam().favourites)
        pools.reopenForFavourites(db());
    for (int p = 0; p < DishPools::Count; ++p)
        EXPECT_FALSE(pools[Pool(p)].isEmpty()) << DishPools::description(Pool(p)).toStdString();
    ASSERT_FALSE(generateYear(db(), GetParam()).isEmpty());

    expectMainCoursesBesideTheirSideDishAndBread(db());

    for (const MealList &list : mealLists) {
        SCOPED_TRACE(DishPools::description(list.pool).toStdString());
        const QSet<QString> pool = dishesOf(pools[list.pool]);
        EXPECT_EQ(servedIn(db(), QString::fromLatin1(list.lunch)), pool);
        EXPECT_EQ(servedIn(db(), QString::fromLatin1(list.dinner)), pool);
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, StarterFirstYearTest,
                         ::testing::Values(YearCase{"FirstUse", {}, {}, false},
                                           YearCase{"SoloPreferiti", {}, {}, true}),
                         [](const ::testing::TestParamInfo<YearCase> &info) { return info.param.name; });

using StarterPoolsTest = StarterCopy;

// What each pool holds at the window's load: enough dishes for a week, a
// month and a year without a slot left empty.
TEST_F(StarterPoolsTest, everyPool_holdsItsDishesAtTheWindowsLoad)
{
    const std::array<std::pair<Pool, int>, DishPools::Count> minimum{{{Pool::Colazione, 7},
                                                                       {Pool::Spuntino, 7},
                                                                       {Pool::Carne, 7},
                                                                       {Pool::Pesce, 7},
                                                                       {Pool::Panino, 4},
                                                                       {Pool::Pasta, 10},
                                                                       {Pool::PiattoUnico, 4},
                                                                       {Pool::Contorno, 9},
                                                                       {Pool::Generico, 47},
                                                                       {Pool::Pane, 5}}};
    const DishPools pools = DishPools::open(db());
    for (const auto &[pool, least] : minimum)
        EXPECT_GE(pools[pool].size(), least) << DishPools::description(pool).toStdString();
}

// In favourites mode the course and generic pools draw from favourites of
// their own, not from the fallback to every dish. Every favourite of type
// "Menu" is a main course, so the side-dish pool falls back to every side
// dish.
TEST_F(StarterPoolsTest, favouritesMode_findsFavouritesForEveryCourseAndTheMainCourses)
{
    DishPools pools = DishPools::open(db());
    const int sideDishes = pools[Pool::Contorno].size();
    pools.reopenForFavourites(db());
    EXPECT_EQ(pools[Pool::Contorno].size(), sideDishes);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM Sostituisci WHERE Preferito = 1 AND tipo = 'Menu' "
                                         "AND Categoria IN ('Contorno', 'Pane')"))
                  .toInt(),
              0);
    for (Pool pool : {Pool::Carne, Pool::Pesce, Pool::Panino, Pool::Pasta, Pool::PiattoUnico, Pool::Generico}) {
        SCOPED_TRACE(DishPools::description(pool).toStdString());
        ASSERT_FALSE(pools[pool].isEmpty());
        for (const DishPool::Dish &dish : pools[pool].dishes())
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT Preferito FROM Sostituisci WHERE ID = ?"), {dish.id}).toInt(),
                      1)
                << dish.piatto.shown.toStdString();
    }
    for (Pool pool : {Pool::Colazione, Pool::Spuntino, Pool::Pane})
        EXPECT_FALSE(pools[pool].isEmpty()) << DishPools::description(pool).toStdString();
}

// A list's dishes as the year serves them in turn: the lunch's and the
// dinner's of each day, day after day, lower-cased as the database compares
// them.
QStringList turnOf(db::Connection &db, const char *lunch, const char *dinner)
{
    QStringList turn;
    const QList<QVariantList> days = db.query(
        QStringLiteral("SELECT lower(%1), lower(%2) FROM Menu ORDER BY DataMenu")
            .arg(QString::fromLatin1(lunch), QString::fromLatin1(dinner)));
    for (const QVariantList &day : days)
        turn << day[0].toString() << day[1].toString();
    return turn;
}

// Three generations of the year in one run of the program, the window loaded
// anew for each (with no course ticked, as at its first use): each serves the
// side dishes and the breads in a new order, as it serves the main courses,
// and still brings every dish of each list in turn, one after the other over
// and over.
TEST_F(StarterPoolsTest, eachGeneration_servesTheSideDishesAndBreadsInANewOrder_eachListInTurn)
{
    RunSequence random;
    std::array<std::vector<QStringList>, std::size(mealLists)> turns;
    for (int generation = 1; generation <= 3; ++generation) {
        SCOPED_TRACE("generation " + std::to_string(generation));
        const DishPools loaded = DishPools::open(db());
        ASSERT_FALSE(generateYear(db(), YearCase{"FirstUse", {}, {}, false}, random).isEmpty());
        for (size_t l = 0; l < std::size(mealLists); ++l) {
            const MealList &list = mealLists[l];
            SCOPED_TRACE(DishPools::description(list.pool).toStdString());
            const QStringList turn = turnOf(db(), list.lunch, list.dinner);
            const QSet<QString> pool = dishesOf(loaded[list.pool]);
            const qsizetype n = pool.size();
            ASSERT_GT(turn.size(), 2 * n);
            EXPECT_EQ(QSet<QString>(turn.begin(), turn.begin() + n), pool) << "each dish once in the first turn";
            for (qsizetype i = n; i < turn.size(); ++i)
                ASSERT_EQ(turn[i], turn[i - n]) << "the turn goes over again at " << i;
            turns[l].push_back(turn);
        }
    }
    for (size_t l = 0; l < std::size(mealLists); ++l) {
        SCOPED_TRACE(DishPools::description(mealLists[l].pool).toStdString());
        const qsizetype n = QSet<QString>(turns[l][0].begin(), turns[l][0].end()).size();
        for (int one = 0; one < 3; ++one) {
            for (int other = one + 1; other < 3; ++other)
                EXPECT_NE(turns[l][one].mid(0, n), turns[l][other].mid(0, n))
                    << "generations " << one + 1 << " and " << other + 1 << " serve one order";
        }
    }
}

TEST_F(StarterPoolsTest, favouritesCheck_findsAllThreeMenuTypes)
{
    const VerdettoPreferiti verdict = verificaPreferiti(db());
    EXPECT_TRUE(verdict.ok);
    EXPECT_EQ(verdict.box.title, QStringLiteral("Verifica OK"));
    EXPECT_GE(db().scalar(QStringLiteral("SELECT count(*) FROM Sostituisci WHERE Preferito = 1")).toInt(), 12);
}

} // namespace
} // namespace orvia
