#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVariantList>
#include <memory>

namespace orvia::db {
class Connection;
class Recordset;
} // namespace orvia::db

// A small database of its own for the widget tests: foods ("Cibi") with a
// text of at most 10 characters, a number that must not be negative, a day,
// a memo and a group number, and their groups ("Gruppi").
class ScratchDb
{
public:
    // Makes the file and puts `foods` rows into Cibi: "Cibo 1" with 1,5
    // kcal on 01/01/2024 in group 1, "Cibo 2" with 3 kcal ... ; every third
    // food has no kcal (Null).
    explicit ScratchDb(int foods = 3);
    ~ScratchDb();

    QString path() const;
    const std::shared_ptr<orvia::db::Connection> &connection() const { return m_connection; }
    std::shared_ptr<orvia::db::Recordset> open(const QString &sql);
    std::shared_ptr<orvia::db::Recordset> foods();
    // A value as stored in the file.
    QVariant stored(const QString &column, int id) const;

private:
    QTemporaryDir m_dir;
    std::shared_ptr<orvia::db::Connection> m_connection;
};
