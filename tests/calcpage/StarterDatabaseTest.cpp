/*
 * Checks the staged starter database and the fixture databases against the food catalogue and a
 * freshly built schema. StarterDatabaseTest copies the staged file into a temporary folder for
 * each test and opens a connection on the copy. The checks cover the file header, the schema
 * version, category and food rows in catalogue order, the food choice query, which tables start
 * empty, and the shared chart.js script.
 */
#include "StarterData.h"
#include "calcpage/FoodCatalogue.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "fixtures/FixtureDb.h"
#include "fixtures/ShareDir.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using orvia::FixtureDb;
using orvia::FoodCatalogue;
using orvia::db::Connection;

// The keyed fixture must hold all 176 foods. Opening it without its key must throw a db::Error
// numbered PasswordRefused; if open succeeds instead, ADD_FAILURE records it.
TEST(FixtureDbTest, withKeyAndFoods_isEncryptedAndHoldsTheCatalogue)
{
    FixtureDb fixture(FixtureDb::Options{true, QStringLiteral("chiave segreta")});
    EXPECT_EQ(fixture.connection()->scalar(QStringLiteral("SELECT count(*) FROM Categorie")).toInt(), 176);
    try {
        Connection::open(fixture.path());
        ADD_FAILURE() << "an encrypted fixture opened without its key";
    } catch (const orvia::db::Error &error) {
        EXPECT_EQ(error.number(), orvia::db::Error::PasswordRefused);
    }
}

class StarterDatabaseTest : public ::testing::Test
{
protected:
    // Works on a copy: the staged file is what the program delivers, and an
    // open connection would leave its journal files beside it.
    void SetUp() override
    {
        const QString path = orvia::starterDatabasePath();
        // The starter file comes from a separate build target; without it, each test here stops at
        // this assertion.
        ASSERT_TRUE(QFile::exists(path)) << "build the target starter_db first: " << path.toStdString();
        ASSERT_TRUE(copyDir.isValid());
        const QString copy = copyDir.filePath(QStringLiteral("Orvia.db"));
        ASSERT_TRUE(QFile::copy(path, copy));
        connection = Connection::open(copy);
    }
    void TearDown() override
    {
        if (connection)
            connection->close();
    }

    QTemporaryDir copyDir;
    std::shared_ptr<Connection> connection;
};

TEST_F(StarterDatabaseTest, isAPlainDatabaseOfTheCurrentSchema)
{
    // Reads the staged file itself, not the copy: its first 16 bytes must be the plain SQLite
    // header.
    QFile file(orvia::starterDatabasePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(16), QByteArray("SQLite format 3\0", 16));
    EXPECT_EQ(connection->scalar(QStringLiteral("PRAGMA user_version")).toInt(), 1);
    // Tables, indexes and the day list exactly as the schema makes them.
    const QString schemaSql = QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name");
    // A default FixtureDb supplies the schema to compare with. Both queries order by type and
    // name, so the lists line up whatever order the objects were created in.
    FixtureDb fresh;
    EXPECT_EQ(connection->query(schemaSql), fresh.connection()->query(schemaSql));
}

TEST_F(StarterDatabaseTest, categories_areTheFoodGroupsThenTheExcludedOne)
{
    QStringList expected;
    for (const orvia::FoodGroup &group : FoodCatalogue::instance().groups())
        expected.append(group.name);
    const QList<QVariantList> rows = connection->query(QStringLiteral("SELECT ID, categorie FROM CategorieMaster"));
    // Sixteen catalogue groups with IDs 1 to 16 in catalogue order, then a seventeenth row whose
    // ID is excludedCategory. The rows are compared in the order the query returns them.
    ASSERT_EQ(rows.size(), 17);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(rows[i][0].toInt(), i + 1);
        EXPECT_EQ(rows[i][1].toString(), expected[i]);
    }
    EXPECT_EQ(rows[16][0].toInt(), orvia::excludedCategory);
}

TEST_F(StarterDatabaseTest, foods_carryTheValuesOfTheirCodesInTheirGroup)
{
    const QList<QVariantList> rows = connection->query(QStringLiteral(
        "SELECT ID, TIPO, Alimento, Kcal, Acqua_G, Prot_tot_G, Lipidi_tot, Glucidi_tot, Fibre_alim, "
        "KJ, ParteEdibile, Vit_D, DataInserimento FROM Categorie ORDER BY ID"));
    ASSERT_EQ(rows.size(), 176);
    // index walks the ID-ordered rows alongside the catalogue, group by group. After its increment
    // it equals the 1-based ID, and TIPO is the group's 1-based position.
    int index = 0;
    const QList<orvia::FoodGroup> &groups = FoodCatalogue::instance().groups();
    for (qsizetype g = 0; g < groups.size(); ++g) {
        for (const orvia::Food &food : groups[g].foods) {
            const QVariantList &row = rows[index++];
            SCOPED_TRACE(food.name.toStdString());
            EXPECT_EQ(row[0].toInt(), index);
            EXPECT_EQ(row[1].toInt(), g + 1);
            EXPECT_EQ(row[2].toString(), food.name);
            EXPECT_EQ(row[3].toDouble(), FoodCatalogue::kcal(food));
            EXPECT_EQ(row[4].toDouble(), FoodCatalogue::water(food));
            EXPECT_EQ(row[5].toDouble(), FoodCatalogue::proteins(food));
            EXPECT_EQ(row[6].toDouble(), FoodCatalogue::fats(food));
            EXPECT_EQ(row[7].toDouble(), FoodCatalogue::carbohydrates(food));
            EXPECT_EQ(row[8].toDouble(), FoodCatalogue::fibre(food));
            // Every column from KJ onward must be NULL.
            for (int empty = 9; empty < row.size(); ++empty)
                EXPECT_TRUE(row[empty].isNull()) << "column " << empty;
        }
    }
}

// The food choice lists of the dish editor and the diet sheet offer every
// food of the starter database once.
TEST_F(StarterDatabaseTest, foodChoiceList_offersEveryCatalogueFood)
{
    const QList<QVariantList> rows = connection->query(QStringLiteral(
        "SELECT TIPO, trim(Alimento) AS Alimento, min(Kcal) AS Kcal FROM Categorie "
        "GROUP BY TIPO, trim(Alimento) HAVING TIPO <> 999 ORDER BY trim(Alimento)"));
    // Grouping by group and trimmed name merges duplicates, and TIPO 999 rows are left out. So 176
    // rows mean each food appears once and none is in TIPO 999.
    EXPECT_EQ(rows.size(), 176);
}

// A new household starts from the starter dishes, with no day, menu,
// weighing or administrator of its own yet.
TEST_F(StarterDatabaseTest, emptyTables_areReadyForANewHousehold)
{
    for (const char *table : {"SchedaPranzo", "Menu", "Pesi", "Amministratori"})
        EXPECT_EQ(connection->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt(), 0)
            << table;
    for (const char *table : {"Piatti", "Sostituisci", "GruppoPiattiSostituiti"})
        EXPECT_GT(connection->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt(), 0)
            << table;
}

// Checks text markers only: the file must mention define.amd, assign .Chart= and not begin with an
// import statement.
TEST(SharedFilesTest, chartJs_isTheBuildThatLoadsFromAPlainScriptTag)
{
    QFile file(orvia::sharedFilePath(QStringLiteral("chart.js")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QByteArray script = file.readAll();
    EXPECT_TRUE(script.contains("define.amd")) << "not the UMD build";
    EXPECT_TRUE(script.contains(".Chart=")) << "does not set the global Chart";
    EXPECT_FALSE(script.startsWith("import ")) << "an ES module";
}
