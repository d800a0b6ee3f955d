#include "db/Recordset.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/RawText.h"
#include "db/ReadMemo.h"
#include "db/RecordsetListener.h"
#include "db/SqlShape.h"
#include "db/Statement.h"
#include "db/TextAsRead.h"
#include "db/Transaction.h"
#include "db/ValueOrder.h"

#include <algorithm>
#include <optional>

namespace orvia::db {

namespace {

Error noCurrentRecord()
{
    return Error(Error::NoCurrentRecord,
                 QStringLiteral("BOF o EOF è True oppure il record corrente è stato eliminato. "
                                "L'operazione richiesta richiede un record corrente."));
}

// The type of a column without a declared type (an expression), from the
// values it holds.
template <typename Rows> ColumnType typeFromValues(const Rows &rows, int column)
{
    bool integer = false, real = false, text = false, blob = false, big = false;
    qsizetype longest = 0;
    for (const auto &row : rows) {
        const QVariant &value = row.values.at(column);
        switch (value.typeId()) {
        case QMetaType::LongLong: {
            integer = true;
            const qlonglong number = value.toLongLong();
            big = big || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max();
            break;
        }
        case QMetaType::Double:
            real = true;
            break;
        case QMetaType::QString:
            text = true;
            longest = std::max(longest, value.toString().size());
            break;
        case QMetaType::QByteArray:
            blob = true;
            break;
        default:
            break;
        }
    }
    if (text)
        return longest > 255 ? ColumnType{AdoType::LongVarWChar, MemoSize, false} : ColumnType{AdoType::VarWChar, 255, false};
    if (blob)
        return ColumnType::fromDeclared(QStringLiteral("BLOB"));
    if (real)
        return ColumnType{AdoType::Double, 8, false};
    if (integer)
        return big ? ColumnType{AdoType::BigInt, 8, false} : ColumnType{AdoType::Integer, 4, false};
    return ColumnType{AdoType::VarWChar, 255, false};
}

// Whether a value a field holds, stored back, is the value the file holds,
// as the engine compares them.
bool storesBackAs(const QVariant &value, const QVariant &stored)
{
    const QVariant back = storageValue(value);
    if (isNullValue(back) || isNullValue(stored))
        return isNullValue(back) && isNullValue(stored);
    if (isNumberValue(back) && isNumberValue(stored)) {
        const auto real = [](const QVariant &v) {
            return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
        };
        if (!real(back) && !real(stored))
            return back.toLongLong() == stored.toLongLong();
        return back.toDouble() == stored.toDouble();
    }
    return back.typeId() == stored.typeId() && back == stored;
}

// The values as the file holds them, when any of the fields' values does not
// store back as the engine's value at its place (a place without one, an
// invalid value, was read as it is stored); empty otherwise.
QVariantList storedWhereOtherwise(const QVariantList &values, const QVariant *engineValues)
{
    QVariantList stored;
    for (qsizetype c = 0; c < values.size(); ++c) {
        if (!engineValues[c].isValid() || storesBackAs(values.at(c), engineValues[c]))
            continue;
        if (stored.isEmpty())
            stored = values;
        stored[c] = engineValues[c];
    }
    return stored;
}

// A pending value as its field shows it: a text given as the file holds it
// (a RawText, see convertForColumn) as it reads.
QVariant shownValue(const QVariant &value)
{
    return rawTextOf(value) ? QVariant(TextAsRead::fromStored(value).shown) : value;
}

// A field given back the very value it holds.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (isNullValue(a) || isNullValue(b))
        return isNullValue(a) && isNullValue(b);
    return a.typeId() == b.typeId() && a == b;
}

} // namespace

Recordset::Recordset(std::shared_ptr<Connection> connection, const QString &sql, const QVariantList &params)
    : m_connection(std::move(connection))
    , m_sql(sql)
    , m_params(params)
{
    if (!m_connection || !m_connection->isOpen())
        throw Error(Error::InvalidOperation, QStringLiteral("La connessione al database è chiusa."));
}

Recordset::~Recordset()
{
    if (m_watching)
        m_connection->ownUpdates().unwatch(this);
}

std::shared_ptr<Recordset> Recordset::open(std::shared_ptr<Connection> connection, const QString &sql,
                                           const QVariantList &params)
{
    std::shared_ptr<Recordset> recordset(new Recordset(std::move(connection), sql, params));
    recordset->load();
    return recordset;
}

QString Recordset::canonicalName(Connection &connection, const QString &name, bool viewsToo)
{
    const QString sql = viewsToo
                            ? QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name = ? COLLATE NOCASE")
                            : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
    const QVariant found = connection.scalar(sql, {name});
    if (isNullValue(found))
        throw Error(Error::InvalidOperation, QStringLiteral("La tabella %1 non esiste nel database.").arg(name));
    return found.toString();
}

std::shared_ptr<Recordset> Recordset::openTable(std::shared_ptr<Connection> connection, const QString &name)
{
    if (!connection)
        throw Error(Error::InvalidOperation, QStringLiteral("La connessione al database è chiusa."));
    const QString table = canonicalName(*connection, name, true);
    return open(std::move(connection), QStringLiteral("SELECT * FROM ") + quotedName(table));
}

