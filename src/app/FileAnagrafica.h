#pragma once

#include "platform/FileAsRead.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace orvia {

struct AppContext;

// The household profile file ini/Anagrafica.txt: eight lines (start date 1
// and 2, name 1 and 2, start weight 1 and 2, daily kcal 1 and 2).
namespace FileAnagrafica {

inline const QString Percorso = QStringLiteral("ini/Anagrafica.txt");
inline constexpr int Righe = 8;

bool esiste(const platform::ProgramFolder &folder);
// The file as it is now, over which a save of what it showed may be written.
platform::FileAsRead leggiFile(const platform::ProgramFolder &folder);
// The lines of the file (possibly fewer or more than eight); nullopt when it
// is missing or cannot be read.
std::optional<QStringList> leggi(const platform::ProgramFolder &folder);
// Writes the eight lines anew over the file as `letto` read it, which then
// holds them. Throws platform::FileChangedElsewhere when another program
// changed the file since, and platform::FileError otherwise (EncodingError,
// whose line() names the line, for a text the code page cannot hold).
void scrivi(const platform::ProgramFolder &folder, const QStringList &righe, platform::FileAsRead &letto);

// Copies the first eight of the lines, as far as they go, into the shared
// profile strings; answers whether all eight were there.
bool applica(AppContext &ctx, const QStringList &righe);
// The eight shared profile strings in file order.
QStringList valori(const AppContext &ctx);

} // namespace FileAnagrafica

} // namespace orvia
