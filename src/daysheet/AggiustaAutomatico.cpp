/*
 * Keeps the automatic balancing switch as a marker file in the program folder: on while it exists,
 * off when it is absent.
 */
#include "daysheet/AggiustaAutomatico.h"

#include "platform/FileError.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"

#include <QFile>

namespace orvia::AggiustaAutomatico {

bool attivo(const platform::ProgramFolder &folder)
{
    return folder.exists(NomeFile);
}

void imposta(const platform::ProgramFolder &folder, bool on)
{
    const QString path = folder.path(NomeFile);
    if (on) {
        platform::TextFile::writeLines(path, {QString()});
        return;
    }
    QFile file(path);
    // An absent marker already means off, so only a removal that fails throws.
    if (file.exists() && !file.remove())
        throw platform::FileError(path, file.errorString());
}

} // namespace orvia::AggiustaAutomatico
