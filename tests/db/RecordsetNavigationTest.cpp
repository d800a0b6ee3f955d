/*
 * Tests of how a Recordset moves, deletes, finds, filters, sorts, compares text and reads the file
 * again. Each test builds its own TestDatabase, adds dishes in a known order and opens a recordset
 * over all of them. The walk helper runs a list of moves on one recordset and checks the position,
 * BOF, EOF and record count after each. The last tests use a second connection to change rows
 * behind the recordset. They then check that Resync, Requery and a later DROP TABLE see the file
 * as it now is.
 */
#include "TestDatabase.h"

#include "db/Error.h"
#include "db/Recordset.h"

#include <gtest/gtest.h>
#include <functional>

using namespace orvia::db;
using orvia::db::testing::TestDatabase;

namespace {

// The current record's Piatto as text, used to tell which row a move, find or sort landed on.
QString dish(Recordset &rs)
{
    return rs.field(QStringLiteral("Piatto")).Value().toString();
}

// One move in a walk and the state the recordset must be in right after it.
struct Step
{
    const char *what;
    std::function<void(Recordset &)> action;
    int position; // AbsolutePosition afterwards
    bool bof;
    bool eof;
};

// Each walk gets a fresh file, so steps see only these dishes, in the order given. RecordCount is
// checked against the dish count after every step, because moves, including refused ones, must
// never add or drop rows.
void walk(const QStringList &dishes, const std::vector<Step> &steps)
{
    TestDatabase db;
    db.addDishes(dishes);
    auto rs = Recordset::open(db.connection(), TestDatabase::allDishes());
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.action(*rs);
        EXPECT_EQ(rs->AbsolutePosition(), step.position);
        EXPECT_EQ(rs->isBOF(), step.bof);
        EXPECT_EQ(rs->isEOF(), step.eof);
        EXPECT_EQ(rs->RecordCount(), dishes.size());
    }
}

// The "open" step: it does nothing, so the checks after it give the state the recordset opens in.
void none(Recordset &) {}
void first(Recordset &rs) { rs.MoveFirst(); }
void last(Recordset &rs) { rs.MoveLast(); }
void next(Recordset &rs) { rs.MoveNext(); }
void previous(Recordset &rs) { rs.MovePrevious(); }
// n is captured by value, so the returned action still holds it after move returns.
std::function<void(Recordset &)> move(int n)
{
    return [n](Recordset &rs) { rs.Move(n); };
}
// A move that must throw Error. The steps using it expect the same state as the step before, so
// the walk also checks that a refused move leaves position, BOF and EOF where they were.
std::function<void(Recordset &)> refused(void (*action)(Recordset &))
{
    return [action](Recordset &rs) { EXPECT_THROW(action(rs), Error); };
}

constexpr int bofPos = Recordset::PositionBOF;
constexpr int eofPos = Recordset::PositionEOF;

} // namespace

// With no rows the position is unknown and both BOF and EOF hold from the start. Every move, even
// MoveFirst, throws instead of landing anywhere.
TEST(RecordsetMoves, emptyRecordset_isBofAndEofAndRefusesMoves)
{
    walk({}, {
                 {"open", none, Recordset::PositionUnknown, true, true},
                 {"first", refused(first), Recordset::PositionUnknown, true, true},
                 {"last", refused(last), Recordset::PositionUnknown, true, true},
                 {"next", refused(next), Recordset::PositionUnknown, true, true},
                 {"previous", refused(previous), Recordset::PositionUnknown, true, true},
             });
}

// With one row, MoveNext goes from 1 to EOF and MovePrevious from EOF back to 1. A further step
// past either end throws, while MoveFirst and MoveLast both land on row 1.
TEST(RecordsetMoves, oneRow_movesOffBothEnds)
{
    walk({QStringLiteral("Mela")}, {
                                       {"open", none, 1, false, false},
                                       {"next", next, eofPos, false, true},
                                       {"next past EOF", refused(next), eofPos, false, true},
                                       {"previous from EOF", previous, 1, false, false},
                                       {"previous", previous, bofPos, true, false},
                                       {"previous past BOF", refused(previous), bofPos, true, false},
                                       {"last", last, 1, false, false},
                                       {"first", first, 1, false, false},
                                   });
}

