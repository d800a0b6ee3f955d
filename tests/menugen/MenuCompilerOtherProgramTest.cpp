// Compiles with another program on the same file: its commit between the
// compile's reads and its write, or before the compile, and a second process
// compiling at the same time. The compile's reads, before its write, are one
// read transaction, so the other program meets one lock of it.
#include "CompilerDishes.h"
#include "MenuDb.h"

#include "db/Connection.h"
#include "fixtures/EngineFileCalls.h"
#include "fixtures/LineProgram.h"
#include "menugen/MenuCompiler.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace orvia {
namespace {

// Every sheet row but its ID, one line a row by day and ID: what compiles
// stored.
std::vector<std::string> sheetRows(db::Connection &connection)
{
    std::vector<std::string> rows;
    for (const QVariantList &row : connection.query(
             "SELECT dataInserimento || ' ' || PranzoCenaSpuntino || ' ' || Piatto || ' ' || Alimento || ' ' || "
             "quote(KC100gr) || ' ' || quote(quantita) || ' ' || quote(KcNominale) || ' ' || quote(Totale1) || ' ' "
             "|| quote(quantita2) || ' ' || quote(KcNominale2) || ' ' || quote(Totale2) FROM SchedaPranzo ORDER BY "
             "substr(dataInserimento, 7, 4), substr(dataInserimento, 4, 2), substr(dataInserimento, 1, 2), ID"))
        rows.push_back(row.value(0).toString().toStdString());
    return rows;
}

// The days of the sheet that do not hold the 12 rows of one compile of
// FullDay, each with its rows: none, when all is well.
std::string daysNotOfOneCompile(db::Connection &connection)
{
    QStringList days;
    for (const QVariantList &day : connection.query("SELECT dataInserimento, count(*) FROM SchedaPranzo GROUP BY "
                                                    "dataInserimento HAVING count(*) <> 12"))
        days << QStringLiteral("%1: %2 rows").arg(day[0].toString(), day[1].toString());
    return days.join(QStringLiteral(", ")).toStdString();
}

// The sheet holds, on every day from `from` to `to`, the rows of one compile
// of the menus the file holds now: compiling them again alone, balanced,
// stores the same rows.
void expectOneCompileOfTheMenusHeld(MenuDb &db, const QString &from, const QString &to)
{
    const std::vector<std::string> stored = sheetRows(db.connection());
    ASSERT_EQ(MenuCompiler(db.connection()).compile({from, to, true}, Two).outcome,
              CompileResult::Outcome::Compiled);
    EXPECT_EQ(sheetRows(db.connection()), stored);
}

struct OtherCommit
{
    const char *name;
    // What another program commits, on its own connection to the file.
    std::function<void(db::Connection &other)> commit;
    CompileResult::Outcome outcome; // of the compile of 05/03/2023 to 09/03/2023
};

const OtherCommit otherCommits[] = {
    {"its own compile of a range that overlaps",
     [](db::Connection &other) {
         ASSERT_EQ(MenuCompiler(other).compile({"04/03/2023", "06/03/2023", true}, Two).outcome,
                   CompileResult::Outcome::Compiled);
     },
     CompileResult::Outcome::Compiled},
    {"other menus generated for part of the range, and compiled",
     [](db::Connection &other) {
         other.execute("UPDATE Menu SET Pranzo = 'Pollo', Cena = 'Pasta al pomodoro' WHERE DataMenu >= '2023-03-07'");
         ASSERT_EQ(MenuCompiler(other).compile({"07/03/2023", "09/03/2023", true}, Two).outcome,
                   CompileResult::Outcome::Compiled);
     },
     CompileResult::Outcome::Compiled},
    {"a dish's grams changed",
     [](db::Connection &other) {
         other.execute("UPDATE Piatti SET quantita = 300, Totale1 = 330 WHERE Piatto = 'Pollo'");
     },
     CompileResult::Outcome::Compiled},
    {"the menus of the range deleted",
     [](db::Connection &other) { other.execute("DELETE FROM Menu WHERE DataMenu >= '2023-03-05'"); },
     CompileResult::Outcome::NothingToCompile},
};

// Menu days from 04/03/2023 to 09/03/2023 and an old sheet row on two days of
// the range that the compiles of these tests work on, 05/03/2023 to 09/03/2023.
struct MenusOfMarch
{
    MenusOfMarch()
    {
        seedDishes(db);
        for (QDate day(2023, 3, 4); day <= QDate(2023, 3, 9); day = day.addDays(1))
            db.addMenuDay(day, FullDay);
        db.addSheetRow("05/03/2023");
        db.addSheetRow("08/03/2023");
    }

