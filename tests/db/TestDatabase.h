#pragma once

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Recordset.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <ostream>

// Failures print texts, not their bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << text.toStdString();
}
QT_END_NAMESPACE

namespace orvia::db::testing {

// Stores one field of the first record through a recordset; answers the
// refusal's text, empty when stored.
QString store(Recordset &rs, const char *field, const QVariant &value);

// A small database of the program's shape in a temporary folder: a
// SchedaPranzo-like table with every kind of column, a CHECK and a trigger
// that refuse some values, and a table numbered by a COUNTER column.
class TestDatabase
{
public:
    explicit TestDatabase(const QString &key = {});

    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }
    std::shared_ptr<Connection> connection() const { return m_connection; }

    // Adds one row per dish name (Kcal 100, 200, ... in order); returns their IDs.
    QList<int> addDishes(const QStringList &dishes);
    QStringList storedDishes(const QString &orderBy = QStringLiteral("ID")) const;
    // Enough rows of eight columns for the connection to keep a result that
    // reads them all (see ReadMemo).
    static constexpr int manyDishes = 1300;
    // Adds manyDishes rows, "Piatto 0", "Piatto 1", ..., in one transaction.
    void addManyDishes();

    static const char *schema();
    // Every row of the SchedaPranzo-like table in the order they were added.
    static QString allDishes() { return QStringLiteral("SELECT * FROM SchedaPranzo ORDER BY ID"); }

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::shared_ptr<Connection> m_connection;
};

} // namespace orvia::db::testing
