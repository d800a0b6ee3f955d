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

void upgradeMainDatabase(Connection &connection)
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

} // namespace orvia::db
