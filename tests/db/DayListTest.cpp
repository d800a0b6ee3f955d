// The day list MydataDB: read from the table of days that the schema's
// triggers keep, it lists the same days in the same order as the earlier
// definitions that grouped the whole sheet, whatever rows come and go; opening
// a main database made by an earlier version brings it up to date.
#include "db/Connection.h"
#include "db/Error.h"
#include "db/MainDatabaseUpgrade.h"
#include "fixtures/FixtureDb.h"
#include "fixtures/OutsideConnection.h"

#include <QRandomGenerator>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

using namespace orvia::db;
using orvia::FixtureDb;
using orvia::OutsideConnection;

namespace {

// Lists the first column of every row of a view in the view's own order. A null is shown as
// "<null>" so it cannot be taken for an empty text, because QStringList comparison treats a null
// QString and an empty one as equal.
QStringList days(Connection &connection, const QString &view)
{
    QStringList list;
    for (const QVariantList &row : connection.query(QStringLiteral("SELECT * FROM ") + view))
        list << (row.at(0).isNull() ? QStringLiteral("<null>") : row.at(0).toString());
    return list;
}

// The text of the MydataDB view as SQLite stored it; tests compare it after simplified(), so
// spacing differences do not count.
QString storedDefinition(Connection &connection)
{
    return connection
        .scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'view' AND name = 'MydataDB'"))
        .toString();
}

// Makes the database as an earlier version made it: no table of days, no
// triggers keeping it, and the given day list.
void makeEarlier(Connection &connection, const QString &dayList)
{
    FixtureDb::dropDayTable(connection);
    // The given text is run as it is, so it must create the MydataDB view itself.
    connection.execute(dayList);
}

// The first earlier day list beside today's, as the oracle of the order.
void addEarliestDayList(Connection &connection)
{
    // The rename relies on the definition containing the exact text "VIEW MydataDB", so the
    // earliest view can sit beside today's under the name MydataDBPrima.
    QString earliest = earlierDayListDefinitions().first();
    earliest.replace(QStringLiteral("VIEW MydataDB"), QStringLiteral("VIEW MydataDBPrima"));
    connection.execute(earliest);
}

void insertDays(Connection &connection, std::initializer_list<const char *> texts)
{
    // Each text becomes one row that sets only dataInserimento.
    for (const char *text : texts)
        connection.execute(QStringLiteral("INSERT INTO SchedaPranzo (dataInserimento) VALUES (?)"),
                           {QString::fromUtf8(text)});
}

} // namespace

TEST(DayList, todaysDefinitionListsTheSameDaysInTheSameOrderAsTheEarlierOne)
{
    // Days as the program writes them, and every text a hand-edited table
    // could hold: short forms, missing or extra parts, blanks, signs,
    // letters, case variants and numbers too large for the engine.
    const char *texts[] = {
        "07/03/2021", "7/3/2021",  "07/03/2021", "31/12/2021", "01/02/2022", "1/12/2020", "15/01/2022",
        "12/2021",    "2021",      "",           "   ",        "abc",        "ABC",        "ab/cd/ef",
        "/5/2021",    "//",        "07//2021",   " 3/04/2021", "03/4/2021",  "3/04/2021",  "-1/02/2021",
        "99999999999999999999/1/1", "07/03/2021 ", "x7/03/2021", "07/0x/2021", "１２/03/2021", "07/03/21",
        "7/03/2021/5", "07/03/2021/5", "0/0/0",   "a/b",        "1/1/1",      "+1/+2/+3",   "1 /2 /2021",
        "07/03/2021x", "29/02/2024", "10/10/10000",
    };
    FixtureDb fixture;
    Connection &connection = *fixture.connection();
    for (const char *text : texts)
        connection.execute(QStringLiteral("INSERT INTO SchedaPranzo (dataInserimento) VALUES (?)"),
                           {QString::fromUtf8(text)});
    // The null is inserted as SQL NULL, apart from the texts, so the day lists also meet a missing
    // day.
    connection.execute(QStringLiteral("INSERT INTO SchedaPranzo (dataInserimento) VALUES (NULL)"));
    addEarliestDayList(connection);

    const QStringList expected = days(connection, QStringLiteral("MydataDBPrima"));
    // More than 30 days shows the earliest view kept the variants apart and did not fold the texts
    // into a few groups.
    ASSERT_GT(expected.size(), 30);
    // Year 10000 is the latest year among the texts, and the order puts the latest day first.
    EXPECT_EQ(expected.first(), QStringLiteral("10/10/10000"));
    EXPECT_EQ(days(connection, QStringLiteral("MydataDB")), expected);
    // As the date box reads it: the texts straight into a list.
    QStringList read = connection.queryTexts(QStringLiteral("SELECT datainserimento FROM MydataDB")).toList();
    // Nulls get the same marker as in days(), so the two lists can be compared.
    std::replace_if(read.begin(), read.end(), [](const QString &day) { return day.isNull(); }, QStringLiteral("<null>"));
    EXPECT_EQ(read, expected);
}

