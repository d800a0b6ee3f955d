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

} // namespace

QString earlierDayListDefinition()
{
    return QStringLiteral(R"sql(CREATE VIEW MydataDB AS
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
    dataInserimento DESC)sql");
}

QString dayListDefinition()
{
    // The schema's statement that makes the view, up to its ";".
    const QString schema = QString::fromUtf8(schemaText);
    const qsizetype start = schema.indexOf(QLatin1String("CREATE VIEW MydataDB AS"));
    return schema.mid(start, schema.indexOf(QLatin1Char(';'), start) - start);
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

namespace {

void upgradeDayList(Connection &connection)
{
    const QString earlier = earlierDayListDefinition().simplified();
    try {
        if (storedDayList(connection) != earlier)
            return;
        Transaction transaction(connection);
        // Another program may have brought it up to date meanwhile.
        if (storedDayList(connection) != earlier)
            return;
        connection.execute(QStringLiteral("DROP VIEW MydataDB"));
        connection.execute(dayListDefinition());
        transaction.commit();
    } catch (const Error &) {
        // The earlier day list stays: slower, but the same days in the same order.
    }
}

void addMissingTriggers(Connection &connection)
{
    static const QString triggerSql = QStringLiteral(
        "SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name = ? COLLATE NOCASE");
    try {
        QList<SchemaTrigger> missing;
        for (const SchemaTrigger &trigger : schemaTriggers())
            if (connection.scalar(triggerSql, {trigger.name}).toInt() == 0)
                missing.append(trigger);
        if (missing.isEmpty())
            return;
        Transaction transaction(connection);
        for (const SchemaTrigger &trigger : missing)
            connection.execute(trigger.definition);
        transaction.commit();
    } catch (const Error &) {
        // A database that cannot be changed keeps working without the guard.
    }
}

} // namespace

void upgradeMainDatabase(Connection &connection)
{
    upgradeDayList(connection);
    addMissingTriggers(connection);
}

} // namespace orvia::db
