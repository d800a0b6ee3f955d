#pragma once

#include <QString>
#include <memory>

class QPrintDialog;
class QPrinter;
class QWidget;

namespace orvia::platform {

// The printer set-up and the printing of a window's picture.
class Printing
{
public:
    virtual ~Printing() = default;

    // The printer dialog on the shared printer; false when cancelled.
    virtual bool setup(QWidget *parent) = 0;
    // Prints the window's image scaled to the page; false with lastError()
    // saying why (no printer, printing refused).
    virtual bool printWindow(QWidget *window) = 0;
    virtual QString lastError() const = 0;
};

// One shared QPrinter for the whole run, made when it is first needed.
class QtPrinting : public Printing
{
public:
    QtPrinting();
    ~QtPrinting() override;

    bool setup(QWidget *parent) override;
    bool printWindow(QWidget *window) override;
    QString lastError() const override { return m_error; }

    // The printer every set-up and every print uses.
    QPrinter &printer();
    // The printer dialog that setup() shows, over the shared printer.
    std::unique_ptr<QPrintDialog> setupDialog(QWidget *parent);

private:
    std::unique_ptr<QPrinter> m_printer;
    QString m_error;
};

} // namespace orvia::platform
