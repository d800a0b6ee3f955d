/*
 * Turns a field value into the text a bound widget shows. The format is chosen by the value's
 * runtime type, and adoType matters only for floating-point values.
 */
#include "widgets/CellText.h"

#include "db/ColumnType.h"
#include "platform/Formats.h"

#include <QDateTime>

namespace orvia::widgets {

QString cellText(const QVariant &value, int adoType)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return platform::Formats::date(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        const QString day = platform::Formats::date(moment.date());
        // A time of exactly midnight counts as no time, so only the day is shown.
        return moment.time() == QTime(0, 0) ? day : day + QLatin1Char(' ') + moment.time().toString(QStringLiteral("HH:mm:ss"));
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Vero") : QStringLiteral("Falso");
    case QMetaType::Double:
    case QMetaType::Float: {
        double number = value.toDouble();
        // A SINGLE holds about seven significant digits; the rest is noise
        // of its widening to double.
        if (adoType == db::AdoType::Single)
            number = QString::number(number, 'g', 7).toDouble();
        return platform::Formats::number(number);
    }
    default:
        return value.toString();
    }
}

} // namespace orvia::widgets
