#pragma once

#include "db/ColumnType.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace orvia::db {

class Connection;

// What the recordsets need to know of one table: its primary key and the
// field type of each column, as the schema declares them.
struct TableShape
{
    QStringList key;       // the primary key's columns
    bool rowIdKey = false; // the key is SQLite's row id ("INTEGER PRIMARY KEY"), which numbers new rows
    // By column name in lower case; a column declared without a type has none.
    QHash<QString, ColumnType> columns;
    // By column name in lower case: the SQL of the column's default value,
    // "NULL" for a column declared without one.
    QHash<QString, QString> defaults;

    // The type of a column; nullptr when it is not one of the table's or
    // was declared without a type.
    const ColumnType *column(const QString &name) const;

    // Read from the schema (PRAGMA table_info): cid, name, type, notnull,
    // default, pk. An autonumber row id key is marked as such.
    static TableShape read(Connection &connection, const QString &table);
};

} // namespace orvia::db
