/*
 * Turns the window's two day texts into a DateRange and gives the SQL condition and parameters
 * that select every stored value in it. It also converts between dates and the stored DATETIME
 * text.
 */
#include "menugen/DateRange.h"

#include "db/ColumnType.h"
#include "platform/Formats.h"

namespace orvia {

std::variant<DateRange, QString> DateRange::parse(const QString &fromText, const QString &toText)
{
    const auto from = platform::Formats::parseDate(fromText);
    // The start is checked first, so when both texts are wrong only the start's message is shown.
    if (!from)
        return QStringLiteral("La data iniziale %1 non è una data valida (gg/mm/aaaa).").arg(db::quotedValue(fromText));
    const auto to = platform::Formats::parseDate(toText);
    if (!to)
        return QStringLiteral("La data finale %1 non è una data valida (gg/mm/aaaa).").arg(db::quotedValue(toText));
    return DateRange{*from, *to};
}

QString DateRange::condition(const QString &column)
{
    return QStringLiteral("%1 >= ? AND %1 < ?").arg(column);
}

QVariantList DateRange::params() const
{
    // The upper bound is the day after the end, compared with <, so a value stored with a time on
    // the last day is still inside the range.
    return {columnText(from), columnText(to.addDays(1))};
}

QDate dateFromColumn(const QVariant &value)
{
    if (value.isNull())
        return {};
    const QString text = value.toString();
    // Only "yyyy-MM-dd" on its own, or followed by a space or a T, is accepted; any other eleventh
    // character makes the date invalid.
    if (text.size() > 10 && text.at(10) != QLatin1Char(' ') && text.at(10) != QLatin1Char('T'))
        return {};
    return QDate::fromString(text.left(10), Qt::ISODate);
}

QString columnText(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

} // namespace orvia
