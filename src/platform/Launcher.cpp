#include "platform/Launcher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace orvia::platform {

QStringList DesktopLauncher::defaultCalculators()
{
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
            QStringLiteral("mate-calc"), QStringLiteral("xcalc")};
}

bool DesktopLauncher::openText(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

bool DesktopLauncher::openDocument(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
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
