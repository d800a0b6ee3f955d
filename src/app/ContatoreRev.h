#pragma once

#include <QString>

namespace orvia::platform {
class ProgramFolder;
}

// The main window's resize counter in Cont.log: one line with a whole number.
namespace orvia::ContatoreRev {

inline const QString Percorso = QStringLiteral("Cont.log");

// The count that follows a stored line: its numeric value (leading blanks
// skipped, reading up to the first character that is not part of a number)
// plus one, rounded to a whole number; a line without a number, or one whose
// number does not fit 64 bits, counts from 1.
qint64 successivo(const QString &line);

// Reads Cont.log (a missing or unreadable file counts as empty), rewrites it
// with the next count and answers that count. A failed write is passed over:
// the count is still shown.
qint64 incrementa(const platform::ProgramFolder &folder);

} // namespace orvia::ContatoreRev
