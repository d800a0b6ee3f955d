// Grams typed into the diet sheet and stored: the member's view of a day
// stores the grams, its kcal worked out by the file from the grams and the
// kcal per 100 g, over the values it read. Beside it, a raw prepared UPDATE
// of the same columns, by the same rule, on a copy of the file.
#include "daysheet/GiornoScheda.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "fixtures/FixtureDb.h"
#include "support/RawDatabase.h"
#include "support/SideBySide.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace orvia {
namespace {

const QString Giorno = QStringLiteral("22/12/2026");
constexpr int Righe = 24;

void riempiGiorno(db::Connection &cn)
{
    for (int r = 0; r < Righe; ++r) {
        const double kc = 20 + 25 * r;
        cn.execute(QStringLiteral("INSERT INTO SchedaPranzo (dataInserimento, PranzoCenaSpuntino, Piatto, Alimento, "
                                  "KC100gr, quantita, KcNominale, Totale1, quantita2, KcNominale2, Totale2) "
                                  "VALUES (?, 'Pranzo', ?, ?, ?, 100, 1500, ?, 120, 2000, ?)"),
                   {Giorno, QStringLiteral("Piatto %1").arg(r / 3), QStringLiteral("Cibo %1").arg(r), kc, kc,
                    kc * 1.2});
    }
}

void BM_StoreGramsAgainstRawUpdate(benchmark::State &state)
{
    FixtureDb db;
    riempiGiorno(*db.connection());
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("Copia.db"));
    bench::copyDatabase(db.path(), copy);
    sqlite3 *raw = bench::openAsTheProgram(copy);
    sqlite3_stmt *update = nullptr;
    sqlite3_prepare_v2(raw,
                       "UPDATE SchedaPranzo SET quantita = ?1, Totale1 = KC100gr / 100 * ?1 WHERE ID = ?2",
                       -1, &update, nullptr);

    auto righe = righeMembro(db.connection(), Giorno, 1);
    db::Field grammi = righe->field(QStringLiteral("quantita"));
    int store = 0;
    bench::timeSideBySide(
        state,
        [&] {
            const int riga = store % Righe;
            const double valore = 100 + (store / Righe) % 2;
            ++store;
            const bench::Stopwatch watch;
            righe->setAbsolutePosition(riga + 1);
            grammi.setValue(valore);
            righe->Update();
            return watch.seconds();
        },
        [&] {
            const int riga = store % Righe;
            const double valore = 100 + (store / Righe) % 2;
            const bench::Stopwatch watch;
            sqlite3_bind_double(update, 1, valore);
            sqlite3_bind_int(update, 2, riga + 1);
            sqlite3_step(update);
            sqlite3_reset(update);
            return watch.seconds();
        });
    sqlite3_finalize(update);
    sqlite3_close(raw);
}
BENCHMARK(BM_StoreGramsAgainstRawUpdate)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace orvia
