#pragma once

#include <QString>

namespace orvia::platform {

// The old BASIC Val: skips leading blanks, reads an optional sign, digits and
// one "." as the decimal point, stops at the first other character; a text
// without a leading number is 0. Only where a Part asks for it; typed numbers
// go through Formats::parseNumber.
double Val(const QString &text);

} // namespace orvia::platform
