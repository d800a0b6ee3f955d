/*
 * Lets a Field handle reach one column of its recordset by its stored index: names and types come
 * from the recordset's column list, and values and assignment go through the recordset's own
 * methods.
 */
#include "db/Field.h"

#include "db/Recordset.h"

namespace orvia::db {

QString Field::Name() const
{
    return m_recordset->m_columns.at(m_index).name;
}

int Field::Type() const
{
    return m_recordset->m_columns.at(m_index).type.type;
}

int Field::DefinedSize() const
{
    return m_recordset->m_columns.at(m_index).type.definedSize;
}

bool Field::isAutoNumber() const
{
    return m_recordset->m_columns.at(m_index).type.autoNumber;
}

QVariant Field::Value() const
{
    return m_recordset->currentValue(m_index);
}

QVariant Field::OriginalValue() const
{
    return m_recordset->originalValue(m_index);
}

QVariant Field::StoredValue() const
{
    return m_recordset->storedValue(m_index);
}

void Field::setValue(const QVariant &value)
{
    m_recordset->assign(m_index, value);
}

} // namespace orvia::db
