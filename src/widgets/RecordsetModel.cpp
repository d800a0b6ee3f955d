/*
 * Presents a db::Recordset as a Qt table and keeps the two in step both ways. Recordset news
 * arrives through the listener callbacks (moveComplete, fieldChanged, recordChanged, rowsChanged,
 * rowValuesChanged) and becomes model signals. A view's change of current row reaches the
 * recordset through currentRowChangedByView and moveRecordsetTo. m_fields maps each column to a
 * field index and m_current tracks the current record's row. The m_quiet counter, raised by Quiet,
 * makes the callbacks ignore the echoes of the model's own moves and selection changes.
 */
#include "widgets/RecordsetModel.h"

#include "db/Error.h"
#include "db/Recordset.h"
#include "widgets/CellText.h"

#include <QItemSelectionModel>
#include <utility>

namespace orvia::widgets {

namespace {

// Numeric types are aligned right when a column has no alignment of its own; any other type is
// aligned left.
bool isNumericType(int type)
{
    switch (type) {
    case db::AdoType::SmallInt:
    case db::AdoType::Integer:
    case db::AdoType::Single:
    case db::AdoType::Double:
    case db::AdoType::Currency:
    case db::AdoType::UnsignedTinyInt:
    case db::AdoType::BigInt:
        return true;
    default:
        return false;
    }
}

// Counts nested quiet sections: the model's own moves are no news to it.
class Quiet
{
public:
    // Raises the counter for its lifetime, so nested sections keep it above zero until the
    // outermost one ends; copying is deleted so a count can never be lowered twice.
    explicit Quiet(int &depth) : m_depth(depth) { ++m_depth; }
    ~Quiet() { --m_depth; }
    Quiet(const Quiet &) = delete;
    Quiet &operator=(const Quiet &) = delete;

private:
    int &m_depth;
};

} // namespace

RecordsetModel::RecordsetModel(std::shared_ptr<db::Recordset> recordset, QObject *parent)
    : QAbstractTableModel(parent)
    , m_selection(new QItemSelectionModel(this, this))
{
    // The model's own setCurrentIndex calls also fire this signal; m_quiet is what tells them
    // apart from a user's move.
    connect(m_selection, &QItemSelectionModel::currentRowChanged, this, &RecordsetModel::currentRowChangedByView);
    setRecordset(std::move(recordset));
}

RecordsetModel::~RecordsetModel()
{
    // Unregisters so the recordset, which other owners may keep alive, no longer calls back into a
    // destroyed model.
    if (m_recordset)
        m_recordset->removeListener(this);
}

void RecordsetModel::setRecordset(std::shared_ptr<db::Recordset> recordset)
{
    // Only a non-null recordset already shown is skipped; passing null again still resets the
    // model.
    if (recordset && recordset == m_recordset)
        return;
    beginResetModel();
    if (m_recordset)
        m_recordset->removeListener(this);
    m_recordset = std::move(recordset);
    if (m_recordset)
        m_recordset->addListener(this);
    // Columns are resolved before reload, and the current record is shown only after
    // endResetModel, once the views know the new row count.
    resolveColumns();
    reload();
    endResetModel();
    showCurrentRecord();
    emit columnLayoutChanged();
}

void RecordsetModel::setColumns(const QList<Column> &columns)
{
    // Every name is checked before the reset begins, so a throw leaves the columns and the views
    // untouched.
    if (m_recordset) {
        for (const Column &column : columns)
            m_recordset->field(column.field); // throws for a missing field
    }
    beginResetModel();
    m_columns = columns;
    // An empty list switches back to every field, rebuilt by resolveColumns; chosen columns stay
    // and are looked up again by name when the recordset changes.
    m_allFields = columns.isEmpty();
    resolveColumns();
    endResetModel();
    showCurrentRecord();
    emit columnLayoutChanged();
}

void RecordsetModel::setColumnCaption(int column, const QString &caption)
{
    // An out-of-range column is ignored without a signal.
    if (column < 0 || column >= columnCount())
        return;
    m_columns[column].caption = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
    emit columnLayoutChanged();
}

void RecordsetModel::setColumnWidth(int column, int width)
{
    if (column < 0 || column >= columnCount())
        return;
    m_columns[column].width = width;
    emit columnLayoutChanged();
}

int RecordsetModel::columnWidth(int column) const
{
    // An out-of-range column answers 0, the same as leaving the width to the view.
    return column >= 0 && column < columnCount() ? m_columns[column].width : 0;
}

void RecordsetModel::setColumnAlignment(int column, Qt::Alignment alignment)
{
    if (column < 0 || column >= columnCount())
        return;
    m_columns[column].alignment = alignment;
    // Skipped on an empty model, where index(-1, column) would be invalid.
    if (rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::TextAlignmentRole});
    emit columnLayoutChanged();
}

