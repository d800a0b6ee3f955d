#include "foods/CreaGruppoDoppioni.h"

#include "db/Connection.h"
#include "db/ReadTransaction.h"
#include "db/Transaction.h"

namespace orvia {

int CreaGruppoCancellaDoppioni(db::Connection &connection)
{
    const auto doppioni = [&connection] {
        // min(ID) is the first row of each group as the table returns them.
        return connection.query(QStringLiteral(
            "SELECT sostituisci AS sostituisciCampo, alimento AS alimentoCampo, count(sostituisci) AS NumDuplicati, "
            "dataInserimento, min(ID) AS PrimoDiID FROM GruppoPiattiSostituiti "
            "GROUP BY sostituisci, alimento, dataInserimento "
            "HAVING count(sostituisci) > 1 AND count(alimento) > 1"));
    };
    db::ReadMemo::Stamp letto;
    QList<QVariantList> daCancellare;
    {
        const db::ReadTransaction lettura(connection);
        letto = connection.readStamp();
        daCancellare = doppioni();
    }
    if (daCancellare.isEmpty())
        return 0;
    db::Transaction transaction(connection);
    // The pairs as the file holds them under the write lock: one another
    // program cleaned up since the read is not cleaned up again, which
    // would take its last row.
    if (connection.readStamp() != letto)
        daCancellare = doppioni();
    int cancellati = 0;
    for (const QVariantList &riga : daCancellare)
        cancellati += connection.execute(QStringLiteral("DELETE FROM GruppoPiattiSostituiti WHERE ID = ?"), {riga.at(4)});
    transaction.commit();
    return cancellati;
}

} // namespace orvia
