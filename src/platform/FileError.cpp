/*
 * Builds file errors whose runtime_error text is "path: reason", or the reason alone when the path
 * is empty, and gives Italian wording for common operating-system errors. Encoding errors derive
 * their reason from the refused character and its place, and inFile rebuilds one for a file and
 * line.
 */
#include "platform/FileError.h"

#include <cerrno>

namespace orvia::platform {

FileError::FileError(QString path, QString reason)
    : std::runtime_error((path.isEmpty() ? reason : path + QStringLiteral(": ") + reason).toStdString())
    , m_path(std::move(path))
    , m_reason(std::move(reason))
{
}

QString FileError::message() const
{
    return QString::fromStdString(what());
}

QString FileError::reasonText(const std::error_code &error)
{
    // Only generic and system category codes are matched against errno values; any other category
    // keeps the library's own message.
    if (error.category() == std::generic_category() || error.category() == std::system_category()) {
        switch (error.value()) {
        case EACCES:
        case EPERM:
            return QStringLiteral("permesso negato");
        case ENOTDIR:
            return QStringLiteral("un elemento del percorso non è una cartella");
        case EEXIST:
            return QStringLiteral("esiste già un file con questo nome");
        case ENOENT:
            return QStringLiteral("il percorso non esiste");
        case ENOSPC:
            return QStringLiteral("spazio esaurito sul disco");
        case EROFS:
            return QStringLiteral("il disco è in sola lettura");
        case ENAMETOOLONG:
            return QStringLiteral("nome troppo lungo");
        case EISDIR:
            return QStringLiteral("è una cartella");
        default:
            break;
        }
    }
    return QString::fromStdString(error.message());
}

namespace {

QString encodingReason(char32_t character, qsizetype position, qsizetype line)
{
    const QString shown = QString::fromUcs4(&character, 1);
    // The code point in hex, at least four digits, upper case: 0x3A9 gives "U+03A9".
    const QString code = QStringLiteral("U+%1").arg(uint(character), 4, 16, QLatin1Char('0')).toUpper();
    QString where = QStringLiteral("posizione %1").arg(position);
    if (line > 0)
        where = QStringLiteral("riga %1, ").arg(line) + where;
    return QStringLiteral("il carattere «%1» (%2, %3) non è rappresentabile nella codifica Windows-1252")
        .arg(shown, code, where);
}

} // namespace

EncodingError::EncodingError(QString path, char32_t character, qsizetype position, qsizetype line)
    : FileError(std::move(path), encodingReason(character, position, line))
    , m_character(character)
    , m_position(position)
    , m_line(line)
{
}

EncodingError EncodingError::inFile(const QString &path, qsizetype line) const
{
    // Character and position are kept; path and line are replaced, so the reason text is rebuilt.
    return EncodingError(path, m_character, m_position, line);
}

} // namespace orvia::platform
