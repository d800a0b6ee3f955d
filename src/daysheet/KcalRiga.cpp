#include "daysheet/KcalRiga.h"

#include "daysheet/GiornoScheda.h"
#include "platform/Formats.h"

#include <cmath>

namespace orvia {

namespace {

QString testoQuantitaNegativa(const QString &piatto, const QString &alimento, double grammi)
{
    return QStringLiteral("La quantità di %1 nel piatto \"%2\" è negativa (%3 g): nulla è stato scritto nel "
                          "diario. Correggila nella ricetta del piatto.")
        .arg(alimento.trimmed(), piatto, platform::Formats::number(grammi));
}

} // namespace

std::optional<double> kcalRiga(const std::optional<double> &kc100, const std::optional<double> &grams)
{
    if (!grams)
        return std::nullopt;
    if (*grams == 0)
        return 0.0;
    if (!kc100)
        return std::nullopt;
    return *kc100 / 100 * *grams;
}

QString grammiRifiutati(const QVariant &kc100, const QVariant &grams)
{
    const std::optional<double> value = numeroDi(grams);
    if (value && *value < 0)
        return QStringLiteral("non può essere negativa.");
    if (const std::optional<double> kcal = kcalRiga(numeroDi(kc100), value); kcal && !std::isfinite(*kcal))
        return QStringLiteral("è troppo grande: le sue kcal non si possono contare.");
    return {};
}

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
    if (grams && *grams < 0)
        throw QuantitaNegativa(piatto, alimento, *grams);
    const std::optional<double> kcal = kcalRiga(numeroDi(kc100), grams);
    return {grams ? QVariant(*grams) : QVariant(), kcal ? QVariant(*kcal) : QVariant()};
}

} // namespace orvia
