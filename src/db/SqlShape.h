#pragma once

#include <QString>

namespace orvia::db {

// Whether a SELECT reads the rows of one table as they are stored, so that
// each result row stands for one row of that table: no grouping, DISTINCT,
// compound select, join, subquery or list of tables in its FROM, and the
// table named directly (not through a view).
bool isPlainSelectOf(const QString &sql, const QString &table);

// Whether the answer of a query may change while the file stays as it is:
// it calls random(), randomblob(), changes(), total_changes() or
// last_insert_rowid(), reads CURRENT_DATE, CURRENT_TIME or CURRENT_TIMESTAMP,
// holds the text 'now', or calls date(), time(), datetime(), julianday() or
// strftime() without a fixed time value (a string literal, a number or a
// bound parameter: a column may hold 'now'). Bound values are the caller's
// to look at.
bool dependsOnMoreThanTheFile(const QString &sql);

// A name of the schema (table, column) as SQL text: quoted, never a value.
QString quotedName(const QString &name);

} // namespace orvia::db
