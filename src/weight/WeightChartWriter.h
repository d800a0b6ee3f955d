#pragma once

#include "platform/Services.h"
#include "weight/WeightChartPage.h"

#include <QString>

class QWidget;

namespace orvia {

// Writes a member's weight chart page into Documenti and opens it in the
// browser, with the Chart.js library beside it.
class WeightChartWriter
{
public:
    // shareDir holds the delivered chart.js.
    WeightChartWriter(platform::Services &services, QString shareDir);

    // Writes the page dated by the clock, whole or not at all, and opens it.
    // Answers the path written; when the page cannot be written the failure
    // is shown, a beep sounds and the answer is empty. A page that no
    // program could open is named in a box.
    QString writeAndOpen(WeightChartContent content, QWidget *parent = nullptr);

    // Program folder + Documenti + the page name + ".HTML".
    QString pagePath(const QString &pageName) const;

private:
    platform::Services &m_services;
    QString m_shareDir;
};

} // namespace orvia
