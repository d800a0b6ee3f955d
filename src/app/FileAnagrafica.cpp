#include "app/FileAnagrafica.h"

#include "data/AppContext.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"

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

std::optional<QStringList> leggi(const platform::ProgramFolder &folder)
{
    if (!esiste(folder))
        return std::nullopt;
    try {
        return platform::TextFile::readLines(folder.path(Percorso));
    } catch (const platform::FileError &) {
        return std::nullopt;
    }
}

void scrivi(const platform::ProgramFolder &folder, const QStringList &righe)
{
    folder.ensureFolder(platform::ProgramFolder::Ini);
    platform::TextFile::writeLines(folder.path(Percorso), righe.mid(0, Righe));
}

bool applica(AppContext &ctx, const QStringList &righe)
{
    const auto target = stringhe(ctx);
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
