#pragma once

#include <QString>
#include <optional>

namespace orvia {

// A member's highest and lowest recorded weight; both empty without weighings.
struct WeightRange
{
    std::optional<double> max;
    std::optional<double> min;
};

// What the diary keeps of a member's weighings: the highest and lowest weight
// as text (empty without weighings) and the weight lost.
struct WeightSummary
{
    QString maxText; // `PesoMax1` / `PesoMax2`
    QString minText; // `PesoMin1` / `PesoMin2`
    double lost = 0;
};

// The highest minus the lowest weight, rounded to two decimals so that
// 80.2 - 76.1 shows 4,1; 0 without weighings.
WeightSummary summarize(const WeightRange &range);

// The summary line under a member's grid (member 0 or 1): member 2's line
// has no dash before "hai perso".
QString summaryLine(int member, const QString &name, const QString &start, const QString &startWeight,
                    const WeightSummary &summary);

} // namespace orvia
