#pragma once

#include "db/ColumnType.h"
#include "db/Criterion.h"
#include "db/Field.h"
#include "db/TableShape.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvia::db {

class Connection;
class RecordsetListener;
class Statement;

// The rows of a query held in memory with a current record, as a static
// client-side cursor with optimistic locking: moves never touch the file;
// an edit is stored by Update, or when the cursor leaves the record, by the
// key of the one table it reads. A query that is not a plain select of one
// table including its whole primary key (grouped, distinct, joined, a view)
// is read-only. An edit still pending when the recordset is destroyed is
// dropped, not stored: a window that closes stores it first (Update), as ADO
// will not close a recordset with an edit in progress.
class Recordset
{
public:
    enum class EditMode { None = 0, InProgress = 1, Add = 2, Delete = 4 };
    enum class Direction { Forward, Backward };
    // Values of AbsolutePosition when there is no current record.
    static constexpr int PositionUnknown = -1;
    static constexpr int PositionBOF = -2;
    static constexpr int PositionEOF = -3;

    // Runs the query now and keeps its rows; the current record is the first.
    static std::shared_ptr<Recordset> open(std::shared_ptr<Connection> connection, const QString &sql,
                                           const QVariantList &params = {});
    // Every row of a table or view, by its name.
    static std::shared_ptr<Recordset> openTable(std::shared_ptr<Connection> connection, const QString &name);
    // For inserts only: the table's fields without loading its rows.
    static std::shared_ptr<Recordset> openAppendOnly(std::shared_ptr<Connection> connection, const QString &table);

    ~Recordset();
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;

    QString Source() const { return m_sql; }
    const std::shared_ptr<Connection> &connection() const { return m_connection; }
    bool isUpdatable() const { return m_updatable; }

    // Positions and counts count live records only (not deleted ones).
    int RecordCount() const;
    // 1-based; PositionBOF, PositionEOF, or PositionUnknown when empty.
    int AbsolutePosition() const;
    void setAbsolutePosition(int position);
    // (EOF is a C macro, hence the "is" prefix.)
    bool isBOF() const;
    bool isEOF() const;

    // Every move first stores a pending edit; when the store is refused the
    // cursor stays where it was and the Error propagates.
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(int records);

    // Searches from the current record (after skipping skipRecords) for the
    // first record that meets the criterion; leaves the cursor there, or at
    // EOF (forward) / BOF (backward) when none does. Returns whether found.
    bool Find(const Criterion &criterion, int skipRecords = 0, Direction direction = Direction::Forward);
    // Keeps only the records meeting every criterion; the first is current.
    void setFilter(const QList<Criterion> &criteria);
    void clearFilter();
    // Orders the records by one field; the first is current.
    void setSort(const QString &column, bool ascending = true);
    void clearSort();

    // Runs the query again; the first record is current. When the query now
    // reads other columns than the recordset's fields (another program
    // changed its table), fails with Error::InvalidOperation and the
    // recordset keeps what it held.
    void Requery();
    // Reads the current record again from the file (updatable recordsets).
    void Resync();

    // A field's value in the record at a 0-based position among the live
    // records, in the recordset's order, without moving (grids read every
    // row this way); the current record shows its pending edit.
    QVariant valueAt(int position, int column) const;
    // True while the current record is one deleted and not yet left.
    bool isCurrentDeleted() const;

    int fieldCount() const { return static_cast<int>(m_columns.size()); }
    Field field(int index);
    // By name without regard to case; throws Error::FieldNotFound.
    Field field(const QString &name);
    // -1 when there is no such field.
    int fieldIndex(const QString &name) const;

    void AddNew();
    // Stores the pending edit, then holds the record as the file stores it.
    // A store refused at any step, its commit included, changes neither the
    // file nor the record: the edit stays pending, for CancelUpdate to drop;
    // one refused because the file is no longer the one at the database's
    // path (Error::FileMoved) can never be stored, and is dropped here.
    void Update();
    void CancelUpdate();
    // Puts back into one field of a pending edit the value the record holds
    // in the file, so that the field is no longer changed; the edit ends
    // when no other field is. An added record keeps what it was given.
    void restoreField(int column);
    // The names of the fields a pending edit changes, in field order.
    QStringList changedFields() const;
    // Deletes the current record from the file; it stays current until a
    // move. A delete refused, at its commit too, leaves it as it was.
    void Delete();
    EditMode editMode() const { return m_editMode; }

