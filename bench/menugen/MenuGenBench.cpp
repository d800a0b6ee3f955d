// A year of menus as the user waits for it: generated, compiled into the
// diet sheet and balanced, on a database with ten years of history. The
// figure to watch is the ratio printed by BM_YearAgainstRawInsert: the whole
// work against the plainest program that stores the same rows, a prepared
// insert through the engine's own interface in one transaction into a sheet
// table without the program's triggers. It must stay at or below 2.0 in an
// optimised build.
#include "db/Connection.h"
#include "db/Transaction.h"
#include "fixtures/FixtureDb.h"
#include "menugen/DishPools.h"
#include "menugen/MenuCompiler.h"
#include "menugen/MenuGenerator.h"
#include "menugen/RandomSource.h"
#include "platform/ProgramFolder.h"
#include "support/RawDatabase.h"
#include "support/SideBySide.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <array>
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>
#include <stdexcept>
#include <vector>

namespace orvia {
namespace {

const QString YearFrom = QStringLiteral("01/01/2024");
const QString YearTo = QStringLiteral("31/12/2024");
// Every day text of the compiled year ends so.
const QString YearPattern = QStringLiteral("%/2024");

const Household Household2{QStringLiteral("Selvira"), QStringLiteral("Tobrin"), QStringLiteral("1500"),
                           QStringLiteral("2200")};

// A catalogue of 12 dishes per pool, of one to three foods each (about 18
// sheet rows a compiled day), and ten years of diet-sheet history before the
// year that is generated and compiled.
FixtureDb &catalogue()
{
    static FixtureDb db;
    static bool filled = false;
    if (filled)
        return db;
    db::Connection &connection = *db.connection();
    db::Transaction transaction(connection);
    const struct
    {
        const char *tipo;
        const char *categoria;
    } pools[] = {{"Colazione", ""},          {"Spuntino", ""},      {"Pane", "Pane"},
                 {"Menu", "Contorno"},       {"Menu", "Carne"},     {"Menu", "Pesce"},
                 {"Menu", "Pasta - Minestra"}, {"Menu", "Piatto unico"}, {"Menu", "Panino - Pizza"}};
    for (const auto &pool : pools) {
        for (int i = 1; i <= 12; ++i) {
            const QString dish = QStringLiteral("%1 %2 %3").arg(pool.tipo, pool.categoria).arg(i);
            connection.execute(QStringLiteral("INSERT INTO Sostituisci (Piatto, tipo, Categoria, Preferito, Ordine) "
                                              "VALUES (?, ?, ?, ?, 0)"),
                               {dish, pool.tipo, pool.categoria, i % 3 == 0 ? 1 : 0});
            for (int food = 1; food <= 1 + i % 3; ++food) {
                const double kc100 = 40.0 + 60 * ((i + food) % 6);
                const double grams1 = 30.0 + 20 * ((i * food) % 5);
                const double grams2 = grams1 * 1.3;
                connection.execute(QStringLiteral("INSERT INTO Piatti (Piatto, Alimento, KC100gr, quantita, quantita2, "
                                                  "Totale1, Totale2) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                   {dish, QStringLiteral("Alimento %1").arg(food), kc100, grams1, grams2,
                                    kc100 / 100 * grams1, kc100 / 100 * grams2});
            }
        }
    }
    for (QDate day(2014, 1, 1); day.year() < 2024; day = day.addDays(1)) {
        for (int row = 0; row < 12; ++row) {
            connection.execute(QStringLiteral("INSERT INTO SchedaPranzo (dataInserimento, PranzoCenaSpuntino, Piatto, "
                                              "Alimento, KC100gr, quantita, Totale1) VALUES (?, 'Pranzo', 'Storico', "
                                              "'Pasta', 350, 80, 280)"),
                               {day.toString(QStringLiteral("dd/MM/yyyy"))});
        }
    }
    transaction.commit();
    filled = true;
    return db;
}

void generateYear(FixtureDb &db, RandomSource &random, const QString &folderPath)
{
    platform::ProgramFolder folder(folderPath);
    DishPools pools = DishPools::open(*db.connection());
    GenerationRequest request{YearFrom, YearTo, {Course::PastaMinestra, QStringLiteral("3")}, {}, false, false};
    const GenerationResult result = MenuGenerator(*db.connection(), folder, random).generate(request, pools);
    if (!result.ok)
        throw std::runtime_error(result.error.toStdString());
}

void compileYear(FixtureDb &db, bool balance)
{
    const CompileResult result = MenuCompiler(*db.connection()).compile({YearFrom, YearTo, balance}, Household2);
    if (result.outcome != CompileResult::Outcome::Compiled)
        throw std::runtime_error(result.message.toStdString());
}

void BM_GenerateYear(benchmark::State &state)
{
    FixtureDb &db = catalogue();
    QTemporaryDir dir;
    RunSequence random;
    const bench::PageFaults faults(state);
    for (auto _ : state)
        generateYear(db, random, dir.path());
}
BENCHMARK(BM_GenerateYear)->Unit(benchmark::kMillisecond);

// Compiling the generated year over itself, plain (0) or balancing every day (1).
void BM_CompileYear(benchmark::State &state)
{
    FixtureDb &db = catalogue();
    QTemporaryDir dir;
    RunSequence random;
    generateYear(db, random, dir.path());
    const bench::PageFaults faults(state);
    for (auto _ : state)
        compileYear(db, state.range(0) == 1);
}
BENCHMARK(BM_CompileYear)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The sheet rows of the compiled year, every column the compilation sets.
QList<QVariantList> yearRows(db::Connection &connection)
{
    return connection.query(QStringLiteral("SELECT dataInserimento, PranzoCenaSpuntino, Piatto, Alimento, KC100gr, "
                                           "quantita, KcNominale, Totale1, quantita2, KcNominale2, Totale2 FROM "
                                           "SchedaPranzo WHERE dataInserimento LIKE ? ORDER BY ID"),
                            {YearPattern});
}

void deleteYear(db::Connection &connection)
{
    connection.execute(QStringLiteral("DELETE FROM SchedaPranzo WHERE dataInserimento LIKE ?"), {YearPattern});
}

// The baseline: the same rows through one prepared statement of the bare
// engine, in one transaction, on a connection of its own to a file, opened
// as the program opens its own.
class RawInsert
{
public:
    explicit RawInsert(const QString &path)
        : m_db(bench::openAsTheProgram(path))
    {
        const char *sql = "INSERT INTO SchedaPranzo (dataInserimento, PranzoCenaSpuntino, Piatto, Alimento, KC100gr, "
                          "quantita, KcNominale, Totale1, quantita2, KcNominale2, Totale2) VALUES (?, ?, ?, ?, ?, ?, "
                          "?, ?, ?, ?, ?)";
        sqlite3_prepare_v2(m_db, sql, -1, &m_insert, nullptr);
    }
    ~RawInsert()
    {
        sqlite3_finalize(m_insert);
        sqlite3_close(m_db);
    }
    RawInsert(const RawInsert &) = delete;
    RawInsert &operator=(const RawInsert &) = delete;

