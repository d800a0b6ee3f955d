#include "data/AppContext.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "db/Transaction.h"
#include "fixtures/FixtureDb.h"
#include "foods/FrmCategorie.h"
#include "platform/testing/TestServices.h"
#include "support/Application.h"
#include "support/Database.h"
#include "support/RawDatabase.h"
#include "support/RunningProgram.h"
#include "support/SideBySide.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>
#include <stdexcept>

namespace orvia {
namespace {

constexpr int FoodCount = 1000;

// A database of 1,000 foods with every value filled.
FixtureDb &thousandFoods()
{
    static FixtureDb db;
    static bool filled = false;
    if (!filled) {
        db::Connection &connection = *db.connection();
        db::Transaction transaction(connection);
        connection.execute(QStringLiteral("INSERT INTO CategorieMaster (ID, categorie) VALUES (1, 'Frutta'), (2, 'Verdura')"));
        for (int i = 1; i <= FoodCount; ++i) {
            connection.execute(QStringLiteral("INSERT INTO Categorie (ID, TIPO, Alimento, ParteEdibile, Kcal, KJ, Acqua_G, "
                                              "Prot_tot_G, Lipidi_tot, Glucidi_tot, Fibre_alim) "
                                              "VALUES (?, ?, ?, 100, ?, ?, 80.5, 1.2, 0.3, 12.5, 2.1)"),
                               {i, 1 + i % 2, QStringLiteral("Alimento numero %1").arg(i), i % 400, (i % 400) * 4.184});
        }
        transaction.commit();
        filled = true;
    }
    return db;
}

// One run's services over the 1,000 foods, and the food card opened on
// them (initialisation, load and first display).
struct OpenCard
{
    OpenCard()
    {
        bench::application();
        ctx.CnAzienda = thousandFoods().connection();
        form = &t.forms.ref<FrmCategorie>([this] { return new FrmCategorie(ctx); });
        form->show();
    }

    platform::testing::TestServices t;
    SharedControls sfondo{t.dialogs, t.printing};
    AppContext ctx{t.services, sfondo};
    FrmCategorie *form = nullptr;
};

// Opens the food card and walks every food with the next button, the way a
// user holds the Down key.
void BM_OpenFoodCardAndWalkAll(benchmark::State &state)
{
    thousandFoods();
    const bench::PageFaults faults(state);
    for (auto _ : state) {
        OpenCard card;
        for (int i = 0; i < FoodCount; ++i)
            card.form->cmdNext_Click();
        benchmark::DoNotOptimize(card.form->Datprimaryrs->AbsolutePosition());
    }
    state.SetItemsProcessed(state.iterations() * FoodCount);
}
BENCHMARK(BM_OpenFoodCardAndWalkAll)->Unit(benchmark::kMillisecond);

// Opening alone: the load that reads 1,000 foods and binds 39 boxes.
void BM_OpenFoodCard(benchmark::State &state)
{
    thousandFoods();
    const bench::PageFaults faults(state);
    for (auto _ : state) {
        OpenCard card;
        benchmark::DoNotOptimize(card.form->Datprimaryrs->RecordCount());
    }
}
BENCHMARK(BM_OpenFoodCard)->Unit(benchmark::kMillisecond);

// A search for the last food by the start of its name, from the first food,
// then a find next that runs past the end and comes back.
void BM_SearchLastFoodThenFindNext(benchmark::State &state)
{
    OpenCard card;
    const bench::PageFaults faults(state);
    for (auto _ : state) {
        card.t.dialogs.expectInput(QStringLiteral("alimento numero %1").arg(FoodCount));
        card.t.dialogs.expectExtendedBox(6);
        card.form->MnuRicerca_Click();
        card.form->MnuSuccessivo_Click();
        benchmark::DoNotOptimize(card.form->Datprimaryrs->AbsolutePosition());
    }
    state.SetItemsProcessed(state.iterations() * 2 * FoodCount);
}
BENCHMARK(BM_SearchLastFoodThenFindNext)->Unit(benchmark::kMillisecond);

// The apostrophe clean-up walking every food in one transaction (the names
// hold none, so no row is rewritten).
void BM_ApostropheCleanUpWalk(benchmark::State &state)
{
    OpenCard card;
    const bench::PageFaults faults(state);
    for (auto _ : state) {
        card.form->MnuContrChar_Click();
        benchmark::DoNotOptimize(card.form->Datprimaryrs->AbsolutePosition());
    }
    state.SetItemsProcessed(state.iterations() * FoodCount);
}
BENCHMARK(BM_ApostropheCleanUpWalk)->Unit(benchmark::kMillisecond);

// The starter foods and 1,000 more, every value filled: 1,176 foods.
const FixtureDb &starterAndThousandFoods()
{
    static const auto database = bench::databaseWithStarterFoods([](db::Connection &cn) {
        const int first = cn.scalar(QStringLiteral("SELECT max(ID) FROM Categorie")).toInt() + 1;
        for (int i = first; i < first + FoodCount; ++i) {
            cn.execute(QStringLiteral("INSERT INTO Categorie (ID, TIPO, Alimento, ParteEdibile, Kcal, KJ, Acqua_G, "
                                      "Prot_tot_G, Lipidi_tot, Glucidi_tot, Fibre_alim) "
                                      "VALUES (?, 1, ?, 100, ?, ?, 80.5, 1.2, 0.3, 12.5, 2.1)"),
                       {i, QStringLiteral("Alimento aggiunto %1").arg(i), i % 400, (i % 400) * 4.184});
        }
    });
    return *database;
}

// The baseline: every row of the food table read into memory through the
// engine's own interface, on a connection opened beforehand.
double selectAllIntoMemory(sqlite3 *db)
{
    const bench::Stopwatch watch;
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM Categorie", -1, &statement, nullptr);
    const bench::RawRows rows = bench::readIntoMemory(statement);
    sqlite3_finalize(statement);
    benchmark::DoNotOptimize(rows.data());
    return watch.seconds();
}

// What is written, untimed, before each opening of the food card.
enum class Written {
    AnotherTable, // a grams edit of the diet sheet
    FoodTable,    // a food's kcal
};

// A sheet row for the grams edits to change.
const char *const SheetRowSql = "INSERT INTO SchedaPranzo (dataInserimento, PranzoCenaSpuntino, Piatto, Alimento, "
                                "KC100gr, quantita) VALUES ('15/03/2024', 'Pranzo', 'Pasta', 'Pasta', 350, 80)";

// The write before each opening: the grams of the sheet row, or the kcal of
// the first food, set to 81 and 80 in turn so that every write changes it.
struct Write
{
    const char *sql;
    qint64 row;
    int count = 0;

