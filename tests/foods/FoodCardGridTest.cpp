/*
 * Exercises the food card's grid, which covers the fields between the key bar and the navigation
 * box and is toggled by the key bar's "Griglia" panel, by the "mnuGriglia" menu item or by a
 * double-click. When shown, the grid lists every food with every column of Categorie headed by its
 * name, takes no edits, and starts on the food the card is on. Choosing a row there moves the
 * card's recordset, and that move stores or refuses what was typed in the boxes exactly as any
 * other move does. Each test seeds its own foods through the fixture and drives the card with real
 * clicks where it can.
 */
#include "FoodCardFixture.h"

#include "fixtures/WindowSweep.h"
#include "widgets/KeyBar.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTableView>
#include <QTest>

namespace orvia::testing {
namespace {

class FoodCardGrid : public FoodCardFixture
{
protected:
    // Finds the panel by its caption rather than by a fixed position, so the helper keeps working
    // if the key bar's panels are reordered.
    void clickGridPanel(FrmCategorie &form)
    {
        widgets::KeyBar *bar = form.StatusBar1();
        QTest::mouseClick(bar->panel(bar->indexOf(QStringLiteral("Griglia"))), Qt::LeftButton);
    }
};

TEST_F(FoodCardGrid, panelToggle_showsEveryFoodAndKeepsTheRowChosenThere)
{
    // Two calls to cmdNext_Click from the first of five foods leave the card on the third food,
    // which is row 2 counting from zero.
    seedFoods(5);
    FrmCategorie &form = open();
    form.cmdNext_Click();
    form.cmdNext_Click();
    QTableView *grid = form.MyGriglia();

    clickGridPanel(form);
    ASSERT_TRUE(grid->isVisible());
    EXPECT_EQ(grid->model()->rowCount(), 5);
    EXPECT_EQ(grid->currentIndex().row(), 2);
    // A QRect's bottom is its top plus its height minus one, so these two checks mean the grid
    // touches the key bar above it and the navigation box below it, with no gap and no overlap.
    EXPECT_EQ(grid->geometry().top(), form.StatusBar1()->geometry().bottom() + 1);
    EXPECT_EQ(grid->geometry().bottom() + 1, form.picStatBox()->geometry().top());

    // Row 4 is the fifth food; choosing it moves the recordset to position 5, and the boxes show
    // that food once the grid is hidden.
    grid->setCurrentIndex(grid->model()->index(4, 0));
    clickGridPanel(form);
    EXPECT_FALSE(grid->isVisible());
    EXPECT_EQ(form.TxtFields(2)->text(), QStringLiteral("Cibo 5"));
    EXPECT_EQ(form.Datprimaryrs->AbsolutePosition(), 5);
    EXPECT_EQ(form.lblStatus()->text(), QStringLiteral("3\\5")) << "the label keeps the last navigation's text";
}

TEST_F(FoodCardGrid, gridIsReadOnly_editsGoThroughTheBoxes)
{
    seedFoods(2);
    FrmCategorie &form = open();
    clickGridPanel(form);
    QAbstractItemModel *model = form.MyGriglia()->model();
    const QModelIndex cell = model->index(0, 2);
    // Both the model's flags and a direct setData call refuse the edit, and the stored name is
    // checked to be untouched.
    EXPECT_FALSE(model->flags(cell) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->setData(cell, QStringLiteral("Altro")));
    EXPECT_EQ(stored(QStringLiteral("Alimento"), 1).toString(), QStringLiteral("Cibo 1"));
    EXPECT_FALSE(form.MyGriglia()->allowUpdate());
}

TEST_F(FoodCardGrid, shownGrid_headsEveryColumnOfTheFoodTableByName)
{
    seedFoods(1);
    FrmCategorie &form = open();
    form.menuItem(QStringLiteral("mnuGriglia"))->trigger();
    QAbstractItemModel *model = form.MyGriglia()->model();
    QStringList headers;
    for (int column = 0; column < model->columnCount(); ++column) {
        EXPECT_FALSE(form.MyGriglia()->isColumnHidden(column)) << column;
        headers << model->headerData(column, Qt::Horizontal).toString();
    }
    QStringList columns;
    for (const auto &row : database().query(QStringLiteral("PRAGMA table_info(Categorie)")))
        columns << row.at(1).toString();
    EXPECT_EQ(headers, columns);
    EXPECT_TRUE(headers.contains(QStringLiteral("DataInserimento")));
}

TEST_F(FoodCardGrid, menuToggle_andDoubleClick_hideIt)
{
    seedFoods(3);
    FrmCategorie &form = open();
    QAction *menu = form.menuItem(QStringLiteral("mnuGriglia"));
    menu->trigger();
    EXPECT_TRUE(form.MyGriglia()->isVisible());
    menu->trigger();
    EXPECT_FALSE(form.MyGriglia()->isVisible());

    menu->trigger();
    // The third trigger showed the grid again, so this checks that a double-click hides it.
    form.MyGriglia_DblClick();
    EXPECT_FALSE(form.MyGriglia()->isVisible());
}

TEST_F(FoodCardGrid, panelOutsideViewMode_changesNothing)
{
    seedFoods(3);
    FrmCategorie &form = open();
    // With the card forced into insert mode "I", the panel click must leave the grid hidden.
    form.setRecordMode(QStringLiteral("I"));
    clickGridPanel(form);
    EXPECT_FALSE(form.MyGriglia()->isVisible());
}

TEST_F(FoodCardGrid, emptyTable_showsNoRows)
{
    // No foods are seeded, so the Categorie table exists but is empty; the grid still toggles on
    // and off.
    FrmCategorie &form = open();
    clickGridPanel(form);
    EXPECT_TRUE(form.MyGriglia()->isVisible());
    EXPECT_EQ(form.MyGriglia()->model()->rowCount(), 0);
    clickGridPanel(form);
    EXPECT_FALSE(form.MyGriglia()->isVisible());
}

TEST_F(FoodCardGrid, typedChange_isStoredWhenARowIsChosenInTheGrid)
{
    seedFoods(3);
    FrmCategorie &form = open();
    // The box is emptied and then "Fico" is typed key by key, so the card sees a user's edit to
    // food 1.
    form.TxtFields(2)->setText(QString());
    QTest::keyClicks(form.TxtFields(2), "Fico");
    clickGridPanel(form);
    // Choosing row 2 moves the card to the third food, and that move stores the typed name on food
    // 1 first.
    form.MyGriglia()->setCurrentIndex(form.MyGriglia()->model()->index(2, 0));
    EXPECT_EQ(form.Datprimaryrs->AbsolutePosition(), 3);
    EXPECT_EQ(stored(QStringLiteral("Alimento"), 1).toString(), QStringLiteral("Fico"));
}

// A box named while the grid covers it (letters left in a number box, told
// when a row chosen in the grid cannot be reached) comes on show with the
// focus: the grid gives way, and nothing is stored.
TEST_F(FoodCardGrid, aBoxNamedUnderTheGrid_comesOnShowWithTheFocus)
{
    seedFoods(3);
    FrmCategorie &form = open();
    showActive(form);
    QLineEdit *kcal = form.TxtFields(4);
    QTest::mouseClick(kcal, Qt::LeftButton);
    typeOver(kcal, QStringLiteral("abc"));
    clickGridPanel(form);
    QTableView *grid = form.MyGriglia();
    ASSERT_TRUE(grid->isVisible());
    EXPECT_FALSE(kcal->isVisible());

    // The answer is queued before the click because the box is raised while the click is handled;
    // the zero pending answers checked afterwards prove the box came.
    t.dialogs.expectExtendedBox(6, {QStringLiteral("Dati Incongruenti! Mi arrendo."), QStringLiteral("Campo Kcal: ")});
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(2, 0)).center());
    settle();

    EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
    EXPECT_FALSE(grid->isVisible());
    EXPECT_TRUE(kcal->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), kcal);
    EXPECT_EQ(kcal->text(), QStringLiteral("abc"));
    // The card stays on food 1 because the move was refused, and food 1's Kcal stays at the seeded
    // 1 × 10.
    EXPECT_EQ(form.Datprimaryrs->AbsolutePosition(), 1);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("Kcal"), 1).toDouble(), 10);
}

} // namespace
} // namespace orvia::testing
