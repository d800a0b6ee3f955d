#pragma once

#include "db/ColumnType.h"
#include "db/Criterion.h"
#include "db/Field.h"
#include "db/OwnUpdates.h"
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
// key of the one table it reads and only over the values it read of the
// columns it writes, so that another program's change is never overwritten
// unseen. The program's own stores to rows it holds, through any recordset
// or statement of the same connection, are read again once their
// transaction ends, so they never count as another program's. A query that
// is not a plain select of one table including its whole primary key
// (grouped, distinct, joined, a view) is read-only. An edit still pending when the recordset is destroyed is
// dropped, not stored: a window that closes stores it first (Update), as ADO
// will not close a recordset with an edit in progress.
class Recordset : private OwnUpdateWatcher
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
    // The same field as the file holds it, never a pending edit's value:
    // the value read, or where it reads as another the file's own (a date
    // kept as text, a RawText), for a statement that finds the row by it.
    QVariant storedValueAt(int position, int column) const;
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
    // Each column written must still hold, in the file, the value the record
    // held (as read, stored or read again), or already the value written; a
    // field given back the value it holds is not written. A store refused
    // at any step, its commit included, changes neither the file nor the
    // record: the edit stays pending, for CancelUpdate to drop; one that can
    // never be stored is dropped here: the file is no longer the one at the
    // database's path (Error::FileMoved), another program changed a column
    // it writes (Error::RowChanged; the record then holds what the file
    // holds) or deleted the row (Error::RowChanged; the record is then a
    // deleted one, current until the next move).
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

    // A column of the table whose stored value the file works out from
    // other columns of the row: a store that changes one of the inputs, or
    // the column itself, sets the column in the same statement to the
    // expression, SQL in which %1, %2, ... stand for the inputs in their
    // order: each is the value the store writes to it, else the column as
    // the file holds it at the store (values another program stored after
    // the read included), never a value read earlier; an added row always
    // takes it, an input it is not given standing for the column's default.
    // Neither the column nor the inputs need be fields of the recordset; a
    // value given to the column itself is not stored. Declared columns of an
    // updatable recordset's table only (Error::FieldNotFound,
    // Error::ReadOnly).
    void deriveOnStore(const QString &column, const QString &expression, const QStringList &inputs);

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
    struct Derived
    {
        QString column; // as the table names it
        QString quotedColumn;
        QString expression;
        QStringList inputs;
        int field = -1;               // the column's field, -1 when the recordset does not read it
        std::vector<int> inputFields; // each input's field, or -1
    };
    struct Row
    {
        QVariantList values;
        // The values as the file holds them, when one of them reads as
        // another (a date kept as text, a text whose bytes are not UTF-8):
        // what a store compares the file with. Empty when every value
        // stores back as the file holds it.
        QVariantList stored;
        bool deleted = false;
    };
    // What a store found.
    struct Store
    {
        enum class Outcome { Written, Changed, Gone } outcome = Outcome::Written;
        Row row; // as the file holds it (Written, Changed)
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
    // The statement's current row, one value per entry of types (see
    // Statement::readRow), with the values the file holds otherwise;
    // engineValues is room for one value per entry, left empty.
    static Row rowRead(const Statement &statement, const std::vector<const ColumnType *> &types,
                       std::vector<QVariant> &engineValues);
    void typeExpressionColumns(std::vector<Row> &rows);
    void decideUpdatable();
    void rebuildView();
    bool isDeletedAt(int viewIndex) const;
    // The index into m_view of a 0-based position among the live records.
    int viewIndexAt(int position) const;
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
    QVariant storedValue(int column) const;
    void assign(int column, const QVariant &value);
    // Write the pending edit and answer what the store found, the row as
    // the file now holds it, for Update to take once the write is committed.
    Store insertPending();
    // The fields a pending update writes ('w') or whose derived column it
    // touches ('d'); '0' for the others.
    QByteArray updateMarks() const;
    Store updatePending(const QByteArray &marks);
    // The SQL of an insert or an update writing the fields marked 'w' (and
    // touching derived columns whose field is marked 'd'), made once for
    // each such set of fields.
    const QString &storeSql(const QByteArray &marks, bool adding);
    QString makeInsertSql(const QByteArray &marks) const;
    QString makeUpdateSql(const QByteArray &marks) const;
    // The row of the one table that meets the condition, as the fields hold
    // its values; nothing when there is none.
    std::optional<Row> readStored(const QString &whereSql, const QVariantList &whereParams);
    // The same, failing with Error::RowChanged when there is none.
    Row readBack(const QString &whereSql, const QVariantList &whereParams);
    // What the file holds of a field of a row.
    static const QVariant &heldValue(const Row &row, int column);
    QVariantList keyValues(const QVariantList &values) const;
    // Whether a field is a column the file works out (deriveOnStore).
    bool isDerived(int column) const;
    // Each derived column a store touches (every one for an added row),
    // quoted, with its value as SQL; `bound` holds, by field, the number of
    // the parameter the statement binds the field's value to (0 for a field
    // it does not write); `marks` tells the derived fields it was given.
    std::vector<std::pair<QString, QString>> derivedValues(const std::vector<int> &bound, const QByteArray &marks,
                                                           bool adding) const;
    void endEdit();
    // The current record was found deleted by another program.
    void markCurrentGone();
    // OwnUpdateWatcher: rows this connection updated are read again.
    QString watchedTable() const override;
    void ownRowsUpdated(const QList<qint64> &rowIds) override;
    // The row holding these key values, -1 when none does.
    int rowWithKey(const QVariantList &keys) const;
    int columnIndexChecked(int index) const;
    template <typename Call> void notifyListeners(Call call);
    void notifyMove();
    void notifyField(int column);
    void notifyRecord();
    void notifyRows();
    void notifyValues();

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
    int m_rowIdField = -1; // the field of the key when it is the row id
    bool m_updatable = false;
    bool m_watching = false; // told of this connection's own updates
    // The SQL of each store made, by the fields it writes (see storeSql).
    QHash<QByteArray, QString> m_storeSql;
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

    std::vector<Derived> m_derived;

    std::vector<RecordsetListener *> m_listeners;
};

} // namespace orvia::db
