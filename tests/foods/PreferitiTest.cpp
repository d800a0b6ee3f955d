/*
 * Tests the favourite-dish window and the VerificaPreferiti check against the Sostituisci table.
 * Each fixture test seeds eight dishes, opens the form's shared instance and drives it through
 * combo picks, button and grid clicks, keys and menu actions. It then compares the grid's names,
 * the caption's count and the stored Preferito flags, with every message box scripted beforehand
 * through t.dialogs. The check tests build a fresh FixtureDb and a local ScriptedDialogs for each
 * case, since VerificaPreferiti takes the connection and the dialogs directly.
 */
#include "CreaGruppoFixture.h"

#include "foods/Preferiti.h"
#include "foods/PreferitiVerifica.h"
#include "widgets/RecordsetGrid.h"
#include "widgets/RecordsetModel.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace orvia::testing {
namespace {

using platform::Answer::Ok;

class PreferitiTest : public DishDbFixture
{
protected:
    // The last argument marks the favourites: Latte e biscotti, Colazione 1 and Bistecca.
    // Colazione 1 and Spuntino 2 are the rows the opening list leaves out, so counts differ
    // between views.
    void SetUp() override
    {
        addDish(QStringLiteral("Latte e biscotti"), QStringLiteral("Colazione"), QStringLiteral("Bevanda"), true);
        addDish(QStringLiteral("Colazione 1"), QStringLiteral("Colazione"), QStringLiteral("Bevanda"), true);
        addDish(QStringLiteral("Minestrone"), QStringLiteral("Menu"), QStringLiteral("Pasta - Minestra"));
        addDish(QStringLiteral("Bistecca"), QStringLiteral("Menu"), QStringLiteral("Carne"), true);
        addDish(QStringLiteral("Arrosto"), QStringLiteral("Menu"), QStringLiteral("Carne"));
        addDish(QStringLiteral("Zuppa"), QStringLiteral("Menu"), QStringLiteral("Pasta - Minestra"));
        addDish(QStringLiteral("Mela"), QStringLiteral("Spuntino"), QStringLiteral("Frutta"));
        addDish(QStringLiteral("Spuntino 2"), QStringLiteral("Spuntino"), QStringLiteral("Frutta"));
    }

    Preferiti &open()
    {
        Preferiti &form = Preferiti::ref(ctx);
        form.show();
        return form;
    }

    // The grid's rows: the dish names, in the grid's order.
    static QStringList listed(Preferiti &form)
    {
        QStringList names;
        widgets::RecordsetModel *model = form.TDBGrid1()->recordsetModel();
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->index(row, 1).data().toString();
        return names;
    }

    static QString caption(int count)
    {
        return QStringLiteral("Scegli i tuoi menu Preferiti - (selezionati = %1)").arg(count);
    }

    static void choose(QComboBox *combo, const QString &text)
    {
        const int index = combo->findText(text);
        // An absent text fails here and returns from this helper only; the calling test goes on.
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, which Qt sends only for a user's pick, so
        // it is emitted here to run the form's handler as a real pick would.
        emit combo->activated(index);
    }

