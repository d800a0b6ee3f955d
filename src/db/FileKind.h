#pragma once

#include <QString>

namespace orvia::db {

// What a file that the engine could not read looks like, told apart without
// its key: a plain database starts with the 16-byte SQLite header; an
// encrypted one is a whole number of 512-byte blocks of bytes that look
// random (nearly every byte value present in its first kilobyte).
enum class FileKind { PlainDatabase, Encrypted, NotADatabase };

FileKind classifyFile(const QString &path);

} // namespace orvia::db
