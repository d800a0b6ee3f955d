#include "db/Statement.h"

#include "db/ColumnType.h"
#include "db/Connection.h"
#include "db/Error.h"

#include <limits>
#include <sqlcipher/sqlite3.h>

namespace orvia::db {

namespace {

QString text(const char *chars)
{
    return chars ? QString::fromUtf8(chars) : QString();
}

bool onlyBlanksAndSemicolons(const char *tail)
{
    for (; tail && *tail; ++tail) {
        if (*tail != ';' && !QChar::isSpace(static_cast<uchar>(*tail)))
            return false;
    }
    return true;
}

} // namespace

Error engineError(sqlite3 *db, int resultCode)
{
    const int extended = db ? sqlite3_extended_errcode(db) : resultCode;
    const QString message = db ? text(sqlite3_errmsg(db)) : text(sqlite3_errstr(resultCode));
    return Error(extended ? extended : resultCode, message);
}

Statement::Statement(Connection &connection, const QString &sql)
    : m_connection(connection)
    , m_sql(sql)
    , m_db(connection.handle())
{
    if (!m_db)
        throw Error(Error::InvalidOperation, QStringLiteral("La connessione al database è chiusa."));
    m_stmt = connection.takeCachedStatement(sql);
    if (m_stmt)
        return;
    sqlite3 *db = m_db;
    const QByteArray utf8 = sql.toUtf8();
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_stmt, &tail);
    if (rc != SQLITE_OK)
        throw engineError(db, rc);
    if (!m_stmt)
        throw Error(Error::InvalidOperation, QStringLiteral("Istruzione SQL vuota."));
    if (!onlyBlanksAndSemicolons(tail)) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw Error(Error::InvalidOperation,
                    QStringLiteral("Una sola istruzione SQL alla volta: ") + sql);
    }
}

Statement::~Statement()
{
    if (!m_stmt)
        return;
    if (!m_connection.isOpen()) {
        sqlite3_finalize(m_stmt);
        return;
    }
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    m_connection.giveBackStatement(m_sql, m_stmt);
}

void Statement::bind(const QVariantList &params)
{
    const int expected = sqlite3_bind_parameter_count(m_stmt);
    if (expected != params.size()) {
        throw Error(Error::InvalidOperation,
                    QStringLiteral("L'istruzione attende %1 parametri, ne sono stati dati %2.")
                        .arg(expected)
                        .arg(params.size()));
    }
    for (int i = 0; i < params.size(); ++i) {
        const QVariant value = storageValue(params.at(i));
        const int index = i + 1; // SQLite counts parameters from 1
        int rc = SQLITE_OK;
        if (isNullValue(value)) {
            rc = sqlite3_bind_null(m_stmt, index);
        } else {
            switch (value.typeId()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Char:
            case QMetaType::UChar:
            case QMetaType::SChar:
                rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = value.toByteArray();
                rc = sqlite3_bind_blob64(m_stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                         SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray utf8 = value.toString().toUtf8();
                rc = sqlite3_bind_text64(m_stmt, index, utf8.constData(), sqlite3_uint64(utf8.size()),
                                         SQLITE_TRANSIENT, SQLITE_UTF8);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            throw engineError(m_db, rc);
    }
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw engineError(m_db, rc);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QVariant Statement::value(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column)),
                                          sqlite3_column_bytes(m_stmt, column)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(m_stmt, column)),
                                   sqlite3_column_bytes(m_stmt, column)));
    default:
        return QVariant();
    }
}

QVariant Statement::fieldValue(int column, const ColumnType &type) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        if (type.type == AdoType::Integer || type.type == AdoType::SmallInt || type.type == AdoType::UnsignedTinyInt) {
            const sqlite3_int64 number = sqlite3_column_int64(m_stmt, column);
            if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
                return QVariant(int(number));
        }
        break;
    case SQLITE_FLOAT:
        if (type.type == AdoType::Double || type.type == AdoType::Single || type.type == AdoType::Currency)
            return QVariant(sqlite3_column_double(m_stmt, column));
        break;
    case SQLITE_TEXT:
        if (type.type == AdoType::VarWChar || type.type == AdoType::LongVarWChar)
            return value(column);
        break;
    default:
        break;
    }
    return valueFromStorage(type, value(column));
}

QString Statement::columnName(int column) const
{
    return text(sqlite3_column_name(m_stmt, column));
}

QString Statement::declaredType(int column) const
{
    return text(sqlite3_column_decltype(m_stmt, column));
}

QString Statement::tableName(int column) const
{
    return text(sqlite3_column_table_name(m_stmt, column));
}

QString Statement::originName(int column) const
{
    return text(sqlite3_column_origin_name(m_stmt, column));
}

} // namespace orvia::db
