/*
 * Builds a throwaway database for the db tests: the constructor creates the file in a temporary
 * folder from schema() and opens the one shared connection every helper here uses. addDishes
 * inserts rows and collects their row ids, addManyDishes wraps such inserts in one transaction,
 * and storedDishes reads the names back. store writes one field of a recordset's first record and
 * turns a thrown Error into its description.
 */
#include "TestDatabase.h"

#include "db/Transaction.h"

#include <gtest/gtest.h>

namespace orvia::db::testing {

const char *TestDatabase::schema()
{
    // The CHECK refuses a negative Kcal, and the trigger aborts with 'piatto vietato' when an
    // update sets Piatto to 'Vietato'. Senzachiave has no key.
    return R"sql(
CREATE TABLE SchedaPranzo (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    dataInserimento VARCHAR(10) COLLATE NOCASE,
    Piatto VARCHAR(20) COLLATE NOCASE,
    Kcal DOUBLE CHECK (Kcal IS NULL OR Kcal >= 0),
    Porzioni SHORT,
    Giorno DATETIME,
    Preferito YESNO NOT NULL DEFAULT 0,
    Note MEMO COLLATE NOCASE
);
CREATE TRIGGER SchedaPranzoVietato BEFORE UPDATE OF Piatto ON SchedaPranzo
WHEN NEW.Piatto = 'Vietato'
BEGIN
    SELECT RAISE(ABORT, 'piatto vietato');
END;
CREATE TABLE Contatori (
    Codice COUNTER PRIMARY KEY,
    Nome VARCHAR(10) COLLATE NOCASE
);
CREATE TABLE Senzachiave (Nome VARCHAR(10) COLLATE NOCASE);
CREATE VIEW Giorni AS SELECT DISTINCT dataInserimento FROM SchedaPranzo;
PRAGMA user_version = 1;
)sql";
}

TestDatabase::TestDatabase(const QString &key)
    : m_path(m_dir.filePath(QStringLiteral("Prova.db")))
{
    // The same key, empty by default, both creates and opens the file.
    Connection::createDatabase(m_path, key, QString::fromUtf8(schema()));
    m_connection = Connection::open(m_path, key);
}

QList<int> TestDatabase::addDishes(const QStringList &dishes)
{
    QList<int> ids;
    for (int i = 0; i < dishes.size(); ++i) {
        // Kcal grows with the position: the first dish gets 100.0, the third 300.0.
        m_connection->execute(QStringLiteral("INSERT INTO SchedaPranzo (dataInserimento, Piatto, Kcal) VALUES (?, ?, ?)"),
                              {QStringLiteral("01/02/2024"), dishes.at(i), 100.0 * (i + 1)});
        // Reading the row id right after each insert keeps the returned ids in the same order as
        // the names.
        ids << int(m_connection->lastInsertRowId());
    }
    return ids;
}

void TestDatabase::addManyDishes()
{
    Transaction transaction(*m_connection);
    QStringList dishes;
    for (int i = 0; i < manyDishes; ++i)
        dishes << QStringLiteral("Piatto %1").arg(i);
    addDishes(dishes);
    // Commit runs only after all inserts have gone through the one transaction.
    transaction.commit();
}

QStringList TestDatabase::storedDishes(const QString &orderBy) const
{
    QStringList dishes;
    // Any value other than "Piatto" gives ID order. ID breaks ties between equal names, so the
    // order stays the same from run to run.
    const QString sql = orderBy == QLatin1String("Piatto")
                            ? QStringLiteral("SELECT Piatto FROM SchedaPranzo ORDER BY Piatto, ID")
                            : QStringLiteral("SELECT Piatto FROM SchedaPranzo ORDER BY ID");
    for (const QVariantList &row : m_connection->query(sql))
        dishes << row.at(0).toString();
    return dishes;
}

QString store(Recordset &rs, const char *field, const QVariant &value)
{
    try {
        // Moving first each time makes the store always touch the first record, whatever the
        // recordset's position was.
        rs.MoveFirst();
        rs.field(QString::fromLatin1(field)).setValue(value);
        rs.Update();
    } catch (const Error &error) {
        // A refusal is answered as its text, so callers compare strings, and an empty result means
        // the value was stored.
        return error.description();
    }
    return {};
}

} // namespace orvia::db::testing
