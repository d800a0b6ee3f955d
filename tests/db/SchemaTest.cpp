#include "db/ColumnType.h"
#include "db/Connection.h"
#include "db/Recordset.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvia::db;

// The program's own schema, read through the layer: every declared type is
// one the layer knows (a misspelt type would silently become a text) and
// every table can be edited through a recordset (it has a primary key).
TEST(ProgramSchema, everyTableIsUpdatableAndEveryTypeKnown)
{
    QFile file(qEnvironmentVariable("ORVIA_SOURCE_DIR", QStringLiteral(".")) + QStringLiteral("/resources/schema.sql"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Orvia.db"));
    Connection::createDatabase(path, {}, QString::fromUtf8(file.readAll()));
    auto connection = Connection::open(path);
    EXPECT_EQ(connection->scalar(QStringLiteral("PRAGMA user_version")).toInt(), 1);

    const QList<QVariantList> tables = connection->query(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"));
    ASSERT_FALSE(tables.isEmpty());
    for (const QVariantList &table : tables) {
        const QString name = table.first().toString();
        SCOPED_TRACE(name.toStdString());
        auto rs = Recordset::openTable(connection, name);
        EXPECT_TRUE(rs->isUpdatable());
        // PRAGMA table_info rows: cid, name, type, notnull, default, pk
        QString quotedName = name;
        quotedName.replace(QLatin1Char('"'), QLatin1String("\"\""));
        const QList<QVariantList> columns =
            connection->query(QStringLiteral("PRAGMA table_info(\"%1\")").arg(quotedName));
        ASSERT_EQ(columns.size(), rs->fieldCount());
        for (int c = 0; c < rs->fieldCount(); ++c) {
            const QString declared = columns.at(c).at(2).toString();
            const bool text = declared.startsWith(QLatin1String("VARCHAR("), Qt::CaseInsensitive);
            EXPECT_TRUE(text || rs->field(c).Type() != AdoType::VarWChar)
                << rs->field(c).Name().toStdString() << " declared " << declared.toStdString();
        }
    }
}
