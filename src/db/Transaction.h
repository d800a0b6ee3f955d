#pragma once

#include <QString>
#include <memory>

namespace orvia::db {

class Connection;

// A unit of writes that all happen or none do. The outermost transaction is
// BEGIN IMMEDIATE (it takes the write lock at once, waiting through the busy
// timeout), or a plain BEGIN on a database that can only be read, where the
// first write is refused; a transaction opened while another is open on the
// same connection is a savepoint inside it, named by its depth, so that the
// same few texts serve every nested transaction and stay prepared (inside a
// ReadTransaction, which writes nothing, its writes are refused). Rolled
// back on destruction unless committed; transactions end in the reverse order
// of their beginning, as objects of a scope do.
class Transaction
{
public:
    explicit Transaction(Connection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    void rollback();

private:
    // The end of a savepoint: the connection's depth goes back to its parent.
    void leaveSavepoint();

    Connection &m_connection;
    int m_depth = 0;     // 0 for the outermost transaction, 1 for a savepoint inside it, ...
    QString m_savepoint; // empty for the outermost transaction
    bool m_open = true;
};

} // namespace orvia::db
