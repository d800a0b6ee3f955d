#pragma once

#include <QString>

namespace orvia::db {

class Connection;

// What opening a main database made by an earlier version of the program
// brings up to date. Its day list MydataDB, while it still has the earlier
// definition, takes today's: the same days in the same order, read at a
// fraction of the cost. A database whose day list was defined otherwise is
// left as it is, and so is one the upgrade cannot change (read-only, locked):
// the earlier definition still works.
void upgradeMainDatabase(Connection &connection);

// The day list's definitions as a database stores them: the earlier one, and
// today's as resources/schema.sql makes it.
QString earlierDayListDefinition();
QString dayListDefinition();

} // namespace orvia::db
