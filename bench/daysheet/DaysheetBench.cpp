#include "daysheet/AdattaQuantita.h"
#include "daysheet/GiornoScheda.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "db/Transaction.h"
#include "fixtures/EngineFileCalls.h"
#include "fixtures/FixtureDb.h"
#include "platform/Formats.h"
#include "support/PageFaults.h"
#include "support/RawDatabase.h"
#include "support/SideBySide.h"

#include <QDate>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <stdexcept>
#include <utility>
#include <vector>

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

// The year both balancings work on: the last 365 days, 24 rows each, the
// rows with the highest IDs.
constexpr int GiorniAnno = 365;
// Above most days' totals, so that the days are mostly raised.
const ObiettiviKcal Obiettivi{QStringLiteral("7000"), QStringLiteral("9000"), QStringLiteral("Selvira"),
                              QStringLiteral("Tobrin")};

// Puts the year's grams and kcal back as generated, so that every round of
// either benchmark balances the same days from the same start.
void ripristinaAnno(db::Connection &cn)
{
    static bool salvato = false;
    if (!salvato) {
        cn.execute(QStringLiteral("CREATE TEMP TABLE AnnoGenerato AS SELECT ID, quantita, Totale1, quantita2, Totale2 "
                                  "FROM SchedaPranzo WHERE ID > ?"),
                   {(Giorni - GiorniAnno) * 24});
        salvato = true;
    }
    db::Transaction transaction(cn);
    cn.execute(QStringLiteral("UPDATE SchedaPranzo SET "
                              "quantita = (SELECT g.quantita FROM AnnoGenerato g WHERE g.ID = SchedaPranzo.ID), "
                              "Totale1 = (SELECT g.Totale1 FROM AnnoGenerato g WHERE g.ID = SchedaPranzo.ID), "
                              "quantita2 = (SELECT g.quantita2 FROM AnnoGenerato g WHERE g.ID = SchedaPranzo.ID), "
                              "Totale2 = (SELECT g.Totale2 FROM AnnoGenerato g WHERE g.ID = SchedaPranzo.ID) "
                              "WHERE ID IN (SELECT ID FROM AnnoGenerato)"));
    transaction.commit();
}

// The most grams any row of the year gained, for either member: how far the
// balancing piles the day's gap on single foods.
double crescitaMassima(db::Connection &cn)
{
    return cn.scalar(QStringLiteral("SELECT max(max(s.quantita - g.quantita, s.quantita2 - g.quantita2)) "
                                    "FROM SchedaPranzo s JOIN AnnoGenerato g ON g.ID = s.ID"))
        .toDouble();
}

template<class Bilancia>
void bilanciaAnno(benchmark::State &state, Bilancia &&bilancia)
{
    db::Connection &cn = *dieciAnni().connection();
    bench::PageFaults faults(state);
    for (auto _ : state) {
        faults.pause();
        ripristinaAnno(cn);
        faults.resume();
        for (int d = 0; d < GiorniAnno; ++d)
            bilancia(giorno(Giorni - GiorniAnno + d));
    }
    state.SetItemsProcessed(state.iterations() * GiorniAnno);
    state.counters["crescitaMassima_g"] = crescitaMassima(cn);
}

// One year of days balanced for both members by the program: each day read
// once, balanced in memory, its changed rows written in one transaction.
void BM_BilanciaUnAnno(benchmark::State &state)
{
    db::Connection &cn = *dieciAnni().connection();
    bilanciaAnno(state, [&](const QString &day) {
        benchmark::DoNotOptimize(AdattaQuantita(cn, day, true, true, Obiettivi));
    });
}
BENCHMARK(BM_BilanciaUnAnno)->Unit(benchmark::kMillisecond);

// The balancing of one member as the row-by-row rules give it, every
// raising pass starting again at the first row: the form the program's
// balancing replaced, kept here as its baseline. The year's rows all have
// grams, kcal and a kcal value, so no Null needs minding.
void bilanciaRicominciando(std::vector<RigaBilancio> &righe, int m, double obiettivo, double margineAlzata,
                           double margineAbbassata)
{
    const auto somma = [&] {
        double s = 0;
        for (const RigaBilancio &r : righe)
            s += *r.totale[m];
        return s;
    };
    const auto sposta = [&](RigaBilancio &r, double passo) {
        if (*r.grammi[m] <= Bilanciamento::GrammiMinimi)
            return false;
        r.grammi[m] = *r.grammi[m] + passo;
        r.totale[m] = *r.kc100 / 100 * *r.grammi[m];
        r.cambiata[m] = true;
        return true;
    };
    double s = somma();
    if (s > obiettivo) {
        for (bool cambiata = true; cambiata && s > obiettivo + margineAbbassata;) {
            cambiata = false;
            for (RigaBilancio &r : righe) {
                cambiata |= sposta(r, -Bilanciamento::Passo);
                if ((s = somma()) <= obiettivo)
                    break;
            }
        }
    } else {
        for (bool cambiata = true; cambiata && s < obiettivo;) {
            cambiata = false;
            for (RigaBilancio &r : righe) {
                cambiata |= sposta(r, Bilanciamento::Passo);
                if ((s = somma()) >= obiettivo - margineAlzata)
                    break;
            }
        }
    }
}

