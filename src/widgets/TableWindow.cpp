/*
 * Shows one table of a database file in a read-only dialog. open makes the connection, and the
 * constructor opens the table as a recordset, wraps it in a RecordsetModel and shows it in a
 * RecordsetGrid; the window holds the connection for its lifetime.
 */
#include "widgets/TableWindow.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "widgets/RecordsetGrid.h"
#include "widgets/RecordsetModel.h"

#include <QFileInfo>
#include <QVBoxLayout>

namespace orvia::widgets {

std::unique_ptr<TableWindow> TableWindow::open(const QString &databasePath, const QString &table,
                                               const QString &key, QWidget *parent)
{
    auto connection = db::Connection::open(databasePath, key, db::Connection::Expect::AnyDatabase);
    // The constructor is private, so the window is made with new inside this member rather than
    // with make_unique.
    return std::unique_ptr<TableWindow>(new TableWindow(std::move(connection), table, parent));
}

TableWindow::TableWindow(std::shared_ptr<db::Connection> connection, const QString &table, QWidget *parent)
    : QDialog(parent)
    , m_connection(std::move(connection))
    , m_model(new RecordsetModel(db::Recordset::openTable(m_connection, table), this))
    , m_grid(new RecordsetGrid(this))
{
    setObjectName(QStringLiteral("TableWindow"));
    setWindowTitle(QStringLiteral("%1 - %2").arg(table, QFileInfo(m_connection->path()).fileName()));
    // Both the model and the grid refuse edits.
    m_model->setReadOnly(true);
    m_grid->setObjectName(QStringLiteral("Tabella"));
    m_grid->setAllowUpdate(false);
    m_grid->setRecordsetModel(m_model);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    resize(800, 500);
}

} // namespace orvia::widgets
