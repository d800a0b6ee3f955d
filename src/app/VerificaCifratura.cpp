#include "app/VerificaCifratura.h"

#include "db/Connection.h"

namespace orvia {

QString versioneCifratura()
{
    // Asked of an in-memory connection: no file and no key derivation, so
    // the check costs microseconds at every start.
    return db::Connection::cipherVersion();
}

} // namespace orvia
