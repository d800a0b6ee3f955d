/*
 * Copies the files shipped in the share folder into the program folder, skipping any that already
 * exist there. Every copy goes to a ".part" name first and is renamed into place. deliver takes
 * everything except chart.js and the Documenti tree, and deliverChartJs puts chart.js into an
 * existing Documenti folder.
 */
#include "platform/DeliveredFiles.h"

#include "platform/FileError.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace orvia::platform::DeliveredFiles {

namespace {

const QString chartJs = QStringLiteral("chart.js");

// Copies through a temporary name, so an interrupted copy never leaves a
// half file under the real name.
void copyFile(const QString &source, const QString &target)
{
    const QString partial = target + QStringLiteral(".part");
    // A leftover partial file from an earlier interrupted copy would make the copy fail.
    QFile::remove(partial);
    QFile input(source);
    if (!input.copy(partial)) {
        QFile::remove(partial);
        throw FileError(target, input.errorString());
    }
    QFile copied(partial);
    if (!copied.rename(target)) {
        // The rename's reason is taken before the partial file is removed.
        const QString reason = copied.errorString();
        QFile::remove(partial);
        throw FileError(target, reason);
    }
}

} // namespace

QString shareDir()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/orvia"));
}

QStringList deliver(const QString &shareDir, const ProgramFolder &folder)
{
    QStringList copied;
    const QDir share(shareDir);
    // Hidden files and subfolders are included; paths become relative to the share folder.
    QDirIterator it(shareDir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList relatives;
    while (it.hasNext())
        relatives.append(share.relativeFilePath(it.next()));
    // Sorting fixes the order of copies and of the answered list.
    relatives.sort();
    for (const QString &relative : relatives) {
        const QStringList parts = relative.split(QLatin1Char('/'));
        // chart.js counts only at the share folder's top level; anything whose first path part is
        // Documenti, in any case, is left out.
        if (relative.compare(chartJs, Qt::CaseInsensitive) == 0
            || parts.first().compare(ProgramFolder::Documenti, Qt::CaseInsensitive) == 0)
            continue;
        if (folder.exists(relative))
            continue;
        if (parts.size() > 1)
            folder.ensureFolder(parts.mid(0, parts.size() - 1).join(QLatin1Char('/')));
        copyFile(share.filePath(relative), folder.path(relative));
        copied.append(relative);
    }
    return copied;
}

bool deliverChartJs(const QString &shareDir, const ProgramFolder &folder)
{
    const QString relative = ProgramFolder::Documenti + QLatin1Char('/') + chartJs;
    if (folder.exists(relative))
        return false;
    // The folder is required to exist and is never created here.
    if (!QFileInfo(folder.path(ProgramFolder::Documenti)).isDir())
        throw FileError(folder.path(ProgramFolder::Documenti), QStringLiteral("la cartella non esiste"));
    copyFile(QDir(shareDir).filePath(chartJs), folder.path(relative));
    return true;
}

} // namespace orvia::platform::DeliveredFiles
