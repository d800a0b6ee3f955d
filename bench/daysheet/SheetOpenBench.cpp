// The diet sheet's first opening as the user meets it every day: in a fresh
// process, after the main window, on 1, 10 and 50 years of history; side by
// side with the plainest Qt program showing the same day list and day
// (bench/daysheet/opening). The figures to watch: the ratio on ten years, and
// how the opening grows from 1 to 50 years, timed with the two openings in
// turn so that a machine whose speed drifts weighs on both alike.
#include "db/Connection.h"
#include "fixtures/FixtureDb.h"
#include "support/ChildProcess.h"
#include "support/Database.h"
#include "support/SideBySide.h"

#include <QDate>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace orvia {
namespace {

// The last day of every history, the day the sheet opens on.
const QDate lastDay(2024, 12, 31);

// Every day of the years up to lastDay, with fifteen sheet rows over five
// meals, made by the engine in one statement: 18,262 days and 273,930 rows on
// fifty years.
const FixtureDb &yearsOfSheets(int years)
{
    static std::map<int, std::unique_ptr<FixtureDb>> made;
    std::unique_ptr<FixtureDb> &database = made[years];
    if (!database) {
        const QDate first = lastDay.addYears(-years).addDays(1);
        database = bench::databaseWithStarterFoods([&](db::Connection &cn) {
            cn.execute(QStringLiteral(
                           "WITH RECURSIVE giorni(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM giorni WHERE n < ?), "
                           "righe(r) AS (SELECT 0 UNION ALL SELECT r + 1 FROM righe WHERE r < 14), "
                           "valori AS (SELECT n, r, date(?, '+' || n || ' days') AS giorno, "
                           "30 + (r * 37 + n) % 350 AS kc, 40 + (n + r * 11) % 160 AS gr FROM giorni, righe) "
                           "INSERT INTO SchedaPranzo (dataInserimento, PranzoCenaSpuntino, Piatto, Alimento, KC100gr, "
                           "quantita, KcNominale, Totale1, quantita2, KcNominale2, Totale2) "
                           "SELECT strftime('%d/%m/%Y', giorno), CASE WHEN r < 3 THEN 'Colazione' WHEN r < 5 THEN "
                           "'Spuntino' WHEN r < 10 THEN 'Pranzo' WHEN r < 12 THEN 'Spuntino' ELSE 'Cena' END, "
                           "'Piatto ' || (r / 3), 'Alimento ' || r, kc, gr, 1800, kc * gr / 100.0, gr * 1.2, 2200, "
                           "kc * gr * 1.2 / 100.0 FROM valori ORDER BY n, r"),
                       {first.daysTo(lastDay), first.toString(Qt::ISODate)});
        });
    }
    return *database;
}

const std::vector<std::string> &openingEnvironment()
{
    static const std::vector<std::string> environment = bench::childEnvironment({});
    return environment;
}

// The program's opening of the sheet on a history, as a process of its own.
bench::Measure programOpening(const FixtureDb &history)
{
    static const std::string program = bench::besideThisBenchmark("diet_sheet_opening");
    return bench::reportedMeasure(bench::runChild(
        program, {history.folder().toStdString(), lastDay.toString(Qt::ISODate).toStdString()}, openingEnvironment()));
}

// The plainest Qt program showing the same day list and day.
bench::Measure plainOpening(const FixtureDb &history)
{
    static const std::string baseline = bench::besideThisBenchmark("plain_sheet");
    return bench::reportedMeasure(bench::runChild(
        baseline, {history.path().toStdString(), lastDay.toString(QStringLiteral("dd/MM/yyyy")).toStdString()},
        openingEnvironment()));
}

void BM_OpenTheDietSheetAsAProcessAgainstPlainSheet(benchmark::State &state)
{
    const FixtureDb &history = yearsOfSheets(int(state.range(0)));
    try {
        // The first runs bring the file into the system's cache.
        programOpening(history);
        plainOpening(history);
        bench::timeSideBySide(
            state, [&] { return programOpening(history); }, [&] { return plainOpening(history); });
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
    }
}
BENCHMARK(BM_OpenTheDietSheetAsAProcessAgainstPlainSheet)
    ->ArgName("years")
    ->Arg(1)
    ->Arg(10)
    ->Arg(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The growth of the opening with the history: fifty years against one, in
// turn; its ratio is the figure to hold.
void BM_OpenTheDietSheetOnFiftyYearsAgainstOneYear(benchmark::State &state)
{
    const FixtureDb &fifty = yearsOfSheets(50);
    const FixtureDb &one = yearsOfSheets(1);
    try {
        programOpening(fifty);
        programOpening(one);
        bench::timeSideBySide(
            state, [&] { return programOpening(fifty); }, [&] { return programOpening(one); });
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
    }
}
BENCHMARK(BM_OpenTheDietSheetOnFiftyYearsAgainstOneYear)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orvia