TEST(DayList, aFreshDatabaseHasTodaysDefinition)
{
    FixtureDb fixture;
    // simplified() reduces the spacing of both texts, so only the words and their order are
    // compared.
    EXPECT_EQ(storedDefinition(*fixture.connection()).simplified(), dayListDefinition().simplified());
}

TEST(DayList, followsTheSheetAsRowsAreAddedChangedAndDeleted)
{
    FixtureDb fixture;
    Connection &connection = *fixture.connection();
    // The earliest definition is added before any rows, so it is compared with today's view after
    // each change below.
    addEarliestDayList(connection);
    // Two rows share one day, two texts differ only in form (7/3/2021 and 07/03/2021), and there
    // are a blank and case variants, so the changes below meet each of these kinds of day.
    insertDays(connection, {"31/12/2021", "31/12/2021", "01/02/2022", "7/3/2021", "07/03/2021", "", "abc", "ABC"});
    const auto sameAsEarliest = [&](const char *step) {
        EXPECT_EQ(days(connection, QStringLiteral("MydataDB")), days(connection, QStringLiteral("MydataDBPrima")))
            << step;
    };
    sameAsEarliest("added");

    // The changes run in order on the same rows, and the IDs they name depend on the rows left by
    // the earlier steps.
    const struct
    {
        const char *step;
        const char *sql;
    } changes[] = {
        {"one of two rows of a day deleted", "DELETE FROM SchedaPranzo WHERE ID = 1"},
        {"the last row of a day deleted", "DELETE FROM SchedaPranzo WHERE dataInserimento = '01/02/2022'"},
        {"a row moved to a new day", "UPDATE SchedaPranzo SET dataInserimento = '15/01/2022' WHERE ID = 4"},
        {"the last row of a day moved to a blank day", "UPDATE SchedaPranzo SET dataInserimento = '  ' WHERE ID = 2"},
        {"a blank row given a day", "UPDATE SchedaPranzo SET dataInserimento = '02/02/2022' WHERE ID = 6"},
        {"a row given no day", "UPDATE SchedaPranzo SET dataInserimento = NULL WHERE ID = 5"},
        {"the last row of a day replaced by a row of another day",
         "REPLACE INTO SchedaPranzo (ID, dataInserimento) VALUES (4, '16/01/2022')"},
        {"the last row of a day replaced by the row that takes its key",
         "UPDATE OR REPLACE SchedaPranzo SET ID = 6 WHERE ID = 4"},
        {"a row with a free key", "INSERT OR REPLACE INTO SchedaPranzo (ID, dataInserimento) VALUES (20, '03/03/2022')"},
        {"a row with a taken key left out",
         "INSERT OR IGNORE INTO SchedaPranzo (ID, dataInserimento) VALUES (6, '04/04/2022')"},
        {"a whole range deleted", "DELETE FROM SchedaPranzo WHERE ID > 5"},
        {"every row deleted", "DELETE FROM SchedaPranzo"},
    };
    for (const auto &change : changes) {
        connection.execute(QString::fromLatin1(change.sql));
        sameAsEarliest(change.step);
    }
    // After every row is deleted, the table of days must be empty too, not just the view.
    EXPECT_EQ(connection.scalar(QStringLiteral("SELECT count(*) FROM GiorniScheda")).toInt(), 0);
}

