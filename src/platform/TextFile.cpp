#include "platform/TextFile.h"

#include <QFile>
#include <QSaveFile>
#include <array>

namespace orvia::platform {

namespace {

// Bytes 0x80..0x9F of Windows-1252; the five bytes the code page leaves
// undefined read as the control characters of the same number, so that every
// byte reads as a character.
constexpr std::array<char16_t, 32> cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The characters that are their own byte.
bool isLatin1Byte(char32_t c)
{
    return c < 0x80 || (c >= 0xA0 && c <= 0xFF);
}

// The byte of a character, or -1 when Windows-1252 has none.
int cp1252Byte(char32_t c)
{
    if (isLatin1Byte(c))
        return int(c);
    for (std::size_t i = 0; i < cp1252High.size(); ++i) {
        if (cp1252High[i] == c)
            return int(0x80 + i);
    }
    return -1;
}

// The byte of the character at data[i] from the code page's table; throws
// for a character the code page cannot hold. Every character before it took
// one byte (one beyond the basic plane is always refused), so i + 1 is its
// position counted in characters.
char tableByte(const char16_t *data, qsizetype i, qsizetype size, qsizetype lineNumber)
{
    char32_t c = data[i];
    if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(data[i + 1]))
        c = QChar::surrogateToUcs4(data[i], data[i + 1]);
    const int byte = cp1252Byte(c);
    if (byte < 0)
        throw EncodingError(QString(), c, i + 1, lineNumber);
    return char(byte);
}

// Writes the bytes of one line at out, one byte per character. A page is
// nearly all plain Latin-1: one pass copies the line and notes any other
// character, without a branch per character so that the compiler runs it on
// whole vectors; only a line that holds another character is gone through
// again with the table.
void encodeLineAt(char *out, const QString &text, qsizetype lineNumber)
{
    const char16_t *data = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype size = text.size();
    unsigned others = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned c = data[i];
        others |= unsigned(c - 0x80u < 0x20u) | unsigned(c > 0xFFu);
        out[i] = char(c);
    }
    for (qsizetype i = 0; others != 0 && i < size; ++i) {
        if (!isLatin1Byte(data[i]))
            out[i] = tableByte(data, i, size, lineNumber);
    }
}

} // namespace

QByteArray TextFile::encodeLines(const QString &path, const QStringList &lines)
{
    qsizetype total = 0;
    for (const QString &line : lines)
        total += line.size() + 2;
    QByteArray bytes(total, Qt::Uninitialized);
    char *out = bytes.data();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        try {
            encodeLineAt(out, lines[i], i + 1);
        } catch (const EncodingError &error) {
            throw error.inFile(path, i + 1);
        }
        out += lines[i].size();
        *out++ = '\r';
        *out++ = '\n';
    }
    return bytes;
}

QByteArray TextFile::encode(const QString &text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    encodeLineAt(bytes.data(), text, 0);
    return bytes;
}

QString TextFile::decode(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        text.append(byte >= 0x80 && byte < 0xA0 ? QChar(cp1252High[byte - 0x80]) : QChar(byte));
    }
    return text;
}

void TextFile::writeLines(const QString &path, const QStringList &lines)
{
    writeBytes(path, encodeLines(path, lines));
}

void TextFile::writeBytes(const QString &path, const QByteArray &bytes, const std::function<void()> &beforeReplacing)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw FileError(path, reason);
    }
    // What it throws goes with the save file, which then discards what it wrote.
    if (beforeReplacing)
        beforeReplacing();
    if (!file.commit())
        throw FileError(path, file.errorString());
}

void TextFile::writeUtf8Lines(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += line.toUtf8();
        bytes.append("\r\n", 2);
    }
    writeBytes(path, bytes);
}

void TextFile::appendLines(const QString &path, const QStringList &lines)
{
    const QByteArray bytes = encodeLines(path, lines);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw FileError(path, file.errorString());
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw FileError(path, file.errorString());
}

QStringList TextFile::readLines(const QString &path)
{
    return linesOf(readBytes(path));
}

QByteArray TextFile::readBytes(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        throw FileError(path, QStringLiteral("il file non esiste"));
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(path, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileError(path, file.errorString());
    return bytes;
}

QStringList TextFile::linesOf(const QByteArray &bytes)
{
    const QString text = decode(bytes);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

QString TextFile::line(const QStringList &lines, int n)
{
    return n >= 1 && n <= lines.size() ? lines[n - 1] : QString();
}

} // namespace orvia::platform
