#include "db/MainDatabaseUpgrade.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/SchemaText.h"
#include "db/Transaction.h"

namespace orvia::db {

namespace {

const QString dayListSql = QStringLiteral(
    "SELECT sql FROM sqlite_master WHERE type = 'view' AND name = 'MydataDB' COLLATE NOCASE");

// The stored definition with every run of blanks and line ends made one
// space, so that two spellings of the same text compare equal.
QString storedDayList(Connection &connection)
{
    return connection.scalar(dayListSql).toString().simplified();
}

// The statement of today's schema that begins with opening, up to its ";".
QString schemaStatement(const QString &opening)
{
    const QString schema = QString::fromUtf8(schemaText);
    const qsizetype start = schema.indexOf(opening);
    return schema.mid(start, schema.indexOf(QLatin1Char(';'), start) - start);
}

} // namespace

QStringList earlierDayListDefinitions()
{
    return {QStringLiteral(R"sql(CREATE VIEW MydataDB AS
SELECT dataInserimento AS datainserimento
FROM SchedaPranzo
WHERE trim(dataInserimento) <> ''
GROUP BY dataInserimento
ORDER BY
    CAST(substr(substr(dataInserimento, instr(dataInserimento, '/') + 1),
                instr(substr(dataInserimento, instr(dataInserimento, '/') + 1), '/') + 1) AS INTEGER) DESC,
    CAST(substr(substr(dataInserimento, instr(dataInserimento, '/') + 1), 1,
                instr(substr(dataInserimento, instr(dataInserimento, '/') + 1), '/') - 1) AS INTEGER) DESC,
    CAST(substr(dataInserimento, 1, instr(dataInserimento, '/') - 1) AS INTEGER) DESC,
    dataInserimento DESC)sql"),
            QStringLiteral(R"sql(CREATE VIEW MydataDB AS
SELECT dataInserimento AS datainserimento
FROM SchedaPranzo
GROUP BY dataInserimento
HAVING trim(dataInserimento) <> ''
ORDER BY
    CASE WHEN dataInserimento GLOB '[^/][^/]/[^/][^/]/*' THEN CAST(substr(dataInserimento, 7) AS INTEGER)
         ELSE CAST(substr(substr(dataInserimento, instr(dataInserimento, '/') + 1),
                          instr(substr(dataInserimento, instr(dataInserimento, '/') + 1), '/') + 1) AS INTEGER)
    END DESC,
    CASE WHEN dataInserimento GLOB '[^/][^/]/[^/][^/]/*' THEN CAST(substr(dataInserimento, 4) AS INTEGER)
         ELSE CAST(substr(substr(dataInserimento, instr(dataInserimento, '/') + 1), 1,
                          instr(substr(dataInserimento, instr(dataInserimento, '/') + 1), '/') - 1) AS INTEGER)
    END DESC,
    CASE WHEN dataInserimento GLOB '[^/][^/]/[^/][^/]/*' THEN CAST(dataInserimento AS INTEGER)
         ELSE CAST(substr(dataInserimento, 1, instr(dataInserimento, '/') - 1) AS INTEGER)
    END DESC,
    dataInserimento DESC)sql")};
}

QString dayListDefinition()
{
    return schemaStatement(QStringLiteral("CREATE VIEW MydataDB AS"));
}

QList<SchemaTrigger> schemaTriggers()
{
    static const QString opening = QStringLiteral("CREATE TRIGGER IF NOT EXISTS ");
    static const QString closing = QStringLiteral("END;");
    const QString schema = QString::fromUtf8(schemaText);
    QList<SchemaTrigger> triggers;
    for (qsizetype start = schema.indexOf(opening); start >= 0; start = schema.indexOf(opening, start + 1)) {
        const qsizetype nameStart = start + opening.size();
        const qsizetype nameEnd = schema.indexOf(QLatin1Char(' '), nameStart);
        const qsizetype end = schema.indexOf(closing, start) + closing.size() - 1;
        triggers.append({schema.mid(nameStart, nameEnd - nameStart), schema.mid(start, end - start)});
    }
    return triggers;
}

QHash<QString, QStringList> earlierTriggerDefinitions()
{
    // Stored as the database keeps them, blanks and line ends made single spaces.
    return {{QStringLiteral("SchedaPranzo_GiornoNuovo"),
             {QStringLiteral(R"sql(CREATE TRIGGER SchedaPranzo_GiornoNuovo AFTER INSERT ON SchedaPranzo
WHEN trim(NEW.dataInserimento) <> ''
BEGIN
    INSERT OR IGNORE INTO GiorniScheda (dataInserimento) VALUES (NEW.dataInserimento);
    UPDATE GiorniScheda SET dataInserimento = NEW.dataInserimento
        WHERE dataInserimento = NEW.dataInserimento AND dataInserimento <> NEW.dataInserimento COLLATE BINARY;
END)sql")
                  .simplified()}},
            {QStringLiteral("SchedaPranzo_GiornoTolto"),
             {QStringLiteral(R"sql(CREATE TRIGGER SchedaPranzo_GiornoTolto AFTER DELETE ON SchedaPranzo
BEGIN
    DELETE FROM GiorniScheda WHERE dataInserimento = OLD.dataInserimento
        AND NOT EXISTS (SELECT 1 FROM SchedaPranzo WHERE dataInserimento = OLD.dataInserimento);
END)sql")
                  .simplified()}}};
}

namespace {

// The tables the day triggers keep (the days) or read (the days set aside).
const QString dayTable = QStringLiteral("GiorniScheda");
const QString markTable = QStringLiteral("GiorniDaVerificare");

// A trigger that keeps the table of days needs that table, and the table of
// days set aside, to be there: without them it would refuse every sheet row.
bool keepsTheDayTable(const SchemaTrigger &trigger)
{
    return trigger.definition.contains(dayTable) || trigger.definition.contains(markTable);
}

bool hasDayTable(Connection &connection)
{
    return connection
               .scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                                      "AND name = 'GiorniScheda' COLLATE NOCASE"))
               .toInt()
           > 0;
}

// Gives a database made before the table of days that table, filled from the
// sheet and kept from now on by the schema's triggers, and the day list that
// reads it, all at once. A day list defined otherwise than by an earlier
// version stays as it is.
void addDayTable(Connection &connection)
{
    try {
        if (hasDayTable(connection))
            return;
        Transaction transaction(connection);
        // Another program may have brought it up to date meanwhile.
        if (hasDayTable(connection))
            return;
        connection.execute(schemaStatement(QStringLiteral("CREATE TABLE GiorniScheda")));
        connection.execute(schemaStatement(QStringLiteral("CREATE INDEX GiorniScheda_Data")));
        connection.execute(schemaStatement(QStringLiteral("CREATE TABLE GiorniDaVerificare")));
        for (const SchemaTrigger &trigger : schemaTriggers())
            connection.execute(trigger.definition);
        // Newest row first, so that each day is spelled as its latest row.
        connection.execute(QStringLiteral("INSERT OR IGNORE INTO GiorniScheda (dataInserimento) "
                                          "SELECT dataInserimento FROM SchedaPranzo "
                                          "WHERE trim(dataInserimento) <> '' ORDER BY ID DESC"));
        QStringList earlier = earlierDayListDefinitions();
        for (QString &definition : earlier)
            definition = definition.simplified();
        if (earlier.contains(storedDayList(connection))) {
            connection.execute(QStringLiteral("DROP VIEW MydataDB"));
            connection.execute(dayListDefinition());
        }
        transaction.commit();
    } catch (const Error &) {
        // The earlier day list stays: slower, but the same days in the same order.
    }
}

// Adds today's triggers where they are missing and gives a trigger that an
// earlier version made today's definition. Those that keep the table of days
// wait for the table; a database whose table of days came before the table
// of days set aside gets that table with them.
void bringTriggersUpToDate(Connection &connection)
{
    try {
        // Every start asks this: one look at what is stored, then nothing
        // more unless something is out of date.
        QHash<QString, QString> storedTriggers; // by lower-case name
        bool days = false;
        bool marks = false;
        for (const QVariantList &row : connection.query(
                 QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE type = 'trigger' "
                                "OR (type = 'table' AND name COLLATE NOCASE IN (?, ?))"),
                 {dayTable, markTable})) {
            if (row.value(0).toString() != QLatin1String("table"))
                storedTriggers.insert(row.value(1).toString().toLower(), row.value(2).toString().simplified());
            else if (row.value(1).toString().compare(dayTable, Qt::CaseInsensitive) == 0)
                days = true;
            else
                marks = true;
        }
        const QHash<QString, QStringList> earlier = earlierTriggerDefinitions();
        QStringList statements;
        if (days && !marks)
            statements << schemaStatement(QStringLiteral("CREATE TABLE GiorniDaVerificare"));
        for (const SchemaTrigger &trigger : schemaTriggers()) {
            const QString key = trigger.name.toLower();
            if (!days && keepsTheDayTable(trigger))
                continue;
            if (!storedTriggers.contains(key)) {
                statements << trigger.definition;
            } else if (earlier.value(trigger.name).contains(storedTriggers.value(key))) {
                statements << QStringLiteral("DROP TRIGGER ") + trigger.name << trigger.definition;
            }
        }
        if (statements.isEmpty())
            return;
        Transaction transaction(connection);
        for (const QString &statement : statements)
            connection.execute(statement);
        transaction.commit();
    } catch (const Error &) {
        // A database that cannot be changed keeps working as it is.
    }
}

} // namespace

void upgradeMainDatabase(Connection &connection)
{
    addDayTable(connection);
    bringTriggersUpToDate(connection);
}

} // namespace orvia::db
