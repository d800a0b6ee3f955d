#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QVariant>

namespace orvia::db {

// A text as the file holds it where the text read from it would store back
// as other bytes: bytes that are not UTF-8 (a name another program wrote in
// Latin-1, each such byte read as U+FFFD) or a leading byte order mark (read
// as nothing). Bound to a statement it is a text of exactly these bytes, so
// that a store compares the file with what was read, not with what was shown.
struct RawText
{
    QByteArray bytes;

    bool operator==(const RawText &) const = default;
};

} // namespace orvia::db

Q_DECLARE_METATYPE(orvia::db::RawText)

namespace orvia::db {

// The RawText a value holds, or none.
inline const RawText *rawTextOf(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<RawText>() ? static_cast<const RawText *>(value.constData())
                                                               : nullptr;
}

} // namespace orvia::db
