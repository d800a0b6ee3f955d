#pragma once

#include <QList>
#include <QString>

namespace orvia::db {
class Connection;
}

namespace orvia {

struct GruppoScheda;
struct RigaScheda;

// The deletions of the diet sheet, each of what the sheet shows and its
// question named, in one transaction that reads what it deletes under the
// write lock: rows another program added, deleted or changed since they
// were shown refuse the deletion with db::Error (RowChanged), and nothing is
// deleted. The dish compositions are never touched. Each answers the rows
// deleted.

// Every row of a day, those shown.
int cancellaGiorno(db::Connection &connection, const QString &giorno, const QList<qint64> &mostrate);
// One row, as shown.
int cancellaRiga(db::Connection &connection, const RigaScheda &riga);
// The rows of one dish in one meal of a day, those shown.
int cancellaGruppo(db::Connection &connection, const GruppoScheda &gruppo);

} // namespace orvia
