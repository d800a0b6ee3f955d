/*
 * Builds the SQL text and parameters of the favourites grid's queries over the Sostituisci dish
 * records, and runs two small reads of them. filtro picks one of four query shapes by which
 * filters are non-blank, always ending the WHERE with CreaGruppoPiatto's exclusion clause.
 * contaPreferiti wraps any such query as a subquery to count its favourites, so the query must
 * select the Preferito column.
 */
#include "foods/PreferitiQueries.h"

#include "db/Connection.h"
#include "db/ColumnType.h"

namespace orvia::PreferitiQueries {

namespace {

const QString Select = QStringLiteral("SELECT ID, Piatto, Tipo, Categoria, Preferito FROM Sostituisci");

QString senzaSegnaposto()
{
    // Asks CreaGruppoPiatto for its exclusion clause with every kind of placeholder
    // (Segnaposto::Tutti); filtro puts it last in the WHERE, after an AND.
    return CreaGruppoPiatto::senzaSegnaposto(CreaGruppoPiatto::Segnaposto::Tutti);
}

} // namespace

Query filtro(const QString &tipo, const QString &categoria)
{
    const bool conTipo = !tipo.trimmed().isEmpty();
    const bool conCategoria = !categoria.trimmed().isEmpty();
    const QString where = QStringLiteral(" WHERE ");
    const QString byName = QStringLiteral(" ORDER BY Piatto");
    // Parameters follow the order of the ? marks: with both filters set, categoria binds first and
    // tipo second.
    if (conTipo && conCategoria)
        return {Select + where + QStringLiteral("Categoria = ? AND tipo = ? AND ") + senzaSegnaposto() + byName,
                {categoria, tipo}};
    if (conTipo)
        return {Select + where + QStringLiteral("tipo = ? AND ") + senzaSegnaposto(), {tipo}};
    if (conCategoria)
        return {Select + where + QStringLiteral("Categoria = ? AND ") + senzaSegnaposto() + byName, {categoria}};
    // With both boxes blank, the WHERE holds only the exclusion clause and there is no parameter.
    return {Select + where + senzaSegnaposto() + byName, {}};
}

Query tuttaLaTabella()
{
    return {Select + QStringLiteral(" ORDER BY Tipo"), {}};
}

Query soloPreferiti()
{
    return {Select + QStringLiteral(" WHERE Preferito = 1 ORDER BY Tipo"), {}};
}

int contaPreferiti(db::Connection &connection, const Query &query)
{
    // The outer WHERE only filters the inner rows, so the inner query's parameters pass unchanged;
    // the inner SELECT must include Preferito, as Select does.
    return connection
        .scalar(QStringLiteral("SELECT count(*) FROM (") + query.sql + QStringLiteral(") WHERE Preferito = 1"),
                query.params)
        .toInt();
}

QStringList categorieDelTipo(db::Connection &connection, const QString &tipo)
{
    QStringList categorie;
    const QList<QVariantList> rows = connection.query(
        QStringLiteral("SELECT tipo, Categoria FROM Sostituisci WHERE tipo = ? GROUP BY tipo, Categoria"), {tipo});
    // GROUP BY also yields one row for the dishes with no category; that row is skipped here.
    for (const QVariantList &row : rows)
        if (!db::isNullValue(row.at(1)))
            categorie << row.at(1).toString();
    return categorie;
}

} // namespace orvia::PreferitiQueries
