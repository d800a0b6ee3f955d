/*
 * Reads a recordset by walking it. A deleted current record is detected by a failed read of its
 * first field. canWalk() admits a walk only with no pending edit and no such record, and
 * readRows() collects the values and puts the cursor back.
 */
#include "widgets/RecordWalk.h"

#include "db/Error.h"
#include "db/Recordset.h"

namespace orvia::widgets {

bool currentIsDeleted(db::Recordset &recordset)
{
    // At BOF or EOF, or with no fields, there is no record to read, so false.
    if (recordset.isBOF() || recordset.isEOF() || recordset.fieldCount() == 0)
        return false;
    try {
        recordset.field(0).Value();
        return false;
    } catch (const db::Error &) {
        return true; // a current record that cannot be read is a deleted one
    }
}

bool canWalk(db::Recordset &recordset)
{
    return recordset.editMode() == db::Recordset::EditMode::None && !currentIsDeleted(recordset);
}

QList<QVariantList> readRows(db::Recordset &recordset, const QList<int> &fields)
{
    QList<QVariantList> rows;
    if (recordset.RecordCount() == 0)
        return rows;
    // Taken before the walk, because the loop below leaves the recordset at EOF.
    const int position = recordset.AbsolutePosition();
    rows.reserve(recordset.RecordCount());
    for (recordset.MoveFirst(); !recordset.isEOF(); recordset.MoveNext()) {
        QVariantList values;
        values.reserve(fields.size());
        for (const int field : fields)
            values << recordset.field(field).Value();
        rows << values;
    }
    // A positive position is restored directly, and PositionBOF by stepping back before the first
    // record; any other position is left where the loop stops, after the last record.
    if (position >= 1) {
        recordset.setAbsolutePosition(position);
    } else if (position == db::Recordset::PositionBOF) {
        recordset.MoveFirst();
        recordset.MovePrevious();
    }
    return rows;
}

} // namespace orvia::widgets
