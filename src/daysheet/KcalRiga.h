#pragma once

#include <QString>
#include <optional>

namespace orvia {

// The kcal box of a sheet row after its grams box was left: kcal per 100 g /
// 100 × grams, unrounded and written with "." as decimal mark ("15.675"),
// "0" for 0 g; nullopt, leaving the box as it is, for negative grams or a
// box that does not hold a number (grams typed with "," or ".").
std::optional<QString> kcalDopoGrammi(const QString &kc100Text, const QString &gramsText);

} // namespace orvia
