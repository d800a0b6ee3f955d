/*
 * Reads a statement two ways so tests can set them side by side. readStraight prepares and steps
 * the statement on the connection's own sqlite3 handle. readThrough copies every field of an open
 * recordset, each value passed through storageValue. Both fill a ReadResult with column names,
 * rows and failure text. differenceFrom walks two results in order and reports the first mismatch
 * in failure, names, row count, row width or a value, comparing numbers by value and sign and
 * other values by type as well.
 */
#include "EngineRead.h"

#include "db/ColumnType.h"
#include "db/RawText.h"
#include "db/Connection.h"
#include "db/Recordset.h"

#include <sqlcipher/sqlite3.h>

#include <cmath>

namespace orvia::db::testing {

namespace {

QVariant engineValue(sqlite3_stmt *statement, int column)
{
    // The storage class of the current row's value picks the Qt type; texts are decoded with their
    // byte length rather than up to a zero byte, and SQLITE_NULL falls to the invalid QVariant.
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                                 sqlite3_column_bytes(statement, column));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, column)),
                          sqlite3_column_bytes(statement, column));
    default:
        return {};
    }
}

bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    // A Null matches only a Null, so a Null set against 0 or an empty text is a difference.
    if (isNullValue(a) || isNullValue(b))
        return isNullValue(a) && isNullValue(b);
    // A zero's sign counts: 0.0 and -0.0 are two values to the engine.
    if (isNumber(a) && isNumber(b))
        return a.toDouble() == b.toDouble() && std::signbit(a.toDouble()) == std::signbit(b.toDouble());
    // Outside numbers the Qt type must match too, so a text and bytes with the same content count
    // as two values.
    return a.typeId() == b.typeId() && a == b;
}

QString shown(const QVariant &value)
{
    if (isNullValue(value))
        return QStringLiteral("Null");
    // A real shown whole, its sign included.
    const QString text = value.typeId() == QMetaType::Double ? QString::number(value.toDouble(), 'g', 17) : value.toString();
    return QStringLiteral("%1 (%2)").arg(text, value.typeName());
}

QString differenceText(const ReadResult &self, const ReadResult &other)
{
    // Two failures count as the same result whatever their texts; a single failure is reported
    // with both texts, the missing one showing as ''.
    if (!self.failure.isEmpty() || !other.failure.isEmpty()) {
        if (!self.failure.isEmpty() && !other.failure.isEmpty())
            return {};
        return QStringLiteral("one failed: '%1' / '%2'").arg(self.failure, other.failure);
    }
    if (self.names != other.names)
        return QStringLiteral("columns %1 / %2").arg(self.names.join(QLatin1Char(',')), other.names.join(QLatin1Char(',')));
    if (self.rows.size() != other.rows.size())
        return QStringLiteral("%1 rows / %2 rows").arg(self.rows.size()).arg(other.rows.size());
    for (qsizetype r = 0; r < self.rows.size(); ++r) {
        // Each row's width is checked against the names first, so the at(c) calls below never run
        // past a short row.
        if (self.rows.at(r).size() != self.names.size() || other.rows.at(r).size() != self.names.size())
            return QStringLiteral("row %1 holds %2 / %3 values for %4 columns")
                .arg(r)
                .arg(self.rows.at(r).size())
                .arg(other.rows.at(r).size())
                .arg(self.names.size());
        for (qsizetype c = 0; c < self.names.size(); ++c) {
            // The first differing value ends the walk, e.g. "row 4, a: 2 (qlonglong) / 2.5
            // (double)".
            if (!sameValue(self.rows.at(r).at(c), other.rows.at(r).at(c)))
                return QStringLiteral("row %1, %2: %3 / %4")
                    .arg(r)
                    .arg(self.names.at(c), shown(self.rows.at(r).at(c)), shown(other.rows.at(r).at(c)));
        }
    }
    return {};
}

} // namespace

std::string ReadResult::differenceFrom(const ReadResult &other) const
{
    return differenceText(*this, other).toStdString();
}

ReadResult readStraight(Connection &connection, const QString &sql, const QVariantList &params)
{
    ReadResult result;
    sqlite3 *db = connection.handle();
    sqlite3_stmt *statement = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    // On a prepare failure only failure is set, and there is no statement to finalize.
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &statement, nullptr) != SQLITE_OK) {
        result.failure = QString::fromUtf8(sqlite3_errmsg(db));
        return result;
    }
    // The engine counts parameters from 1, so list entry i binds at i + 1.
    for (int i = 0; i < params.size(); ++i) {
        const QVariant value = storageValue(params.at(i));
        const int index = i + 1;
        if (isNullValue(value)) {
            sqlite3_bind_null(statement, index);
        } else if (isNumber(value) && value.typeId() != QMetaType::Double) {
            sqlite3_bind_int64(statement, index, value.toLongLong());
        } else if (value.typeId() == QMetaType::Double) {
            sqlite3_bind_double(statement, index, value.toDouble());
        } else if (value.typeId() == QMetaType::QByteArray) {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes the engine copy the value, since these local arrays, and the
            // temporary UTF-8 array below, are gone before the statement steps.
            sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        } else if (value.metaType() == QMetaType::fromType<RawText>()) {
            const QByteArray &bytes = value.value<RawText>().bytes;
            // RawText bytes bind as text unchanged, without UTF-8 conversion, so the engine sees
            // them as written.
            sqlite3_bind_text(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_text(statement, index, value.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
        }
    }
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        // The names as the statement has them once it reads.
        if (result.names.isEmpty()) {
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                result.names << QString::fromUtf8(sqlite3_column_name(statement, c));
        }
        const int columns = sqlite3_column_count(statement);
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << engineValue(statement, c);
        result.rows << row;
    }
    // A step error keeps the rows read before it alongside the failure; a statement that gave no
    // rows still gets its column names once done.
    if (rc != SQLITE_DONE)
        result.failure = QString::fromUtf8(sqlite3_errmsg(db));
    else if (result.names.isEmpty())
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            result.names << QString::fromUtf8(sqlite3_column_name(statement, c));
    sqlite3_finalize(statement);
    return result;
}

ReadResult readThrough(Recordset &recordset)
{
    ReadResult result;
    for (int c = 0; c < recordset.fieldCount(); ++c)
        result.names << recordset.field(c).Name();
    // Rows run from 0 to RecordCount, each value passed through storageValue like the bound values
    // in readStraight.
    result.rows.reserve(recordset.RecordCount());
    for (int r = 0; r < recordset.RecordCount(); ++r) {
        QVariantList row;
        row.reserve(recordset.fieldCount());
        for (int c = 0; c < recordset.fieldCount(); ++c)
            row << storageValue(recordset.valueAt(r, c));
        result.rows << row;
    }
    return result;
}

} // namespace orvia::db::testing
