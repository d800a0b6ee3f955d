#pragma once

#include <QString>
#include <QVariant>
#include <memory>

namespace orvia::db {
class Connection;
class Recordset;
}

namespace orvia {

// The recordsets of the substitute chooser; every name passes as a query
// parameter, as the file holds it (db::TextAsRead::held).
namespace SostitutiDb {

// Every dish record, placeholders included, Piatto and ID first, by name.
std::shared_ptr<db::Recordset> elencoPiatti(const std::shared_ptr<db::Connection> &connection);

// The alternatives of a dish with their kcal per member, category and type:
// a pair stored more than once is listed once; by alternative name.
std::shared_ptr<db::Recordset> alternative(const std::shared_ptr<db::Connection> &connection,
                                           const QVariant &piatto);

// Food, kcal per 100 g and the two members' kcal of a dish's rows, by food.
std::shared_ptr<db::Recordset> composizione(const std::shared_ptr<db::Connection> &connection,
                                            const QVariant &piatto);

} // namespace SostitutiDb

} // namespace orvia
