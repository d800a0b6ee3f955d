#include "db/Error.h"

#include <sqlcipher/sqlite3.h>

namespace orvia::db {

static_assert(Error::FileMoved == SQLITE_READONLY_DBMOVED);

Error::Error(long number, const QString &description)
    : std::runtime_error(description.toStdString())
    , m_number(number)
    , m_description(description)
{
}

Error Error::fileMoved(const QString &path)
{
    // Every window's box around it says that nothing was stored.
    return Error(FileMoved, QStringLiteral("Il file del database '%1' non è più quello aperto: un altro programma "
                                           "l'ha spostato, cancellato o sostituito.")
                                .arg(path));
}

Error Error::rowChangedElsewhere()
{
    return Error(RowChanged, QStringLiteral("Un altro programma ha modificato la riga dopo che è stata mostrata; ora "
                                            "è mostrata com'è nel database. Nessuna modifica è stata registrata."));
}

Error Error::rowDeletedElsewhere()
{
    return Error(RowChanged, QStringLiteral("La riga è stata eliminata dal database dopo che è stata mostrata. "
                                            "Nessuna modifica è stata registrata."));
}

namespace {

// The engine's primary result code of a number. The engine's extended codes
// carry it in their low byte; none of the layer's own numbers (negative, or
// in the 3000s) ends in one of the codes asked for.
int engineCode(long number)
{
    return number <= 0 || number > 0xffff ? 0 : int(number & 0xff);
}

bool transient(long number)
{
    switch (engineCode(number)) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_PROTOCOL:
        return true;
    default:
        return false;
    }
}

} // namespace

bool Error::isTransient() const
{
    return transient(m_number);
}

bool Error::isPermissionRefused() const
{
    return engineCode(m_number) == SQLITE_PERM;
}

bool Error::isDatabaseRefusal(long number)
{
    if (number == RowChanged || number == FileMoved || transient(number))
        return true;
    switch (engineCode(number)) {
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return true;
    default:
        return false;
    }
}

} // namespace orvia::db