TEST(DayList, openingAnEarlierDatabaseBringsItsDayListUpToDate)
{
    // Each earlier definition gets its own fixture, so one upgrade cannot hide another.
    for (const QString &earlier : earlierDayListDefinitions()) {
        FixtureDb fixture;
        {
            auto connection = fixture.openConnection();
            makeEarlier(*connection, earlier);
            insertDays(*connection, {"31/12/2021", "01/02/2022", "7/3/2021", "31/12/2021", " "});
        }
        auto reopened = fixture.openConnection();
        EXPECT_EQ(storedDefinition(*reopened).simplified(), dayListDefinition().simplified());
        // The duplicate 31/12/2021 is listed once and the blank " " is not listed, with the latest
        // day first.
        EXPECT_EQ(days(*reopened, QStringLiteral("MydataDB")),
                  QStringList({QStringLiteral("01/02/2022"), QStringLiteral("31/12/2021"), QStringLiteral("7/3/2021")}));
        // Kept from now on.
        reopened->execute(QStringLiteral("DELETE FROM SchedaPranzo WHERE dataInserimento = '7/3/2021'"));
        // Deleting the last row of 7/3/2021 and adding a day must both show, which proves the
        // upgraded database keeps its table of days up to date from then on.
        insertDays(*reopened, {"02/02/2022"});
        EXPECT_EQ(days(*reopened, QStringLiteral("MydataDB")),
                  QStringList({QStringLiteral("02/02/2022"), QStringLiteral("01/02/2022"), QStringLiteral("31/12/2021")}));
    }
}

TEST(DayList, aDayListDefinedOtherwiseIsLeftAsItIs)
{
    FixtureDb fixture;
    const QString own = QStringLiteral("CREATE VIEW MydataDB AS SELECT DISTINCT dataInserimento AS datainserimento "
                                       "FROM SchedaPranzo ORDER BY ID");
    {
        auto connection = fixture.openConnection();
        makeEarlier(*connection, own);
    }
    auto reopened = fixture.openConnection();
    // A definition the program does not recognise is kept exactly as stored, not just the same
    // after simplified().
    EXPECT_EQ(storedDefinition(*reopened), own);
    insertDays(*reopened, {"01/02/2022"});
    // Even with the foreign view, the table of days is expected to be restored and to take the new
    // day.
    EXPECT_EQ(reopened->scalar(QStringLiteral("SELECT dataInserimento FROM GiorniScheda")).toString(), "01/02/2022");
}

TEST(DayList, anotherDatabaseThanTheMainOneIsNotTouched)
{
    FixtureDb fixture;
    const QString earliest = earlierDayListDefinitions().first();
    {
        auto connection = fixture.openConnection();
        makeEarlier(*connection, earliest);
    }
    // Opened with Expect::AnyDatabase, the file must keep its earlier day list, so the upgrade is
    // expected only from the main-database open.
    auto other = Connection::open(fixture.path(), {}, Connection::Expect::AnyDatabase);
    EXPECT_EQ(storedDefinition(*other).simplified(), earliest.simplified());
}

TEST(DayList, openingADatabaseWithEarlierDayTriggersGivesThemTodays_andLeavesTriggersDefinedOtherwise)
{
    const auto storedTrigger = [](Connection &connection, const QString &name) {
        return connection.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {name})
            .toString()
            .simplified();
    };
    const QString own = QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON Menu BEGIN SELECT 1; END");
    // For each trigger name, the known earlier texts; only the first of each is used here.
    const QHash<QString, QStringList> earlier = earlierTriggerDefinitions();
    const QStringList names = earlier.keys();
    for (const bool ownDefinition : {false, true}) {
        SCOPED_TRACE(ownDefinition ? "defined otherwise" : "earlier definitions");
        FixtureDb fixture;
        QHash<QString, QString> todays;
        QHash<QString, QString> stored;
        {
            auto connection = fixture.openConnection();
            insertDays(*connection, {"31/12/2021", "abc", "01/02/2022"});
            // For each trigger, today's text is saved first and the trigger is then replaced, so
            // after reopening it can be checked against the saved text.
            for (const QString &name : names) {
                todays[name] = storedTrigger(*connection, name);
                stored[name] = ownDefinition ? own.arg(name) : earlier.value(name).first();
                connection->execute(QStringLiteral("DROP TRIGGER ") + name);
                connection->execute(stored[name]);
            }
        }
        auto reopened = fixture.openConnection();
        for (const QString &name : names)
            EXPECT_EQ(storedTrigger(*reopened, name), ownDefinition ? stored[name] : todays[name]) << name.toStdString();
        // Foreign triggers that select 1 keep no days, so the maintenance check below applies only
        // to restored triggers.
        if (ownDefinition)
            continue;
        insertDays(*reopened, {"02/02/2022", "ABC", "31/12/2021"});
        reopened->execute(QStringLiteral("DELETE FROM SchedaPranzo WHERE dataInserimento = '01/02/2022'"));
        // Of the texts added in both sessions, 01/02/2022 is deleted, 31/12/2021 is listed once,
        // and abc and ABC give a single entry, listed last after the dates.
        EXPECT_EQ(days(*reopened, QStringLiteral("MydataDB")),
                  QStringList({QStringLiteral("02/02/2022"), QStringLiteral("31/12/2021"), QStringLiteral("ABC")}));
    }
}

