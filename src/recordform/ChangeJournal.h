#pragma once

#include <QString>

namespace orvia {

namespace platform {
class Clock;
class ProgramFolder;
} // namespace platform

// The change journal `FileModificati.log` in the program folder: under a
// header "[dd/MM/yyyy]" per day, the window source files changed that day.

// The file that stands for a window's form source: "<window>.frm" in the
// program folder. It exists only on the programmer's machine.
QString formSourcePath(const platform::ProgramFolder &folder, const QString &windowName);

// `RegistraFileModificato`: records the source file under today's header
// when it exists and was changed today, once per day. Nothing is read or
// written when the file is absent or older. Throws platform::FileError when
// the journal cannot be read or written.
void RegistraFileModificato(const platform::ProgramFolder &folder, const platform::Clock &clock,
                            const QString &sourcePath);

} // namespace orvia
