#pragma once

#include <QString>
#include <QVariant>

namespace orvia::db {

// A text read from the file as a window shows it, and as the file holds it:
// `held` is the text itself, or its bytes (a RawText) where the text shown
// would store back as others (a name another program wrote in Latin-1).
// A statement that finds or joins rows by the text binds `held`, so that it
// meets the rows the text was read from; boxes and questions show `shown`.
struct TextAsRead
{
    TextAsRead() = default;
    // A text typed or made by the program: held as it stands.
    TextAsRead(const QString &text) : shown(text), held(text) {}
    TextAsRead(const char *text) : TextAsRead(QString::fromUtf8(text)) {}
    // A value as the file holds it (Recordset::storedValueAt): a RawText
    // shown as it was read, any other value as its text, a Null as an
    // empty text.
    static TextAsRead fromStored(const QVariant &stored);
    // A text of these bytes as the engine would read it back: held as the
    // bytes where the text shown would store back as others (part of a
    // text read as its bytes, a line of a list another program wrote).
    static TextAsRead fromBytes(const QByteArray &bytes);

    // This text as read while `text` is what it shows; otherwise `text`, as
    // typed over it.
    TextAsRead ifShowing(const QString &text) const { return shown == text ? *this : TextAsRead(text); }

    // The same text shown and held alike: the same bytes in the file.
    bool operator==(const TextAsRead &) const = default;

    QString shown;
    QVariant held;
};

// A key of texts read, such as a hash of dishes by name: two that show alike
// and are held as other bytes are two keys.
inline size_t qHash(const TextAsRead &text, size_t seed = 0)
{
    return qHash(text.shown, seed);
}

// Whether two texts as read are equal as a text column compares them
// (COLLATE NOCASE): as the file holds their bytes, ASCII letters without
// regard to case, so that two names another program wrote in other bytes
// are two even when they show alike.
bool equalNoCase(const TextAsRead &left, const TextAsRead &right);

} // namespace orvia::db
