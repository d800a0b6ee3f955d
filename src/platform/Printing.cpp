/*
 * Prints through one QPrinter made on first use and shared by the set-up dialog and printWindow,
 * so the options chosen in set-up carry into the next print. printWindow grabs the window as a
 * pixmap and paints it at the page's top left, scaled to fit.
 */
#include "platform/Printing.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

namespace orvia::platform {

QtPrinting::QtPrinting() = default;

QtPrinting::~QtPrinting() = default;

QPrinter &QtPrinting::printer()
{
    // Made at the first set-up or print: making it loads the print system,
    // which no start needs to wait for.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

std::unique_ptr<QPrintDialog> QtPrinting::setupDialog(QWidget *parent)
{
    return std::make_unique<QPrintDialog>(&printer(), parent);
}

bool QtPrinting::setup(QWidget *parent)
{
    return setupDialog(parent)->exec() == QDialog::Accepted;
}

bool QtPrinting::printWindow(QWidget *window)
{
    m_error.clear();
    QPrinter &target = printer();
    // Output to a file needs no installed printer; otherwise a non-native format or an empty
    // printer list fails before anything is grabbed or painted.
    const bool toFile = !target.outputFileName().isEmpty();
    if (!toFile && (target.outputFormat() != QPrinter::NativeFormat || QPrinterInfo::availablePrinters().isEmpty())) {
        m_error = QStringLiteral("Nessuna stampante installata");
        return false;
    }
    const QPixmap image = window->grab();
    QPainter painter;
    if (!painter.begin(&target)) {
        m_error = QStringLiteral("La stampante non accetta il lavoro");
        return false;
    }
    const QRect page = painter.viewport();
    // Scaled keeping the aspect ratio: a 1000x500 grab on a 4000x6000 viewport becomes 4000x2000.
    const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(page.topLeft(), size), image);
    painter.end();
    return true;
}

} // namespace orvia::platform