    MenuDb db;
};

// The other program commits before the compile starts (the control), or
// while the compile works on what it has read (at its first progress step),
// before it writes.
TEST(MenuCompilerOtherProgram, anotherProgramsCommit_comesWhollyBeforeTheCompilesOwn)
{
    for (const bool betweenReadAndWrite : {false, true}) {
        for (const OtherCommit &c : otherCommits) {
            SCOPED_TRACE(std::string(c.name) + (betweenReadAndWrite ? ", between the compile's read and write"
                                                                     : ", before the compile starts"));
            MenusOfMarch march;
            MenuDb &db = march.db;
            const auto other = db::Connection::open(db.path());
            bool committed = false;
            const auto commit = [&] {
                if (committed)
                    return;
                committed = true;
                c.commit(*other);
            };
            if (!betweenReadAndWrite)
                commit();
            const std::vector<std::string> before = sheetRows(db.connection());

            const CompileResult result =
                MenuCompiler(db.connection()).compile({"05/03/2023", "09/03/2023", true}, Two, {{}, commit});

            ASSERT_TRUE(committed);
            ASSERT_EQ(result.outcome, c.outcome) << result.message.toStdString();
            if (c.outcome != CompileResult::Outcome::Compiled) {
                // A compile that stores nothing says so, and the sheet is as
                // the other program left it.
                EXPECT_EQ(result.message, MenuCompiler::nothingToCompileText());
                EXPECT_EQ(sheetRows(db.connection()), before);
                continue;
            }
            // What the result tells is what was stored.
            EXPECT_EQ(result.days, 5);
            EXPECT_EQ(result.rows,
                      db.connection()
                          .scalar("SELECT count(*) FROM SchedaPranzo WHERE dataInserimento <> '04/03/2023'")
                          .toInt());
            EXPECT_EQ(daysNotOfOneCompile(db.connection()), "");
            expectOneCompileOfTheMenusHeld(db, "05/03/2023", "09/03/2023");
        }
    }
}

// The menus of the range and every dish they name are read in one read
// transaction, the file's stamp with them, ended before the first progress
// step; the write then takes one transaction of its own.
TEST(MenuCompilerOneRead, theMenusAndTheirDishes_areReadInOneTransaction)
{
    MenusOfMarch march;
    const EngineFileCalls calls;
    const auto connection = db::Connection::open(march.db.path());
    std::optional<EngineFileCalls::Counts> toTheFirstStep;
    const EngineFileCalls::Counts before = calls.counts();
    const auto step = [&] {
        if (!toTheFirstStep) {
            toTheFirstStep = calls.counts() - before;
            EXPECT_FALSE(connection->inTransaction());
        }
    };

    const CompileResult result = MenuCompiler(*connection).compile({"05/03/2023", "09/03/2023", true}, Two, {{}, step});

    ASSERT_EQ(result.outcome, CompileResult::Outcome::Compiled) << result.message.toStdString();
    ASSERT_TRUE(toTheFirstStep);
    EXPECT_EQ(toTheFirstStep->sharedLocks, 1) << *toTheFirstStep;
    EXPECT_EQ((calls.counts() - before).sharedLocks, 2) << "the read, then the write";
}

// Two programs, each its own process on the file, compile overlapping ranges
// at once: both read the menus and their dishes before either writes.
TEST(MenuCompilerTwoPrograms, compilingOverlappingRangesAtOnce_leavesEveryDayTheRowsOfOneCompile)
{
    MenuDb db;
    seedDishes(db);
    for (QDate day(2023, 3, 1); day.month() == 3; day = day.addDays(1))
        db.addMenuDay(day, FullDay);
    db.addSheetRow("15/03/2023");
    testing::LineProgram first(QStringLiteral(ORVIA_COMPILING_PROGRAM), {db.path()});
    testing::LineProgram second(QStringLiteral(ORVIA_COMPILING_PROGRAM), {db.path()});
    ASSERT_EQ(first.answer(), "opened");
    ASSERT_EQ(second.answer(), "opened");

    EXPECT_EQ(first.ask("compile 01/03/2023 20/03/2023"), "read");
    EXPECT_EQ(second.ask("compile 10/03/2023 31/03/2023"), "read");
    first.send("write");
    second.send("write");

    EXPECT_EQ(first.answer(), "compiled 20 240");
    EXPECT_EQ(second.answer(), "compiled 22 264");
    EXPECT_EQ(db.connection().scalar("SELECT count(DISTINCT dataInserimento) FROM SchedaPranzo").toInt(), 31);
    EXPECT_EQ(daysNotOfOneCompile(db.connection()), "");
    expectOneCompileOfTheMenusHeld(db, "01/03/2023", "31/03/2023");
    first.close();
    second.close();
}

} // namespace
} // namespace orvia
