#pragma once

#include <QString>

namespace orvia::db {

// What the file system allows on a database file, asked as the program's own
// user (folder and file permissions do not bind root).

// Throws Error when the path names nothing that could be opened: a missing
// file, or a folder, fails as Error::NotADatabase; a file that its
// permissions, or those of a folder on the way, keep the user from reading
// fails naming the file and its permissions (Error::isPermissionRefused); a
// file the file system cannot show now (an input/output failure) fails with
// SQLITE_CANTOPEN and the reason.
void checkFilePresent(const QString &path);

// True when the database's folder may be written: the engine makes its
// journal files there, so a database in a folder that may not be written
// can only be read.
bool folderWritable(const QString &path);

// True when the file, its folder, or a file of its write-ahead log ("-wal",
// "-shm") refuses writing.
bool mayOnlyBeRead(const QString &path);

// A session that could only read a database in write-ahead-log mode leaves
// the log's files ("-wal", "-shm") beside it, made with the file's mode of
// that time: once the file may be written again they would keep every
// session from writing it. Those this user owns that may not be written
// while the file may are given the file's permissions, as the engine gives
// them when it makes them. Those of another user stay: opening then fails
// naming them (see Error::fromEngine).
void restoreLogPermissions(const QString &path);

// The first of the engine's files beside a database (its rollback journal
// "-journal", its write-ahead log "-wal" and the log's index "-shm") that
// exists and that this user may not write; empty when there is none.
QString journalRefusingWriting(const QString &path);

// True when the write-ahead log of a database (its "-wal" file) holds pages
// not yet copied into the file.
bool walHoldsPages(const QString &path);

// Why a database file can only be read, as the file system tells it: the
// file, its folder or a file of its log refuses writing. Empty when all may
// be written.
QString readOnlyReason(const QString &path);

// The message of a write refused on a database that can only be read: the
// reason (the engine's text when the file system names none) and that
// nothing was changed.
QString readOnlyRefusal(const QString &path, const QString &engineText);

} // namespace orvia::db
