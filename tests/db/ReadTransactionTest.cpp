// What a window shows at once read in one read transaction: the engine locks
// the file and the program checks its path once for all the reads, another
// program's store takes its write lock meanwhile, nothing is written inside
// one, and a read that fails inside one ends it, so no lock is left to hold
// back another program's commit. Counted through the engine's calls to the
// file system, on real files.
#include "TestDatabase.h"

#include "db/Error.h"
#include "db/ReadTransaction.h"
#include "db/Recordset.h"
#include "db/Transaction.h"
#include "fixtures/DamagedFile.h"
#include "fixtures/EngineFileCalls.h"
#include "fixtures/FileHeld.h"
#include "fixtures/MovedDatabaseFile.h"

#include <functional>
#include <gtest/gtest.h>

using namespace orvia::db;
using orvia::EngineFileCalls;
using orvia::nobodyHoldsTheFile;
using orvia::db::testing::TestDatabase;

namespace {

// What a showing reads: a recordset, a sum and a list.
void readAShowing(const std::shared_ptr<Connection> &connection)
{
    // Reads the same file three ways: a recordset, a single value and a list, each through its own
    // statement on the connection.
    Recordset::open(connection, TestDatabase::allDishes());
    connection->scalar(QStringLiteral("SELECT sum(Kcal) FROM SchedaPranzo"));
    connection->query(QStringLiteral("SELECT Piatto FROM SchedaPranzo ORDER BY Piatto"));
}

} // namespace

TEST(ReadTransaction, theReadsOfAShowing_lockTheFileAndCheckItsPathOnce)
{
    TestDatabase db;
    db.addDishes({QStringLiteral("Pasta"), QStringLiteral("Orata")});
    // Counts the engine's file system calls made inside each call of of().
    const EngineFileCalls calls;
    // A connection of its own, opened while the counting is in place.
    auto connection = Connection::open(db.path());
    // Every statement prepared once, as a window shown before has them.
    readAShowing(connection);
    { const ReadTransaction warm(*connection); }

    // Without a read transaction, each read locks and checks the file for itself.
    const EngineFileCalls::Counts outside = calls.of([&] { readAShowing(connection); });
    // Inside one, the three reads share the transaction's lock.
    const EngineFileCalls::Counts inside = calls.of([&] {
        const ReadTransaction reading(*connection);
        readAShowing(connection);
    });

    // Outside, there are more than three shared locks and at least as many checks of the path as
    // locks.
    EXPECT_GT(outside.sharedLocks, 3) << outside;
    EXPECT_GE(outside.pathChecks, outside.sharedLocks) << outside;
    EXPECT_EQ(inside.sharedLocks, 1) << inside;
    EXPECT_EQ(inside.pathChecks, 1) << inside;
    EXPECT_EQ(inside.reads, 1) << "the header, once: " << inside;
    // Fewer locking and stat calls in all inside.
    EXPECT_LT(inside.locks, outside.locks);
    EXPECT_LT(inside.stats, outside.stats);
    // The read transaction ended with its scope.
    EXPECT_FALSE(connection->inTransaction());
}

TEST(ReadTransaction, anotherProgramsStore_takesItsWriteLockWhileOneReads_andCommitsOnceItEnds)
{
    TestDatabase db;
    db.addDishes({QStringLiteral("Pasta")});
    auto other = Connection::open(db.path());
    {
        const ReadTransaction reading(*db.connection());
        // This first read inside takes the shared lock, which lasts until the block ends.
        ASSERT_EQ(db.connection()->scalar(QStringLiteral("SELECT count(*) FROM SchedaPranzo")).toInt(), 1);
        // A write transaction here would have taken the write lock itself.
        other->execute(QStringLiteral("BEGIN IMMEDIATE"));
        other->execute(QStringLiteral("INSERT INTO SchedaPranzo (Piatto) VALUES ('Orata')"));
        EXPECT_EQ(db.connection()->scalar(QStringLiteral("SELECT count(*) FROM SchedaPranzo")).toInt(), 1)
            << "one state of the file for the whole showing";
    }
    // The commit is made only after the read transaction has ended.
    other->execute(QStringLiteral("COMMIT"));
    EXPECT_EQ(db.storedDishes(), QStringList({QStringLiteral("Pasta"), QStringLiteral("Orata")}));
}

TEST(ReadTransaction, oneOpenedInsideAnOpenTransaction_joinsIt)
{
    TestDatabase db;
    Connection &connection = *db.connection();
    // The write transaction comes first, so the read transaction opened below joins it.
    Transaction transaction(connection);
    db.addDishes({QStringLiteral("Pasta")});
    {
        const ReadTransaction reading(connection);
        EXPECT_EQ(connection.scalar(QStringLiteral("SELECT count(*) FROM SchedaPranzo")).toInt(), 1)
            << "it reads what the transaction wrote";
        // Joined to a write transaction, it does not read only committed data.
        EXPECT_FALSE(connection.readsCommittedData());
        // A write inside the joined read transaction is allowed, unlike inside one of its own.
        db.addDishes({QStringLiteral("Orata")});
    }
    EXPECT_TRUE(connection.inTransaction()) << "its end is the transaction's";
    // The rollback takes back both rows, including the one written inside the read transaction.
    transaction.rollback();
    EXPECT_TRUE(db.storedDishes().isEmpty());
}

