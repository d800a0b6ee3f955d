/*
 * Runs the SQL that the dish editor and the substitute chooser need over the Piatti ingredient
 * rows, the Sostituisci dish records and the GruppoPiattiSostituiti pairs. Readers return either
 * recordsets for grids or small structs built from single queries. The deleters work in
 * transactions. cancellaPiattoMostrato first checks, through richiediPiatto and
 * db::requireRowsAsShown, that the dish still matches what was shown, and only then calls
 * cancellaPiatto to remove every trace of it.
 */
#include "foods/RicetteDb.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "db/Transaction.h"
#include "db/UpdateByKey.h"
#include "foods/RegolaKcal.h"

namespace orvia::RicetteDb {

std::shared_ptr<db::Recordset> elencoPiatti(const std::shared_ptr<db::Connection> &connection)
{
    // GROUP BY on the name alone gives each dish once, however many ingredient rows it has.
    return db::Recordset::open(connection,
                               QStringLiteral("SELECT Piatti.Piatto  FROM Piatti GROUP BY Piatti.Piatto "
                                              "ORDER BY Piatti.Piatto;"));
}

std::shared_ptr<db::Recordset> ingredienti(const std::shared_ptr<db::Connection> &connection,
                                           const QVariant &piatto)
{
    auto righe = db::Recordset::open(
        connection, QStringLiteral("SELECT * FROM Piatti WHERE Piatto = ? ORDER BY Alimento, ID"), {piatto});
    // Applied before the recordset is handed out, so every store through it rewrites Totale1 and
    // Totale2.
    kcalDalFile(*righe);
    return righe;
}

std::optional<SchedaPiatto> schedaPiatto(db::Connection &connection, const QVariant &piatto)
{
    const QList<QVariantList> rows = connection.query(
        QStringLiteral("SELECT tipo, Categoria FROM Sostituisci WHERE Piatto = ? ORDER BY ID LIMIT 1"), {piatto});
    if (rows.isEmpty())
        return std::nullopt;
    return SchedaPiatto{rows.first().at(0).toString(), rows.first().at(1).toString()};
}

std::optional<TotaliPiatto> totaliPiatto(db::Connection &connection, const QVariant &piatto)
{
    const QList<QVariantList> rows = connection.query(
        QStringLiteral("SELECT Piatto, sum(Totale1) AS SommaDiTotale1, sum(Totale2) AS SommaDiTotale2 "
                       "FROM Piatti WHERE Piatto = ? GROUP BY Piatto"),
        {piatto});
    if (rows.isEmpty())
        return std::nullopt;
    return TotaliPiatto{rows.first().at(1), rows.first().at(2)};
}

bool alimentoUsato(db::Connection &connection, const QVariant &alimento)
{
    return !connection.query(QStringLiteral("SELECT 1 FROM Piatti WHERE Alimento = ? LIMIT 1"), {alimento})
                .isEmpty();
}

void aggiungiAlimentoVuoto(db::Connection &connection, const AlimentoVuoto &riga)
{
    // Grams and totals go in as literal zeros, so a new row counts 0 kcal for both members until
    // grams are typed.
    connection.execute(QStringLiteral("INSERT INTO Piatti (Alimento, Piatto, KC100gr, KcNominale, KcNominale2, "
                                      "quantita, Totale1, quantita2, Totale2) VALUES (?, ?, ?, ?, ?, 0, 0, 0, 0)"),
                       {riga.alimento, riga.piatto, riga.kc100gr, riga.kcNominale, riga.kcNominale2});
}

void cancellaPiatto(db::Connection &connection, const QVariant &piatto)
{
    db::Transaction transaction(connection);
    // Commit is reached only after all four deletes run; the pairs table is searched on both
    // columns, so pairs naming the dish as original or as substitute both go.
    connection.execute(QStringLiteral("DELETE FROM Piatti WHERE Piatto = ?"), {piatto});
    connection.execute(QStringLiteral("DELETE FROM Sostituisci WHERE Piatto = ?"), {piatto});
    connection.execute(QStringLiteral("DELETE FROM GruppoPiattiSostituiti WHERE alimento = ?"), {piatto});
    connection.execute(QStringLiteral("DELETE FROM GruppoPiattiSostituiti WHERE sostituisci = ?"), {piatto});
    transaction.commit();
}

void cancellaPiattoMostrato(db::Connection &connection, const db::TextAsRead &piatto, const QList<qint64> &righe)
{
    db::Transaction transaction(connection);
    // Gone by this window's own earlier deletion too: the dish list keeps a
    // dish deleted until it is read again.
    richiediPiatto(connection, piatto,
                   QStringLiteral("Il piatto \"%1\" non c'è più nel database: è stato cancellato dopo che era stato "
                                  "mostrato. Nessuna modifica è stata registrata.")
                       .arg(piatto.shown));
    const QString cambiato =
        QStringLiteral("Un altro programma ha cambiato il piatto \"%1\" dopo che era stato mostrato; ora è mostrato "
                       "com'è nel database. Nessuna modifica è stata registrata.")
            .arg(piatto.shown);
    // The same text serves as both messages that requireRowsAsShown takes.
    db::requireRowsAsShown(connection, QStringLiteral("SELECT ID FROM Piatti WHERE Piatto = ?"), {piatto.held}, righe,
                           cambiato, cambiato);
    cancellaPiatto(connection, piatto.held);
    transaction.commit();
}

void richiediPiatto(db::Connection &connection, const db::TextAsRead &piatto, const QString &description)
{
    // ?1 appears twice, so one bound name serves both EXISTS tests; the dish counts as present if
    // either table still holds it.
    const QVariant presente = connection.scalar(
        QStringLiteral("SELECT EXISTS (SELECT 1 FROM Piatti WHERE Piatto = ?1) "
                       "OR EXISTS (SELECT 1 FROM Sostituisci WHERE Piatto = ?1)"),
        {piatto.held});
    if (!presente.toBool()) {
        if (!description.isEmpty())
            throw db::rowGone(description);
        throw db::rowGone(QStringLiteral("Il piatto \"%1\" non c'è più: un altro programma l'ha cancellato dopo che "
                                         "era stato mostrato. Nessuna modifica è stata registrata.")
                              .arg(piatto.shown));
    }
}

} // namespace orvia::RicetteDb
