// An ingredient row always names its dish: the database refuses a row whose
// dish is missing or blank, whoever writes it, and opening a database made by
// an earlier version adds the guard it lacks.
#include "db/Connection.h"
#include "db/Error.h"
#include "fixtures/FixtureDb.h"

#include <gtest/gtest.h>

using namespace orvia::db;
using orvia::FixtureDb;

namespace {

const QString Insert = QStringLiteral("INSERT INTO Piatti (Piatto, Alimento, quantita) VALUES (?, 'Pane', 50)");

int rowsOf(Connection &connection, const QString &dish)
{
    return connection.scalar(QStringLiteral("SELECT count(*) FROM Piatti WHERE Piatto IS ?"), {dish}).toInt();
}

// The message a refused write carries, or empty when it was stored.
QString refusal(Connection &connection, const QString &sql, const QVariantList &params)
{
    try {
        connection.execute(sql, params);
    } catch (const Error &error) {
        return error.description();
    }
    return {};
}

} // namespace

TEST(DishNameGuard, aRowWithoutItsDishIsRefusedAndNothingIsStored)
{
    FixtureDb fixture;
    Connection &connection = *fixture.connection();
    for (const QVariant &dish : {QVariant(), QVariant(QString()), QVariant(QStringLiteral("   "))}) {
        SCOPED_TRACE(dish.toString().toStdString());
        EXPECT_TRUE(refusal(connection, Insert, {dish}).contains(QStringLiteral("Manca il nome del piatto")));
    }
    EXPECT_EQ(connection.scalar(QStringLiteral("SELECT count(*) FROM Piatti")).toInt(), 0);
    EXPECT_EQ(refusal(connection, Insert, {QStringLiteral("Pasta al pomodoro")}), QString());
}

TEST(DishNameGuard, renamingARowToABlankDishIsRefused_otherChangesOfSuchARowAreNot)
{
    FixtureDb fixture;
    Connection &connection = *fixture.connection();
    connection.execute(Insert, {QStringLiteral("Minestrone")});
    const QString rename = QStringLiteral("UPDATE Piatti SET Piatto = ? WHERE Piatto = 'Minestrone'");
    EXPECT_FALSE(refusal(connection, rename, {QStringLiteral(" ")}).isEmpty());
    EXPECT_FALSE(refusal(connection, rename, {QVariant()}).isEmpty());
    EXPECT_EQ(rowsOf(connection, QStringLiteral("Minestrone")), 1);
    EXPECT_EQ(refusal(connection, QStringLiteral("UPDATE Piatti SET quantita = 80"), {}), QString());
    EXPECT_EQ(refusal(connection, rename, {QStringLiteral("Minestra")}), QString());
    EXPECT_EQ(rowsOf(connection, QStringLiteral("Minestra")), 1);
}

TEST(DishNameGuard, openingAnEarlierDatabaseAddsTheGuard_andKeepsItsRows)
{
    FixtureDb fixture;
    {
        auto connection = fixture.openConnection();
        FixtureDb::dropSchemaGuards(*connection);
        // A row stored by an earlier version without its dish stays readable
        // and its grams can still change.
        connection->execute(Insert, {QString()});
    }
    auto reopened = fixture.openConnection();
    EXPECT_FALSE(refusal(*reopened, Insert, {QStringLiteral(" ")}).isEmpty());
    EXPECT_EQ(rowsOf(*reopened, QString()), 1);
    EXPECT_EQ(refusal(*reopened, QStringLiteral("UPDATE Piatti SET quantita = 60"), {}), QString());
}

TEST(DishNameGuard, anotherDatabaseThanTheMainOneIsNotTouched)
{
    FixtureDb fixture;
    {
        auto connection = fixture.openConnection();
        FixtureDb::dropSchemaGuards(*connection);
    }
    auto other = Connection::open(fixture.path(), {}, Connection::Expect::AnyDatabase);
    EXPECT_EQ(refusal(*other, Insert, {QString()}), QString());
}
