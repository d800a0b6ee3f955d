#include "db/Error.h"

#include <sqlcipher/sqlite3.h>

namespace orvia::db {

Error::Error(long number, const QString &description)
    : std::runtime_error(description.toStdString())
    , m_number(number)
    , m_description(description)
{
}

bool Error::isTransient() const
{
    // The engine's extended codes carry its primary code in their low byte;
    // none of the layer's own numbers (negative, or in the 3000s) ends in one
    // of these.
    if (m_number <= 0 || m_number > 0xffff)
        return false;
    switch (m_number & 0xff) {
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

} // namespace orvia::db
