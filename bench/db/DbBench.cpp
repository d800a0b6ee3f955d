// The database layer against the bare engine, on the program's own schema:
// walking a large diet sheet and inserting 10,000 sheet rows in one
// transaction. The figure to watch is the ratio between the layer's insert
// and the raw prepared insert of the same rows.
#include "db/Connection.h"
#include "db/Recordset.h"
#include "db/Transaction.h"
#include "fixtures/FixtureDb.h"
#include "support/PageFaults.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <sqlcipher/sqlite3.h>

using namespace orvia::db;
using orvia::FixtureDb;

namespace {

// The columns of SchedaPranzo that a sheet row fills, in the table's order.
const QStringList sheetColumns = {
    QStringLiteral("dataInserimento"), QStringLiteral("PranzoCenaSpuntino"), QStringLiteral("Piatto"),
    QStringLiteral("Alimento"),        QStringLiteral("KC100gr"),            QStringLiteral("quantita"),
    QStringLiteral("KcNominale"),      QStringLiteral("Totale1"),            QStringLiteral("quantita2"),
    QStringLiteral("KcNominale2"),     QStringLiteral("Totale2")};
// BM_Insert10kRawPrepared binds the columns below this index as text and the rest as doubles, so
// it must match the order of sheetColumns and of sheetRow's values.
constexpr int textColumns = 4; // the first four; the others are numbers

// The eleven placeholders follow sheetColumns' order; the execute and raw benchmarks bind
// sheetRow's values to them by position.
const QString insertSql = QStringLiteral(
    "INSERT INTO SchedaPranzo (dataInserimento, PranzoCenaSpuntino, Piatto, Alimento, KC100gr, quantita, "
    "KcNominale, Totale1, quantita2, KcNominale2, Totale2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// Row i depends on i alone, so every run and every insert benchmark stores the same values. For i
// = 13: "14/02/2017", "Spuntino" (13 % 4 = 1), kc100 = 33, grams = 63, Totale1 = 33 / 100 * 63 =
// 20.79.
QVariantList sheetRow(int i)
{
    static const QStringList meals = {QStringLiteral("Colazione"), QStringLiteral("Spuntino"),
                                      QStringLiteral("Pranzo"), QStringLiteral("Cena")};
    // kc100 runs 20–399 and grams 50–249; each total is kcal per 100 g scaled by its grams.
    const double kc100 = 20 + i % 380;
    const double grams = 50 + i % 200;
    const double grams2 = grams * 1.2;
    return {QStringLiteral("%1/%2/20%3")
                .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                .arg(14 + i % 10),
            meals.at(i % meals.size()),
            QStringLiteral("Piatto %1").arg(i % 500),
            QStringLiteral("Alimento %1").arg(i % 176),
            kc100,
            grams,
            1800.0,
            kc100 / 100 * grams,
            grams2,
            2200.0,
            kc100 / 100 * grams2};
}

// The static lambda builds the fixture on the first call only; later calls return that same
// database.
const FixtureDb &hundredThousandRows()
{
    static const auto fixture = [] {
        auto database = std::make_unique<FixtureDb>();
        auto connection = database->openConnection();
        Transaction transaction(*connection);
        // All 100,000 inserts share one transaction, committed before the fixture is returned.
        for (int i = 0; i < 100000; ++i)
            connection->execute(insertSql, sheetRow(i));
        transaction.commit();
        return database;
    }();
    return *fixture;
}

constexpr int insertCount = 10000;

void BM_OpenAndWalk100kRows(benchmark::State &state)
{
    const FixtureDb &database = hundredThousandRows();
    // Created after the fixture, so that building the 100,000 rows comes before it.
    const orvia::bench::PageFaults faults(state);
    for (auto _ : state) {
        // A fresh connection each iteration, so opening it is measured along with the walk.
        auto connection = database.openConnection();
        auto rs = Recordset::open(connection, QStringLiteral("SELECT * FROM SchedaPranzo ORDER BY ID"));
        // The field is taken once, and the loop reads its value at each row it moves to.
        Field kcal = rs->field(QStringLiteral("Totale1"));
        double total = 0;
        for (; !rs->isEOF(); rs->MoveNext())
            total += kcal.Value().toDouble();
        // Keeps the sum, and so the reads, from being optimised away.
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_OpenAndWalk100kRows)->Unit(benchmark::kMillisecond);

// Times inserting insertCount rows in one transaction on a fresh database;
// making the database is not timed.
template <typename Insert> void timeInserts(benchmark::State &state, Insert insert)
{
    orvia::bench::PageFaults faults(state);
    for (auto _ : state) {
        // Making the fresh database and its connection sits between pause and resume; each
        // iteration then inserts into a sheet holding none of these rows.
        faults.pause();
        FixtureDb database;
        auto connection = database.openConnection();
        faults.resume();
        Transaction transaction(*connection);
        insert(connection);
        transaction.commit();
    }
    state.SetItemsProcessed(state.iterations() * insertCount);
}

void BM_Insert10kThroughRecordset(benchmark::State &state)
{
    timeInserts(state, [](const std::shared_ptr<Connection> &connection) {
        // Each row goes through AddNew, eleven fields set by name, then Update.
        auto rs = Recordset::openAppendOnly(connection, QStringLiteral("SchedaPranzo"));
        for (int i = 0; i < insertCount; ++i) {
            const QVariantList row = sheetRow(i);
            rs->AddNew();
            for (int c = 0; c < sheetColumns.size(); ++c)
                rs->field(sheetColumns.at(c)).setValue(row.at(c));
            rs->Update();
        }
    });
}
BENCHMARK(BM_Insert10kThroughRecordset)->Unit(benchmark::kMillisecond);

void BM_Insert10kThroughExecute(benchmark::State &state)
{
    timeInserts(state, [](const std::shared_ptr<Connection> &connection) {
        // The same SQL text is passed for every row.
        for (int i = 0; i < insertCount; ++i)
            connection->execute(insertSql, sheetRow(i));
    });
}
BENCHMARK(BM_Insert10kThroughExecute)->Unit(benchmark::kMillisecond);

void BM_Insert10kRawPrepared(benchmark::State &state)
{
    orvia::bench::PageFaults faults(state);
    for (auto _ : state) {
        faults.pause();
        FixtureDb database;
        sqlite3 *db = nullptr;
        sqlite3_open_v2(database.path().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // These settings are applied before resume, so only the transaction, the inserts and the
        // commit fall in the counted stretch.
        sqlite3_exec(db, "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
        faults.resume();
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt *stmt = nullptr;
        const QByteArray sql = insertSql.toUtf8();
        // Prepared once per iteration, inside the counted stretch.
        sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr);
        for (int i = 0; i < insertCount; ++i) {
            const QVariantList row = sheetRow(i);
            for (int c = 0; c < textColumns; ++c) {
                const QByteArray text = row.at(c).toString().toUtf8();
                // SQLITE_TRANSIENT is needed because text is destroyed at the end of this loop
                // body, before the step.
                sqlite3_bind_text(stmt, c + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            }
            for (int c = textColumns; c < int(row.size()); ++c)
                sqlite3_bind_double(stmt, c + 1, row.at(c).toDouble());
            sqlite3_step(stmt);
            // Reset lets the statement be stepped again; the next row's binds replace these
            // values.
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        // Closing the connection is left out, like the database's creation.
        faults.pause();
        sqlite3_close(db);
        faults.resume();
    }
    // Items are rows: 10,000 per iteration.
    state.SetItemsProcessed(state.iterations() * insertCount);
}
BENCHMARK(BM_Insert10kRawPrepared)->Unit(benchmark::kMillisecond);

} // namespace
