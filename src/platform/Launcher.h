#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace orvia::platform {

// Outside programs started without waiting for them.
class Launcher
{
public:
    virtual ~Launcher() = default;

    // The desktop's handler for text files; false when none could start.
    virtual bool openText(const QString &path) = 0;
    // The desktop's handler for the document (the browser for a page).
    virtual bool openDocument(const QString &path) = 0;
    // A calculator program; false when none is installed.
    virtual bool startCalculator() = 0;
    // A new mail to the address with the subject, in the desktop's mail program.
    virtual bool openMail(const QString &address, const QString &subject) = 0;
};

// Through QDesktopServices and detached processes started with argument lists.
class DesktopLauncher : public Launcher
{
public:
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
    QString m_calculator;
};

} // namespace orvia::platform
