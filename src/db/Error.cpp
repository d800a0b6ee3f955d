#include "db/Error.h"

#include "db/FileAccess.h"

#include <QFileInfo>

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

// A file beside the database that this user may not write: whoever owns it
// can let the engine finish with it, and removing it could lose what it
// holds.
Error journalRefused(const QString &path, const QString &journal)
{
    const QFileInfo file(journal);
    const QString owner = file.owner().isEmpty() ? QString::number(file.ownerId()) : file.owner();
    return Error(SQLITE_PERM,
                 QStringLiteral("Impossibile aprire il database '%1': il file '%2', lasciato accanto al database "
                                "dall'utente '%3', non può essere scritto da questo utente. L'utente '%3' apra e "
                                "chiuda Orvia su questo database, oppure dia a questo utente il permesso di scrivere "
                                "il file; non cancellarlo: può contenere modifiche non ancora scritte nel database.")
                     .arg(path, journal, owner));
}

} // namespace

Error Error::fromEngine(long number, const QString &path, const QString &engineText)
{
    // A store into a file no longer at the database's path: refused by the
    // engine itself where it would open a rollback journal beside it, by the
    // connection's commit hook otherwise.
    if (number == SQLITE_READONLY_DBMOVED || number == SQLITE_CONSTRAINT_COMMITHOOK)
        return fileMoved(path);
    switch (engineCode(number)) {
    case SQLITE_READONLY:
        return Error(number, readOnlyRefusal(path, engineText));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Error(number, QStringLiteral("Il database '%1' è in uso da un altro programma, che lo sta "
                                            "modificando: riprovare tra qualche istante e, se il problema resta, "
                                            "chiudere gli altri programmi che usano il database.")
                                 .arg(path));
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Error(number, QStringLiteral("Il file del database '%1' è danneggiato: chiudere ogni Orvia e "
                                            "ripristinare una copia di sicurezza del database.")
                                 .arg(path));
    case SQLITE_CANTOPEN: {
        const QString journal = journalRefusingWriting(path);
        if (!journal.isEmpty())
            return journalRefused(path, journal);
        const QString reason = readOnlyReason(path);
        if (!reason.isEmpty()) {
            return Error(SQLITE_PERM, QStringLiteral("Impossibile aprire il database '%1': %2. Per aprirlo il "
                                                     "database deve scrivere i suoi file di appoggio: dare a "
                                                     "questo utente il permesso di scrittura.")
                                          .arg(path, reason));
        }
        return Error(number, QStringLiteral("Impossibile aprire il file del database '%1': il file o la sua "
                                            "cartella non si possono raggiungere ora. Controllare che il disco o "
                                            "la cartella di rete del database siano collegati, poi riprovare.")
                                 .arg(path));
    }
    default:
        return Error(number, engineText);
    }
}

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
    if (number == RowChanged || transient(number))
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
