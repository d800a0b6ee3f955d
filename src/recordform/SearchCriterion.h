#pragma once

#include "db/Criterion.h"

#include <QString>

namespace orvia {

// The text a search compares: the typed text in upper case with its
// apostrophes folded as the data form stores names (`ConvertiAccenti`), not
// trimmed, since blanks belong to the prefix.
QString searchText(const QString &typed);

// The record whose column begins with the search text, compared literally
// and without regard to case.
db::Criterion searchCriterion(const QString &column, const QString &text);

} // namespace orvia
