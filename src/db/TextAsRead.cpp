#include "db/TextAsRead.h"

#include "db/ColumnType.h"
#include "db/RawText.h"
#include "db/ValueOrder.h"

namespace orvia::db {

namespace {

const RawText *rawText(const QVariant &held)
{
    return held.metaType() == QMetaType::fromType<RawText>() ? static_cast<const RawText *>(held.constData())
                                                              : nullptr;
}

QByteArray heldBytes(const TextAsRead &text)
{
    const RawText *raw = rawText(text.held);
    return raw ? raw->bytes : text.shown.toUtf8();
}

char foldedAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

} // namespace

TextAsRead TextAsRead::fromStored(const QVariant &stored)
{
    if (const RawText *raw = rawText(stored)) {
        TextAsRead text;
        // Decoded as the field read it.
        text.shown = QString::fromUtf8(raw->bytes);
        text.held = stored;
        return text;
    }
    return TextAsRead(isNullValue(stored) ? QStringLiteral("") : stored.toString());
}

bool equalNoCase(const TextAsRead &left, const TextAsRead &right)
{
    if (!rawText(left.held) && !rawText(right.held))
        return equalNoCase(left.shown, right.shown);
    // The engine folds the ASCII letters of the bytes and compares the rest
    // as they stand.
    const QByteArray a = heldBytes(left), b = heldBytes(right);
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (foldedAscii(a[i]) != foldedAscii(b[i]))
            return false;
    return true;
}

} // namespace orvia::db
