#pragma once

#include <QString>

namespace orvia::db {

// What the file system allows on a database file, asked as the program's own
// user (folder and file permissions do not bind root).

// Throws Error when the path names nothing that could be opened: a missing
// file, or a folder, fails as Error::NotADatabase; a file the file system
// refuses to show (a folder on the way that may not be searched, an
// input/output failure) fails with SQLITE_CANTOPEN and the reason.
void checkFilePresent(const QString &path);

// True when the database's folder may be written: the engine makes its
// journal files there, so a database in a folder that may not be written
// can only be read.
bool folderWritable(const QString &path);

// True when the file or its folder refuses writing.
bool mayOnlyBeRead(const QString &path);

// True when the write-ahead log of a database (its "-wal" file) holds pages
// not yet copied into the file.
bool walHoldsPages(const QString &path);

// Why a database file can only be read, as the file system tells it: the
// file or its folder refuses writing. Empty when both may be written.
QString readOnlyReason(const QString &path);

// The message of a write refused on a database that can only be read: the
// reason (the engine's text when the file system names none) and that
// nothing was changed.
QString readOnlyRefusal(const QString &path, const QString &engineText);

} // namespace orvia::db
