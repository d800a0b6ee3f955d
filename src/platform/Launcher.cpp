#include "platform/Launcher.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace orvia::platform {

namespace {

// Holds the openers whose handler was still running when their opening
// returned; each goes when it ends. Never destroyed: destroying a QProcess
// kills its process, and the user's editor or browser must outlive the
// program.
QObject &runningOpeners()
{
    static QObject *const keeper = new QObject;
    return *keeper;
}

} // namespace

QStringList DesktopLauncher::defaultCalculators()
{
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
            QStringLiteral("mate-calc"), QStringLiteral("xcalc")};
}

bool DesktopLauncher::openText(const QString &path)
{
    return openFile(path);
}

bool DesktopLauncher::openDocument(const QString &path)
{
    return openFile(path);
}

bool DesktopLauncher::openFile(const QString &path) const
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // QDesktopServices answers true as soon as it has started a program, so
    // it only stands in where the opener is not installed.
    if (opener.isEmpty())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(absolute));

    auto process = std::make_unique<QProcess>();
    process->setProgram(opener);
    process->setArguments({absolute});
    // No pipes: a handler that outlives the program must not write into a
    // closed one.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted())
        return false;

    // Waits for the answer with the windows still painting but taking no
    // input, so that nothing else starts meanwhile.
    QEventLoop answer;
    QObject::connect(process.get(), &QProcess::finished, &answer, &QEventLoop::quit);
    QTimer::singleShot(m_openerWait, &answer, &QEventLoop::quit);
    if (process->state() != QProcess::NotRunning)
        answer.exec(QEventLoop::ExcludeUserInputEvents);

    if (process->state() == QProcess::NotRunning)
        return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    QProcess *running = process.release();
    running->setParent(&runningOpeners());
    QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
    return true;
}

QString DesktopLauncher::calculatorProgram() const
{
    const QStringList candidates = m_calculator.isEmpty() ? defaultCalculators() : QStringList{m_calculator};
    for (const QString &candidate : candidates) {
        const QString found = QStandardPaths::findExecutable(candidate);
        if (!found.isEmpty())
            return found;
        const QFileInfo info(candidate);
        if (info.isAbsolute() && info.isExecutable())
            return candidate;
    }
    return {};
}

bool DesktopLauncher::startCalculator()
{
    const QString program = calculatorProgram();
    return !program.isEmpty() && QProcess::startDetached(program, {});
}

QUrl DesktopLauncher::mailUrl(const QString &address, const QString &subject)
{
    // Several addresses ("a@x.it; b@y.it") go out comma-separated, the one
    // separator every mail program reads in a link; each is encoded whole.
    static const QRegularExpression separators(QStringLiteral("[;,]"));
    QByteArrayList recipients;
    for (const QString &recipient : address.split(separators, Qt::SkipEmptyParts))
        if (!recipient.trimmed().isEmpty())
            recipients << QUrl::toPercentEncoding(recipient.trimmed(), "@");
    QByteArray encoded = "mailto:" + recipients.join(',');
    if (!subject.isEmpty())
        encoded += "?subject=" + QUrl::toPercentEncoding(subject);
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

bool DesktopLauncher::openMail(const QString &address, const QString &subject)
{
    return QDesktopServices::openUrl(mailUrl(address, subject));
}

} // namespace orvia::platform
