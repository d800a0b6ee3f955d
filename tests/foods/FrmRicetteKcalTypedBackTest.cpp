// "Kcal 100 gr./ml" typed over and then typed back to what it showed gives
// the row back its own totals, not the rule's. The row's totals sit a hair
// off the rule (as another program, or the rounding of an earlier version,
// may have stored them), within the 15 significant digits the editor shows
// and corrects totals by, so showing the dish leaves them as they are: only
// giving back what the row held, bit for bit, leaves the file untouched.
#include "RicetteFixture.h"

#include "foods/FrmRicette.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <string>

namespace orvia::testing {
namespace {

// A number with every digit it has.
std::string esatto(const QVariant &value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value.toDouble());
    return value.isNull() ? std::string("NULL") : std::string(text);
}

class FrmRicetteKcalTypedBack : public RicetteFixture
{
};

TEST_F(FrmRicetteKcalTypedBack, kcalPer100gTypedBack_givesTheRowBackItsOwnTotals_notTheRules)
{
    // 350 kcal per 100 g: the rule gives 280 and 350; the row holds the
    // nearest doubles above and below them.
    const double own1 = std::nextafter(280.0, 1000.0);
    const double own2 = std::nextafter(350.0, 0.0);
    riga(QStringLiteral("Pasta al sugo"), QStringLiteral("Pasta"), 350, 80, 100, own1, own2);
    scheda(QStringLiteral("Pasta al sugo"), QStringLiteral("Menu"), QStringLiteral("Pasta - Minestra"));
    const auto witness = database.openConnection();
    const QString totals = QStringLiteral("SELECT Totale1, Totale2 FROM Piatti WHERE Alimento = 'Pasta'");
    const auto totalsInTheFile = [&] {
        const QVariantList row = witness->query(totals).value(0);
        return esatto(row.value(0)) + " / " + esatto(row.value(1));
    };
    const std::string before = esatto(own1) + " / " + esatto(own2);

    FrmRicette &w = apri();
    ASSERT_EQ(w.TxtFields(3)->text(), QStringLiteral("Pasta"));
    ASSERT_EQ(totalsInTheFile(), before) << "showing the dish corrects nothing within 15 digits";
    const qlonglong version = witness->scalar(QStringLiteral("PRAGMA data_version")).toLongLong();

    QLineEdit *kc100 = w.TxtFields(5);
    QTest::mouseClick(kc100, Qt::LeftButton);
    for (const char *typed : {"400", "350"}) {
        QTest::keyClick(kc100, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(kc100, QString::fromLatin1(typed));
    }
    QTest::keyClick(kc100, Qt::Key_Tab);
    QCoreApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    ASSERT_FALSE(w.isFormLoaded()) << "the window closes";

    EXPECT_EQ(totalsInTheFile(), before);
    EXPECT_EQ(witness->scalar(QStringLiteral("PRAGMA data_version")).toLongLong(), version) << "nothing written";
    EXPECT_TRUE(t.dialogs.records().empty());
}

} // namespace
} // namespace orvia::testing
