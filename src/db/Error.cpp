#include "db/Error.h"

#include <sqlcipher/sqlite3.h>

namespace orvia::db {

Error::Error(long number, const QString &description)
    : std::runtime_error(description.toStdString())
    , m_number(number)
    , m_description(description)
{
}

namespace {

// The engine's extended codes carry its primary code in their low byte; none
// of the layer's own numbers (negative, or in the 3000s) is taken for one.
int engineCode(long number)
{
    return number <= 0 || number > 0xffff ? -1 : int(number & 0xff);
}

bool transient(long number)
{
    switch (engineCode(number)) {
    case SQLITE_PERM:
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

bool Error::isDatabaseRefusal(long number)
{
    if (number == RowChanged || transient(number))
        return true;
    switch (engineCode(number)) {
    case SQLITE_READONLY:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return true;
    default:
        return false;
    }
}

} // namespace orvia::db
