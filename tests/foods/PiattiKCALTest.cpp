/*
 * Tests the window that lists each dish's kilocalories for the two household members, opened
 * through its shared instance on a fixture database. Each test fills Piatti through addIngredient,
 * opens and shows the form, then reads the grid's model cell by cell through shown, or checks its
 * headers, hidden columns and alignment. A form unloaded by Escape must query the dishes again on
 * the next open.
 */
#include "CreaGruppoFixture.h"

#include "fixtures/FixtureDb.h"
#include "foods/PiattiKCAL.h"
#include "widgets/RecordsetGrid.h"
#include "widgets/RecordsetModel.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QTest>

namespace orvia::testing {
namespace {

class PiattiKCALTest : public DishDbFixture
{
protected:
    // The form comes from ref for this context, so a call made after the form unloads yields a
    // form that reads the table afresh, as the reopening test relies on.
    PiattiKCAL &open()
    {
        PiattiKCAL &form = PiattiKCAL::ref(ctx);
        form.show();
        return form;
    }

    // Each row as "dish|member 1|member 2", as the grid shows them.
    static QStringList shown(PiattiKCAL &form)
    {
        QStringList result;
        widgets::RecordsetModel *model = form.model();
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column)
                cells << model->index(row, column).data().toString();
            result << cells.join(QLatin1Char('|'));
        }
        return result;
    }
};

TEST_F(PiattiKCALTest, eachDishOnce_byName_withTheKcalOfItsGrams)
{
    // Member kcal are KC100gr / 100 × grams: Spaghetti gives 100/100×50 = 50 and ×80 = 80, Olio
    // adds 50 and 20, and Parmigiano adds 20 to member 1 only, its second quantity being null; so
    // Pasta shows 120 and 100.
    addIngredient(QStringLiteral("Pasta"), QStringLiteral("Spaghetti"), 100, 50, 80);
    addIngredient(QStringLiteral("Pasta"), QStringLiteral("Olio"), 200, 25, 10);
    // Lattuga gives 15/100×100 = 15 and 15/100×150 = 22.5, shown with a comma as "22,5".
    addIngredient(QStringLiteral("Insalata"), QStringLiteral("Lattuga"), 15, 100, 150);
    addIngredient(QStringLiteral("PASTA"), QStringLiteral("Parmigiano"), 400, 5, QVariant());
    // Rows without their dish, as an earlier version could store them.
    FixtureDb::dropSchemaGuards(cn());
    // With the guards dropped, rows with an empty or a null dish are stored; neither becomes a row
    // of the list.
    addIngredient(QString(""), QStringLiteral("Senza piatto"), 100, 100, 100);
    addIngredient(QVariant(), QStringLiteral("Piatto mancante"), 100, 100, 100);
    // Zero kcal with null quantities gives empty cells, not zeros, so the row reads "acqua||".
    addIngredient(QStringLiteral("Acqua"), QStringLiteral("Acqua"), 0, QVariant(), QVariant());
    // The stored totals are not what the list shows.
    cn().execute(QStringLiteral("UPDATE Piatti SET Totale1 = 999, Totale2 = 999"));
    PiattiKCAL &form = open();
    // Warning mode reports model inconsistencies as warnings instead of failing the test on the
    // spot.
    QAbstractItemModelTester tester(form.model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Elenco KCalorie per piatti"));
    // "Pasta" and "PASTA" are one dish, whichever spelling the list shows.
    EXPECT_EQ(shown(form).join(QLatin1Char(';')).toLower(), QStringLiteral("acqua||;insalata|15|22,5;pasta|120|100"));
    widgets::RecordsetModel *model = form.model();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Piatto"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("KCalGr Anna"));
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("KCalGr Bruno"));
    EXPECT_FALSE(model->isColumnHidden(2));
    for (int column : {1, 2})
        EXPECT_TRUE(model->index(0, column).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    EXPECT_TRUE(model->isReadOnly());
}

TEST_F(PiattiKCALTest, oneMemberHousehold_hidesMemberTwosColumn)
{
    addIngredient(QStringLiteral("Pasta"), QStringLiteral("Spaghetti"), 100, 50, 80);
    // A second name made only of blanks counts as no second member.
    ctx.Nome2 = QStringLiteral("   ");
    PiattiKCAL &form = open();
    EXPECT_TRUE(form.model()->isColumnHidden(2));
    EXPECT_TRUE(form.TDBGrid1()->isColumnHidden(2));
    EXPECT_FALSE(form.TDBGrid1()->isColumnHidden(1));
}

TEST_F(PiattiKCALTest, everyOpening_readsTheDishesAgain)
{
    addIngredient(QStringLiteral("Pasta"), QStringLiteral("Spaghetti"), 100, 50, 80);
    PiattiKCAL &form = open();
    EXPECT_EQ(shown(form).size(), 1);
    // Escape unloads the form, so the next open runs the query again and sees Riso: 350/100×80 =
    // 280 and 350/100×60 = 210.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isFormLoaded());
    addIngredient(QStringLiteral("Riso"), QStringLiteral("Riso"), 350, 80, 60);
    EXPECT_EQ(shown(open()), (QStringList{"Pasta|50|80", "Riso|280|210"}));
}

TEST_F(PiattiKCALTest, releasingTheMouseOnTheLogo_namesTheTable)
{
    PiattiKCAL &form = open();
    EXPECT_TRUE(form.ImgFerlo()->toolTip().isEmpty());
    // The tooltip stays empty until the click's release sets it.
    QTest::mouseClick(form.ImgFerlo(), Qt::LeftButton);
    EXPECT_EQ(form.ImgFerlo()->toolTip(), QStringLiteral("Tabella SCHEDAPRANZO"));
    EXPECT_NE(form.findChild<QLabel *>(QStringLiteral("LogoEmail")), nullptr);
}

TEST_F(PiattiKCALTest, unreadableTable_isToldAndTheListIsEmpty)
{
    // With the table gone the list query fails; the box is scripted to be answered Ok and must
    // carry both texts.
    cn().execute(QStringLiteral("DROP TABLE Piatti"));
    t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("Errore Database"), QStringLiteral("Piatti")});
    PiattiKCAL &form = open();
    EXPECT_EQ(form.model()->rowCount(), 0);
}

} // namespace
} // namespace orvia::testing
