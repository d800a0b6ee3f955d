#pragma once

#include <QList>
#include <QVariant>

namespace orvia::db {
class Recordset;
}

namespace orvia::widgets {

// Whether the current record is one deleted and not yet left.
bool currentIsDeleted(db::Recordset &recordset);

// Whether the recordset can be read from its first to its last record and
// returned where it was without changing what it means: no pending edit and
// no deleted record as the current one (a move would store the one and drop
// the other).
bool canWalk(db::Recordset &recordset);

// The values of the given fields of every record, first to last, read by
// moving through the recordset; it ends on the record it was on (BOF and EOF
// included). Listeners see the moves. Only when canWalk() holds.
QList<QVariantList> readRows(db::Recordset &recordset, const QList<int> &fields);

} // namespace orvia::widgets
