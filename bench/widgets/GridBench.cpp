// The whole-table grid of the diet sheet over ten years of rows: binding the
// grid model and reading one screen of cells, and a delete followed by a move
// while the grid follows. Neither may grow with the number of rows beyond the
// recordset's own work.
#include "db/Connection.h"
#include "db/Recordset.h"
#include "db/Transaction.h"
#include "widgets/RecordsetModel.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace orvia;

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
    Totale1 DOUBLE
);
)sql");

// About ten years of day sheets, 25 rows a day.
constexpr int Rows = 3650 * 25;
// The cells of one screen of the grid.
constexpr int ScreenRows = 40;

struct SheetDatabase
{
    SheetDatabase()
    {
        const QString path = dir.filePath(QStringLiteral("Bench.db"));
        db::Connection::createDatabase(path, {}, schema);
        connection = db::Connection::open(path, {}, db::Connection::Expect::AnyDatabase);
        db::Transaction transaction(*connection);
        for (int i = 0; i < Rows; ++i) {
            connection->execute(
                QStringLiteral("INSERT INTO SchedaPranzo (dataInserimento, PranzoCenaSpuntino, Piatto, Alimento, "
                               "quantita, KC100gr, Totale1) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {QStringLiteral("%1/01/2020").arg(1 + i % 28, 2, 10, QLatin1Char('0')), QStringLiteral("Pranzo"),
                 QStringLiteral("Piatto %1").arg(i % 500), QStringLiteral("Alimento %1").arg(i % 176),
                 50.0 + i % 200, 20.5 + i % 380, (50.0 + i % 200) * (20.5 + i % 380) / 100});
        }
        transaction.commit();
    }

    QTemporaryDir dir;
    std::shared_ptr<db::Connection> connection;
};

SheetDatabase &sheet()
{
    static SheetDatabase database;
    return database;
}

void readScreen(const widgets::RecordsetModel &model, int firstRow)
{
    for (int row = firstRow; row < firstRow + ScreenRows && row < model.rowCount(); ++row)
        for (int column = 0; column < model.columnCount(); ++column)
            benchmark::DoNotOptimize(model.data(model.index(row, column)));
}

void BM_BindGridAndShowLastScreen(benchmark::State &state)
{
    auto recordset = db::Recordset::open(sheet().connection, QStringLiteral("SELECT * FROM SchedaPranzo"));
    for (auto _ : state) {
        widgets::RecordsetModel model(recordset);
        readScreen(model, model.rowCount() - ScreenRows);
    }
}
BENCHMARK(BM_BindGridAndShowLastScreen)->Unit(benchmark::kMillisecond);

void BM_DeleteThenMoveWhileGridFollows(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        db::Transaction rollback(*sheet().connection); // the rows come back after each round
        auto recordset = db::Recordset::open(sheet().connection, QStringLiteral("SELECT * FROM SchedaPranzo"));
        widgets::RecordsetModel model(recordset);
        recordset->Move(Rows / 2);
        state.ResumeTiming();
        recordset->Delete();
        recordset->MoveNext();
        readScreen(model, Rows / 2);
    }
}
BENCHMARK(BM_DeleteThenMoveWhileGridFollows)->Unit(benchmark::kMillisecond);

} // namespace
