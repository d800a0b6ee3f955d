// The program's schema (resources/schema.sql), read through the database
// layer the way the windows read it.
#include "db/ColumnType.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/Field.h"
#include "db/Recordset.h"
#include "db/Transaction.h"
#include "fixtures/FixtureDb.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace orvia::db;
using orvia::FixtureDb;

namespace {

struct TableColumns {
    const char *table;
    QStringList columns; // "name TYPE", in the table's order
};

// Every table with its columns in the order the windows bind them and the
// declared types the database layer maps to field types.
const TableColumns expectedTables[] = {
    {"Categorie",
     {"ID LONG", "TIPO LONG", "Alimento VARCHAR(255)", "ParteEdibile DOUBLE", "Kcal DOUBLE", "KJ DOUBLE",
      "Acqua_G DOUBLE", "Prot_tot_G DOUBLE", "Prot_anim DOUBLE", "Prot_Veg DOUBLE", "Glucidi_tot DOUBLE",
      "Amido DOUBLE", "Glucidi_solub DOUBLE", "Lipidi_tot DOUBLE", "Saturi_tot DOUBLE", "Monoins_tot DOUBLE",
      "Polins_tot DOUBLE", "Ac_oleico DOUBLE", "Ac_linoleico DOUBLE", "Ac_linolenico DOUBLE",
      "altri_Polins DOUBLE", "alcool DOUBLE", "Colest DOUBLE", "Fibre_alim DOUBLE", "Ferro DOUBLE", "Ca DOUBLE",
      "Na DOUBLE", "K DOUBLE", "P DOUBLE", "Zn DOUBLE", "Vit_B1 DOUBLE", "Vi_C DOUBLE", "Vit_B2 DOUBLE",
      "Vit_B3 DOUBLE", "Vit_B6 DOUBLE", "Beta_carotene_eq DOUBLE", "Folico DOUBLE", "Retinolo_eq DOUBLE",
      "Vit_E DOUBLE", "Vit_D DOUBLE", "DataInserimento DATETIME"}},
    {"CategorieMaster", {"ID LONG", "categorie VARCHAR(255)"}},
    {"Piatti",
     {"ID INTEGER", "DataInserimento DATETIME", "Piatto VARCHAR(255)", "Alimento VARCHAR(255)", "KC100gr DOUBLE",
      "quantita DOUBLE", "KcNominale DOUBLE", "quantita2 DOUBLE", "KcNominale2 DOUBLE", "Totale1 DOUBLE",
      "Totale2 DOUBLE"}},
    {"Sostituisci",
     {"ID INTEGER", "Piatto VARCHAR(255)", "KCalSelvira DOUBLE", "KCalTobrin DOUBLE", "tipo VARCHAR(255)",
      "Categoria VARCHAR(255)", "Preferito YESNO", "Ordine LONG", "sostituisci1100 LONGTEXT", "sostituisci1500 LONGTEXT"}},
    {"GruppoPiattiSostituiti",
     {"ID INTEGER", "alimento VARCHAR(255)", "sostituisci VARCHAR(255)", "dataInserimento DATETIME"}},
    {"SchedaPranzo",
     {"ID INTEGER", "dataInserimento VARCHAR(10)", "PranzoCenaSpuntino VARCHAR(255)", "Piatto VARCHAR(255)",
      "Alimento VARCHAR(255)", "KC100gr DOUBLE", "quantita DOUBLE", "KcNominale DOUBLE", "Totale1 DOUBLE",
      "quantita2 DOUBLE", "KcNominale2 DOUBLE", "Totale2 DOUBLE"}},
    {"Menu",
     {"DataMenu DATETIME", "Colazione VARCHAR(255)", "Spuntino1 VARCHAR(255)", "Spuntino2 VARCHAR(255)",
      "Spuntino3 VARCHAR(255)", "Pranzo VARCHAR(255)", "pane1 VARCHAR(255)", "Contorno1 VARCHAR(255)",
      "Cena VARCHAR(255)", "Contorno2 VARCHAR(255)", "pane2 VARCHAR(255)", "dataInserimento DATETIME",
      "ID INTEGER"}},
    {"Pesi",
     {"ID INTEGER", "Nome VARCHAR(255)", "Giorno DATETIME", "Peso DOUBLE", "Mese YESNO", "settimana YESNO"}},
};

// Name and declared type of each column of a table or view, in order.
QStringList columnsOf(Connection &connection, const QString &table)
{
    QStringList columns;
    for (const QVariantList &row : connection.query(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table)))
        columns.append((row[1].toString() + QLatin1Char(' ') + row[2].toString()).trimmed());
    return columns;
}

