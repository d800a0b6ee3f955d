#include "daysheet/KcalRiga.h"

#include "platform/Formats.h"

namespace orvia {

std::optional<QString> kcalDopoGrammi(const QString &kc100Text, const QString &gramsText)
{
    const std::optional<double> grams = platform::Formats::parseNumber(gramsText);
    if (!grams || *grams < 0)
        return std::nullopt;
    if (*grams == 0)
        return QStringLiteral("0");
    const std::optional<double> kc100 = platform::Formats::parseNumber(kc100Text);
    if (!kc100)
        return std::nullopt;
    return platform::Formats::number(*kc100 / 100 * *grams).replace(QLatin1Char(','), QLatin1Char('.'));
}

} // namespace orvia
