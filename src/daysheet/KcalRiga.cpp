/*
 * Turns the grams and kcal per 100 g of a dish's ingredient row into the values a sheet row
 * copies, and refuses negative grams with QuantitaNegativa, whose Italian text names the dish and
 * the food to correct.
 */
#include "daysheet/KcalRiga.h"

#include "foods/RegolaKcal.h"
#include "platform/Formats.h"

namespace orvia {

namespace {

QString testoQuantitaNegativa(const QString &piatto, const QString &alimento, double grammi)
{
    return QStringLiteral("La quantità di %1 nel piatto \"%2\" è negativa (%3 g): nulla è stato scritto nel "
                          "diario. Correggila nella ricetta del piatto.")
        .arg(alimento.trimmed(), piatto, platform::Formats::number(grammi));
}

} // namespace

QuantitaNegativa::QuantitaNegativa(const QString &piatto, const QString &alimento, double grammi)
    : QuantitaNegativa(testoQuantitaNegativa(piatto, alimento, grammi))
{
}

QuantitaNegativa::QuantitaNegativa(const QString &testo)
    : std::runtime_error(testo.toStdString()), m_testo(testo)
{
}

GrammiKcal grammiDaCopiare(const QString &piatto, const QString &alimento, const QVariant &kc100,
                           const QVariant &grammi)
{
    const std::optional<double> grams = numeroDi(grammi);
    // When numeroDi gives no number the check is skipped; only a value below zero throws, so 0 g
    // passes, and it throws before any kcal is worked out.
    if (grams && *grams < 0)
        throw QuantitaNegativa(piatto, alimento, *grams);
    const std::optional<double> kcal = kcalRiga(numeroDi(kc100), grams);
    return {valoreDi(grams), valoreDi(kcal)};
}

} // namespace orvia
