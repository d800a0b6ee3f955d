/*
 * Builds the texts of one logged error.
 */
#include "recordform/ErrorRecord.h"

#include "platform/Formats.h"

namespace orvia {

QString errorText(long number, const QString &description)
{
    // Number 3021 with "x" gives "3021 * x".
    return QString::number(number) + QStringLiteral(" * ") + description;
}

QStringList errorRecordLines(const QDateTime &when, const QString &label, const QString &text)
{
    const QString rule(98, QLatin1Char('-'));
    // The time is 24-hour, with seconds.
    return {rule,
            QStringLiteral("Log errore  ") + platform::Formats::date(when.date()) + QLatin1Char(' ')
                + when.time().toString(QStringLiteral("HH:mm:ss")),
            rule,
            QStringLiteral("Procedura : ") + label,
            text,
            QString()};
}

QString errorSummary(const QString &label, long number)
{
    // Label "cmdSalva " with 3021 gives "Procedura cmdSalva  - Errore:3021"; the label's blank
    // doubles the space.
    return QStringLiteral("Procedura ") + label + QStringLiteral(" - Errore:") + QString::number(number);
}

} // namespace orvia
