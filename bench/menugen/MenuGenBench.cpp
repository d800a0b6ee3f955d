#include "db/Connection.h"
#include "db/Transaction.h"
#include "fixtures/FixtureDb.h"
#include "menugen/DishPools.h"
#include "menugen/MenuCompiler.h"
#include "menugen/MenuGenerator.h"
#include "menugen/RandomSource.h"
#include "platform/ProgramFolder.h"

#include <QDate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace orvia {
namespace {

const QString YearFrom = QStringLiteral("01/01/2024");
const QString YearTo = QStringLiteral("31/12/2024");

// A catalogue of 12 dishes per pool, each of four foods, and ten years of
// diet-sheet history before the year that is generated and compiled.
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
            for (int food = 1; food <= 4; ++food) {
                connection.execute(QStringLiteral("INSERT INTO Piatti (Piatto, Alimento, KC100gr, quantita, quantita2, "
                                                  "Totale1, Totale2) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                   {dish, QStringLiteral("Alimento %1").arg(food), 50.0 * food, 40.0 * food,
                                    50.0 * food, 0.2 * food * 40 * food, 0.25 * food * 50 * food});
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
    if (!MenuGenerator(*db.connection(), folder, random).generate(request, pools).ok)
        throw std::runtime_error("generation failed");
}

void BM_GenerateYear(benchmark::State &state)
{
    FixtureDb &db = catalogue();
    QTemporaryDir dir;
    RunSequence random;
    for (auto _ : state)
        generateYear(db, random, dir.path());
}
BENCHMARK(BM_GenerateYear)->Unit(benchmark::kMillisecond);

// Compiling the generated year, plain (0) or balancing every day (1).
void BM_CompileYear(benchmark::State &state)
{
    FixtureDb &db = catalogue();
    QTemporaryDir dir;
    RunSequence random;
    generateYear(db, random, dir.path());
    const Household household{QStringLiteral("Selvira"), QStringLiteral("Tobrin"), QStringLiteral("1500"),
                              QStringLiteral("2200")};
    const CompileRequest request{YearFrom, YearTo, state.range(0) == 1};
    for (auto _ : state) {
        const CompileResult result = MenuCompiler(*db.connection()).compile(request, household);
        if (result.outcome != CompileResult::Outcome::Compiled)
            throw std::runtime_error(result.message.toStdString());
    }
}
BENCHMARK(BM_CompileYear)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orvia