QStringList column(const QList<QVariantList> &rows, int index = 0)
{
    QStringList values;
    for (const QVariantList &row : rows)
        values.append(row[index].toString());
    return values;
}

} // namespace

TEST(SchemaTest, everyTable_hasItsColumnsInOrderWithTheirTypes)
{
    FixtureDb fixture;
    for (const TableColumns &expected : expectedTables) {
        SCOPED_TRACE(expected.table);
        EXPECT_EQ(columnsOf(*fixture.connection(), QString::fromUtf8(expected.table)), expected.columns);
    }
    EXPECT_EQ(fixture.connection()->scalar(QStringLiteral("PRAGMA user_version")).toInt(), 1);
}

TEST(SchemaTest, autonumbers_countUpFromOneAndAreNotReused)
{
    FixtureDb fixture;
    Connection &connection = *fixture.connection();
    // Rows of one column each, which the dish-name guard would refuse: these
    // tests are about the columns.
    FixtureDb::dropSchemaGuards(connection);
    for (const char *table : {"Piatti", "Sostituisci", "GruppoPiattiSostituiti", "SchedaPranzo", "Menu", "Pesi"}) {
        SCOPED_TRACE(table);
        const QString insert = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QLatin1String(table));
        connection.execute(insert);
        EXPECT_EQ(connection.lastInsertRowId(), 1);
        connection.execute(insert);
        connection.execute(QStringLiteral("DELETE FROM %1 WHERE ID = 2").arg(QLatin1String(table)));
        connection.execute(insert);
        EXPECT_EQ(connection.lastInsertRowId(), 3);
    }
}

// The food card checks these three columns, and fits each of its boxes to
// the column of the same name here.
TEST(SchemaTest, amministratori_holdsTheRequiredColumnsAndEveryFoodColumn)
{
    FixtureDb fixture;
    const QStringList fields = columnsOf(*fixture.connection(), QStringLiteral("Amministratori"));
    EXPECT_EQ(fields.mid(0, 3), (QStringList{"ID INTEGER", "DataInserimento DATETIME", "predefinito YESNO"}));
    for (const QString &foodColumn : columnsOf(*fixture.connection(), QStringLiteral("Categorie"))) {
        if (foodColumn.startsWith(QLatin1String("ID ")))
            continue;
        EXPECT_TRUE(fields.contains(foodColumn)) << foodColumn.toStdString();
    }
}

