/*
 * Formats and parses dates as dd/MM/yyyy and numbers with a decimal comma and no exponent. Numbers
 * are written with at most 15 significant digits and trailing zeros dropped, and read back from
 * text with a comma or a dot.
 */
#include "platform/Formats.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orvia::platform::Formats {

QString date(const QDate &date)
{
    // An invalid date gives an empty text.
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

std::optional<QDate> parseDate(const QString &text)
{
    static const QRegularExpression dayFirst(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    static const QRegularExpression isoDate(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QString trimmed = text.trimmed();
    QDate result;
    // QDate refuses impossible dates such as 31/02/2024, which then answer nothing.
    if (const auto m = dayFirst.match(trimmed); m.hasMatch())
        result = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    else if (const auto iso = isoDate.match(trimmed); iso.hasMatch())
        result = QDate(iso.captured(1).toInt(), iso.captured(2).toInt(), iso.captured(3).toInt());
    if (!result.isValid())
        return std::nullopt;
    return result;
}

QString number(double value)
{
    if (!std::isfinite(value))
        return QString();
    // -0.0 also compares equal here, so no sign is written.
    if (value == 0.0)
        return QStringLiteral("0");
    // The doubles above this one round, at 15 digits, past the largest double
    // to a number that no double holds and parseNumber refuses; they are
    // written as this one, so whatever is written reads back.
    constexpr double largestWritable = 1.79769313486231e308;
    // 15 significant digits as d.dddddddddddddde±x, then the point moved by hand
    // so no exponent is ever shown.
    char buffer[40];
    // %.14e gives one digit, a point and 14 more: 15 significant digits; the sign is added at the
    // end.
    std::snprintf(buffer, sizeof buffer, "%.14e", std::min(std::fabs(value), largestWritable));
    const QString formatted = QString::fromLatin1(buffer);
    const qsizetype e = formatted.indexOf(QLatin1Char('e'));
    QString digits = formatted.left(e);
    digits.remove(QLatin1Char('.'));
    const int exponent = formatted.mid(e + 1).toInt();
    // 1.50000000000000e+00 leaves the digits "15".
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);

    QString result;
    if (exponent < 0) {
        // 0.05 has digits "5", exponent -2: "0," + "0" + "5" gives "0,05".
        result = QStringLiteral("0,") + QString(-exponent - 1, QLatin1Char('0')) + digits;
    } else if (exponent + 1 >= digits.size()) {
        // 1200 has digits "12", exponent 3: two zeros are appended, giving "1200".
        result = digits + QString(exponent + 1 - digits.size(), QLatin1Char('0'));
    } else {
        // 3.25 has digits "325", exponent 0: "3" + "," + "25".
        result = digits.left(exponent + 1) + QLatin1Char(',') + digits.mid(exponent + 1);
    }
    return value < 0 ? QLatin1Char('-') + result : result;
}

std::optional<double> parseNumber(const QString &text)
{
    // An optional sign, digits with an optional comma or dot and decimals, or a separator followed
    // by digits; no exponent or grouping.
    static const QRegularExpression typed(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    QString trimmed = text.trimmed();
    if (!typed.match(trimmed).hasMatch())
        return std::nullopt;
    trimmed.replace(QLatin1Char(','), QLatin1Char('.'));
    // "5," becomes "5" once the separator is a dot.
    if (trimmed.endsWith(QLatin1Char('.')))
        trimmed.chop(1);
    bool ok = false;
    // The C locale reads the dot whatever the system locale; text it cannot convert answers
    // nothing.
    const double value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace orvia::platform::Formats
