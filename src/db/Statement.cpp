#include "db/Statement.h"

#include "db/BoundValue.h"
#include "db/ColumnType.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/RawText.h"
#include "db/TextList.h"

#include <QStringEncoder>
#include <QVarLengthArray>

#include <cstring>
#include <limits>
#include <optional>
#include <sqlcipher/sqlite3.h>

namespace orvia::db {

namespace {

QString text(const char *chars)
{
    return chars ? QString::fromUtf8(chars) : QString();
}

// Whether running a statement may change the file: a transaction's own
// statements only say when others write.
bool mayChangeTheFile(sqlite3_stmt *stmt, const StatementTables &tables)
{
    return !tables.controlsTransaction && !sqlite3_stmt_readonly(stmt);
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
    const int number = extended ? extended : resultCode;
    return Error::fromEngine(number, db ? text(sqlite3_db_filename(db, "main")) : QString(), message);
}

Statement::Statement(Connection &connection, const QString &sql)
    : m_connection(connection)
    , m_sql(sql)
    , m_db(connection.handle())
{
    if (!m_db)
        throw Error(Error::InvalidOperation, QStringLiteral("La connessione al database è chiusa."));
    Connection::CachedStatement cached = connection.takeCachedStatement(sql);
    m_stmt = cached.statement;
    m_tables = std::move(cached.tables);
    if (m_stmt) {
        m_mayWrite = mayChangeTheFile(m_stmt, m_tables);
        return;
    }
    connection.preparing();
    sqlite3 *db = m_db;
    const QByteArray utf8 = sql.toUtf8();
    const char *tail = nullptr;
    StatementTables *const outer = connection.collectTablesInto(&m_tables);
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_stmt, &tail);
    connection.collectTablesInto(outer);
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
    m_mayWrite = mayChangeTheFile(m_stmt, m_tables);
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
    m_connection.giveBackStatement(m_sql, {m_stmt, std::move(m_tables)});
}

namespace {

// Binds a text as UTF-8, encoded on the stack when it is short, as nearly
// every value of this program is: binding is done for every row written.
int bindText(sqlite3_stmt *stmt, int index, QStringView text)
{
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    QVarLengthArray<char, 256> utf8(encoder.requiredSpace(text.size()));
    const char *end = encoder.appendToBuffer(utf8.data(), text);
    return sqlite3_bind_text64(stmt, index, utf8.constData(), sqlite3_uint64(end - utf8.constData()), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
}

} // namespace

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
        // Only dates and booleans are stored otherwise than they are given;
        // every other value is bound as it stands, without a copy.
        QVariant converted;
        const QVariant *value = &params.at(i);
        switch (value->typeId()) {
        case QMetaType::QDate:
        case QMetaType::QDateTime:
        case QMetaType::Bool:
            converted = storageValue(*value);
            value = &converted;
            break;
        default:
            break;
        }
        const int index = i + 1; // SQLite counts parameters from 1
        int rc = SQLITE_OK;
        switch (boundKind(*value)) {
        case BoundKind::Null:
            rc = sqlite3_bind_null(m_stmt, index);
            break;
        case BoundKind::Integer:
            rc = sqlite3_bind_int64(m_stmt, index, value->toLongLong());
            break;
        case BoundKind::Real:
            rc = sqlite3_bind_double(m_stmt, index, value->toDouble());
            break;
        case BoundKind::Blob: {
            const QByteArray bytes = value->toByteArray();
            rc = sqlite3_bind_blob64(m_stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        case BoundKind::Text:
            if (value->typeId() == QMetaType::QString) {
                rc = bindText(m_stmt, index, *static_cast<const QString *>(value->constData()));
            } else if (const RawText *raw = rawTextOf(*value)) {
                const QByteArray &bytes = raw->bytes;
                rc = sqlite3_bind_text64(m_stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                         SQLITE_TRANSIENT, SQLITE_UTF8);
            } else {
                rc = bindText(m_stmt, index, value->toString());
            }
            break;
        }
        if (rc != SQLITE_OK)
            throw engineError(m_db, rc);
    }
}

bool Statement::step()
{
    // Told before the step: a write outside a transaction commits inside it.
    m_connection.stepping(m_stmt, mayWrite());
    // The engine prepares a statement anew at its step when the schema has
    // changed since; the authorizer then reports its tables again.
    StatementTables *const outer = m_connection.collectTablesInto(&m_tables);
    const int rc = sqlite3_step(m_stmt);
    m_connection.collectTablesInto(outer);
    // Told at every step, failed ones too: a failing statement may have
    // changed rows before it failed, inside a transaction that goes on.
    if (mayWrite())
        m_connection.tablesChanged(m_tables.changed);
    // Reads no table's rows, yet may change what any query reads.
    if (m_tables.setsPragma)
        m_connection.tablesChanged({});
    if (rc == SQLITE_ROW)
        return true;
    // Taken before the connection runs statements of its own after the step.
    const std::optional<Error> failure = rc == SQLITE_DONE ? std::nullopt : std::optional(engineError(m_db, rc));
    m_connection.stepped();
    if (failure)
        throw *failure;
    return false;
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

namespace {

// A word of bytes as they lie at `at`, whatever its alignment.
template <typename Word> quint64 wordAt(const char *at)
{
    Word bits;
    std::memcpy(&bits, at, sizeof bits);
    return bits;
}

// Whether every byte is below 0x80: such a text reads the same in ASCII and
// in UTF-8, and decodes without loss. Looked at eight or four bytes at a
// time, the first and the last word overlapping the others where the size
// is not a multiple of theirs, so that a text of ten bytes takes two reads.
bool isAscii(QByteArrayView bytes)
{
    const char *const data = bytes.data();
    const qsizetype size = bytes.size();
    quint64 seen = 0;
    if (size >= 8) {
        seen = wordAt<quint64>(data) | wordAt<quint64>(data + size - 8);
        for (qsizetype at = 8; at < size - 8; at += 8)
            seen |= wordAt<quint64>(data + at);
    } else if (size >= 4) {
        seen = wordAt<quint32>(data) | wordAt<quint32>(data + size - 4);
    } else {
        for (qsizetype at = 0; at < size; ++at)
            seen |= uchar(data[at]);
    }
    return (seen & 0x8080808080808080ULL) == 0;
}

// A text read, and whether its bytes were kept (see decodedText).
struct DecodedText
{
    QString text;
    bool bytesKept = false;
};

// A text as the engine holds it, decoded. Where the text decoded would store
// back as other bytes (see RawText), asRead, when given, takes the file's
// own bytes, and bytesKept says so. Texts are read by the hundred thousand:
// most are ASCII, which costs one look at the bytes; any other is looked at
// for U+FFFD and for a byte order mark, and encoded again only when it has
// either.
DecodedText decodedText(sqlite3 *db, sqlite3_value *value, QVariant *asRead)
{
    const auto *chars = reinterpret_cast<const char *>(sqlite3_value_text(value));
    if (!chars)
        throw engineError(db, SQLITE_NOMEM);
    const QByteArrayView bytes(chars, sqlite3_value_bytes(value));
    DecodedText decoded{QString::fromUtf8(bytes)};
    if (asRead && !isAscii(bytes)
        && (QStringView(decoded.text).contains(QChar::ReplacementCharacter) || bytes.startsWith("\xEF\xBB\xBF"))
        && decoded.text.toUtf8() != bytes) {
        *asRead = QVariant::fromValue(RawText{bytes.toByteArray()});
        decoded.bytesKept = true;
    }
    return decoded;
}

// A value as the engine holds it; asRead as for decodedText.
QVariant storedValue(sqlite3 *db, sqlite3_value *value, QVariant *asRead = nullptr)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_value_int64(value)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(value));
    case SQLITE_TEXT:
        return QVariant(decodedText(db, value, asRead).text);
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_value_blob(value)), sqlite3_value_bytes(value)));
    default:
        return QVariant();
    }
}