    // Clicks the favourite box of the grid's row showing the dish.
    static void clickFavourite(Preferiti &form, const QString &dish)
    {
        const int row = listed(form).indexOf(dish);
        ASSERT_GE(row, 0) << dish.toStdString();
        widgets::RecordsetGrid *grid = form.TDBGrid1();
        // The centre of the row's column-0 cell, clicked on the viewport, which is where the grid
        // takes mouse events.
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

    bool storedFavourite(const QString &dish)
    {
        // A null or missing Preferito reads as 0, so it counts as not a favourite.
        return cn().scalar(QStringLiteral("SELECT Preferito FROM Sostituisci WHERE Piatto = ?"), {dish}).toInt() == 1;
    }
};

TEST_F(PreferitiTest, opening_listsTheCatalogueLessPlaceholdersByName)
{
    Preferiti &form = open();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Piatti preferiti"));
    // Sorted by name, without Colazione 1 and Spuntino 2; caption 2 counts Latte e biscotti and
    // Bistecca, the favourites among these six.
    EXPECT_EQ(listed(form), (QStringList{"Arrosto", "Bistecca", "Latte e biscotti", "Mela", "Minestrone", "Zuppa"}));
    EXPECT_EQ(form.gridCaption()->text(), caption(2));
    widgets::RecordsetModel *model = form.TDBGrid1()->recordsetModel();
    ASSERT_EQ(model->columnCount(), 4);
    const QStringList headers = {"Preferito", "Piatto", "Tipo", "Categoria"};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(model->headerData(c, Qt::Horizontal).toString(), headers[c]);
    EXPECT_EQ(form.mnupreferiti()->text(), QStringLiteral("Visualizza tutti i preferiti"));
    EXPECT_EQ(form.findChild<QAction *>(QStringLiteral("mnuEsci"))->text(), QStringLiteral("Esci"));
    EXPECT_EQ(form.Combo1()->currentText(), QString());
    // Before any type is chosen the category combo holds 12 entries, not just the seeded
    // categories, with "Piatto Unico" at index 7 among them.
    EXPECT_EQ(form.Combo1()->count(), 3);
    EXPECT_EQ(form.Combo2()->currentText(), QString());
    EXPECT_EQ(form.Combo2()->count(), 12);
    EXPECT_EQ(form.Combo2()->itemText(7), QStringLiteral("Piatto Unico"));
    const QList<std::pair<const char *, const char *>> buttons = {{"Command1", "Scegli  piatti"},
                                                                  {"Command2", "Conta Piatti preferiti"}};
    for (const auto &[name, text] : buttons) {
        auto *button = form.findChild<QPushButton *>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->text(), QString::fromLatin1(text));
        // The trailing space is part of the expected tooltip.
        EXPECT_EQ(button->toolTip(), QStringLiteral("Tabella SOSTITUISCI "));
    }
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("Tipo"));
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("Label2"))->text(), QStringLiteral("Categoria"));
    EXPECT_NE(form.findChild<QLabel *>(QStringLiteral("ImgFerlo")), nullptr);
}

TEST_F(PreferitiTest, choosingMenu_listsItsDishesInTableOrderAndItsCategories)
{
    Preferiti &form = open();
    choose(form.Combo1(), QStringLiteral("Menu"));
    // A picked type keeps table order, which is insertion order here; only Bistecca is a
    // favourite, hence caption(1).
    EXPECT_EQ(listed(form), (QStringList{"Minestrone", "Bistecca", "Arrosto", "Zuppa"}));
    EXPECT_EQ(form.gridCaption()->text(), caption(1));
    QStringList categories;
    for (int i = 0; i < form.Combo2()->count(); ++i)
        categories << form.Combo2()->itemText(i);
    // The category combo is refilled with the chosen type's categories behind an empty entry, and
    // left on that entry.
    EXPECT_EQ(categories, (QStringList{"", "Carne", "Pasta - Minestra"}));
    EXPECT_EQ(form.Combo2()->currentText(), QString());

    choose(form.Combo2(), QStringLiteral("Pasta - Minestra"));
    EXPECT_EQ(listed(form), (QStringList{"Minestrone", "Zuppa"}));
    // Neither Minestrone nor Zuppa is a favourite.
    EXPECT_EQ(form.gridCaption()->text(), caption(0));
}

TEST_F(PreferitiTest, typedFilters_takeEffectWithScegliPiatti)
{
    struct Case
    {
        QString tipo;
        QString categoria;
        QStringList expected;
    };
    // Typed text matches without regard to case, and the rows come back by name, unlike a combo
    // pick; blanks only mean no filter; "Spuntino" lists Mela but not Spuntino 2.
    const Case cases[] = {
        {"", "Carne", {"Arrosto", "Bistecca"}},
        {"menu", "carne", {"Arrosto", "Bistecca"}},
        {"Spuntino", "", {"Mela"}},
        {"  ", " ", {"Arrosto", "Bistecca", "Latte e biscotti", "Mela", "Minestrone", "Zuppa"}},
        // The case is chosen by the trimmed text, the value compared as typed.
        {"Menu ", "", {}},
    };
    Preferiti &form = open();
    for (const Case &c : cases) {
        // setEditText changes only the text; nothing is filtered until Command1 is clicked.
        form.Combo1()->setEditText(c.tipo);
        form.Combo2()->setEditText(c.categoria);
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        EXPECT_EQ(listed(form), c.expected) << c.tipo.toStdString() << "/" << c.categoria.toStdString();
    }
}

