#include "recordform/FormSourceFile.h"

#include "platform/ProgramFolder.h"
#include "recordform/ChangeJournal.h"

#include <QFile>

#include <sys/stat.h>

namespace orvia {

namespace {

bool sameTime(const timespec &a, const timespec &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

FormSourceFile::FormSourceFile(QString windowName) : m_windowName(std::move(windowName)) {}

bool FormSourceFile::FolderState::operator==(const FolderState &other) const
{
    return device == other.device && inode == other.inode && sameTime(modified, other.modified)
           && sameTime(changed, other.changed);
}

std::optional<FormSourceFile::FolderState> FormSourceFile::settledState(const QString &folder)
{
    // The clock the system stamps files with, read before the folder.
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    struct stat info{};
    if (stat(QFile::encodeName(folder).constData(), &info) != 0)
        return std::nullopt;
    if (info.st_mtim.tv_sec >= now.tv_sec || info.st_ctim.tv_sec >= now.tv_sec)
        return std::nullopt;
    return FolderState{info.st_dev, info.st_ino, info.st_mtim, info.st_ctim};
}

QString FormSourceFile::path(const platform::ProgramFolder &folder)
{
    // Read before the folder is searched, so that a change made meanwhile
    // shows at the next call.
    const std::optional<FolderState> state = settledState(folder.root());
    if (state && m_state && *state == *m_state && m_root == folder.root())
        return m_path;
    m_path = formSourcePath(folder, m_windowName);
    m_root = folder.root();
    m_state = state;
    return m_path;
}

} // namespace orvia
