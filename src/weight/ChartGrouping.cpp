/*
 * Keeps the diary's chart grouping as a toggle. Choosing months or weeks while that grouping is
 * already in force falls back to None, so at most one is ever in force. m_chosen turns on at the
 * first choice of any kind, after which caption() shows the tooltip instead of InitialCaption.
 */
#include "weight/ChartGrouping.h"

namespace orvia {

void ChartGroupingMenu::chooseMonths()
{
    m_grouping = monthsChecked() ? ChartGrouping::None : ChartGrouping::Months;
    m_chosen = true;
}

void ChartGroupingMenu::chooseWeeks()
{
    m_grouping = weeksChecked() ? ChartGrouping::None : ChartGrouping::Weeks;
    m_chosen = true;
}

void ChartGroupingMenu::chooseUngrouped()
{
    m_grouping = ChartGrouping::None;
    m_chosen = true;
}

QString ChartGroupingMenu::caption() const
{
    return m_chosen ? tooltip() : InitialCaption;
}

QString ChartGroupingMenu::tooltip() const
{
    switch (m_grouping) {
    case ChartGrouping::Months:
        return QStringLiteral("Stampa grafico Raggruppato a Mesi");
    case ChartGrouping::Weeks:
        return QStringLiteral("Stampa grafico Raggruppato a Settimane");
    case ChartGrouping::None:
        break;
    }
    // None, and any value the switch does not return for, gives the plain chart text.
    return QStringLiteral("Stampa grafico normale");
}

} // namespace orvia
