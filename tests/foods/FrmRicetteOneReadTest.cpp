// Each dish the editor shows is read in one read transaction: its rows, its
// record and its totals, the file locked and its path checked once. A total
// that showing the dish's first row corrects is in the dish's totals shown.
// Counted through the engine's calls to the file system, on a real file.
#include "RicetteFixture.h"

#include "fixtures/EngineFileCalls.h"

#include <QLineEdit>

namespace orvia::testing {
namespace {

using FrmRicetteOneRead = RicetteFixture;

TEST_F(FrmRicetteOneRead, eachDishShownWithTheNavigation_isReadOnce)
{
    riga(QStringLiteral("Arrosto"), QStringLiteral("Carote"), 35, 100, 150);
    riga(QStringLiteral("Arrosto"), QStringLiteral("Vitellone"), 110, 130, 170);
    scheda(QStringLiteral("Arrosto"), QStringLiteral("Menu"), QStringLiteral("Carne"));
    riga(QStringLiteral("Minestra"), QStringLiteral("Brodo"), 20, 250, 300);
    scheda(QStringLiteral("Minestra"), QStringLiteral("Menu"), QStringLiteral("Pasta - Minestra"));
    // Without a dish record.
    riga(QStringLiteral("Pane"), QStringLiteral("Pane"), 270, 50, 70);
    const EngineFileCalls calls;
    ctx.CnAzienda = database.openConnection();
    FrmRicette &w = apri();
    ASSERT_EQ(w.DataCombo1()->currentText(), QStringLiteral("Arrosto"));
    const struct
    {
        const char *dish;
        const char *total1;
    } dishes[] = {{"Minestra", "50"}, {"Pane", "135"}, {"Arrosto", "178"}};
    for (const auto &d : dishes) {
        SCOPED_TRACE(d.dish);
        const EngineFileCalls::Counts counts = calls.of([&] {
            QTest::mouseClick(child<QWidget>(w, QStringLiteral("cmdNext")), Qt::LeftButton);
            QCoreApplication::processEvents();
        });
        EXPECT_EQ(w.DataCombo1()->currentText(), QString::fromLatin1(d.dish));
        EXPECT_EQ(child<QLineEdit>(w, QStringLiteral("Text2"))->text(), QString::fromLatin1(d.total1));
        EXPECT_EQ(counts.sharedLocks, 1) << counts;
        EXPECT_EQ(counts.pathChecks, 1) << counts;
        EXPECT_FALSE(ctx.CnAzienda->inTransaction());
    }
}

TEST_F(FrmRicetteOneRead, aTotalCorrectedAsTheFirstRowIsShown_isInTheDishsTotals)
{
    // Carote's stored totals disagree with its grams.
    riga(QStringLiteral("Arrosto"), QStringLiteral("Carote"), 35, 100, 150, 999, 888);
    riga(QStringLiteral("Arrosto"), QStringLiteral("Vitellone"), 110, 130, 170);
    scheda(QStringLiteral("Arrosto"), QStringLiteral("Menu"), QStringLiteral("Carne"));
    FrmRicette &w = apri();
    ASSERT_EQ(w.TxtFields(3)->text(), QStringLiteral("Carote"));
    EXPECT_EQ(dati().query(QStringLiteral("SELECT Totale1, Totale2 FROM Piatti WHERE Alimento = 'Carote'")).value(0),
              (QVariantList{35.0, 52.5}));
    EXPECT_EQ(child<QLineEdit>(w, QStringLiteral("Text2"))->text(), QStringLiteral("178"));
    EXPECT_EQ(child<QLineEdit>(w, QStringLiteral("Text3"))->text(), QStringLiteral("239,5"));
}

} // namespace
} // namespace orvia::testing
