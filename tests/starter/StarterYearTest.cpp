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

// A year generated from the starter database as the first generation after a
// start does: the pools as the window's load opens them, the program's own
// sequence of numbers from its start. Answers the range's end date, or
// nothing when the generation failed.
QString generateYear(db::Connection &db, const YearCase &yearCase)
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
    RunSequence random;
    MenuGenerator generator(db, folder, random);
    const GenerationResult result = generator.generate(request, pools);
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.days, yearDays());
    return result.ok ? request.toText : QString();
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

using StarterFirstYearTest = StarterCopy;

// The first generation with the window's first-use settings (no course
// ticked: lunch and dinner take turns at every dish of type "Menu"): a side
// dish or a bread is the main dish of at most 15 % of the lunches and of the
// dinners, each meal counted on its own.
TEST_F(StarterFirstYearTest, firstUseSettings_giveSideDishesAndBreadsAtMost15PercentOfEachMeal)
{
    ASSERT_FALSE(generateYear(db(), {"FirstUse", {}, {}, false}).isEmpty());
    for (const char *meal : {"Pranzo", "Cena"}) {
        SCOPED_TRACE(meal);
        const int days = db().scalar(QStringLiteral("SELECT count(*) FROM Menu")).toInt();
        ASSERT_EQ(days, yearDays());
        const int notAMainCourse =
            db().scalar(QStringLiteral("SELECT count(*) FROM Menu m JOIN Sostituisci s ON s.Piatto = m.%1 "
                                       "WHERE s.Categoria IN ('Contorno', 'Pane')")
                            .arg(QString::fromLatin1(meal)))
                .toInt();
        EXPECT_LE(notAMainCourse * 100, days * 15) << notAMainCourse << " of " << days;
    }
}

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
                                                                       {Pool::Contorno, 5},
                                                                       {Pool::Generico, 53},
                                                                       {Pool::Pane, 2}}};
    const DishPools pools = DishPools::open(db());
    for (const auto &[pool, least] : minimum)
        EXPECT_GE(pools[pool].size(), least) << DishPools::description(pool).toStdString();
}

// In favourites mode the course, side-dish and generic pools draw from
// favourites of their own, not from the fallback to every dish.
TEST_F(StarterPoolsTest, favouritesMode_findsFavouritesForEveryRestrictedPool)
{
    DishPools pools = DishPools::open(db());
    pools.reopenForFavourites(db());
    for (Pool pool : {Pool::Carne, Pool::Pesce, Pool::Panino, Pool::Pasta, Pool::PiattoUnico, Pool::Contorno,
                      Pool::Generico}) {
        SCOPED_TRACE(DishPools::description(pool).toStdString());
        ASSERT_FALSE(pools[pool].isEmpty());
        for (const DishPool::Dish &dish : pools[pool].dishes())
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT Preferito FROM Sostituisci WHERE ID = ?"), {dish.id}).toInt(),
                      1)
                << dish.piatto.toStdString();
    }
    for (Pool pool : {Pool::Colazione, Pool::Spuntino, Pool::Pane})
        EXPECT_FALSE(pools[pool].isEmpty()) << DishPools::description(pool).toStdString();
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
