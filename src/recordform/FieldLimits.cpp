/*
 * Derives a box's maximum length from the field table; memo and other non-text rows, or a size of
 * 0, give none.
 */
#include "recordform/FieldLimits.h"

#include "recordform/TypeCode.h"

namespace orvia {

std::optional<int> fieldTableMaxLength(const FieldTable &table, const QString &dataField)
{
    const FieldRow *row = table.find(dataField);
    if (row && typeLetter(row->typeCode) == QLatin1Char('T') && row->definedSize > 0)
        return int(row->definedSize);
    return std::nullopt;
}

} // namespace orvia
