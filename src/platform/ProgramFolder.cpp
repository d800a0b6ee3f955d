#include "platform/ProgramFolder.h"

#include "platform/FileError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <dirent.h>
#include <filesystem>

namespace orvia::platform {

namespace {

QStringList relativeComponents(const QString &relative)
{
    static const QRegularExpression separators(QStringLiteral("[/\\\\]+"));
    return relative.split(separators, Qt::SkipEmptyParts);
}

QString canonicalSpelling(const QString &component)
{
    for (const QString *name : {&ProgramFolder::Ini, &ProgramFolder::Documenti, &ProgramFolder::Errori,
                                &ProgramFolder::Testi, &ProgramFolder::Html, &ProgramFolder::Picture}) {
        if (component.compare(*name, Qt::CaseInsensitive) == 0)
            return *name;
    }
    return component;
}

// The existing entry of the folder spelled like the component in any case;
// the exact spelling wins when several exist.
QString existingSpelling(const QString &folder, const QString &component)
{
    if (component == QLatin1String(".") || component == QLatin1String(".."))
        return component;
    if (QFileInfo::exists(folder + QLatin1Char('/') + component))
        return component;
    // Of several spellings the first by name is taken, as a sorted listing
    // would give it. The folder's names are read straight from the system:
    // this runs each time a window opens, and nothing else of the entries
    // is needed.
    DIR *entries = opendir(QFile::encodeName(folder).constData());
    if (!entries)
        return {};
    QString found;
    while (const dirent *entry = readdir(entries)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name != QLatin1String(".") && name != QLatin1String("..")
            && name.compare(component, Qt::CaseInsensitive) == 0 && (found.isEmpty() || name < found))
            found = name;
    }
    closedir(entries);
    return found;
}

} // namespace

ProgramFolder::ProgramFolder(QString root) : m_root(QDir::cleanPath(std::move(root))) {}

QString ProgramFolder::path(const QString &relative) const
{
    QString result = m_root;
    bool existing = true;
    for (const QString &component : relativeComponents(relative)) {
        QString spelling;
        if (existing)
            spelling = existingSpelling(result, component);
        if (spelling.isEmpty()) {
            existing = false;
            spelling = canonicalSpelling(component);
        }
        result += QLatin1Char('/') + spelling;
    }
    return QDir::cleanPath(result);
}

QString ProgramFolder::ensureFolder(const QString &name) const
{
    const QString target = path(name);
    const QFileInfo info(target);
    if (info.isDir())
        return target;
    if (info.exists() || info.isSymLink())
        throw FileError(target, QStringLiteral("esiste già un file con questo nome"));
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(target.toStdString()), error);
    if (error)
        throw FileError(target, FileError::reasonText(error));
    if (!QFileInfo(target).isDir())
        throw FileError(target, QStringLiteral("la cartella non è stata creata"));
    return target;
}

bool ProgramFolder::exists(const QString &relative) const
{
    return QFileInfo::exists(path(relative));
}

QString ProgramFolder::productionRoot()
{
    // Spelled out rather than AppDataLocation, which would change with the
    // organisation name.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/orvia");
}

} // namespace orvia::platform
