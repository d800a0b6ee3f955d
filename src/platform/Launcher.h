#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace orvia::platform {

// Outside programs started without waiting for them.
class Launcher
{
public:
    // What an opening came to, told once when it has ended: whether anything
    // opened the file. It may come at once or long after the call returned.
    using Outcome = std::function<void(bool opened)>;

    virtual ~Launcher() = default;

    // The desktop's handler for text files.
    virtual void openText(const QString &path, Outcome outcome) = 0;
    // The desktop's handler for the document (the browser for a page).
    virtual void openDocument(const QString &path, Outcome outcome) = 0;
    // A calculator program; false when none is installed.
    virtual bool startCalculator() = 0;
    // A new mail to the address with the subject, in the desktop's mail program.
    virtual bool openMail(const QString &address, const QString &subject) = 0;
};

// Files open through the desktop's opener, xdg-open, whose exit status tells
// whether anything could open them; the calculator as a detached process
// started with an argument list; mail through QDesktopServices.
class DesktopLauncher : public QObject, public Launcher
{
    Q_OBJECT

public:
    // Tried in this order when no calculator program is configured.
    static QStringList defaultCalculators();

    // An opening returns at once; the windows keep taking input while the
    // opener runs, and its outcome comes when it ends, however long that
    // takes (where the opener runs the handler itself, when the handler
    // closes).
    void openText(const QString &path, Outcome outcome) override;
    void openDocument(const QString &path, Outcome outcome) override;
    bool startCalculator() override;
    bool openMail(const QString &address, const QString &subject) override;

    // A program name or path to start in place of the default list.
    void setCalculatorProgram(const QString &program) { m_calculator = program; }
    // The mailto link to one or more addresses (separated by ";" or ","),
    // every character of addresses and subject encoded.
    static QUrl mailUrl(const QString &address, const QString &subject);
    // The program startCalculator would start, or empty when none is found.
    QString calculatorProgram() const;

signals:
    // An opening has ended and its outcome has been handled.
    void openingEnded(const QString &path, bool opened);

private:
    // Runs the opener on the file; without xdg-open, asks QDesktopServices.
    void openFile(const QString &path, Outcome outcome);
    void end(const QString &path, bool opened, const Outcome &outcome);

    QString m_calculator;
};

} // namespace orvia::platform
