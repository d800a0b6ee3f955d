// Another program (a second Orvia on the shared database, here a second
// connection on the file) deletes the dish the editor shows, as "Cancella
// Piatto" does, or one of its rows, then the user stores into it: one box
// that names the refusal, nothing stored, and the editor then shows the dish
// as the file holds it.
#include "RicetteFixture.h"

#include "db/Error.h"
#include "fixtures/TableRows.h"
#include "foods/RicetteDb.h"
#include "platform/Formats.h"
#include "widgets/DataCombo.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QTableView>

#include <string>
#include <vector>

namespace orvia::testing {
namespace {

namespace Answer = platform::Answer;

// What names the refusal in the box: the error's number.
const QString RigaCambiata = QString::number(db::Error::RowChanged) + QStringLiteral(" * ");

class FrmRicetteCancellato : public RicetteFixture
{
protected:
    FrmRicetteCancellato()
    {
        riga(QStringLiteral("Pasta al sugo"), QStringLiteral("Pasta"), 350, 80, 100);
        riga(QStringLiteral("Pasta al sugo"), QStringLiteral("Pomodoro"), 20, 50, 60);
        scheda(QStringLiteral("Pasta al sugo"), QStringLiteral("Menu"), QStringLiteral("Pasta - Minestra"));
        riga(QStringLiteral("Macedonia"), QStringLiteral("Banane"), 89, 100, 120);
        coppia(QStringLiteral("Pasta al sugo"), QStringLiteral("Macedonia"));
        ctx.CnAzienda = database.openConnection();
        altro = database.openConnection();
    }

    // The editor on Pasta al sugo, its first row (Pasta) shown.
    FrmRicette &apriPasta()
    {
        FrmRicette &w = apri();
        w.DataCombo1()->setEditText(QStringLiteral("Pasta al sugo"));
        EXPECT_EQ(w.TxtFields(3)->text(), QStringLiteral("Pasta"));
        return w;
    }

    std::vector<std::vector<std::string>> tabelle()
    {
        return {tableRows(*altro, "Piatti"), tableRows(*altro, "Sostituisci"),
                tableRows(*altro, "GruppoPiattiSostituiti")};
    }

    // What the editor shows of the dish: each grid row's food and grams,
    // each member's total.
    std::vector<std::string> schermo(FrmRicette &w)
    {
        std::vector<std::string> shown;
        const QAbstractItemModel *grid = griglia(w)->model();
        for (int row = 0; row < grid->rowCount(); ++row)
            shown.push_back((grid->index(row, 3).data().toString() + " | " + grid->index(row, 5).data().toString())
                                .toStdString());
        shown.push_back(("totals " + child<QLineEdit>(w, "Text2")->text() + " " + child<QLineEdit>(w, "Text3")->text())
                            .toStdString());
        return shown;
    }

    // The same as the file holds it.
    std::vector<std::string> file(const QString &piatto)
    {
        std::vector<std::string> rows;
        double total1 = 0, total2 = 0;
        for (const QVariantList &row : altro->query(
                 "SELECT Alimento, quantita, Totale1, Totale2 FROM Piatti WHERE Piatto = ? ORDER BY Alimento, ID",
                 {piatto})) {
            rows.push_back((row.value(0).toString() + " | " + platform::Formats::number(row.value(1).toDouble()))
                               .toStdString());
            total1 += row.value(2).toDouble();
            total2 += row.value(3).toDouble();
        }
        rows.push_back(("totals " + platform::Formats::number(total1) + " " + platform::Formats::number(total2))
                           .toStdString());
        return rows;
    }

