#include "daysheet/AdattaQuantita.h"
#include "daysheet/GiornoScheda.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "db/Transaction.h"
#include "fixtures/FixtureDb.h"
#include "platform/Formats.h"

#include <QDate>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace orvia {
namespace {

const QDate Primo(2015, 1, 1);
constexpr int Giorni = 3652; // ten years

QString giorno(int index)
{
    return platform::Formats::date(Primo.addDays(index));
}

// Ten years of compiled days: breakfast, three snacks, lunch of three dishes
// and dinner of two, 24 rows a day with grams for both members.
FixtureDb &dieciAnni()
{
    static FixtureDb db;
    static bool filled = false;
    if (!filled) {
        db::Connection &cn = *db.connection();
        QRandomGenerator random(42);
        db::Transaction transaction(cn);
        const char *pasti[] = {"Colazione", "Colazione", "Colazione", "Spuntino", "Spuntino", "Spuntino"};
        for (int d = 0; d < Giorni; ++d) {
            for (int r = 0; r < 24; ++r) {
                const char *pasto = r < 6 ? pasti[r] : r < 15 ? "Pranzo" : "Cena";
                const double kc = 20 + random.bounded(600);
                const double q1 = 10 * (1 + random.bounded(15));
                const double q2 = 10 * (1 + random.bounded(20));
                cn.execute(QStringLiteral("INSERT INTO SchedaPranzo (dataInserimento, PranzoCenaSpuntino, Piatto, "
                                          "Alimento, KC100gr, quantita, KcNominale, Totale1, quantita2, KcNominale2, "
                                          "Totale2) VALUES (?, ?, ?, ?, ?, ?, 1500, ?, ?, 2000, ?)"),
                           {giorno(d), pasto, QStringLiteral("Piatto %1").arg(r / 3), QStringLiteral("Cibo %1").arg(r),
                            kc, q1, kc / 100 * q1, q2, kc / 100 * q2});
            }
        }
        transaction.commit();
        filled = true;
    }
    return db;
}

// One year of days balanced for both members; the targets change at every
// round so that each round moves grams again.
void BM_BilanciaUnAnno(benchmark::State &state)
{
    db::Connection &cn = *dieciAnni().connection();
    int round = 0;
    for (auto _ : state) {
        const ObiettiviKcal obiettivi = round++ % 2 ? ObiettiviKcal{"1500", "2000"} : ObiettiviKcal{"2200", "2700"};
        for (int d = 0; d < 365; ++d)
            benchmark::DoNotOptimize(AdattaQuantita(cn, giorno(Giorni - 365 + d), true, true, obiettivi));
    }
    state.SetItemsProcessed(state.iterations() * 365);
}
BENCHMARK(BM_BilanciaUnAnno)->Unit(benchmark::kMillisecond);

// Loading one day of the diet sheet: rows, totals, per-meal panel.
void BM_CaricaGiorno(benchmark::State &state)
{
    const auto &cn = dieciAnni().connection();
    const QString day = giorno(Giorni / 2);
    for (auto _ : state) {
        const GiornoScheda loaded = CercaSchedaPranzo(cn, day);
        benchmark::DoNotOptimize(loaded.righe->RecordCount());
    }
}
BENCHMARK(BM_CaricaGiorno)->Unit(benchmark::kMicrosecond);

// The list of days of the date box over ten years.
void BM_ElencoGiorni(benchmark::State &state)
{
    db::Connection &cn = *dieciAnni().connection();
    for (auto _ : state)
        benchmark::DoNotOptimize(giorniScheda(cn).size());
}
BENCHMARK(BM_ElencoGiorni)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orvia