std::shared_ptr<Recordset> Recordset::openAppendOnly(std::shared_ptr<Connection> connection, const QString &table)
{
    if (!connection)
        throw Error(Error::InvalidOperation, QStringLiteral("La connessione al database è chiusa."));
    const QString name = canonicalName(*connection, table, false);
    std::shared_ptr<Recordset> recordset(
        new Recordset(std::move(connection), QStringLiteral("SELECT * FROM ") + quotedName(name), {}));
    recordset->m_appendOnly = true;
    recordset->load();
    return recordset;
}

void Recordset::load()
{
    std::vector<Column> columns;
    std::vector<Row> rows;
    {
        // Every row is read before the statement is finalised at the end of
        // this block, so that later writes never meet a table it locks. The
        // schema is followed before the statement is prepared, so that it is
        // prepared on today's schema.
        m_connection->followSchema();
        Statement statement(*m_connection, m_sql);
        statement.bind(m_params);
        if (m_appendOnly) {
            columns = columnsOf(statement);
        } else if (!copyKeptRows(statement, columns, rows)) {
            // Another connection may change the schema at any moment; the
            // engine then prepares the statement anew at its first step. The
            // columns are those the statement has once it reads, and the
            // tables' shapes are followed inside that same read.
            const bool hasRow = statement.step();
            m_connection->followSchema();
            columns = columnsOf(statement);
            readRows(statement, hasRow, columns, rows);
        }
    }
    // Fields are known by their position (bindings, grids, sort and filter):
    // a recordset read again under other columns would show values under
    // other names. It keeps what it holds.
    if (!m_columns.empty() && namesOf(columns) != namesOf(m_columns)) {
        throw Error(Error::InvalidOperation,
                    QStringLiteral("Le colonne che la query legge sono cambiate dall'apertura del recordset: il "
                                   "recordset resta com'era; chiudere e riaprire la finestra per leggerle."));
    }
    m_columns = std::move(columns);
    typeExpressionColumns(rows);
    decideUpdatable();

    m_rows = std::move(rows);
    m_editMode = EditMode::None;
    m_pending.clear();
    m_changed.clear();
    rebuildView();
    m_pos = 0;
}

std::vector<Recordset::Column> Recordset::columnsOf(Statement &statement) const
{
    const int count = statement.columnCount();
    std::vector<Column> columns(size_t(std::max(count, 0)));
    QHash<QString, TableShape> shapes; // by table name in lower case, each asked for once
    for (int c = 0; c < count; ++c) {
        Column &column = columns[size_t(c)];
        column.name = statement.columnName(c);
        const QString declared = statement.declaredType(c);
        column.declared = !declared.isEmpty();
        column.table = statement.tableName(c);
        column.origin = statement.originName(c);
        if (!column.declared)
            continue;
        // The type the table declares, learnt once per connection.
        const ColumnType *known = nullptr;
        if (!column.table.isEmpty()) {
            const QString table = column.table.toLower();
            auto shape = shapes.find(table);
            if (shape == shapes.end())
                shape = shapes.insert(table, m_connection->followedTableShape(column.table));
            known = shape->column(column.origin);
        }
        column.type = known ? *known : ColumnType::fromDeclared(declared);
    }
    return columns;
}

QStringList Recordset::namesOf(const std::vector<Column> &columns)
{
    QStringList names;
    names.reserve(qsizetype(columns.size()));
    for (const Column &column : columns)
        names << column.name;
    return names;
}

bool Recordset::copyKeptRows(Statement &statement, std::vector<Column> &columns, std::vector<Row> &rows)
{
    ReadMemo &memo = m_connection->readMemo();
    if (!memo.holds(m_sql, m_params))
        return false;
    // Prepared on the schema just followed, the statement has the columns it
    // would read with: a result kept under other columns is not handed back.
    columns = columnsOf(statement);
    const ReadMemo::Rows *kept = memo.find(m_sql, m_params, m_connection->readStamp(), namesOf(columns));
    if (!kept)
        return false;
    rows.reserve(kept->size());
    for (const QVariantList &values : *kept)
        rows.push_back(Row{values, {}, false});
    return true;
}

void Recordset::readRows(Statement &statement, bool hasRow, const std::vector<Column> &columns, std::vector<Row> &rows)
{
    // A declared column's value takes its field type as it is read; an
    // expression's waits until all its values are known.
    std::vector<const ColumnType *> types;
    types.reserve(columns.size());
    for (const Column &column : columns)
        types.push_back(column.declared ? &column.type : nullptr);
    const qsizetype width = qsizetype(types.size());
    qsizetype values = 0;
    bool large = false;
    std::optional<ReadMemo::Stamp> stamp;
    bool heldOtherwise = false;
    std::vector<QVariant> engineValues(static_cast<size_t>(width));
    for (bool row = hasRow; row; row = statement.step()) {
        rows.push_back(rowRead(statement, types, engineValues));
        heldOtherwise = heldOtherwise || !rows.back().stored.isEmpty();
        values += width;
        if (large || values < ReadMemo::smallestKept)
            continue;
        large = true;
        // Taken while the statement is still reading, so that it is the
        // stamp of the very rows read: a commit by another program after it
        // changes the stamp the next reader sees. Rows read inside a write
        // transaction may yet be rolled back: they are not kept (those of a
        // read transaction are the file as committed, and are); while
        // temporary objects exist, a name may stand for one of them. The
        // views are those of the rows read, as the stamp is.
        if (m_connection->readsCommittedData() && !m_connection->holdsTempObjects()
            && ReadMemo::repeatable(m_sql, m_params, m_connection->followedViewDefinitions()))
            stamp = m_connection->readStamp();
    }
    // The memo keeps values as the fields hold them, not as the file does.
    if (!stamp || values > ReadMemo::mostKept || heldOtherwise)
        return;
    ReadMemo::Rows kept;
    kept.reserve(rows.size());
    for (const Row &row : rows)
        kept.push_back(row.values);
    m_connection->readMemo().keep(m_sql, m_params, *stamp, statement.tablesRead(), namesOf(columns), std::move(kept),
                                  values);
}

