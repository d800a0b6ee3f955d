#include "platform/Launcher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace orvia::platform {

namespace {

// Holds the openers while they run; each goes when it ends. Never destroyed:
// destroying a QProcess kills its process, and an opener that runs the
// user's editor or browser until it closes must outlive the program.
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

void DesktopLauncher::openText(const QString &path, Outcome outcome)
{
    openFile(path, std::move(outcome));
}

void DesktopLauncher::openDocument(const QString &path, Outcome outcome)
{
    openFile(path, std::move(outcome));
}

void DesktopLauncher::end(const QString &path, bool opened, const Outcome &outcome)
{
    if (outcome)
        outcome(opened);
    emit openingEnded(path, opened);
}

void DesktopLauncher::openFile(const QString &path, Outcome outcome)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // QDesktopServices answers true as soon as it has started a program, so
    // it only stands in where the opener is not installed.
    if (opener.isEmpty()) {
        end(path, QDesktopServices::openUrl(QUrl::fromLocalFile(absolute)), outcome);
        return;
    }

    auto *process = new QProcess(&runningOpeners());
    process->setProgram(opener);
    process->setArguments({absolute});
    // No pipes: a handler that outlives the program must not write into a
    // closed one.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // The outcome is told through this launcher: an opener that ends after
    // the launcher has gone tells nobody, and only goes.
    connect(process, &QProcess::finished, this,
            [this, path, outcome](int exitCode, QProcess::ExitStatus status) {
                end(path, status == QProcess::NormalExit && exitCode == 0, outcome);
            });
    connect(process, &QProcess::errorOccurred, this, [this, path, outcome](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            end(path, false, outcome);
    });
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            process->deleteLater();
    });
    process->start();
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
