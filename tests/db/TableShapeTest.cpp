// A table's key and column types are learnt once per connection: a change of
// the schema, made through the same connection or another, must still reach
// the recordsets opened after it.
#include "TestDatabase.h"

#include "db/ColumnType.h"
#include "db/Connection.h"
#include "db/Recordset.h"

#include <gtest/gtest.h>

namespace orvia::db::testing {
namespace {

// One case of the suite: name becomes the instance name, and fromAnotherConnection picks the
// connection that runs the schema changes.
struct SchemaChange
{
    const char *name;
    bool fromAnotherConnection;
};

class TableShapeAfterSchemaChange : public ::testing::TestWithParam<SchemaChange>
{
protected:
    // Runs a change of the schema as the case says.
    void change(const QString &sql)
    {
        if (GetParam().fromAnotherConnection)
            Connection::open(db.path())->execute(sql);
        else
            db.connection()->execute(sql);
    }

    TestDatabase db;
};

TEST_P(TableShapeAfterSchemaChange, aTableMadeAnewIsLearntAnew)
{
    // Opening a recordset on the keyless table, with Nome declared as VARCHAR(10), makes the
    // connection learn the old shape before it changes.
    db.connection()->execute(QStringLiteral("INSERT INTO Senzachiave (Nome) VALUES ('Mela')"));
    auto before = Recordset::open(db.connection(), QStringLiteral("SELECT * FROM Senzachiave"));
    ASSERT_FALSE(before->isUpdatable());
    ASSERT_EQ(before->field(0).DefinedSize(), 10);

    change(QStringLiteral("DROP TABLE Senzachiave"));
    // The new table has Nome as its key and a size of 40, so both the key and the size differ from
    // what was learnt.
    change(QStringLiteral("CREATE TABLE Senzachiave (Nome VARCHAR(40) COLLATE NOCASE PRIMARY KEY)"));
    change(QStringLiteral("INSERT INTO Senzachiave (Nome) VALUES ('Pera')"));
    auto rs = Recordset::open(db.connection(), QStringLiteral("SELECT * FROM Senzachiave"));
    ASSERT_TRUE(rs->isUpdatable());
    EXPECT_EQ(rs->field(0).DefinedSize(), 40);
    // This name has 31 characters: over the old 10 and within the new 40. Storing it and reading
    // it back whole shows the new size is in use.
    const QString longName = QStringLiteral("Uva bianca da tavola senza semi");
    rs->field(0).setValue(longName);
    rs->Update();
    // The table was made anew with a single row, so the scalar reads the row just updated.
    EXPECT_EQ(db.connection()->scalar(QStringLiteral("SELECT Nome FROM Senzachiave")).toString(), longName);
}

// The lambda gives the instances the names sameConnection and anotherConnection.
INSTANTIATE_TEST_SUITE_P(Connections, TableShapeAfterSchemaChange,
                         ::testing::Values(SchemaChange{"sameConnection", false},
                                           SchemaChange{"anotherConnection", true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TableShape, keysAndTypesAsTheSchemaDeclaresThem)
{
    TestDatabase db;
    // The lower-case lookup still finds SchedaPranzo, just as the lookups of "id" and "ID" below
    // find the same column.
    const TableShape dishes = db.connection()->tableShape(QStringLiteral("schedapranzo"));
    EXPECT_EQ(dishes.key, QStringList{QStringLiteral("ID")});
    // The key is declared INTEGER PRIMARY KEY AUTOINCREMENT, so it is the engine's row id.
    EXPECT_TRUE(dishes.rowIdKey);
    ASSERT_NE(dishes.column(QStringLiteral("id")), nullptr);
    EXPECT_TRUE(dishes.column(QStringLiteral("ID"))->autoNumber);
    EXPECT_EQ(dishes.column(QStringLiteral("Piatto"))->definedSize, 20);
    // The column is declared SHORT in the schema.
    EXPECT_EQ(dishes.column(QStringLiteral("Porzioni"))->type, AdoType::SmallInt);
    EXPECT_EQ(dishes.column(QStringLiteral("Manca")), nullptr);

    const TableShape counters = db.connection()->tableShape(QStringLiteral("Contatori"));
    EXPECT_EQ(counters.key, QStringList{QStringLiteral("Codice")});
    EXPECT_FALSE(counters.rowIdKey) << "a COUNTER key is numbered by the layer, not by the engine";
    EXPECT_TRUE(counters.column(QStringLiteral("Codice"))->autoNumber);

    // Senzachiave declares no primary key, so its key list is empty.
    EXPECT_TRUE(db.connection()->tableShape(QStringLiteral("Senzachiave")).key.isEmpty());
}

} // namespace
} // namespace orvia::db::testing
