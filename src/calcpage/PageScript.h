#pragma once

#include <QStringList>

namespace orvia {

// The head of both calorie pages: seven lines up to "</head>".
QStringList pageHeadLines();

// The script element that follows the head on both pages: calc1 and
// clearForm (the daily-need calculator), estrai (cuts a food code into its
// values) and calc2 (the meal diary). One statement a line, since several
// statements rely on the line end to close them; no line is empty.
QStringList pageScriptLines();

} // namespace orvia