    std::shared_ptr<db::Connection> altro;
};

TEST_F(FrmRicetteCancellato, aRowSavedIntoADishAnotherProgramDeleted_oneBox_nothingStored_theDishShownGone)
{
    FrmRicette &w = apriPasta();
    auto *label1 = child<QLabel>(w, QStringLiteral("Label1"));
    auto *list = child<QComboBox>(w, QStringLiteral("Combo2"));
    QTest::mouseClick(label1, Qt::LeftButton);
    ASSERT_TRUE(list->isVisible());
    QTest::mouseClick(list->lineEdit(), Qt::LeftButton);
    list->lineEdit()->selectAll();
    platform::testing::typeText(list->lineEdit(), QStringLiteral("Banane /Kcal 89"));
    for (const auto &[box, grams] : {std::pair{8, "100"}, std::pair{9, "120"}}) {
        QTest::mouseClick(w.TxtFields(box), Qt::LeftButton);
        QTest::keyClicks(w.TxtFields(box), QString::fromLatin1(grams));
    }
    RicetteDb::cancellaPiatto(*altro, QStringLiteral("Pasta al sugo"));
    const auto before = tabelle();

    t.dialogs.expectMessageBox(Answer::Ok, {QStringLiteral("Errore Database"), RigaCambiata});
    QTest::mouseClick(label1, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    EXPECT_EQ(t.dialogs.records().size(), 1u) << "one box";
    EXPECT_TRUE(t.dialogs.last().text.contains(QStringLiteral("Pasta al sugo"))) << "it names the dish gone";
    EXPECT_EQ(tabelle(), before) << "the dish is not brought back";
    EXPECT_FALSE(w.inInserimento());
    EXPECT_EQ(schermo(w), file(QStringLiteral("Pasta al sugo"))) << "the dish as the file holds it: gone";
    EXPECT_EQ(w.DataCombo1()->findText(QStringLiteral("Pasta al sugo")), -1) << "the dish list without it";

    child<QAction>(w, QStringLiteral("mnuEsci"))->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.isFormLoaded());
    EXPECT_EQ(t.dialogs.records().size(), 1u) << "no box at the closing";
    EXPECT_EQ(tabelle(), before);
}

// "Inserisci Alimento al Piatto" with a food no dish holds yet.
TEST_F(FrmRicetteCancellato, aFoodBroughtIntoADishAnotherProgramDeleted_oneBox_nothingStored_theDishShownGone)
{
    cibo(1, 1, QStringLiteral("Rosmarino"), 111);
    FrmRicette &w = apriPasta();
    child<QAction>(w, QStringLiteral("mnuInserisciNew"))->trigger();
    auto *list = child<QComboBox>(w, QStringLiteral("Combo3"));
    list->setCurrentIndex(list->findText(QStringLiteral("Rosmarino"), Qt::MatchStartsWith));
    ASSERT_GE(list->currentIndex(), 0);
    RicetteDb::cancellaPiatto(*altro, QStringLiteral("Pasta al sugo"));
    const auto before = tabelle();

    t.dialogs.expectMessageBox(Answer::Ok, {QStringLiteral("Errore Database"), RigaCambiata});
    QTest::mouseClick(child<QWidget>(w, QStringLiteral("Command6")), Qt::LeftButton);
    QCoreApplication::processEvents();

    EXPECT_EQ(t.dialogs.records().size(), 1u) << "one box";
    EXPECT_EQ(tabelle(), before) << "the dish is not brought back";
    EXPECT_EQ(schermo(w), file(QStringLiteral("Pasta al sugo"))) << "the dish as the file holds it: gone";
}

TEST_F(FrmRicetteCancellato, gramsTypedIntoARowAnotherProgramDeleted_oneBox_thenTheDishAsTheFileHoldsIt)
{
    FrmRicette &w = apriPasta();
    altro->execute(QStringLiteral("DELETE FROM Piatti WHERE Alimento = 'Pasta'"));
    const auto before = tabelle();

    QTest::mouseClick(w.TxtFields(8), Qt::LeftButton);
    QTest::keyClick(w.TxtFields(8), Qt::Key_A, Qt::ControlModifier);
    t.dialogs.expectMessageBox(Answer::Ok, {QStringLiteral("Errore Database"), RigaCambiata});
    platform::testing::typeAhead(w.TxtFields(8), QStringLiteral("90"));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    EXPECT_EQ(t.dialogs.records().size(), 1u) << "one box";
    EXPECT_EQ(tabelle(), before) << "nothing stored";
    EXPECT_EQ(schermo(w), file(QStringLiteral("Pasta al sugo"))) << "the dish as the file holds it";
    EXPECT_EQ(w.TxtFields(3)->text(), QStringLiteral("Pomodoro")) << "the boxes on a row the file holds";

    child<QAction>(w, QStringLiteral("mnuEsci"))->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.isFormLoaded());
    EXPECT_EQ(t.dialogs.records().size(), 1u) << "no box at the closing";
    EXPECT_EQ(tabelle(), before);
}

} // namespace
} // namespace orvia::testing
