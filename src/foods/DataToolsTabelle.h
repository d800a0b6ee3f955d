#pragma once

#include <QString>
#include <QStringList>

namespace orvia::db {
class Connection;
}

namespace orvia {

// The developer tables of the data tools: working data that no window reads
// or writes, so the starter database holds none of them; a tool creates the
// ones it needs when they are missing.
namespace DataToolsTabelle {

// Every developer table and the view Nocorrispondenza, by name.
QStringList nomi();

// True for a developer table or view (without regard to case).
bool diSviluppo(const QString &nome);

// True when the database holds a table or view of that name (without
// regard to case).
bool esiste(db::Connection &connection, const QString &nome);

// Creates the developer table or view; throws db::Error.
void crea(db::Connection &connection, const QString &nome);

} // namespace DataToolsTabelle

} // namespace orvia
