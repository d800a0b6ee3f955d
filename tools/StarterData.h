#pragma once

namespace orvia {

namespace db {
class Connection;
}

// The category number that keeps a food out of the food choice lists.
constexpr int excludedCategory = 999;

// Fills a main database just made from the schema with the foods a new user
// starts from (writeStarterDishes adds the dishes): one category per food
// group of the catalogue (numbered 1 to 16 in catalogue order) plus the
// excluded category, and every food of the catalogue (numbered from 1 in
// catalogue order) with its kcal, water, proteins, fats, carbohydrates and
// fibre. One transaction: on a failure nothing is written and the db::Error
// propagates.
void writeStarterData(db::Connection &connection);

} // namespace orvia
