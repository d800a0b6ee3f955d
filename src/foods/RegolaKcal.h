#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace orvia::db {
class Recordset;
}

namespace orvia {

// The kcal rule of every row that holds grams (a dish's ingredient row, a
// diet sheet row): a member's kcal are the food's kcal per 100 g / 100 × the
// member's grams, unrounded. Empty grams give no kcal (totals count the row
// as 0), 0 g give 0 whatever the kcal per 100 g, grams of a food without
// kcal per 100 g give none.
std::optional<double> kcalRiga(const std::optional<double> &kc100, const std::optional<double> &grams);

// The same rule as SQL over the columns of a row that hold the kcal per
// 100 g and the grams: for the numbers the row holds, the engine gives bit
// for bit what kcalRiga gives; a value that is no number counts as none.
QString kcalRigaSql(const QString &kc100, const QString &grams);

// Has a recordset of rows that hold grams (a diet sheet's or a dish's:
// KC100gr, quantita, Totale1, quantita2, Totale2) store each member's kcal
// as the file works them out, at the store, from the kcal per 100 g and the
// grams it then holds: a row another program changed since the read never
// takes kcal of values it no longer holds.
void kcalDalFile(db::Recordset &righe);

// A number as a row holds it: nullopt for Null or a value that is no number.
std::optional<double> numeroDi(const QVariant &value);
// A number as a row stores it: Null for none.
QVariant valoreDi(const std::optional<double> &value);

// Why grams typed into a row of a food of those kcal per 100 g are refused,
// to follow the value typed as the field's own refusals do ("-5" non può
// essere negativa.), or empty: no row stores grams below 0, nor grams whose
// kcal are too large to be a number.
QString grammiRifiutati(const QVariant &kc100, const QVariant &grams);

// Why kcal per 100 g typed into a row whose members hold these grams are
// refused, in the same words, or empty: none below 0, nor any that would give
// a member kcal too large to be a number.
QString kc100Rifiutate(const QVariant &kc100, const QVariant &grams1, const QVariant &grams2);

// Why kcal per 100 g written as text (a food list's item, typed or chosen)
// are refused, the text first as a field's refusal reads ("4o8" non è un
// numero.), or empty. An empty text stands for no kcal and passes; any
// other must be a number, "," or "." its decimal mark and nothing more (no
// reading of the digits it starts with), that kc100Rifiutate takes.
QString kc100TestoRifiutate(const QString &text);

} // namespace orvia
