#pragma once

#include "db/RecordsetListener.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QItemSelectionModel;

namespace orvia::db {
class Recordset;
}

namespace orvia::widgets {

// The rows of a recordset as a table for grids: one row per record, one
// column per chosen field, values shown as the program shows them (decimal
// comma, dd/MM/yyyy, Null as empty). The model keeps the recordset alive
// (shared ownership) and follows it: moves, edits, added and deleted records,
// requery, filter and sort. Its selection model ties a view's current row to
// the recordset's current record both ways.
class RecordsetModel : public QAbstractTableModel, private db::RecordsetListener
{
    Q_OBJECT

public:
    // A column of the grid.
    struct Column
    {
        QString field;   // the field shown, by name without regard to case
        QString caption; // the header; the field's name when empty
        int width = 0;   // width hint in pixels; 0 leaves the view's own
        // 0 aligns numbers right and everything else left.
        Qt::Alignment alignment = {};
        bool hidden = false;
    };

    explicit RecordsetModel(std::shared_ptr<db::Recordset> recordset = nullptr, QObject *parent = nullptr);
    ~RecordsetModel() override;

    // Shows another recordset (or none). Columns chosen by setColumns stay
    // chosen by field name; otherwise every field is a column.
    void setRecordset(std::shared_ptr<db::Recordset> recordset);
    const std::shared_ptr<db::Recordset> &recordset() const { return m_recordset; }

    // Chooses the columns in their order; an empty list shows every field.
    // Throws db::Error when the recordset has no such field.
    void setColumns(const QList<Column> &columns);
    const QList<Column> &columns() const { return m_columns; }
    void setColumnCaption(int column, const QString &caption);
    void setColumnWidth(int column, int width);
    int columnWidth(int column) const;
    void setColumnAlignment(int column, Qt::Alignment alignment);
    void setColumnHidden(int column, bool hidden);
    bool isColumnHidden(int column) const;
    // The column showing a field, or -1.
    int columnOf(const QString &field) const;

    // A read-only model offers no cell for editing; a recordset that cannot
    // be updated is always read-only.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const;

    // Called before a view moves the recordset to another record (a bound
    // form stores its typed texts there); a db::Error it throws stops the
    // move like a refused store.
    void setMoveGuard(std::function<void()> guard) { m_moveGuard = std::move(guard); }

    // Give it to every view of the model: its current index follows the
    // current record, and a view setting it moves the recordset.
    QItemSelectionModel *selectionModel() const { return m_selection; }

    // The refusal of the last failed edit or move, for the window to show.
    long lastErrorNumber() const { return m_errorNumber; }
    QString lastErrorText() const { return m_errorText; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Assigns the field of that record and stores the record. A refused
    // value or store answers false and leaves record, data and current row
    // as they were; lastErrorText() says why.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    // Captions, widths, alignment or hidden columns changed.
    void columnLayoutChanged();
    // An edit or a move from a view was refused.
    void refused(long number, const QString &description);

private:
    void moveComplete(db::Recordset &) override;
    void fieldChanged(db::Recordset &, int field) override;
    void recordChanged(db::Recordset &) override;
    void rowsChanged(db::Recordset &) override;
    void rowValuesChanged(db::Recordset &) override;

    void resolveColumns();
    void reload();
    void removeRow(int row);
    QVariant value(int row, int field) const;
    QVariantList currentValues() const;
    void showCurrentRecord();
    void currentRowChangedByView(const QModelIndex &current, const QModelIndex &previous);
    void moveRecordsetTo(int row);
    void fail(long number, const QString &description);
    bool isNumericColumn(int column) const;

    std::shared_ptr<db::Recordset> m_recordset;
    QList<Column> m_columns;
    QList<int> m_fields;      // field index of each column, -1 when missing
    QList<int> m_types;       // AdoType of each field
    bool m_allFields = true;  // no columns chosen: every field is one
    bool m_readOnly = false;
    int m_rowCount = 0;          // the rows the views know of
    int m_current = -1;          // the row of the current record, -1 for none
    QVariantList m_currentValues; // the current record, kept for its removal
    int m_removing = -1;         // the row being removed, while views hear of it
    bool m_adding = false;       // the last row is a record added and not stored
    int m_quiet = 0;             // >0 while the model announces its own changes
    QItemSelectionModel *m_selection;
    std::function<void()> m_moveGuard;
    long m_errorNumber = 0;
    QString m_errorText;
};

} // namespace orvia::widgets
