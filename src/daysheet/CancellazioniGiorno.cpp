/*
 * Deletes a day's rows, one row, or one dish group's rows. Each deletion runs in its own
 * transaction, which first checks that the rows still stand as shown and only then deletes and
 * commits.
 */
#include "daysheet/CancellazioniGiorno.h"

#include "daysheet/RigheMostrate.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "db/UpdateByKey.h"

namespace orvia {

int cancellaGiorno(db::Connection &connection, const QString &giorno, const QList<qint64> &mostrate)
{
    db::Transaction transaction(connection);
    // Compares the IDs now stored for the day with those shown. The first message is for a day
    // that is gone, the second for a day that differs; when the check refuses, the DELETE below is
    // never reached.
    db::requireRowsAsShown(
        connection, QStringLiteral("SELECT ID FROM SchedaPranzo WHERE dataInserimento = ?"), {giorno}, mostrate,
        QStringLiteral("Il menu del giorno %1 non c'è più: un altro programma l'ha cancellato dopo che era stato "
                       "mostrato. Nessuna modifica è stata registrata.")
            .arg(giorno),
        QStringLiteral("Un altro programma ha cambiato il menu del giorno %1 dopo che era stato mostrato; ora è "
                       "mostrato com'è nel database. Nessuna modifica è stata registrata.")
            .arg(giorno));
    const int cancellate =
        connection.execute(QStringLiteral("DELETE FROM SchedaPranzo WHERE dataInserimento = ?"), {giorno});
    transaction.commit();
    return cancellate;
}

int cancellaRiga(db::Connection &connection, const RigaScheda &riga)
{
    db::Transaction transaction(connection);
    richiediRiga(connection, riga);
    const int cancellate = connection.execute(QStringLiteral("DELETE FROM SchedaPranzo WHERE ID = ?"), {riga.id});
    transaction.commit();
    return cancellate;
}

int cancellaGruppo(db::Connection &connection, const GruppoScheda &gruppo)
{
    db::Transaction transaction(connection);
    richiediGruppo(connection, gruppo);
    // The delete reuses CondizioneGruppo bound to valoriGruppo(gruppo), so it matches the rows of
    // that dish in that meal of that day.
    const int cancellate =
        connection.execute(QStringLiteral("DELETE FROM SchedaPranzo WHERE ") + CondizioneGruppo, valoriGruppo(gruppo));
    transaction.commit();
    return cancellate;
}

} // namespace orvia