Recordset::Row Recordset::rowRead(const Statement &statement, const std::vector<const ColumnType *> &types,
                                  std::vector<QVariant> &engineValues)
{
    QVariantList read(qsizetype(types.size()));
    QVariantList stored;
    if (statement.readRow(read.data(), types, engineValues.data())) {
        stored = storedWhereOtherwise(read, engineValues.data());
        std::fill(engineValues.begin(), engineValues.end(), QVariant());
    }
    return Row{std::move(read), std::move(stored), false};
}

void Recordset::typeExpressionColumns(std::vector<Row> &rows)
{
    for (int c = 0; c < fieldCount(); ++c) {
        Column &column = m_columns[c];
        if (column.declared)
            continue;
        column.type = typeFromValues(rows, c);
        for (Row &row : rows)
            row.values[c] = valueFromStorage(column.type, row.values.at(c));
    }
}

void Recordset::decideUpdatable()
{
    m_updatable = false;
    const QString table = m_columns.empty() ? QString() : m_columns.front().table;
    for (const Column &column : m_columns) {
        if (column.table.isEmpty() || column.origin.isEmpty()
            || QString::compare(column.table, table, Qt::CaseInsensitive) != 0) {
            m_readOnlyReason = QStringLiteral("il risultato non viene da una sola tabella");
            return;
        }
    }
    if (!isPlainSelectOf(m_sql, table)) {
        m_readOnlyReason = QStringLiteral("la query raggruppa, unisce o legge una vista");
        return;
    }
    const TableShape shape = m_connection->followedTableShape(table);
    const QStringList &keys = shape.key;
    if (keys.isEmpty()) {
        m_readOnlyReason = QStringLiteral("la tabella %1 non ha chiave primaria").arg(table);
        return;
    }
    for (const QString &key : keys) {
        const bool read = std::any_of(m_columns.begin(), m_columns.end(), [&](const Column &column) {
            return column.origin.compare(key, Qt::CaseInsensitive) == 0;
        });
        if (!read) {
            m_readOnlyReason = QStringLiteral("la query non legge la chiave %1").arg(key);
            return;
        }
    }
    // The names the writes put into their SQL, quoted once here.
    QStringList names;
    QStringList keyTerms;
    for (Column &column : m_columns) {
        column.key = keys.contains(column.origin, Qt::CaseInsensitive);
        column.numberedByLayer = column.type.autoNumber && !(column.key && shape.rowIdKey);
        column.quotedOrigin = quotedName(column.origin);
        names << column.quotedOrigin;
        if (column.key)
            keyTerms << column.quotedOrigin + QStringLiteral(" = ?");
    }
    m_table = quotedName(table);
    m_columnList = names.join(QStringLiteral(", "));
    m_keyCondition = keyTerms.join(QStringLiteral(" AND "));
    m_rowIdField = -1;
    if (shape.rowIdKey) {
        for (int c = 0; c < fieldCount() && m_rowIdField < 0; ++c)
            m_rowIdField = m_columns[c].key ? c : -1;
    }
    m_storeSql.clear();
    m_updatable = true;
    m_readOnlyReason.clear();
    if (!m_watching) {
        m_connection->ownUpdates().watch(this);
        m_watching = true;
    }
}

void Recordset::rebuildView()
{
    m_deletedInView = 0;
    std::vector<int> filterColumns;
    for (const Criterion &criterion : std::as_const(m_filter))
        filterColumns.push_back(fieldIndex(criterion.column));
    m_view.clear();
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const Row &row = m_rows[i];
        if (row.deleted)
            continue;
        bool keep = true;
        for (int f = 0; keep && f < m_filter.size(); ++f)
            keep = m_filter.at(f).matches(row.values.at(filterColumns[f]));
        if (keep)
            m_view.push_back(i);
    }
    if (!m_sortColumn.isEmpty()) {
        const int column = fieldIndex(m_sortColumn);
        const bool ascending = m_sortAscending;
        std::stable_sort(m_view.begin(), m_view.end(), [&](int a, int b) {
            const int order = compareValues(m_rows[a].values.at(column), m_rows[b].values.at(column));
            return ascending ? order < 0 : order > 0;
        });
    }
}

bool Recordset::isDeletedAt(int viewIndex) const
{
    return m_rows[m_view[viewIndex]].deleted;
}

int Recordset::RecordCount() const
{
    return int(m_view.size()) - m_deletedInView;
}

int Recordset::AbsolutePosition() const
{
    if (m_view.empty())
        return PositionUnknown;
    if (m_pos < 0)
        return PositionBOF;
    if (m_pos >= int(m_view.size()))
        return PositionEOF;
    int position = m_pos + 1;
    for (int i = 0; m_deletedInView > 0 && i < m_pos; ++i)
        position -= isDeletedAt(i) ? 1 : 0;
    return position;
}

