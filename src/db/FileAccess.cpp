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
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

} // namespace

void checkFilePresent(const QString &path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            throw Error(Error::NotADatabase, QStringLiteral("Impossibile trovare il file '%1'.").arg(path));
        const QString reason = error == EACCES ? QStringLiteral("permesso negato")
                                               : QString::fromLocal8Bit(std::strerror(error));
        throw Error(SQLITE_CANTOPEN, QStringLiteral("Impossibile raggiungere il file '%1': %2.").arg(path, reason));
    }
    if (S_ISDIR(status.st_mode))
        throw Error(Error::NotADatabase, QStringLiteral("Impossibile trovare il file '%1'.").arg(path));
}

bool folderWritable(const QString &path)
{
    return mayWrite(folderOf(path));
}

bool mayOnlyBeRead(const QString &path)
{
    return !mayWrite(path) || !folderWritable(path);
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
    return reasons.join(QStringLiteral(" e "));
}

QString readOnlyRefusal(const QString &path, const QString &engineText)
{
    const QString reason = readOnlyReason(path);
    return QStringLiteral("Il database si può solo leggere: %1. Nessuna modifica è stata registrata.")
        .arg(reason.isEmpty() ? engineText : reason);
}

} // namespace orvia::db
