/*
 * Creates a database file in its own temporary directory from Schema, opens a connection on it and
 * fills Cibi with the requested number of foods. open, foods and stored then run queries on that
 * one connection, so the tests see what the file holds.
 */
#include "ScratchDb.h"

#include "db/Connection.h"
#include "db/Recordset.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {
// VARCHAR(10) and the Kcal CHECK give the tests values the file refuses, NOCASE makes name
// comparisons ignore case, and Gruppi always has three rows.
const char *const Schema = R"(
CREATE TABLE Cibi (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nome VARCHAR(10) COLLATE NOCASE,
    Kcal DOUBLE CHECK (Kcal IS NULL OR Kcal >= 0),
    Giorno DATETIME,
    Note MEMO,
    TIPO LONG
);
CREATE TABLE Gruppi (
    ID LONG NOT NULL PRIMARY KEY,
    categorie VARCHAR(255) COLLATE NOCASE
);
INSERT INTO Gruppi VALUES (1, 'Cereali');
INSERT INTO Gruppi VALUES (2, 'Verdure');
INSERT INTO Gruppi VALUES (3, 'Frutta');
)";
} // namespace

ScratchDb::ScratchDb(int foods)
{
    EXPECT_TRUE(m_dir.isValid());
    orvia::db::Connection::createDatabase(path(), {}, QString::fromLatin1(Schema));
    m_connection = orvia::db::Connection::open(path(), {}, orvia::db::Connection::Expect::AnyDatabase);
    for (int i = 1; i <= foods; ++i) {
        // Food i gets 1.5 × i kcal (so 1.5, 3, then Null for i = 3) and group (i - 1) % 3 + 1,
        // cycling 1, 2, 3; its day is i - 1 days after the first day, written as ISO text.
        const QVariant kcal = i % 3 == 0 ? QVariant() : QVariant(1.5 * i);
        m_connection->execute(QStringLiteral("INSERT INTO Cibi (Nome, Kcal, Giorno, TIPO) VALUES (?, ?, ?, ?)"),
                              {QStringLiteral("Cibo %1").arg(i), kcal,
                               QDate(2024, 1, 1).addDays(i - 1).toString(Qt::ISODate), (i - 1) % 3 + 1});
    }
}

ScratchDb::~ScratchDb() = default;

QString ScratchDb::path() const
{
    return m_dir.filePath(QStringLiteral("Prova.db"));
}

std::shared_ptr<orvia::db::Recordset> ScratchDb::open(const QString &sql)
{
    return orvia::db::Recordset::open(m_connection, sql);
}

std::shared_ptr<orvia::db::Recordset> ScratchDb::foods()
{
    return open(QStringLiteral("SELECT * FROM Cibi ORDER BY ID"));
}

QVariant ScratchDb::stored(const QString &column, int id) const
{
    // The column name is pasted into the SQL text while the id is bound, so callers pass plain
    // field names.
    return m_connection->scalar(QStringLiteral("SELECT %1 FROM Cibi WHERE ID = ?").arg(column), {id});
}
