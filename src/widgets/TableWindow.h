#pragma once

#include <QDialog>
#include <memory>

namespace orvia::db {
class Connection;
}

namespace orvia::widgets {

class RecordsetGrid;
class RecordsetModel;

// A window showing every row of one table of a database file, read-only:
// the program's own way of showing a table that another program once opened.
// It holds its connection to the file until it closes.
class TableWindow : public QDialog
{
    Q_OBJECT

public:
    // Opens the file (with its key when encrypted) and the table. Throws
    // db::Error when the file or the table cannot be opened: a missing or
    // empty path, a wrong key, a file that is not a database, no such table.
    static std::unique_ptr<TableWindow> open(const QString &databasePath, const QString &table,
                                             const QString &key = {}, QWidget *parent = nullptr);

    RecordsetModel *model() const { return m_model; }
    RecordsetGrid *grid() const { return m_grid; }

private:
    TableWindow(std::shared_ptr<db::Connection> connection, const QString &table, QWidget *parent);

    std::shared_ptr<db::Connection> m_connection;
    RecordsetModel *m_model;
    RecordsetGrid *m_grid;
};

} // namespace orvia::widgets
