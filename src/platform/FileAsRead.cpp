#include "platform/FileAsRead.h"

#include "platform/TextFile.h"

#include <QFileInfo>

namespace orvia::platform {

namespace {

// What stands at the path now: its bytes, or none when nothing does. Throws
// FileError when something is there that cannot be read.
std::optional<QByteArray> bytesAt(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return std::nullopt;
    return TextFile::readBytes(path);
}

} // namespace

FileChangedElsewhere::FileChangedElsewhere(const QString &path)
    : FileError(path, QStringLiteral("un altro programma ha modificato il file dopo che è stato letto"))
{
}

FileAsRead::FileAsRead(const ProgramFolder &folder, QString relative)
    : m_folder(folder), m_relative(std::move(relative))
{
}

FileAsRead FileAsRead::read(const ProgramFolder &folder, const QString &relative)
{
    FileAsRead file(folder, relative);
    const QString path = folder.path(relative);
    try {
        file.m_bytes = bytesAt(path);
    } catch (const FileError &error) {
        file.m_unreadable = FileError(path, QStringLiteral("il file non si è potuto leggere (%1) e non viene "
                                                           "sostituito")
                                                .arg(error.reason()));
    }
    return file;
}

std::optional<QStringList> FileAsRead::lines() const
{
    if (!m_bytes)
        return std::nullopt;
    return TextFile::linesOf(*m_bytes);
}

void FileAsRead::writeLines(const QStringList &lines)
{
    if (m_unreadable)
        throw *m_unreadable;
    // Found again: another program may have made a folder in another case.
    const QString path = m_folder.path(m_relative);
    const QByteArray bytes = TextFile::encodeLines(path, lines);
    TextFile::writeBytes(path, bytes, [&] {
        if (bytesAt(path) != m_bytes)
            throw FileChangedElsewhere(path);
    });
    m_bytes = bytes;
}

} // namespace orvia::platform