void Recordset::setAbsolutePosition(int position)
{
    if (position < 1 || position > RecordCount())
        throw Error(Error::InvalidOperation, QStringLiteral("Posizione %1 fuori dal recordset.").arg(position));
    if (m_deletedInView == 0) {
        moveTo(position - 1);
        return;
    }
    int seen = 0;
    for (int i = 0; i < int(m_view.size()); ++i) {
        if (!isDeletedAt(i) && ++seen == position) {
            moveTo(i);
            return;
        }
    }
}

bool Recordset::isBOF() const
{
    return m_view.empty() || m_pos < 0;
}

bool Recordset::isEOF() const
{
    return m_view.empty() || m_pos >= int(m_view.size());
}

void Recordset::MoveFirst()
{
    if (RecordCount() == 0)
        throw noCurrentRecord();
    int i = 0;
    while (isDeletedAt(i))
        ++i;
    moveTo(i);
}

void Recordset::MoveLast()
{
    if (RecordCount() == 0)
        throw noCurrentRecord();
    int i = int(m_view.size()) - 1;
    while (isDeletedAt(i))
        --i;
    moveTo(i);
}

void Recordset::MoveNext()
{
    Move(1);
}

void Recordset::MovePrevious()
{
    Move(-1);
}

void Recordset::Move(int records)
{
    if ((records > 0 && isEOF()) || (records < 0 && isBOF()))
        throw noCurrentRecord();
    const int size = int(m_view.size());
    int i = m_pos;
    if (records == 0) {
        requireCurrent();
    }
    for (int left = records; left > 0;) {
        if (++i >= size) {
            i = size;
            break;
        }
        left -= isDeletedAt(i) ? 0 : 1;
    }
    for (int left = -records; left > 0;) {
        if (--i < 0) {
            i = -1;
            break;
        }
        left -= isDeletedAt(i) ? 0 : 1;
    }
    moveTo(i);
}

void Recordset::moveTo(int viewIndex)
{
    storePending();
    if (m_deletedInView == 0) {
        m_pos = viewIndex;
        notifyMove();
        return;
    }
    // Deleted records leave the recordset once the cursor moves off them.
    int removedBefore = 0;
    for (int i = 0; i < int(m_view.size()) && i < viewIndex; ++i)
        removedBefore += isDeletedAt(i) ? 1 : 0;
    m_view.erase(std::remove_if(m_view.begin(), m_view.end(), [this](int i) { return m_rows[i].deleted; }),
                 m_view.end());
    m_deletedInView = 0;
    m_pos = viewIndex < 0 ? -1 : std::min(viewIndex - removedBefore, int(m_view.size()));
    notifyRows();
    notifyMove();
}

void Recordset::resetToFirst()
{
    rebuildView();
    m_pos = 0;
    notifyRows();
    notifyMove();
}

Criterion Recordset::prepared(const Criterion &criterion) const
{
    const int column = fieldIndex(criterion.column);
    if (column < 0)
        throw Error(Error::FieldNotFound, QStringLiteral("Campo %1 non trovato nel recordset.").arg(criterion.column));
    Criterion result = criterion;
    result.column = m_columns[column].name;
    if (criterion.op != Criterion::Op::BeginsWith) {
        try {
            result.value = convertForColumn(m_columns[column].type, result.column, criterion.value);
        } catch (const Error &) {
            // Not a value of the column's type: compared as it is.
        }
    }
    return result;
}

bool Recordset::Find(const Criterion &criterion, int skipRecords, Direction direction)
{
    const Criterion wanted = prepared(criterion);
    if (RecordCount() == 0)
        throw noCurrentRecord();
    const int column = fieldIndex(wanted.column);
    const int size = int(m_view.size());
    if (direction == Direction::Forward) {
        for (int i = std::max(m_pos, 0) + skipRecords; i < size; ++i) {
            if (!isDeletedAt(i) && wanted.matches(m_rows[m_view[i]].values.at(column))) {
                moveTo(i);
                return true;
            }
        }
        moveTo(size);
    } else {
        for (int i = std::min(m_pos, size - 1) - skipRecords; i >= 0; --i) {
            if (!isDeletedAt(i) && wanted.matches(m_rows[m_view[i]].values.at(column))) {
                moveTo(i);
                return true;
            }
        }
        moveTo(-1);
    }
    return false;
}

void Recordset::setFilter(const QList<Criterion> &criteria)
{
    QList<Criterion> filter;
    for (const Criterion &criterion : criteria)
        filter.append(prepared(criterion));
    storePending();
    m_filter = filter;
    resetToFirst();
}

void Recordset::clearFilter()
{
    storePending();
    m_filter.clear();
    resetToFirst();
}

void Recordset::setSort(const QString &column, bool ascending)
{
    const int index = fieldIndex(column);
    if (index < 0)
        throw Error(Error::FieldNotFound, QStringLiteral("Campo %1 non trovato nel recordset.").arg(column));
    storePending();
    m_sortColumn = m_columns[index].name;
    m_sortAscending = ascending;
    resetToFirst();
}

void Recordset::clearSort()
{
    storePending();
    m_sortColumn.clear();
    resetToFirst();
}

void Recordset::Requery()
{
    storePending();
    load();
    notifyRows();
    notifyMove();
}

void Recordset::Resync()
{
    requireCurrent();
    requireUpdatable();
    if (m_editMode == EditMode::Add)
        throw Error(Error::InvalidOperation, QStringLiteral("Il nuovo record non è ancora stato salvato."));
    Row &row = currentRow();
    Row now = readBack(m_keyCondition, keyValues(row.values));
    row.values = std::move(now.values);
    row.stored = std::move(now.stored);
    endEdit();
    notifyRecord();
}

