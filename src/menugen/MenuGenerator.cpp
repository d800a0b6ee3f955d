#include "menugen/MenuGenerator.h"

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

#include <map>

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
        return QStringLiteral("La frequenza di \"%1\" a %2 non è un numero: \"%3\".")
            .arg(courseCaption(request.course), mealName(meal), request.frequency);
    }
    plan.frequency = *frequency;
    return plan;
}

// The working state of one generation: the pools it draws from and the pools
// it found empty.
class Drawing
{
public:
    Drawing(DishPools &pools, std::map<Course, DishPool> &alternatives)
        : m_pools(pools), m_alternatives(alternatives)
    {
    }

    QVariant next(Pool pool) { return take(m_pools[pool], DishPools::description(pool)); }

    QVariant meal(const MealPlan &plan, int cycleDay)
    {
        if (plan.course == Course::None)
            return next(Pool::Generico);
        if (plan.servesCourse(cycleDay))
            return next(DishPools::poolOf(plan.course));
        return take(m_alternatives[plan.course],
                    QStringLiteral("i piatti di tipo \"Menu\" diversi da \"%1\"").arg(courseCategory(plan.course)));
    }

    const QStringList &notices() const { return m_notices; }

private:
    QVariant take(DishPool &pool, const QString &description)
    {
        if (const auto dish = pool.next())
            return *dish;
        const QString notice = QStringLiteral("Nessun piatto per %1: la voce resta vuota.").arg(description);
        if (!m_notices.contains(notice))
            m_notices << notice;
        return QVariant();
    }

    DishPools &m_pools;
    std::map<Course, DishPool> &m_alternatives;
    QStringList m_notices;
};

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

    try {
        CheckLog::write(m_folder, {request.lunch.course, request.dinner.course, request.synchronise});
    } catch (const platform::FileError &e) {
        return failure(QStringLiteral("Impostazioni non salvate, nessun menu generato: %1").arg(e.message()));
    }

    DishPools work = pools;
    GenerationResult result;
    try {
        db::Transaction transaction(m_connection);
        if (request.favouritesOnly) {
            m_connection.execute(QStringLiteral("UPDATE Sostituisci SET Ordine = 0"));
            work.reopenForFavourites(m_connection);
        }

        // Opened before the reshuffle: they follow the order of the last one.
        std::map<Course, DishPool> alternatives;
        for (Course course : Courses)
            alternatives[course] = DishPool::open(m_connection, DishPools::alternativeQuery(course));

        // A new order for the generic pool's dishes from where it stands on.
        DishPool &generic = work[Pool::Generico];
        const int n = generic.size();
        for (int i = generic.position(); i < n; ++i) {
            const auto ordine = static_cast<qint64>(m_random.next() * n);
            m_connection.execute(QStringLiteral("UPDATE Sostituisci SET Ordine = ? WHERE ID = ?"),
                                 {ordine, generic.dishes()[static_cast<size_t>(i)].id});
        }
        generic.requery(m_connection);

        MenuCalendar::deleteRange(m_connection, range);

        for (Pool pool : {Pool::Spuntino, Pool::Colazione, Pool::Panino, Pool::Pasta, Pool::Generico, Pool::Carne,
                          Pool::Pesce})
            work[pool].moveFirst();

        Drawing drawing(work, alternatives);
        const QString insert = QStringLiteral(
            "INSERT INTO Menu (DataMenu, Colazione, Spuntino1, Spuntino2, Spuntino3, Pranzo, pane1, Cena, "
            "Contorno1, Contorno2, pane2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        int cycleDay = 0;
        for (QDate day = range.from; day <= range.to; day = day.addDays(1)) {
            cycleDay = cycleDay % CycleDays + 1;
            // The slots are drawn in the order of the columns of this list.
            QVariantList values{columnText(day)};
            values << drawing.next(Pool::Colazione);
            values << drawing.next(Pool::Spuntino);
            values << drawing.next(Pool::Spuntino);
            values << drawing.next(Pool::Spuntino);
            values << drawing.meal(lunch, cycleDay);
            values << drawing.next(Pool::Pane);
            values << drawing.meal(dinner, cycleDay);
            values << drawing.next(Pool::Contorno);
            values << drawing.next(Pool::Contorno);
            values << drawing.next(Pool::Pane);
            m_connection.execute(insert, values);
            ++result.days;
        }
        transaction.commit();
        result.notices = drawing.notices();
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
