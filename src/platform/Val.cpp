/*
 * Reads the number a text starts with by hand: the optional sign, then the digits with at most one
 * point. Only the collected digits are converted, in the C locale, so the user's locale never
 * changes the result.
 */
#include "platform/Val.h"

#include <QLocale>

namespace orvia::platform {

double Val(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    double sign = 1.0;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        if (text[i] == QLatin1Char('-'))
            sign = -1.0;
        ++i;
    }
    // Digits collected as text so the conversion is exact to the last digit.
    QString digits;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits += c;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
            digits += c;
        } else {
            break;
        }
    }
    // A text with no digits, such as "-" or ".", reads as 0; " -12.5kg" collects "12.5" with sign
    // -1 and gives -12.5.
    if (digits.isEmpty() || digits == QLatin1String("."))
        return 0.0;
    bool ok = false;
    const double value = QLocale::c().toDouble(digits, &ok);
    return ok ? sign * value : 0.0;
}

} // namespace orvia::platform
