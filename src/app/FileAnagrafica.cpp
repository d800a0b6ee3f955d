/*
 * Reads and writes the eight-line household profile file, and moves its lines to and from the
 * shared profile strings held in the context. stringhe and valori list the fields in the same
 * order, so a line's index picks the same string in both directions. A save writes through the
 * FileAsRead that an earlier read produced, instead of opening the file afresh.
 */
#include "app/FileAnagrafica.h"

#include "data/AppContext.h"
#include "platform/ProgramFolder.h"

#include <array>

namespace orvia::FileAnagrafica {

namespace {

std::array<QString *, Righe> stringhe(AppContext &ctx)
{
    return {&ctx.DataInizio1, &ctx.DataInizio2,  &ctx.Nome1,           &ctx.Nome2,
            &ctx.PesoInizio1, &ctx.PesoInizio2, &ctx.KcalGiornaliere1, &ctx.KcalGiornaliere2};
}

} // namespace

bool esiste(const platform::ProgramFolder &folder)
{
    return folder.exists(Percorso);
}

platform::FileAsRead leggiFile(const platform::ProgramFolder &folder)
{
    return platform::FileAsRead::read(folder, Percorso);
}

std::optional<QStringList> leggi(const platform::ProgramFolder &folder)
{
    return leggiFile(folder).lines();
}

void scrivi(const platform::ProgramFolder &folder, const QStringList &righe, platform::FileAsRead &letto)
{
    folder.ensureFolder(platform::ProgramFolder::Ini);
    // Only the first eight lines are written; mid yields fewer when fewer are given.
    letto.writeLines(righe.mid(0, Righe));
}

bool applica(AppContext &ctx, const QStringList &righe)
{
    const auto target = stringhe(ctx);
    // A five-line list fills the first five strings, leaves the last three untouched and answers
    // false.
    const qsizetype n = std::min<qsizetype>(righe.size(), Righe);
    for (qsizetype i = 0; i < n; ++i)
        *target[size_t(i)] = righe[i];
    return n == Righe;
}

QStringList valori(const AppContext &ctx)
{
    return {ctx.DataInizio1, ctx.DataInizio2,  ctx.Nome1,           ctx.Nome2,
            ctx.PesoInizio1, ctx.PesoInizio2, ctx.KcalGiornaliere1, ctx.KcalGiornaliere2};
}

} // namespace orvia::FileAnagrafica
