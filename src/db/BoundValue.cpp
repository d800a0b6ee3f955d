#include "db/BoundValue.h"

#include "db/ColumnType.h"
#include "db/RawText.h"

#include <bit>

namespace orvia::db {

namespace {

// The value as the engine is given it: Null, a qlonglong, a double, a
// QString, a QByteArray or a RawText.
QVariant asBound(const QVariant &value)
{
    const QVariant stored = storageValue(value);
    // Bytes of a text as the file holds it: a value of its own, alike only
    // to the same bytes.
    if (rawTextOf(stored))
        return stored;
    switch (boundKind(stored)) {
    case BoundKind::Null:
        return {};
    case BoundKind::Integer:
        return QVariant(stored.toLongLong());
    case BoundKind::Real:
        return QVariant(stored.toDouble());
    case BoundKind::Blob:
        return QVariant(stored.toByteArray());
    case BoundKind::Text:
        break;
    }
    return QVariant(stored.toString());
}

bool alike(const QVariant &one, const QVariant &other)
{
    const QVariant a = asBound(one);
    const QVariant b = asBound(other);
    if (a.typeId() != b.typeId())
        return false;
    if (const RawText *raw = rawTextOf(a))
        return *raw == *rawTextOf(b);
    // 0.0 and -0.0 are equal numbers, yet not the same value to the engine.
    if (a.typeId() == QMetaType::Double)
        return std::bit_cast<quint64>(a.toDouble()) == std::bit_cast<quint64>(b.toDouble());
    return a == b;
}

} // namespace

BoundKind boundKind(const QVariant &stored)
{
    if (isNullValue(stored))
        return BoundKind::Null;
    switch (stored.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::SChar:
        return BoundKind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return BoundKind::Real;
    case QMetaType::QByteArray:
        return BoundKind::Blob;
    default:
        return BoundKind::Text;
    }
}

bool bindAlike(const QVariantList &one, const QVariantList &other)
{
    if (one.size() != other.size())
        return false;
    for (qsizetype i = 0; i < one.size(); ++i) {
        if (!alike(one.at(i), other.at(i)))
            return false;
    }
    return true;
}

std::optional<QString> boundText(const QVariant &value)
{
    const QVariant bound = asBound(value);
    const int type = bound.typeId();
    if (type != QMetaType::QString && type != QMetaType::QByteArray)
        return std::nullopt;
    return bound.toString();
}

} // namespace orvia::db
