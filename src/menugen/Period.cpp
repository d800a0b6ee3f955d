/*
 * Computes the end-date text for a generation period from a start date's text, building month and
 * year ends by splicing text pieces rather than doing date arithmetic.
 */
#include "menugen/Period.h"

#include "platform/Formats.h"

namespace orvia {

std::optional<QString> periodEnd(Period period, const QString &startText)
{
    const auto start = platform::Formats::parseDate(startText);
    if (!start)
        return std::nullopt;
    // Worked on the start as dd/MM/yyyy, so "5/1/2024" counts like "05/01/2024".
    const QString startDay = platform::Formats::date(*start);
    switch (period) {
    case Period::Week:
        return platform::Formats::date(start->addDays(7));
    case Period::Month:
        // The start's day pasted onto the month and year of start plus 31 days: 31/01/2024 plus 31
        // is 02/03/2024, giving "31" + "/03/2024".
        return startDay.left(2) + platform::Formats::date(start->addDays(31)).mid(2);
    case Period::Year:
        return startDay.left(6) + QString::number(start->year() + 1);
    }
    // Reached only for a value outside the enum's three cases.
    return std::nullopt;
}

} // namespace orvia
