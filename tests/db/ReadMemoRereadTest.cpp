// A kept result is handed back only where the engine, asked again, would give
// the same rows: the same statement bound to values the engine takes alike,
// reading only what the file holds (views included), under the same settings
// of the connection. Each read is set against the same statement read straight
// through the engine.
#include "EngineRead.h"
#include "TestDatabase.h"

#include "db/RawText.h"
#include "db/ReadMemo.h"
#include "db/Recordset.h"
#include "db/SqlShape.h"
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
        {"0.0, then -0.0 (equal numbers, two values)", QStringLiteral("SELECT *, ? AS zero FROM t"), {0.0}, {-0.0},
         Second::ReadAgain},
        // Texts as the file holds their bytes: two names another program
        // wrote in Latin-1 show alike and are two values.
        {"bytes of a text, then others that show alike", QStringLiteral("SELECT *, hex(?) AS h FROM t"),
         {QVariant::fromValue(RawText{QByteArray("Caff\xE8")})}, {QVariant::fromValue(RawText{QByteArray("Caff\xE9")})},
         Second::ReadAgain},
        {"bytes of a text, then the text they show", QStringLiteral("SELECT *, hex(?) AS h FROM t"),
         {QVariant::fromValue(RawText{QByteArray("Caff\xE8")})}, {QStringLiteral(u"Caff\uFFFD")}, Second::ReadAgain},
        // Values that bind alike.
        {"an int, then a long long", QStringLiteral("SELECT *, typeof(?) FROM t"), {int(2)}, {qlonglong(2)},
         Second::HandedBack},
        {"a boolean, then the integer it binds as", QStringLiteral("SELECT *, typeof(?) FROM t"), {true}, {1},
         Second::HandedBack},
        {"a date, then the text it binds as", QStringLiteral("SELECT *, ? AS d FROM t"), {QDate(2024, 3, 15)},
         {QStringLiteral("2024-03-15")}, Second::HandedBack},
        {"bytes of a text, then the same bytes", QStringLiteral("SELECT *, hex(?) AS h FROM t"),
         {QVariant::fromValue(RawText{QByteArray("Caff\xE8")})}, {QVariant::fromValue(RawText{QByteArray("Caff\xE8")})},
         Second::HandedBack},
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

// The time the engine's clock gives, to the millisecond.
const QString ClockNow = QStringLiteral("strftime('%Y-%m-%d %H:%M:%f','now')");

// Waits, without sleeping, until the engine's clock has passed a time it gave.
void untilTheClockPasses(Connection &connection, const QString &time)
{
    while (connection.scalar(QStringLiteral("SELECT ") + ClockNow).toString() <= time) {
    }
}

// What a view reads beside each row, in its third column.
struct ViewRead
{
    const char *what;
    QString expression;
    bool clock;
};
const ViewRead viewReads[] = {
    {"the clock", ClockNow, true},
    {"random()", QStringLiteral("random()"), false},
};

// A fresh read of a view of the clock or of random(): the second read, set
// against the first (through a recordset and straight through the engine),
// after the clock has passed them, differs from both, as the engine's own
// second read does.
void expectReadEachTime(TestDatabase &db, const QString &sql, const ViewRead &read)
{
    Connection &connection = *db.connection();
    const ReadResult first = readThroughARecordset(db, sql, {});
    const ReadResult engineFirst = readStraight(connection, sql);
    ASSERT_TRUE(engineFirst.failure.isEmpty()) << engineFirst.failure.toStdString();
    ASSERT_FALSE(engineFirst.rows.isEmpty());
    EXPECT_FALSE(connection.readMemo().holds(sql, {})) << "kept";
    if (read.clock)
        untilTheClockPasses(connection, engineFirst.rows.first().at(2).toString());
    const ReadResult second = readThroughARecordset(db, sql, {});
    const ReadResult engine = readStraight(connection, sql);
    EXPECT_NE(engine.differenceFrom(engineFirst), "") << "the engine reads anew";
    EXPECT_EQ(second.names, engine.names);
    EXPECT_EQ(second.rows.size(), engine.rows.size());
    EXPECT_NE(second.differenceFrom(first), "") << "the first read handed back again";
    EXPECT_NE(second.differenceFrom(engineFirst), "") << "not read anew";
}

