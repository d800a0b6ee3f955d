#include "foods/CreaGruppoDoppioni.h"

#include "db/Connection.h"
#include "db/Transaction.h"

namespace orvia {

int CreaGruppoCancellaDoppioni(db::Connection &connection)
{
    // min(ID) is the first row of each group as the table returns them.
    const QList<QVariantList> doppioni = connection.query(QStringLiteral(
        "SELECT sostituisci AS sostituisciCampo, alimento AS alimentoCampo, count(sostituisci) AS NumDuplicati, "
        "dataInserimento, min(ID) AS PrimoDiID FROM GruppoPiattiSostituiti "
        "GROUP BY sostituisci, alimento, dataInserimento "
        "HAVING count(sostituisci) > 1 AND count(alimento) > 1"));
    if (doppioni.isEmpty())
        return 0;
    db::Transaction transaction(connection);
    int cancellati = 0;
    for (const QVariantList &riga : doppioni)
        cancellati += connection.execute(QStringLiteral("DELETE FROM GruppoPiattiSostituiti WHERE ID = ?"), {riga.at(4)});
    transaction.commit();
    return cancellati;
}

} // namespace orvia
