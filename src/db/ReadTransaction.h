#pragma once

namespace orvia::db {

class Connection;

// What a window shows at once (a day, a record, a list) read as one state of
// the file. With the rollback journal every statement outside a transaction
// is a transaction of its own: the engine takes and gives back its lock,
// looks for a journal and a log and reads the file's header each time, and
// the file at the path is checked each time; on a network folder each of
// those is a round trip. The statements run while this object lives make one
// transaction, checked once, at its start.
//
// It takes no write lock (a plain BEGIN, not Transaction's BEGIN IMMEDIATE),
// so another program's stores never wait for a window that only reads. Its
// shared lock, from its first read to its end, does hold back another
// program's commit: it spans the reads of one showing only, never a box, a
// user's wait or a write (a statement that would write inside it is refused,
// nothing stored). What it reads is the file as committed, so a connection
// keeps large results read inside it as it keeps those read outside any
// transaction (see Connection::readsCommittedData).
//
// Opened while a transaction is already open on the connection, it joins
// that one and ends nothing. One that cannot begin (the file no longer at its
// path, the connection closed) throws nothing: the reads that follow meet
// that failure and tell it as they would without it. It ends with its scope,
// a read that failed inside it included: it is never left open to hold back
// other programs.
class ReadTransaction
{
public:
    explicit ReadTransaction(Connection &connection);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction &) = delete;
    ReadTransaction &operator=(const ReadTransaction &) = delete;

private:
    Connection &m_connection;
    bool m_began = false; // false when it joined a transaction already open
};

} // namespace orvia::db
