// A store goes only to the file at the database's path, and a read only to
// it. Once another program has deleted the open file or moved another copy
// of the database over its path, every store and every read is refused
// before anything is read or written, whatever path it takes through the
// layer (a recordset's edit, addition or delete, a statement, a script, a
// transaction of several, one nested in another, a read, a requery): the file
// opened and the recordset stay as they were, no edit is left pending, and
// the file now at the path is not touched. A write transaction begun before
// the move is refused at its commit. A file left alone takes the same stores.
#include "EngineRead.h"
#include "TestDatabase.h"

#include "db/Error.h"
#include "db/Recordset.h"
#include "db/Transaction.h"
#include "fixtures/CutOffWrite.h"
#include "fixtures/FullDisk.h"
#include "fixtures/MovedDatabaseFile.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <sqlcipher/sqlite3.h>
#include <utility>

namespace orvia::db::testing {
namespace {

// How the database is kept on disk.
struct Keeping
{
    const char *name; // in the test's name
    const char *what;
    QString key;
    const char *journal;
    bool wrapped = false; // through a file system that wraps the system's

    friend void PrintTo(const Keeping &keeping, std::ostream *out) { *out << keeping.what; }
};
const Keeping keepings[] = {
    {"rollback", "rollback journal", {}, "delete"},
    {"encrypted", "encrypted, rollback journal", QStringLiteral("chiave segreta"), "delete"},
    {"wrapped", "rollback journal through a wrapping file system", {}, "delete", true},
    // A file found held in that mode by another program, used as it stands.
    {"wal", "write-ahead log", {}, "wal"},
};

// One store, made on the second record of the recordset.
struct Store
{
    const char *name;
    bool throughRecordset;
    std::function<void(Connection &, Recordset &)> store;
};
const Store stores[] = {
    {"an edit stored by Update", true,
     [](Connection &, Recordset &rs) {
         rs.field(QStringLiteral("Kcal")).setValue(179.52);
         rs.field(QStringLiteral("Piatto")).setValue(QStringLiteral("Pera cotta"));
         rs.Update();
     }},
    {"an edit stored by a move", true,
     [](Connection &, Recordset &rs) {
         rs.field(QStringLiteral("Kcal")).setValue(179.52);
         rs.MoveNext();
     }},
    {"a record added", true,
     [](Connection &, Recordset &rs) {
         rs.AddNew();
         rs.field(QStringLiteral("Piatto")).setValue(QStringLiteral("Fico"));
         rs.field(QStringLiteral("Kcal")).setValue(74.0);
         rs.Update();
     }},
    {"a record deleted", true, [](Connection &, Recordset &rs) { rs.Delete(); }},
    {"a statement", false,
     [](Connection &connection, Recordset &) {
         connection.execute(QStringLiteral("UPDATE SchedaPranzo SET Kcal = Kcal + 1 WHERE Piatto = ?"),
                            {QStringLiteral("Uva")});
     }},
    {"a transaction of several writes", false,
     [](Connection &connection, Recordset &) {
         Transaction transaction(connection);
         connection.execute(QStringLiteral("INSERT INTO SchedaPranzo (Piatto, Kcal) VALUES ('Fico', 74)"));
         connection.execute(QStringLiteral("DELETE FROM SchedaPranzo WHERE Piatto = 'Mela'"));
         transaction.commit();
     }},
    {"a script", false,
     [](Connection &connection, Recordset &) {
         connection.executeScript(QStringLiteral("UPDATE SchedaPranzo SET Kcal = 1 WHERE Piatto = 'Uva'; "
                                                 "BEGIN; DELETE FROM SchedaPranzo WHERE Piatto = 'Mela'; COMMIT;"));
     }},
    {"a transaction with one nested in it", false,
     [](Connection &connection, Recordset &) {
         Transaction outer(connection);
         connection.execute(QStringLiteral("INSERT INTO SchedaPranzo (Piatto, Kcal) VALUES ('Fico', 74)"));
         {
             // Its end commits nothing: the outer one's commit is refused.
             Transaction inner(connection);
             connection.execute(QStringLiteral("DELETE FROM SchedaPranzo WHERE Piatto = 'Mela'"));
             inner.commit();
         }
         outer.commit();
     }},
};

// Every column of every row of the file at a path, read by a connection of
// its own.
ReadResult rowsAtPath(const QString &path, const QString &key)
{
    auto connection = Connection::open(path, key);
    ReadResult rows = readStraight(*connection, TestDatabase::allDishes());
    connection->close();
    return rows;
}

class StoreToMovedFile : public ::testing::TestWithParam<Keeping>
{
};

TEST_P(StoreToMovedFile, aStoreIsRefusedOnceTheFileAtThePathIsNoLongerTheOneOpened)
{
    const Keeping &keeping = GetParam();
    for (const FileFate fate : allFileFates) {
        for (const Store &store : stores) {
            SCOPED_TRACE(std::string(keeping.what) + ", file " + fateName(fate) + ": " + store.name);
            // Made before the database, so that its connection goes through it.
            std::optional<FullDisk> disk;
            if (keeping.wrapped)
                disk.emplace();
            TestDatabase db(keeping.key);
            db.addDishes({QStringLiteral("Mela"), QStringLiteral("Pera"), QStringLiteral("Uva")});
            Connection &connection = *db.connection();
            connection.query(QStringLiteral("PRAGMA journal_mode = %1").arg(QLatin1String(keeping.journal)));
            ASSERT_EQ(connection.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), keeping.journal);
            const QString sql = TestDatabase::allDishes();
            auto rs = Recordset::open(db.connection(), sql);
            rs->MoveNext();

            // The copy that replaces the file is another one: a row of it
            // differs from the file opened.
            FileAtPath atPath;
            ReadResult rowsOfCopy;
            if (fate == FileFate::Replaced) {
                const QString copy = copyOfDatabase(connection);
                auto other = Connection::open(copy, keeping.key);
                other->execute(QStringLiteral("UPDATE SchedaPranzo SET Kcal = 999 WHERE Piatto = 'Uva'"));
                rowsOfCopy = readStraight(*other, sql);
                other->close();
                atPath = fileAtPath(copy);
                moveOver(copy, db.path());
            } else {
                befall(connection, fate);
            }
            const ReadResult before = readStraight(connection, sql);
            const int position = rs->AbsolutePosition();

            if (fate == FileFate::LeftAlone) {
                store.store(connection, *rs);
                EXPECT_NE(readStraight(connection, sql).differenceFrom(before), "") << "stored";
                EXPECT_EQ(rs->editMode(), Recordset::EditMode::None);
                if (store.throughRecordset) {
                    rs->MoveFirst();
                    EXPECT_EQ(readThrough(*rs).differenceFrom(readStraight(connection, sql)), "");
                }
                const ReadResult stored = readStraight(connection, sql);
                rs.reset();
                connection.close();
                EXPECT_EQ(rowsAtPath(db.path(), keeping.key).differenceFrom(stored), "")
                    << "the file at the path holds the store";
                continue;
            }

            try {
                store.store(connection, *rs);
                ADD_FAILURE() << "told as stored";
            } catch (const Error &error) {
                EXPECT_EQ(error.number(), Error::FileMoved) << error.description().toStdString();
                EXPECT_TRUE(Error::isDatabaseRefusal(error.number()));
                EXPECT_EQ(error.description(),
                          QStringLiteral("Il file del database '%1' non è più quello aperto: un altro programma "
                                         "l'ha spostato, cancellato o sostituito.")
                              .arg(db.path()));
            }
            EXPECT_FALSE(connection.inTransaction());
            EXPECT_EQ(readStraight(connection, sql).differenceFrom(before), "") << "the file opened as it was";
            EXPECT_EQ(rs->editMode(), Recordset::EditMode::None) << "no edit pending";
            EXPECT_EQ(rs->AbsolutePosition(), position);
            EXPECT_FALSE(rs->isCurrentDeleted());
            for (int field = 0; field < rs->fieldCount(); ++field)
                EXPECT_EQ(rs->field(field).Value(), rs->field(field).OriginalValue()) << "field " << field;

            // Reads of the file opened are refused as well, a transaction
            // that only reads included; no later store goes to it.
            const auto refused = [&](const char *what, const std::function<void()> &work) {
                try {
                    work();
                    ADD_FAILURE() << what << " went on";
                } catch (const Error &error) {
                    EXPECT_EQ(error.number(), Error::FileMoved) << what << ": " << error.description().toStdString();
                }
            };
            refused("a read", [&] { connection.scalar(QStringLiteral("SELECT count(*) FROM SchedaPranzo")); });
            refused("a transaction that reads", [&] { Transaction reading(connection); });
            refused("a requery", [&] { rs->Requery(); });
            EXPECT_EQ(readThrough(*rs).differenceFrom(before), "") << "the recordset as the file opened holds it";
            rs->MoveFirst();
            rs->field(QStringLiteral("Kcal")).setValue(1.0);
            refused("an edit", [&] { rs->Update(); });
            refused("a statement", [&] { connection.execute(QStringLiteral("DELETE FROM SchedaPranzo")); });
            EXPECT_EQ(readStraight(connection, sql).differenceFrom(before), "");

            // The file now at the path is not touched.
            rs.reset();
            connection.close();
            EXPECT_EQ(fileAtPath(db.path()), atPath) << "the file at the path, byte for byte";
            if (fate == FileFate::Replaced)
                EXPECT_EQ(rowsAtPath(db.path(), keeping.key).differenceFrom(rowsOfCopy), "");
        }
    }
}

TEST_P(StoreToMovedFile, aWriteTransactionBegunBeforeTheFileLeftItsPath_isRefusedAtItsCommit)
{
    const Keeping &keeping = GetParam();
    for (const FileFate fate : fatesOfAnotherFile) {
        SCOPED_TRACE(std::string(keeping.what) + ", file " + fateName(fate));
        std::optional<FullDisk> disk;
        if (keeping.wrapped)
            disk.emplace();
        TestDatabase db(keeping.key);
        db.addDishes({QStringLiteral("Mela"), QStringLiteral("Pera")});
        Connection &connection = *db.connection();
        connection.query(QStringLiteral("PRAGMA journal_mode = %1").arg(QLatin1String(keeping.journal)));
        const QString sql = TestDatabase::allDishes();
        const ReadResult before = readStraight(connection, sql);
        const QString copy = copyOfDatabase(connection);
        const FileAtPath atPath = fileAtPath(copy);

        Transaction transaction(connection);
        connection.execute(QStringLiteral("INSERT INTO SchedaPranzo (Piatto, Kcal) VALUES ('Fico', 74)"));
        if (fate == FileFate::Replaced)
            moveOver(copy, db.path());
        else
            deleteDatabaseFile(db.path());
        connection.execute(QStringLiteral("DELETE FROM SchedaPranzo WHERE Piatto = 'Mela'"));
        try {
            transaction.commit();
            ADD_FAILURE() << "committed";
        } catch (const Error &error) {
            EXPECT_EQ(error.number(), Error::FileMoved) << error.description().toStdString();
        }
        EXPECT_FALSE(connection.inTransaction());
        EXPECT_EQ(readStraight(connection, sql).differenceFrom(before), "") << "the file opened as it was";
        connection.close();
        EXPECT_EQ(fileAtPath(db.path()), fate == FileFate::Replaced ? atPath : FileAtPath{})
            << "the file at the path, byte for byte";
    }
}

INSTANTIATE_TEST_SUITE_P(Keepings, StoreToMovedFile, ::testing::ValuesIn(keepings),
                         [](const ::testing::TestParamInfo<Keeping> &info) { return info.param.name; });

// Has the engine run a step of the test's as it hands over a given row of
// a statement of the connection.
class AtRow
{
public:
    AtRow(Connection &connection, int row, std::function<void()> step)
        : m_db(connection.handle())
        , m_row(row)
        , m_step(std::move(step))
    {
        sqlite3_trace_v2(m_db, SQLITE_TRACE_ROW, &AtRow::traced, this);
    }
    ~AtRow() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    AtRow(const AtRow &) = delete;
    AtRow &operator=(const AtRow &) = delete;

private:
    static int traced(unsigned, void *self, void *, void *)
    {
        auto *at = static_cast<AtRow *>(self);
        if (++at->m_rows == at->m_row)
            at->m_step();
        return 0;
    }

