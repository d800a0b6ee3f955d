#pragma once

#include <QString>
#include <QVariant>

namespace orvia::db {

class Recordset;

// One field of a recordset's current record: a small handle, valid as long
// as its recordset lives. Reading or writing it without a current record
// (BOF, EOF, a deleted record) throws Error.
class Field
{
public:
    QString Name() const;
    int Type() const;        // AdoType number
    int DefinedSize() const; // characters for texts, bytes otherwise
    bool isAutoNumber() const;
    int index() const { return m_index; }

    // The value of the current record, with the pending change if any.
    QVariant Value() const;
    // The value as last read from or stored into the file.
    QVariant OriginalValue() const;
    // The same as the file holds it (see Recordset::storedValueAt).
    QVariant StoredValue() const;
    // Assigns a value, converted by the column's type; starts an edit of the
    // current record, stored by Update or by the next move. Throws
    // Error::ValueRefused when the value does not fit (the record keeps its
    // previous value) and Error::ReadOnly on a read-only recordset.
    void setValue(const QVariant &value);

private:
    friend class Recordset;
    Field(Recordset *recordset, int index) : m_recordset(recordset), m_index(index) {}

    Recordset *m_recordset;
    int m_index;
};

} // namespace orvia::db