TEST(DayList, anEarlierDatabaseThatCannotTakeTheTableOfDays_keepsItsDayListAndStillGetsTheGuards)
{
    FixtureDb fixture;
    {
        auto connection = fixture.openConnection();
        makeEarlier(*connection, earlierDayListDefinitions().first());
        FixtureDb::dropSchemaGuards(*connection);
        // A name of ours already taken: the table of days cannot be added.
        connection->execute(QStringLiteral("CREATE TABLE Altro (x)"));
        // The index takes the name GiorniScheda_Data on another table, so creating the table of
        // days at opening is expected to fail.
        connection->execute(QStringLiteral("CREATE INDEX GiorniScheda_Data ON Altro (x)"));
        insertDays(*connection, {"31/12/2021"});
    }
    auto reopened = fixture.openConnection();
    // Without its table of days the database must keep the earliest view and still list days as
    // rows are added and deleted.
    EXPECT_EQ(storedDefinition(*reopened).simplified(), earlierDayListDefinitions().first().simplified());
    insertDays(*reopened, {"01/02/2022"});
    reopened->execute(QStringLiteral("DELETE FROM SchedaPranzo WHERE dataInserimento = '31/12/2021'"));
    EXPECT_EQ(days(*reopened, QStringLiteral("MydataDB")), QStringList({QStringLiteral("01/02/2022")}));
    // The test expects this insert of an empty Piatto into Piatti to be refused, which shows the
    // schema guards were put back at opening even though the table of days could not be added.
    EXPECT_THROW(reopened->execute(QStringLiteral("INSERT INTO Piatti (Piatto, Alimento) VALUES ('', 'Mela')")),
                 Error);
}

namespace {

// The distinct non-blank days of the sheet and the days of the table of
// days, each sorted, in lower case (texts that differ only in case are one
// day).
QStringList lowerCaseColumn(Connection &connection, const QString &sql)
{
    QStringList list;
    for (const QVariantList &row : connection.query(sql))
        list << row.at(0).toString().toLower();
    list.sort();
    return list;
}

QStringList daysWithRows(Connection &connection)
{
    // Only rows whose trimmed day is not empty count, and lower() folds case variants into one
    // day.
    return lowerCaseColumn(connection, QStringLiteral("SELECT DISTINCT lower(dataInserimento) FROM SchedaPranzo "
                                                      "WHERE trim(dataInserimento) <> ''"));
}

QStringList listedDays(Connection &connection)
{
    return lowerCaseColumn(connection, QStringLiteral("SELECT dataInserimento FROM GiorniScheda"));
}

QStringList lowerCase(QStringList list)
{
    for (QString &text : list)
        text = text.toLower();
    return list;
}

} // namespace