// Move is relative and clamps instead of throwing. From 4, Move(-2) gives 2; from 2, Move(-5)
// would give -3, so it stops at BOF. From BOF, Move(3) lands on 3, so BOF counts as position 0.
// From 3, Move(9) passes 4 and stops at EOF.
TEST(RecordsetMoves, manyRows_moveByOneAndBySteps)
{
    walk({QStringLiteral("Mela"), QStringLiteral("Pera"), QStringLiteral("Uva"), QStringLiteral("Fico")},
         {
             {"open", none, 1, false, false},
             {"next", next, 2, false, false},
             {"last", last, 4, false, false},
             {"next", next, eofPos, false, true},
             {"previous", previous, 4, false, false},
             {"move -2", move(-2), 2, false, false},
             {"move -5", move(-5), bofPos, true, false},
             {"move 3 from BOF", move(3), 3, false, false},
             {"move 9", move(9), eofPos, false, true},
             {"first", first, 1, false, false},
             {"move 0", move(0), 1, false, false},
             {"position 3", [](Recordset &rs) { rs.setAbsolutePosition(3); }, 3, false, false},
         });
}

// A deleted row keeps its position, and reading it throws RowDeleted until the next move. Later
// rows move up, so after deleting row 1 MoveNext lands on Pera still at position 1. After deleting
// row 3 it reaches EOF. MovePrevious from a deleted row 1 reaches BOF.
TEST(RecordsetDelete, deletedRowStaysCurrentUntilTheNextMove)
{
    const QStringList dishes = {QStringLiteral("Mela"), QStringLiteral("Pera"), QStringLiteral("Uva")};
    struct Case { int position; int positionAfterNext; QString dishAfterNext; QString dishAfterPrevious; } cases[] = {
        {1, 1, QStringLiteral("Pera"), QString()},
        {2, 2, QStringLiteral("Uva"), QStringLiteral("Mela")},
        {3, eofPos, QString(), QStringLiteral("Pera")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.position);
        // Each position is tried twice on a fresh file, once moving forward and once back, since
        // both moves start from the same deleted row.
        for (const bool forward : {true, false}) {
            TestDatabase db;
            db.addDishes(dishes);
            auto rs = Recordset::open(db.connection(), TestDatabase::allDishes());
            rs->setAbsolutePosition(c.position);
            rs->Delete();
            EXPECT_EQ(rs->RecordCount(), 2);
            EXPECT_EQ(rs->AbsolutePosition(), c.position);
            EXPECT_FALSE(rs->isEOF());
            // try/catch instead of EXPECT_THROW, so that the error number can be checked as well.
            try {
                rs->field(0).Value();
                ADD_FAILURE() << "a deleted record has no values";
            } catch (const Error &error) {
                EXPECT_EQ(error.number(), Error::RowDeleted);
            }
            // Delete writes to the file at once; no Update is needed.
            EXPECT_EQ(db.storedDishes().size(), 2);
            if (forward) {
                rs->MoveNext();
                EXPECT_EQ(rs->AbsolutePosition(), c.positionAfterNext);
                if (!c.dishAfterNext.isEmpty())
                    EXPECT_EQ(dish(*rs), c.dishAfterNext);
            } else {
                rs->MovePrevious();
                if (c.dishAfterPrevious.isEmpty())
                    EXPECT_TRUE(rs->isBOF());
                else
                    EXPECT_EQ(dish(*rs), c.dishAfterPrevious);
            }
            EXPECT_EQ(rs->RecordCount(), 2);
        }
    }
}

// Once the only row is deleted, MoveFirst throws. MoveNext from the deleted row still works and
// leaves the recordset both BOF and EOF.
TEST(RecordsetDelete, deleteOnlyRow_leavesAnEmptyRecordset)
{
    TestDatabase db;
    db.addDishes({QStringLiteral("Mela")});
    auto rs = Recordset::open(db.connection(), TestDatabase::allDishes());
    rs->Delete();
    EXPECT_EQ(rs->RecordCount(), 0);
    EXPECT_THROW(rs->MoveFirst(), Error);
    rs->MoveNext();
    EXPECT_TRUE(rs->isBOF());
    EXPECT_TRUE(rs->isEOF());
    EXPECT_TRUE(db.storedDishes().isEmpty());
}

