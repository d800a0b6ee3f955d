// A kept result is handed back only where the engine, asked again, would give
// the same rows: the same statement bound to values the engine takes alike,
// reading only what the file holds (views included), under the same settings
// of the connection. Each read is set against the same statement read straight
// through the engine.
#include "EngineRead.h"
#include "TestDatabase.h"

#include "db/Recordset.h"
#include "db/Transaction.h"

#include <QDate>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

namespace orvia::db::testing {
namespace {

// Enough rows of two columns and more for their results to be kept.
constexpr int rows = 6000;

// A table t of `rows` rows: `a` the row's number, `b` a text that begins
// with a small "x" on every hundredth row and with a capital "X" elsewhere.
void addTable(Connection &connection)
{
    connection.execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, a INTEGER, b TEXT)"));
    Transaction transaction(connection);
    for (int i = 1; i <= rows; ++i) {
        connection.execute(QStringLiteral("INSERT INTO t (id, a, b) VALUES (?, ?, ?)"),
                           {i, i, (i % 100 == 0 ? QStringLiteral("x%1") : QStringLiteral("X%1")).arg(i)});
    }
    transaction.commit();
}

ReadResult readThroughARecordset(TestDatabase &db, const QString &sql, const QVariantList &params)
{
    auto rs = Recordset::open(db.connection(), sql, params);
    return readThrough(*rs);
}

// What the second read must give.
enum class Second {
    HandedBack, // the kept result: the engine reads the same
    ReadAgain,  // what the engine reads now, which differs from the first
    Changes,    // something else than the first, as the engine's does at each read
};

TEST(ReadMemo, aKeptResultIsHandedBackOnlyWhereTheEngineReadsTheSame)
{
    const auto sql = [](const char *text) { return [text](Connection &c) { c.execute(QString::fromLatin1(text)); }; };
    const auto nothing = [](Connection &) {};
    // Long enough for the clock, read to the millisecond, to move on.
    const auto aMoment = [](Connection &) { QThread::msleep(20); };
    const char *clockView =
        "CREATE VIEW adesso AS SELECT id, a, strftime('%Y-%m-%d %H:%M:%f','now') AS quando FROM t;";
    const std::string viewOfTheClockView = std::string(clockView) + "CREATE VIEW \"Ora\" AS SELECT * FROM adesso;";
    const struct
    {
        const char *what;
        QString sql;
        QVariantList first;
        QVariantList second;
        Second expected;
        std::function<void(Connection &)> between = [](Connection &) {};
        const char *views = "";
    } cases[] = {
        // Bound values: equal as Qt compares them is not enough.
        {"an integer, then a real", QStringLiteral("SELECT id, a / ? AS half FROM t"), {2}, {2.0}, Second::ReadAgain},
        {"an integer, then its text", QStringLiteral("SELECT *, typeof(?) FROM t"), {1}, {QStringLiteral("1")},
         Second::ReadAgain},
        {"a number compared, then its text", QStringLiteral("SELECT * FROM t WHERE a + 0 > ?"), {100},
         {QStringLiteral("100")}, Second::ReadAgain},
        {"a text, then its bytes", QStringLiteral("SELECT *, typeof(?) FROM t"), {QStringLiteral("1")},
         {QByteArray("1")}, Second::ReadAgain},
        {"a Null, then an empty text", QStringLiteral("SELECT *, typeof(?) FROM t"), {QVariant()}, {QString("")},
         Second::ReadAgain},
        // Values that bind alike.
        {"an int, then a long long", QStringLiteral("SELECT *, typeof(?) FROM t"), {int(2)}, {qlonglong(2)},
         Second::HandedBack},
        {"a boolean, then the integer it binds as", QStringLiteral("SELECT *, typeof(?) FROM t"), {true}, {1},
         Second::HandedBack},
        {"a date, then the text it binds as", QStringLiteral("SELECT *, ? AS d FROM t"), {QDate(2024, 3, 15)},
         {QStringLiteral("2024-03-15")}, Second::HandedBack},
        // Views: what they read counts as what the query reads.
        {"a view of the clock", QStringLiteral("SELECT * FROM adesso"), {}, {}, Second::Changes, aMoment, clockView},
        {"a view of a view of the clock", QStringLiteral("SELECT * FROM \"Ora\" ORDER BY id"), {}, {},
         Second::Changes, aMoment, viewOfTheClockView.c_str()},
        {"a view of random()", QStringLiteral("SELECT * FROM sorte"), {}, {}, Second::Changes, nothing,
         "CREATE VIEW sorte AS SELECT id, a, random() AS r FROM t;"},
        {"a view of a fixed date", QStringLiteral("SELECT * FROM fisso"), {}, {}, Second::HandedBack, nothing,
         "CREATE VIEW fisso AS SELECT id, a, date('2024-03-15', '+1 day') AS d FROM t;"},
        // Settings of the connection that change how SQL reads.
        {"case_sensitive_like set between two LIKE reads", QStringLiteral("SELECT * FROM t WHERE b LIKE 'x%'"), {},
         {}, Second::ReadAgain, sql("PRAGMA case_sensitive_like = 1")},
        {"case_sensitive_like set in the form of a call", QStringLiteral("SELECT * FROM t WHERE b LIKE 'x%'"), {},
         {}, Second::ReadAgain, sql("PRAGMA case_sensitive_like(1)")},
        {"a pragma that only reads", QStringLiteral("SELECT * FROM t WHERE b LIKE 'x%'"), {}, {},
         Second::HandedBack, [](Connection &c) { c.query(QStringLiteral("PRAGMA table_info(t)")); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TestDatabase db;
        Connection &connection = *db.connection();
        addTable(connection);
        connection.executeScript(QString::fromLatin1(c.views));

        const ReadResult first = readThroughARecordset(db, c.sql, c.first);
        const ReadResult engineFirst = readStraight(connection, c.sql, c.first);
        EXPECT_TRUE(engineFirst.failure.isEmpty()) << engineFirst.failure.toStdString();
        if (c.expected != Second::Changes)
            EXPECT_EQ(first.differenceFrom(engineFirst), "") << "the first read is the engine's";
        c.between(connection);
        const ReadResult engine = readStraight(connection, c.sql, c.second);
        // The case shows a difference: the engine's second read is not its first.
        EXPECT_EQ(engine.differenceFrom(engineFirst).empty(), c.expected == Second::HandedBack);
        EXPECT_EQ(connection.readMemo().holds(c.sql, c.second), c.expected == Second::HandedBack);
        const ReadResult second = readThroughARecordset(db, c.sql, c.second);
        if (c.expected == Second::Changes) {
            EXPECT_NE(second.differenceFrom(first), "") << "the first read handed back again";
            EXPECT_FALSE(connection.readMemo().holds(c.sql, c.second)) << "kept";
        } else {
            EXPECT_EQ(second.differenceFrom(engine), "");
        }
    }
}

} // namespace
} // namespace orvia::db::testing