TEST(DayList, anotherProgramReplacingTheLastRowOfADayWithARowOfAnotherDay_leavesOnlyTheDaysWithRows)
{
    const struct
    {
        const char *statement;
        const char *sql;
    } cases[] = {
        {"REPLACE", "REPLACE INTO SchedaPranzo (ID, dataInserimento, Alimento) VALUES (?, ?, 'Pera')"},
        {"INSERT OR REPLACE",
         "INSERT OR REPLACE INTO SchedaPranzo (ID, dataInserimento, Alimento) VALUES (?, ?, 'Pera')"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.statement);
        FixtureDb fixture;
        auto program = fixture.openConnection();
        insertDays(*program, {"07/03/2021", "07/03/2021", "08/03/2021", "09/03/2021"});
        // The only row of 08/03/2021; replacing its ID with a row of another day is the case the
        // table of days must survive.
        const qlonglong lastOfTheEighth =
            program->scalar(QStringLiteral("SELECT ID FROM SchedaPranzo WHERE dataInserimento = '08/03/2021'"))
                .toLongLong();
        // A separate connection with SQLite's default settings, so recursive_triggers is off and
        // the delete done by REPLACE fires no delete triggers; the table of days must still lose
        // 08/03/2021.
        OutsideConnection outside(fixture.path());
        // The ID goes through int so that the value is bound as an integer.
        ASSERT_EQ(outside.run(QString::fromLatin1(c.sql), {int(lastOfTheEighth), QStringLiteral("10/03/2021")}),
                  SQLITE_DONE);
        EXPECT_EQ(days(*program, QStringLiteral("MydataDB")),
                  QStringList({QStringLiteral("10/03/2021"), QStringLiteral("09/03/2021"),
                               QStringLiteral("07/03/2021")}));
        EXPECT_EQ(listedDays(*program), daysWithRows(*program));
    }
}

// Random statements of every kind that changes the sheet, from this program
// and from another with its default settings (and, now and then, with
// recursive triggers on): after each one the table of days holds exactly the
// days with rows, and the day list lists them as the earliest definition,
// which grouped the sheet, does.
TEST(DayList, staysTheDaysWithRowsWhateverStatementChangesTheSheet)
{
    FixtureDb fixture;
    auto program = fixture.openConnection();
    addEarliestDayList(*program);
    OutsideConnection outside(fixture.path());
    // A fixed seed makes the 800 steps the same on every run, so a failing step can be replayed.
    QRandomGenerator random(2503);
    const QVariantList texts = {QStringLiteral("01/01/2022"), QStringLiteral("02/01/2022"), QStringLiteral("1/1/2022"),
                                QStringLiteral("31/12/2021"), QStringLiteral("abc"),        QStringLiteral("ABC"),
                                QStringLiteral(""),           QStringLiteral("  "),         QVariant()};
    const auto text = [&] { return texts.at(int(random.bounded(texts.size()))); };
    // Keys in the range 1 to 30 make inserts and updates hit taken keys often, so the REPLACE,
    // IGNORE and FAIL paths all run.
    const auto key = [&] { return QVariant(int(1 + random.bounded(30))); };
    struct Kind
    {
        const char *name;
        const char *sql;
        std::function<QVariantList()> values;
    };
    const Kind kinds[] = {
        {"insert", "INSERT INTO SchedaPranzo (dataInserimento) VALUES (?), (?)",
         [&] { return QVariantList{text(), text()}; }},
        {"insert with a key", "INSERT INTO SchedaPranzo (ID, dataInserimento) VALUES (?, ?)",
         [&] { return QVariantList{key(), text()}; }},
        {"replace", "REPLACE INTO SchedaPranzo (ID, dataInserimento) VALUES (?, ?)",
         [&] { return QVariantList{key(), text()}; }},
        {"insert or replace, one key twice",
         "INSERT OR REPLACE INTO SchedaPranzo (ID, dataInserimento) VALUES (?, ?), (?, ?)",
         [&] {
             // The same key is used twice in one statement, so the second row replaces the first
             // within a single insert.
             const QVariant k = key();
             return QVariantList{k, text(), k, text()};
         }},
        {"insert or ignore", "INSERT OR IGNORE INTO SchedaPranzo (ID, dataInserimento) VALUES (?, ?)",
         [&] { return QVariantList{key(), text()}; }},
        {"insert or fail", "INSERT OR FAIL INTO SchedaPranzo (ID, dataInserimento) VALUES (?, ?), (?, ?)",
         [&] { return QVariantList{key(), text(), key(), text()}; }},
        {"update a day", "UPDATE SchedaPranzo SET dataInserimento = ? WHERE ID = ?",
         [&] { return QVariantList{text(), key()}; }},
        {"update or replace a key", "UPDATE OR REPLACE SchedaPranzo SET ID = ? WHERE ID = ?",
         [&] { return QVariantList{key(), key()}; }},
        {"update or replace a key and its day",
         "UPDATE OR REPLACE SchedaPranzo SET ID = ?, dataInserimento = ? WHERE ID = ?",
         [&] { return QVariantList{key(), text(), key()}; }},
        {"update or ignore a key", "UPDATE OR IGNORE SchedaPranzo SET ID = ? WHERE ID = ?",
         [&] { return QVariantList{key(), key()}; }},
        {"delete a row", "DELETE FROM SchedaPranzo WHERE ID = ?", [&] { return QVariantList{key()}; }},
        {"delete a day", "DELETE FROM SchedaPranzo WHERE dataInserimento = ?", [&] { return QVariantList{text()}; }},
    };
    for (int step = 0; step < 800; ++step) {
        const Kind &kind = kinds[random.bounded(int(std::size(kinds)))];
        const QVariantList values = kind.values();
        // 0 is this program, 1 the other connection, and 2 the other connection with recursive
        // triggers on at every fifth step.
        const int who = int(random.bounded(3));
        if (who == 0) {
            try {
                program->execute(QString::fromLatin1(kind.sql), values);
            } catch (const Error &) {
                // A key already taken: refused, nothing changed.
            }
        } else {
            outside.run(QStringLiteral("PRAGMA recursive_triggers = %1").arg(who == 2 && step % 5 == 0 ? 1 : 0));
            // The result of the outside run is not checked: a refused statement changes nothing,
            // and the check below must hold either way.
            outside.run(QString::fromLatin1(kind.sql), values);
        }
        SCOPED_TRACE(::testing::Message() << "step " << step << ": " << kind.name << (who ? " (another program)" : ""));
        ASSERT_EQ(listedDays(*program), daysWithRows(*program));
        // Compared in lower case because texts that differ only in case are one day, and the two
        // views may list it in different case.
        ASSERT_EQ(lowerCase(days(*program, QStringLiteral("MydataDB"))),
                  lowerCase(days(*program, QStringLiteral("MydataDBPrima"))));
    }
    // At least three days must remain, so the test did not pass merely by emptying the sheet.
    EXPECT_GT(daysWithRows(*program).size(), 2);
}