TEST_F(PreferitiTest, categoryWithoutType_asksForTheTypeAndKeepsTheGrid)
{
    Preferiti &form = open();
    const QStringList before = listed(form);
    // Scripted before the pick, because the box opens inside choose.
    t.dialogs.expectMessageBox(Ok, {QStringLiteral("OK"), QStringLiteral("Seleziona la tipologia")});
    choose(form.Combo2(), QStringLiteral("Carne"));
    EXPECT_EQ(t.dialogs.last().text, QStringLiteral("Seleziona la tipologia"));
    EXPECT_EQ(t.dialogs.last().icon, platform::Icon::Information);
    EXPECT_EQ(listed(form), before);
    // Once the box is answered, focus goes to the type combo so the type can be given first.
    EXPECT_EQ(form.focusWidget(), form.Combo1());
}

TEST_F(PreferitiTest, tickingAFavourite_isStoredAndCounted)
{
    Preferiti &form = open();
    // Minestrone starts unticked, so this click stores 1.
    clickFavourite(form, QStringLiteral("Minestrone"));
    EXPECT_TRUE(storedFavourite(QStringLiteral("Minestrone")));
    // Three favourites are now listed: Latte e biscotti, Bistecca and Minestrone; Colazione 1 is
    // not in the list and is not counted. The count also refreshes the caption.
    t.dialogs.expectMessageBox(Ok, {QStringLiteral("OK"), QStringLiteral("Preferiti = 3")});
    QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
    EXPECT_EQ(t.dialogs.last().text, QStringLiteral("Preferiti = 3"));
    EXPECT_EQ(form.gridCaption()->text(), caption(3));
    clickFavourite(form, QStringLiteral("Bistecca"));
    // A second click on a ticked box stores it as unticked.
    EXPECT_FALSE(storedFavourite(QStringLiteral("Bistecca")));
    // The space bar on the box works as a click; the other columns are
    // shown, never edited.
    widgets::RecordsetGrid *grid = form.TDBGrid1();
    // The current index is put on column 0 so that the space bar reaches the favourite box.
    grid->setCurrentIndex(grid->model()->index(listed(form).indexOf(QStringLiteral("Zuppa")), 0));
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_TRUE(storedFavourite(QStringLiteral("Zuppa")));
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(PreferitiTest, refusedFavourite_isToldAndNothingChanges)
{
    // Every UPDATE on Sostituisci is refused, so the tick cannot be stored.
    refuseWrites(QStringLiteral("Sostituisci"), QStringLiteral("UPDATE"));
    Preferiti &form = open();
    t.dialogs.expectMessageBox(Ok, {QStringLiteral("Errore Database"), QStringLiteral("scrittura rifiutata")});
    clickFavourite(form, QStringLiteral("Arrosto"));
    // The error box is posted rather than shown inside the click's own events; it appears only
    // once the event loop runs.
    EXPECT_TRUE(t.dialogs.records().empty()) << "no box inside the click";
    QCoreApplication::processEvents();
    EXPECT_EQ(t.dialogs.records().size(), 1u);
    EXPECT_FALSE(storedFavourite(QStringLiteral("Arrosto")));
    const int row = listed(form).indexOf(QStringLiteral("Arrosto"));
    // The box shows the stored value again, "Falso" for unticked.
    EXPECT_EQ(form.TDBGrid1()->model()->index(row, 0).data().toString(), QStringLiteral("Falso"));
}

// Another program (a second Orvia on the shared database) changed or
// deleted a dish since the grid showed it: a tick it already gave is no
// conflict, and one on a dish it deleted is told once, stores nothing, and
// the grid then lists the dishes the file holds.
TEST_F(PreferitiTest, aTickOnADishAnotherProgramTickedOrDeleted)
{
    Preferiti &form = open();
    const auto altro = db.openConnection();
    // A second connection ticks Arrosto behind the grid's back; the form's click then asks for the
    // same value, which is not treated as a conflict.
    altro->execute(QStringLiteral("UPDATE Sostituisci SET Preferito = 1 WHERE Piatto = 'Arrosto'"));
    clickFavourite(form, QStringLiteral("Arrosto"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(t.dialogs.records().empty()) << "the tick the other program gave";
    EXPECT_TRUE(storedFavourite(QStringLiteral("Arrosto")));

    altro->execute(QStringLiteral("DELETE FROM Sostituisci WHERE Piatto = 'Zuppa'"));
    // A snapshot of the whole table, to show that the failed tick writes nothing.
    const QList<QVariantList> before = cn().query(QStringLiteral("SELECT * FROM Sostituisci ORDER BY ID"));
    t.dialogs.expectMessageBox(Ok, {QStringLiteral("Errore Database"), QStringLiteral("Registrazione del preferito")});
    clickFavourite(form, QStringLiteral("Zuppa"));
    QCoreApplication::processEvents();
    ASSERT_EQ(t.dialogs.records().size(), 1u) << "one box";
    EXPECT_TRUE(t.dialogs.last().text.contains(QStringLiteral("eliminata"))) << t.dialogs.last().text.toStdString();
    EXPECT_EQ(cn().query(QStringLiteral("SELECT * FROM Sostituisci ORDER BY ID")), before);
    // After the box the grid is read again, so the deleted Zuppa is gone while Arrosto remains.
    EXPECT_FALSE(listed(form).contains(QStringLiteral("Zuppa")));
    EXPECT_TRUE(listed(form).contains(QStringLiteral("Arrosto")));
}

TEST_F(PreferitiTest, menuCommand_switchesBetweenFavouritesAndWholeTable_thenChecks)
{
    Preferiti &form = open();
    t.dialogs.expectMessageBox(Ok, {QStringLiteral("Verifica KO")});
    // The first trigger lists the favourites in table order, the placeholder Colazione 1 included,
    // and runs the check; with only Colazione and Menu among the favourites it fails, hence the
    // box. The caption stays at 2 although three rows show.
    form.mnupreferiti()->trigger();
    EXPECT_EQ(form.mnupreferiti()->text(), QStringLiteral("Visualizza tutta la tabella"));
    EXPECT_EQ(listed(form), (QStringList{"Latte e biscotti", "Colazione 1", "Bistecca"}));
    EXPECT_EQ(form.gridCaption()->text(), caption(2));

    t.dialogs.expectMessageBox(Ok, {QStringLiteral("Verifica KO")});
    form.mnupreferiti()->trigger();
    EXPECT_EQ(form.mnupreferiti()->text(), QStringLiteral("Visualizza tutti i preferiti"));
    // The second trigger lists all eight rows, placeholders included, and runs the check again.
    EXPECT_EQ(listed(form).size(), 8);
    // Counting still counts the last filter.
    t.dialogs.expectMessageBox(Ok, {QStringLiteral("OK"), QStringLiteral("Preferiti = 2")});
    // Called directly instead of through its button; the expected 2 is the count of the opening
    // list.
    form.Command2_Click();
}

TEST_F(PreferitiTest, reopening_startsFromTheDesign)
{
    Preferiti &form = open();
    choose(form.Combo1(), QStringLiteral("Menu"));
    // The check's box is answered Ok without its texts being checked.
    t.dialogs.expectMessageBox(Ok);
    form.mnupreferiti()->trigger();
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isFormLoaded());
    Preferiti &again = open();
    // The type, the category list, the menu text and the grid all start as designed on the new
    // instance.
    EXPECT_EQ(again.Combo1()->currentText(), QString());
    EXPECT_EQ(again.Combo2()->count(), 12);
    EXPECT_EQ(again.mnupreferiti()->text(), QStringLiteral("Visualizza tutti i preferiti"));
    EXPECT_EQ(listed(again).size(), 6);
    // The Esci action unloads the form just as Escape does.
    again.findChild<QAction *>(QStringLiteral("mnuEsci"))->trigger();
    EXPECT_FALSE(again.isFormLoaded());
}

// One check scenario: the tipo of each favourite row to insert, the expected result, and the
// title, icon and text of the single box shown.
struct CheckCase
{
    const char *name;
    QStringList favouriteTypes;
    bool ok;
    QString title;
    platform::Icon icon;
    QString text;
};

TEST(VerificaPreferitiTest, countsTheDistinctMenuTypesOfTheFavourites)
{
    // The result is true only with exactly three distinct types, whichever they are, and "Menu"
    // given twice counts once. The missing count is 3 minus the distinct types, so four types give
    // -1. The types appear sorted, and no favourite at all brings a Critical box instead.
    const CheckCase cases[] = {
        {"no favourite", {}, false, "Verifica KO!!", platform::Icon::Critical,
         "Non sono stati selezionati nessun preferito nelle categorie Colazione, Menu, Spuntino \r\n"
         "- Seleziona dal menu generale ' Modifica menu Preferiti '"},
        {"two types", {"Menu", "Colazione", "Menu"}, false, "Verifica KO", platform::Icon::Information,
         "I tipi di Menu sono COLAZIONE - MENU - SPUNTINO \r\n\r\n Ci sono solo \r\n\r\n Colazione\r\n Menu\r\n\r\n"
         " Verifica ne mancano 1  !!!"},
        {"three types", {"Spuntino", "Menu", "Colazione"}, true, "Verifica OK", platform::Icon::Information,
         "Ci sono tutti \r\n Colazione\r\n Menu\r\n Spuntino\r\n Verifica OK!"},
        {"any three types", {"Pranzo", "Menu", "Colazione"}, true, "Verifica OK", platform::Icon::Information,
         "Ci sono tutti \r\n Colazione\r\n Menu\r\n Pranzo\r\n Verifica OK!"},
        {"four types", {"Spuntino", "Menu", "Colazione", "Merenda"}, false, "Verifica KO",
         platform::Icon::Information,
         "I tipi di Menu sono COLAZIONE - MENU - SPUNTINO \r\n\r\n Ci sono solo \r\n\r\n Colazione\r\n Menu\r\n"
         " Merenda\r\n Spuntino\r\n\r\n Verifica ne mancano -1  !!!"},
    };
    for (const CheckCase &c : cases) {
        FixtureDb db;
        db::Connection &cn = *db.connection();
        // This unticked Cena row must be ignored in every case.
        cn.execute(QStringLiteral("INSERT INTO Sostituisci (Piatto, tipo, Preferito) VALUES ('Non preferito', 'Cena', 0)"));
        for (const QString &tipo : c.favouriteTypes)
            cn.execute(QStringLiteral("INSERT INTO Sostituisci (Piatto, tipo, Preferito) VALUES ('x', ?, 1)"), {tipo});
        platform::testing::ScriptedDialogs dialogs;
        // Answered Ok whatever it shows; its title, icon and text are checked afterwards through
        // last().
        dialogs.expectMessageBox(Ok);
        EXPECT_EQ(VerificaPreferiti(cn, dialogs), c.ok) << c.name;
        EXPECT_EQ(dialogs.last().title, c.title) << c.name;
        EXPECT_EQ(dialogs.last().icon, c.icon) << c.name;
        EXPECT_EQ(dialogs.last().text.toStdString(), c.text.toStdString()) << c.name;
    }
}

TEST(VerificaPreferitiTest, unreadableCatalogue_isAFailedCheck)
{
    FixtureDb db;
    db.connection()->execute(QStringLiteral("DROP TABLE Sostituisci"));
    platform::testing::ScriptedDialogs dialogs;
    dialogs.expectMessageBox(Ok, {QStringLiteral("Verifica KO!!"), QStringLiteral("Sostituisci")});
    // A table that cannot be read counts as a failed check, told in a box titled "Verifica KO!!"
    // that names the table.
    EXPECT_FALSE(VerificaPreferiti(*db.connection(), dialogs));
}

} // namespace
} // namespace orvia::testing
