// Grams whose store the disk refuses at its very commit (the disk full as
// the database's own pages are written, which is only then): the dish editor
// says so once, then its boxes, its grid and the dish's total show the row as
// the file holds it, and nothing refused is stored later.
#include "RicetteFixture.h"

#include "db/Recordset.h"
#include "fixtures/FullDisk.h"
#include "foods/FrmRicette.h"
#include "platform/testing/Typing.h"
#include "widgets/DataCombo.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace orvia::testing {
namespace {

namespace Answer = platform::Answer;
using platform::testing::BoxMatch;

class FrmRicetteCommitRefused : public RicetteFixture
{
protected:
    const QString Agnello = QStringLiteral("Agnello al forno con patate");
    const QString Mela = QStringLiteral("Mela cotta");

    db::Connection &cn() { return *ctx.CnAzienda; }

    // Member 1's grams and their kcal in the boxes and in the grid's current
    // row, and the dish's total.
    std::string mostrati(FrmRicette &w)
    {
        QAbstractItemModel *model = griglia(w)->model();
        const int row = griglia(w)->currentIndex().row();
        return QStringList{w.TxtFields(8)->text(), w.TxtFields(10)->text(),
                           model->data(model->index(row, 5)).toString(), model->data(model->index(row, 9)).toString(),
                           child<QLineEdit>(w, QStringLiteral("Text2"))->text()}
            .join(QStringLiteral(" | "))
            .toStdString();
    }

    QList<QVariantList> grammiNelFile()
    {
        return cn().query(QStringLiteral("SELECT ID, quantita, Totale1, quantita2, Totale2 FROM Piatti ORDER BY ID"));
    }

    FullDisk disk;
};

TEST_F(FrmRicetteCommitRefused, gramsRefusedAtTheCommit_areToldOnce_andTheWindowShowsTheStoredRow)
{
    riga(Agnello, QStringLiteral("Agnello"), 162, 120, 160);
    riga(Agnello, QStringLiteral("Patate"), 85, 150, 200);
    scheda(Agnello, QStringLiteral("Menu"), QStringLiteral("Carne"));
    riga(Mela, QStringLiteral("Mela"), 45, 200, 200);
    scheda(Mela, QStringLiteral("Spuntino"), QStringLiteral("Frutta"));
    // The editor's connection writes through the disk that fills up.
    database.connection()->close();
    ctx.CnAzienda = database.openConnection();
    const QList<QVariantList> prima = grammiNelFile();

    FrmRicette &w = apri();
    const std::string stored = mostrati(w);
    ASSERT_EQ(stored, "120 | 194,4 | 120 | 194,4 | 321,9");

    disk.fillAtCommit();
    const QString told = grammiRifiutati(w, QStringLiteral("125"));
    EXPECT_TRUE(told.contains(QStringLiteral("database or disk is full"))) << told.toStdString();
    EXPECT_GT(disk.refusedWrites(), 0);
    EXPECT_EQ(mostrati(w), stored) << "the boxes, the grid and the total show the stored row";
    EXPECT_EQ(w.IngredientiRs()->editMode(), db::Recordset::EditMode::None);

    // Nothing is left to store: another row, the next dish and "Esci" bring
    // no box, and the file holds the stored grams.
    disk.makeRoom();
    QTableView *grid = griglia(w);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 3)).center());
    QTest::mouseClick(child<QToolButton>(w, QStringLiteral("cmdNext")), Qt::LeftButton);
    EXPECT_EQ(w.DataCombo1()->currentText(), Mela);
    child<QAction>(w, QStringLiteral("mnuEsci"))->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.isFormLoaded());
    EXPECT_EQ(t.dialogs.records().size(), 1u) << "no other box";
    EXPECT_EQ(grammiNelFile(), prima) << "nothing refused was stored later";
}

} // namespace
} // namespace orvia::testing
