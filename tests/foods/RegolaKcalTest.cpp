#include "foods/RegolaKcal.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

TEST(RegolaKcal, kcalAreTheKcalPer100gTimesTheGrams_noneWithoutGrams_zeroForZeroGrams)
{
    struct Case
    {
        std::optional<double> kc100;
        std::optional<double> grams;
        std::optional<double> kcal;
    };
    const Case cases[] = {
        {52, 150, 78},
        {47.5, 33, 47.5 / 100 * 33},
        {52, 0, 0},
        {std::nullopt, 0, 0},
        {52, std::nullopt, std::nullopt},
        {std::nullopt, 100, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kc100.value_or(-1) << " " << c.grams.value_or(-1));
        EXPECT_EQ(kcalRiga(c.kc100, c.grams), c.kcal);
    }
}

// Grams, or kcal per 100 g, typed into a row: refused below 0, or when the
// kcal they give a member would be too large to be a number (kcal per 100 g
// whichever member's grams); anything else the field takes is accepted.
TEST(RegolaKcal, typedValuesAreRefusedBelowZeroOrWhenTheirKcalAreNoNumber)
{
    const QString negative = "non può essere negativa.";
    const QString tooLarge = "è troppo grande: le sue kcal non si possono contare.";
    const struct
    {
        const char *typed;
        QString refused; // why the value typed is refused
        QString why;
    } cases[] = {
        {"grams -0,5", grammiRifiutati(52.0, -0.5), negative},
        {"grams -5 of no kcal", grammiRifiutati(QVariant(), -5.0), negative},
        {"grams 1e308", grammiRifiutati(400.0, 1e308), tooLarge},
        {"grams 0", grammiRifiutati(52.0, 0.0), {}},
        {"grams 12,5", grammiRifiutati(52.0, 12.5), {}},
        {"grams emptied", grammiRifiutati(52.0, QVariant()), {}},
        {"grams 1e308 of no kcal", grammiRifiutati(QVariant(), 1e308), {}},
        {"kcal -0,5", kc100Rifiutate(-0.5, 80.0, 110.0), negative},
        {"kcal -5 of no grams", kc100Rifiutate(-5.0, QVariant(), QVariant()), negative},
        {"kcal 1e308, member 1's grams", kc100Rifiutate(1e308, 1000.0, QVariant()), tooLarge},
        {"kcal 1e308, member 2's grams", kc100Rifiutate(1e308, QVariant(), 1000.0), tooLarge},
        {"kcal 1e308 of 0 g", kc100Rifiutate(1e308, 0.0, 0.0), {}},
        {"kcal 353", kc100Rifiutate(353.0, 80.0, 110.0), {}},
        {"kcal 0", kc100Rifiutate(0.0, 80.0, 110.0), {}},
        {"kcal emptied", kc100Rifiutate(QVariant(), 80.0, 110.0), {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.refused, c.why) << c.typed;
}

// Kcal per 100 g written in a food list's item: a number not below 0, or
// nothing; whatever else is refused whole, the text named as written.
TEST(RegolaKcal, kcalWrittenAsTextAreANumberNotBelowZeroOrNothing)
{
    const QString huge = QStringLiteral("1") + QString(400, QLatin1Char('0'));
    const struct
    {
        QString text;
        QString why;
    } cases[] = {
        {"96", {}},
        {" 52,5 ", {}},
        {"0.5", {}},
        {"0", {}},
        {"", {}},
        {"   ", {}},
        {"-5", "\"-5\" non può essere negativa."},
        {" -0,5", "\"-0,5\" non può essere negativa."},
        {"abc", "\"abc\" non è un numero."},
        {"4o8", "\"4o8\" non è un numero."},
        {"12 circa", "\"12 circa\" non è un numero."},
        {"1e3", "\"1e3\" non è un numero."},
        {"1,5,2", "\"1,5,2\" non è un numero."},
        // Quoted one line long, as every refusal quotes a typed value.
        {huge, "\"" + huge.left(60) + "…\" non è un numero."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(kc100TestoRifiutate(c.text).toStdString(), c.why.toStdString()) << '"' << c.text.toStdString() << '"';
}

} // namespace
} // namespace orvia
