#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <stdexcept>

namespace orvia {

// The kcal rule of a sheet row: a member's kcal are the food's kcal per
// 100 g / 100 × the member's grams, unrounded. Empty grams give no kcal (the
// day's totals count the row as 0), 0 g give 0 whatever the kcal per 100 g,
// grams of a food without kcal per 100 g give none.
std::optional<double> kcalRiga(const std::optional<double> &kc100, const std::optional<double> &grams);

// Why grams typed into a row of a food of those kcal per 100 g are refused,
// to follow the value typed as the field's own refusals do ("-5" non può
// essere negativa.), or empty: no row stores grams below 0, nor grams whose
// kcal are too large to be a number.
QString grammiRifiutati(const QVariant &kc100, const QVariant &grams);

// A member's grams and kcal as a sheet row takes them from an ingredient row
// of a dish: the grams as composed, the kcal by the rule.
struct GrammiKcal
{
    QVariant grammi;
    QVariant kcal;
};

// Negative grams in an ingredient row the sheet was to copy: nothing is
// written, and the text says which dish and food to correct.
class QuantitaNegativa : public std::runtime_error
{
public:
    QuantitaNegativa(const QString &piatto, const QString &alimento, double grammi);
    QString testo() const { return m_testo; }

private:
    explicit QuantitaNegativa(const QString &testo);

    QString m_testo;
};

// Throws QuantitaNegativa for grams below 0.
GrammiKcal grammiDaCopiare(const QString &piatto, const QString &alimento, const QVariant &kc100,
                           const QVariant &grammi);

} // namespace orvia
