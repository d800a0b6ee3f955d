// A store the disk refuses at its very commit (the database's own pages are
// written only then, its journal's before) ends as a store refused at its
// statement does: the file is as it was, and so is the recordset: the same rows and
// values as the engine reads from the file, no edit left once the caller
// drops it, and nothing refused stored later.
#include "EngineRead.h"
#include "TestDatabase.h"

#include "db/Error.h"
#include "db/Recordset.h"
#include "fixtures/FullDisk.h"

#include <functional>
#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

namespace orvia::db::testing {
namespace {

// Notes, as the engine begins each commit of a connection, how many writes
// the disk had refused by then.
class CommitWatch
{
public:
    CommitWatch(Connection &connection, const FullDisk &disk)
        : m_db(connection.handle())
        , m_disk(disk)
    {
        sqlite3_commit_hook(m_db, &CommitWatch::beginning, this);
    }
    ~CommitWatch() { sqlite3_commit_hook(m_db, nullptr, nullptr); }
    CommitWatch(const CommitWatch &) = delete;
    CommitWatch &operator=(const CommitWatch &) = delete;

    int commitsBegun() const { return m_commits; }
    // The writes refused before the last commit began.
    int refusedBeforeCommit() const { return m_refusedBefore; }

private:
    static int beginning(void *watch)
    {
        auto *self = static_cast<CommitWatch *>(watch);
        ++self->m_commits;
        self->m_refusedBefore = self->m_disk.refusedWrites();
        return 0; // the commit goes on
    }

    sqlite3 *m_db;
    const FullDisk &m_disk;
    int m_commits = 0;
    int m_refusedBefore = 0;
};

const int DiskFull = SQLITE_FULL;

TEST(RecordsetCommitRefused, aStoreRefusedAtItsCommit_leavesTheRecordsetAsTheFileHoldsIt)
{
    const struct
    {
        const char *store;
        std::function<void(Recordset &)> change;
        std::function<void(Recordset &)> refused; // the store the disk refuses
        bool dropped;                             // the caller drops the change (CancelUpdate)
    } cases[] = {
        {"an edit stored by Update",
         [](Recordset &rs) {
             rs.MoveNext();
             rs.field(QStringLiteral("Kcal")).setValue(179.52);
             rs.field(QStringLiteral("Piatto")).setValue(QStringLiteral("Pera cotta"));
         },
         [](Recordset &rs) { rs.Update(); }, true},
        {"an edit stored by a move",
         [](Recordset &rs) {
             rs.MoveNext();
             rs.field(QStringLiteral("Kcal")).setValue(179.52);
         },
         [](Recordset &rs) { rs.MoveNext(); }, true},
        {"an added row",
         [](Recordset &rs) {
             rs.AddNew();
             rs.field(QStringLiteral("Piatto")).setValue(QStringLiteral("Fico"));
             rs.field(QStringLiteral("Kcal")).setValue(74.0);
         },
         [](Recordset &rs) { rs.Update(); }, true},
        {"a delete", [](Recordset &rs) { rs.MoveNext(); }, [](Recordset &rs) { rs.Delete(); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.store);
        // Made before the database, so that its connection writes through it.
        FullDisk disk;
        TestDatabase db;
        db.addDishes({QStringLiteral("Mela"), QStringLiteral("Pera"), QStringLiteral("Uva")});
        Connection &connection = *db.connection();
        const QString sql = TestDatabase::allDishes();
        const ReadResult before = readStraight(connection, sql);
        auto rs = Recordset::open(db.connection(), sql);
        c.change(*rs);
        const int position = rs->AbsolutePosition();
        const int records = rs->RecordCount();

        CommitWatch watch(connection, disk);
        disk.fillAtCommit();
        try {
            c.refused(*rs);
            ADD_FAILURE() << "stored on a full disk";
        } catch (const Error &error) {
            EXPECT_EQ(error.number() & 0xff, DiskFull) << error.description().toStdString();
            EXPECT_TRUE(Error::isDatabaseRefusal(error.number()));
        }
        // The statement ran whole; the disk refused the commit's writes.
        EXPECT_EQ(watch.commitsBegun(), 1);
        EXPECT_EQ(watch.refusedBeforeCommit(), 0) << "a write refused before the commit";
        EXPECT_GT(disk.refusedWrites(), 0);
        EXPECT_FALSE(connection.inTransaction());

        EXPECT_EQ(rs->AbsolutePosition(), position) << "the cursor stays where it was";
        EXPECT_EQ(rs->RecordCount(), records);
        if (c.dropped)
            rs->CancelUpdate();
        EXPECT_EQ(rs->editMode(), Recordset::EditMode::None);
        EXPECT_FALSE(rs->isCurrentDeleted());
        for (int field = 0; field < rs->fieldCount(); ++field)
            EXPECT_EQ(rs->field(field).Value(), rs->field(field).OriginalValue()) << "field " << field;
        const ReadResult file = readStraight(connection, sql);
        EXPECT_EQ(file.differenceFrom(before), "") << "the file as it was";
        EXPECT_EQ(readThrough(*rs).differenceFrom(file), "") << "the recordset as the file holds it";

        // Nothing refused is stored later.
        rs->MoveFirst();
        rs->MoveLast();
        EXPECT_EQ(readStraight(connection, sql).differenceFrom(before), "");
        EXPECT_EQ(readThrough(*rs).differenceFrom(before), "");
    }
}

} // namespace
} // namespace orvia::db::testing
