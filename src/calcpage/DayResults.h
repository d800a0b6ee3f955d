#pragma once

#include <QStringList>

namespace orvia {

// The end of the calorie page: the diary's "Calcola" button row (calc2), the
// row "Ed ecco i risultati:", the day results table with the boxes calc2
// fills (toth, totk, totc, totp, totf, aumdim, ksett, testo2), the end of the
// outer table and of the page. The meal diary form is never closed, so the
// button hands calc2 a form that reaches every box above it.
QStringList dayResultsLines();

} // namespace orvia