    Write(Written written, qint64 sheetRow)
        : sql(written == Written::AnotherTable ? "UPDATE SchedaPranzo SET quantita = ? WHERE ID = ?"
                                               : "UPDATE Categorie SET Kcal = ? WHERE ID = ?")
        , row(written == Written::AnotherTable ? sheetRow : 1)
    {
    }
    int nextValue() { return 80 + ++count % 2; }
};

// The food card opened from the main window's menu up to its first paint,
// the third time and on in the run (the first two openings are not timed),
// each time after a write through the program's connection. The baseline
// reads the food table on a copy of the file, on a connection opened as the
// program opens its own, right after the same write on that connection; the
// two sides take turns at going first.
void BM_OpenFoodCardAfterAWriteAgainstSelectAll(benchmark::State &state, Written written)
{
    bench::application();
    const FixtureDb &foods = starterAndThousandFoods();
    QTemporaryDir copyFolder;
    const QString copyPath = QDir(copyFolder.path()).filePath(QStringLiteral("Orvia.db"));
    sqlite3 *raw = nullptr;
    sqlite3_stmt *rawWrite = nullptr;
    try {
        bench::copyDatabase(foods.path(), copyPath);
        raw = bench::openAsTheProgram(copyPath);
        bench::rawExecute(raw, SheetRowSql);
        Write baselineWrite(written, sqlite3_last_insert_rowid(raw));
        sqlite3_prepare_v2(raw, baselineWrite.sql, -1, &rawWrite, nullptr);

        bench::RunningProgram program(foods.folder(), QDate(2024, 3, 15));
        db::Connection &connection = *program.ctx.CnAzienda;
        connection.execute(QString::fromLatin1(SheetRowSql));
        Write programWrite(written, connection.lastInsertRowId());

        const auto write = [&] {
            connection.execute(QString::fromLatin1(programWrite.sql), {programWrite.nextValue(), programWrite.row});
        };
        // The opening alone is measured, not the closing.
        const auto openAndClose = [&] {
            const double faults = bench::minorFaults();
            const double seconds = program.runMenuCommand("MnuAlimenti");
            const bench::Measure opening{seconds, bench::minorFaults() - faults};
            program.services.forms.existing<FrmCategorie>()->close();
            return opening;
        };
        const auto baseline = [&] {
            sqlite3_bind_int(rawWrite, 1, baselineWrite.nextValue());
            sqlite3_bind_int64(rawWrite, 2, baselineWrite.row);
            if (sqlite3_step(rawWrite) != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(raw));
            sqlite3_reset(rawWrite);
            const double faults = bench::minorFaults();
            const double seconds = selectAllIntoMemory(raw);
            return bench::Measure{seconds, bench::minorFaults() - faults};
        };
        openAndClose();
        openAndClose();
        selectAllIntoMemory(raw);
        selectAllIntoMemory(raw);
        bench::timeSideBySide(
            state,
            [&] {
                write();
                return openAndClose();
            },
            baseline, bench::Order::Alternating);
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
    }
    sqlite3_finalize(rawWrite);
    sqlite3_close(raw);
}
BENCHMARK_CAPTURE(BM_OpenFoodCardAfterAWriteAgainstSelectAll, another_table, Written::AnotherTable)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenFoodCardAfterAWriteAgainstSelectAll, food_table, Written::FoodTable)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orvia
