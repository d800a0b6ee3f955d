/*
 * Tests two small daily sheet helpers: the grams and kcal copied into a row from a dish, with
 * negative grams refused through an exception naming dish and food, and the auto-adjust marker
 * file, whose presence in the data folder means the setting is on.
 */
#include "daysheet/AggiustaAutomatico.h"
#include "daysheet/KcalRiga.h"

#include "platform/FileError.h"
#include "platform/testing/TestServices.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace orvia {
namespace {

// A row copied from a dish takes its grams and their kcal, whatever kcal the
// dish holds; negative grams refuse the copy, naming the dish and the food.
TEST(KcalRiga, copiedGramsTakeTheirKcal_negativeGramsAreRefused)
{
    const GrammiKcal copied = grammiDaCopiare("Pasta", "Olio", 899.0, 10.0);
    EXPECT_EQ(copied.grammi, QVariant(10.0));
    // 899 / 100 * 10 gives 89.9; null grams give null kcal as well.
    EXPECT_EQ(copied.kcal, QVariant(899.0 / 100 * 10));
    const GrammiKcal none = grammiDaCopiare("Pasta", "Olio", 899.0, QVariant());
    EXPECT_TRUE(none.grammi.isNull());
    EXPECT_TRUE(none.kcal.isNull());
    try {
        // The message trims the food name and writes the grams as -5.
        grammiDaCopiare("Pasta", " Olio ", 899.0, -5.0);
        ADD_FAILURE() << "negative grams are copied";
    } catch (const QuantitaNegativa &e) {
        EXPECT_EQ(e.testo(), "La quantità di Olio nel piatto \"Pasta\" è negativa (-5 g): nulla è stato scritto nel "
                             "diario. Correggila nella ricetta del piatto.");
    }
}

TEST(AggiustaAutomatico, tickingWritesTheMarkerWithOneEmptyLineAndUntickingRemovesIt)
{
    platform::testing::TestServices t;
    EXPECT_FALSE(AggiustaAutomatico::attivo(t.folder));
    AggiustaAutomatico::imposta(t.folder, true);
    // Ticking twice still leaves one CRLF in the file, not two.
    AggiustaAutomatico::imposta(t.folder, true);
    QFile file(t.folder.path("Aggiusta.log"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "\r\n");
    EXPECT_TRUE(AggiustaAutomatico::attivo(t.folder));
    AggiustaAutomatico::imposta(t.folder, false);
    // Unticking when the marker is already gone raises nothing.
    AggiustaAutomatico::imposta(t.folder, false);
    EXPECT_FALSE(AggiustaAutomatico::attivo(t.folder));
}

TEST(AggiustaAutomatico, markerThatCannotBeWrittenIsAFileError)
{
    platform::testing::TestServices t;
    // A folder at the marker's path makes the write fail.
    QDir(t.dir.path()).mkdir("Aggiusta.log");
    EXPECT_THROW(AggiustaAutomatico::imposta(t.folder, true), platform::FileError);
}

} // namespace
} // namespace orvia