void RecordsetModel::setColumnHidden(int column, bool hidden)
{
    if (column < 0 || column >= columnCount())
        return;
    m_columns[column].hidden = hidden;
    emit columnLayoutChanged();
}

bool RecordsetModel::isColumnHidden(int column) const
{
    return column >= 0 && column < columnCount() && m_columns[column].hidden;
}

int RecordsetModel::columnOf(const QString &field) const
{
    for (int column = 0; column < columnCount(); ++column)
        if (m_columns[column].field.compare(field, Qt::CaseInsensitive) == 0)
            return column;
    return -1;
}

void RecordsetModel::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

bool RecordsetModel::isReadOnly() const
{
    // Read-only when it is set so, when there is no recordset, or when the recordset cannot be
    // updated.
    return m_readOnly || !m_recordset || !m_recordset->isUpdatable();
}

int RecordsetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int RecordsetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant RecordsetModel::data(const QModelIndex &index, int role) const
{
    // checkIndex rejects indexes out of range or from another model.
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::ParentIsInvalid))
        return {};
    const int field = m_fields[index.column()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // A column whose field the recordset lacks (-1) shows empty text.
        if (field < 0)
            return QString();
        // m_types is indexed by field, not by column.
        return cellText(value(index.row(), field), m_types[field]);
    case Qt::TextAlignmentRole: {
        Qt::Alignment alignment = m_columns[index.column()].alignment;
        // Example: an unset alignment on a Currency column gives AlignRight|AlignVCenter; an
        // explicit AlignHCenter gives AlignHCenter|AlignVCenter.
        if (alignment == Qt::Alignment())
            alignment = isNumericColumn(index.column()) ? Qt::AlignRight : Qt::AlignLeft;
        return QVariant::fromValue(int(alignment | Qt::AlignVCenter));
    }
    default:
        return {};
    }
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount()) {
        const Column &column = m_columns[section];
        return column.caption.isEmpty() ? column.field : column.caption;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    const int field = m_fields[index.column()];
    // isReadOnly() is true without a recordset, so m_recordset is never null when it is
    // dereferenced here.
    if (!isReadOnly() && field >= 0 && !m_recordset->field(field).isAutoNumber())
        result |= Qt::ItemIsEditable;
    return result;
}

bool RecordsetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // The flags check covers invalid indexes, read-only models and autonumber fields.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // A cell's editor closed on the text it was given (the grid commits an
    // editor whenever it closes) changes nothing, and nothing is written.
    if (value == data(index, Qt::EditRole))
        return true;
    const int field = m_fields[index.column()];
    // The starting row is kept so a refused store can return to it.
    const int startRow = m_current;
    try {
        // Editing a row other than the current one moves the recordset there first, through the
        // move guard; a refused move writes nothing.
        if (index.row() != m_current)
            moveRecordsetTo(index.row());
    } catch (const db::Error &error) {
        fail(error.number(), error.description());
        return false;
    }
    // Whether the record already had pending changes before this one, which decides how a refusal
    // is undone.
    const bool wasEditing = m_recordset->editMode() != db::Recordset::EditMode::None;
    const QVariant before = m_recordset->field(field).Value();
    try {
        m_recordset->field(field).setValue(value);
        // Each cell edit stores its record at once.
        m_recordset->Update();
        return true;
    } catch (const db::Error &error) {
        // Put the record back as it was: without an edit of its own it drops
        // the refused change; with one it keeps its other pending values.
        try {
            if (wasEditing)
                m_recordset->field(field).setValue(before);
            else
                m_recordset->CancelUpdate();
            // AbsolutePosition counts from 1. Example: starting on row 2 and editing row 5 puts
            // m_current on 5, and setAbsolutePosition(3) returns to row 2.
            if (startRow >= 0 && startRow != m_current)
                m_recordset->setAbsolutePosition(startRow + 1);
        } catch (const db::Error &) {
            // The record stays where the refusal left it.
        }
        fail(error.number(), error.description());
        return false;
    }
}

