// Large results kept by the connection: read again only when the file may
// have changed, so that a window reopened on an unchanged table shows exactly
// what a fresh read would show.
#include "TestDatabase.h"

#include "db/Error.h"
#include "db/ReadMemo.h"
#include "db/Recordset.h"
#include "db/Transaction.h"

#include <functional>
#include <gtest/gtest.h>

using namespace orvia::db;
using orvia::db::testing::TestDatabase;

namespace {

// Enough rows of eight columns for the memo to keep them.
constexpr int manyDishes = 1300;

void addManyDishes(TestDatabase &db)
{
    Transaction transaction(*db.connection());
    QStringList dishes;
    for (int i = 0; i < manyDishes; ++i)
        dishes << QStringLiteral("Piatto %1").arg(i);
    db.addDishes(dishes);
    transaction.commit();
}

// Every value of every record, as the recordset shows them.
QList<QVariantList> shown(Recordset &rs)
{
    QList<QVariantList> rows;
    for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext()) {
        QVariantList row;
        for (int c = 0; c < rs.fieldCount(); ++c)
            row << rs.field(c).Value();
        rows << row;
    }
    return rows;
}

QList<QVariantList> freshlyRead(TestDatabase &db)
{
    auto other = Connection::open(db.path());
    auto rs = Recordset::open(other, TestDatabase::allDishes());
    return shown(*rs);
}

} // namespace

TEST(ReadMemo, aLargeResultIsKept_andReadAgainAfterEveryKindOfChange)
{
    const struct
    {
        const char *change;
        std::function<void(TestDatabase &)> make;
        bool rowsDiffer = true;
    } changes[] = {
        {"a row added on the same connection",
         [](TestDatabase &db) { db.addDishes({QStringLiteral("Nuovo")}); }},
        {"a row changed by another connection",
         [](TestDatabase &db) {
             Connection::open(db.path())->execute(QStringLiteral("UPDATE SchedaPranzo SET Kcal = 1 WHERE ID = 7"));
         }},
        {"a row deleted by another connection",
         [](TestDatabase &db) {
             Connection::open(db.path())->execute(QStringLiteral("DELETE FROM SchedaPranzo WHERE ID = 8"));
         }},
        {"a column added to the table",
         [](TestDatabase &db) {
             db.connection()->execute(QStringLiteral("ALTER TABLE SchedaPranzo ADD COLUMN Extra DOUBLE DEFAULT 5"));
         }},
        {"a row changed through another recordset",
         [](TestDatabase &db) {
             auto rs = Recordset::open(db.connection(), TestDatabase::allDishes());
             rs->Move(4);
             rs->field(QStringLiteral("Piatto")).setValue(QStringLiteral("Cambiato"));
             rs->Update();
         }},
        {"a change read inside its transaction, then rolled back",
         [](TestDatabase &db) {
             Transaction transaction(*db.connection());
             db.connection()->execute(QStringLiteral("UPDATE SchedaPranzo SET Piatto = 'Annullato'"));
             auto rs = Recordset::open(db.connection(), TestDatabase::allDishes());
             EXPECT_EQ(rs->field(QStringLiteral("Piatto")).Value().toString(), QStringLiteral("Annullato"));
         },
         false},
    };
    for (const auto &c : changes) {
        SCOPED_TRACE(c.change);
        TestDatabase db;
        addManyDishes(db);
        const QString sql = TestDatabase::allDishes();
        auto first = Recordset::open(db.connection(), sql);
        ASSERT_TRUE(db.connection()->readMemo().holds(sql, {}));
        EXPECT_TRUE(shown(*Recordset::open(db.connection(), sql)) == shown(*first)) << "read again unchanged";

        c.make(db);
        auto after = Recordset::open(db.connection(), sql);
        const QList<QVariantList> expected = freshlyRead(db);
        EXPECT_EQ(expected != shown(*first), c.rowsDiffer);
        EXPECT_TRUE(shown(*after) == expected) << "the rows after the change are not those a fresh read gives";
        EXPECT_EQ(after->fieldCount(), int(expected.first().size()));
    }
}

