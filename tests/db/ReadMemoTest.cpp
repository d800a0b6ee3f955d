// Large results kept by the connection: read again only when the file may
// have changed, so that a window reopened on an unchanged table shows exactly
// what a fresh read would show.
#include "EngineRead.h"
#include "TestDatabase.h"

#include "db/Error.h"
#include "db/ReadMemo.h"
#include "db/ReadTransaction.h"
#include "db/Recordset.h"
#include "db/Transaction.h"

#include <functional>
#include <gtest/gtest.h>

using namespace orvia::db;
using orvia::db::testing::readStraight;
using orvia::db::testing::readThrough;
using orvia::db::testing::TestDatabase;

namespace {

// Every value of every record, as the recordset shows them.
QList<QVariantList> shown(Recordset &rs)
{
    // Walks from MoveFirst until isEOF and reads fields by index, so it leaves the cursor past the
    // last record; callers that read a field afterwards move first again.
    QList<QVariantList> rows;
    for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext()) {
        QVariantList row;
        for (int c = 0; c < rs.fieldCount(); ++c)
            row << rs.field(c).Value();
        rows << row;
    }
    return rows;
}

// Reads the query on a second connection opened on the same path, so the rows do not come through
// the connection under test.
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
    // Both cursors go back to the first record, since shown() leaves them at the end.
    one.MoveFirst();
    other.MoveFirst();
    // Compares the addresses of the two texts' characters. QString shares one buffer among its
    // implicit copies, so the addresses match only when both values come from the same stored
    // string; two equal texts read separately sit in two buffers.
    return one.field(QStringLiteral("Piatto")).Value().toString().constData()
           == other.field(QStringLiteral("Piatto")).Value().toString().constData();
}

void onAnotherConnection(TestDatabase &db, const char *sql)
{
    // The connection returned by open is a temporary released once the statement has run, so the
    // change is made by a connection other than the test's own.
    Connection::open(db.path())->execute(QString::fromLatin1(sql));
}

} // namespace