TEST(DayList, aDatabaseOfThePreviousVersionGetsTheTableOfDaysSetAsideAndItsTriggersAtOpening)
{
    FixtureDb fixture;
    {
        auto connection = fixture.openConnection();
        insertDays(*connection, {"07/03/2021", "08/03/2021"});
        // As the previous version made it: the table of days and the three
        // triggers that keep it, nothing set aside.
        for (const SchemaTrigger &trigger : schemaTriggers())
            if (trigger.definition.contains(QLatin1String("GiorniDaVerificare")))
                connection->execute(QStringLiteral("DROP TRIGGER ") + trigger.name);
        connection->execute(QStringLiteral("DROP TABLE GiorniDaVerificare"));
    }
    auto reopened = fixture.openConnection();
    const QStringList triggers = lowerCaseColumn(
        *reopened,
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'SchedaPranzo'"));
    QStringList expected;
    // The triggers on SchedaPranzo that today's schema defines, sorted in lower case to match the
    // query above.
    for (const SchemaTrigger &trigger : schemaTriggers())
        if (trigger.definition.contains(QLatin1String(" ON SchedaPranzo")))
            expected << trigger.name.toLower();
    expected.sort();
    EXPECT_EQ(triggers, expected);

    OutsideConnection outside(fixture.path());
    // The test expects ID 2 to be the only row of 08/03/2021. Replacing it from outside with a row
    // of 09/03/2021 must drop 08/03/2021 from the day list once the triggers are back.
    ASSERT_EQ(outside.run(QStringLiteral("REPLACE INTO SchedaPranzo (ID, dataInserimento) VALUES (2, '09/03/2021')")),
              SQLITE_DONE);
    EXPECT_EQ(days(*reopened, QStringLiteral("MydataDB")),
              QStringList({QStringLiteral("09/03/2021"), QStringLiteral("07/03/2021")}));
}
