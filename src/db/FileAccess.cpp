#include "db/FileAccess.h"

#include "db/Error.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvia::db {

namespace {

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

bool mayWrite(const QString &path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

// The files of a database's write-ahead log.
QStringList logFiles(const QString &path)
{
    return {path + QStringLiteral("-wal"), path + QStringLiteral("-shm")};
}

// The files of the log that exist and may not be written.
QStringList logFilesRefusingWriting(const QString &path)
{
    QStringList refusing;
    for (const QString &file : logFiles(path)) {
        if (QFileInfo::exists(file) && !mayWrite(file))
            refusing << file;
    }
    return refusing;
}

// The bytes of the log's index that every session holds a lock on while it
// has the database open (the engine's lock slots and its "dead man switch").
constexpr off_t indexLocksStart = 120;
constexpr off_t indexLocksLength = 9;

// Whether another process has the log's index open: it holds a lock on it
// for as long. An index that cannot be opened to look counts as open.
bool logIndexInUse(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path + QStringLiteral("-shm")).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno != ENOENT;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = indexLocksStart;
    lock.l_len = indexLocksLength;
    const bool held = ::fcntl(fd, F_GETLK, &lock) != 0 || lock.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

} // namespace

void checkFilePresent(const QString &path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            throw Error(Error::NotADatabase, QStringLiteral("Impossibile trovare il file '%1'.").arg(path));
        if (error == EACCES) {
            throw Error(SQLITE_PERM,
                        QStringLiteral("I permessi di una cartella del percorso non consentono di raggiungere il "
                                       "file '%1'.")
                            .arg(path));
        }
        throw Error(SQLITE_CANTOPEN, QStringLiteral("Impossibile raggiungere il file '%1': %2.")
                                         .arg(path, QString::fromLocal8Bit(std::strerror(error))));
    }
    if (S_ISDIR(status.st_mode))
        throw Error(Error::NotADatabase, QStringLiteral("Impossibile trovare il file '%1'.").arg(path));
    if (::access(QFile::encodeName(path).constData(), R_OK) != 0 && errno == EACCES)
        throw Error(SQLITE_PERM, QStringLiteral("I permessi del file '%1' non consentono di leggerlo.").arg(path));
}

bool folderWritable(const QString &path)
{
    return mayWrite(folderOf(path));
}

bool mayOnlyBeRead(const QString &path)
{
    return !mayWrite(path) || !folderWritable(path) || !logFilesRefusingWriting(path).isEmpty();
}

void replaceLeftoverLog(const QString &path)
{
    if (!mayWrite(path) || !folderWritable(path) || logFilesRefusingWriting(path).isEmpty() || walHoldsPages(path))
        return;
    if (logIndexInUse(path)) {
        throw Error(SQLITE_BUSY, QStringLiteral("Il database '%1' è in uso da un'altra sessione, che ne tiene aperto "
                                                "il registro '%2', che questo utente non può scrivere.")
                                     .arg(path, path + QStringLiteral("-shm")));
    }
    // One that cannot be removed stays, and the database opens for reading.
    for (const QString &file : logFiles(path))
        QFile::remove(file);
}

bool walHoldsPages(const QString &path)
{
    return QFileInfo(path + QStringLiteral("-wal")).size() > 0;
}

QString readOnlyReason(const QString &path)
{
    if (path.isEmpty())
        return {};
    QStringList reasons;
    if (!mayWrite(path))
        reasons << QStringLiteral("il file '%1' non consente la scrittura").arg(path);
    if (!folderWritable(path))
        reasons << QStringLiteral("la cartella '%1' non consente la scrittura").arg(folderOf(path));
    for (const QString &file : logFilesRefusingWriting(path))
        reasons << QStringLiteral("il file '%1' non consente la scrittura").arg(file);
    return reasons.join(QStringLiteral(" e "));
}

QString readOnlyRefusal(const QString &path, const QString &engineText)
{
    const QString reason = readOnlyReason(path);
    return QStringLiteral("Il database si può solo leggere: %1. Nessuna modifica è stata registrata.")
        .arg(reason.isEmpty() ? engineText : reason);
}

} // namespace orvia::db
