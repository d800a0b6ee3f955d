/*
 * Reads the weight diary's data from table Pesi through db::Connection, always binding the
 * member's name as the query parameter, and turns raw QVariant cells into optional weights and
 * QDate days. weightRange and chartWeighings each run one query. memberWeighingsSql only hands the
 * grids their SQL text.
 */
#include "weight/PesiQueries.h"

#include "db/Connection.h"

#include <QDateTime>

namespace orvia::PesiQueries {

namespace {

std::optional<double> toWeight(const QVariant &value)
{
    // Both a NULL cell and text that does not convert to a number give no weight, so a blank Peso
    // reads as missing rather than as zero.
    bool ok = false;
    const double weight = value.toDouble(&ok);
    if (value.isNull() || !ok)
        return std::nullopt;
    return weight;
}

// Days are stored as ISO text ("yyyy-MM-dd", possibly with a time).
QDate toDay(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    // The text is cut to its first ten characters, so "yyyy-MM-dd hh:mm" parses as its
    // "yyyy-MM-dd" part alone; text that does not parse gives an invalid QDate.
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

} // namespace

QString memberWeighingsSql()
{
    return QStringLiteral("SELECT * FROM Pesi WHERE Nome = ? ORDER BY Giorno DESC");
}

WeightRange weightRange(db::Connection &connection, const QString &name)
{
    const QList<QVariantList> rows = connection.query(
        QStringLiteral("SELECT Max(Peso) AS MaxDipeso, Min(Peso) AS MinDipeso FROM Pesi WHERE Nome = ?"), {name});
    // MAX and MIN over a member with no weighings still return one row of NULLs, and toWeight
    // turns both into empty values.
    if (rows.isEmpty())
        return {};
    return {toWeight(rows.first().value(0)), toWeight(rows.first().value(1))};
}

QList<ChartWeighing> chartWeighings(db::Connection &connection, const QString &name, ChartGrouping grouping)
{
    QString sql = QStringLiteral("SELECT Giorno, Peso FROM Pesi WHERE Nome = ?");
    // Months keeps only rows whose Mese marker is nonzero and Weeks only rows whose settimana
    // marker is nonzero; any other grouping keeps every weighing.
    if (grouping == ChartGrouping::Months)
        sql += QStringLiteral(" AND Mese <> 0");
    else if (grouping == ChartGrouping::Weeks)
        sql += QStringLiteral(" AND settimana <> 0");
    // ID puts weighings that share a day in a stable order.
    sql += QStringLiteral(" ORDER BY Giorno, ID");
    QList<ChartWeighing> weighings;
    for (const QVariantList &row : connection.query(sql, {name}))
        weighings.append({toDay(row.value(0)), toWeight(row.value(1))});
    return weighings;
}

} // namespace orvia::PesiQueries
