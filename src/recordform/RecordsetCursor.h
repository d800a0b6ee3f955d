/*
 * Declares the adapter through which the navigation moves over a db::Recordset. It holds only a
 * reference, so the record set must outlive the cursor, and every override forwards to that record
 * set.
 */
#pragma once

#include "recordform/Navigation.h"

namespace orvia {

namespace db {
class Recordset;
}

// The navigation's view of a database record set.
class RecordsetCursor : public RecordCursor
{
public:
    explicit RecordsetCursor(db::Recordset &recordset) : m_recordset(recordset) {}

    int recordCount() const override;
    int position() const override;
    bool isBof() const override;
    bool isEof() const override;
    void moveFirst() override;
    void moveLast() override;
    void moveNext() override;
    void movePrevious() override;

private:
    db::Recordset &m_recordset;
};

} // namespace orvia
