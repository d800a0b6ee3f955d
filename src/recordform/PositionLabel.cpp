/*
 * Formats the record position label and the text shown for an empty record set.
 */
#include "recordform/PositionLabel.h"

namespace orvia {

QString positionText(PositionFormat format, int position, int count)
{
    // Position 3 of 250 gives "3\250", with a backslash between the numbers.
    const QString numbers = QString::number(position) + QLatin1Char('\\') + QString::number(count);
    switch (format) {
    case PositionFormat::Plain:
        return numbers;
    case PositionFormat::RecordPrefix:
        return QStringLiteral("Record: ") + numbers;
    case PositionFormat::F1HelpPrefix:
        return QStringLiteral("F1 Help     *    Record: ") + numbers;
    }
    return numbers;
}

QString positionLabel(PositionFormat format, int position, int count, const QString &emptyText)
{
    // A count of 0, or below, shows the empty text whatever the position holds.
    if (count < 1)
        return emptyText;
    return positionText(format, position, count);
}

} // namespace orvia
