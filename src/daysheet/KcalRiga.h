#pragma once

#include <QString>
#include <QVariant>
#include <stdexcept>

namespace orvia {

// A member's grams and kcal as a sheet row takes them from an ingredient row
// of a dish: the grams as composed, the kcal by the kcal rule (kcalRiga).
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
