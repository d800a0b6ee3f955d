#pragma once

#include <QString>
#include <QStringList>

#include <optional>

struct sqlite3;

namespace orvia::db {

// The tables a query reads, as its plan opens them.
struct TablesRead
{
    // False when the query may read what no table name stands for (a
    // virtual table, an attached database): any change may concern it.
    bool complete = false;
    QStringList tables; // in lower case, each once

    // Whether a change of these tables (in lower case; none named: of any
    // table) may change what the query reads.
    bool touches(const QStringList &changed) const;
    // Whether every change of what the query reads shows in the file's
    // stamp or in this connection's reports of the tables it changes: not
    // when it reads what no table name stands for, nor a table the engine
    // writes by itself without reporting it (sqlite_sequence, the
    // statistics of ANALYZE).
    bool followable() const;
};

// What the layer knows of the tables of one prepared statement.
struct StatementTables
{
    // The tables running it may change, in lower case, each once: the
    // engine's authorizer names them while it prepares the statement, those
    // that its triggers change included. A change of the temp schema
    // (creating, dropping or altering a temporary table, view, index or
    // trigger) is named as a change of sqlite_temp_master.
    QStringList changed;
    // A statement that begins or ends a transaction or savepoint changes no
    // table, whatever the engine says of it.
    bool controlsTransaction = false;
    // A pragma that sets a value of the connection (case_sensitive_like,
    // the encoding, the schema's version, ...) may change what any query
    // reads: every result kept on the connection goes when it runs.
    bool setsPragma = false;
    // The tables it reads, once asked for; forgotten whenever the engine
    // prepares the statement anew (after a change of the schema).
    std::optional<TablesRead> read;

    // What the engine's authorizer reports while it prepares the statement:
    // the action code and its first two arguments (the table of a change,
    // the database of an ALTER TABLE, a pragma's name and value).
    void note(int action, const char *first, const char *second);
};

// The table whose change stands for a change of the temp schema.
inline const QString tempSchemaTable = QStringLiteral("sqlite_temp_master");

// The tables the query sql reads, from the plan the engine makes of it: every
// table and index it opens for reading, through views and subqueries too,
// whether or not it reads their columns. Not complete when the plan cannot be
// read or names no table for what it opens.
TablesRead tablesReadBy(sqlite3 *db, const QString &sql);

} // namespace orvia::db