TEST(ReadMemo, everyViewAStatementReadsIsFoundByItsName_asTheEngineReadsNames)
{
    // %1 is what the view reads beside each row.
    const struct
    {
        const char *what;
        const char *views;
        const char *sql;
    } names[] = {
        {"$ in a name", "CREATE VIEW v$now AS SELECT id, a, %1 AS valore FROM t;", "SELECT * FROM v$now"},
        {"a character beyond ASCII", "CREATE VIEW v€r AS SELECT id, a, %1 AS valore FROM t;", "SELECT * FROM v€r"},
        {"a space beyond ASCII, which the engine takes into a name",
         "CREATE VIEW v\u00a0r AS SELECT id, a, %1 AS valore FROM t;", "SELECT * FROM v\u00a0r"},
        {"another case of its ASCII letters", "CREATE VIEW v€r AS SELECT id, a, %1 AS valore FROM t;",
         "SELECT * FROM V€R"},
        {"the schema named", "CREATE VIEW v$now AS SELECT id, a, %1 AS valore FROM t;",
         "SELECT * FROM main.v$now"},
        {"double quotes", "CREATE VIEW \"v$now\" AS SELECT id, a, %1 AS valore FROM t;",
         "SELECT * FROM \"v$now\""},
        {"brackets", "CREATE VIEW [v$now] AS SELECT id, a, %1 AS valore FROM t;", "SELECT * FROM [v$now]"},
        {"back quotes", "CREATE VIEW `v$now` AS SELECT id, a, %1 AS valore FROM t;", "SELECT * FROM `v$now`"},
        {"single quotes, which the engine reads as a name there",
         "CREATE VIEW v$now AS SELECT id, a, %1 AS valore FROM t;", "SELECT * FROM 'v$now'"},
        {"letters, digits and _", "CREATE VIEW v_now AS SELECT id, a, %1 AS valore FROM t;",
         "SELECT * FROM v_now"},
        {"a view of a view so named", "CREATE VIEW v$now AS SELECT id, a, %1 AS valore FROM t; "
                                      "CREATE VIEW fuori AS SELECT * FROM v$now;",
         "SELECT * FROM fuori"},
        {"beside a view whose name differs only in the case of a letter beyond ASCII",
         "CREATE VIEW vè AS SELECT id, a, %1 AS valore FROM t; "
         "CREATE VIEW vÈ AS SELECT id, a, 'fisso' AS valore FROM t;",
         "SELECT * FROM vè"},
    };
    for (const auto &name : names) {
        for (const ViewRead &read : viewReads) {
            SCOPED_TRACE(std::string(name.what) + ", " + read.what);
            TestDatabase db;
            addTable(*db.connection());
            db.connection()->executeScript(QString::fromUtf8(name.views).arg(read.expression));
            expectReadEachTime(db, QString::fromUtf8(name.sql), read);
        }
    }
}

// A quote left open leaves the names after it unknown, in the SQL or in a
// view it names: its results are read each time.
TEST(ReadMemo, sqlWhoseNamesCannotBeReadForSure_isNeverKept)
{
    const ViewDefinitions views{{QStringLiteral("VISTA"), QStringLiteral("SELECT \"a FROM t")}};
    for (const char *sql : {"SELECT * FROM \"v", "SELECT * FROM [v", "SELECT * FROM `v", "SELECT 'v FROM t",
                            "SELECT * FROM vista"}) {
        EXPECT_TRUE(dependsOnMoreThanTheFile(QString::fromLatin1(sql), views)) << sql;
        EXPECT_FALSE(ReadMemo::repeatable(QString::fromLatin1(sql), {}, views)) << sql;
    }
    EXPECT_FALSE(dependsOnMoreThanTheFile(QStringLiteral("SELECT * FROM \"v\""), views)) << "closed";
}

// The SQL of the views is read again once the schema changes: a view that
// another program makes read the clock or random numbers is judged by its
// new SQL, and its rows read each time.
TEST(ReadMemo, aViewAnotherProgramRedefines_isJudgedByItsNewSql)
{
    const QString sql = QStringLiteral("SELECT * FROM giorno ORDER BY id");
    for (const ViewRead &read : viewReads) {
        SCOPED_TRACE(read.what);
        TestDatabase db;
        Connection &connection = *db.connection();
        addTable(connection);
        connection.execute(QStringLiteral("CREATE VIEW giorno AS SELECT id, a, '2024-03-15' AS valore FROM t"));
        const ReadResult fixed = readThroughARecordset(db, sql, {});
        ASSERT_TRUE(connection.readMemo().holds(sql, {})) << "a view of what the file holds is kept";
        EXPECT_EQ(fixed.differenceFrom(readStraight(connection, sql)), "");

        Connection::open(db.path())->executeScript(
            QStringLiteral("DROP VIEW giorno; CREATE VIEW giorno AS SELECT id, a, %1 AS valore FROM t;")
                .arg(read.expression));
        expectReadEachTime(db, sql, read);
    }
}

} // namespace
} // namespace orvia::db::testing