TEST(SchemaTest, everyTextColumn_comparesWithoutRegardToCaseAndKeepsDigitTexts)
{
    FixtureDb fixture;
    Connection &connection = *fixture.connection();
    orvia::db::Transaction scratch(connection); // one commit-free pass, rolled back at the end
    // Rows of one column each, which the dish-name guard would refuse: these
    // tests are about the columns.
    FixtureDb::dropSchemaGuards(connection);
    int checked = 0;
    for (const QVariantList &table :
         connection.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                         "AND name NOT LIKE 'sqlite%' ORDER BY name"))) {
        const QString name = table[0].toString();
        // The table of days, and that of the days set aside, hold each day
        // once, its text as its key: the sheet's triggers fill them (see
        // DayListTest).
        if (name == QLatin1String("GiorniScheda") || name == QLatin1String("GiorniDaVerificare"))
            continue;
        for (const QVariantList &info : connection.query(QStringLiteral("PRAGMA table_info(\"%1\")").arg(name))) {
            const QString columnName = info[1].toString();
            const QString type = info[2].toString();
            if (!type.startsWith(QLatin1String("VARCHAR")) && type != QLatin1String("LONGTEXT")
                && type != QLatin1String("MEMO"))
                continue;
            SCOPED_TRACE((name + QLatin1Char('.') + columnName).toStdString());
            connection.execute(QStringLiteral("DELETE FROM \"%1\"").arg(name));
            // Tables keyed by a number given by the user need one per row.
            const bool givenKey = columnsOf(connection, name).constFirst() == QLatin1String("ID LONG");
            const QString insert = givenKey
                ? QStringLiteral("INSERT INTO \"%1\" (ID, \"%2\") VALUES (?, ?)").arg(name, columnName)
                : QStringLiteral("INSERT INTO \"%1\" (\"%2\") VALUES (?)").arg(name, columnName);
            const QStringList values{"Mela", "banana", "MELA", "Ananas"};
            for (int i = 0; i < values.size(); ++i)
                connection.execute(insert, givenKey ? QVariantList{i + 1, values[i]} : QVariantList{values[i]});

            EXPECT_EQ(connection.scalar(QStringLiteral("SELECT count(*) FROM \"%1\" WHERE \"%2\" = ?")
                                            .arg(name, columnName),
                                        {QStringLiteral("mela")})
                          .toInt(),
                      2);
            const QStringList groups = column(connection.query(
                QStringLiteral("SELECT \"%2\" FROM \"%1\" GROUP BY \"%2\" ORDER BY \"%2\"").arg(name, columnName)));
            ASSERT_EQ(groups.size(), 3);
            EXPECT_EQ(groups[0], QLatin1String("Ananas"));
            EXPECT_EQ(groups[1], QLatin1String("banana"));
            EXPECT_EQ(groups[2].toLower(), QLatin1String("mela"));

            // A text of digits stays the text it was, leading zeros included.
            connection.execute(insert, givenKey ? QVariantList{9, QStringLiteral("00123")}
                                                : QVariantList{QStringLiteral("00123")});
            EXPECT_EQ(connection.query(QStringLiteral("SELECT typeof(\"%2\"), \"%2\" FROM \"%1\" WHERE \"%2\" = ?")
                                           .arg(name, columnName),
                                       {QStringLiteral("00123")}),
                      (QList<QVariantList>{{QStringLiteral("text"), QStringLiteral("00123")}}));
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

struct FieldType {
    const char *table;
    const char *field;
    int adoType;
    int definedSize;
};

// The field types the windows read through the database layer: the food
// card's length limits and field table, the date and yes/no conversions.
const FieldType fieldTypes[] = {
    {"Categorie", "ID", orvia::db::AdoType::Integer, 4},
    {"Categorie", "Alimento", orvia::db::AdoType::VarWChar, 255},
    {"Categorie", "Kcal", orvia::db::AdoType::Double, 8},
    {"Categorie", "DataInserimento", orvia::db::AdoType::Date, 8},
    {"Amministratori", "ID", orvia::db::AdoType::Integer, 4},
    {"Amministratori", "DataInserimento", orvia::db::AdoType::Date, 8},
    {"Amministratori", "predefinito", orvia::db::AdoType::Boolean, 2},
    {"Amministratori", "Alimento", orvia::db::AdoType::VarWChar, 255},
    {"Sostituisci", "sostituisci1100", orvia::db::AdoType::LongVarWChar, orvia::db::MemoSize},
    {"SchedaPranzo", "dataInserimento", orvia::db::AdoType::VarWChar, 10},
    {"Pesi", "Giorno", orvia::db::AdoType::Date, 8},
    {"Pesi", "Peso", orvia::db::AdoType::Double, 8},
    {"Pesi", "Mese", orvia::db::AdoType::Boolean, 2},
    {"Menu", "DataMenu", orvia::db::AdoType::Date, 8},
};

TEST(SchemaTest, fields_haveTheTypesAndSizesTheWindowsRead)
{
    FixtureDb fixture;
    for (const FieldType &expected : fieldTypes) {
        SCOPED_TRACE(std::string(expected.table) + "." + expected.field);
        const auto table = orvia::db::Recordset::openTable(fixture.connection(), QString::fromUtf8(expected.table));
        const orvia::db::Field field = table->field(QString::fromUtf8(expected.field));
        EXPECT_EQ(field.Type(), expected.adoType);
        EXPECT_EQ(field.DefinedSize(), expected.definedSize);
    }
}

// Every table takes new rows through the database layer, the way the
// windows and the generator add them.
TEST(SchemaTest, everyTable_takesANewRowThroughTheLayer)
{
    struct NewRow {
        const char *table;
        QList<QPair<const char *, QVariant>> values;
    };
    const NewRow rows[] = {
        {"Categorie", {{"ID", 1}, {"Alimento", "Mela"}, {"Kcal", "45,5"}}},
        {"CategorieMaster", {{"ID", 999}, {"categorie", "Esclusi"}}},
        {"Piatti", {{"Piatto", "Pasta al pomodoro"}, {"quantita", "80"}}},
        {"Sostituisci", {{"Piatto", "Pasta al pomodoro"}, {"Preferito", true}}},
        {"GruppoPiattiSostituiti", {{"alimento", "Pasta"}, {"sostituisci", "Riso"}}},
        {"SchedaPranzo", {{"dataInserimento", "07/03/2021"}, {"Piatto", "Pasta"}}},
        {"Menu", {{"DataMenu", "05/03/2023"}, {"Pranzo", "Pasta"}}},
        {"Pesi", {{"Nome", "Anna"}, {"Giorno", "01/02/2024"}, {"Peso", "70,5"}, {"Mese", true}}},
        {"Amministratori", {{"predefinito", true}}},
    };
    FixtureDb fixture;
    for (const NewRow &row : rows) {
        SCOPED_TRACE(row.table);
        const QString table = QString::fromUtf8(row.table);
        const auto recordset = orvia::db::Recordset::openAppendOnly(fixture.connection(), table);
        recordset->AddNew();
        for (const auto &[field, value] : row.values)
            recordset->field(QString::fromUtf8(field)).setValue(value);
        recordset->Update();
        EXPECT_EQ(fixture.connection()->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt(), 1);
    }
}

TEST(SchemaTest, dayList_showsEachDayOnceNewestDateFirst)
{
    FixtureDb fixture;
    Connection &connection = *fixture.connection();
    const QStringList stored{"31/12/2021", "01/03/2021", "02/02/2022", "31/12/2021", "28/02/2021",
                             "15/01/2022", "7/3/2021",   "01/01/2022", "07/03/2021", "15/01/2022"};
    for (const QString &day : stored)
        connection.execute(QStringLiteral("INSERT INTO SchedaPranzo (dataInserimento, Piatto) VALUES (?, 'Pasta')"),
                           {day});
    connection.execute(QStringLiteral("INSERT INTO SchedaPranzo (Piatto) VALUES ('senza giorno')"));

    // 7/3/2021 and 07/03/2021 are two day texts of one date.
    const QStringList expected{"02/02/2022", "15/01/2022", "01/01/2022", "31/12/2021",
                               "7/3/2021",   "07/03/2021", "01/03/2021", "28/02/2021"};
    EXPECT_EQ(column(connection.query(QStringLiteral("SELECT datainserimento FROM MydataDB"))), expected);

    // As the diet sheet's date box reads it.
    const auto days = orvia::db::Recordset::openTable(fixture.connection(), QStringLiteral("MydataDB"));
    QStringList listed;
    for (; !days->isEOF(); days->MoveNext())
        listed.append(days->field(QStringLiteral("datainserimento")).Value().toString());
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(days->field(0).Name(), QLatin1String("datainserimento"));
    EXPECT_EQ(days->field(0).Type(), orvia::db::AdoType::VarWChar);
}

// The working tables of the developer data tools are made by the tools when
// they need them; a main database starts without them.
TEST(SchemaTest, developerTables_areNotInTheStarterSchema)
{
    FixtureDb fixture;
    for (const char *name : {"SostituisciMaster", "Piattinew", "Nocorrispondenza", "PozzoDati", "Piatticopia",
                             "Alimenti", "alimenti2"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(fixture.connection()
                      ->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = ? COLLATE NOCASE"),
                               {QString::fromLatin1(name)})
                      .toInt(),
                  0);
    }
}

// The lookups by day, dish, food and member name search an index; an index
// whose collation differed from its column's would be passed over by them.
TEST(SchemaTest, lookupsByDayDishFoodAndName_searchAnIndex)
{
    struct Lookup { const char *table; const char *where; } lookups[] = {
        {"SchedaPranzo", "dataInserimento = ?"},
        {"SchedaPranzo", "Piatto = ?"},
        {"SchedaPranzo", "Alimento = ?"},
        {"Piatti", "Piatto = ?"},
        {"Piatti", "Alimento = ?"},
        {"Sostituisci", "Piatto = ?"},
        {"GruppoPiattiSostituiti", "alimento = ?"},
        {"GruppoPiattiSostituiti", "sostituisci = ?"},
        {"Categorie", "Alimento = ?"},
        {"Menu", "DataMenu >= ? AND DataMenu <= ?"},
        {"Pesi", "Nome = ?"},
    };
    FixtureDb fixture;
    for (const Lookup &lookup : lookups) {
        const QString where = QString::fromLatin1(lookup.where);
        SCOPED_TRACE((QString::fromLatin1(lookup.table) + QStringLiteral(" WHERE ") + where).toStdString());
        const QVariantList params(where.count(QLatin1Char('?')), QStringLiteral("Mela"));
        // EXPLAIN QUERY PLAN rows: selectid, order, from, detail
        const QList<QVariantList> plan = fixture.connection()->query(
            QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM %1 WHERE %2").arg(QLatin1String(lookup.table), where),
            params);
        ASSERT_FALSE(plan.isEmpty());
        EXPECT_TRUE(plan.first().at(3).toString().contains(QLatin1String(" USING INDEX ")))
            << plan.first().at(3).toString().toStdString();
    }
}

TEST(SchemaTest, yesNoColumns_refuseValuesOtherThanTrueAndFalse)
{
    FixtureDb fixture;
    Connection &connection = *fixture.connection();
    connection.execute(QStringLiteral("INSERT INTO Pesi (Nome, Giorno, Peso) VALUES ('Anna', '2024-01-01', 70)"));
    const QVariantList markers = connection.query(QStringLiteral("SELECT Mese, settimana FROM Pesi")).constFirst();
    EXPECT_EQ(markers[0].toInt(), 0);
    EXPECT_EQ(markers[1].toInt(), 0);
    EXPECT_FALSE(markers[0].isNull());
    EXPECT_THROW(connection.execute(QStringLiteral("UPDATE Pesi SET Mese = 2")), orvia::db::Error);
    EXPECT_THROW(connection.execute(QStringLiteral("INSERT INTO Sostituisci (Piatto, Preferito) VALUES ('x', -1)")),
                 orvia::db::Error);
}

// The program's own schema, read through the layer: every declared type is
// one the layer knows (a misspelt type would silently become a text) and
// every table can be edited through a recordset (it has a primary key).
TEST(ProgramSchema, everyTableIsUpdatableAndEveryTypeKnown)
{
    FixtureDb fixture;
    const std::shared_ptr<Connection> &connection = fixture.connection();

    const QList<QVariantList> tables = connection->query(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"));
    ASSERT_FALSE(tables.isEmpty());
    for (const QVariantList &table : tables) {
        const QString name = table.first().toString();
        SCOPED_TRACE(name.toStdString());
        auto rs = Recordset::openTable(connection, name);
        EXPECT_TRUE(rs->isUpdatable());
        // PRAGMA table_info rows: cid, name, type, notnull, default, pk
        QString quotedName = name;
        quotedName.replace(QLatin1Char('"'), QLatin1String("\"\""));
        const QList<QVariantList> columns =
            connection->query(QStringLiteral("PRAGMA table_info(\"%1\")").arg(quotedName));
        ASSERT_EQ(columns.size(), rs->fieldCount());
        for (int c = 0; c < rs->fieldCount(); ++c) {
            const QString declared = columns.at(c).at(2).toString();
            const bool text = declared.startsWith(QLatin1String("VARCHAR("), Qt::CaseInsensitive);
            EXPECT_TRUE(text || rs->field(c).Type() != AdoType::VarWChar)
                << rs->field(c).Name().toStdString() << " declared " << declared.toStdString();
        }
    }
}