void RecordsetModel::moveComplete(db::Recordset &recordset)
{
    if (m_quiet)
        return;
    const int position = recordset.AbsolutePosition();
    // Positions outside 1..rowCount, or a deleted record, leave no current row; position 3 means
    // row 2.
    const bool onRecord = position >= 1 && position <= rowCount() && !recordset.isCurrentDeleted();
    m_current = onRecord ? position - 1 : -1;
    // The snapshot lets removeRow still show a deleted record's values.
    m_currentValues = onRecord ? currentValues() : QVariantList();
    showCurrentRecord();
}

void RecordsetModel::fieldChanged(db::Recordset &recordset, int field)
{
    // m_currentValues is indexed by field; every column showing that field is announced, so a
    // field shown twice refreshes both cells.
    if (m_quiet || m_current < 0)
        return;
    m_currentValues[field] = recordset.field(field).Value();
    for (int column = 0; column < columnCount(); ++column)
        if (m_fields[column] == field)
            emit dataChanged(index(m_current, column), index(m_current, column));
}

void RecordsetModel::recordChanged(db::Recordset &recordset)
{
    // The add state is updated even while quiet, so it always follows the edit mode.
    m_adding = recordset.editMode() == db::Recordset::EditMode::Add;
    if (m_quiet || m_current < 0 || recordset.isCurrentDeleted())
        return;
    m_currentValues = currentValues();
    if (columnCount() > 0)
        emit dataChanged(index(m_current, 0), index(m_current, columnCount() - 1));
}

void RecordsetModel::rowValuesChanged(db::Recordset &)
{
    if (m_quiet || m_rowCount == 0 || columnCount() == 0)
        return;
    emit dataChanged(index(0, 0), index(m_rowCount - 1, columnCount() - 1));
}

void RecordsetModel::rowsChanged(db::Recordset &recordset)
{
    if (m_quiet)
        return;
    // The kind of change is inferred by comparing the recordset's count with the rows the views
    // know of, together with the edit mode.
    const int count = recordset.RecordCount();
    const bool adding = recordset.editMode() == db::Recordset::EditMode::Add;
    if (count == m_rowCount - 1 && m_current >= 0 && recordset.isCurrentDeleted()) {
        // Delete: the record leaves the grid at once; no row is current
        // until the recordset moves off the deleted one.
        const int row = std::exchange(m_current, -1);
        removeRow(row);
        // m_rowCount is already lowered here. Example: with 5 rows, deleting row 4 leaves
        // m_rowCount at 4 equal to row, so the removed row was the added one.
        if (row == m_rowCount)
            m_adding = false;
    } else if (count == m_rowCount + 1 && adding) {
        // AddNew: a new record at the end.
        const Quiet quiet(m_quiet);
        beginInsertRows({}, m_rowCount, m_rowCount);
        ++m_rowCount;
        endInsertRows();
        m_adding = true;
    } else if (count == m_rowCount - 1 && m_adding && !adding) {
        // The added record was cancelled before it was stored.
        if (m_current == m_rowCount - 1)
            m_current = -1;
        // The last row is the cancelled record; if it was current, no row stays current.
        removeRow(m_rowCount - 1);
        m_adding = false;
    } else if (count == m_rowCount) {
        // A deleted record dropped for good, or the same number of records
        // in another order or read again.
        if (count > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(count - 1, columnCount() - 1));
    } else {
        // Any other change of count, such as a requery or a filter, resets the views; the next
        // moveComplete sets the current row again.
        beginResetModel();
        m_rowCount = count;
        m_current = -1;
        m_adding = adding;
        endResetModel();
    }
}

void RecordsetModel::removeRow(int row)
{
    // While the views hear of the removal the rows keep their old numbers:
    // the removed one shows the values it had as the current record.
    const Quiet quiet(m_quiet);
    // The selection is cleared before and after, while quiet, so the views keep no current index
    // across the removal and the clearing does not move the recordset.
    m_selection->clear();
    // Set only while beginRemoveRows runs, when the views may still ask for rows by their old
    // numbers.
    m_removing = row;
    beginRemoveRows({}, row, row);
    m_removing = -1;
    --m_rowCount;
    endRemoveRows();
    m_selection->clear();
}

