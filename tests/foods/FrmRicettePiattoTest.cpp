// The dish editor's "Piatto" box names the dish an ingredient row belongs to:
// it takes no typing, so no slip moves a row to another dish. On a real
// database file read back through another connection: keys typed into it,
// then each way of closing the editor, leave every row of Piatti where it
// was, with no box; a new row still takes the dish chosen in the picker.
#include "RicetteFixture.h"

#include "fixtures/TableRows.h"
#include "fixtures/WindowSweep.h"
#include "widgets/DataCombo.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <string>
#include <vector>

namespace orvia::testing {
namespace {

const QString PiattoAgnello = QStringLiteral("Agnello al forno con patate");

class FrmRicettePiatto : public RicetteFixture
{
protected:
    FrmRicettePiatto()
    {
        riga(PiattoAgnello, QStringLiteral("Agnello"), 162, 120, 160);
        riga(PiattoAgnello, QStringLiteral("Patate"), 85, 150, 200);
        scheda(PiattoAgnello, QStringLiteral("Menu"), QStringLiteral("Carne"));
        riga(QStringLiteral("Mela cotta"), QStringLiteral("Mela"), 45, 200, 200);
        scheda(QStringLiteral("Mela cotta"), QStringLiteral("Spuntino"), QStringLiteral("Frutta"));
        ctx.CnAzienda = database.openConnection();
        witness = database.openConnection();
    }

    // The editor active on the lamb, its row "Agnello" current.
    FrmRicette &sullAgnello()
    {
        FrmRicette &w = apri();
        w.DataCombo1()->setEditText(PiattoAgnello);
        EXPECT_EQ(w.TxtFields(3)->text().toStdString(), "Agnello");
        return w;
    }

    std::shared_ptr<db::Connection> witness;
};

// Keys a user may slip into the box: a letter at its end, the box emptied,
// a name typed over it, a paste.
const std::vector<std::pair<const char *, std::function<void(QLineEdit *)>>> Slips = {
    {"End, x",
     [](QLineEdit *box) {
         QTest::keyClick(box, Qt::Key_End);
         QTest::keyClick(box, Qt::Key_X);
     }},
    {"Backspace",
     [](QLineEdit *box) {
         QTest::keyClick(box, Qt::Key_End);
         QTest::keyClick(box, Qt::Key_Backspace);
     }},
    {"all selected, Delete",
     [](QLineEdit *box) {
         QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
         QTest::keyClick(box, Qt::Key_Delete);
     }},
    {"a name typed over it",
     [](QLineEdit *box) {
         QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
         QTest::keyClicks(box, QStringLiteral("Mela cotta"));
     }},
    {"pasted",
     [](QLineEdit *box) {
         QApplication::clipboard()->setText(QStringLiteral("Mela cotta"));
         QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
     }},
};

TEST_F(FrmRicettePiatto, aSlipInThePiattoBox_thenEachWayOfClosing_leavesEveryRowInItsDish)
{
    const std::vector<std::string> before = tableRows(*witness, "Piatti");
    for (const auto &[slip, type] : Slips) {
        SCOPED_TRACE(slip);
        for (const auto &[how, close] : closingsWithEsci<FrmRicette>()) {
            SCOPED_TRACE(how);
            FrmRicette &w = sullAgnello();
            QLineEdit *dish = w.TxtFields(2);
            QTest::mouseClick(dish, Qt::LeftButton);
            type(dish);
            EXPECT_EQ(dish->text().toStdString(), PiattoAgnello.toStdString()) << "the box takes no typing";
            const size_t shown = t.dialogs.records().size();
            close(w, dish);
            settle();
            EXPECT_FALSE(w.isFormLoaded());
            EXPECT_EQ(t.dialogs.records().size(), shown) << "no box";
            EXPECT_EQ(tableRows(*witness, "Piatti"), before);
        }
    }
}

// Another row chosen in the grid, another dish in the picker: the row keeps
// its dish, and nothing is told.
TEST_F(FrmRicettePiatto, aSlipInThePiattoBox_thenAnotherRowOrDish_storesNothing)
{
    const std::vector<std::string> before = tableRows(*witness, "Piatti");
    FrmRicette &w = sullAgnello();
    QLineEdit *dish = w.TxtFields(2);
    QTest::mouseClick(dish, Qt::LeftButton);
    QTest::keyClick(dish, Qt::Key_End);
    QTest::keyClick(dish, Qt::Key_X);
    QTableView *grid = griglia(w);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 3)).center());
    settle();
    EXPECT_EQ(w.TxtFields(3)->text().toStdString(), "Patate");
    QTest::mouseClick(dish, Qt::LeftButton);
    QTest::keyClick(dish, Qt::Key_Backspace);
    QTest::mouseClick(child<QWidget>(w, QStringLiteral("cmdNext")), Qt::LeftButton);
    settle();
    EXPECT_EQ(w.DataCombo1()->currentText().toStdString(), "Mela cotta");
    EXPECT_TRUE(t.dialogs.records().empty());
    EXPECT_EQ(tableRows(*witness, "Piatti"), before);
    w.reject();
}

// "Inserisci altro Alimento": the new row's dish is the picker's, whatever
// is typed into the box meanwhile.
TEST_F(FrmRicettePiatto, aNewRow_takesTheDishChosenInThePicker)
{
    ctx.Nome2.clear();
    ctx.KcalGiornaliere2.clear();
    FrmRicette &w = sullAgnello();
    auto *label1 = child<QLabel>(w, QStringLiteral("Label1"));
    QTest::mouseClick(label1, Qt::LeftButton);
    ASSERT_TRUE(w.inInserimento());
    EXPECT_EQ(w.TxtFields(2)->text().toStdString(), PiattoAgnello.toStdString());
    auto *list = child<QComboBox>(w, QStringLiteral("Combo2"));
    list->lineEdit()->selectAll();
    QTest::keyClicks(list->lineEdit(), QStringLiteral("Mela /Kcal 45"));
    QTest::mouseClick(w.TxtFields(2), Qt::LeftButton);
    QTest::keyClicks(w.TxtFields(2), QStringLiteral(" bis"));
    QTest::mouseClick(w.TxtFields(8), Qt::LeftButton);
    QTest::keyClicks(w.TxtFields(8), QStringLiteral("100"));
    QTest::mouseClick(label1, Qt::LeftButton);
    settle();
    EXPECT_FALSE(w.inInserimento());
    EXPECT_EQ(witness->query("SELECT Piatto, KC100gr, quantita, Totale1 FROM Piatti WHERE Alimento = 'Mela' "
                             "ORDER BY ID"),
              QList<QVariantList>({{"Mela cotta", 45.0, 200.0, 90.0}, {PiattoAgnello, 45.0, 100.0, 45.0}}));
    w.reject();
}

} // namespace
} // namespace orvia::testing
