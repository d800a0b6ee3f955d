// The day list MydataDB: read from the table of days that the schema's
// triggers keep, it lists the same days in the same order as the earlier
// definitions that grouped the whole sheet, whatever rows come and go; opening
// a main database made by an earlier version brings it up to date.
#include "db/Connection.h"
#include "db/Error.h"
#include "db/MainDatabaseUpgrade.h"
#include "fixtures/FixtureDb.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

using namespace orvia::db;
using orvia::FixtureDb;

namespace {

QStringList days(Connection &connection, const QString &view)
{
    QStringList list;
    for (const QVariantList &row : connection.query(QStringLiteral("SELECT * FROM ") + view))
        list << (row.at(0).isNull() ? QStringLiteral("<null>") : row.at(0).toString());
    return list;
}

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
    for (const char *trigger : {"SchedaPranzo_GiornoNuovo", "SchedaPranzo_GiornoCambiato", "SchedaPranzo_GiornoTolto"})
        connection.execute(QStringLiteral("DROP TRIGGER ") + QLatin1String(trigger));
    connection.execute(QStringLiteral("DROP VIEW MydataDB"));
    connection.execute(QStringLiteral("DROP TABLE GiorniScheda"));
    connection.execute(dayList);
}

// The first earlier day list beside today's, as the oracle of the order.
void addEarliestDayList(Connection &connection)
{
    QString earliest = earlierDayListDefinitions().first();
    earliest.replace(QStringLiteral("VIEW MydataDB"), QStringLiteral("VIEW MydataDBPrima"));
    connection.execute(earliest);
}

void insertDays(Connection &connection, std::initializer_list<const char *> texts)
{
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
    connection.execute(QStringLiteral("INSERT INTO SchedaPranzo (dataInserimento) VALUES (NULL)"));
    addEarliestDayList(connection);

    const QStringList expected = days(connection, QStringLiteral("MydataDBPrima"));
    ASSERT_GT(expected.size(), 30);
    EXPECT_EQ(expected.first(), QStringLiteral("10/10/10000"));
    EXPECT_EQ(days(connection, QStringLiteral("MydataDB")), expected);
    // As the date box reads it: the texts straight into a list.
    QStringList read = connection.queryTexts(QStringLiteral("SELECT datainserimento FROM MydataDB")).toList();
    std::replace_if(read.begin(), read.end(), [](const QString &day) { return day.isNull(); }, QStringLiteral("<null>"));
    EXPECT_EQ(read, expected);
}

TEST(DayList, aFreshDatabaseHasTodaysDefinition)
{
    FixtureDb fixture;
    EXPECT_EQ(storedDefinition(*fixture.connection()).simplified(), dayListDefinition().simplified());
}

TEST(DayList, followsTheSheetAsRowsAreAddedChangedAndDeleted)
{
    FixtureDb fixture;
    Connection &connection = *fixture.connection();
    addEarliestDayList(connection);
    insertDays(connection, {"31/12/2021", "31/12/2021", "01/02/2022", "7/3/2021", "07/03/2021", "", "abc", "ABC"});
    const auto sameAsEarliest = [&](const char *step) {
        EXPECT_EQ(days(connection, QStringLiteral("MydataDB")), days(connection, QStringLiteral("MydataDBPrima")))
            << step;
    };
    sameAsEarliest("added");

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
        {"a whole range deleted", "DELETE FROM SchedaPranzo WHERE ID > 5"},
        {"every row deleted", "DELETE FROM SchedaPranzo"},
    };
    for (const auto &change : changes) {
        connection.execute(QString::fromLatin1(change.sql));
        sameAsEarliest(change.step);
    }
    EXPECT_EQ(connection.scalar(QStringLiteral("SELECT count(*) FROM GiorniScheda")).toInt(), 0);
}

TEST(DayList, openingAnEarlierDatabaseBringsItsDayListUpToDate)
{
    for (const QString &earlier : earlierDayListDefinitions()) {
        FixtureDb fixture;
        {
            auto connection = fixture.openConnection();
            makeEarlier(*connection, earlier);
            insertDays(*connection, {"31/12/2021", "01/02/2022", "7/3/2021", "31/12/2021", " "});
        }
        auto reopened = fixture.openConnection();
        EXPECT_EQ(storedDefinition(*reopened).simplified(), dayListDefinition().simplified());
        EXPECT_EQ(days(*reopened, QStringLiteral("MydataDB")),
                  QStringList({QStringLiteral("01/02/2022"), QStringLiteral("31/12/2021"), QStringLiteral("7/3/2021")}));
        // Kept from now on.
        reopened->execute(QStringLiteral("DELETE FROM SchedaPranzo WHERE dataInserimento = '7/3/2021'"));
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
    EXPECT_EQ(storedDefinition(*reopened), own);
    insertDays(*reopened, {"01/02/2022"});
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
        if (ownDefinition)
            continue;
        insertDays(*reopened, {"02/02/2022", "ABC", "31/12/2021"});
        reopened->execute(QStringLiteral("DELETE FROM SchedaPranzo WHERE dataInserimento = '01/02/2022'"));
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
        connection->execute(QStringLiteral("CREATE INDEX GiorniScheda_Data ON Altro (x)"));
        insertDays(*connection, {"31/12/2021"});
    }
    auto reopened = fixture.openConnection();
    EXPECT_EQ(storedDefinition(*reopened).simplified(), earlierDayListDefinitions().first().simplified());
    insertDays(*reopened, {"01/02/2022"});
    reopened->execute(QStringLiteral("DELETE FROM SchedaPranzo WHERE dataInserimento = '31/12/2021'"));
    EXPECT_EQ(days(*reopened, QStringLiteral("MydataDB")), QStringList({QStringLiteral("01/02/2022")}));
    EXPECT_THROW(reopened->execute(QStringLiteral("INSERT INTO Piatti (Piatto, Alimento) VALUES ('', 'Mela')")),
                 Error);
}
