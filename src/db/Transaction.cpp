#include "db/Transaction.h"

#include "db/Connection.h"

#include <atomic>

namespace orvia::db {

namespace {

QString nextSavepointName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("orvia_savepoint_%1").arg(++counter);
}

} // namespace

Transaction::Transaction(Connection &connection)
    : m_connection(connection)
{
    if (m_connection.inTransaction()) {
        m_savepoint = nextSavepointName();
        m_connection.execute(QStringLiteral("SAVEPOINT ") + m_savepoint);
    } else if (m_connection.isReadOnly()) {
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
        m_connection.execute(QStringLiteral("ROLLBACK TO ") + m_savepoint);
        m_connection.execute(QStringLiteral("RELEASE ") + m_savepoint);
    }
}

} // namespace orvia::db
