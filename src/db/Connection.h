#pragma once

#include "db/OwnUpdates.h"
#include "db/ReadMemo.h"
#include "db/TableShape.h"
#include "db/TableUse.h"
#include "db/TextList.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace orvia::db {

// One open database file. Every statement binds its values as positional "?"
// parameters; no SQL text is ever built from a value. Statements are
// finalised as soon as their rows are read, so a later write on the same
// connection never meets a table locked by an unfinished read.
class Connection
{
public:
    // What a file must hold to be accepted.
    enum class Expect {
        MainDatabase, // the program's tables (a file without them fails like a non-database)
        AnyDatabase,  // any readable database (system database, tools)
    };

    // Opens an existing file only: an empty or missing path, or a folder,
    // fails and creates nothing. The key is the SQLCipher passphrase; an
    // encrypted file opened without its key, or with a wrong one, fails with
    // Error::PasswordRefused; a file its permissions keep the user from
    // reading fails saying so (Error::isPermissionRefused); anything else
    // fails with another number and a text in the user's words
    // (Error::fromEngine; Error::isTransient tells a file that cannot be
    // reached now). Waits up to five seconds for a lock held by another
    // connection. The database uses the engine's rollback journal, never
    // its write-ahead log: a file an earlier run or another program left in
    // that mode is brought back to the rollback journal when it may be
    // written and no other program has it open, and is otherwise used as
    // it stands for this connection (see useRollbackJournal). A file that
    // may only be read, or one in a folder that may not be written, opens
    // for reading (see isReadOnly); the log's files that a reading session
    // left beside a file that may be written again are given the file's
    // permissions (see restoreLogPermissions). A main database made by an
    // earlier version, when it can be written, is brought up to date (see
    // upgradeMainDatabase).
    static std::shared_ptr<Connection> open(const QString &path, const QString &key = {},
                                            Expect expect = Expect::MainDatabase);

    // Creates a new database file (encrypted when a key is given) and runs
    // the schema script in it. Refuses a path that already exists.
    static void createDatabase(const QString &path, const QString &key, const QString &schemaSql);

    // The SQLCipher version the program is linked to; empty when the engine
    // is plain SQLite, which would silently ignore keys.
    static QString cipherVersion();

    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Runs one statement; returns the number of rows it changed.
    int execute(const QString &sql, const QVariantList &params = {});
    // The first column of the first row, or Null when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &params = {});
    // Every row of a query, values as the engine stores them (integer as
    // qlonglong, real as double, text as QString, Null as a null QVariant).
    QList<QVariantList> query(const QString &sql, const QVariantList &params = {});
    // The same, a text whose bytes would store back as others (see RawText)
    // given as those bytes: for names bound back to meet, or to join, the
    // rows they were read from.
    QList<QVariantList> queryAsHeld(const QString &sql, const QVariantList &params = {});
    // The first column of every row as text, each as the value query gives
    // would turn into text (Null as a null text), read straight into one
    // block: a long list of days is read without a row of values, or a
    // string, per day.
    TextList queryTexts(const QString &sql, const QVariantList &params = {});
    // Runs a script of several statements without parameters (schema files).
    void executeScript(const QString &sql);

    qint64 lastInsertRowId() const;
    // True while a transaction is open on this connection.
    bool inTransaction() const;
    // Whether what this connection reads now is the file as committed, as
    // any other program reads it: outside a transaction, or inside a read
    // transaction (see ReadTransaction), which writes nothing. Inside a
    // write transaction a read may meet the transaction's own changes, which
    // a rollback would take back.
    bool readsCommittedData() const;

    // Closes the file. A connection whose file is no longer the one at its
    // path and that has the write-ahead log or a journal open (a file it
    // found held in that mode by another program) is not closed by the
    // engine, whose close would copy that log into the file opened and
    // delete the log's files at the path, those of the file now there: it
    // is left open, unused, until the process ends, which lets go of its
    // files without writing.
    void close();
    bool isOpen() const;
    // True when the database can only be read: every write then fails with
    // an Error that names the reason (the file or its folder refuses
    // writing), and nothing is changed.
    bool isReadOnly() const;
    QString path() const;

    // The key and column types of a table, read from the schema at the
    // table's first use and kept; read again after any change of the schema,
    // by this connection or another. Throws Error when the read fails.
    TableShape tableShape(const QString &table);
    // Forgets the table shapes and prepared statements kept when the schema
    // has changed since, by this connection or another, and brings the
    // engine's own copy of the schema up to date, so that the statements
    // prepared next have today's columns.
    void followSchema();
    // The table's shape as of the last followSchema(), for a reader that has
    // just followed the schema and would otherwise ask again for each table.
    TableShape followedTableShape(const QString &table);

    // Large results read through this connection, kept while the tables
    // they read are unchanged (see ReadMemo), and the file's state to check
    // them against: a stamp read again differs once another connection has
    // committed a change or the schema has changed.
    ReadMemo &readMemo() { return m_readMemo; }
    ReadMemo::Stamp readStamp();
    // The SQL of every view of the main database as of the last
    // followSchema(): inside a read that followed the schema, those of the
    // rows it reads. Read once for each version of the schema.
    const ViewDefinitions &followedViewDefinitions();
    // Frees the kept results dropped since the last call (see
    // ReadMemo::releaseDropped).
    void releaseDroppedResults() { m_readMemo.releaseDropped(); }

