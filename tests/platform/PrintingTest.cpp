/*
 * Prints widgets through QtPrinting into PDF files in a temporary folder and checks the error text
 * when no printer is installed. It also checks that the set-up dialog works on the same QPrinter
 * that printWindow uses, so a choice made there carries over to the next print.
 */
#include "platform/Printing.h"

#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using orvia::platform::QtPrinting;

TEST(PrintingTest, printWindow_toAFile_writesThePage)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("finestra.pdf"));
    QtPrinting printing;
    printing.printer().setOutputFormat(QPrinter::PdfFormat);
    printing.printer().setOutputFileName(pdf);
    QLabel window(QStringLiteral("Scheda"));
    window.resize(300, 200);

    EXPECT_TRUE(printing.printWindow(&window)) << printing.lastError().toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF file starts with the bytes %PDF, which is enough to show that the page was written.
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
}

TEST(PrintingTest, printWindow_withoutAPrinter_failsWithTheReason)
{
    // The reason can only be checked on a machine without printers, so the test is skipped
    // elsewhere.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed";
    QtPrinting printing;
    QLabel window(QStringLiteral("Scheda"));
    EXPECT_FALSE(printing.printWindow(&window));
    EXPECT_EQ(printing.lastError(), QStringLiteral("Nessuna stampante installata"));
}

TEST(PrintingTest, setUpAndPrinting_shareOnePrinter)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("scelta.pdf"));
    QtPrinting printing;
    const auto dialog = printing.setupDialog(nullptr);
    ASSERT_EQ(dialog->printer(), &printing.printer());
    // Each set-up dialog, not only the first, is given the object's own printer.
    EXPECT_EQ(printing.setupDialog(nullptr)->printer(), &printing.printer());

    // What the set-up chose is where the next window prints.
    dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
    dialog->printer()->setOutputFileName(pdf);
    QLabel window(QStringLiteral("Scheda"));
    window.resize(200, 100);
    EXPECT_TRUE(printing.printWindow(&window)) << printing.lastError().toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
}
