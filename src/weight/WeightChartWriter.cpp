#include "weight/WeightChartWriter.h"

#include "platform/DeliveredFiles.h"
#include "platform/FileError.h"

#include <QFileInfo>
#include <QSaveFile>

namespace orvia {

namespace {

// The page declares UTF-8 in its head, so it is written in UTF-8, each line
// ended by CR LF, through a save file: a failed write leaves no half page.
void writeUtf8Lines(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw platform::FileError(path, file.errorString());
    if (file.write(bytes) != bytes.size())
        throw platform::FileError(path, file.errorString());
    if (!file.commit())
        throw platform::FileError(path, file.errorString());
}

} // namespace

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
    content.today = m_services.clock.today();
    const QString pageName = weightChartPageName(content.name, content.today);
    const QString path = pagePath(pageName);
    try {
        writeUtf8Lines(path, weightChartPageLines(content, pageName));
    } catch (const platform::FileError &error) {
        showFailure(QStringLiteral("Impossibile scrivere la pagina del grafico:\n") + error.message(), parent);
        m_services.feedback.beep();
        return {};
    }
    // Without chart.js the page still lists the weighings; say why the
    // chart is missing and open it all the same.
    try {
        platform::DeliveredFiles::deliverChartJs(m_shareDir, m_services.folder);
    } catch (const platform::FileError &error) {
        showFailure(QStringLiteral("Il grafico non potrà essere disegnato: manca la libreria chart.js.\n")
                        + error.message(),
                    parent);
    }
    if (!m_services.launcher.openDocument(path))
        showFailure(QStringLiteral("La pagina è stata scritta ma nessun programma ha potuto aprirla:\n") + path, parent);
    return path;
}

void WeightChartWriter::showFailure(const QString &text, QWidget *parent)
{
    platform::MessageBoxSpec spec;
    spec.text = text;
    spec.title = QStringLiteral("KO");
    spec.icon = platform::Icon::Critical;
    spec.buttons = platform::Buttons::Ok;
    spec.parent = parent;
    m_services.dialogs.messageBox(spec);
}

} // namespace orvia
