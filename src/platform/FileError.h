#pragma once

#include <QString>
#include <stdexcept>
#include <system_error>

namespace orvia::platform {

// A file or folder that could not be read, written or created: the path and
// why, in words a user can read ("path: reason").
class FileError : public std::runtime_error
{
public:
    FileError(QString path, QString reason);

    const QString &path() const { return m_path; }
    const QString &reason() const { return m_reason; }
    // "path: reason"
    QString message() const;

    // The Italian wording of an operating-system error.
    static QString reasonText(const std::error_code &error);

private:
    QString m_path;
    QString m_reason;
};

// A text that Windows-1252 cannot hold: the refused character and where it
// stands (1-based position in its line; line 0 when the text was a single
// string). path() is empty when no file was involved.
class EncodingError : public FileError
{
public:
    EncodingError(QString path, char32_t character, qsizetype position, qsizetype line = 0);

    char32_t character() const { return m_character; }
    qsizetype position() const { return m_position; }
    qsizetype line() const { return m_line; }

    // The same refusal, now naming the file and the line it was meant for.
    EncodingError inFile(const QString &path, qsizetype line) const;

private:
    char32_t m_character;
    qsizetype m_position;
    qsizetype m_line;
};

} // namespace orvia::platform
