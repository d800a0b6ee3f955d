// Another program changes the columns of a table the program reads whole
// (large enough for its result to be kept) while the program is open: every
// read gives the columns the statement reads, each value under its own name,
// as the engine itself reads them, and every save writes each value into the
// column of its name.
#include "EngineRead.h"
#include "TestDatabase.h"

#include "db/ColumnType.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "db/Transaction.h"

#include <QDate>
#include <gtest/gtest.h>

namespace orvia::db::testing {
namespace {

// Rows enough for the result to be kept, their columns all given a value.
void addManyDishes(TestDatabase &db)
{
    Transaction transaction(*db.connection());
    for (int i = 0; i < TestDatabase::manyDishes; ++i) {
        db.connection()->execute(QStringLiteral("INSERT INTO SchedaPranzo (dataInserimento, Piatto, Kcal, Porzioni, "
                                                "Preferito, Note) VALUES ('01/02/2024', ?, ?, ?, ?, ?)"),
                                 {QStringLiteral("Piatto %1").arg(i), 10.5 * i, i % 7, i % 2,
                                  QStringLiteral("Nota %1").arg(i)});
    }
    transaction.commit();
}

// Table made anew with the same columns in another order, its rows copied
// by name, as database tools do it.
const char *rebuiltInAnotherOrder = R"sql(
BEGIN;
CREATE TABLE Nuova (
    Note MEMO COLLATE NOCASE,
    Kcal DOUBLE,
    Piatto VARCHAR(20) COLLATE NOCASE,
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Preferito YESNO NOT NULL DEFAULT 0,
    Porzioni SHORT,
    Giorno DATETIME,
    dataInserimento VARCHAR(10) COLLATE NOCASE
);
INSERT INTO Nuova (Note, Kcal, Piatto, ID, Preferito, Porzioni, Giorno, dataInserimento)
    SELECT Note, Kcal, Piatto, ID, Preferito, Porzioni, Giorno, dataInserimento FROM SchedaPranzo;
DROP TABLE SchedaPranzo;
ALTER TABLE Nuova RENAME TO SchedaPranzo;
COMMIT;
)sql";

// Two columns dropped (the table made anew without them) and made again at
// the end, empty.
const char *columnsDroppedAndMadeAgain = R"sql(
BEGIN;
CREATE TABLE Nuova (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    dataInserimento VARCHAR(10) COLLATE NOCASE,
    Piatto VARCHAR(20) COLLATE NOCASE,
    Giorno DATETIME,
    Preferito YESNO NOT NULL DEFAULT 0,
    Note MEMO COLLATE NOCASE
);
INSERT INTO Nuova (ID, dataInserimento, Piatto, Giorno, Preferito, Note)
    SELECT ID, dataInserimento, Piatto, Giorno, Preferito, Note FROM SchedaPranzo;
DROP TABLE SchedaPranzo;
ALTER TABLE Nuova RENAME TO SchedaPranzo;
ALTER TABLE SchedaPranzo ADD COLUMN Kcal DOUBLE;
ALTER TABLE SchedaPranzo ADD COLUMN Porzioni SHORT;
COMMIT;
)sql";

// A value for a field of its own type, told apart from every value the
// table holds.
QVariant newValueFor(Field field)
{
    switch (field.Type()) {
    case AdoType::VarWChar:
    case AdoType::LongVarWChar:
        return field.Name().left(field.DefinedSize() - 1) + QLatin1Char('!');
    case AdoType::Double:
        return 9876.25;
    case AdoType::SmallInt:
        return 321;
    case AdoType::Boolean:
        return true;
    case AdoType::Date:
        return QDate(2024, 3, 15);
    default:
        return 77;
    }
}

// Each field of the recordset's current record given a new value and saved;
// answers the values by field name.
QVariantMap saveNewValues(Recordset &rs)
{
    QVariantMap saved;
    for (int c = 0; c < rs.fieldCount(); ++c) {
        Field field = rs.field(c);
        if (field.isAutoNumber())
            continue;
        field.setValue(newValueFor(field));
        saved.insert(field.Name(), storageValue(field.Value()));
    }
    rs.Update();
    return saved;
}

// The row of that key as the engine stores it, by column name.
QVariantMap storedRow(Connection &connection, const QVariant &id)
{
    const ReadResult row =
        readStraight(connection, QStringLiteral("SELECT * FROM SchedaPranzo WHERE ID = ?"), {id});
    QVariantMap values;
    for (qsizetype c = 0; c < row.names.size() && !row.rows.isEmpty(); ++c)
        values.insert(row.names.at(c), row.rows.first().at(c));
    return values;
}