TEST(ReadMemo, aLargeResultIsKeptWhileItsTablesStay_andReadAgainAfterEveryChangeOfThem)
{
    using Step = std::function<void(TestDatabase &)>;
    // Turns a statement into a step run on the test's own connection; the captured pointer is a
    // string literal, so it outlives every step.
    const auto sql = [](const char *text) { return [text](TestDatabase &db) { db.connection()->execute(QString::fromLatin1(text)); }; };
    // In each case, stillKept says whether the read after the change still shares the first
    // recordset's rows, and rowsDiffer says whether a fresh read then differs from what the first
    // recordset shows. The change of another table by another connection has both false: the
    // result is read anew though its rows are equal.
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
        // The program's own store is read again by every recordset holding
        // the row, the first one included.
        {"a row changed through another recordset",
         [](TestDatabase &db) {
             // A second recordset on the same connection edits one record and stores it; the case
             // expects the first recordset to show the stored text too, so a fresh read differs
             // from it in nothing.
             auto rs = Recordset::open(db.connection(), TestDatabase::allDishes());
             rs->Move(4);
             rs->field(QStringLiteral("Piatto")).setValue(QStringLiteral("Cambiato"));
             rs->Update();
         },
         false, false},
        {"a change read inside its transaction, then rolled back",
         [](TestDatabase &db) {
             // The transaction is never committed, so leaving the lambda rolls it back; the read
             // inside sees the uncommitted text, yet the read after the rollback must share
             // nothing with the first and show the rows as they were.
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
             // The same connection changes and commits a table the query does not read, and the
             // case expects the kept result still to be handed back.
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
    // Each case gets a database of its own, so no change carries over to the next.
    for (const auto &c : changes) {
        SCOPED_TRACE(c.change);
        TestDatabase db;
        // Many rows, so that the result is large enough to be kept at all.
        db.addManyDishes();
        // The case's schema change runs before the first read, so the first read already sees the
        // trigger or view.
        c.before(db);
        auto first = Recordset::open(db.connection(), c.query);
        // The first open must have kept the result, or none of what follows would test a kept one.
        ASSERT_TRUE(db.connection()->readMemo().holds(c.query, {}));
        auto again = Recordset::open(db.connection(), c.query);
        EXPECT_TRUE(shareTheirRows(*first, *again)) << "copied from the kept result";
        EXPECT_TRUE(shown(*again) == shown(*first)) << "read again unchanged";

        c.make(db);
        auto after = Recordset::open(db.connection(), c.query);
        // The read after the change either gets the same kept rows or reads anew, as the case
        // says.
        EXPECT_EQ(shareTheirRows(*first, *after), c.stillKept);
        // Whichever it did, that read leaves its own rows kept for the next open.
        EXPECT_TRUE(db.connection()->readMemo().holds(c.query, {})) << "kept again after the read";
        const QList<QVariantList> expected = freshlyRead(db, c.query);
        // Compared with first rather than with after, so the case where the first recordset itself
        // shows the stored change gives no difference.
        EXPECT_EQ(expected != shown(*first), c.rowsDiffer);
        EXPECT_TRUE(shown(*after) == expected) << "the rows after the change are not those a fresh read gives";
        // The column added by ALTER TABLE must appear in the read after it; the reference's first
        // row gives the count, so the query must return at least one row.
        EXPECT_EQ(after->fieldCount(), int(expected.first().size()));
    }
}

TEST(ReadMemo, recordsetsOfOneKeptResult_changeTheirOwnRowsOnly)
{
    TestDatabase db;
    db.addManyDishes();
    const QString sql = TestDatabase::allDishes();
    // This open only makes the connection keep the result; editing and looking are then both
    // copied from it.
    Recordset::open(db.connection(), sql);
    auto editing = Recordset::open(db.connection(), sql);
    auto looking = Recordset::open(db.connection(), sql);

    // The edit is only pending here, with no Update yet.
    editing->field(QStringLiteral("Piatto")).setValue(QStringLiteral("Mela cotta"));
    EXPECT_EQ(looking->field(QStringLiteral("Piatto")).Value().toString(), QStringLiteral("Piatto 0"))
        << "an edit pending in one recordset reaches no other through the rows they share";
    editing->Update();

    EXPECT_EQ(editing->field(QStringLiteral("Piatto")).Value().toString(), QStringLiteral("Mela cotta"));
    // Looking never edited the record, yet it shows the stored text.
    EXPECT_EQ(looking->field(QStringLiteral("Piatto")).Value().toString(), QStringLiteral("Mela cotta"))
        << "the program's own store is read again where the row is held";
    // A new open after the store gets the stored text too.
    EXPECT_EQ(Recordset::open(db.connection(), sql)->field(QStringLiteral("Piatto")).Value().toString(),
              QStringLiteral("Mela cotta"));
}

TEST(ReadMemo, resultsThatAreSmallOrMayChangeWithoutTheFile_areNotKept)
{
    TestDatabase db;
    db.addManyDishes();
    // Appends an expression as an extra column, so each case differs from the plain table read
    // only in that column.
    const auto sheetWith = [](const char *expression) {
        return QStringLiteral("SELECT *, %1 AS Valore FROM SchedaPranzo").arg(QLatin1String(expression));
    };
    // kept defaults to false; only the last four cases, whose values stay fixed while the file
    // stays, expect the result to be kept.
    const struct
    {
        const char *why;
        QString sql;
        QVariantList params = {};
        bool kept = false;
    } cases[] = {
        {"small", QStringLiteral("SELECT * FROM SchedaPranzo WHERE ID < 100")},
        {"random numbers", sheetWith("RANDOM()")},
        {"random bytes", sheetWith("randomblob(4)")},
        {"the connection's counters", sheetWith("changes()")},
        {"the connection's total of changes", sheetWith("total_changes()")},
        {"the last row inserted", sheetWith("last_insert_rowid()")},
        {"the clock as 'now'", sheetWith("date('now')")},
        {"the clock as 'NOW'", sheetWith("datetime('NOW', 'localtime')")},
        {"the clock as \"now\"", sheetWith("julianday(\"now\")")},
        {"today's date", sheetWith("date()")},
        {"the time now", sheetWith("time()")},
        {"the date and time now", sheetWith("datetime()")},
        {"the Julian day now", sheetWith("julianday()")},
        {"strftime of now", sheetWith("strftime('%Y-%m-%d')")},
        {"a clock function of a column, which may hold 'now'", sheetWith("strftime('%Y', Note)")},
        {"a clock function of another function", sheetWith("date(julianday('2024-01-01'))")},
        {"CURRENT_DATE", sheetWith("CURRENT_DATE")},
        {"CURRENT_TIME", sheetWith("current_time")},
        {"CURRENT_TIMESTAMP", sheetWith("CURRENT_TIMESTAMP")},
        {"'now' bound as text", sheetWith("date(?)"), {QStringLiteral("now")}},
        {"'now' bound as bytes", sheetWith("strftime('%s', ?)"), {QByteArray("Now")}},
        {"the engine's numbering of new keys",
         QStringLiteral("SELECT s.*, seq FROM SchedaPranzo s, sqlite_sequence WHERE sqlite_sequence.name = 'SchedaPranzo'")},
        {"a fixed date", sheetWith("date('2024-03-15', '+1 day')"), {}, true},
        {"a fixed Julian day", sheetWith("datetime(2460000.5)"), {}, true},
        {"a bound date", sheetWith("strftime('%d/%m/%Y', ?)"), {QStringLiteral("2024-03-15")}, true},
        {"a column named like a clock function", QStringLiteral("SELECT *, Giorno AS date FROM SchedaPranzo"), {}, true},
    };
    // All cases share one database; each entry is keyed by its text and its bound values.
    for (const auto &c : cases) {
        auto rs = Recordset::open(db.connection(), c.sql, c.params);
        EXPECT_EQ(db.connection()->readMemo().holds(c.sql, c.params), c.kept) << c.why;
        if (c.kept) {
            // The second open is handed the kept result, and it must read exactly as the engine
            // reads the query straight on the same connection.
            rs = Recordset::open(db.connection(), c.sql, c.params);
            EXPECT_EQ(readThrough(*rs).differenceFrom(readStraight(*db.connection(), c.sql, c.params)), "") << c.why;
        }
    }
    // Rows read inside a transaction could yet be rolled back.
    Transaction transaction(*db.connection());
    // This read runs inside the write transaction, which stays open to the end of the test.
    Recordset::open(db.connection(), TestDatabase::allDishes());
    EXPECT_FALSE(db.connection()->readMemo().holds(TestDatabase::allDishes(), {}));
}

TEST(ReadMemo, aResultReadInsideAReadTransaction_isKeptAndHandedBack_asOneReadOutsideAnyTransaction)
{
    TestDatabase db;
    db.addManyDishes();
    const QString sql = TestDatabase::allDishes();
    Connection &connection = *db.connection();
    // Declared outside the blocks so the first recordset outlives the read transaction it was read
    // in.
    std::shared_ptr<Recordset> first;
    {
        const ReadTransaction reading(connection);
        first = Recordset::open(db.connection(), sql);
    }
    ASSERT_TRUE(connection.readMemo().holds(sql, {})) << "the file as committed";
    {
        const ReadTransaction reading(connection);
        auto again = Recordset::open(db.connection(), sql);
        // A later read transaction is handed the same kept rows, and so is a read outside any
        // transaction below.
        EXPECT_TRUE(shareTheirRows(*first, *again)) << "copied from the kept result";
    }
    auto outside = Recordset::open(db.connection(), sql);
    EXPECT_TRUE(shareTheirRows(*first, *outside));

    // Another program's commit: read again, in the read transaction's own
    // state of the file, and kept again.
    onAnotherConnection(db, "UPDATE SchedaPranzo SET Piatto = 'Altrove' WHERE ID = 3");
    {
        const ReadTransaction reading(connection);
        auto after = Recordset::open(db.connection(), sql);
        // After another connection's commit the kept rows are not handed back.
        EXPECT_FALSE(shareTheirRows(*first, *after));
        EXPECT_TRUE(shown(*after) == freshlyRead(db, sql));
    }
    EXPECT_TRUE(connection.readMemo().holds(sql, {}));

    // Joined to a write transaction, its reads may meet what a rollback
    // takes back.
    const QString others = QStringLiteral("SELECT * FROM SchedaPranzo WHERE ID > 1 ORDER BY ID");
    // The write transaction opens first, so the read transaction below joins it.
    Transaction transaction(connection);
    {
        const ReadTransaction reading(connection);
        Recordset::open(db.connection(), others);
    }
    EXPECT_FALSE(connection.readMemo().holds(others, {}));
}

// A temporary table or view stands in for a table of the same name on this
// connection only, and an attached file changes without this file's stamp.
TEST(ReadMemo, whatTheTempSchemaOrAnAttachedFileHolds_isReadEachTime)
{
    TestDatabase db;
    db.addManyDishes();
    Connection &connection = *db.connection();
    const QString sql = TestDatabase::allDishes();
    // Opens the query through the connection and returns how its rows differ from the engine's own
    // read on the same connection; an empty text means no difference.
    const auto readsAsTheEngine = [&](const QString &query) {
        auto rs = Recordset::open(db.connection(), query);
        return readThrough(*rs).differenceFrom(readStraight(connection, query));
    };
    Recordset::open(db.connection(), sql);
    ASSERT_TRUE(connection.readMemo().holds(sql, {}));

    // create makes the temp object and drop removes it; fill, when set, gives a temporary table
    // rows of its own.
    const struct
    {
        const char *shadow;
        const char *create;
        const char *drop;
        const char *fill = nullptr;
    } shadows[] = {
        {"a temporary table",
         "CREATE TEMP TABLE SchedaPranzo (ID INTEGER PRIMARY KEY, dataInserimento VARCHAR(10), Piatto VARCHAR(20), "
         "Kcal DOUBLE, Porzioni SHORT, Giorno DATETIME, Preferito YESNO NOT NULL DEFAULT 0, Note MEMO)",
         "DROP TABLE temp.SchedaPranzo", "INSERT INTO temp.SchedaPranzo SELECT * FROM main.SchedaPranzo WHERE ID % 2 = 0"},
        {"a temporary view", "CREATE TEMP VIEW SchedaPranzo AS SELECT * FROM main.SchedaPranzo WHERE ID > 1000",
         "DROP VIEW temp.SchedaPranzo"},
        {"a temporary table of another name", "CREATE TEMP TABLE Appunti (Testo)", "DROP TABLE Appunti"},
    };
    // Each temp object is dropped again at the end of its turn, so the next turn starts with an
    // empty temp schema.
    for (const auto &shadow : shadows) {
        SCOPED_TRACE(shadow.shadow);
        connection.execute(QString::fromLatin1(shadow.create));
        if (shadow.fill)
            connection.execute(QString::fromLatin1(shadow.fill));
        // Creating the temp object drops the kept result by itself, before any read.
        EXPECT_FALSE(connection.readMemo().holds(sql, {})) << "what it could stand in for is dropped";
        // Where the temp object bears the table's name, the engine resolves the unqualified name
        // to it first; either way the recordset must read as the engine does.
        EXPECT_EQ(readsAsTheEngine(sql), "");
        // Even a temp object of another name keeps the result from being kept.
        EXPECT_FALSE(connection.readMemo().holds(sql, {})) << "nothing is kept while it exists";
        connection.execute(QString::fromLatin1(shadow.drop));
        EXPECT_EQ(readsAsTheEngine(sql), "") << "the table itself again";
        EXPECT_TRUE(connection.readMemo().holds(sql, {})) << "kept again once the temp schema is empty";
    }

    TestDatabase attached;
    attached.addManyDishes();
    // A second file of its own, attached by its path as a bound value under the schema name altro.
    connection.execute(QStringLiteral("ATTACH DATABASE ? AS altro"), {attached.path()});
    const QString attachedSql = QStringLiteral("SELECT * FROM altro.SchedaPranzo ORDER BY ID");
    EXPECT_EQ(readsAsTheEngine(attachedSql), "");
    EXPECT_FALSE(connection.readMemo().holds(attachedSql, {}));
    // A separate connection changes the attached file directly.
    Connection::open(attached.path())->execute(QStringLiteral("UPDATE SchedaPranzo SET Piatto = 'Cambiato' WHERE ID = 3"));
    EXPECT_EQ(readsAsTheEngine(attachedSql), "") << "another connection's change of the attached file";
    connection.execute(QStringLiteral("DETACH DATABASE altro"));
    // Attaching and detaching left the main file's kept result in place.
    EXPECT_TRUE(connection.readMemo().holds(sql, {})) << "the main file's results stay";
}

TEST(ReadMemo, keepsTheNewestResultsUpToItsSize_andDropsOneOfAnotherStampOrOtherColumns)
{
    // Used alone, without a connection, so stamps, tables read and sizes are given by hand.
    ReadMemo memo;
    // The finds below pair a stamp changed in its second number, {1,3}, with rows of another
    // schema, and one changed in its first, {2,2}, with another connection's commit.
    const ReadMemo::Stamp stamp{1, 2};
    const TablesRead read{true, {QStringLiteral("t")}};
    const QStringList columns{QStringLiteral("ID"), QStringLiteral("Nome")};
    const ReadMemo::Rows rows(10, QVariantList{1, QStringLiteral("a")});
    // A third of the most the memo keeps: three results fit, and a fourth needs room made. With
    // mostKept at 300, three make 300 and a fourth would make 400.
    const qsizetype third = ReadMemo::mostKept / 3;
    memo.keep(QStringLiteral("a"), {}, stamp, read, columns, rows, third);
    // The same text with other bound values is a separate entry, so b takes two of the three
    // places.
    memo.keep(QStringLiteral("b"), {1}, stamp, read, columns, rows, third);
    memo.keep(QStringLiteral("b"), {2}, stamp, read, columns, rows, third);
    EXPECT_TRUE(memo.holds(QStringLiteral("a"), {}));
    // a goes although holds asked about it just before, so asking does not make an entry newer.
    memo.keep(QStringLiteral("c"), {}, stamp, read, columns, rows, third);
    EXPECT_FALSE(memo.holds(QStringLiteral("a"), {})) << "the oldest makes room";
    EXPECT_TRUE(memo.holds(QStringLiteral("b"), {1}));
    EXPECT_TRUE(memo.holds(QStringLiteral("b"), {2}));
    EXPECT_TRUE(memo.holds(QStringLiteral("c"), {}));

    memo.keep(QStringLiteral("d"), {}, stamp, read, columns, rows, ReadMemo::mostKept + 1);
    EXPECT_FALSE(memo.holds(QStringLiteral("d"), {})) << "too large to keep";
    // Keeping under a key already held replaces that entry, even when the new result is too small
    // and nothing is kept in its place.
    memo.keep(QStringLiteral("c"), {}, stamp, read, columns, rows, ReadMemo::smallestKept - 1);
    EXPECT_FALSE(memo.holds(QStringLiteral("c"), {})) << "a smaller result replaces it and is not kept";

    ASSERT_NE(memo.find(QStringLiteral("b"), {1}, stamp, columns), nullptr);
    // A find with another stamp returns null and also drops the entry, as the next line checks.
    EXPECT_EQ(memo.find(QStringLiteral("b"), {1}, {1, 3}, columns), nullptr);
    EXPECT_FALSE(memo.holds(QStringLiteral("b"), {1})) << "rows of another schema are dropped";
    ASSERT_NE(memo.find(QStringLiteral("b"), {2}, stamp, columns), nullptr);
    EXPECT_EQ(memo.find(QStringLiteral("b"), {2}, {2, 2}, columns), nullptr);
    EXPECT_FALSE(memo.holds(QStringLiteral("b"), {2})) << "rows read before another connection's commit are dropped";

    const struct
    {
        const char *why;
        QStringList columns;
    } others[] = {
        {"a column more", {QStringLiteral("ID"), QStringLiteral("Nome"), QStringLiteral("Kcal")}},
        {"a column less", {QStringLiteral("ID")}},
        {"the columns in another order", {QStringLiteral("Nome"), QStringLiteral("ID")}},
        {"a column of another name", {QStringLiteral("ID"), QStringLiteral("Piatto")}},
    };
    for (const auto &other : others) {
        // Kept again on each turn, since each failed find drops it; only the very list of columns,
        // in its order, matches.
        memo.keep(QStringLiteral("e"), {}, stamp, read, columns, rows, third);
        EXPECT_EQ(memo.find(QStringLiteral("e"), {}, stamp, other.columns), nullptr) << other.why;
        EXPECT_FALSE(memo.holds(QStringLiteral("e"), {})) << other.why;
    }
}

TEST(ReadMemo, aChangeDropsTheResultsOfTheTablesItChanges_andDroppedRowsWaitToBeFreed)
{
    ReadMemo memo;
    const ReadMemo::Stamp stamp{1, 1};
    const QStringList columns{QStringLiteral("Testo")};
    const QString text = QString::fromLatin1("un testo condiviso");
    // Each call makes new rows whose values all share text's buffer, so text stays shared while
    // any rows made here are alive.
    const auto rows = [&] { return ReadMemo::Rows(10, QVariantList{text}); };
    // The smallest size still kept, so size is never why a result here is missing.
    const qsizetype size = ReadMemo::smallestKept;
    memo.keep(QStringLiteral("foods"), {}, stamp, {true, {QStringLiteral("categorie")}}, columns, rows(), size);
    memo.keep(QStringLiteral("days"), {}, stamp,
              {true, {QStringLiteral("schedapranzo"), QStringLiteral("giornischeda")}}, columns, rows(), size);

    // Forgetting a table drops every result that read it and leaves the others.
    memo.forget({QStringLiteral("giornischeda")});
    EXPECT_TRUE(memo.holds(QStringLiteral("foods"), {})) << "a change of another table leaves it";
    EXPECT_FALSE(memo.holds(QStringLiteral("days"), {})) << "one of its tables changed";
    // An empty list of tables stands for any table, so every result goes.
    memo.forget({});
    EXPECT_FALSE(memo.holds(QStringLiteral("foods"), {})) << "a change of any table";

    EXPECT_TRUE(memo.holdsDropped());
    // Dropped results are only set aside, and their rows still share text's buffer until
    // releaseDropped frees them.
    EXPECT_FALSE(text.isDetached()) << "the dropped rows are not freed yet";
    memo.releaseDropped();
    EXPECT_FALSE(memo.holdsDropped());
    EXPECT_TRUE(text.isDetached());

    // Dropped rows count until freed; room wanted frees them before any
    // kept result.
    const qsizetype half = ReadMemo::mostKept / 2;
    memo.keep(QStringLiteral("first"), {}, stamp, {true, {QStringLiteral("a")}}, columns, rows(), half);
    memo.keep(QStringLiteral("second"), {}, stamp, {true, {QStringLiteral("b")}}, columns, rows(), half);
    memo.forget({QStringLiteral("a")});
    // The room third needs comes from freeing the dropped first, so second, the oldest kept,
    // stays.
    memo.keep(QStringLiteral("third"), {}, stamp, {true, {QStringLiteral("c")}}, columns, rows(), half);
    EXPECT_FALSE(memo.holdsDropped());
    EXPECT_TRUE(memo.holds(QStringLiteral("second"), {}));
    EXPECT_TRUE(memo.holds(QStringLiteral("third"), {}));
}

TEST(ReadMemo, resultsOfTablesWhoseChangesMayGoUntold_areNotKept)
{
    ReadMemo memo;
    const struct
    {
        const char *why;
        TablesRead read;
        bool kept;
    } cases[] = {
        {"tables of the main database", {true, {QStringLiteral("categorie"), QStringLiteral("sqlite_master")}}, true},
        {"what no table name stands for (a temporary or attached table, a virtual one)", {false, {}}, false},
        {"the engine's numbering of AUTOINCREMENT keys", {true, {QStringLiteral("sqlite_sequence")}}, false},
        {"the engine's statistics", {true, {QStringLiteral("categorie"), QStringLiteral("sqlite_stat1")}}, false},
    };
    // The same key and the smallest kept size on every turn, so only the tables read decide.
    for (const auto &c : cases) {
        memo.keep(QStringLiteral("q"), {}, {1, 1}, c.read, {QStringLiteral("x")}, ReadMemo::Rows(1, {1}),
                  ReadMemo::smallestKept);
        EXPECT_EQ(memo.holds(QStringLiteral("q"), {}), c.kept) << c.why;
    }
}
