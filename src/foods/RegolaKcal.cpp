/*
 * Holds the one rule for a member's kcal from the kcal per 100 g and the grams, both in C++
 * (kcalRiga) and as SQL (kcalRigaSql), together with the checks that refuse typed values.
 * kcalDalFile hooks the SQL form onto a recordset's stores. numeroDi turns stored values into
 * optional numbers. The refusal functions pass those numbers to rifiuto, which tests the typed
 * value for its sign and each grams value for a kcal that overflows.
 */
#include "foods/RegolaKcal.h"

#include "db/ColumnType.h"
#include "db/Recordset.h"
#include "platform/Formats.h"

#include <cmath>
#include <initializer_list>

namespace orvia {

namespace {

// A value typed below 0, or grams whose kcal no number holds: the reason, or
// empty.
QString rifiuto(const std::optional<double> &typed, const std::optional<double> &kc100,
                std::initializer_list<std::optional<double>> grams)
{
    // A typed negative is reported as such before any kcal is worked out.
    if (typed && *typed < 0)
        return QStringLiteral("non può essere negativa.");
    for (const std::optional<double> &g : grams) {
        // Example: 1e308 kcal per 100 g and 1e10 g give 1e306 × 1e10, which overflows to infinity
        // and is refused; a kcal of nullopt passes.
        if (const std::optional<double> kcal = kcalRiga(kc100, g); kcal && !std::isfinite(*kcal))
            return QStringLiteral("è troppo grande: le sue kcal non si possono contare.");
    }
    return {};
}

} // namespace

std::optional<double> kcalRiga(const std::optional<double> &kc100, const std::optional<double> &grams)
{
    if (!grams)
        return std::nullopt;
    // Tested before kc100, so 0 g give 0 kcal even for a food without kcal per 100 g. Example: 250
    // per 100 g and 40 g give 2.5 × 40 = 100.
    if (*grams == 0)
        return 0.0;
    if (!kc100)
        return std::nullopt;
    return *kc100 / 100 * *grams;
}

QString kcalRigaSql(const QString &kc100, const QString &grams)
{
    // As kcalRiga: no grams, no kcal; 0 g, 0 kcal; then the kcal per 100 g,
    // divided before they multiply so that the result rounds as it does.
    return QStringLiteral("CASE WHEN typeof(%2) NOT IN ('integer', 'real') THEN NULL WHEN %2 = 0 THEN 0.0 "
                          "WHEN typeof(%1) NOT IN ('integer', 'real') THEN NULL ELSE %1 / 100.0 * %2 END")
        .arg(kc100, grams);
}

void kcalDalFile(db::Recordset &righe)
{
    // The literal %1 and %2 stay in the template, paired in order with KC100gr and the grams
    // column listed after it.
    for (const auto &[grams, kcal] : {std::pair{"quantita", "Totale1"}, std::pair{"quantita2", "Totale2"}}) {
        const QString g = QString::fromLatin1(grams);
        righe.deriveOnStore(QString::fromLatin1(kcal), kcalRigaSql(QStringLiteral("%1"), QStringLiteral("%2")),
                            {QStringLiteral("KC100gr"), g});
    }
}

std::optional<double> numeroDi(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    bool ok = false;
    // A value that does not convert, such as non-numeric text, gives nullopt rather than 0.
    const double number = value.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

QVariant valoreDi(const std::optional<double> &value)
{
    return value ? QVariant(*value) : QVariant();
}

QString grammiRifiutati(const QVariant &kc100, const QVariant &grams)
{
    const std::optional<double> value = numeroDi(grams);
    return rifiuto(value, numeroDi(kc100), {value});
}

QString kc100Rifiutate(const QVariant &kc100, const QVariant &grams1, const QVariant &grams2)
{
    const std::optional<double> value = numeroDi(kc100);
    return rifiuto(value, value, {numeroDi(grams1), numeroDi(grams2)});
}

QString kc100TestoRifiutate(const QString &text)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return {};
    const std::optional<double> value = platform::Formats::parseNumber(typed);
    // No grams are passed, so rifiuto's kcal check finds none and only a negative value is refused
    // on this path.
    const QString why = value ? kc100Rifiutate(*value, {}, {}) : QStringLiteral("non è un numero.");
    return why.isEmpty() ? QString() : db::quotedValue(typed) + QLatin1Char(' ') + why;
}

} // namespace orvia
