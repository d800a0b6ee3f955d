// Kcal per 100 g typed into the food card's "Kcal", on a real database file
// read back through another connection: below 0, or no number, they are
// refused as letters are, a move to another food and the closing each
// telling it once, naming the box and the value; the food table, the dishes
// and the sheet keep every row, and the card still closes. Kcal it takes
// are stored with the move.
#include "FoodCardFixture.h"

#include "fixtures/KcalTyped.h"
#include "fixtures/TableRows.h"
#include "platform/testing/Typing.h"
#include "recordform/FieldFitting.h"

#include <QApplication>
#include <QTest>

#include <string>
#include <vector>

namespace orvia::testing {
namespace {

namespace Answer = platform::Answer;

class FoodCardKcal : public FoodCardFixture, public ::testing::WithParamInterface<KcalTyped>
{
protected:
    FoodCardKcal()
    {
        seedFoods(3);
        database().execute("INSERT INTO Piatti (Piatto, Alimento, KC100gr, quantita, Totale1) "
                           "VALUES ('Macedonia', 'Cibo 1', 10, 100, 10)");
        database().execute("INSERT INTO SchedaPranzo (dataInserimento, PranzoCenaSpuntino, Piatto, Alimento, "
                           "KC100gr, quantita, Totale1) VALUES ('07/03/2021', 'Cena', 'Macedonia', 'Cibo 1', 10, "
                           "100, 10)");
        witness = m_db->openConnection();
    }

    std::vector<std::vector<std::string>> tables()
    {
        return {tableRows(*witness, "Categorie"), tableRows(*witness, "Piatti"), tableRows(*witness, "SchedaPranzo")};
    }

    // The card active on its first food, the kcal typed over "Kcal" as a
    // user types them.
    FrmCategorie &typed(const QString &kcal)
    {
        FrmCategorie &form = open();
        form.activateWindow();
        QApplication::setActiveWindow(&form);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        QLineEdit *box = form.TxtFields(4);
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        platform::testing::typeText(box, kcal);
        return form;
    }

    std::shared_ptr<db::Connection> witness;
};

TEST_P(FoodCardKcal, kcalTypedThenAMoveAndTheClosing_belowZeroOrNoNumberAreRefused_eachToldOnce)
{
    const KcalTyped kcal = GetParam();
    const QString value = QString::fromUtf8(kcal.typed);
    const bool refused = *kcal.refused;
    const QString why = QString::fromUtf8(kcal.refused);
    const auto before = tables();

    FrmCategorie &form = typed(value);
    const size_t shown = t.dialogs.records().size();
    if (refused)
        t.dialogs.expectExtendedBox(6, {FitNotice::GiveUpTitle});
    clickNext(form);
    QCoreApplication::processEvents();
    EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
    if (refused) {
        ASSERT_EQ(t.dialogs.records().size(), shown + 1) << "one box";
        EXPECT_EQ(t.dialogs.last().text.toStdString(),
                  (FitNotice::GiveUpText + "\rCampo Kcal: " + why).toStdString());
        EXPECT_EQ(form.Datprimaryrs->AbsolutePosition(), 1) << "the card stays on the food";
        EXPECT_EQ(form.TxtFields(4)->text(), value) << "the value stays for the user to correct";
        EXPECT_EQ(tables(), before);

        t.dialogs.expectMessageBox(Answer::Ok, {QStringLiteral("Errore Generico")});
        QTest::keyClick(form.TxtFields(4), Qt::Key_Escape);
        QCoreApplication::processEvents();
        ASSERT_EQ(t.dialogs.records().size(), shown + 2) << "one box more";
        EXPECT_EQ(t.dialogs.last().text.toStdString(),
                  ("Quanto scritto nella casella Kcal non è stato salvato: " + why).toStdString());
        EXPECT_EQ(tables(), before);
    } else {
        EXPECT_EQ(t.dialogs.records().size(), shown) << "no box";
        EXPECT_EQ(form.Datprimaryrs->AbsolutePosition(), 2);
        EXPECT_EQ(witness->scalar("SELECT Kcal FROM Categorie WHERE ID = 1"), kcal.stored);
        QTest::keyClick(form.TxtFields(4), Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_EQ(t.dialogs.records().size(), shown);
    }
    EXPECT_FALSE(form.isFormLoaded());
    EXPECT_FALSE(form.isVisible());
}

// Closed at once, without a move: one box, the card closed, nothing stored.
TEST_P(FoodCardKcal, kcalTypedThenEsc_belowZeroOrNoNumberAreToldOnce_andTheCardCloses)
{
    const KcalTyped kcal = GetParam();
    const auto before = tables();
    FrmCategorie &form = typed(QString::fromUtf8(kcal.typed));
    const size_t shown = t.dialogs.records().size();
    if (*kcal.refused)
        t.dialogs.expectMessageBox(Answer::Ok, {QStringLiteral("Errore Generico"), QStringLiteral("Kcal")});
    QTest::keyClick(form.TxtFields(4), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
    EXPECT_EQ(t.dialogs.records().size(), shown + (*kcal.refused ? 1 : 0));
    EXPECT_FALSE(form.isFormLoaded());
    if (*kcal.refused)
        EXPECT_EQ(tables(), before);
    else
        EXPECT_EQ(witness->scalar("SELECT Kcal FROM Categorie WHERE ID = 1"), kcal.stored);
}

INSTANTIATE_TEST_SUITE_P(Kcal, FoodCardKcal,
                         ::testing::Values(KcalTyped{"-5", "\"-5\" non può essere negativa.", {}},
                                           KcalTyped{"-0,5", "\"-0,5\" non può essere negativa.", {}},
                                           KcalTyped{"abc", "\"abc\" non è un numero.", {}},
                                           KcalTyped{"4o8", "\"4o8\" non è un numero.", {}},
                                           KcalTyped{"96", "", 96.0},
                                           KcalTyped{"0", "", 0.0}));

} // namespace
} // namespace orvia::testing