int Recordset::viewIndexAt(int position) const
{
    if (position < 0 || position >= RecordCount())
        throw Error(Error::InvalidOperation, QStringLiteral("Posizione %1 fuori dal recordset.").arg(position + 1));
    if (m_deletedInView > 0) {
        for (int i = 0, seen = -1; i < int(m_view.size()); ++i) {
            if (!isDeletedAt(i) && ++seen == position)
                return i;
        }
    }
    return position;
}

QVariant Recordset::valueAt(int position, int column) const
{
    columnIndexChecked(column);
    const int viewIndex = viewIndexAt(position);
    if (viewIndex == m_pos && m_editMode != EditMode::None)
        return shownValue(m_pending.at(column));
    return m_rows[m_view[viewIndex]].values.at(column);
}

QVariant Recordset::storedValueAt(int position, int column) const
{
    columnIndexChecked(column);
    return heldValue(m_rows[m_view[viewIndexAt(position)]], column);
}

bool Recordset::isCurrentDeleted() const
{
    return !isBOF() && !isEOF() && currentRow().deleted;
}

int Recordset::fieldIndex(const QString &name) const
{
    // Names of another length never match, whatever their case.
    for (int c = 0; c < fieldCount(); ++c) {
        const QString &column = m_columns[c].name;
        if (column.size() == name.size() && column.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

int Recordset::columnIndexChecked(int index) const
{
    if (index < 0 || index >= fieldCount())
        throw Error(Error::FieldNotFound, QStringLiteral("Il recordset non ha il campo numero %1.").arg(index));
    return index;
}

Field Recordset::field(int index)
{
    return Field(this, columnIndexChecked(index));
}

Field Recordset::field(const QString &name)
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw Error(Error::FieldNotFound, QStringLiteral("Campo %1 non trovato nel recordset.").arg(name));
    return Field(this, index);
}

void Recordset::requireCurrent() const
{
    if (isBOF() || isEOF())
        throw noCurrentRecord();
    if (currentRow().deleted)
        throw Error(Error::RowDeleted, QStringLiteral("Il record corrente è stato eliminato."));
}

void Recordset::requireUpdatable() const
{
    if (!m_updatable)
        throw Error(Error::ReadOnly, QStringLiteral("Il recordset è di sola lettura: ") + m_readOnlyReason + QLatin1Char('.'));
}

Recordset::Row &Recordset::currentRow()
{
    return m_rows[m_view[m_pos]];
}

const Recordset::Row &Recordset::currentRow() const
{
    return m_rows[m_view[m_pos]];
}

QVariant Recordset::currentValue(int column) const
{
    columnIndexChecked(column);
    requireCurrent();
    return m_editMode == EditMode::None ? currentRow().values.at(column) : shownValue(m_pending.at(column));
}

QVariant Recordset::originalValue(int column) const
{
    columnIndexChecked(column);
    requireCurrent();
    return currentRow().values.at(column);
}

QVariant Recordset::storedValue(int column) const
{
    columnIndexChecked(column);
    requireCurrent();
    return heldValue(currentRow(), column);
}

void Recordset::assign(int column, const QVariant &value)
{
    columnIndexChecked(column);
    requireCurrent();
    requireUpdatable();
    const Column &target = m_columns[column];
    if (target.type.autoNumber)
        throw Error(Error::ReadOnly, QStringLiteral("Il campo %1 è un contatore e non si può modificare.").arg(target.name));
    const QVariant converted = convertForColumn(target.type, target.name, value);
    if (m_editMode == EditMode::None) {
        m_pending = currentRow().values;
        m_changed.assign(m_columns.size(), false);
        m_editMode = EditMode::InProgress;
    }
    m_pending[column] = converted;
    m_changed[column] = true;
    notifyField(column);
}

void Recordset::storePending()
{
    if (m_editMode != EditMode::None)
        Update();
}

void Recordset::AddNew()
{
    requireUpdatable();
    storePending();
    if (m_appendOnly) {
        // Only the record being added is kept in memory.
        m_rows.clear();
        m_view.clear();
        m_deletedInView = 0;
        m_pos = 0;
    } else if (!isBOF() && !isEOF() && currentRow().deleted) {
        moveTo(m_pos + 1);
    }
    m_returnPos = m_pos;
    m_rows.push_back(Row{QVariantList(fieldCount()), {}, false});
    m_view.push_back(int(m_rows.size()) - 1);
    m_pos = int(m_view.size()) - 1;
    m_editMode = EditMode::Add;
    m_pending = m_rows.back().values;
    m_changed.assign(m_columns.size(), false);
    notifyRows();
    notifyMove();
}

void Recordset::Update()
{
    if (m_editMode == EditMode::None)
        return;
    requireUpdatable();
    const QByteArray marks = m_editMode == EditMode::Add ? QByteArray() : updateMarks();
    if (m_editMode == EditMode::InProgress && marks.count('0') == marks.size()) {
        // Every field given back what it holds: nothing to write, no lock to wait for.
        endEdit();
        notifyRecord();
        return;
    }
    Store store;
    try {
        // Its own store it reads back itself; the other recordsets of the
        // connection holding the row read it again once it is committed.
        const OwnUpdates::Storing storing(m_connection->ownUpdates(), this);
        // The write and the reading back of the stored row are one unit: a
        // read refused after a write that landed would report as refused a
        // change the file holds.
        Transaction transaction(*m_connection);
        store = m_editMode == EditMode::Add ? insertPending() : updatePending(marks);
        if (store.outcome == Store::Outcome::Written)
            transaction.commit();
    } catch (const Error &error) {
        // A file no longer at the database's path never takes the edit: it
        // goes, and the record is as the file opened holds it.
        if (error.number() == Error::FileMoved)
            CancelUpdate();
        throw;
    }
    // The row takes what was read back only once the commit has landed: a
    // commit refused (a disk full as the database's own pages are written,
    // which is only at the commit) leaves the file as it was, and the row as
    // the file holds it.
    switch (store.outcome) {
    case Store::Outcome::Written:
        currentRow().values = std::move(store.row.values);
        currentRow().stored = std::move(store.row.stored);
        break;
    case Store::Outcome::Changed:
        // Another program's values are shown, never overwritten unseen.
        currentRow().values = std::move(store.row.values);
        currentRow().stored = std::move(store.row.stored);
        endEdit();
        notifyRecord();
        throw Error::rowChangedElsewhere();
    case Store::Outcome::Gone:
        endEdit();
        markCurrentGone();
        throw Error::rowDeletedElsewhere();
    }
    endEdit();
    notifyRecord();
}

void Recordset::endEdit()
{
    m_editMode = EditMode::None;
    m_pending.clear();
    m_changed.clear();
}

void Recordset::markCurrentGone()
{
    // As after Delete: the record stays current until the next move.
    currentRow().deleted = true;
    ++m_deletedInView;
    notifyRows();
    notifyMove();
}

const QVariant &Recordset::heldValue(const Row &row, int column)
{
    return row.stored.isEmpty() ? row.values.at(column) : row.stored.at(column);
}

Recordset::Store Recordset::insertPending()
{
    QByteArray marks(fieldCount(), '0');
    QVariantList params;
    for (int c = 0; c < fieldCount(); ++c) {
        if (m_changed[c] && !isDerived(c)) {
            marks[c] = 'w';
            params << m_pending[c];
        }
    }
    m_connection->execute(storeSql(marks, true), params);
    // Read the stored row back: the autonumber and the defaults the file gave it.
    return {Store::Outcome::Written, readBack(QStringLiteral("rowid = ?"), {m_connection->lastInsertRowId()})};
}

QByteArray Recordset::updateMarks() const
{
    const Row &row = currentRow();
    QByteArray marks(fieldCount(), '0');
    for (int c = 0; c < fieldCount(); ++c) {
        if (!m_changed[c])
            continue;
        if (isDerived(c))
            marks[c] = 'd';
        else if (!sameValue(m_pending[c], row.values.at(c)))
            // A field given back the value it holds is not written, so a
            // value read as another (a date kept as text) stays as it is.
            marks[c] = 'w';
    }
    return marks;
}

Recordset::Store Recordset::updatePending(const QByteArray &marks)
{
    const Row &row = currentRow();
    QVariantList written;
    QVariantList read;
    for (int c = 0; c < fieldCount(); ++c) {
        if (marks[c] == 'w') {
            written << m_pending[c];
            read << heldValue(row, c);
        }
    }
    const QVariantList key = keyValues(row.values);
    if (m_connection->execute(storeSql(marks, false), written + key + read) == 0) {
        std::optional<Row> now = readStored(m_keyCondition, key);
        if (!now)
            return {Store::Outcome::Gone, {}};
        return {Store::Outcome::Changed, std::move(*now)};
    }
    return {Store::Outcome::Written, readBack(m_keyCondition, keyValues(m_pending))};
}

Recordset::Row Recordset::readBack(const QString &whereSql, const QVariantList &whereParams)
{
    std::optional<Row> stored = readStored(whereSql, whereParams);
    if (!stored) {
        // Written, then not found (another program's trigger moved it): the
        // store is refused as a whole and stays pending.
        throw Error(Error::RowChanged,
                    QStringLiteral("La riga non si trova più nel database: è stata modificata o eliminata."));
    }
    return std::move(*stored);
}

const QString &Recordset::storeSql(const QByteArray &marks, bool adding)
{
    const QByteArray key = (adding ? QByteArrayLiteral("I") : QByteArrayLiteral("U")) + marks;
    auto found = m_storeSql.constFind(key);
    if (found == m_storeSql.constEnd())
        found = m_storeSql.insert(key, adding ? makeInsertSql(marks) : makeUpdateSql(marks));
    return found.value();
}

QString Recordset::makeInsertSql(const QByteArray &marks) const
{
    QStringList names;
    QStringList values;
    std::vector<int> bound(m_columns.size(), 0);
    int parameter = 0;
    for (int c = 0; c < fieldCount(); ++c) {
        const Column &column = m_columns[c];
        if (marks[c] == 'w') {
            names << column.quotedOrigin;
            bound[c] = ++parameter;
            values << QStringLiteral("?%1").arg(parameter);
        } else if (column.numberedByLayer) {
            names << column.quotedOrigin;
            values << QStringLiteral("(SELECT ifnull(max(%1), 0) + 1 FROM %2)").arg(column.quotedOrigin, m_table);
        }
    }
    for (const auto &[column, value] : derivedValues(bound, marks, true)) {
        names << column;
        values << value;
    }
    if (names.isEmpty())
        return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_table);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(m_table, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

QString Recordset::makeUpdateSql(const QByteArray &marks) const
{
    // Parameters: the values written, the key, then the values the written
    // columns held as read, in the same order as the values written.
    QStringList assignments;
    std::vector<int> bound(m_columns.size(), 0);
    std::vector<int> writtenFields;
    for (int c = 0; c < fieldCount(); ++c) {
        if (marks[c] == 'w') {
            writtenFields.push_back(c);
            bound[c] = int(writtenFields.size());
            assignments << m_columns[c].quotedOrigin + QStringLiteral(" = ?%1").arg(bound[c]);
        }
    }
    for (const auto &[column, value] : derivedValues(bound, marks, false))
        assignments << column + QStringLiteral(" = ") + value;
    int parameter = int(writtenFields.size());
    QStringList conditions;
    for (const Column &column : m_columns) {
        if (column.key)
            conditions << column.quotedOrigin + QStringLiteral(" = ?%1").arg(++parameter);
    }
    // Each column written still holds what was read, or already what is
    // written: compared as stored, texts letter for letter.
    for (const int c : writtenFields) {
        const QString &name = m_columns[c].quotedOrigin;
        conditions << QStringLiteral("(%1 IS ?%2 COLLATE BINARY OR %1 IS ?%3 COLLATE BINARY)")
                          .arg(name)
                          .arg(++parameter)
                          .arg(bound[c]);
    }
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3")
        .arg(m_table, assignments.join(QStringLiteral(", ")), conditions.join(QStringLiteral(" AND ")));
}

std::optional<Recordset::Row> Recordset::readStored(const QString &whereSql, const QVariantList &whereParams)
{
    // Read as the rows were: every field by its type, each value the file
    // holds otherwise (a text that is not UTF-8 included) kept beside.
    std::vector<const ColumnType *> types;
    types.reserve(m_columns.size());
    for (const Column &column : m_columns)
        types.push_back(&column.type);
    std::vector<QVariant> engineValues(m_columns.size());
    std::optional<Row> found;
    Statement statement(*m_connection,
                        QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(m_columnList, m_table, whereSql));
    statement.bind(whereParams);
    // Stepped to its end, as every statement the connection runs.
    while (statement.step()) {
        if (!found)
            found = rowRead(statement, types, engineValues);
    }
    return found;
}

QVariantList Recordset::keyValues(const QVariantList &values) const
{
    QVariantList keys;
    for (int c = 0; c < fieldCount(); ++c) {
        if (m_columns[c].key)
            keys << values.at(c);
    }
    return keys;
}

int Recordset::rowWithKey(const QVariantList &keys) const
{
    for (int i = 0; i < int(m_rows.size()); ++i) {
        if (!m_rows[i].deleted && keyValues(m_rows[i].values) == keys)
            return i;
    }
    return -1;
}

QString Recordset::watchedTable() const
{
    return m_columns.empty() ? QString() : m_columns.front().table;
}

void Recordset::ownRowsUpdated(const QList<qint64> &rowIds)
{
    // The row being added is in no file yet.
    const int adding = m_editMode == EditMode::Add ? int(m_rows.size()) - 1 : -1;
    // Which rows to read again: by the key, when it is the row id; else
    // every row id told, each found among the rows by its key once read.
    std::vector<std::pair<int, qint64>> wanted;
    if (m_rowIdField >= 0) {
        for (int i = 0; i < int(m_rows.size()); ++i) {
            const QVariant &id = m_rows[i].values.at(m_rowIdField);
            if (i != adding && !m_rows[i].deleted && !isNullValue(id)
                && std::binary_search(rowIds.begin(), rowIds.end(), id.toLongLong()))
                wanted.emplace_back(i, id.toLongLong());
        }
    } else {
        for (const qint64 rowId : rowIds)
            wanted.emplace_back(-1, rowId);
    }
    const int current = !isBOF() && !isEOF() ? m_view[m_pos] : -1;
    bool currentRead = false;
    bool othersRead = false;
    for (auto [index, rowId] : wanted) {
        std::optional<Row> now = readStored(QStringLiteral("rowid = ?"), {rowId});
        if (!now)
            continue;
        if (index < 0)
            index = rowWithKey(keyValues(now->values));
        if (index < 0 || index == adding)
            continue;
        if (index == current && m_editMode == EditMode::InProgress) {
            for (int c = 0; c < fieldCount(); ++c) {
                if (!m_changed[c])
                    m_pending[c] = now->values.at(c);
            }
        }
        m_rows[index].values = std::move(now->values);
        m_rows[index].stored = std::move(now->stored);
        (index == current ? currentRead : othersRead) = true;
    }
    if (othersRead)
        notifyValues();
    if (currentRead)
        notifyRecord();
}

void Recordset::deriveOnStore(const QString &column, const QString &expression, const QStringList &inputs)
{
    requireUpdatable();
    const QString table = m_columns.front().table;
    const TableShape shape = m_connection->followedTableShape(table);
    for (const QString &name : inputs + QStringList{column}) {
        if (!shape.column(name))
            throw Error(Error::FieldNotFound, QStringLiteral("La tabella %1 non ha la colonna %2.").arg(table, name));
    }
    const auto fieldOf = [this](const QString &name) {
        for (int c = 0; c < fieldCount(); ++c) {
            if (m_columns[c].origin.compare(name, Qt::CaseInsensitive) == 0)
                return c;
        }
        return -1;
    };
    Derived derived{column, quotedName(column), expression, inputs, fieldOf(column), {}};
    for (const QString &input : inputs)
        derived.inputFields.push_back(fieldOf(input));
    m_derived.push_back(std::move(derived));
    m_storeSql.clear();
}

bool Recordset::isDerived(int column) const
{
    return std::any_of(m_derived.begin(), m_derived.end(),
                       [&](const Derived &derived) { return derived.field == column; });
}

std::vector<std::pair<QString, QString>> Recordset::derivedValues(const std::vector<int> &bound,
                                                                  const QByteArray &marks, bool adding) const
{
    // An added row's inputs it is not given hold their defaults, as the
    // schema kept for the table declares them.
    const QHash<QString, QString> defaults =
        adding && !m_derived.empty() ? m_connection->tableShape(m_columns.front().table).defaults
                                     : QHash<QString, QString>();
    std::vector<std::pair<QString, QString>> values;
    for (const Derived &derived : m_derived) {
        bool touched = adding || (derived.field >= 0 && marks[derived.field] != '0');
        QString sql = derived.expression;
        for (qsizetype i = 0; i < derived.inputs.size(); ++i) {
            const QString &input = derived.inputs.at(i);
            const int c = derived.inputFields[size_t(i)];
            const bool stored = c >= 0 && bound[c] > 0;
            touched = touched || stored;
            sql = sql.arg(stored ? QStringLiteral("?%1").arg(bound[c])
                                 : adding ? defaults.value(input.toLower(), QStringLiteral("NULL"))
                                          : quotedName(input));
        }
        if (touched)
            values.emplace_back(derived.quotedColumn, QLatin1Char('(') + sql + QLatin1Char(')'));
    }
    return values;
}

void Recordset::CancelUpdate()
{
    if (m_editMode == EditMode::None)
        return;
    if (m_editMode == EditMode::Add) {
        m_view.erase(m_view.begin() + m_pos);
        m_rows.pop_back();
        m_pos = std::min(m_returnPos, int(m_view.size()));
        m_editMode = EditMode::None;
        m_pending.clear();
        m_changed.clear();
        notifyRows();
        notifyMove();
        return;
    }
    m_editMode = EditMode::None;
    m_pending.clear();
    m_changed.clear();
    notifyRecord();
}

void Recordset::restoreField(int column)
{
    columnIndexChecked(column);
    if (m_editMode != EditMode::InProgress || !m_changed[column])
        return;
    m_pending[column] = currentRow().values.at(column);
    m_changed[column] = false;
    if (std::none_of(m_changed.begin(), m_changed.end(), [](bool changed) { return changed; })) {
        m_editMode = EditMode::None;
        m_pending.clear();
        m_changed.clear();
    }
    notifyField(column);
}

QStringList Recordset::changedFields() const
{
    QStringList names;
    if (m_editMode == EditMode::None)
        return names;
    for (int c = 0; c < fieldCount(); ++c) {
        if (m_changed[c])
            names << m_columns[c].name;
    }
    return names;
}

void Recordset::Delete()
{
    requireCurrent();
    requireUpdatable();
    Row &row = currentRow();
    if (m_editMode != EditMode::Add) {
        const int deleted = m_connection->execute(
            QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_table, m_keyCondition), keyValues(row.values));
        if (deleted == 0) {
            throw Error(Error::RowChanged,
                        QStringLiteral("Impossibile trovare la riga da eliminare: è stata modificata o eliminata "
                                       "dopo l'ultima lettura."));
        }
    }
    // The deleted record stays current until the next move.
    row.deleted = true;
    ++m_deletedInView;
    m_editMode = EditMode::None;
    m_pending.clear();
    m_changed.clear();
    notifyRows();
    notifyMove();
}

QString Recordset::GetString(const QString &columnDelimiter, const QString &rowDelimiter, const QString &nullText,
                             const std::function<QString(const QVariant &)> &format)
{
    storePending();
    QString text;
    const int size = int(m_view.size());
    for (int i = std::max(m_pos, 0); i < size; ++i) {
        if (isDeletedAt(i))
            continue;
        const QVariantList &values = m_rows[m_view[i]].values;
        for (int c = 0; c < int(values.size()); ++c) {
            if (c > 0)
                text += columnDelimiter;
            const QVariant &value = values.at(c);
            if (isNullValue(value))
                text += nullText;
            else
                text += format ? format(value) : storageValue(value).toString();
        }
        text += rowDelimiter;
    }
    moveTo(size);
    return text;
}

void Recordset::addListener(RecordsetListener *listener)
{
    if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void Recordset::removeListener(RecordsetListener *listener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

template <typename Call> void Recordset::notifyListeners(Call call)
{
    if (m_listeners.empty())
        return;
    // A copy: a listener may remove itself or another while being told.
    const auto listeners = m_listeners;
    for (RecordsetListener *listener : listeners)
        call(*listener);
}

void Recordset::notifyMove()
{
    notifyListeners([this](RecordsetListener &listener) { listener.moveComplete(*this); });
}

void Recordset::notifyField(int column)
{
    notifyListeners([this, column](RecordsetListener &listener) { listener.fieldChanged(*this, column); });
}

void Recordset::notifyRecord()
{
    notifyListeners([this](RecordsetListener &listener) { listener.recordChanged(*this); });
}

void Recordset::notifyRows()
{
    notifyListeners([this](RecordsetListener &listener) { listener.rowsChanged(*this); });
}

void Recordset::notifyValues()
{
    notifyListeners([this](RecordsetListener &listener) { listener.rowValuesChanged(*this); });
}

} // namespace orvia::db