    // The records from the current one to the end as text: values separated
    // by columnDelimiter, each record followed by rowDelimiter, Null as
    // nullText; leaves the cursor at EOF. Values are written by format (the
    // raw value's text when none is given).
    QString GetString(const QString &columnDelimiter = QStringLiteral(";"),
                      const QString &rowDelimiter = QStringLiteral("\r"), const QString &nullText = {},
                      const std::function<QString(const QVariant &)> &format = {});

    void addListener(RecordsetListener *listener);
    void removeListener(RecordsetListener *listener);

private:
    friend class Field;

    struct Column
    {
        QString name;
        ColumnType type;
        QString table;  // base table, empty for an expression
        QString origin; // column of the base table
        bool key = false;
        bool declared = false;        // false for an expression: typed by its values at each load
        bool numberedByLayer = false; // a COUNTER that is not the row id: max + 1 on insert
        QString quotedOrigin;         // origin as written into the SQL of writes (updatable only)
    };
    struct Row
    {
        QVariantList values;
        bool deleted = false;
    };

    Recordset(std::shared_ptr<Connection> connection, const QString &sql, const QVariantList &params);

    static QString canonicalName(Connection &connection, const QString &name, bool viewsToo);
    // Reads the rows and the fields they are read under: the columns of the
    // statement as it reads them.
    void load();
    // The statement's columns as it stands, each typed by its table.
    std::vector<Column> columnsOf(Statement &statement) const;
    static QStringList namesOf(const std::vector<Column> &columns);
    // The rows of the connection's memo, when the file is as it was when
    // they were read and the statement returns the columns they were read
    // under; false when none are kept so.
    bool copyKeptRows(Statement &statement, std::vector<Column> &columns, std::vector<Row> &rows);
    // The rows of a statement that has made its first step (hasRow: it gave
    // a row), one value per column; kept in the connection's memo when
    // large.
    void readRows(Statement &statement, bool hasRow, const std::vector<Column> &columns, std::vector<Row> &rows);
    void typeExpressionColumns(std::vector<Row> &rows);
    void decideUpdatable();
    void rebuildView();
    bool isDeletedAt(int viewIndex) const;
    void storePending();
    void moveTo(int viewIndex);
    void resetToFirst();
    Criterion prepared(const Criterion &criterion) const;
    void requireCurrent() const;
    void requireUpdatable() const;
    Row &currentRow();
    const Row &currentRow() const;
    QVariant currentValue(int column) const;
    QVariant originalValue(int column) const;
    void assign(int column, const QVariant &value);
    // Write the pending edit and answer the row as the file now holds it,
    // for Update to take once the write is committed (nothing when nothing
    // was written).
    QVariantList insertPending();
    std::optional<QVariantList> updatePending();
    // The row of the one table that meets the condition, as the fields hold
    // its values; fails with Error::RowChanged when there is none.
    QVariantList storedValues(const QString &whereSql, const QVariantList &whereParams);
    QVariantList keyValues(const QVariantList &values) const;
    int columnIndexChecked(int index) const;
    template <typename Call> void notifyListeners(Call call);
    void notifyMove();
    void notifyField(int column);
    void notifyRecord();
    void notifyRows();

    std::shared_ptr<Connection> m_connection;
    QString m_sql;
    QVariantList m_params;
    bool m_appendOnly = false;
    std::vector<Column> m_columns;
    // Of an updatable recordset: its table, its columns and its key
    // condition as the SQL of its writes names them.
    QString m_table;
    QString m_columnList;
    QString m_keyCondition;
    bool m_updatable = false;
    QString m_readOnlyReason;

    std::vector<Row> m_rows;
    std::vector<int> m_view; // indexes into m_rows, filtered and sorted
    int m_pos = 0;           // index into m_view; -1 is BOF, m_view.size() is EOF
    int m_deletedInView = 0; // deleted records still in m_view (until the next move)
    QList<Criterion> m_filter;
    QString m_sortColumn;
    bool m_sortAscending = true;

    EditMode m_editMode = EditMode::None;
    QVariantList m_pending;
    std::vector<bool> m_changed;
    int m_returnPos = -1; // the record current before AddNew

    std::vector<RecordsetListener *> m_listeners;
};

} // namespace orvia::db
