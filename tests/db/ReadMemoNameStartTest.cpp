// A name may begin with any character beyond ASCII, a space among them: the
// engine takes a no-break space straight after a comma for the first letter
// of the view's name, and so must the reader of names, or it would look for
// a view "v", find none, and keep rows that a view of random() reads anew at
// each read.
#include "EngineRead.h"
#include "TestDatabase.h"

#include "db/ReadMemo.h"
#include "db/Recordset.h"
#include "db/Transaction.h"

#include <gtest/gtest.h>

namespace orvia::db::testing {
namespace {

TEST(ReadMemo, aNameBeginningWithASpaceBeyondAscii_namesItsViewAsTheEngineReadsIt)
{
    TestDatabase db;
    Connection &connection = *db.connection();
    connection.execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, a INTEGER)"));
    {
        // Rows enough for their result, three values each, to be kept.
        Transaction transaction(connection);
        for (int i = 1; i <= ReadMemo::smallestKept / 2; ++i)
            connection.execute(QStringLiteral("INSERT INTO t (id, a) VALUES (?, ?)"), {i, i});
        transaction.commit();
    }
    connection.execute(QStringLiteral("CREATE VIEW \u00a0v AS SELECT random() AS r"));
    for (const QString &sql : {QStringLiteral("SELECT * FROM t,\u00a0v"), QStringLiteral("SELECT * FROM \u00a0v, t")}) {
        SCOPED_TRACE(sql.toStdString());
        const ReadResult engineFirst = readStraight(connection, sql);
        ASSERT_TRUE(engineFirst.failure.isEmpty()) << engineFirst.failure.toStdString();
        const ReadResult first = readThrough(*Recordset::open(db.connection(), sql));
        EXPECT_FALSE(connection.readMemo().holds(sql, {})) << "kept";
        const ReadResult second = readThrough(*Recordset::open(db.connection(), sql));
        const ReadResult engine = readStraight(connection, sql);
        EXPECT_NE(engine.differenceFrom(engineFirst), "") << "the engine reads anew";
        EXPECT_EQ(second.names, engine.names);
        EXPECT_EQ(second.rows.size(), engine.rows.size());
        EXPECT_NE(second.differenceFrom(first), "") << "the first read handed back again";
    }
}

} // namespace
} // namespace orvia::db::testing
