#pragma once

#include <QString>
#include <optional>

namespace orvia {

// The period options of the settings panel: "Settimana", "Mensile", "Annuale".
enum class Period {
    Week,
    Month,
    Year,
};

// The end date text an option puts into the generation range from the start
// text: a week is the start plus 7 days; a month is the start's day in the
// month of the start plus 31 days (31/01/2024 gives 31/03/2024); a year is
// the same day and month of the next year, also when that is no date
// (29/02/2024 gives the text 29/02/2025). Nothing when the start is not a
// date: the end is then left as it stands.
std::optional<QString> periodEnd(Period period, const QString &startText);

} // namespace orvia