QVariant RecordsetModel::value(int row, int field) const
{
    if (m_removing >= 0) {
        // During a removal the removed row answers from the saved values, and later rows shift
        // down one because the recordset has already dropped the record: removing row 2, row 4 is
        // read as recordset row 3.
        if (row == m_removing)
            return m_currentValues.value(field);
        if (row > m_removing)
            --row;
    }
    // Rows the recordset does not have answer an empty value.
    if (!m_recordset || row < 0 || row >= m_recordset->RecordCount())
        return {};
    return m_recordset->valueAt(row, field);
}

void RecordsetModel::resolveColumns()
{
    m_fields.clear();
    m_types.clear();
    // With every field shown, the columns are rebuilt from field names alone, so captions, widths
    // and alignments set earlier are dropped.
    if (m_allFields) {
        m_columns.clear();
        if (m_recordset)
            for (int field = 0; field < m_recordset->fieldCount(); ++field)
                m_columns.append(Column{m_recordset->field(field).Name(), {}});
    }
    if (m_recordset)
        for (int field = 0; field < m_recordset->fieldCount(); ++field)
            m_types.append(m_recordset->field(field).Type());
    for (const Column &column : std::as_const(m_columns))
        m_fields.append(m_recordset ? m_recordset->fieldIndex(column.field) : -1);
}

void RecordsetModel::reload()
{
    m_rowCount = m_recordset ? m_recordset->RecordCount() : 0;
    m_adding = m_recordset && m_recordset->editMode() == db::Recordset::EditMode::Add;
    const int position = m_recordset ? m_recordset->AbsolutePosition() : 0;
    // With no recordset the position is 0, so isCurrentDeleted is never called on null.
    const bool onRecord = position >= 1 && position <= m_rowCount && !m_recordset->isCurrentDeleted();
    m_current = onRecord ? position - 1 : -1;
    m_currentValues = onRecord ? currentValues() : QVariantList();
}

QVariantList RecordsetModel::currentValues() const
{
    QVariantList values;
    // One value per field, indexed like m_types.
    for (int field = 0; field < m_recordset->fieldCount(); ++field)
        values.append(m_recordset->field(field).Value());
    return values;
}

void RecordsetModel::showCurrentRecord()
{
    const Quiet quiet(m_quiet);
    if (m_current < 0 || m_current >= rowCount() || columnCount() == 0) {
        m_selection->clear();
        return;
    }
    const QModelIndex was = m_selection->currentIndex();
    // Moving between records keeps the column the view was on, falling back to 0 when it no longer
    // exists: column 3 with only 2 columns becomes column 0.
    const int column = was.isValid() && was.column() < columnCount() ? was.column() : 0;
    const QModelIndex now = index(m_current, column);
    // Setting only on a change avoids needless signals; Rows highlights the whole row.
    if (was != now)
        m_selection->setCurrentIndex(now, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void RecordsetModel::currentRowChangedByView(const QModelIndex &current, const QModelIndex &)
{
    // Changes the model made itself, invalid indexes and the row already current are ignored.
    if (m_quiet || !m_recordset || !current.isValid() || current.row() == m_current)
        return;
    try {
        // On success the recordset's moveComplete updates m_current and the selection.
        moveRecordsetTo(current.row());
    } catch (const db::Error &error) {
        // The record left behind could not be stored: the view goes back to it.
        showCurrentRecord();
        fail(error.number(), error.description());
    }
}

void RecordsetModel::moveRecordsetTo(int row)
{
    // A throw from the guard aborts the move before the recordset is touched.
    if (m_moveGuard)
        m_moveGuard();
    // Model rows count from 0, AbsolutePosition from 1.
    m_recordset->setAbsolutePosition(row + 1);
}

void RecordsetModel::fail(long number, const QString &description)
{
    // Stored before emitting, so handlers of refused can read lastErrorText().
    m_errorNumber = number;
    m_errorText = description;
    emit refused(number, description);
}

bool RecordsetModel::isNumericColumn(int column) const
{
    const int field = m_fields[column];
    // A missing field (-1) is never numeric.
    return field >= 0 && isNumericType(m_types[field]);
}

} // namespace orvia::widgets
