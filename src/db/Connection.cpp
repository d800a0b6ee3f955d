#include "db/Connection.h"

#include "db/Error.h"
#include "db/FileAccess.h"
#include "db/FileKind.h"
#include "db/MainDatabaseUpgrade.h"
#include "db/Statement.h"

#include <QFile>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QUrl>

#include <algorithm>
#include <utility>
#include <vector>

#include <sqlcipher/sqlite3.h>

namespace orvia::db {

namespace {

constexpr int busyTimeoutMs = 5000;
constexpr int cachedStatements = 64;
// A table every main database holds.
const QString mainTable = QStringLiteral("SchedaPranzo");

Error passwordRefused()
{
    return Error(Error::PasswordRefused, QStringLiteral("Password non valida."));
}

Error notADatabase(const QString &path, const QString &detail)
{
    return Error(Error::NotADatabase,
                 QStringLiteral("Formato di database non riconosciuto: '%1' (%2).").arg(path, detail));
}

// Opens the engine on a file name (a path, or a URI with SQLITE_OPEN_URI)
// and sets the key; the handle is closed again when an error is thrown.
sqlite3 *openHandle(const QByteArray &name, const QString &key, int flags)
{
    sqlite3 *db = nullptr;
    // A connection is used by one thread only (the program has no other), so
    // it goes without the engine's lock around every call: reading a value of
    // a row would otherwise take and give back a mutex each time.
    const int rc = sqlite3_open_v2(name.constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const Error error = engineError(db, rc);
        sqlite3_close(db);
        throw error;
    }
    if (!key.isEmpty()) {
        const QByteArray bytes = key.toUtf8();
        const int keyRc = sqlite3_key(db, bytes.constData(), int(bytes.size()));
        if (keyRc != SQLITE_OK) {
            const Error error = engineError(db, keyRc);
            sqlite3_close(db);
            throw error;
        }
    }
    sqlite3_busy_timeout(db, busyTimeoutMs);
    return db;
}

// How an existing file is opened. A database whose folder may not be written
// is opened for reading: the engine could make no journal there. One left in
// write-ahead-log mode (by an earlier version or another program) that may
// only be read is one this engine may fail to read at all: it needs the log
// and its index beside the file, writable, which a read-only folder cannot
// take, and which a session of another user, or one that could only read,
// may have left as read-only as its file. With no pages waiting in the log,
// the file alone holds the whole database, and it is then read as a file
// that does not change.
enum class Access { ReadWrite, ReadOnly, Unchanging };

sqlite3 *openExisting(const QString &path, const QString &key, Access access)
{
    switch (access) {
    case Access::ReadWrite:
        // A file that may only be read is opened for reading by the engine itself.
        return openHandle(QFile::encodeName(path), key, SQLITE_OPEN_READWRITE);
    case Access::ReadOnly:
        return openHandle(QFile::encodeName(path), key, SQLITE_OPEN_READONLY);
    case Access::Unchanging:
        return openHandle("file:" + QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/")
                              + "?immutable=1",
                          key, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    }
    return nullptr;
}

// The first read, where a wrong key, a non-database or a lock shows.
void probe(Connection &connection)
{
    connection.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
}

} // namespace

Connection::Connection(sqlite3 *db, const QString &path)
    : m_db(db)
    , m_path(path)
{
    // The engine reports every table a statement may change while it
    // prepares it, the changes of its triggers included.
    sqlite3_set_authorizer(m_db, &Connection::authorize, this);
    // The guard of a write transaction against a file moved while it ran.
    // The engine keeps one commit hook per connection, and a hook set later
    // would silently replace this one and let such commits through: this is
    // the only place that sets one.
    sqlite3_commit_hook(m_db, &Connection::committing, this);
    sqlite3_update_hook(m_db, &Connection::rowWritten, this);
}

void Connection::rowWritten(void *connection, int operation, const char *, const char *table, long long rowId)
{
    static_cast<Connection *>(connection)->m_ownUpdates.rowWritten(operation == SQLITE_UPDATE, table, rowId);
}

void Connection::stepped()
{
    // Told once the transaction is over: the rows are then read as the file
    // holds them for good, whether it committed or rolled back.
    if (m_ownUpdates.waiting() && !inTransaction())
        m_ownUpdates.tell();
}

bool Connection::fileMoved()
{
    if (!m_moved) {
        // The engine compares the file it holds open with the one the path
        // names now. Once they differ, they are taken to differ for good.
        int moved = 0;
        m_moved = sqlite3_file_control(m_db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0;
    }
    return m_moved;
}

void Connection::checkFileAtPath()
{
    if (m_db && !inTransaction() && fileMoved())
        throw Error::fileMoved(QString::fromUtf8(sqlite3_db_filename(m_db, "main")));
}

void Connection::preparing()
{
    checkFileAtPath();
}

void Connection::refuseWriteWhileReading() const
{
    // Its shared lock would have to become the write lock while other
    // programs wait on it, and what a showing reads would no longer be the
    // file as committed.
    if (m_reading) {
        throw Error(Error::InvalidOperation,
                    QStringLiteral("Scrittura rifiutata: durante la lettura di ciò che una finestra mostra il "
                                   "database non si modifica. Nulla è stato registrato."));
    }
}

void Connection::stepping(sqlite3_stmt *statement, bool mayWrite)
{
    // A statement that has already stepped goes on in the transaction its
    // first step began.
    if (!sqlite3_stmt_busy(statement))
        checkFileAtPath();
    if (mayWrite)
        refuseWriteWhileReading();
    // With no transaction open, the one that wrote before has ended.
    m_writing = (m_writing && inTransaction()) || mayWrite;
}

int Connection::committing(void *connection)
{
    auto *self = static_cast<Connection *>(connection);
    // A transaction that only read (begun to write, as Transaction begins)
    // stores nothing: it commits wherever the file is. One that wrote
    // commits only into the file at the path.
    if (!self->m_writing && !self->m_scriptRunning)
        return 0;
    // Non-zero turns the commit into a rollback: the statement that
    // committed fails with SQLITE_CONSTRAINT_COMMITHOOK (see
    // Error::fromEngine).
    return self->fileMoved() ? 1 : 0;
}

void Connection::useRollbackJournal()
{
    // The write-ahead log keeps its pages and their index in files beside
    // the database ("-wal", "-shm"), which its shared memory allows only on
    // one computer, and which every program takes for the log of whatever
    // file stands at the path: a backup put there, or a file a
    // folder-syncing program writes, would be read through the old file's
    // log. The switch to the rollback journal copies the log into the file
    // and removes its files; it needs the file alone, and another program
    // that has it open in that mode holds a lock on it for as long. The
    // engine asks for that lock once, without the busy wait, and answers
    // busy at once, so the start never waits on it. The file is then used
    // as it stands for this connection, through its log: reads and writes
    // go on, the file at the path is checked before each transaction as
    // always, and the next opening that finds the file alone brings it back
    // to the rollback journal.
    try {
        query(QStringLiteral("PRAGMA journal_mode = DELETE"));
    } catch (const Error &) {
        // Kept as it stands, as said above.
    }
}

int Connection::authorize(void *connection, int action, const char *first, const char *second, const char *,
                          const char *)
{
    if (StatementTables *tables = static_cast<Connection *>(connection)->m_collecting)
        tables->note(action, first, second);
    return SQLITE_OK;
}

StatementTables *Connection::collectTablesInto(StatementTables *tables)
{
    return std::exchange(m_collecting, tables);
}

Connection::~Connection()
{
    close();
}

std::shared_ptr<Connection> Connection::open(const QString &path, const QString &key, Expect expect)
{
    if (path.trimmed().isEmpty())
        throw Error(Error::NotADatabase, QStringLiteral("Nessun file di database indicato."));
    checkFilePresent(path);
    // What a session that could only read left beside a file that may now
    // be written would keep it from being written.
    restoreLogPermissions(path);

    // No SQLITE_OPEN_CREATE: opening never makes a new file.
    Access access = folderWritable(path) ? Access::ReadWrite : Access::ReadOnly;
    std::shared_ptr<Connection> connection(new Connection(openExisting(path, key, access), path));
    try {
        try {
            probe(*connection);
        } catch (const Error &error) {
            // A log's file the engine could not open or make is told as
            // refused by permissions.
            const int code = int(error.number() & 0xff);
            if ((code != SQLITE_CANTOPEN && code != SQLITE_IOERR && code != SQLITE_PERM) || !mayOnlyBeRead(path)
                || walHoldsPages(path))
                throw;
            connection->close();
            access = Access::Unchanging;
            connection.reset(new Connection(openExisting(path, key, access), path));
            probe(*connection);
        }
    } catch (const Error &error) {
        connection->close();
        if ((error.number() & 0xff) != SQLITE_NOTADB)
            throw;
        switch (classifyFile(path)) {
        case FileKind::Encrypted:
            throw passwordRefused();
        case FileKind::PlainDatabase:
            // A key given for a file that has none: open it as it is.
            if (!key.isEmpty())
                return open(path, QString(), expect);
            // The engine's reason, in the user's words: the file is damaged.
            throw Error(Error::NotADatabase, error.description());
        case FileKind::NotADatabase:
            throw notADatabase(path, QStringLiteral("il file non è un database"));
        }
    }
    if (expect == Expect::MainDatabase) {
        const QVariant tables = connection->scalar(
            QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
            {mainTable});
        if (tables.toInt() == 0) {
            connection->close();
            throw notADatabase(path, QStringLiteral("manca la tabella %1").arg(mainTable));
        }
    }
    // A file that may only be read is read as it stands.
    if (!connection->isReadOnly())
        connection->useRollbackJournal();
    connection->execute(QStringLiteral("PRAGMA synchronous = FULL"));
    if (expect == Expect::MainDatabase && !connection->isReadOnly())
        upgradeMainDatabase(*connection);
    return connection;
}

void Connection::createDatabase(const QString &path, const QString &key, const QString &schemaSql)
{
    if (path.trimmed().isEmpty())
        throw Error(Error::NotADatabase, QStringLiteral("Nessun file di database indicato."));
    if (QFileInfo::exists(path))
        throw Error(Error::InvalidOperation, QStringLiteral("Il file '%1' esiste già.").arg(path));
    sqlite3 *db = openHandle(QFile::encodeName(path), key, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    Connection connection(db, path);
    try {
        connection.executeScript(schemaSql);
        connection.close();
    } catch (const Error &) {
        connection.close();
        QFile::remove(path);
        throw;
    }
}

QString Connection::cipherVersion()
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return {};
    }
    Connection memory(db, QStringLiteral(":memory:"));
    try {
        return memory.scalar(QStringLiteral("PRAGMA cipher_version")).toString();
    } catch (const Error &) {
        return {};
    }
}

int Connection::execute(const QString &sql, const QVariantList &params)
{
    Statement statement(*this, sql);
    statement.bind(params);
    while (statement.step()) {
    }
    return sqlite3_changes(m_db);
}

QVariant Connection::scalar(const QString &sql, const QVariantList &params)
{
    Statement statement(*this, sql);
    statement.bind(params);
    return statement.step() ? statement.value(0) : QVariant();
}

QList<QVariantList> Connection::query(const QString &sql, const QVariantList &params)
{
    return rowsOf(sql, params, false);
}

QList<QVariantList> Connection::queryAsHeld(const QString &sql, const QVariantList &params)
{
    return rowsOf(sql, params, true);
}

QList<QVariantList> Connection::rowsOf(const QString &sql, const QVariantList &params, bool asHeld)
{
    Statement statement(*this, sql);
    statement.bind(params);
    QList<QVariantList> rows;
    while (statement.step()) {
        // Counted once the statement reads: a statement prepared before a
        // change of the schema is prepared anew at its first step.
        const int columns = statement.columnCount();
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row.append(asHeld ? statement.heldValue(c) : statement.value(c));
        rows.append(row);
    }
    return rows;
}

TextList Connection::queryTexts(const QString &sql, const QVariantList &params)
{
    Statement statement(*this, sql);
    statement.bind(params);
    TextList texts;
    while (statement.step())
        statement.appendText(0, texts);
    return texts;
}

void Connection::executeScript(const QString &sql)
{
    if (!m_db)
        throw Error(Error::InvalidOperation, QStringLiteral("La connessione al database è chiusa."));
    checkFileAtPath();
    refuseWriteWhileReading();
    int rc = SQLITE_OK;
    {
        // Any of its statements may write and commit.
        const QScopedValueRollback<bool> running(m_scriptRunning, true);
        rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    }
    // A script's statements are not followed one by one: it may have changed
    // any table, the temp schema included.
    tempSchemaChanged();
    if (rc != SQLITE_OK) {
        const Error error = engineError(m_db, rc);
        stepped();
        throw error;
    }
    stepped();
}

qint64 Connection::lastInsertRowId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

bool Connection::inTransaction() const
{
    return m_db && !sqlite3_get_autocommit(m_db);
}

bool Connection::readsCommittedData() const
{
    return !inTransaction() || m_reading;
}

void Connection::tablesChanged(const QStringList &tables)
{
    if (tables.contains(tempSchemaTable))
        tempSchemaChanged();
    else
        m_readMemo.forget(tables);
}

void Connection::tempSchemaChanged()
{
    // A temporary table or view may now stand in for a table of the same
    // name that a kept result read, and for the tables whose shapes are
    // kept.
    m_readMemo.forget({});
    m_schema = -1;
    m_tempObjectsMayExist = true;
}

bool Connection::holdsTempObjects()
{
    if (m_tempObjectsMayExist)
        m_tempObjectsMayExist = scalar(QStringLiteral("SELECT count(*) FROM sqlite_temp_master")).toLongLong() > 0;
    return m_tempObjectsMayExist;
}

ReadMemo::Stamp Connection::readStamp()
{
    return {scalar(QStringLiteral("PRAGMA data_version")).toLongLong(),
            scalar(QStringLiteral("PRAGMA schema_version")).toLongLong()};
}

const ViewDefinitions &Connection::followedViewDefinitions()
{
    if (!m_views) {
        ViewDefinitions views;
        for (const QVariantList &view :
             query(QStringLiteral("SELECT name, sql FROM main.sqlite_master WHERE type = 'view'")))
            views.insert(nameKey(view.at(0).toString()), view.at(1).toString());
        m_views = std::move(views);
    }
    return *m_views;
}

void Connection::followSchema()
{
    // The engine counts every change of the schema; reading the count is
    // far cheaper than reading a table's columns.
    const qlonglong schema = scalar(QStringLiteral("PRAGMA schema_version")).toLongLong();
    if (schema == m_schema)
        return;
    // The engine reads a schema changed by another connection only when a
    // statement that reads a table finds it changed; until then it prepares
    // statements with the columns it read before. A read of the schema's
    // own table brings it up to date.
    scalar(QStringLiteral("SELECT 1 FROM sqlite_master LIMIT 0"));
    m_shapes.clear();
    m_views.reset();
    // A kept statement would still answer with the columns it was prepared
    // with until its first step.
    for (const CachedStatement &cached : std::as_const(m_statements))
        sqlite3_finalize(cached.statement);
    m_statements.clear();
    m_schema = schema;
}

TableShape Connection::tableShape(const QString &table)
{
    followSchema();
    return followedTableShape(table);
}

TableShape Connection::followedTableShape(const QString &table)
{
    const QString name = table.toLower();
    const auto known = m_shapes.constFind(name);
    if (known != m_shapes.constEnd())
        return known.value();
    const TableShape shape = TableShape::read(*this, table);
    m_shapes.insert(name, shape);
    return shape;
}

Connection::CachedStatement Connection::takeCachedStatement(const QString &sql)
{
    CachedStatement cached = m_statements.take(sql);
    if (!cached.statement)
        ++m_prepared;
    return cached;
}

void Connection::giveBackStatement(const QString &sql, CachedStatement statement)
{
    if (!m_db || m_statements.contains(sql)) {
        sqlite3_finalize(statement.statement);
        return;
    }
    // A full cache makes room, so that the statements of a long session's
    // later work are kept too, not only its first ones; the one unused
    // longest goes, so that statements in use at every turn of a loop stay.
    if (m_statements.size() >= cachedStatements) {
        const auto evicted = std::min_element(m_statements.begin(), m_statements.end(),
                                              [](const CachedStatement &a, const CachedStatement &b) {
                                                  return a.givenBack < b.givenBack;
                                              });
        sqlite3_finalize(evicted->statement);
        m_statements.erase(evicted);
    }
    statement.givenBack = ++m_givenBack;
    m_statements.insert(sql, std::move(statement));
}

namespace {

// Whether the connection has the write-ahead log, or a rollback journal, of
// its file open (the journal only inside a transaction).
bool journalOpen(sqlite3 *db)
{
    sqlite3_file *journal = nullptr;
    return sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &journal) == SQLITE_OK && journal
           && journal->pMethods;
}

// Connections whose close would write into a file no longer at its path
// (see Connection::close). The engine this program links (SQLite 3.15)
// cannot be told to close without copying the log (that came with 3.16,
// SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE). Kept where they stay reachable.
void leaveOpenUntilTheProcessEnds(sqlite3 *db)
{
    static auto *const leftOpen = new std::vector<sqlite3 *>;
    leftOpen->push_back(db);
}

} // namespace

void Connection::close()
{
    for (const CachedStatement &cached : std::as_const(m_statements))
        sqlite3_finalize(cached.statement);
    m_statements.clear();
    m_readMemo = ReadMemo();
    if (m_db) {
        if (journalOpen(m_db) && fileMoved())
            leaveOpenUntilTheProcessEnds(m_db);
        else
            sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

bool Connection::isReadOnly() const
{
    return m_db && sqlite3_db_readonly(m_db, "main") == 1;
}

bool Connection::isOpen() const
{
    return m_db != nullptr;
}

QString Connection::path() const
{
    return m_path;
}

sqlite3 *Connection::handle() const
{
    return m_db;
}

} // namespace orvia::db
