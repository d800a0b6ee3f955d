/*
 * Answers, from the file system and as this process's user, whether a database file and the
 * engine's files beside it may be read or written. It turns what it finds into Error or into
 * reasons the user can read. mayOnlyBeRead, restoreLogPermissions and readOnlyReason all use
 * logFilesRefusingWriting, so they agree on which "-wal" and "-shm" files block writing.
 * checkFilePresent throws, while the other functions return flags, names or texts.
 */
#include "db/FileAccess.h"

#include "db/Error.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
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
    // access() checks against the real user ID and fails for a missing path too, so a path that
    // does not exist counts as not writable.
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
        // Missing log files are not listed; only existing ones that cannot be written are.
        if (QFileInfo::exists(file) && !mayWrite(file))
            refusing << file;
    }
    return refusing;
}

} // namespace

void checkFilePresent(const QString &path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        // errno is saved at once, before later calls can overwrite it.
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
    // Only EACCES counts as refused reading; any other access() failure passes, and the open
    // itself decides.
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

void restoreLogPermissions(const QString &path)
{
    struct stat file {};
    // Nothing is changed unless the database and its folder may be written and the database's mode
    // can be read to copy from.
    if (!mayWrite(path) || !folderWritable(path) || ::stat(QFile::encodeName(path).constData(), &file) != 0)
        return;
    for (const QString &log : logFilesRefusingWriting(path)) {
        const QByteArray name = QFile::encodeName(log);
        struct stat status {};
        // One that cannot be given them stays, and the database opens for
        // reading, or fails naming it.
        if (::stat(name.constData(), &status) == 0 && status.st_uid == ::geteuid())
            ::chmod(name.constData(), file.st_mode & 0777);
    }
}

QString journalRefusingWriting(const QString &path)
{
    for (const QString &file : QStringList{path + QStringLiteral("-journal")} + logFiles(path)) {
        if (QFileInfo::exists(file) && !mayWrite(file))
            return file;
    }
    return {};
}

bool walHoldsPages(const QString &path)
{
    // A missing "-wal" file reports size 0, so it counts as holding no pages.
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
    // Several reasons form one clause list: a read-only file in a read-only folder gives two
    // reasons joined by " e ".
    return reasons.join(QStringLiteral(" e "));
}

QString readOnlyRefusal(const QString &path, const QString &engineText)
{
    const QString reason = readOnlyReason(path);
    return QStringLiteral("Il database si può solo leggere: %1. Nessuna modifica è stata registrata.")
        .arg(reason.isEmpty() ? engineText : reason);
}

} // namespace orvia::db