    // The rows as bound values: texts as UTF-8, numbers as doubles.
    struct Row
    {
        std::array<QByteArray, 4> texts;
        std::array<double, 7> numbers;
    };
    static std::vector<Row> rowsOf(const QList<QVariantList> &rows)
    {
        std::vector<Row> bound;
        bound.reserve(static_cast<size_t>(rows.size()));
        for (const QVariantList &row : rows) {
            Row r;
            for (size_t c = 0; c < r.texts.size(); ++c)
                r.texts[c] = row.at(static_cast<int>(c)).toString().toUtf8();
            for (size_t c = 0; c < r.numbers.size(); ++c)
                r.numbers[c] = row.at(static_cast<int>(c + r.texts.size())).toDouble();
            bound.push_back(std::move(r));
        }
        return bound;
    }

    // Answers the seconds of the insert.
    double insert(const std::vector<Row> &rows)
    {
        const bench::Stopwatch watch;
        sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const Row &row : rows) {
            int index = 1;
            for (const QByteArray &text : row.texts)
                sqlite3_bind_text(m_insert, index++, text.constData(), int(text.size()), SQLITE_STATIC);
            for (double number : row.numbers)
                sqlite3_bind_double(m_insert, index++, number);
            if (sqlite3_step(m_insert) != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(m_db));
            sqlite3_reset(m_insert);
        }
        if (sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        return watch.seconds();
    }

    // Deletes the compiled year's rows, to insert them again.
    void deleteYear()
    {
        const QByteArray sql = "DELETE FROM SchedaPranzo WHERE dataInserimento LIKE '" + YearPattern.toUtf8() + "'";
        if (sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_insert = nullptr;
};

// Each iteration times, one after the other: generating, compiling and
// balancing the year (the sheet holding no row of it before), then the raw
// insert of the rows that compilation stored into the copy without the
// sheet's triggers (the baseline), and into the program's own table with its
// triggers. The iteration's time is the program's; the counters give the
// medians of all three, the ratio to the baseline and the ratio to the
// insert that fires the triggers, and their minor page faults.
void BM_YearAgainstRawInsert(benchmark::State &state)
{
    FixtureDb &db = catalogue();
    db::Connection &connection = *db.connection();
    QTemporaryDir dir;
    RunSequence random;
    const QString copyPath = QDir(dir.path()).filePath(QStringLiteral("SenzaTrigger.db"));
    bench::copyWithoutSheetTriggers(db.path(), copyPath);
    RawInsert withTriggers(db.path());
    RawInsert withoutTriggers(copyPath);
    std::vector<bench::Measure> program;
    std::vector<bench::Measure> baseline;
    std::vector<bench::Measure> triggered;
    qsizetype rows = 0;
    for (auto _ : state) {
        deleteYear(connection);
        program.push_back(bench::measured([&] {
            const bench::Stopwatch watch;
            generateYear(db, random, dir.path());
            compileYear(db, true);
            return watch.seconds();
        }));
        const std::vector<RawInsert::Row> stored = RawInsert::rowsOf(yearRows(connection));
        deleteYear(connection);
        withoutTriggers.deleteYear();
        baseline.push_back(bench::measured([&] { return withoutTriggers.insert(stored); }));
        triggered.push_back(bench::measured([&] { return withTriggers.insert(stored); }));
        rows = static_cast<qsizetype>(stored.size());
        state.SetIterationTime(program.back().seconds);
    }
    deleteYear(connection);
    state.counters["rows"] = static_cast<double>(rows);
    bench::countMedians(state, program, "ms", "minflt");
    bench::countMedians(state, baseline, "baseline_ms", "baseline_minflt");
    bench::countMedians(state, triggered, "triggers_baseline_ms", "triggers_baseline_minflt");
    state.counters["ratio"] = state.counters["ms"] / state.counters["baseline_ms"];
    state.counters["triggers_ratio"] = state.counters["ms"] / state.counters["triggers_baseline_ms"];
}
BENCHMARK(BM_YearAgainstRawInsert)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
} // namespace orvia
