#pragma once

#include <QString>

namespace orvia::db {

// Whether a SELECT reads the rows of one table as they are stored, so that
// each result row stands for one row of that table: no grouping, DISTINCT,
// compound select, join, subquery or list of tables in its FROM, and the
// table named directly (not through a view).
bool isPlainSelectOf(const QString &sql, const QString &table);

// A name of the schema (table, column) as SQL text: quoted, never a value.
QString quotedName(const QString &name);

} // namespace orvia::db
