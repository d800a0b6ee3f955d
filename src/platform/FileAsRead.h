#pragma once

#include "platform/FileError.h"
#include "platform/ProgramFolder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace orvia::platform {

// A file that another program changed, created or deleted since it was read:
// writing over it would lose that program's save unseen.
class FileChangedElsewhere : public FileError
{
public:
    explicit FileChangedElsewhere(const QString &path);
};

// A file of the program folder as the program read it, so that writing it
// back whole never overwrites what another program (a second Orvia on the
// same folder) saved there since: right before the new file takes the old
// one's place, the file is compared byte for byte with what was read, and a
// file missing then must still be missing.
class FileAsRead
{
public:
    // Reads the file now (its path found without regard to letter case).
    // Never throws: a file that is there but cannot be read is kept with the
    // reason, since what it holds is unknown and nothing may replace it.
    static FileAsRead read(const ProgramFolder &folder, const QString &relative);

    // The lines read, as TextFile::readLines reads them; nullopt when the
    // file was missing or could not be read.
    std::optional<QStringList> lines() const;

    // Writes the lines as the whole file, as TextFile::writeLines does, when
    // the file still holds what was read; the lines written are then what was
    // read, so the program's own writes one after another go through. Throws
    // FileChangedElsewhere when the file is no longer as read, FileError when
    // it could not be read then or cannot be now, or the write fails
    // (EncodingError for a character the code page cannot hold); on every
    // throw the file stays as it was.
    void writeLines(const QStringList &lines);

private:
    FileAsRead(const ProgramFolder &folder, QString relative);

    ProgramFolder m_folder;
    QString m_relative;
    // The bytes read; none when the file was missing.
    std::optional<QByteArray> m_bytes;
    // Why a file that was there could not be read.
    std::optional<FileError> m_unreadable;
};

} // namespace orvia::platform
