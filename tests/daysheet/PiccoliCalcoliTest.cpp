#include "daysheet/AggiustaAutomatico.h"
#include "daysheet/KcalRiga.h"

#include "platform/FileError.h"
#include "platform/testing/TestServices.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace orvia {
namespace {

TEST(KcalRiga, kcalAreTheKcalPer100gTimesTheGrams_noneWithoutGrams_zeroForZeroGrams)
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

// A row copied from a dish takes its grams and their kcal, whatever kcal the
// dish holds; negative grams refuse the copy, naming the dish and the food.
TEST(KcalRiga, copiedGramsTakeTheirKcal_negativeGramsAreRefused)
{
    const GrammiKcal copied = grammiDaCopiare("Pasta", "Olio", 899.0, 10.0);
    EXPECT_EQ(copied.grammi, QVariant(10.0));
    EXPECT_EQ(copied.kcal, QVariant(899.0 / 100 * 10));
    const GrammiKcal none = grammiDaCopiare("Pasta", "Olio", 899.0, QVariant());
    EXPECT_TRUE(none.grammi.isNull());
    EXPECT_TRUE(none.kcal.isNull());
    try {
        grammiDaCopiare("Pasta", " Olio ", 899.0, -5.0);
        ADD_FAILURE() << "negative grams are copied";
    } catch (const QuantitaNegativa &e) {
        EXPECT_EQ(e.testo(), "La quantità di Olio nel piatto \"Pasta\" è negativa (-5 g): nulla è stato scritto nel "
                             "diario. Correggila nella ricetta del piatto.");
    }
}

// Grams typed into a row: refused below 0, or when their kcal would be too
// large to be a number; anything else the field takes is accepted.
TEST(KcalRiga, typedGramsAreRefusedBelowZeroOrWhenTheirKcalAreNoNumber)
{
    const QString negative = "non può essere negativa.";
    const QString tooLarge = "è troppo grande: le sue kcal non si possono contare.";
    const struct
    {
        QVariant kc100;
        QVariant grams;
        QString why;
    } cases[] = {
        {52.0, -0.5, negative}, {QVariant(), -5.0, negative}, {400.0, 1e308, tooLarge},
        {52.0, 0.0, {}},        {52.0, 12.5, {}},             {52.0, QVariant(), {}},
        {QVariant(), 1e308, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(grammiRifiutati(c.kc100, c.grams), c.why) << c.kc100.toString().toStdString() << " "
                                                           << c.grams.toString().toStdString();
}

TEST(AggiustaAutomatico, tickingWritesTheMarkerWithOneEmptyLineAndUntickingRemovesIt)
{
    platform::testing::TestServices t;
    EXPECT_FALSE(AggiustaAutomatico::attivo(t.folder));
    AggiustaAutomatico::imposta(t.folder, true);
    AggiustaAutomatico::imposta(t.folder, true);
    QFile file(t.folder.path("Aggiusta.log"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "\r\n");
    EXPECT_TRUE(AggiustaAutomatico::attivo(t.folder));
    AggiustaAutomatico::imposta(t.folder, false);
    AggiustaAutomatico::imposta(t.folder, false);
    EXPECT_FALSE(AggiustaAutomatico::attivo(t.folder));
}

TEST(AggiustaAutomatico, markerThatCannotBeWrittenIsAFileError)
{
    platform::testing::TestServices t;
    QDir(t.dir.path()).mkdir("Aggiusta.log");
    EXPECT_THROW(AggiustaAutomatico::imposta(t.folder, true), platform::FileError);
}

} // namespace
} // namespace orvia
