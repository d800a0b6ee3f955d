#include "db/TableUse.h"

#include <QHash>

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <cstring>

namespace orvia::db {

namespace {

// The plan's mark of an open whose root page is in a register, not a number.
constexpr int rootPageInRegister = 0x10;

void addOnce(QStringList &tables, const QString &table)
{
    if (!tables.contains(table))
        tables.append(table);
}

// A statement of the engine, finalised when it goes.
class RawStatement
{
public:
    RawStatement(sqlite3 *db, const QByteArray &sql)
    {
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &m_stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
        }
    }
    ~RawStatement() { sqlite3_finalize(m_stmt); }
    RawStatement(const RawStatement &) = delete;
    RawStatement &operator=(const RawStatement &) = delete;

    explicit operator bool() const { return m_stmt != nullptr; }
    // True while a row is ready; finished() tells a full run from a failure.
    bool step()
    {
        m_result = sqlite3_step(m_stmt);
        return m_result == SQLITE_ROW;
    }
    bool finished() const { return m_result == SQLITE_DONE; }
    int integer(int column) const { return sqlite3_column_int(m_stmt, column); }
    const char *text(int column) const { return reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column)); }

private:
    sqlite3_stmt *m_stmt = nullptr;
    int m_result = SQLITE_OK;
};

// The main database's tables and indexes by root page, each as the table it
// holds or indexes.
QHash<int, QString> tablesByRootPage(sqlite3 *db)
{
    QHash<int, QString> tables{{1, QStringLiteral("sqlite_master")}};
    RawStatement schema(db, "SELECT rootpage, tbl_name FROM main.sqlite_master WHERE rootpage > 0");
    while (schema && schema.step())
        tables.insert(schema.integer(0), QString::fromUtf8(schema.text(1)).toLower());
    return tables;
}

} // namespace

bool TablesRead::touches(const QStringList &changed) const
{
    if (changed.isEmpty() || !complete)
        return true;
    for (const QString &table : changed) {
        if (tables.contains(table))
            return true;
    }
    return false;
}

bool TablesRead::followable() const
{
    if (!complete)
        return false;
    // The engine's own tables hold what it writes by itself; the schema's
    // table changes with the schema's version.
    return std::none_of(tables.begin(), tables.end(), [](const QString &table) {
        return table.startsWith(QLatin1String("sqlite_")) && table != QLatin1String("sqlite_master");
    });
}

namespace {

// The pragmas whose argument names what they read or check (a table, an
// index, a number of errors, a way to checkpoint) rather than a value they
// set; every other pragma given a value sets it.
bool argumentOnlyNamesWhatIsRead(const char *pragma)
{
    static const char *const reading[] = {"table_info",       "index_info",      "index_xinfo",
                                          "index_list",       "foreign_key_list", "foreign_key_check",
                                          "integrity_check",  "quick_check",      "wal_checkpoint",
                                          "incremental_vacuum"};
    return pragma && std::any_of(std::begin(reading), std::end(reading),
                                 [pragma](const char *name) { return sqlite3_stricmp(pragma, name) == 0; });
}

} // namespace

void StatementTables::note(int action, const char *first, const char *second)
{
    // Any report means the statement is being prepared, perhaps anew.
    read.reset();
    switch (action) {
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        controlsTransaction = true;
        break;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
        if (first)
            addOnce(changed, QString::fromUtf8(first).toLower());
        break;
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_DROP_TEMP_INDEX:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_TEMP_TRIGGER:
    case SQLITE_DROP_TEMP_VIEW:
        addOnce(changed, tempSchemaTable);
        break;
    case SQLITE_PRAGMA:
        if (second && !argumentOnlyNamesWhatIsRead(first))
            setsPragma = true;
        break;
    case SQLITE_ALTER_TABLE:
        // A table of the main database altered changes the schema's
        // version, which every kept result is checked against.
        if (first && std::strcmp(first, "temp") == 0)
            addOnce(changed, tempSchemaTable);
        break;
    default:
        break;
    }
}

TablesRead tablesReadBy(sqlite3 *db, const QString &sql)
{
    TablesRead read;
    RawStatement plan(db, QByteArrayLiteral("EXPLAIN ") + sql.toUtf8());
    if (!plan)
        return read;
    // The plan's columns: addr, opcode, p1, p2, p3, p4, p5, comment.
    QList<int> roots;
    bool complete = true;
    while (plan.step()) {
        const char *opcode = plan.text(1);
        if (!opcode)
            continue;
        if (std::strcmp(opcode, "OpenRead") == 0 || std::strcmp(opcode, "ReopenIdx") == 0) {
            // Database 0 is the main one; the root page is a number unless
            // the plan marks it as a register.
            if (plan.integer(4) != 0 || (plan.integer(6) & rootPageInRegister))
                complete = false;
            else
                roots.append(plan.integer(3));
        } else if (std::strcmp(opcode, "VOpen") == 0) {
            complete = false;
        }
    }
    if (!plan.finished())
        return read;
    const QHash<int, QString> tables = tablesByRootPage(db);
    for (int root : std::as_const(roots)) {
        const auto table = tables.constFind(root);
        if (table == tables.constEnd())
            complete = false;
        else
            addOnce(read.tables, *table);
    }
    read.complete = complete;
    return read;
}

} // namespace orvia::db