bool isWholeNumber(int type)
{
    return type == AdoType::Integer || type == AdoType::SmallInt || type == AdoType::UnsignedTinyInt;
}

bool isRealNumber(int type)
{
    return type == AdoType::Double || type == AdoType::Single || type == AdoType::Currency;
}

} // namespace

QVariant Statement::value(int column) const
{
    return storedValue(m_db, sqlite3_column_value(m_stmt, column));
}

QVariant Statement::heldValue(int column) const
{
    QVariant held;
    QVariant read = storedValue(m_db, sqlite3_column_value(m_stmt, column), &held);
    return held.isValid() ? held : read;
}

void Statement::appendText(int column, TextList &texts) const
{
    sqlite3_value *stored = sqlite3_column_value(m_stmt, column);
    switch (sqlite3_value_type(stored)) {
    case SQLITE_NULL:
        texts.appendNull();
        return;
    case SQLITE_TEXT: {
        const auto *chars = reinterpret_cast<const char *>(sqlite3_value_text(stored));
        if (!chars)
            throw engineError(m_db, SQLITE_NOMEM);
        texts.appendUtf8(chars, sqlite3_value_bytes(stored));
        return;
    }
    default:
        texts.append(storedValue(m_db, stored).toString());
        return;
    }
}

bool Statement::readRow(QVariant *values, const std::vector<const ColumnType *> &types, QVariant *engineValues) const
{
    bool converted = false;
    // The usual cases (Null, a number or text stored as its field's own
    // kind) are read straight from the engine's value; the rest go through
    // the field type's conversion. A Null is left as it is.
    for (int c = 0; c < int(types.size()); ++c) {
        sqlite3_value *value = sqlite3_column_value(m_stmt, c);
        const ColumnType *type = types[size_t(c)];
        QVariant &cell = values[c];
        switch (sqlite3_value_type(value)) {
        case SQLITE_NULL:
            continue;
        case SQLITE_INTEGER:
            if (type && isWholeNumber(type->type)) {
                const sqlite3_int64 number = sqlite3_value_int64(value);
                if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
                    cell = QVariant(int(number));
                    continue;
                }
            }
            break;
        case SQLITE_FLOAT:
            if (!type || isRealNumber(type->type)) {
                cell = QVariant(sqlite3_value_double(value));
                continue;
            }
            break;
        case SQLITE_TEXT:
            if (!type || isTextType(type->type)) {
                const DecodedText decoded = decodedText(m_db, value, &engineValues[c]);
                converted = converted || decoded.bytesKept;
                cell = QVariant(decoded.text);
                continue;
            }
            break;
        default:
            break;
        }
        if (!type) {
            cell = storedValue(m_db, value);
            continue;
        }
        QVariant read = storedValue(m_db, value, &engineValues[c]);
        if (!engineValues[c].isValid())
            engineValues[c] = read;
        cell = valueFromStorage(*type, std::move(read));
        converted = true;
    }
    return converted;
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

const TablesRead &Statement::tablesRead()
{
    if (!m_tables.read) {
        // The plan is prepared, and the schema read, as a statement of its
        // own would be.
        m_connection.preparing();
        // The plan's own preparation is not this statement's.
        StatementTables *const outer = m_connection.collectTablesInto(nullptr);
        m_tables.read = tablesReadBy(m_db, m_sql);
        m_connection.collectTablesInto(outer);
    }
    return *m_tables.read;
}

} // namespace orvia::db
