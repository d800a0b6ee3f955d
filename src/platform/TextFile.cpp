#include "platform/TextFile.h"

#include <QFile>
#include <QSaveFile>
#include <array>

namespace orvia::platform {

namespace {

// Bytes 0x80..0x9F of Windows-1252; the five bytes the code page leaves
// undefined read as the control characters of the same number, as Windows does.
constexpr std::array<char16_t, 32> cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte of a character, or -1 when Windows-1252 has none.
int cp1252Byte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    for (std::size_t i = 0; i < cp1252High.size(); ++i) {
        if (cp1252High[i] == c)
            return int(0x80 + i);
    }
    return -1;
}

// Appends the bytes of one line; the common all-Latin-1 text takes the fast path.
void encodeLineInto(QByteArray &bytes, const QString &text, qsizetype lineNumber)
{
    const QChar *data = text.constData();
    const qsizetype size = text.size();
    qsizetype position = 0;
    for (qsizetype i = 0; i < size; ++i) {
        ++position;
        char32_t c = data[i].unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            bytes.append(char(c));
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < size && data[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(data[i], data[i + 1]);
            ++i;
        }
        const int byte = cp1252Byte(c);
        if (byte < 0)
            throw EncodingError(QString(), c, position, lineNumber);
        bytes.append(char(byte));
    }
}

QByteArray encodeLines(const QString &path, const QStringList &lines)
{
    qsizetype total = 0;
    for (const QString &line : lines)
        total += line.size() + 2;
    QByteArray bytes;
    bytes.reserve(total);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        try {
            encodeLineInto(bytes, lines[i], i + 1);
        } catch (const EncodingError &error) {
            throw error.inFile(path, i + 1);
        }
        bytes.append("\r\n", 2);
    }
    return bytes;
}

} // namespace

QByteArray TextFile::encode(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    encodeLineInto(bytes, text, 0);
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

void TextFile::writeBytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw FileError(path, reason);
    }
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
    QFile file(path);
    if (!file.exists())
        throw FileError(path, QStringLiteral("il file non esiste"));
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(path, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileError(path, file.errorString());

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
