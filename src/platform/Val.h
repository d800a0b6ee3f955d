#pragma once

#include <QString>

namespace orvia::platform {

// The number a text starts with: skips leading blanks, reads an optional
// sign, digits and one "." as the decimal point, stops at the first other
// character; a text without a leading number is 0. For the numbers of the
// settings files and the developer tools' lists; typed numbers go through
// Formats::parseNumber.
double Val(const QString &text);

} // namespace orvia::platform
