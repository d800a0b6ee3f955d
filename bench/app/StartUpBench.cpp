// Start-up from the first step to the main window loaded unseen with its
// household banner, on a main database holding ten years of diet sheets and
// weighings: the time a user waits behind the wait window every morning.
#include "app/FileAnagrafica.h"
#include "app/Main.h"
#include "app/Menu.h"
#include "data/AppContext.h"
#include "data/FileImpostazioni.h"
#include "data/SharedControls.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "fixtures/FixtureDb.h"
#include "platform/TextFile.h"
#include "platform/testing/TestServices.h"

#include <QApplication>
#include <QDate>
#include <benchmark/benchmark.h>
#include <memory>

using namespace orvia;

namespace {

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "bench_app";
    static char *argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
}

// Ten years of days, each with twelve sheet rows over four meals, and a
// weighing per member every week.
const FixtureDb &tenYearsOfHistory()
{
    static const auto database = [] {
        FixtureDb::Options options;
        options.withFoods = true;
        auto fixture = std::make_unique<FixtureDb>(options);
        auto cn = fixture->openConnection();
        db::Transaction transaction(*cn);
        const QString meals[] = {QStringLiteral("Colazione"), QStringLiteral("Pranzo"), QStringLiteral("Spuntino"),
                                 QStringLiteral("Cena")};
        const QDate first(2015, 1, 1);
        for (int day = 0; day < 3653; ++day) {
            const QDate date = first.addDays(day);
            const QString text = date.toString(QStringLiteral("dd/MM/yyyy"));
            for (int row = 0; row < 12; ++row) {
                const double grams = 40 + (day + row) % 160;
                const double kc100 = 30 + (row * 37) % 350;
                cn->execute(QStringLiteral("INSERT INTO SchedaPranzo (dataInserimento, PranzoCenaSpuntino, Piatto, "
                                           "Alimento, KC100gr, quantita, KcNominale, Totale1, quantita2, KcNominale2, "
                                           "Totale2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            {text, meals[row % 4], QStringLiteral("Piatto %1").arg(row % 40),
                             QStringLiteral("Alimento %1").arg(row), kc100, grams, 1800, kc100 * grams / 100,
                             grams * 1.2, 2200, kc100 * grams * 1.2 / 100});
            }
            if (day % 7 == 0) {
                for (const QString &name : {QStringLiteral("Anna"), QStringLiteral("Bruno")})
                    cn->execute(QStringLiteral("INSERT INTO Pesi (Nome, Giorno, Peso) VALUES (?, ?, ?)"),
                                {name, date.toString(Qt::ISODate), 70.0 + (day % 50) / 10.0});
            }
        }
        transaction.commit();
        return fixture;
    }();
    return *database;
}

void BM_StartUpToTheMainWindow(benchmark::State &state)
{
    ensureApplication();
    const FixtureDb &history = tenYearsOfHistory();
    for (auto _ : state) {
        state.PauseTiming();
        auto services = std::make_unique<platform::testing::TestServices>();
        FileImpostazioni::creaCartellaIni(services->folder);
        platform::TextFile::writeLines(services->folder.path(FileImpostazioni::GestioneRete),
                                       FileImpostazioni::righeGestioneRete(history.folder(), QStringLiteral("Orvia.db")));
        FileAnagrafica::scrivi(services->folder,
                               {QStringLiteral("01/01/2015"), QStringLiteral("01/01/2015"), QStringLiteral("Anna"),
                                QStringLiteral("Bruno"), QStringLiteral("70"), QStringLiteral("85"),
                                QStringLiteral("1800"), QStringLiteral("2200")});
        auto controls = std::make_unique<SharedControls>(services->dialogs, services->printing);
        auto ctx = std::make_unique<AppContext>(services->services, *controls);
        auto main = std::make_unique<Main>(*ctx);
        state.ResumeTiming();

        main->avvia();
        benchmark::DoNotOptimize(services->forms.isLoaded<Menu>());

        state.PauseTiming();
        services->forms.unloadAll();
        main.reset();
        ctx.reset();
        controls.reset();
        services.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToTheMainWindow)->Unit(benchmark::kMillisecond);

} // namespace
