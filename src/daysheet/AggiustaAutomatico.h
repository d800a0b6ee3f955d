#pragma once

#include <QString>

namespace orvia::platform {
class ProgramFolder;
}

namespace orvia {

// The automatic balancing switch of the diet sheet, kept between runs by the
// marker file Aggiusta.log in the program folder: on while the file exists.
namespace AggiustaAutomatico {

inline const QString NomeFile = QStringLiteral("Aggiusta.log");

bool attivo(const platform::ProgramFolder &folder);
// On: writes the marker with one empty line (replacing it); off: removes it.
// Throws platform::FileError when the file cannot be written or removed.
void imposta(const platform::ProgramFolder &folder, bool on);

} // namespace AggiustaAutomatico

} // namespace orvia
