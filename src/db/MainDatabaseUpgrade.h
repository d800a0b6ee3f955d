#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace orvia::db {

class Connection;

// What opening a main database made by an earlier version of the program
// brings up to date. It gets the table of days GiorniScheda, filled from its
// diet sheet and kept by today's triggers (with the table of days set aside
// GiorniDaVerificare, which they need), and its day list MydataDB, while it
// still has an earlier definition, takes today's: the same days in the same
// order, read at a fraction of the cost. A day list defined otherwise is left
// as it is. The guards of today's schema (an ingredient row always names its
// dish) are added where they are missing, and a trigger still as an earlier
// version made it gets today's definition. A database the upgrade cannot
// change (read-only, locked) is left as it is: it still works.
void upgradeMainDatabase(Connection &connection);

// The day list's definitions as a database stores them: the earlier ones,
// oldest first, and today's as resources/schema.sql makes it.
QStringList earlierDayListDefinitions();
QString dayListDefinition();

// Today's schema's triggers (the guards, and those that keep the table of
// days): each trigger's name and the statement that makes it.
struct SchemaTrigger
{
    QString name;
    QString definition;
};
QList<SchemaTrigger> schemaTriggers();

// Definitions earlier versions gave today's triggers, by trigger name, with
// blanks and line ends made single spaces.
QHash<QString, QStringList> earlierTriggerDefinitions();

} // namespace orvia::db
