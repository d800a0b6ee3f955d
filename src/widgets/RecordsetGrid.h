#pragma once

#include <QTableView>

namespace orvia::widgets {

class RecordsetModel;

// A grid over a recordset: whole rows selected, the model's column captions,
// widths and hidden columns applied, and the current row shared with the
// recordset through the model's selection model. It is one stop in its
// window's Tab order; the arrow keys move inside it.
class RecordsetGrid : public QTableView
{
    Q_OBJECT

public:
    explicit RecordsetGrid(QWidget *parent = nullptr);

    void setRecordsetModel(RecordsetModel *model);
    RecordsetModel *recordsetModel() const { return m_model; }

    // Whether cells can be edited in place (a slow second click, F2 or
    // typing); a double click never edits, it stays free for the window. A
    // cell being edited stores what was typed when the user leaves it for
    // another control, never when a menu, the menu bar or a box takes the
    // focus.
    void setAllowUpdate(bool allow);
    bool allowUpdate() const { return m_allowUpdate; }

protected:
    // The highlighted row is always the current one: a click on a row the
    // recordset refuses to move to (the record left could not be stored)
    // leaves both on the record it stayed on.
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;

private:
    void applyLayout();

    RecordsetModel *m_model = nullptr;
    bool m_allowUpdate = true;
};

} // namespace orvia::widgets