TEST(ReadMemo, recordsetsOfOneKeptResult_changeTheirOwnRowsOnly)
{
    TestDatabase db;
    addManyDishes(db);
    const QString sql = TestDatabase::allDishes();
    Recordset::open(db.connection(), sql);
    auto editing = Recordset::open(db.connection(), sql);
    auto looking = Recordset::open(db.connection(), sql);

    editing->field(QStringLiteral("Piatto")).setValue(QStringLiteral("Mela cotta"));
    editing->Update();

    EXPECT_EQ(editing->field(QStringLiteral("Piatto")).Value().toString(), QStringLiteral("Mela cotta"));
    EXPECT_EQ(looking->field(QStringLiteral("Piatto")).Value().toString(), QStringLiteral("Piatto 0"))
        << "another recordset keeps the rows it was given";
    EXPECT_EQ(Recordset::open(db.connection(), sql)->field(QStringLiteral("Piatto")).Value().toString(),
              QStringLiteral("Mela cotta"));
}

TEST(ReadMemo, resultsThatAreSmallOrMayChangeWithoutTheFile_areNotKept)
{
    TestDatabase db;
    addManyDishes(db);
    const struct
    {
        const char *why;
        QString sql;
    } cases[] = {
        {"small", QStringLiteral("SELECT * FROM SchedaPranzo WHERE ID < 100")},
        {"random numbers", QStringLiteral("SELECT *, RANDOM() AS Caso FROM SchedaPranzo")},
        {"the clock", QStringLiteral("SELECT *, date('now') AS Oggi FROM SchedaPranzo")},
        {"the connection's counters", QStringLiteral("SELECT *, changes() AS Cambi FROM SchedaPranzo")},
    };
    for (const auto &c : cases) {
        Recordset::open(db.connection(), c.sql);
        EXPECT_FALSE(db.connection()->readMemo().holds(c.sql, {})) << c.why;
    }
    // Rows read inside a transaction could yet be rolled back.
    Transaction transaction(*db.connection());
    Recordset::open(db.connection(), TestDatabase::allDishes());
    EXPECT_FALSE(db.connection()->readMemo().holds(TestDatabase::allDishes(), {}));
}

TEST(ReadMemo, keepsTheNewestResultsUpToItsSize_andDropsOneOfAnotherStamp)
{
    ReadMemo memo;
    const ReadMemo::Stamp stamp{1, 2, 3};
    const ReadMemo::Rows rows(10, QVariantList{1});
    const qsizetype third = ReadMemo::mostKept / 3;
    memo.keep(QStringLiteral("a"), {}, stamp, rows, third);
    memo.keep(QStringLiteral("b"), {1}, stamp, rows, third);
    memo.keep(QStringLiteral("b"), {2}, stamp, rows, third);
    EXPECT_TRUE(memo.holds(QStringLiteral("a"), {}));
    memo.keep(QStringLiteral("c"), {}, stamp, rows, third);
    EXPECT_FALSE(memo.holds(QStringLiteral("a"), {})) << "the oldest makes room";
    EXPECT_TRUE(memo.holds(QStringLiteral("b"), {1}));
    EXPECT_TRUE(memo.holds(QStringLiteral("b"), {2}));
    EXPECT_TRUE(memo.holds(QStringLiteral("c"), {}));

    memo.keep(QStringLiteral("d"), {}, stamp, rows, ReadMemo::mostKept + 1);
    EXPECT_FALSE(memo.holds(QStringLiteral("d"), {})) << "too large to keep";
    memo.keep(QStringLiteral("c"), {}, stamp, rows, ReadMemo::smallestKept - 1);
    EXPECT_FALSE(memo.holds(QStringLiteral("c"), {})) << "a smaller result replaces it and is not kept";

    ASSERT_NE(memo.find(QStringLiteral("b"), {1}, stamp), nullptr);
    EXPECT_EQ(memo.find(QStringLiteral("b"), {1}, {1, 3, 3}), nullptr);
    EXPECT_FALSE(memo.holds(QStringLiteral("b"), {1})) << "rows of another stamp are dropped";
}
