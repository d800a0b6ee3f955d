#pragma once

#include "platform/FileError.h"
#include "platform/Val.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace orvia::platform {

// The program's text files: Windows-1252, lines ended by CR LF.
class TextFile
{
public:
    // Windows-1252 bytes of a text; throws EncodingError naming the first
    // character the code page cannot hold (nothing is ever turned into "?").
    static QByteArray encode(const QString &text);
    static QString decode(const QByteArray &bytes);
    // The bytes writeLines writes for the lines; throws EncodingError naming
    // the file, the line and the character.
    static QByteArray encodeLines(const QString &path, const QStringList &lines);

    // Writes the whole file, each line followed by CR LF, through a save file:
    // on any failure the previous file is untouched. Throws FileError
    // (EncodingError for a refused character).
    static void writeLines(const QString &path, const QStringList &lines);
    // Writes bytes as the whole file through a save file: on any failure the
    // previous file is untouched and no half file is left. Throws FileError.
    // `beforeReplacing` runs once the new file is written, right before it
    // takes the old one's place; what it throws leaves the old file as it was.
    static void writeBytes(const QString &path, const QByteArray &bytes,
                           const std::function<void()> &beforeReplacing = {});

    // Writes the lines in UTF-8, each ended by CR LF, whole or not at all:
    // for pages whose head declares UTF-8.
    static void writeUtf8Lines(const QString &path, const QStringList &lines);
    // Appends lines (each + CR LF), creating the file; nothing is written
    // when a line cannot be encoded. Throws FileError.
    static void appendLines(const QString &path, const QStringList &lines);
    // The lines of a file ended by CR LF, LF or CR; a terminator at the end
    // does not add an empty line. Throws FileError when missing or unreadable.
    static QStringList readLines(const QString &path);
    // The bytes of a file. Throws FileError when missing or unreadable.
    static QByteArray readBytes(const QString &path);
    // The lines of a file's bytes, as readLines reads them.
    static QStringList linesOf(const QByteArray &bytes);

    // Line n (1-based) of a file's lines; empty beyond the last.
    static QString line(const QStringList &lines, int n);
};

} // namespace orvia::platform
