#pragma once

namespace orvia::db {

class Recordset;

// Receives a recordset's notifications, so that bound widgets follow it.
// Register with Recordset::addListener; unregister before being destroyed.
class RecordsetListener
{
public:
    virtual ~RecordsetListener() = default;

    // After every move, open, requery, find, filter, sort and delete.
    virtual void moveComplete(Recordset &) {}
    // A field of the current record got a new value (assignment).
    virtual void fieldChanged(Recordset &, int /*field*/) {}
    // The current record's values were replaced as a whole (stored, edit
    // cancelled, read again from the file).
    virtual void recordChanged(Recordset &) {}
    // Rows were added, removed, reordered or read again: counts and row
    // positions may all have changed.
    virtual void rowsChanged(Recordset &) {}
    // Values of rows other than the current record were read again from the
    // file; counts and positions are unchanged.
    virtual void rowValuesChanged(Recordset &) {}
};

} // namespace orvia::db
