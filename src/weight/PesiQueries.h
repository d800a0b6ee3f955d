#pragma once

#include "weight/ChartGrouping.h"
#include "weight/WeightChartPage.h"
#include "weight/WeightSummary.h"

#include <QString>

namespace orvia::db {
class Connection;
}

// The diary's reads of table `Pesi`; the member's name is always a parameter.
namespace orvia::PesiQueries {

// A member's weighings, newest first: the grids' recordsets (one parameter,
// the name).
QString memberWeighingsSql();

// The member's highest and lowest weight.
WeightRange weightRange(db::Connection &connection, const QString &name);

// The weighings the chart page shows under the grouping, oldest first.
QList<ChartWeighing> chartWeighings(db::Connection &connection, const QString &name, ChartGrouping grouping);

} // namespace orvia::PesiQueries
