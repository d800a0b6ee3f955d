#pragma once

#include <QDate>
#include <QString>
#include <optional>

// The one place where numbers and dates become text and back.
namespace orvia::platform::Formats {

// "dd/MM/yyyy"; empty for an invalid date.
QString date(const QDate &date);
// d/M/yyyy, dd/MM/yyyy or yyyy-MM-dd (surrounding blanks allowed); nullopt
// for anything else or a day that does not exist.
std::optional<QDate> parseDate(const QString &text);

// Decimal comma, no group separator, up to 15 significant digits, no trailing
// zeros, never an exponent: 1234.5 -> "1234,5", 0.1 -> "0,1".
QString number(double value);
// A typed number: optional sign, digits, one "," or "." as decimal mark
// (surrounding blanks allowed); nullopt for "", "7a", "1.2.3", "1.234,5".
std::optional<double> parseNumber(const QString &text);

} // namespace orvia::platform::Formats
