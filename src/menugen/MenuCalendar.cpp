/*
 * Builds the SQL over the menu calendar table and runs its range deletion and date-span lookup;
 * both query texts share one column list and ordering, and the range query's parameters are bound
 * by the caller.
 */
#include "menugen/MenuCalendar.h"

#include "db/Connection.h"

namespace orvia::MenuCalendar {

namespace {

const QString Columns = QStringLiteral(
    "SELECT DataMenu, Colazione, Spuntino1, Pranzo, Contorno1, Spuntino2, Cena, Contorno2, Spuntino3, "
    "dataInserimento FROM Menu");
// ID breaks ties between rows of the same date, keeping the order stable.
const QString ByDate = QStringLiteral(" ORDER BY DataMenu, ID");

} // namespace

QString reviewSql()
{
    return Columns + QStringLiteral(" WHERE ") + DateRange::condition(QStringLiteral("DataMenu")) + ByDate;
}

QString allDaysSql()
{
    return Columns + ByDate;
}

int deleteRange(db::Connection &connection, const DateRange &range)
{
    return connection.execute(QStringLiteral("DELETE FROM Menu WHERE ") + DateRange::condition(QStringLiteral("DataMenu")),
                              range.params());
}

std::optional<std::pair<QDate, QDate>> span(db::Connection &connection)
{
    const QList<QVariantList> rows = connection.query(
        QStringLiteral("SELECT min(DataMenu), max(DataMenu) FROM Menu WHERE DataMenu IS NOT NULL"));
    // An aggregate over no rows still yields one row of Nulls, so an empty table is caught by the
    // Null check.
    if (rows.isEmpty() || rows.first().value(0).isNull())
        return std::nullopt;
    return std::make_pair(dateFromColumn(rows.first().value(0)), dateFromColumn(rows.first().value(1)));
}

} // namespace orvia::MenuCalendar