// Percent and underscore in the prefix match only themselves, and case is ignored. "MELAN" finds
// Melanzana at 3, "Me_" finds Me_la at 4, and "Me%" finds nothing, since no dish begins with those
// three characters. A found of 0 means Find returns false and leaves the recordset at EOF.
TEST(RecordsetFind, beginsWith_takesWildcardsLiterallyAndIgnoresCase)
{
    TestDatabase db;
    db.addDishes({QStringLiteral("Mela"), QStringLiteral("100% Succo"), QStringLiteral("Melanzana"),
                  QStringLiteral("Me_la"), QStringLiteral("MELA")});
    struct Case { QString prefix; int found; } cases[] = {
        {QStringLiteral("me"), 1},   {QStringLiteral("MELAN"), 3}, {QStringLiteral("100%"), 2},
        {QStringLiteral("Me_"), 4},  {QStringLiteral("Me%"), 0},   {QStringLiteral("1%"), 0},
        {QStringLiteral("M*"), 0},   {QStringLiteral("_"), 0},     {QStringLiteral("%"), 0},
    };
    auto rs = Recordset::open(db.connection(), TestDatabase::allDishes());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.prefix.toStdString());
        rs->MoveFirst();
        // The field name is given in lower case: field lookup ignores case too.
        const bool found = rs->Find({QStringLiteral("piatto"), Criterion::Op::BeginsWith, c.prefix});
        EXPECT_EQ(found, c.found > 0);
        EXPECT_EQ(rs->AbsolutePosition(), c.found > 0 ? c.found : eofPos);
    }
}

// A skip of 0 tests the current record first; a skip of 1 starts from the next one. From 1,
// Find(mela, 1) reaches mela at 3; from 3 it finds nothing and stops at EOF. From 4, a backward
// Find with skip 0 reaches 3. A field that does not exist throws.
TEST(RecordsetFind, findNextAndBackward_startFromTheCurrentRecord)
{
    TestDatabase db;
    db.addDishes({QStringLiteral("Mela"), QStringLiteral("Pera"), QStringLiteral("mela"), QStringLiteral("Uva")});
    auto rs = Recordset::open(db.connection(), TestDatabase::allDishes());
    const Criterion mela{QStringLiteral("Piatto"), Criterion::Op::Equal, QStringLiteral("MELA")};
    EXPECT_TRUE(rs->Find(mela));
    EXPECT_EQ(rs->AbsolutePosition(), 1);
    EXPECT_TRUE(rs->Find(mela, 1));
    EXPECT_EQ(rs->AbsolutePosition(), 3);
    EXPECT_FALSE(rs->Find(mela, 1));
    EXPECT_TRUE(rs->isEOF());
    rs->MoveLast();
    EXPECT_TRUE(rs->Find(mela, 0, Recordset::Direction::Backward));
    EXPECT_EQ(rs->AbsolutePosition(), 3);
    EXPECT_TRUE(rs->Find({QStringLiteral("Kcal"), Criterion::Op::Greater, QStringLiteral("250")}, 1));
    EXPECT_EQ(dish(*rs), QStringLiteral("Uva")) << "a number typed as text compares as a number";
    EXPECT_THROW(rs->Find({QStringLiteral("Nominativo"), Criterion::Op::Equal, 1}), Error);
}

// On an empty recordset Find throws instead of returning false.
TEST(RecordsetFind, emptyRecordset_refusesToFind)
{
    TestDatabase db;
    auto rs = Recordset::open(db.connection(), TestDatabase::allDishes());
    EXPECT_THROW(rs->Find({QStringLiteral("Piatto"), Criterion::Op::BeginsWith, QStringLiteral("M")}), Error);
}

// setFilter moves to the first kept record even from the last one. Criteria in one list must all
// hold: adding the Kcal test keeps one of the two Mela rows. The sort ignores case, with Mela
// before MELA as they were added.
TEST(RecordsetFilterSort, filterAndSort_keepOnlyAndOrderTheRecords)
{
    TestDatabase db;
    db.addDishes({QStringLiteral("pera"), QStringLiteral("Mela"), QStringLiteral("Uva"), QStringLiteral("MELA"),
                  QStringLiteral("banana")});
    auto rs = Recordset::open(db.connection(), TestDatabase::allDishes());
    rs->MoveLast();
    rs->setFilter({{QStringLiteral("Piatto"), Criterion::Op::Equal, QStringLiteral("mela")}});
    EXPECT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->AbsolutePosition(), 1);
    rs->setFilter({{QStringLiteral("Piatto"), Criterion::Op::Equal, QStringLiteral("mela")},
                   {QStringLiteral("Kcal"), Criterion::Op::Greater, 300}});
    EXPECT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(dish(*rs), QStringLiteral("MELA"));
    rs->clearFilter();
    EXPECT_EQ(rs->RecordCount(), 5);

    rs->setSort(QStringLiteral("piatto"));
    QStringList order;
    for (rs->MoveFirst(); !rs->isEOF(); rs->MoveNext())
        order << dish(*rs);
    EXPECT_EQ(order, (QStringList{QStringLiteral("banana"), QStringLiteral("Mela"), QStringLiteral("MELA"),
                                  QStringLiteral("pera"), QStringLiteral("Uva")}));
    rs->setSort(QStringLiteral("Kcal"), false);
    EXPECT_EQ(dish(*rs), QStringLiteral("banana"));
}

