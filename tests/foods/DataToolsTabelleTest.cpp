// The developer tables as the data tools create them: the columns and types
// the tools read and write, through the database layer.
#include "db/ColumnType.h"
#include "db/Connection.h"
#include "db/Field.h"
#include "db/Recordset.h"
#include "fixtures/FixtureDb.h"
#include "foods/DataToolsTabelle.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace orvia::testing {
namespace {

// Expected shape of one developer table, compared with what SQLite's table_info reports.
struct TableColumns
{
    const char *table;
    QStringList columns; // "name TYPE", in the table's order
};

// The order here must match DataToolsTabelle::nomi(). Nocorrispondenza alone has no ID column. The
// last test reads it as a list derived from Sostituisci and Piatti.
const TableColumns developerTables[] = {
    {"SostituisciMaster", {"ID INTEGER", "TipoId LONG", "Piatto VARCHAR(255)"}},
    {"Piattinew",
     {"ID INTEGER", "KC100gr DOUBLE", "qt1100 DOUBLE", "qt1200 DOUBLE", "qt1300 DOUBLE", "qt1400 DOUBLE",
      "qt1500 DOUBLE", "qt1600 DOUBLE", "qt1700 DOUBLE", "qt1800 DOUBLE", "qt1900 DOUBLE", "qt2000 DOUBLE",
      "qt2100 DOUBLE", "qt2200 DOUBLE", "qt2300 DOUBLE", "qt2400 DOUBLE", "qt2500 DOUBLE", "tot1200 DOUBLE",
      "tot1300 DOUBLE", "tot1400 DOUBLE", "tot1600 DOUBLE", "tot1700 DOUBLE", "tot1800 DOUBLE", "tot1900 DOUBLE",
      "tot2000 DOUBLE", "tot2100 DOUBLE", "tot2200 DOUBLE", "tot2300 DOUBLE", "tot2400 DOUBLE", "tot2500 DOUBLE"}},
    {"Nocorrispondenza", {"Piatto VARCHAR(255)", "sostituisci1100 LONGTEXT", "sostituisci1500 LONGTEXT"}},
    {"PozzoDati", {"ID INTEGER", "Titolo VARCHAR(255)", "piattisostitutivi LONGTEXT"}},
    {"Piatticopia",
     {"ID INTEGER", "Piatto VARCHAR(255)", "Alimento VARCHAR(255)", "quantita3 DOUBLE", "KcNominale3 DOUBLE",
      "Totale3 DOUBLE"}},
    {"Alimenti",
     {"ID INTEGER", "Piatto VARCHAR(255)", "Alimento VARCHAR(255)", "Quantita VARCHAR(255)", "Kcnominale DOUBLE",
      "quantita2 VARCHAR(255)", "KcNominale2 DOUBLE"}},
    {"alimenti2",
     {"ID INTEGER", "Piatto VARCHAR(255)", "Alimento VARCHAR(255)", "quantita1 VARCHAR(255)", "Kcnominale1 DOUBLE",
      "quantita2 VARCHAR(255)", "Kcnominale2 DOUBLE"}},
};

// In table_info, field 1 is the column name and field 2 the declared type. Trimming turns a column
// without a declared type into its bare name.
QStringList columnsOf(db::Connection &connection, const QString &table)
{
    QStringList columns;
    for (const QVariantList &row : connection.query(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table)))
        columns.append((row[1].toString() + QLatin1Char(' ') + row[2].toString()).trimmed());
    return columns;
}

// Each test gets a fresh FixtureDb with every table from nomi() created in that order.
class DataToolsTabelleTest : public ::testing::Test
{
protected:
    DataToolsTabelleTest()
    {
        for (const QString &name : DataToolsTabelle::nomi())
            DataToolsTabelle::crea(cn(), name);
    }
    db::Connection &cn() { return *fixture.connection(); }

    FixtureDb fixture;
};

TEST_F(DataToolsTabelleTest, everyDeveloperTable_hasItsColumnsInOrderWithTheirTypes)
{
    QStringList names;
    for (const TableColumns &expected : developerTables) {
        SCOPED_TRACE(expected.table);
        names << QString::fromLatin1(expected.table);
        EXPECT_EQ(columnsOf(cn(), QString::fromLatin1(expected.table)), expected.columns);
        // Passing the name in upper case checks that diSviluppo matches without case.
        // "Sostituisci" is not a developer table.
        EXPECT_TRUE(DataToolsTabelle::diSviluppo(QString::fromLatin1(expected.table).toUpper()));
    }
    EXPECT_EQ(DataToolsTabelle::nomi(), names);
    EXPECT_FALSE(DataToolsTabelle::diSviluppo(QStringLiteral("Sostituisci")));
}

