#pragma once

#include <QString>

namespace orvia {

// The SQLCipher version the database engine answers, or an empty text when
// it answers none: a build linked to plain SQLite by mistake would ignore
// every key and write unencrypted files.
QString versioneCifratura();

} // namespace orvia
