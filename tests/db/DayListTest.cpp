// The day list MydataDB: today's definition lists the same days in the same
// order as the earlier one, and opening a main database made by an earlier
// version brings its day list up to date.
#include "db/Connection.h"
#include "db/MainDatabaseUpgrade.h"
#include "fixtures/FixtureDb.h"

#include <QFile>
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

// Puts the earlier day list in place of today's, as a database made by an
// earlier version has it.
void defineEarlierDayList(Connection &connection)
{
    connection.execute(QStringLiteral("DROP VIEW MydataDB"));
    connection.execute(earlierDayListDefinition());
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
    QString earlier = earlierDayListDefinition();
    earlier.replace(QStringLiteral("VIEW MydataDB"), QStringLiteral("VIEW MydataDBPrima"));
    connection.execute(earlier);

    const QStringList expected = days(connection, QStringLiteral("MydataDBPrima"));
    ASSERT_GT(expected.size(), 30);
    EXPECT_EQ(expected.first(), QStringLiteral("10/10/10000"));
    EXPECT_EQ(days(connection, QStringLiteral("MydataDB")), expected);
}

TEST(DayList, aFreshDatabaseHasTodaysDefinition)
{
    FixtureDb fixture;
    EXPECT_EQ(storedDefinition(*fixture.connection()).simplified(), dayListDefinition().simplified());
}

TEST(DayList, openingAnEarlierDatabaseBringsItsDayListUpToDate)
{
    FixtureDb fixture;
    {
        auto connection = fixture.openConnection();
        defineEarlierDayList(*connection);
        for (const char *day : {"31/12/2021", "01/02/2022", "7/3/2021"})
            connection->execute(QStringLiteral("INSERT INTO SchedaPranzo (dataInserimento) VALUES (?)"),
                                {QString::fromLatin1(day)});
    }
    auto reopened = fixture.openConnection();
    EXPECT_EQ(storedDefinition(*reopened).simplified(), dayListDefinition().simplified());
    EXPECT_EQ(days(*reopened, QStringLiteral("MydataDB")),
              QStringList({QStringLiteral("01/02/2022"), QStringLiteral("31/12/2021"), QStringLiteral("7/3/2021")}));
}

TEST(DayList, aDayListDefinedOtherwiseIsLeftAsItIs)
{
    FixtureDb fixture;
    const QString own = QStringLiteral("CREATE VIEW MydataDB AS SELECT DISTINCT dataInserimento AS datainserimento "
                                       "FROM SchedaPranzo ORDER BY ID");
    {
        auto connection = fixture.openConnection();
        connection->execute(QStringLiteral("DROP VIEW MydataDB"));
        connection->execute(own);
    }
    EXPECT_EQ(storedDefinition(*fixture.openConnection()), own);
}

TEST(DayList, anotherDatabaseThanTheMainOneIsNotTouched)
{
    FixtureDb fixture;
    {
        auto connection = fixture.openConnection();
        defineEarlierDayList(*connection);
    }
    auto other = Connection::open(fixture.path(), {}, Connection::Expect::AnyDatabase);
    EXPECT_EQ(storedDefinition(*other).simplified(), earlierDayListDefinition().simplified());
}
