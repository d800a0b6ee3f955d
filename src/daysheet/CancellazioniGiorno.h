#pragma once

#include <QString>

namespace orvia::db {
class Connection;
}

namespace orvia {

// The deletions of the diet sheet; the dish compositions are never touched.
// Each answers the rows deleted.

// Every row of a day.
int cancellaGiorno(db::Connection &connection, const QString &giorno);
// One row, by its ID.
int cancellaRiga(db::Connection &connection, qint64 id);
// The rows of one dish in one meal of a day.
int cancellaGruppo(db::Connection &connection, const QString &giorno, const QString &pasto, const QString &piatto);

} // namespace orvia
