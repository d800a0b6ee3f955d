#include "menugen/MenuGenerator.h"

#include "db/ColumnType.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/Transaction.h"
#include "menugen/CheckLog.h"
#include "menugen/DateRange.h"
#include "menugen/DishPools.h"
#include "menugen/MenuCalendar.h"
#include "menugen/RandomSource.h"
#include "platform/FileError.h"
#include "platform/Formats.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace orvia {

namespace {

constexpr int CycleDays = 7;

const std::array<Course, 5> Courses{Course::PiattoUnico, Course::PaninoPizza, Course::PastaMinestra,
                                    Course::Pesce, Course::Carne};

struct MealPlan
{
    Course course = Course::None;
    double frequency = 0;

    // The course on the first `frequency` days of each cycle; every day for 0.
    bool servesCourse(int cycleDay) const
    {
        return frequency == 0 || (frequency > 0 && frequency >= cycleDay);
    }
};

QString mealName(Meal meal)
{
    return meal == Meal::Lunch ? QStringLiteral("pranzo") : QStringLiteral("cena");
}

// The meal's plan, or the message when its frequency box holds no number.
std::variant<MealPlan, QString> planOf(Meal meal, const MealRequest &request)
{
    MealPlan plan{request.course, 0};
    if (request.course == Course::None)
        return plan;
    const auto frequency = platform::Formats::parseNumber(request.frequency);
    if (!frequency) {
        return QStringLiteral("La frequenza di \"%1\" a %2 non è un numero: %3.")
            .arg(courseCaption(request.course), mealName(meal), db::quotedValue(request.frequency));
    }
    plan.frequency = *frequency;
    return plan;
}

// One pool a generation draws from, with the meals that draw from it and
// the dishes it holds, as the refusal names them.
struct Draw
{
    const DishPool *pool;
    QStringList meals;
    QString dishes;
};

// The pools the settings will draw from over `days` days: breakfasts, snacks,
// bread and side dishes always; for each meal its course pool on the cycle
// days that serve the course, its alternative pool on the others, or the
// generic pool when no course is ticked.
std::vector<Draw> drawsOf(const MealPlan &lunch, const MealPlan &dinner, qint64 days, const DishPools &pools,
                          const std::map<Course, DishPool> &alternatives)
{
    std::vector<Draw> draws;
    auto add = [&](const DishPool &pool, const QString &meal, const QString &dishes) {
        for (Draw &draw : draws) {
            if (draw.pool == &pool) {
                draw.meals << meal;
                return;
            }
        }
        draws.push_back({&pool, {meal}, dishes});
    };
    auto pool = [&](Pool p, const QString &meal) { add(pools[p], meal, DishPools::description(p)); };
    pool(Pool::Colazione, QStringLiteral("colazione"));
    pool(Pool::Spuntino, QStringLiteral("spuntini"));
    const std::pair<const MealPlan *, QString> meals[] = {{&lunch, QStringLiteral("pranzo")},
                                                          {&dinner, QStringLiteral("cena")}};
    for (const auto &[plan, meal] : meals) {
        if (plan->course == Course::None) {
            pool(Pool::Generico, meal);
            continue;
        }
        const int cycleDays = static_cast<int>(std::min<qint64>(days, CycleDays));
        bool course = false;
        bool alternative = false;
        for (int k = 1; k <= cycleDays; ++k)
            (plan->servesCourse(k) ? course : alternative) = true;
        if (course)
            pool(DishPools::poolOf(plan->course), meal);
        if (alternative) {
            add(alternatives.at(plan->course), meal,
                QStringLiteral("di tipo \"Menu\" fuori dalla categoria \"%1\"").arg(courseCategory(plan->course)));
        }
    }
    for (Pool p : {Pool::Pane, Pool::Contorno})
        pool(p, QStringLiteral("pranzo"));
    for (Pool p : {Pool::Pane, Pool::Contorno})
        pool(p, QStringLiteral("cena"));
    return draws;
}

// The refusal naming each empty pool the settings draw from, or nothing.
std::optional<QString> emptyPoolsRefusal(const std::vector<Draw> &draws)
{
    QStringList lines;
    for (const Draw &draw : draws) {
        if (!draw.pool->isEmpty())
            continue;
        QString meals = draw.meals.join(QStringLiteral(" e "));
        meals[0] = meals[0].toUpper();
        lines << QStringLiteral("%1: nessun piatto %2.").arg(meals, draw.dishes);
    }
    if (lines.isEmpty())
        return std::nullopt;
    lines.prepend(QStringLiteral("Nessun menu generato: mancano i piatti da cui scegliere."));
    lines << QStringLiteral("Aggiungi i piatti che mancano o cambia le scelte del menu.");
    return lines.join(QStringLiteral("\r\n"));
}

// The next dish of a pool as the file holds its name, so that the menu day
// names the very dish (one another program wrote in Latin-1 included); the
// pools were checked before anything was written, so none is empty here.
QVariant next(DishPool &pool)
{
    return pool.next().value_or(QString()).held;
}

QVariant mealDish(DishPools &pools, std::map<Course, DishPool> &alternatives, const MealPlan &plan, int cycleDay)
{
    if (plan.course == Course::None)
        return next(pools[Pool::Generico]);
    if (plan.servesCourse(cycleDay))
        return next(pools[DishPools::poolOf(plan.course)]);
    return next(alternatives[plan.course]);
}

GenerationResult failure(const QString &error)
{
    GenerationResult result;
    result.error = error;
    return result;
}

} // namespace

