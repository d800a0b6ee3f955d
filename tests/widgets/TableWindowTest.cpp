/*
 * Tests TableWindow::open, which takes a database path and a table name and shows every row of
 * that table in a read-only RecordsetGrid named "Tabella". The table name is matched regardless of
 * case. Each path or name that cannot be opened must throw Error with a description, and a final
 * check shows Cibi still opens with its one row after those attempts.
 */
#include "ScratchDb.h"

#include "db/Error.h"
#include "widgets/RecordsetGrid.h"
#include "widgets/RecordsetModel.h"
#include "widgets/TableWindow.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using orvia::db::Error;
using orvia::widgets::RecordsetGrid;
using orvia::widgets::TableWindow;

TEST(TableWindowTest, showsEveryRowOfTheTableReadOnly)
{
    ScratchDb db(7);
    // The lower-case "cibi" must still open the Cibi table.
    auto window = TableWindow::open(db.path(), QStringLiteral("cibi"));
    auto *grid = window->findChild<RecordsetGrid *>(QStringLiteral("Tabella"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->model()->rowCount(), 7);
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    EXPECT_EQ(grid->model()->index(6, 1).data().toString(), QStringLiteral("Cibo 7"));
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 1)) & Qt::ItemIsEditable);
    // The cells offer no editing, and the grid does not allow updates either.
    EXPECT_FALSE(grid->allowUpdate());
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("Prova.db")));
}

TEST(TableWindowTest, aFileOrTableThatCannotBeOpenedIsAnError)
{
    ScratchDb db(1);
    QTemporaryDir dir;
    const QString notADatabase = dir.filePath(QStringLiteral("testo.db"));
    QFile file(notADatabase);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A file of 1000 'x' bytes exists but is not a database.
    file.write(QByteArray(1000, 'x'));
    file.close();
    struct Case
    {
        const char *what;
        QString path;
        QString table;
    };
    const Case cases[] = {
        {"no path", QString(), QStringLiteral("Cibi")},
        {"missing file", dir.filePath(QStringLiteral("manca.db")), QStringLiteral("Cibi")},
        {"not a database", notADatabase, QStringLiteral("Cibi")},
        {"no such table", db.path(), QStringLiteral("Amministratori")},
        {"a name that is no table", db.path(), QStringLiteral("Cibi; DROP TABLE Cibi")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            TableWindow::open(c.path, c.table);
            // Reached only when open did not throw.
            ADD_FAILURE() << "opened";
        } catch (const Error &error) {
            EXPECT_FALSE(error.description().isEmpty());
        }
    }
    EXPECT_EQ(TableWindow::open(db.path(), QStringLiteral("Cibi"))->model()->rowCount(), 1);
}
