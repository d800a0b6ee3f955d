// The database layer against the bare engine: walking a large diet sheet and
// inserting a year's worth of rows in one transaction. The figure to watch is
// the ratio between the layer's insert and the raw prepared insert.
#include "db/Connection.h"
#include "db/Recordset.h"
#include "db/Transaction.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlcipher/sqlite3.h>

using namespace orvia::db;

namespace {

const QString schema = QStringLiteral(R"sql(
CREATE TABLE SchedaPranzo (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    dataInserimento VARCHAR(10) COLLATE NOCASE,
    PranzoCenaSpuntino VARCHAR(50) COLLATE NOCASE,
    Piatto VARCHAR(255) COLLATE NOCASE,
    Alimento VARCHAR(255) COLLATE NOCASE,
    quantita DOUBLE,
    KC100gr DOUBLE,
    Totale1 DOUBLE,
    quantita2 DOUBLE,
    Totale2 DOUBLE
);
CREATE INDEX SchedaPranzoGiorno ON SchedaPranzo (dataInserimento);
)sql");

const QString insertSql = QStringLiteral(
    "INSERT INTO SchedaPranzo (dataInserimento, PranzoCenaSpuntino, Piatto, Alimento, quantita, KC100gr, Totale1, "
    "quantita2, Totale2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");

QVariantList sheetRow(int i)
{
    const double grams = 50 + i % 200;
    const double kcal = 20 + i % 380;
    return {QStringLiteral("%1/%2/20%3").arg(1 + i % 28, 2, 10, QLatin1Char('0')).arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(14 + i % 10),
            QStringLiteral("Pranzo"), QStringLiteral("Piatto %1").arg(i % 500), QStringLiteral("Alimento %1").arg(i % 176),
            grams, kcal, grams * kcal / 100, grams * 1.2, grams * 1.2 * kcal / 100};
}

// A fresh database in its own folder.
struct ScratchDatabase
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Bench.db"));
    ScratchDatabase() { Connection::createDatabase(path, {}, schema); }
};

const ScratchDatabase &hundredThousandRows()
{
    static const auto database = [] {
        auto scratch = std::make_unique<ScratchDatabase>();
        auto connection = Connection::open(scratch->path, {}, Connection::Expect::AnyDatabase);
        Transaction transaction(*connection);
        for (int i = 0; i < 100000; ++i)
            connection->execute(insertSql, sheetRow(i));
        transaction.commit();
        return scratch;
    }();
    return *database;
}

constexpr int insertCount = 10000;

void BM_OpenAndWalk100kRows(benchmark::State &state)
{
    const QString path = hundredThousandRows().path;
    for (auto _ : state) {
        auto connection = Connection::open(path, {}, Connection::Expect::AnyDatabase);
        auto rs = Recordset::open(connection, QStringLiteral("SELECT * FROM SchedaPranzo ORDER BY ID"));
        Field kcal = rs->field(QStringLiteral("Totale1"));
        double total = 0;
        for (; !rs->isEOF(); rs->MoveNext())
            total += kcal.Value().toDouble();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_OpenAndWalk100kRows)->Unit(benchmark::kMillisecond);

void BM_Insert10kThroughRecordset(benchmark::State &state)
{
    const QStringList names = {QStringLiteral("dataInserimento"), QStringLiteral("PranzoCenaSpuntino"),
                               QStringLiteral("Piatto"),          QStringLiteral("Alimento"),
                               QStringLiteral("quantita"),        QStringLiteral("KC100gr"),
                               QStringLiteral("Totale1"),         QStringLiteral("quantita2"),
                               QStringLiteral("Totale2")};
    for (auto _ : state) {
        state.PauseTiming();
        ScratchDatabase scratch;
        auto connection = Connection::open(scratch.path, {}, Connection::Expect::AnyDatabase);
        state.ResumeTiming();
        Transaction transaction(*connection);
        auto rs = Recordset::openAppendOnly(connection, QStringLiteral("SchedaPranzo"));
        for (int i = 0; i < insertCount; ++i) {
            const QVariantList row = sheetRow(i);
            rs->AddNew();
            for (int c = 0; c < names.size(); ++c)
                rs->field(names.at(c)).setValue(row.at(c));
            rs->Update();
        }
        transaction.commit();
    }
    state.SetItemsProcessed(state.iterations() * insertCount);
}
BENCHMARK(BM_Insert10kThroughRecordset)->Unit(benchmark::kMillisecond);

void BM_Insert10kThroughExecute(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        ScratchDatabase scratch;
        auto connection = Connection::open(scratch.path, {}, Connection::Expect::AnyDatabase);
        state.ResumeTiming();
        Transaction transaction(*connection);
        for (int i = 0; i < insertCount; ++i)
            connection->execute(insertSql, sheetRow(i));
        transaction.commit();
    }
    state.SetItemsProcessed(state.iterations() * insertCount);
}
BENCHMARK(BM_Insert10kThroughExecute)->Unit(benchmark::kMillisecond);

void BM_Insert10kRawPrepared(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        ScratchDatabase scratch;
        sqlite3 *db = nullptr;
        sqlite3_open_v2(scratch.path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt *stmt = nullptr;
        const QByteArray sql = insertSql.toUtf8();
        sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr);
        for (int i = 0; i < insertCount; ++i) {
            const QVariantList row = sheetRow(i);
            for (int c = 0; c < 4; ++c) {
                const QByteArray text = row.at(c).toString().toUtf8();
                sqlite3_bind_text(stmt, c + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            }
            for (int c = 4; c < 9; ++c)
                sqlite3_bind_double(stmt, c + 1, row.at(c).toDouble());
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * insertCount);
}
BENCHMARK(BM_Insert10kRawPrepared)->Unit(benchmark::kMillisecond);

} // namespace
