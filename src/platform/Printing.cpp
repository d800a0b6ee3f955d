#include "platform/Printing.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

namespace orvia::platform {

QtPrinting::QtPrinting() : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

QtPrinting::~QtPrinting() = default;

QPrinter &QtPrinting::printer()
{
    return *m_printer;
}

std::unique_ptr<QPrintDialog> QtPrinting::setupDialog(QWidget *parent)
{
    return std::make_unique<QPrintDialog>(m_printer.get(), parent);
}

bool QtPrinting::setup(QWidget *parent)
{
    return setupDialog(parent)->exec() == QDialog::Accepted;
}

bool QtPrinting::printWindow(QWidget *window)
{
    m_error.clear();
    const bool toFile = !m_printer->outputFileName().isEmpty();
    if (!toFile && (m_printer->outputFormat() != QPrinter::NativeFormat || QPrinterInfo::availablePrinters().isEmpty())) {
        m_error = QStringLiteral("Nessuna stampante installata");
        return false;
    }
    const QPixmap image = window->grab();
    QPainter painter;
    if (!painter.begin(m_printer.get())) {
        m_error = QStringLiteral("La stampante non accetta il lavoro");
        return false;
    }
    const QRect page = painter.viewport();
    const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(page.topLeft(), size), image);
    painter.end();
    return true;
}

} // namespace orvia::platform