// After inserting two rows, deleting ID 2 and inserting again, the new ID is 3, not 2: a freed ID
// is not handed out again. Nocorrispondenza is left out because it has no ID.
TEST_F(DataToolsTabelleTest, everyDeveloperTable_isUpdatableWithAnAutonumberAndTextsWithoutCase)
{
    for (const char *table : {"SostituisciMaster", "Piattinew", "PozzoDati", "Piatticopia", "Alimenti", "alimenti2"}) {
        SCOPED_TRACE(table);
        const QString name = QString::fromLatin1(table);
        EXPECT_TRUE(db::Recordset::openTable(fixture.connection(), name)->isUpdatable());
        const QString insert = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(name);
        cn().execute(insert);
        cn().execute(insert);
        cn().execute(QStringLiteral("DELETE FROM %1 WHERE ID = 2").arg(name));
        cn().execute(insert);
        EXPECT_EQ(cn().lastInsertRowId(), 3);
    }
    // 'Mela' and 'MELA' both match 'mela', giving 2. '00123' stays text and does not become the
    // number 123.
    cn().execute(QStringLiteral("INSERT INTO Alimenti (Piatto) VALUES ('Mela'), ('MELA'), ('00123')"));
    EXPECT_EQ(cn().scalar(QStringLiteral("SELECT count(*) FROM Alimenti WHERE Piatto = 'mela'")).toInt(), 2);
    EXPECT_EQ(cn().scalar(QStringLiteral("SELECT typeof(Piatto) FROM Alimenti WHERE Piatto = '00123'")).toString(),
              QStringLiteral("text"));
}

// LONG reads as Integer of size 4, LONGTEXT as LongVarWChar with MemoSize, and VARCHAR(255) as
// VarWChar of size 255.
TEST_F(DataToolsTabelleTest, fields_haveTheTypesAndSizesTheLayerReads)
{
    struct FieldType
    {
        const char *table;
        const char *field;
        int adoType;
        int definedSize;
    };
    const FieldType fieldTypes[] = {
        {"SostituisciMaster", "TipoId", db::AdoType::Integer, 4},
        {"PozzoDati", "piattisostitutivi", db::AdoType::LongVarWChar, db::MemoSize},
        {"Alimenti", "Quantita", db::AdoType::VarWChar, 255},
    };
    for (const FieldType &expected : fieldTypes) {
        SCOPED_TRACE(std::string(expected.table) + "." + expected.field);
        const auto table = db::Recordset::openTable(fixture.connection(), QString::fromLatin1(expected.table));
        const db::Field field = table->field(QString::fromLatin1(expected.field));
        EXPECT_EQ(field.Type(), expected.adoType);
        EXPECT_EQ(field.DefinedSize(), expected.definedSize);
    }
}

// Three named dishes plus one without a name go into Sostituisci, each with sostituisci1100 set to
// Riso. "Arrosto" is dropped because the Piatti name "arrosto" matches without case. The nameless
// Piatti row does not empty the list, the nameless dish is not listed, and the output is sorted by
// name with sostituisci1500 NULL.
TEST_F(DataToolsTabelleTest, noCorrispondenza_listsTheCatalogueDishesWithoutAComposition)
{
    for (const char *piatto : {"Zuppa", "Arrosto", "Crema"})
        cn().execute(QStringLiteral("INSERT INTO Sostituisci (Piatto, sostituisci1100) VALUES (?, 'Riso')"),
                     {QString::fromLatin1(piatto)});
    cn().execute(QStringLiteral("INSERT INTO Sostituisci (Piatto) VALUES (NULL)"));
    // A composition whose name differs only in case, and one without a name
    // (as an earlier version could store it).
    FixtureDb::dropSchemaGuards(cn());
    cn().execute(QStringLiteral("INSERT INTO Piatti (Piatto, Alimento) VALUES ('arrosto', 'Vitello'), (NULL, 'Sale')"));
    QStringList listed;
    for (const QVariantList &row : cn().query(QStringLiteral(
             "SELECT Piatto || '|' || sostituisci1100 || '|' || (sostituisci1500 IS NULL) FROM Nocorrispondenza")))
        listed << row.at(0).toString();
    EXPECT_EQ(listed, (QStringList{"Crema|Riso|1", "Zuppa|Riso|1"}));
}

} // namespace
} // namespace orvia::testing
