/*
 * Decides which rows shown in the sheet belong to a day or to one dish of a meal, and checks,
 * inside a command's transaction, that the database still holds a row or a group as it was shown.
 * gruppoMostrato and righeMostrate filter a Recordset that was already read, comparing its stored
 * texts without regard to case. richiediRiga and richiediGruppo query the connection and throw
 * db::Error when the rows differ. CondizioneGruppo and valoriGruppo give the same three
 * placeholders and values to both queries.
 */
#include "daysheet/RigheMostrate.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "db/UpdateByKey.h"

namespace orvia {

// ifnull turns a NULL meal or dish into '', so a row holding NULL and a row holding an empty text
// fall in the same group. ?1 to ?3 take the values of valoriGruppo in that order.
const QString CondizioneGruppo =
    QStringLiteral("dataInserimento = ?1 AND ifnull(PranzoCenaSpuntino, '') = ?2 COLLATE NOCASE "
                   "AND ifnull(Piatto, '') = ?3 COLLATE NOCASE");

namespace {

// The rows shown whose columns hold those texts, compared as the condition
// compares them, as the file holds them; a column not named is any.
QList<qint64> mostrateCon(const db::Recordset &righe, const QList<std::pair<QString, db::TextAsRead>> &valori)
{
    QList<int> colonne;
    for (const auto &[colonna, valore] : valori)
        colonne.append(righe.fieldIndex(colonna));
    const int id = righe.fieldIndex(QStringLiteral("ID"));
    QList<qint64> trovate;
    for (int position = 0; position < righe.RecordCount(); ++position) {
        bool uguale = true;
        // The loop stops at the first column that differs. When no pairs are given, every row
        // matches.
        for (int i = 0; i < colonne.size() && uguale; ++i)
            uguale = db::equalNoCase(db::TextAsRead::fromStored(righe.storedValueAt(position, colonne[i])),
                                     valori[i].second);
        if (uguale)
            trovate.append(righe.valueAt(position, id).toLongLong());
    }
    return trovate;
}

} // namespace

QVariantList valoriGruppo(const GruppoScheda &gruppo)
{
    return {gruppo.giorno.held, gruppo.pasto.held, gruppo.piatto.held};
}

GruppoScheda gruppoMostrato(const db::Recordset &righe, const RigaScheda &riga)
{
    return {riga.giorno, riga.pasto, riga.piatto,
            mostrateCon(righe, {{QStringLiteral("dataInserimento"), riga.giorno},
                                {QStringLiteral("PranzoCenaSpuntino"), riga.pasto},
                                {QStringLiteral("Piatto"), riga.piatto}})};
}

QList<qint64> righeMostrate(const db::Recordset &righe, const QString &giorno)
{
    return mostrateCon(righe, {{QStringLiteral("dataInserimento"), giorno}});
}

void richiediRiga(db::Connection &connection, const RigaScheda &riga)
{
    const QList<QVariantList> rows = connection.query(
        QStringLiteral("SELECT ") + CondizioneGruppo
            + QStringLiteral(" AND ifnull(Alimento, '') = ?4 COLLATE NOCASE FROM SchedaPranzo WHERE ID = ?5"),
        {riga.giorno.held, riga.pasto.held, riga.piatto.held, riga.alimento.held, riga.id});
    if (rows.isEmpty())
        throw db::Error::rowDeletedElsewhere();
    // The SELECT list is the condition itself, so the one row found for the ID holds its truth
    // value. A false or NULL result means the row now has another day, meal, dish or food.
    if (!rows.first().value(0).toBool())
        throw db::Error::rowChangedElsewhere();
}

void richiediGruppo(db::Connection &connection, const GruppoScheda &gruppo)
{
    db::requireRowsAsShown(
        connection, QStringLiteral("SELECT ID FROM SchedaPranzo WHERE ") + CondizioneGruppo,
        valoriGruppo(gruppo), gruppo.id,
        QStringLiteral("Il piatto \"%1\" non è più nel giorno: un altro programma l'ha cancellato dopo che era stato "
                       "mostrato. Nessuna modifica è stata registrata.")
            .arg(gruppo.piatto.shown),
        QStringLiteral("Un altro programma ha cambiato il piatto \"%1\" del giorno dopo che era stato mostrato; ora "
                       "il giorno è mostrato com'è nel database. Nessuna modifica è stata registrata.")
            .arg(gruppo.piatto.shown));
}

} // namespace orvia
