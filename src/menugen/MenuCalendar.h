#pragma once

#include "menugen/DateRange.h"

#include <QDate>
#include <QString>
#include <optional>
#include <utility>

namespace orvia {

namespace db {
class Connection;
}

// The menu calendar, table `Menu`, as the review panel reads it and the range
// deletion empties it.
namespace MenuCalendar {

// The review's query over a range: the columns the grid shows, in its order
// (no bread columns), bound with range.params(); by date.
QString reviewSql();
// The same columns of every menu day, by date: what the grid shows after a
// range deletion.
QString allDaysSql();

// Deletes the menu days of the range in one statement; answers how many went.
// A range whose end lies before its start deletes nothing. Throws db::Error.
int deleteRange(db::Connection &connection, const DateRange &range);

// The dates of the first and last menu days left in the table, or nothing
// when it holds none: where the range boxes go after a deletion.
std::optional<std::pair<QDate, QDate>> span(db::Connection &connection);

} // namespace MenuCalendar

} // namespace orvia
