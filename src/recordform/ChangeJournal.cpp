/*
 * Adds a changed window source file to a per-day journal in the program folder, judging "today" by
 * the injected clock rather than the system date.
 */
#include "recordform/ChangeJournal.h"

#include "platform/Clock.h"
#include "platform/Formats.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"

#include <QFileInfo>

namespace orvia {

namespace {
const QString Journal = QStringLiteral("FileModificati.log");
}

QString formSourcePath(const platform::ProgramFolder &folder, const QString &windowName)
{
    return folder.path(windowName + QStringLiteral(".frm"));
}

void RegistraFileModificato(const platform::ProgramFolder &folder, const platform::Clock &clock,
                            const QString &sourcePath)
{
    const QFileInfo source(sourcePath);
    if (!source.exists())
        return;
    const QDate today = clock.today();
    // A file dated after the clock's today still counts; only an earlier day skips it.
    if (source.lastModified().date() < today)
        return;
    const QString header = QLatin1Char('[') + platform::Formats::date(today) + QLatin1Char(']');
    const QString journal = folder.path(Journal);
    if (!folder.exists(Journal)) {
        platform::TextFile::writeLines(journal, {header, sourcePath});
        return;
    }
    bool headerFound = false;
    // Once today's header has been seen, a later line equal to the path means it is already
    // recorded; the same path seen only above the header does not count.
    for (const QString &line : platform::TextFile::readLines(journal)) {
        if (line == header)
            headerFound = true;
        else if (headerFound && line == sourcePath)
            return;
    }
    QStringList added;
    if (!headerFound)
        added << header;
    added << sourcePath;
    platform::TextFile::appendLines(journal, added);
}

} // namespace orvia
