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

QList<QVariantList> freshlyRead(TestDatabase &db, const QString &sql)
{
    auto other = Connection::open(db.path());
    auto rs = Recordset::open(other, sql);
    return shown(*rs);
}

// Whether two recordsets hold the very text of their first dish that one
// kept result gives them both, rather than equal texts read each anew.
bool shareTheirRows(Recordset &one, Recordset &other)
{
    one.MoveFirst();
    other.MoveFirst();
    return one.field(QStringLiteral("Piatto")).Value().toString().constData()
           == other.field(QStringLiteral("Piatto")).Value().toString().constData();
}

void onAnotherConnection(TestDatabase &db, const char *sql)
{
    Connection::open(db.path())->execute(QString::fromLatin1(sql));
}

} // namespace

TEST(ReadMemo, aLargeResultIsKeptWhileItsTablesStay_andReadAgainAfterEveryChangeOfThem)
{
    using Step = std::function<void(TestDatabase &)>;
    const auto sql = [](const char *text) { return [text](TestDatabase &db) { db.connection()->execute(QString::fromLatin1(text)); }; };
    const struct
    {
        const char *change;
        Step make;
        bool stillKept = false;
        bool rowsDiffer = true;
        // Done before the first read; a change of the schema would drop the
        // result by itself.
        Step before = [](TestDatabase &) {};
        QString query = TestDatabase::allDishes();
    } changes[] = {
        {"a row added on the same connection", [](TestDatabase &db) { db.addDishes({QStringLiteral("Nuovo")}); }},
        {"a row changed by another connection",
         [](TestDatabase &db) { onAnotherConnection(db, "UPDATE SchedaPranzo SET Kcal = 1 WHERE ID = 7"); }},
        {"a row deleted by another connection",
         [](TestDatabase &db) { onAnotherConnection(db, "DELETE FROM SchedaPranzo WHERE ID = 8"); }},
        {"another table changed by another connection",
         [](TestDatabase &db) { onAnotherConnection(db, "INSERT INTO Contatori (Nome) VALUES ('altro')"); }, false,
         false},
        {"a column added to the table", sql("ALTER TABLE SchedaPranzo ADD COLUMN Extra DOUBLE DEFAULT 5")},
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
         false, false},
        {"another table changed on the same connection", sql("INSERT INTO Contatori (Nome) VALUES ('altro')"), true,
         false},
        {"another table changed, in a transaction committed",
         [](TestDatabase &db) {
             Transaction transaction(*db.connection());
             db.connection()->execute(QStringLiteral("UPDATE Senzachiave SET Nome = 'x'"));
             transaction.commit();
         },
         true, false},
        {"a row added by a trigger of another table", sql("INSERT INTO Contatori (Nome) VALUES ('scatta')"), false,
         true,
         sql("CREATE TRIGGER ContatoreAggiunge AFTER INSERT ON Contatori BEGIN "
             "INSERT INTO SchedaPranzo (Piatto, Kcal) VALUES (NEW.Nome, 1); END")},
        {"a table read through a view, changed", [](TestDatabase &db) { db.addDishes({QStringLiteral("Nuovo")}); },
         false, true, sql("CREATE VIEW Tutti AS SELECT * FROM SchedaPranzo"),
         QStringLiteral("SELECT * FROM Tutti ORDER BY ID")},
        {"a table whose rows the query counts, not reads, changed", sql("INSERT INTO Senzachiave (Nome) VALUES ('uno')"),
         false, true, [](TestDatabase &) {},
         QStringLiteral("SELECT * FROM SchedaPranzo WHERE ID > (SELECT count(*) FROM Senzachiave) ORDER BY ID")},
    };
    for (const auto &c : changes) {
        SCOPED_TRACE(c.change);
        TestDatabase db;
        addManyDishes(db);
        c.before(db);
        auto first = Recordset::open(db.connection(), c.query);
        ASSERT_TRUE(db.connection()->readMemo().holds(c.query, {}));
        auto again = Recordset::open(db.connection(), c.query);
        EXPECT_TRUE(shareTheirRows(*first, *again)) << "copied from the kept result";
        EXPECT_TRUE(shown(*again) == shown(*first)) << "read again unchanged";

        c.make(db);
        auto after = Recordset::open(db.connection(), c.query);
        EXPECT_EQ(shareTheirRows(*first, *after), c.stillKept);
        EXPECT_TRUE(db.connection()->readMemo().holds(c.query, {})) << "kept again after the read";
        const QList<QVariantList> expected = freshlyRead(db, c.query);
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
    const ReadMemo::Stamp stamp{1, 2};
    const TablesRead read{true, {QStringLiteral("t")}};
    const ReadMemo::Rows rows(10, QVariantList{1});
    const qsizetype third = ReadMemo::mostKept / 3;
    memo.keep(QStringLiteral("a"), {}, stamp, read, rows, third);
    memo.keep(QStringLiteral("b"), {1}, stamp, read, rows, third);
    memo.keep(QStringLiteral("b"), {2}, stamp, read, rows, third);
    EXPECT_TRUE(memo.holds(QStringLiteral("a"), {}));
    memo.keep(QStringLiteral("c"), {}, stamp, read, rows, third);
    EXPECT_FALSE(memo.holds(QStringLiteral("a"), {})) << "the oldest makes room";
    EXPECT_TRUE(memo.holds(QStringLiteral("b"), {1}));
    EXPECT_TRUE(memo.holds(QStringLiteral("b"), {2}));
    EXPECT_TRUE(memo.holds(QStringLiteral("c"), {}));

    memo.keep(QStringLiteral("d"), {}, stamp, read, rows, ReadMemo::mostKept + 1);
    EXPECT_FALSE(memo.holds(QStringLiteral("d"), {})) << "too large to keep";
    memo.keep(QStringLiteral("c"), {}, stamp, read, rows, ReadMemo::smallestKept - 1);
    EXPECT_FALSE(memo.holds(QStringLiteral("c"), {})) << "a smaller result replaces it and is not kept";

    ASSERT_NE(memo.find(QStringLiteral("b"), {1}, stamp), nullptr);
    EXPECT_EQ(memo.find(QStringLiteral("b"), {1}, {1, 3}), nullptr);
    EXPECT_FALSE(memo.holds(QStringLiteral("b"), {1})) << "rows of another schema are dropped";
    ASSERT_NE(memo.find(QStringLiteral("b"), {2}, stamp), nullptr);
    EXPECT_EQ(memo.find(QStringLiteral("b"), {2}, {2, 2}), nullptr);
    EXPECT_FALSE(memo.holds(QStringLiteral("b"), {2})) << "rows read before another connection's commit are dropped";
}

