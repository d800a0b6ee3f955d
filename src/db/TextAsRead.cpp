/*
 * Builds TextAsRead values from what the file holds or from raw bytes, and compares two of them as
 * a NOCASE text column would. A RawText in `held` marks a text whose shown form would store back
 * as other bytes; fromStored and fromBytes decide when to keep one, heldBytes gets the bytes back,
 * and equalNoCase uses the plain text comparison when neither side holds one.
 */
#include "db/TextAsRead.h"

#include "db/ColumnType.h"
#include "db/RawText.h"
#include "db/ValueOrder.h"

namespace orvia::db {

namespace {

// The bytes the file holds: the RawText's own when there is one, otherwise the UTF-8 of the shown
// text.
QByteArray heldBytes(const TextAsRead &text)
{
    const RawText *raw = rawTextOf(text.held);
    return raw ? raw->bytes : text.shown.toUtf8();
}

char foldedAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

} // namespace

TextAsRead TextAsRead::fromStored(const QVariant &stored)
{
    if (const RawText *raw = rawTextOf(stored)) {
        TextAsRead text;
        // Decoded as the field read it.
        text.shown = QString::fromUtf8(raw->bytes);
        text.held = stored;
        return text;
    }
    // A Null becomes an empty text, not a null QString.
    return TextAsRead(isNullValue(stored) ? QStringLiteral("") : stored.toString());
}

TextAsRead TextAsRead::fromBytes(const QByteArray &bytes)
{
    TextAsRead text(QString::fromUtf8(bytes));
    // Bytes that are valid UTF-8 come back the same, so `held` stays the text; invalid bytes
    // decode with replacement characters whose UTF-8 differs, so `held` keeps the original bytes.
    if (text.shown.toUtf8() != bytes)
        text.held = QVariant::fromValue(RawText{bytes});
    return text;
}

bool equalNoCase(const TextAsRead &left, const TextAsRead &right)
{
    if (!rawTextOf(left.held) && !rawTextOf(right.held))
        return equalNoCase(left.shown, right.shown);
    // The engine folds the ASCII letters of the bytes and compares the rest
    // as they stand.
    const QByteArray a = heldBytes(left), b = heldBytes(right);
    // Folding only changes A to Z, one byte for one byte, so texts of different byte lengths can
    // never be equal.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (foldedAscii(a[i]) != foldedAscii(b[i]))
            return false;
    return true;
}

} // namespace orvia::db
