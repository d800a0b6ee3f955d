/*
 * Builds one member's weight chart page and shows it. The clock's date names the page, the page
 * lines go into a UTF-8 file under Documenti, chart.js is delivered beside it, and the launcher
 * opens the file. A failed page write ends the call with a notice, a beep and an empty path. A
 * failed chart.js delivery only adds a notice, and the page is opened anyway.
 */
#include "weight/WeightChartWriter.h"

#include "data/AvvisoKO.h"
#include "platform/DeliveredFiles.h"
#include "platform/FileError.h"
#include "platform/LauncherNotice.h"
#include "platform/TextFile.h"

#include <QFileInfo>

namespace orvia {

WeightChartWriter::WeightChartWriter(platform::Services &services, QString shareDir)
    : m_services(services), m_shareDir(std::move(shareDir))
{
}

QString WeightChartWriter::pagePath(const QString &pageName) const
{
    return m_services.folder.path(platform::ProgramFolder::Documenti + QLatin1Char('/') + pageName
                                  + QStringLiteral(".HTML"));
}

QString WeightChartWriter::writeAndOpen(WeightChartContent content, QWidget *parent)
{
    // Stamped here rather than taken from the caller, so the page name and the date inside the
    // page come from one reading of the clock.
    content.today = m_services.clock.today();
    const QString pageName = weightChartPageName(content.name, content.today);
    const QString path = pagePath(pageName);
    try {
        // The page declares UTF-8 in its head.
        platform::TextFile::writeUtf8Lines(path, weightChartPageLines(content, pageName));
    } catch (const platform::FileError &error) {
        avvisoKO(m_services.dialogs, QStringLiteral("Impossibile scrivere la pagina del grafico:\n") + error.message(),
                 parent);
        m_services.feedback.beep();
        // An empty answer tells the caller that nothing was written and nothing was opened.
        return {};
    }
    // Without chart.js the page still lists the weighings; say why the
    // chart is missing and open it all the same.
    try {
        platform::DeliveredFiles::deliverChartJs(m_shareDir, m_services.folder);
    } catch (const platform::FileError &error) {
        avvisoKO(m_services.dialogs,
                 QStringLiteral("Il grafico non potrà essere disegnato: manca la libreria chart.js.\n")
                     + error.message(),
                 parent);
    }
    // Reached whether or not chart.js arrived; the path returned is the one written, whatever the
    // launcher does with it.
    platform::openOrTell(m_services.launcher, m_services.dialogs, path, platform::OpenAs::Document, parent);
    return path;
}

} // namespace orvia
