#include "widgets/RecordsetGrid.h"

#include "widgets/LeavingFocus.h"
#include "widgets/RecordsetModel.h"

#include <QHeaderView>
#include <QStyledItemDelegate>

namespace orvia::widgets {

namespace {

// A cell being edited is left as a box is: a menu or popup opened, the menu
// bar taken with Alt or another window shown (a box) keep it open with
// nothing stored; only a move to another control stores what was typed.
class CellEditing : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    bool eventFilter(QObject *editor, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut && !leavesForAnotherControl(event))
            return false;
        return QStyledItemDelegate::eventFilter(editor, event);
    }
};

} // namespace

RecordsetGrid::RecordsetGrid(QWidget *parent)
    : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // One stop in its window's Tab order: Tab and Shift+Tab leave the grid,
    // the arrow keys move between its cells and rows.
    setTabKeyNavigation(false);
    setItemDelegate(new CellEditing(this));
    setAllowUpdate(true);
}

void RecordsetGrid::setRecordsetModel(RecordsetModel *model)
{
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    setModel(model);
    if (!model)
        return;
    setSelectionModel(model->selectionModel());
    connect(model, &RecordsetModel::columnLayoutChanged, this, &RecordsetGrid::applyLayout);
    connect(model, &QAbstractItemModel::modelReset, this, &RecordsetGrid::applyLayout);
    applyLayout();
    if (const QModelIndex current = model->selectionModel()->currentIndex(); current.isValid())
        scrollTo(current);
}

void RecordsetGrid::setAllowUpdate(bool allow)
{
    m_allowUpdate = allow;
    setEditTriggers(allow ? QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed
                          : QAbstractItemView::NoEditTriggers);
}

void RecordsetGrid::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    QTableView::setSelection(rect, command);
    const QModelIndex current = currentIndex();
    if (current.isValid() && !selectionModel()->isRowSelected(current.row(), current.parent()))
        selectionModel()->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void RecordsetGrid::applyLayout()
{
    if (!m_model)
        return;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        setColumnHidden(column, m_model->isColumnHidden(column));
        if (m_model->columnWidth(column) > 0)
            setColumnWidth(column, m_model->columnWidth(column));
    }
}

} // namespace orvia::widgets
