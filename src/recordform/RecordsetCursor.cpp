/*
 * Adapts a db::Recordset to the RecordCursor interface the navigation uses. Each call is passed
 * one to one to the referenced record set, and the adapter keeps no state of its own. position()
 * is AbsolutePosition, so its numbering is the record set's.
 */
#include "recordform/RecordsetCursor.h"

#include "db/Recordset.h"

namespace orvia {

int RecordsetCursor::recordCount() const { return m_recordset.RecordCount(); }
int RecordsetCursor::position() const { return m_recordset.AbsolutePosition(); }
bool RecordsetCursor::isBof() const { return m_recordset.isBOF(); }
bool RecordsetCursor::isEof() const { return m_recordset.isEOF(); }
void RecordsetCursor::moveFirst() { m_recordset.MoveFirst(); }
void RecordsetCursor::moveLast() { m_recordset.MoveLast(); }
void RecordsetCursor::moveNext() { m_recordset.MoveNext(); }
void RecordsetCursor::movePrevious() { m_recordset.MovePrevious(); }

} // namespace orvia
