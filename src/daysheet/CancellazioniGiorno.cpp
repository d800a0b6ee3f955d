#include "daysheet/CancellazioniGiorno.h"

#include "db/Connection.h"

namespace orvia {

int cancellaGiorno(db::Connection &connection, const QString &giorno)
{
    return connection.execute(QStringLiteral("DELETE FROM SchedaPranzo WHERE dataInserimento = ?"), {giorno});
}

int cancellaRiga(db::Connection &connection, qint64 id)
{
    return connection.execute(QStringLiteral("DELETE FROM SchedaPranzo WHERE ID = ?"), {id});
}

int cancellaGruppo(db::Connection &connection, const QString &giorno, const QString &pasto, const QString &piatto)
{
    return connection.execute(QStringLiteral("DELETE FROM SchedaPranzo WHERE dataInserimento = ? AND Piatto = ? "
                                             "AND PranzoCenaSpuntino = ?"),
                              {giorno, piatto, pasto});
}

} // namespace orvia
