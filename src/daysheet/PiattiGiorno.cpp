#include "daysheet/PiattiGiorno.h"

#include "daysheet/KcalRiga.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "db/UpdateByKey.h"
#include "foods/RicetteDb.h"

namespace orvia {

namespace {

// "'Colazione 1', ... 'Colazione 7'": fixed names, never user input.
QString segnaposto(const QString &base)
{
    QStringList names;
    for (int i = 1; i <= 7; ++i)
        names << QStringLiteral("'%1 %2'").arg(base).arg(i);
    return names.join(QStringLiteral(", "));
}

// The grams as composed, the kcal by the rule: a composition whose kcal
// disagree with its grams gives the sheet rows that agree.
void aggiungiRiga(db::Connection &connection, const QString &giorno, const QString &pasto, const QString &piatto,
                  const IngredientePiatto &r)
{
    const GrammiKcal membro1 = grammiDaCopiare(piatto, r.alimento, r.kc100, r.quantita);
    const GrammiKcal membro2 = grammiDaCopiare(piatto, r.alimento, r.kc100, r.quantita2);
    connection.execute(QStringLiteral("INSERT INTO SchedaPranzo (dataInserimento, PranzoCenaSpuntino, Piatto, "
                                      "Alimento, KC100gr, quantita, KcNominale, Totale1, quantita2, KcNominale2, "
                                      "Totale2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {giorno, pasto, piatto, r.alimento, r.kc100, membro1.grammi, r.kcNominale, membro1.kcal,
                        membro2.grammi, r.kcNominale2, membro2.kcal});
}

} // namespace

QString queryPiattiIniziali()
{
    return QStringLiteral("SELECT Piatto FROM Piatti WHERE Piatto IN (%1) GROUP BY Piatto ORDER BY Piatto")
        .arg(segnaposto(QStringLiteral("colazione")));
}

QString queryPiattiPerTipo(const QString &tipo)
{
    if (tipo.compare(QLatin1String("colazione"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("SELECT Piatto FROM Sostituisci WHERE tipo = 'colazione' AND Piatto NOT IN (%1) "
                              "GROUP BY Piatto ORDER BY Piatto")
            .arg(segnaposto(QStringLiteral("Colazione")));
    if (tipo == QLatin1String("Spuntino"))
        return QStringLiteral("SELECT Piatto, tipo FROM Sostituisci WHERE tipo = 'Spuntino' AND Piatto NOT IN (%1) "
                              "ORDER BY Piatto")
            .arg(segnaposto(QStringLiteral("Spuntino")));
    if (tipo == QLatin1String("Contorno"))
        return QStringLiteral("SELECT Piatto, tipo, categoria FROM Sostituisci "
                              "WHERE tipo = 'menu' AND categoria = 'contorno' ORDER BY Piatto");
    if (tipo == QLatin1String("Pranzo") || tipo == QLatin1String("Cena") || tipo == QLatin1String("Menu"))
        return QStringLiteral("SELECT Piatto, tipo, categoria FROM Sostituisci "
                              "WHERE tipo = 'menu' AND categoria <> 'Contorno' ORDER BY Piatto");
    return QStringLiteral("SELECT Piatto FROM Sostituisci WHERE 0 = 1");
}

QList<IngredientePiatto> ingredientiPiatto(db::Connection &connection, const QString &piatto)
{
    QList<IngredientePiatto> ingredienti;
    const QList<QVariantList> rows = connection.query(
        QStringLiteral("SELECT Alimento, KC100gr, quantita, KcNominale, Totale1, quantita2, KcNominale2, Totale2 "
                       "FROM Piatti WHERE Piatto = ? ORDER BY Alimento, ID"),
        {piatto});
    for (const QVariantList &row : rows)
        ingredienti.append({row.value(0).toString().trimmed(), row.value(1), row.value(2), row.value(3),
                            row.value(4), row.value(5), row.value(6), row.value(7)});
    return ingredienti;
}

void verificaGrammi(const QString &piatto, const QList<IngredientePiatto> &ingredienti)
{
    for (const IngredientePiatto &r : ingredienti) {
        grammiDaCopiare(piatto, r.alimento, r.kc100, r.quantita);
        grammiDaCopiare(piatto, r.alimento, r.kc100, r.quantita2);
    }
}

QString domandaInserimento(const QList<IngredientePiatto> &ingredienti)
{
    const QString crlf = QStringLiteral("\r\n");
    QString elenco = crlf;
    for (const IngredientePiatto &r : ingredienti)
        elenco += QStringLiteral(" - ") + r.alimento + crlf;
    return QStringLiteral("Saranno inseriti n. ") + QString::number(ingredienti.size())
           + QStringLiteral(" alimenti e condimenti. ") + crlf + elenco + crlf + QStringLiteral(" C o n f e r mi  ?");
}

void inserisciPiatto(db::Connection &connection, const QString &giorno, const QString &pasto, const QString &piatto,
                     const QList<IngredientePiatto> &ingredienti)
{
    db::Transaction transaction(connection);
    for (const IngredientePiatto &r : ingredienti)
        aggiungiRiga(connection, giorno, pasto, piatto, r);
    transaction.commit();
}

int sostituisciPiatto(db::Connection &connection, const QString &giorno, const QString &pasto,
                      const QString &vecchio, const QString &nuovo)
{
    db::Transaction transaction(connection);
    // Both dishes as the file holds them now: a substitute another program
    // deleted since the choice, or a dish it took out of the day, is no
    // substitution, and the day keeps its rows.
    RicetteDb::richiediPiatto(connection, nuovo);
    const QList<IngredientePiatto> ingredienti = ingredientiPiatto(connection, nuovo);
    db::updateByKey(connection,
                    QStringLiteral("DELETE FROM SchedaPranzo WHERE dataInserimento = ? AND Piatto = ? "
                                   "AND PranzoCenaSpuntino = ?"),
                    {giorno, vecchio, pasto},
                    QStringLiteral("Il piatto \"%1\" non è più nel giorno: un altro programma l'ha cancellato dopo "
                                   "che era stato mostrato. Nessuna modifica è stata registrata.")
                        .arg(vecchio));
    for (const IngredientePiatto &r : ingredienti)
        aggiungiRiga(connection, giorno, pasto, nuovo, r);
    transaction.commit();
    return int(ingredienti.size());
}

} // namespace orvia