// SQL text comparisons ignore case. GROUP BY folds Mela and MELA into one group of 2, and "= ?"
// with mElA matches both. toLower is used because the spelling the group shows is not checked.
TEST(RecordsetCase, textComparesWithoutCaseInSql)
{
    TestDatabase db;
    db.addDishes({QStringLiteral("Mela"), QStringLiteral("banana"), QStringLiteral("MELA")});
    auto grouped = Recordset::open(
        db.connection(), QStringLiteral("SELECT Piatto, count(*) AS Volte FROM SchedaPranzo GROUP BY Piatto ORDER BY Piatto"));
    ASSERT_EQ(grouped->RecordCount(), 2);
    EXPECT_EQ(dish(*grouped).toLower(), QStringLiteral("banana"));
    grouped->MoveNext();
    EXPECT_EQ(grouped->field(QStringLiteral("VOLTE")).Value().toInt(), 2);
    auto equal = Recordset::open(db.connection(), QStringLiteral("SELECT * FROM SchedaPranzo WHERE Piatto = ?"),
                                 {QStringLiteral("mElA")});
    EXPECT_EQ(equal->RecordCount(), 2);
}

// Resync reads the current row again, keeping its position, and so sees another connection's
// change. Requery runs Source again, sees the added row and goes back to position 1.
TEST(RecordsetRequery, requeryAndResync_readTheFileAgain)
{
    TestDatabase db;
    const QList<int> ids = db.addDishes({QStringLiteral("Mela"), QStringLiteral("Pera")});
    auto rs = Recordset::open(db.connection(), TestDatabase::allDishes());
    rs->MoveLast();
    // Another program's change: the program's own are read again at once.
    Connection::open(db.path())->execute(QStringLiteral("UPDATE SchedaPranzo SET Piatto = 'Nespola' WHERE ID = ?"),
                                         {ids.at(1)});
    EXPECT_EQ(dish(*rs), QStringLiteral("Pera"));
    rs->Resync();
    EXPECT_EQ(dish(*rs), QStringLiteral("Nespola"));
    EXPECT_EQ(rs->AbsolutePosition(), 2);

    db.addDishes({QStringLiteral("Uva")});
    rs->Requery();
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(rs->AbsolutePosition(), 1);
    EXPECT_EQ(rs->Source(), TestDatabase::allDishes());

    auto totals = Recordset::open(db.connection(), QStringLiteral("SELECT sum(Kcal) AS Totale FROM SchedaPranzo WHERE Piatto = ?"),
                                  {QStringLiteral("Fico")});
    // A sum over no rows is null; after Fico is added, Requery types the same column as Double.
    EXPECT_TRUE(totals->field(0).Value().isNull());
    db.addDishes({QStringLiteral("Fico")});
    totals->Requery();
    EXPECT_EQ(totals->field(0).Value(), QVariant(100.0)) << "an expression is typed by its values at each load";
    EXPECT_EQ(totals->field(0).Type(), AdoType::Double);

    // After Requery the recordset is on position 1, which is ids[0], so this deletes its current
    // row and Resync must throw RowChanged.
    db.connection()->execute(QStringLiteral("DELETE FROM SchedaPranzo WHERE ID = ?"), {ids.at(0)});
    try {
        rs->Resync();
        ADD_FAILURE() << "the row is gone";
    } catch (const Error &error) {
        EXPECT_EQ(error.number(), Error::RowChanged);
    }
}

// The test expects neither the open recordset nor the finished scalar query to keep a statement
// open on the table, so DROP TABLE on the same connection goes through.
TEST(RecordsetStatements, readsHoldNoLock_soTheSameConnectionCanChangeTheTable)
{
    TestDatabase db;
    db.addDishes({QStringLiteral("Mela"), QStringLiteral("Pera")});
    auto rs = Recordset::open(db.connection(), TestDatabase::allDishes());
    db.connection()->scalar(QStringLiteral("SELECT Piatto FROM SchedaPranzo ORDER BY ID"));
    EXPECT_NO_THROW(db.connection()->execute(QStringLiteral("DROP TABLE SchedaPranzo")));
    EXPECT_EQ(rs->RecordCount(), 2) << "the rows stay in memory";
}
