#pragma once

#include "db/TableUse.h"

#include <QString>
#include <QVariant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace orvia::db {

class Connection;
class Error;
class TextList;
struct ColumnType;

// One prepared statement, reset on destruction and kept by the connection
// for the next use of the same text. Positional "?" parameters only; their
// number must match the values given. Each step of a statement that may
// write tells the connection which tables it changes.
class Statement
{
public:
    Statement(Connection &connection, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    void bind(const QVariantList &params);
    // True when a row is ready, false when the statement is done.
    bool step();

    int columnCount() const;
    // The value of the current row as the engine holds it (see Connection::query).
    QVariant value(int column) const;
    // The same, a text whose bytes would store back as others as a RawText.
    QVariant heldValue(int column) const;
    // Appends the value of the current row as text, as value(column).toString()
    // gives it (Null as a null text); a stored text is copied as it is.
    void appendText(int column, TextList &texts) const;
    // Reads the current row into values, one per entry of types, each a
    // Null to begin with: as a field of that type holds it (see
    // valueFromStorage), or as the engine holds it where the entry is null
    // (a column without a declared type). A value its field may hold
    // otherwise than the file does leaves the file's value in engineValues
    // at its place: the engine's value of one converted on the way (see
    // valueFromStorage), the bytes of a text that would store back as others
    // (a RawText); answers whether there was any.
    bool readRow(QVariant *values, const std::vector<const ColumnType *> &types, QVariant *engineValues) const;
    QString columnName(int column) const;
    QString declaredType(int column) const;
    QString tableName(int column) const;
    QString originName(int column) const;
    // The tables the statement reads (see tablesReadBy), learnt at the first
    // call and kept with the prepared statement.
    const TablesRead &tablesRead();

private:
    // Whether running the statement may change the file (a statement that
    // begins or ends a transaction does not itself). Asked of the engine
    // once, when the statement is prepared or taken from those kept: its
    // text decides it, so a statement the engine prepares anew after a
    // change of the schema keeps it.
    bool mayWrite() const { return m_mayWrite; }

    Connection &m_connection;
    QString m_sql;
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
    StatementTables m_tables;
    bool m_mayWrite = false;
};

// The engine's failure as an Error: its extended result code and its text.
Error engineError(sqlite3 *db, int resultCode);

} // namespace orvia::db
