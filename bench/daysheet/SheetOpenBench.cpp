// Opening the diet sheet on ten years of history, the first time in a run:
// from the menu command to the window's first paint.
#include "db/Connection.h"
#include "fixtures/FixtureDb.h"
#include "platform/Formats.h"
#include "support/Application.h"
#include "support/Database.h"
#include "support/RunningProgram.h"
#include "support/SideBySide.h"

#include <QDate>
#include <benchmark/benchmark.h>

namespace orvia {
namespace {

const QDate firstDay(2015, 1, 1);
const QDate lastDay(2024, 12, 31);

// Every day of ten years (3,653 days) with fifteen sheet rows over five
// meals: 54,795 rows.
const FixtureDb &tenYearsOfSheets()
{
    static const auto database = bench::databaseWithStarterFoods([](db::Connection &cn) {
        const char *meals[] = {"Colazione", "Colazione", "Colazione", "Spuntino", "Spuntino",
                               "Pranzo",    "Pranzo",    "Pranzo",    "Pranzo",   "Pranzo",
                               "Spuntino",  "Spuntino",  "Cena",      "Cena",     "Cena"};
        for (QDate date = firstDay; date <= lastDay; date = date.addDays(1)) {
            const QString day = platform::Formats::date(date);
            for (int row = 0; row < 15; ++row) {
                const double kc100 = 30 + (row * 37 + date.day()) % 350;
                const double grams = 40 + (date.dayOfYear() + row * 11) % 160;
                cn.execute(QStringLiteral("INSERT INTO SchedaPranzo (dataInserimento, PranzoCenaSpuntino, Piatto, "
                                          "Alimento, KC100gr, quantita, KcNominale, Totale1, quantita2, KcNominale2, "
                                          "Totale2) VALUES (?, ?, ?, ?, ?, ?, 1800, ?, ?, 2200, ?)"),
                           {day, QString::fromLatin1(meals[row]), QStringLiteral("Piatto %1").arg(row / 3),
                            QStringLiteral("Alimento %1").arg(row), kc100, grams, kc100 * grams / 100, grams * 1.2,
                            kc100 * grams * 1.2 / 100});
            }
        }
    });
    return *database;
}

// Each iteration starts the program anew, so that every opening is the first
// of its run; the start itself is not timed.
void BM_OpenTheDietSheetOnTenYears(benchmark::State &state)
{
    bench::application();
    const FixtureDb &history = tenYearsOfSheets();
    try {
        bench::timeAlone(state, [&] {
            bench::RunningProgram program(history.folder(), lastDay);
            return program.runMenuCommand("mnucalcolaOrvia");
        });
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
    }
}
BENCHMARK(BM_OpenTheDietSheetOnTenYears)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orvia
