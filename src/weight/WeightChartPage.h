#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace orvia {

// One weighing as the chart page lists it; either value may be missing when
// a grid edit cleared it.
struct ChartWeighing
{
    QDate day;
    std::optional<double> weight;
};

// What the weight chart page shows of one member.
struct WeightChartContent
{
    QString name;
    QString start;                  // diet start date, as the profile stores it
    QString max;                    // highest weight, as the summary shows it
    double lost = 0;                // weight lost, already rounded
    QList<ChartWeighing> weighings; // the selected weighings, oldest first
    QDate today;
};

// The page's file name without extension: the name (characters a file name
// cannot hold replaced by "_"), then year, month and day without leading
// zeros: "Selvira" on 15 January 2024 gives "Selvira2024115".
QString weightChartPageName(const QString &name, const QDate &today);

// The lines of the page, without line ends. The table lists the weighings
// newest first, the chart draws them oldest first; without weighings the
// page has no rows, no chart and no links.
QStringList weightChartPageLines(const WeightChartContent &content, const QString &pageName);

} // namespace orvia
