/*
 * Turns a member's highest and lowest weight into the texts and number the diary keeps, and builds
 * the summary line shown under the member's grid.
 */
#include "weight/WeightSummary.h"

#include "platform/Formats.h"

#include <cmath>

namespace orvia {

WeightSummary summarize(const WeightRange &range)
{
    WeightSummary summary;
    if (range.max)
        summary.maxText = platform::Formats::number(*range.max);
    if (range.min)
        summary.minText = platform::Formats::number(*range.min);
    // Both ends are needed, otherwise lost stays 0. Rounding to hundredths drops the subtraction's
    // noise: 80.2 - 76.1 comes out a little above 4.1, which becomes 410 and then 4.1.
    if (range.max && range.min)
        summary.lost = std::round((*range.max - *range.min) * 100.0) / 100.0;
    return summary;
}

QString summaryLine(int member, const QString &name, const QString &start, const QString &startWeight,
                    const WeightSummary &summary)
{
    // Member 0's line gets a dash before "hai perso"; any other number gets none.
    const QString lost = member == 0 ? QStringLiteral(" - hai perso ") : QStringLiteral(" hai perso ");
    return name + QStringLiteral(" dal ") + start + QStringLiteral(" pesavi ") + startWeight + lost
           + platform::Formats::number(summary.lost) + QStringLiteral(" kg.  ");
}

} // namespace orvia
