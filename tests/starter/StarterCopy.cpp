/*
 * Gives each test a writable copy of the built starter database in a temporary folder, opened as
 * the fixture's connection and closed afterwards, so the staged file is never written.
 */
#include "StarterCopy.h"

#include "db/Connection.h"
#include "fixtures/ShareDir.h"

#include <QFile>

namespace orvia {

void StarterCopy::SetUp()
{
    const QString path = starterDatabasePath();
    ASSERT_TRUE(QFile::exists(path)) << "build the target starter_db first: " << path.toStdString();
    ASSERT_TRUE(copyDir.isValid());
    const QString copy = copyDir.filePath(QStringLiteral("Orvia.db"));
    ASSERT_TRUE(QFile::copy(path, copy));
    QFile::setPermissions(copy, QFile::permissions(copy) | QFile::WriteOwner);
    connection = db::Connection::open(copy);
}

void StarterCopy::TearDown()
{
    if (connection)
        connection->close();
}

} // namespace orvia