void expectStoredUnderTheirNames(const QVariantMap &saved, const QVariantMap &stored)
{
    ASSERT_FALSE(stored.isEmpty());
    for (auto value = saved.begin(); value != saved.end(); ++value) {
        const ReadResult one{{value.key()}, {{value.value()}}, {}};
        const ReadResult there{{value.key()}, {{stored.value(value.key())}}, {}};
        EXPECT_EQ(one.differenceFrom(there), "") << "saved into another column than " << value.key().toStdString();
    }
}

TEST(SchemaChange, aTableReadWholeAndChangedByAnotherProgram_readsAndSavesEachValueUnderItsOwnName)
{
    const struct
    {
        const char *change;
        const char *sql;
    } changes[] = {
        {"a column added", "ALTER TABLE SchedaPranzo ADD COLUMN Extra DOUBLE DEFAULT 5;"},
        {"the table rebuilt with its columns in another order", rebuiltInAnotherOrder},
        {"a set of columns dropped and made again", columnsDroppedAndMadeAgain},
    };
    const QString sql = TestDatabase::allDishes();
    for (const auto &c : changes) {
        SCOPED_TRACE(c.change);
        TestDatabase db;
        addManyDishes(db);
        Connection &connection = *db.connection();
        auto before = Recordset::open(db.connection(), sql);
        ASSERT_TRUE(connection.readMemo().holds(sql, {}));
        auto held = Recordset::open(db.connection(), sql);
        const ReadResult heldRows = readThrough(*held);

        Connection::open(db.path())->executeScript(QString::fromLatin1(c.sql));

        // The connection keeps the statement the reads above prepared on
        // the columns of before; a plain query through it gives the columns
        // the engine reads now, every value of every row.
        const QList<QVariantList> queried = connection.query(sql);
        const ReadResult engineNow = readStraight(connection, sql);
        EXPECT_EQ(ReadResult({engineNow.names, queried, {}}).differenceFrom(engineNow), "") << "Connection::query";

        for (const char *read : {"first read", "second read"}) {
            SCOPED_TRACE(read);
            auto rs = Recordset::open(db.connection(), sql);
            const ReadResult engine = readStraight(connection, sql);
            ASSERT_TRUE(engine.failure.isEmpty()) << engine.failure.toStdString();
            EXPECT_EQ(readThrough(*rs).differenceFrom(engine), "");
            EXPECT_TRUE(connection.readMemo().holds(sql, {})) << "kept under the columns read";
        }

        // One opened before the change is not read again under other names.
        try {
            held->Requery();
            ADD_FAILURE() << "read again under other columns";
        } catch (const Error &error) {
            EXPECT_EQ(error.number(), Error::InvalidOperation);
            EXPECT_TRUE(error.description().contains(QStringLiteral("chiudere e riaprire"))) << error.description().toStdString();
        }
        EXPECT_EQ(readThrough(*held).differenceFrom(heldRows), "") << "it keeps what it held";

        // A save through a recordset opened after the change, and through
        // the one opened before it, writes each value into its own column.
        auto after = Recordset::open(db.connection(), sql);
        after->Move(5);
        const QVariant id = after->field(QStringLiteral("ID")).Value();
        const QVariantMap savedAfter = saveNewValues(*after);
        expectStoredUnderTheirNames(savedAfter, storedRow(connection, id));
        held->MoveLast();
        const QVariant heldId = held->field(QStringLiteral("ID")).Value();
        QVariantMap saved;
        // Columns whose values no change above touches: one another program
        // emptied (Kcal, when dropped and made again) is not overwritten
        // unseen, and its store would be refused.
        for (const char *name : {"Piatto", "Giorno", "Note"}) {
            Field field = held->field(QString::fromLatin1(name));
            field.setValue(newValueFor(field));
            saved.insert(field.Name(), storageValue(field.Value()));
        }
        held->Update();
        const QVariantMap stored = storedRow(connection, heldId);
        expectStoredUnderTheirNames(saved, stored);
        EXPECT_EQ(stored.value(QStringLiteral("dataInserimento")).toString(), QStringLiteral("01/02/2024"))
            << "the columns not saved keep their values";

        auto last = Recordset::open(db.connection(), sql);
        EXPECT_EQ(readThrough(*last).differenceFrom(readStraight(connection, sql)), "") << "after the saves";
    }
}

} // namespace
} // namespace orvia::db::testing
