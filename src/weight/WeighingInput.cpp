/*
 * Checks the input band's date, member choice and weight in that order, and stops at the first
 * problem. It returns either a NewWeighing ready to store or the message box that refuses the
 * input.
 */
#include "weight/WeighingInput.h"

#include "platform/Formats.h"

namespace orvia {

namespace {

WeighingCheck refuse(const QString &text, const QString &title, platform::Icon icon)
{
    // The weighing is left empty, so a caller can tell a refusal from a missing weighing; every
    // refusal offers only an OK button.
    WeighingCheck check;
    check.refusal.text = text;
    check.refusal.title = title;
    check.refusal.icon = icon;
    check.refusal.buttons = platform::Buttons::Ok;
    return check;
}

} // namespace

WeighingCheck checkWeighing(const WeighingInput &input, const QString &nome1, const QString &nome2)
{
    const std::optional<QDate> day = platform::Formats::parseDate(input.dateText);
    if (!day) {
        WeighingCheck check = refuse(QStringLiteral("Data Errata"), QStringLiteral("KO Data"), platform::Icon::Critical);
        check.dateRefused = true;
        return check;
    }
    if (input.member != 0 && input.member != 1) {
        return refuse(QStringLiteral("Devi selezionare ") + nome1 + QStringLiteral(" oppure ") + nome2,
                      QStringLiteral("KO"), platform::Icon::Information);
    }
    if (input.weightText.trimmed().isEmpty()) {
        return refuse(QStringLiteral("Non hai inserito il Peso da registrare "), QStringLiteral("KO"),
                      platform::Icon::Information);
    }
    const std::optional<double> weight = platform::Formats::parseNumber(input.weightText);
    // The negated comparison refuses zero and negative weights such as "0" or "-2", and also a
    // NaN, which fails every comparison.
    if (!weight || !(*weight > 0)) {
        return refuse(QStringLiteral("Il Peso deve essere un numero maggiore di zero, ad esempio 76,5 "),
                      QStringLiteral("KO"), platform::Icon::Information);
    }
    WeighingCheck check;
    check.weighing = NewWeighing{*day, input.member, *weight};
    return check;
}

} // namespace orvia
