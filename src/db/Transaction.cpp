#include "db/Transaction.h"

#include "db/Connection.h"

namespace orvia::db {

Transaction::Transaction(Connection &connection)
    : m_connection(connection)
{
    if (m_connection.inTransaction()) {
        // Savepoints nest as the objects do: the innermost open one is the
        // only one of its depth, so its name is enough to tell it.
        m_depth = m_connection.m_savepoints + 1;
        m_savepoint = QStringLiteral("orvia_savepoint_%1").arg(m_depth);
        m_connection.execute(QStringLiteral("SAVEPOINT ") + m_savepoint);
        m_connection.m_savepoints = m_depth;
        return;
    }
    // Whatever was left open of an earlier transaction ended with it.
    m_connection.m_savepoints = 0;
    if (m_connection.isReadOnly()) {
        // Nothing can be written: the work's reads go on, its first write
        // is refused.
        m_connection.execute(QStringLiteral("BEGIN"));
    } else {
        m_connection.execute(QStringLiteral("BEGIN IMMEDIATE"));
    }
}

Transaction::~Transaction()
{
    if (!m_open)
        return;
    try {
        rollback();
    } catch (...) {
        // A destructor must not throw; the engine rolls back an unfinished
        // transaction when the connection closes anyway.
    }
}

void Transaction::commit()
{
    if (!m_open)
        return;
    m_connection.execute(m_savepoint.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + m_savepoint);
    m_open = false;
    leaveSavepoint();
}

void Transaction::rollback()
{
    if (!m_open)
        return;
    m_open = false;
    if (m_savepoint.isEmpty()) {
        if (m_connection.inTransaction())
            m_connection.execute(QStringLiteral("ROLLBACK"));
    } else {
        // Gone whether or not its statements run: a savepoint the engine
        // dropped with a transaction it rolled back is gone all the same.
        leaveSavepoint();
        m_connection.execute(QStringLiteral("ROLLBACK TO ") + m_savepoint);
        m_connection.execute(QStringLiteral("RELEASE ") + m_savepoint);
    }
}

void Transaction::leaveSavepoint()
{
    if (m_depth > 0)
        m_connection.m_savepoints = m_depth - 1;
}

} // namespace orvia::db
