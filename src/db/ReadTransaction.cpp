#include "db/ReadTransaction.h"

#include "db/Connection.h"
#include "db/Error.h"

namespace orvia::db {

ReadTransaction::ReadTransaction(Connection &connection)
    : m_connection(connection)
{
    if (m_connection.inTransaction())
        return;
    try {
        // Deferred: the shared lock comes with the first read, and no write
        // lock ever.
        m_connection.execute(QStringLiteral("BEGIN"));
    } catch (const Error &) {
        // Such a BEGIN touches no file: it fails only where every statement
        // after it fails the same way (the file no longer at its path, the
        // connection closed). The reads then run one by one, and the first
        // meets that failure and is told it as it would be without this.
        return;
    }
    m_began = true;
    m_connection.m_reading = true;
}

ReadTransaction::~ReadTransaction()
{
    if (!m_began)
        return;
    m_connection.m_reading = false;
    // A read that failed may have ended it already (the engine rolls back on
    // some failures); otherwise it ends here, whatever happened inside.
    if (!m_connection.inTransaction())
        return;
    // Nothing was written: committing and rolling back both only let go of
    // the lock. A destructor must not throw; the second is tried when the
    // first fails, so that the lock is never kept.
    try {
        m_connection.execute(QStringLiteral("COMMIT"));
        return;
    } catch (...) {
    }
    try {
        m_connection.execute(QStringLiteral("ROLLBACK"));
    } catch (...) {
        // The engine rolls back an unfinished transaction when the
        // connection closes.
    }
}

} // namespace orvia::db