    // A statement of this connection is about to run a step; whether it may
    // write. A statement that starts while no transaction is open begins one
    // (BEGIN is such a statement too): before it, the engine is asked
    // whether the file at the database's path is still the one opened. Once
    // it is not (another program deleted, moved or replaced it), that
    // statement and every later one is refused with Error::FileMoved before
    // anything is read or written: a read of the old file could take the
    // journal or log of the file now at the path for its own.
    // What that guarantees, and no more: no transaction begins on a file
    // found no longer at its path, and a write transaction during which the
    // file was moved commits nothing (its commit is refused, and the engine
    // rolls its changes back out of the file opened). Inside a transaction
    // nothing is asked again: its reads go on in the file it began on, as
    // that file stood at its first read, and a journal it wrote meanwhile
    // stands at the path beside the file now there until the rollback
    // deletes it, so another program opening that file meanwhile may take
    // the journal for its own. A move between the question and the
    // transaction's first lock is seen by the next transaction.
    // A statement that may write is refused inside a read transaction (see
    // ReadTransaction), before it runs.
    void stepping(sqlite3_stmt *statement, bool mayWrite);
    // A statement is about to be prepared, which may read the schema from
    // the file: refused as a statement's step is (see stepping).
    void preparing();
    // A statement of this connection has made a step, done or failed: once
    // no transaction is open, the rows its statements updated are told to
    // the recordsets holding them (see OwnUpdates).
    void stepped();
    // The recordsets that hold rows this connection's statements may update.
    OwnUpdates &ownUpdates() { return m_ownUpdates; }

    // The engine's handle, for the classes of this layer.
    sqlite3 *handle() const;
    // A prepared statement and what is known of its tables.
    struct CachedStatement
    {
        sqlite3_stmt *statement = nullptr;
        StatementTables tables;
        quint64 givenBack = 0; // when it was last given back, for the eviction
    };
    // Prepared statements kept for reuse by Statement: a statement is taken
    // out while in use and given back reset, holding no lock. A statement
    // not kept comes back null, and its caller prepares it. A full cache
    // drops the statement given back longest ago.
    CachedStatement takeCachedStatement(const QString &sql);
    void giveBackStatement(const QString &sql, CachedStatement statement);
    // How many statements this connection has had to prepare since it
    // opened: every text taken that was not kept counts once.
    int preparedStatements() const { return m_prepared; }
    // Where what the engine's authorizer reports goes from now on: the
    // tables of the statement being prepared or run (running may prepare it
    // anew), or nowhere. Answers where it went before.
    StatementTables *collectTablesInto(StatementTables *tables);
    // A statement of this connection has changed these tables (in lower
    // case; none named: any table): kept results that read them go. A
    // change of the temp schema (sqlite_temp_master) drops them all.
    void tablesChanged(const QStringList &tables);
    // Whether temporary tables, views, indexes or triggers exist on this
    // connection: any table name may then stand for one of them, and no
    // result is kept. Asked of the engine only after this connection has
    // changed its temp schema.
    bool holdsTempObjects();

private:
    // Names its savepoints by their depth, which it keeps here.
    friend class Transaction;
    // Marks the transaction it begins as one that only reads.
    friend class ReadTransaction;

    Connection(sqlite3 *db, const QString &path);
    // The rows of query, or of queryAsHeld.
    QList<QVariantList> rowsOf(const QString &sql, const QVariantList &params, bool asHeld);
    static int authorize(void *connection, int action, const char *first, const char *second, const char *database,
                         const char *trigger);
    static int committing(void *connection);
    static void rowWritten(void *connection, int operation, const char *database, const char *table,
                           long long rowId);
    // Brings a file in write-ahead-log mode back to the rollback journal,
    // or leaves it as it stands (see open).
    void useRollbackJournal();
    // Throws Error::FileMoved when the file at the database's path is no
    // longer the one opened, asking the engine outside a transaction only
    // until it is found so.
    void checkFileAtPath();
    bool fileMoved();
    // Throws when a read transaction is open: it must not write.
    void refuseWriteWhileReading() const;
    void tempSchemaChanged();

    sqlite3 *m_db;
    QString m_path;
    QHash<QString, CachedStatement> m_statements;
    quint64 m_givenBack = 0; // statements given back so far
    int m_prepared = 0;
    int m_savepoints = 0; // savepoints open inside the transaction now open
    StatementTables *m_collecting = nullptr;
    QHash<QString, TableShape> m_shapes; // by table name in lower case
    std::optional<ViewDefinitions> m_views; // until the schema changes
    qlonglong m_schema = -1;             // the schema version shapes and statements were kept at
    bool m_tempObjectsMayExist = false;  // the temp schema was changed since it was last found empty
    ReadMemo m_readMemo;
    OwnUpdates m_ownUpdates;
    bool m_writing = false;       // a statement that may write ran in the transaction now open
    bool m_reading = false;       // the transaction now open is a ReadTransaction's
    bool m_scriptRunning = false; // inside executeScript, whose statements are not followed one by one
    bool m_moved = false;         // the file was found no longer at its path
};

} // namespace orvia::db
