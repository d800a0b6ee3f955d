#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>

namespace orvia::platform {

// Outside programs started without waiting for them.
class Launcher
{
public:
    virtual ~Launcher() = default;

    // The desktop's handler for text files; false when nothing could open
    // the file.
    virtual bool openText(const QString &path) = 0;
    // The desktop's handler for the document (the browser for a page); false
    // when nothing could open it.
    virtual bool openDocument(const QString &path) = 0;
    // A calculator program; false when none is installed.
    virtual bool startCalculator() = 0;
    // A new mail to the address with the subject, in the desktop's mail program.
    virtual bool openMail(const QString &address, const QString &subject) = 0;
};

// Files open through the desktop's opener, xdg-open, whose exit status tells
// whether anything could open them; the calculator as a detached process
// started with an argument list; mail through QDesktopServices.
class DesktopLauncher : public Launcher
{
public:
    // How long an opening waits for the opener's answer. Where the opener runs
    // the handler itself until it closes (a desktop without a session
    // service), the handler still running when the wait ends has opened the
    // file.
    static constexpr std::chrono::milliseconds DefaultOpenerWait{3000};

    explicit DesktopLauncher(std::chrono::milliseconds openerWait = DefaultOpenerWait) : m_openerWait(openerWait) {}

    // Tried in this order when no calculator program is configured.
    static QStringList defaultCalculators();

    bool openText(const QString &path) override;
    bool openDocument(const QString &path) override;
    bool startCalculator() override;
    bool openMail(const QString &address, const QString &subject) override;

    // A program name or path to start in place of the default list.
    void setCalculatorProgram(const QString &program) { m_calculator = program; }
    // The mailto link to one or more addresses (separated by ";" or ","),
    // every character of addresses and subject encoded.
    static QUrl mailUrl(const QString &address, const QString &subject);
    // The program startCalculator would start, or empty when none is found.
    QString calculatorProgram() const;

private:
    // Runs the opener on the file; without xdg-open, asks QDesktopServices.
    bool openFile(const QString &path) const;

    std::chrono::milliseconds m_openerWait;
    QString m_calculator;
};

} // namespace orvia::platform
