#pragma once

#include <QString>
#include <QVariant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace orvia::db {

class Connection;
class Error;
struct ColumnType;

// One prepared statement, reset on destruction and kept by the connection
// for the next use of the same text. Positional "?" parameters only; their
// number must match the values given.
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
    // Reads the current row into values, one per entry of types, each a
    // Null to begin with: as a field of that type holds it (see
    // valueFromStorage), or as the engine holds it where the entry is null
    // (a column without a declared type).
    void readRow(QVariant *values, const std::vector<const ColumnType *> &types) const;
    QString columnName(int column) const;
    QString declaredType(int column) const;
    QString tableName(int column) const;
    QString originName(int column) const;

private:
    Connection &m_connection;
    QString m_sql;
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

// The engine's failure as an Error: its extended result code and its text.
Error engineError(sqlite3 *db, int resultCode);

} // namespace orvia::db