TEST(ReadMemo, aChangeDropsTheResultsOfTheTablesItChanges_andDroppedRowsWaitToBeFreed)
{
    ReadMemo memo;
    const ReadMemo::Stamp stamp{1, 1};
    const QString text = QString::fromLatin1("un testo condiviso");
    const auto rows = [&] { return ReadMemo::Rows(10, QVariantList{text}); };
    const qsizetype size = ReadMemo::smallestKept;
    memo.keep(QStringLiteral("foods"), {}, stamp, {true, {QStringLiteral("categorie")}}, rows(), size);
    memo.keep(QStringLiteral("days"), {}, stamp,
              {true, {QStringLiteral("schedapranzo"), QStringLiteral("giornischeda")}}, rows(), size);
    memo.keep(QStringLiteral("unknown"), {}, stamp, {false, {}}, rows(), size);

    memo.forget({QStringLiteral("giornischeda")});
    EXPECT_TRUE(memo.holds(QStringLiteral("foods"), {})) << "a change of another table leaves it";
    EXPECT_FALSE(memo.holds(QStringLiteral("days"), {})) << "one of its tables changed";
    EXPECT_FALSE(memo.holds(QStringLiteral("unknown"), {})) << "it may read any table";
    memo.forget({});
    EXPECT_FALSE(memo.holds(QStringLiteral("foods"), {})) << "a change of any table";

    EXPECT_TRUE(memo.holdsDropped());
    EXPECT_FALSE(text.isDetached()) << "the dropped rows are not freed yet";
    memo.releaseDropped();
    EXPECT_FALSE(memo.holdsDropped());
    EXPECT_TRUE(text.isDetached());

    // Dropped rows count until freed; room wanted frees them before any
    // kept result.
    const qsizetype half = ReadMemo::mostKept / 2;
    memo.keep(QStringLiteral("first"), {}, stamp, {true, {QStringLiteral("a")}}, rows(), half);
    memo.keep(QStringLiteral("second"), {}, stamp, {true, {QStringLiteral("b")}}, rows(), half);
    memo.forget({QStringLiteral("a")});
    memo.keep(QStringLiteral("third"), {}, stamp, {true, {QStringLiteral("c")}}, rows(), half);
    EXPECT_FALSE(memo.holdsDropped());
    EXPECT_TRUE(memo.holds(QStringLiteral("second"), {}));
    EXPECT_TRUE(memo.holds(QStringLiteral("third"), {}));
}
