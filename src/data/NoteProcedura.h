#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace orvia {

struct AppContext;

// The notes file of a window, TESTI/<window>.txt, in which the user writes
// down the problems met in that window for the programmer.

// The eight header lines of a new notes file, dated `today`.
QStringList intestazioneNote(const QString &windowName, const QDate &today);

// `ApriNoteProcedura`: creates TESTI and the notes file with its header when
// they are missing (an existing file is never touched) and opens it in the
// text viewer. One failure is retried once from the file step; a second one
// is thrown (platform::FileError) to the calling handler, which logs it.
void ApriNoteProcedura(AppContext &ctx, const QString &windowName);

} // namespace orvia
