#pragma once

#include <QList>
#include <QString>

namespace orvia::db {

class Connection;

// What opening a main database made by an earlier version of the program
// brings up to date. Its day list MydataDB, while it still has the earlier
// definition, takes today's: the same days in the same order, read at a
// fraction of the cost. A database whose day list was defined otherwise is
// left as it is. The guards of today's schema (an ingredient row always names
// its dish) are added where they are missing. A database the upgrade cannot
// change (read-only, locked) is left as it is: it still works.
void upgradeMainDatabase(Connection &connection);

// The day list's definitions as a database stores them: the earlier one, and
// today's as resources/schema.sql makes it.
QString earlierDayListDefinition();
QString dayListDefinition();

// Today's schema's guards: each trigger's name and the statement that makes it.
struct SchemaTrigger
{
    QString name;
    QString definition;
};
QList<SchemaTrigger> schemaTriggers();

} // namespace orvia::db