MenuGenerator::MenuGenerator(db::Connection &connection, const platform::ProgramFolder &folder,
                             RandomSource &random)
    : m_connection(connection), m_folder(folder), m_random(random)
{
}

void MenuGenerator::reshuffle(const DishPool &pool)
{
    const int n = pool.size();
    for (int i = pool.position(); i < n; ++i) {
        const auto ordine = static_cast<qint64>(m_random.next() * n);
        m_connection.execute(QStringLiteral("UPDATE Sostituisci SET Ordine = ? WHERE ID = ?"),
                             {ordine, pool.dishes()[static_cast<size_t>(i)].id});
    }
}

GenerationResult MenuGenerator::generate(const GenerationRequest &request, DishPools &pools)
{
    const auto parsed = DateRange::parse(request.fromText, request.toText);
    if (const auto *error = std::get_if<QString>(&parsed))
        return failure(*error);
    const DateRange range = std::get<DateRange>(parsed);
    if (range.isEmpty()) {
        return failure(QStringLiteral("La data finale %1 precede la data iniziale %2: nessun menu generato.")
                           .arg(request.toText, request.fromText));
    }
    const auto lunchPlan = planOf(Meal::Lunch, request.lunch);
    if (const auto *error = std::get_if<QString>(&lunchPlan))
        return failure(*error);
    const auto dinnerPlan = planOf(Meal::Dinner, request.dinner);
    if (const auto *error = std::get_if<QString>(&dinnerPlan))
        return failure(*error);
    const MealPlan lunch = std::get<MealPlan>(lunchPlan);
    const MealPlan dinner = std::get<MealPlan>(dinnerPlan);

    GenerationResult result;
    DishPools work = pools;
    try {
        // Every pool is read under the generation's write lock, so that
        // whatever another program committed since the window read its
        // pools (a generation of its own, a dish deleted, added or moved to
        // another category) comes wholly before this one: no menu day names
        // a dish the file no longer holds, no order is written to a row that
        // is gone, and the alternative pools follow the order the file
        // holds. The window's pools keep their turn.
        db::Transaction transaction(m_connection);
        work.follow(m_connection);
        std::map<Course, DishPool> alternatives;
        if (request.favouritesOnly)
            work.reopenForFavourites(m_connection);
        for (Course course : Courses)
            alternatives[course] = DishPool::open(m_connection, DishPools::alternativeQuery(course));
        // An empty pool refuses the whole generation before anything is
        // written, the settings file included.
        if (const auto refusal = emptyPoolsRefusal(drawsOf(lunch, dinner, range.dayCount(), work, alternatives)))
            return failure(*refusal);
        try {
            CheckLog::write(m_folder, {request.lunch.course, request.dinner.course, request.synchronise});
        } catch (const platform::FileError &e) {
            return failure(QStringLiteral("Impostazioni non salvate, nessun menu generato: %1").arg(e.message()));
        }

        if (request.favouritesOnly) {
            // Read again once every order is 0, so that they come in ID order.
            m_connection.execute(QStringLiteral("UPDATE Sostituisci SET Ordine = 0"));
            work.reopenForFavourites(m_connection);
            for (auto &[course, pool] : alternatives)
                pool.requery(m_connection);
        }

        // A new order for the generic pool's dishes from where it stands on,
        // read at once; the alternative pools keep the order from before it.
        // The side dishes and the breads, served beside the main course from
        // pools of their own, get theirs in the same way: their pools go on
        // in their turn while the window stays loaded, and the next load
        // serves the new order.
        reshuffle(work[Pool::Generico]);
        reshuffle(work[Pool::Contorno]);
        reshuffle(work[Pool::Pane]);
        work[Pool::Generico].requery(m_connection);

        MenuCalendar::deleteRange(m_connection, range);

        for (Pool pool : {Pool::Spuntino, Pool::Colazione, Pool::Panino, Pool::Pasta, Pool::Generico, Pool::Carne,
                          Pool::Pesce})
            work[pool].moveFirst();

        const QString insert = QStringLiteral(
            "INSERT INTO Menu (DataMenu, Colazione, Spuntino1, Spuntino2, Spuntino3, Pranzo, pane1, Cena, "
            "Contorno1, Contorno2, pane2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        int cycleDay = 0;
        for (QDate day = range.from; day <= range.to; day = day.addDays(1)) {
            cycleDay = cycleDay % CycleDays + 1;
            // The slots are drawn in the order of the columns of this list.
            QVariantList values{columnText(day)};
            values << next(work[Pool::Colazione]);
            values << next(work[Pool::Spuntino]);
            values << next(work[Pool::Spuntino]);
            values << next(work[Pool::Spuntino]);
            values << mealDish(work, alternatives, lunch, cycleDay);
            values << next(work[Pool::Pane]);
            values << mealDish(work, alternatives, dinner, cycleDay);
            values << next(work[Pool::Contorno]);
            values << next(work[Pool::Contorno]);
            values << next(work[Pool::Pane]);
            m_connection.execute(insert, values);
            ++result.days;
        }
        transaction.commit();
    } catch (const db::Error &e) {
        return failure(QStringLiteral("Errore del database, nessun menu modificato: %1 * %2")
                           .arg(e.number())
                           .arg(e.description()));
    }
    pools = std::move(work);
    result.ok = true;
    return result;
}

} // namespace orvia
