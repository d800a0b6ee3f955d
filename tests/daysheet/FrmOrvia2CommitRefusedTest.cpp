// Grams whose store the disk refuses at its very commit (the disk full as
// the database's own pages are written, which is only then): the sheet says so
// once, then its boxes, its grid and its totals show the row as the file
// holds it, and nothing refused is stored later.
#include "FrmOrvia2Fixture.h"

#include "db/Recordset.h"
#include "fixtures/FullDisk.h"
#include "platform/testing/Typing.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace orvia::testing {
namespace {

namespace Answer = platform::Answer;
using platform::testing::BoxMatch;

class FrmOrvia2CommitRefused : public FrmOrvia2Fixture
{
protected:
    // Clicks a navigation button, then lets the box its store raised come.
    static void clickNavigation(FrmOrvia2 &form, const char *name)
    {
        QTest::mouseClick(form.findChild<QPushButton *>(QString::fromLatin1(name)), Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // Member 1's grams and their kcal in the row boxes, the grams in the
    // grid's current row, and the day's total.
    static std::string mostrati(FrmOrvia2 &form)
    {
        QAbstractItemModel *model = form.TDBGrid2()->model();
        const int row = form.TDBGrid2()->currentIndex().row();
        return QStringList{form.TxtFields(8)->text(), form.TxtFields(10)->text(),
                           model->data(model->index(row, 3)).toString(),
                           form.findChild<QLineEdit *>(QStringLiteral("Text2"))->text()}
            .join(" | ")
            .toStdString();
    }

    FullDisk disk;
};

TEST_F(FrmOrvia2CommitRefused, gramsRefusedAtTheCommit_areToldOnce_andTheSheetShowsTheStoredRow)
{
    aggiungi(cn(), Giorno, {"Pranzo", "Pane", "Pane", 408.0, 20.0, 30.0});
    aggiungi(cn(), Giorno, {"Pranzo", "Pane", "Mela", 45.0, 150.0, 200.0});
    // The sheet's connection writes through the disk that fills up.
    db.connection()->close();
    ctx.CnAzienda = db.openConnection();
    const std::vector<std::string> prima = righeEsatte();

    FrmOrvia2 &form = apri();
    scegli(form, Giorno);
    attiva(form, form.TxtFields(8));
    ASSERT_EQ(form.LbLabel(11)->text(), "Quantità Selvira");
    ASSERT_EQ(form.LbLabel(13)->text(), "Totale Selvira");
    ASSERT_EQ(mostrata(form), riga(1));
    const std::string stored = mostrati(form);
    const std::string total = form.findChild<QLineEdit *>(QStringLiteral("Text2"))->text().toStdString();
    ASSERT_EQ(stored, "20 | 81,6 | 20 | " + total);

    form.TxtFields(8)->selectAll();
    platform::testing::typeText(form.TxtFields(8), "44");
    ASSERT_EQ(mostrati(form), "44 | 179,52 | 44 | " + total) << "the kcal follow the grams typed";

    disk.fillAtCommit();
    t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QString("Orvia"),
                                                    QString("Le modifiche della riga corrente non possono essere salvate:")});
    clickNavigation(form, "cmdNext");
    ASSERT_EQ(t.dialogs.records().size(), 1u) << "one box";
    EXPECT_TRUE(t.dialogs.last().text.contains("database or disk is full")) << t.dialogs.last().text.toStdString();
    EXPECT_GT(disk.refusedWrites(), 0);

    EXPECT_EQ(mostrata(form), riga(1)) << "the move is not made";
    EXPECT_EQ(mostrati(form), stored) << "the boxes, the grid and the totals show the stored row";
    EXPECT_EQ(form.Datsecondaryrs->editMode(), db::Recordset::EditMode::None);

    // Nothing is left to store: the next ▶▶ moves on without a box, and
    // the file holds the stored grams.
    disk.makeRoom();
    clickNavigation(form, "cmdNext");
    EXPECT_EQ(t.dialogs.records().size(), 1u) << "no other box";
    EXPECT_EQ(mostrata(form), riga(2));
    clickNavigation(form, "cmdPrevious");
    EXPECT_EQ(mostrati(form), stored);
    form.menuItem("MnuEsci")->trigger();
    EXPECT_FALSE(form.isFormLoaded());
    EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
    EXPECT_EQ(righeEsatte(), prima) << "nothing refused was stored later";
}

} // namespace
} // namespace orvia::testing
