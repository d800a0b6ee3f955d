#include "daysheet/PiattiGiorno.h"

#include "daysheet/KcalRiga.h"
#include "daysheet/RigheMostrate.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/ReadTransaction.h"
#include "db/Transaction.h"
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
// disagree with its grams gives the sheet rows that agree. Day, meal, dish
// and food go in as the file holds them, so the rows join the group and
// name the dish and the food they were read from.
void aggiungiRiga(db::Connection &connection, const db::TextAsRead &giorno, const db::TextAsRead &pasto,
                  const db::TextAsRead &piatto, const IngredientePiatto &r)
{
    const GrammiKcal membro1 = grammiDaCopiare(piatto.shown, r.alimento.shown, r.kc100, r.quantita);
    const GrammiKcal membro2 = grammiDaCopiare(piatto.shown, r.alimento.shown, r.kc100, r.quantita2);
    connection.execute(QStringLiteral("INSERT INTO SchedaPranzo (dataInserimento, PranzoCenaSpuntino, Piatto, "
                                      "Alimento, KC100gr, quantita, KcNominale, Totale1, quantita2, KcNominale2, "
                                      "Totale2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {giorno.held, pasto.held, piatto.held, r.alimento.held, r.kc100, membro1.grammi, r.kcNominale,
                        membro1.kcal, membro2.grammi, r.kcNominale2, membro2.kcal});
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

QList<IngredientePiatto> ingredientiPiatto(db::Connection &connection, const db::TextAsRead &piatto)
{
    QList<IngredientePiatto> ingredienti;
    // The blanks are trimmed by the engine, on the bytes as they stand.
    const QList<QVariantList> rows = connection.queryAsHeld(
        QStringLiteral("SELECT trim(Alimento), KC100gr, quantita, KcNominale, Totale1, quantita2, KcNominale2, "
                       "Totale2 FROM Piatti WHERE Piatto = ? ORDER BY Alimento, ID"),
        {piatto.held});
    for (const QVariantList &row : rows)
        ingredienti.append({db::TextAsRead::fromStored(row.value(0)), row.value(1), row.value(2), row.value(3),
                            row.value(4), row.value(5), row.value(6), row.value(7)});
    return ingredienti;
}

void verificaGrammi(const QString &piatto, const QList<IngredientePiatto> &ingredienti)
{
    for (const IngredientePiatto &r : ingredienti) {
        grammiDaCopiare(piatto, r.alimento.shown, r.kc100, r.quantita);
        grammiDaCopiare(piatto, r.alimento.shown, r.kc100, r.quantita2);
    }
}

QString domandaInserimento(const QList<IngredientePiatto> &ingredienti)
{
    const QString crlf = QStringLiteral("\r\n");
    QString elenco = crlf;
    for (const IngredientePiatto &r : ingredienti)
        elenco += QStringLiteral(" - ") + r.alimento.shown + crlf;
    return QStringLiteral("Saranno inseriti n. ") + QString::number(ingredienti.size())
           + QStringLiteral(" alimenti e condimenti. ") + crlf + elenco + crlf + QStringLiteral(" C o n f e r mi  ?");
}

PiattoDaInserire piattoDaInserire(db::Connection &connection, const QString &giorno, const QString &pasto,
                                  const db::TextAsRead &piatto)
{
    // One state of the file, the stamp with it; under the write lock it
    // joins that transaction.
    const db::ReadTransaction lettura(connection);
    PiattoDaInserire daInserire{giorno, pasto, piatto, {}, {}, connection.readStamp()};
    daInserire.ingredienti = ingredientiPiatto(connection, piatto);
    for (const QVariantList &row :
         connection.query(QStringLiteral("SELECT ID FROM SchedaPranzo WHERE ") + CondizioneGruppo + QStringLiteral(
                              " ORDER BY ID"),
                          {giorno, pasto, piatto.held}))
        daInserire.giaNelPasto.append(row.value(0).toLongLong());
    return daInserire;
}

void inserisciPiatto(db::Connection &connection, const PiattoDaInserire &daInserire)
{
    db::Transaction transaction(connection);
    if (connection.readStamp() != daInserire.letto) {
        // Another program's commit since the question: the rows go in only
        // as the question listed them, into the meal as it was.
        const PiattoDaInserire ora =
            piattoDaInserire(connection, daInserire.giorno, daInserire.pasto, daInserire.piatto);
        if (ora.ingredienti.isEmpty())
            RicetteDb::richiediPiatto(connection, daInserire.piatto);
        if (ora.ingredienti != daInserire.ingredienti)
            throw db::Error(db::Error::RowChanged,
                            QStringLiteral("Un altro programma ha cambiato il piatto \"%1\" dopo la domanda. Nessun "
                                           "alimento è stato inserito.")
                                .arg(daInserire.piatto.shown));
        if (ora.giaNelPasto != daInserire.giaNelPasto)
            throw db::Error(db::Error::RowChanged,
                            QStringLiteral("Un altro programma ha inserito o cambiato il piatto \"%1\" nel giorno %2 "
                                           "(%3) dopo la domanda. Nessun alimento è stato inserito.")
                                .arg(daInserire.piatto.shown, daInserire.giorno, daInserire.pasto));
    }
    for (const IngredientePiatto &r : daInserire.ingredienti)
        aggiungiRiga(connection, daInserire.giorno, daInserire.pasto, daInserire.piatto, r);
    transaction.commit();
}

int sostituisciPiatto(db::Connection &connection, const GruppoScheda &vecchio, const db::TextAsRead &nuovo)
{
    db::Transaction transaction(connection);
    // Both dishes as the file holds them now: a substitute another program
    // deleted since the choice, or a group it changed since the sheet showed
    // it, is no substitution, and the day keeps its rows.
    richiediGruppo(connection, vecchio);
    RicetteDb::richiediPiatto(connection, nuovo);
    const QList<IngredientePiatto> ingredienti = ingredientiPiatto(connection, nuovo);
    connection.execute(QStringLiteral("DELETE FROM SchedaPranzo WHERE ") + CondizioneGruppo, valoriGruppo(vecchio));
    for (const IngredientePiatto &r : ingredienti)
        aggiungiRiga(connection, vecchio.giorno, vecchio.pasto, nuovo, r);
    transaction.commit();
    return int(ingredienti.size());
}

} // namespace orvia
