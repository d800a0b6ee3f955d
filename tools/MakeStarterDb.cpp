// Builds the starter database Orvia.db delivered with the program:
//   orvia_make_starter_db <schema.sql> <output.db>
// The file is written under a temporary name and renamed when complete, so a
// failed run never leaves a half-filled database behind.

#include "StarterData.h"
#include "StarterDishes.h"

#include "db/Connection.h"
#include "db/Error.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

// Prints the message with the tool's prefix and returns 1, so callers can return its result as the
// exit code.
int fail(const QString &message)
{
    std::fprintf(stderr, "orvia_make_starter_db: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // The argument list includes the program's own name, so three entries mean two arguments.
    if (arguments.size() != 3)
        return fail(QStringLiteral("usage: orvia_make_starter_db <schema.sql> <output.db>"));
    const QString schemaPath = arguments[1];
    const QString outputPath = arguments[2];
    const QString partialPath = outputPath + QStringLiteral(".partial");

    QFile schemaFile(schemaPath);
    if (!schemaFile.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(schemaPath, schemaFile.errorString()));
    const QString schema = QString::fromUtf8(schemaFile.readAll());

    // Removes any partial file left by an earlier run, so createDatabase starts from nothing.
    QFile::remove(partialPath);
    try {
        orvia::db::Connection::createDatabase(partialPath, QString(), schema);
        const auto connection = orvia::db::Connection::open(partialPath);
        // Both writers use the same connection, the starter data first and the dishes after.
        orvia::writeStarterData(*connection);
        orvia::writeStarterDishes(*connection);
        // The connection is closed before the file is renamed.
        connection->close();
    } catch (const orvia::db::Error &error) {
        // Each failure path deletes the partial file before reporting.
        QFile::remove(partialPath);
        return fail(QStringLiteral("%1 * %2").arg(error.number()).arg(error.description()));
    } catch (const orvia::StarterDishesError &error) {
        QFile::remove(partialPath);
        return fail(QString::fromStdString(error.what()));
    }
    // QFile::rename does not overwrite an existing file, so the old output is removed first.
    QFile::remove(outputPath);
    if (!QFile::rename(partialPath, outputPath))
        return fail(QStringLiteral("cannot write %1").arg(outputPath));
    return 0;
}