// Beside it, the same year with the same reading and writing, balanced by
// the restart-at-the-first-row form.
void BM_BilanciaUnAnnoRicominciando(benchmark::State &state)
{
    db::Connection &cn = *dieciAnni().connection();
    const double obiettivo1 = *obiettivoKcal(Obiettivi.kcal1);
    const double obiettivo2 = *obiettivoKcal(Obiettivi.kcal2);
    bilanciaAnno(state, [&](const QString &day) {
        std::vector<RigaBilancio> righe = righeDaBilanciare(cn, day);
        bilanciaRicominciando(righe, 0, obiettivo1, Bilanciamento::MargineAlzata1, 0);
        bilanciaRicominciando(righe, 1, obiettivo2, Bilanciamento::MargineAlzata2, Bilanciamento::MargineAbbassata2);
        scriviRigheBilanciate(cn, righe);
    });
}
BENCHMARK(BM_BilanciaUnAnnoRicominciando)->Unit(benchmark::kMillisecond);

// The plainest program that reads what the sheet shows of a day: the same
// three statements, prepared once, read into memory in one transaction.
struct GiornoGrezzo
{
    explicit GiornoGrezzo(sqlite3 *db)
        : db(db)
    {
        for (const auto &[statement, sql] :
             {std::pair{&righe, "SELECT * FROM SchedaPranzo WHERE dataInserimento = ? "
                                "ORDER BY dataInserimento DESC, ID"},
              std::pair{&totali, "SELECT Sum(Totale1) AS SommaDiTotale1, Sum(Totale2) AS SommaDiTotale2 "
                                 "FROM SchedaPranzo WHERE dataInserimento = ?"},
              std::pair{&pasti, "SELECT PranzoCenaSpuntino, KC100gr, quantita, quantita2 "
                                "FROM SchedaPranzo WHERE dataInserimento = ? ORDER BY ID"}}) {
            if (sqlite3_prepare_v2(db, sql, -1, statement, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
        }
    }
    ~GiornoGrezzo()
    {
        for (sqlite3_stmt *statement : {righe, totali, pasti})
            sqlite3_finalize(statement);
    }
    GiornoGrezzo(const GiornoGrezzo &) = delete;
    GiornoGrezzo &operator=(const GiornoGrezzo &) = delete;

    size_t leggi(const QString &day)
    {
        const QByteArray text = day.toUtf8();
        bench::rawExecute(db, "BEGIN");
        size_t values = 0;
        for (sqlite3_stmt *statement : {righe, totali, pasti}) {
            sqlite3_bind_text(statement, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            const bench::RawRows rows = bench::readIntoMemory(statement);
            values += rows.size() * (rows.empty() ? 0 : rows.front().size());
        }
        bench::rawExecute(db, "COMMIT");
        return values;
    }

    sqlite3 *db;
    sqlite3_stmt *righe = nullptr;
    sqlite3_stmt *totali = nullptr;
    sqlite3_stmt *pasti = nullptr;
};

// The day change of the diet sheet: another day's rows, totals and per-meal
// panel read, turning between two days, beside the baseline reading the same
// days raw on a connection opened as the program opens its own. Both go
// through a file system that counts what the engine asks of it; besides the
// times, the counters give the file's locks, its stats (path checks
// included) and its reads per day shown on each side, and their ratios.
void BM_CambioGiorno(benchmark::State &state)
{
    const FixtureDb &database = dieciAnni();
    const EngineFileCalls calls;
    const std::shared_ptr<db::Connection> cn = database.openConnection();
    sqlite3 *raw = bench::openAsTheProgram(database.path());
    try {
        GiornoGrezzo grezzo(raw);
        const QString giorni[] = {giorno(Giorni / 2), giorno(Giorni / 2 + 1)};
        struct Lato
        {
            int turno = 0;
            std::vector<double> locks, stats, reads;
            void conta(const EngineFileCalls::Counts &counts)
            {
                locks.push_back(double(counts.locks));
                stats.push_back(double(counts.stats + counts.pathChecks));
                reads.push_back(double(counts.reads));
            }
        } programma, base;
        const auto misura = [&](Lato &lato, auto &&leggi) {
            const QString &day = giorni[lato.turno++ % 2];
            const EngineFileCalls::Counts before = calls.counts();
            const bench::Stopwatch watch;
            leggi(day);
            const double seconds = watch.seconds();
            lato.conta(calls.counts() - before);
            return seconds;
        };
        // Statements prepared and pages read, as on a sheet that has shown days.
        for (const QString &day : giorni) {
            CercaSchedaPranzo(cn, day);
            grezzo.leggi(day);
        }
        bench::timeSideBySide(
            state,
            [&] {
                return misura(programma, [&](const QString &day) {
                    const GiornoScheda loaded = CercaSchedaPranzo(cn, day);
                    benchmark::DoNotOptimize(loaded.righe->RecordCount());
                });
            },
            [&] {
                return misura(base, [&](const QString &day) { benchmark::DoNotOptimize(grezzo.leggi(day)); });
            },
            bench::Order::Alternating);
        bench::countSideBySide(state, "locks", programma.locks, base.locks);
        bench::countSideBySide(state, "stats", programma.stats, base.stats);
        bench::countSideBySide(state, "reads", programma.reads, base.reads);
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
    }
    sqlite3_close(raw);
}
BENCHMARK(BM_CambioGiorno)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The list of days of the date box over ten years.
void BM_ElencoGiorni(benchmark::State &state)
{
    db::Connection &cn = *dieciAnni().connection();
    const bench::PageFaults faults(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(giorniScheda(cn).size());
}
BENCHMARK(BM_ElencoGiorni)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orvia
