#pragma once

#include <QString>

namespace orvia {

// Which weighings the chart page draws.
enum class ChartGrouping { None, Weeks, Months };

// The grouping menu of the diary: at most one of its two items is checked,
// choosing the checked item again unchecks it, and the menu caption and the
// chart buttons' tooltip say which grouping is in force.
class ChartGroupingMenu
{
public:
    static inline const QString InitialCaption = QStringLiteral("Setta la Stampa del Grafico");

    void chooseMonths();
    void chooseWeeks();
    void chooseUngrouped();

    ChartGrouping grouping() const { return m_grouping; }
    bool monthsChecked() const { return m_grouping == ChartGrouping::Months; }
    bool weeksChecked() const { return m_grouping == ChartGrouping::Weeks; }

    // The menu caption: the initial one until the first choice, then the tooltip.
    QString caption() const;
    QString tooltip() const;

private:
    ChartGrouping m_grouping = ChartGrouping::None;
    bool m_chosen = false;
};

} // namespace orvia
