#include "app/VerificaCifratura.h"

#include "db/Connection.h"
#include "db/Error.h"

#include <QTemporaryDir>

namespace orvia {

QString versioneCifratura()
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return {};
    const QString path = dir.filePath(QStringLiteral("probe.db"));
    try {
        db::Connection::createDatabase(path, QStringLiteral("probe"), QStringLiteral("CREATE TABLE t (x);"));
        const auto connection = db::Connection::open(path, QStringLiteral("probe"), db::Connection::Expect::AnyDatabase);
        return connection->scalar(QStringLiteral("PRAGMA cipher_version")).toString();
    } catch (const db::Error &) {
        return {};
    }
}

} // namespace orvia
