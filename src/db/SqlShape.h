#pragma once

#include <QHash>
#include <QString>

namespace orvia::db {

// Whether a SELECT reads the rows of one table as they are stored, so that
// each result row stands for one row of that table: no grouping, DISTINCT,
// compound select, join, subquery or list of tables in its FROM, and the
// table named directly (not through a view).
bool isPlainSelectOf(const QString &sql, const QString &table);

// A name of the schema as the engine compares names: its ASCII letters in
// upper case, every other character as it stands ("é" and "É" are two).
QString nameKey(const QString &name);

// The SQL of a database's views, by name as nameKey gives it.
using ViewDefinitions = QHash<QString, QString>;

// Whether the answer of a query may change while the file stays as it is:
// it calls random(), randomblob(), changes(), total_changes() or
// last_insert_rowid(), reads CURRENT_DATE, CURRENT_TIME or CURRENT_TIMESTAMP,
// holds the text 'now', or calls date(), time(), datetime(), julianday() or
// strftime() without a fixed time value (a string literal, a number or a
// bound parameter: a column may hold 'now'); or a view of views that it
// names, or one that such a view names in turn, does. Names are read as the
// engine reads them (unquoted with "$" and any character beyond ASCII, or
// quoted as "…", […], `…` or '…'), and any name of the SQL is taken for the
// view of that name, a column's too; SQL whose names cannot be read for sure
// (a quote left open) is taken to depend on more. Bound values are the
// caller's to look at.
bool dependsOnMoreThanTheFile(const QString &sql, const ViewDefinitions &views = {});

// A name of the schema (table, column) as SQL text: quoted, never a value.
QString quotedName(const QString &name);

} // namespace orvia::db