    sqlite3 *m_db;
    int m_row;
    int m_rows = 0;
    std::function<void()> m_step;
};

// A statement reaches the file before its first step in three ways: its
// preparation reads the schema from the file when it must (a table another
// program made), the plan of the tables a large result read is prepared and
// the schema's table read once its rows are in, and a script runs its own
// statements. Each is refused once the file at the path is another, before
// it reads: the file now there is a copy whose write another program had
// begun, cut off half way, and a read of the file opened would take that
// write's journal beside the path for its own, play it into the file opened
// and delete it, leaving the file at the path half written.
TEST(FileAtPathBeforeReading, aPreparationAPlanOrAScript_isRefusedBeforeItTakesTheJournalOfTheFileNowAtThePath)
{
    using Replace = std::function<void()>;
    const struct
    {
        const char *name;
        std::function<void(TestDatabase &)> before; // what another program did before
        // Runs it, calling `replace` when the file is replaced.
        std::function<void(TestDatabase &, const Replace &)> run;
    } cases[] = {
        {"a statement prepared on a table another program made",
         [](TestDatabase &db) { Connection::open(db.path())->execute(QStringLiteral("CREATE TABLE Nuova (x)")); },
         [](TestDatabase &db, const Replace &replace) {
             replace();
             db.connection()->scalar(QStringLiteral("SELECT count(*) FROM Nuova"));
         }},
        {"the plan of the tables of a large result, the file replaced as its last row was read",
         // A first large result: what is known of the schema is known then.
         [](TestDatabase &db) { Recordset::open(db.connection(), TestDatabase::allDishes()); },
         [](TestDatabase &db, const Replace &replace) {
             const AtRow atLastRow(*db.connection(), TestDatabase::manyDishes, replace);
             Recordset::open(db.connection(), QStringLiteral("SELECT * FROM SchedaPranzo ORDER BY ID DESC"));
         }},
        {"a script", {},
         [](TestDatabase &db, const Replace &replace) {
             replace();
             db.connection()->executeScript(QStringLiteral("UPDATE SchedaPranzo SET Kcal = 1 WHERE ID = 1;"));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestDatabase db;
        db.addManyDishes();
        if (c.before)
            c.before(db);
        const SecondName opened(db.path());
        const FileAtPath openedBefore = fileAtPath(opened.path());
        // The copy and its journal, made beside the file before it goes
        // over it.
        const QString copy = copyOfDatabase(*db.connection());
        cutOffAWrite(copy);
        const QString journal = QStringLiteral("-journal");
        const FileAtPath copyBefore = fileAtPath(copy);
        const FileAtPath journalBefore = fileAtPath(copy + journal);
        ASSERT_TRUE(journalBefore.exists);
        const auto replace = [&] {
            moveOver(copy, db.path());
            moveOver(copy + journal, db.path() + journal);
        };

        try {
            c.run(db, replace);
            ADD_FAILURE() << "went on";
        } catch (const Error &error) {
            EXPECT_EQ(error.number(), Error::FileMoved) << error.description().toStdString();
        }
        EXPECT_EQ(fileAtPath(db.path() + journal), journalBefore) << "the journal of the file at the path";
        EXPECT_EQ(fileAtPath(db.path()), copyBefore) << "the file at the path, byte for byte";
        EXPECT_EQ(fileAtPath(opened.path()), openedBefore) << "the file opened, byte for byte";
    }
}

} // namespace
} // namespace orvia::db::testing
