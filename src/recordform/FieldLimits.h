#pragma once

#include "recordform/FieldTable.h"

#include <optional>

namespace orvia {

// The maximum length the field table gives a box bound to the data field:
// the defined size of its row when that row is of a text column; nullopt
// keeps the box's length.
std::optional<int> fieldTableMaxLength(const FieldTable &table, const QString &dataField);

} // namespace orvia
