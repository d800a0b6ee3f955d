/*
 * Turns each dish pool of the menu generator into a query on `Sostituisci` and opens it into a
 * DishPool snapshot. Every query is `Select`, then one WHERE condition with `?` marks, then an
 * ORDER BY fragment, and its parameter list fills those marks left to right. open fills all ten
 * pools. reopenForFavourites replaces every pool but Pane. follow hands each pool its own follow.
 * poolOf, description and alternativeQuery are static mappings from a course or pool to a pool,
 * its wording or a query.
 */
#include "menugen/DishPools.h"

#include "db/Connection.h"

namespace orvia {

namespace {

// Ends in "WHERE " so that whatever is appended must be a condition, with the order fragment after
// it.
const QString Select = QStringLiteral("SELECT ID, Piatto FROM Sostituisci WHERE ");
// ID after Ordine breaks ties, so dishes sharing an Ordine always come back in the same sequence.
const QString ByOrdine = QStringLiteral(" ORDER BY Ordine, ID");
const QString ById = QStringLiteral(" ORDER BY ID");

// The standard breakfasts and snacks, composed like other dishes but never
// drawn into a menu.
QVariantList placeholders(const QString &prefix)
{
    // Seven names made from the prefix: "Colazione" gives "Colazione 1" through "Colazione 7".
    QVariantList names;
    for (int i = 1; i <= 7; ++i)
        names << QStringLiteral("%1 %2").arg(prefix).arg(i);
    return names;
}

// One mark per value, joined by commas: a count of 3 gives "?,?,?".
QString questionMarks(qsizetype count)
{
    QStringList marks(count, QStringLiteral("?"));
    return marks.join(QLatin1Char(','));
}

PoolQuery byTipoLess(const QString &tipo, const QVariantList &excluded)
{
    // The tipo value fills the first mark and the excluded names fill the IN list. With seven
    // placeholders the clause has eight marks and eight parameters.
    return {Select + QStringLiteral("tipo = ? AND Piatto NOT IN (%1)").arg(questionMarks(excluded.size())) + ByOrdine,
            QVariantList{tipo} + excluded};
}

PoolQuery byCategoria(const QString &categoria, const QString &order)
{
    // The order fragment is passed in, so a pool can be sorted by ID alone (Pasta and PiattoUnico
    // at load).
    return {Select + QStringLiteral("Categoria = ?") + order, {categoria}};
}

const QString Favourite = QStringLiteral("Preferito = 1 AND ");

PoolQuery favouritesOf(const QString &categoria, const QString &order)
{
    // Favourite ends in " AND ", so it can stand in front of any condition and adds no parameter.
    return {Select + Favourite + QStringLiteral("Categoria = ?") + order, {categoria}};
}

// These names serve both as SQL parameters and as the text of description(), which keeps the two
// in step.
const QString Carne = QStringLiteral("Carne");
const QString Pesce = QStringLiteral("Pesce");
const QString Panino = QStringLiteral("Panino - Pizza");
const QString Pasta = QStringLiteral("Pasta - Minestra");
const QString PiattoUnico = QStringLiteral("Piatto unico");
const QString Contorno = QStringLiteral("Contorno");
const QString Pane = QStringLiteral("Pane");
const QString Menu = QStringLiteral("menu");

// The main courses a meal without a course draws from: the "menu" dishes
// less the side dishes and breads, which the day serves beside the main
// course from pools of their own (a bread or side dish as the main course
// would be served twice, or with a bread beside a bread). A dish without a
// category is a main course. The column compares without regard to case.
PoolQuery mainCourses(bool favouritesOnly = false)
{
    // The IS NULL test is needed because in SQL `NOT IN` is not true for a NULL category. Without
    // it, dishes with no category would drop out of the pool.
    const QString dishes = QStringLiteral("tipo = ? AND (Categoria IS NULL OR Categoria NOT IN (?, ?))");
    // The three parameters fill tipo, then the two excluded categories. The optional favourite
    // prefix adds no mark, so the list is the same in both modes.
    return {Select + (favouritesOnly ? Favourite : QString()) + dishes + ByOrdine, {Menu, Contorno, Pane}};
}

} // namespace

DishPools DishPools::open(db::Connection &connection)
{
    DishPools pools;
    // Stores each opened pool in its own enum slot. A db::Error thrown by any open leaves the
    // half-built `pools` unreturned.
    auto open = [&](Pool pool, PoolQuery query) { pools[pool] = DishPool::open(connection, std::move(query)); };
    // At load each pool excludes only its own seven placeholders: breakfasts less "Colazione
    // 1..7", snacks less "Spuntino 1..7".
    open(Pool::Colazione, byTipoLess(QStringLiteral("colazione"), placeholders(QStringLiteral("Colazione"))));
    open(Pool::Spuntino, byTipoLess(QStringLiteral("Spuntino"), placeholders(QStringLiteral("Spuntino"))));
    open(Pool::Carne, byCategoria(Carne, ByOrdine));
    open(Pool::Pesce, byCategoria(Pesce, ByOrdine));
    open(Pool::Panino, byCategoria(Panino, ByOrdine));
    open(Pool::Pasta, byCategoria(Pasta, ById));
    open(Pool::PiattoUnico, byCategoria(PiattoUnico, ById));
    open(Pool::Contorno, byCategoria(Contorno, ByOrdine));
    open(Pool::Generico, mainCourses());
    open(Pool::Pane, byCategoria(Pane, ByOrdine));
    return pools;
}

void DishPools::reopenForFavourites(db::Connection &connection)
{
    // Unlike load, both pools here exclude all fourteen names, so the IN list has fourteen marks.
    const QVariantList allPlaceholders =
        placeholders(QStringLiteral("Colazione")) + placeholders(QStringLiteral("Spuntino"));
    (*this)[Pool::Colazione] = DishPool::open(connection, byTipoLess(QStringLiteral("Colazione"), allPlaceholders));
    (*this)[Pool::Spuntino] = DishPool::open(connection, byTipoLess(QStringLiteral("Spuntino"), allPlaceholders));

    // The favourites query runs first. Only when it yields no row is the full query run, so a pool
    // with no favourite still has dishes to draw. `all` is moved from only on that path.
    auto favouritesOr = [&](Pool pool, PoolQuery favourites, PoolQuery all) {
        DishPool opened = DishPool::open(connection, std::move(favourites));
        if (opened.isEmpty())
            opened = DishPool::open(connection, std::move(all));
        (*this)[pool] = std::move(opened);
    };
    favouritesOr(Pool::Carne, favouritesOf(Carne, ByOrdine), byCategoria(Carne, ByOrdine));
    favouritesOr(Pool::Pesce, favouritesOf(Pesce, ByOrdine), byCategoria(Pesce, ByOrdine));
    favouritesOr(Pool::Panino, favouritesOf(Panino, ByOrdine), byCategoria(Panino, ByOrdine));
    // In this mode Pasta and PiattoUnico are sorted by Ordine then ID, where load sorts them by
    // ID.
    favouritesOr(Pool::Pasta, favouritesOf(Pasta, ByOrdine), byCategoria(Pasta, ByOrdine));
    favouritesOr(Pool::PiattoUnico, favouritesOf(PiattoUnico, ByOrdine), byCategoria(PiattoUnico, ByOrdine));
    // Favourite side dishes are sorted by ID, but the full fallback is sorted by Ordine.
    favouritesOr(Pool::Contorno, favouritesOf(Contorno, ById), byCategoria(Contorno, ByOrdine));
    favouritesOr(Pool::Generico, mainCourses(true), mainCourses());
}

void DishPools::follow(db::Connection &connection)
{
    // The pools are visited in enum order, each keeping its own current dish.
    for (DishPool &pool : m_pools)
        pool.follow(connection);
}

Pool DishPools::poolOf(Course course)
{
    // Course::None breaks out to the final return, so a meal with no course draws from Generico.
    switch (course) {
    case Course::PiattoUnico:
        return Pool::PiattoUnico;
    case Course::PaninoPizza:
        return Pool::Panino;
    case Course::PastaMinestra:
        return Pool::Pasta;
    case Course::Pesce:
        return Pool::Pesce;
    case Course::Carne:
        return Pool::Carne;
    case Course::None:
        break;
    }
    return Pool::Generico;
}

QString DishPools::description(Pool pool)
{
    // Wraps a category name as it appears in messages, e.g. Pane gives `della categoria "Pane"`.
    const auto category = [](const QString &name) { return QStringLiteral("della categoria \"%1\"").arg(name); };
    switch (pool) {
    case Pool::Colazione:
        return QStringLiteral("di tipo \"Colazione\"");
    case Pool::Spuntino:
        return QStringLiteral("di tipo \"Spuntino\"");
    case Pool::Carne:
        return category(Carne);
    case Pool::Pesce:
        return category(Pesce);
    case Pool::Panino:
        return category(Panino);
    case Pool::Pasta:
        return category(Pasta);
    case Pool::PiattoUnico:
        return category(PiattoUnico);
    case Pool::Contorno:
        return category(Contorno);
    case Pool::Generico:
        return QStringLiteral("di tipo \"Menu\"");
    case Pool::Pane:
        return category(Pane);
    }
    // Reached only by a value outside the enum, which gets an empty description.
    return {};
}

PoolQuery DishPools::alternativeQuery(Course course)
{
    // Four parameters: Menu for tipo, then the course's own category, the side dishes and the
    // breads for the three excluded categories.
    return {Select + QStringLiteral("tipo = ? AND Categoria NOT IN (?, ?, ?)") + ByOrdine,
            {Menu, courseCategory(course), Contorno, Pane}};
}

} // namespace orvia