TEST(ReadTransaction, aWriteInsideOne_isRefusedBeforeItRuns_andNothingIsStored)
{
    const struct
    {
        const char *write;
        // Each write gets the connection and a recordset opened before the read transaction.
        std::function<void(Connection &, Recordset &)> run;
    } writes[] = {
        {"a statement",
         [](Connection &c, Recordset &) { c.execute(QStringLiteral("INSERT INTO Contatori (Nome) VALUES ('x')")); }},
        {"a transaction's statement",
         [](Connection &c, Recordset &) {
             Transaction transaction(c);
             c.execute(QStringLiteral("UPDATE Contatori SET Nome = 'y'"));
             transaction.commit();
         }},
        {"a script", [](Connection &c, Recordset &) { c.executeScript(QStringLiteral("DELETE FROM Contatori;")); }},
        {"a recordset's store",
         [](Connection &, Recordset &rows) {
             rows.field(QStringLiteral("Nome")).setValue(QStringLiteral("due"));
             rows.Update();
         }},
    };
    // A new database for each write, so each starts with the one row uno.
    for (const auto &w : writes) {
        SCOPED_TRACE(w.write);
        TestDatabase db;
        db.connection()->execute(QStringLiteral("INSERT INTO Contatori (Nome) VALUES ('uno')"));
        // Opened before the read transaction, so the store case edits a recordset read outside it.
        auto rows = Recordset::open(db.connection(), QStringLiteral("SELECT * FROM Contatori"));
        try {
            const ReadTransaction reading(*db.connection());
            w.run(*db.connection(), *rows);
            // Reached only when the write ran without an error.
            ADD_FAILURE() << "stored";
        } catch (const Error &error) {
            EXPECT_EQ(error.number(), Error::InvalidOperation);
            EXPECT_TRUE(error.description().contains(QStringLiteral("Nulla è stato registrato")));
        }
        // Once the error has unwound past the read transaction, no transaction is left open.
        EXPECT_FALSE(db.connection()->inTransaction());
        // A separate connection still finds only the row written before.
        EXPECT_EQ(Connection::open(db.path())->query(QStringLiteral("SELECT Nome FROM Contatori")),
                  QList<QVariantList>({{QStringLiteral("uno")}}));
        EXPECT_TRUE(nobodyHoldsTheFile(db.path()));
    }
}

TEST(ReadTransaction, aReadThatFailsInsideOne_isToldAsWithoutIt_andEndsIt)
{
    // number is compared with the low byte of the error number.
    const struct
    {
        const char *failure;
        long number;
        // Done to the file by another program, after a first read when
        // there is one.
        std::function<void(TestDatabase &, Connection &other)> befall;
        // With readFirst false, befall comes before any read of the transaction.
        bool readFirst = true;
        // The other program lets go of the file.
        std::function<void(Connection &other)> release = [](Connection &) {};
        const char *read = "SELECT * FROM Senzachiave";
    } failures[] = {
        {"a table renamed by another program", 1,
         [](TestDatabase &, Connection &other) {
             other.execute(QStringLiteral("ALTER TABLE Senzachiave RENAME TO Altrove"));
         },
         false},
        {"a table that is not there, after a first read", 1, [](TestDatabase &, Connection &) {}, true,
         [](Connection &) {}, "SELECT * FROM Nessuna"},
        {"the file damaged after a first read", 11,
         [](TestDatabase &db, Connection &) { orvia::damageDatabaseFile(db.path()); }},
        {"the file held by another program past the wait", 5,
         [](TestDatabase &, Connection &other) { other.execute(QStringLiteral("BEGIN EXCLUSIVE")); }, false,
         [](Connection &other) { other.execute(QStringLiteral("ROLLBACK")); }},
    };
    // Each failure gets its own database and two connections on it.
    for (const auto &f : failures) {
        SCOPED_TRACE(f.failure);
        TestDatabase db;
        db.addDishes({QStringLiteral("Pasta")});
        auto other = Connection::open(db.path());
        auto connection = Connection::open(db.path());
        try {
            const ReadTransaction reading(*connection);
            if (f.readFirst)
                connection->scalar(QStringLiteral("SELECT count(*) FROM SchedaPranzo"));
            f.befall(db, *other);
            connection->query(QString::fromLatin1(f.read));
            ADD_FAILURE() << "read";
        } catch (const Error &error) {
            // Masking keeps the low eight bits, so an extended code compares by its primary one.
            EXPECT_EQ(error.number() & 0xff, f.number) << error.description().toStdString();
        }
        EXPECT_FALSE(connection->inTransaction());
        // The other connection lets go before the check, since in the exclusive case it would
        // otherwise still hold the file.
        f.release(*other);
        EXPECT_TRUE(nobodyHoldsTheFile(db.path())) << "no lock left";
    }
}

TEST(ReadTransaction, oneOnAFileNoLongerAtItsPath_letsTheFirstReadTellIt)
{
    // Each fate befalls the file of the test's own connection before the read transaction is
    // opened.
    for (const orvia::FileFate fate : orvia::fatesOfAnotherFile) {
        SCOPED_TRACE(orvia::fateName(fate));
        TestDatabase db;
        db.addDishes({QStringLiteral("Pasta")});
        Connection &connection = *db.connection();
        orvia::befall(connection, fate);
        try {
            const ReadTransaction reading(connection);
            connection.scalar(QStringLiteral("SELECT count(*) FROM SchedaPranzo"));
            ADD_FAILURE() << "read";
        } catch (const Error &error) {
            // The error must be FileMoved, whatever the fate.
            EXPECT_EQ(error.number(), Error::FileMoved);
        }
        EXPECT_FALSE(connection.inTransaction());
    }
}
