// Every grid of the program is one stop in its window's Tab order: Tab and
// Shift+Tab leave it at the first press, from either side, and the arrow
// keys move between its cells and rows.
#include "daysheet/FrmOrvia2.h"
#include "data/AppContext.h"
#include "data/ScriptedModals.h"
#include "data/SharedControls.h"
#include "db/Connection.h"
#include "fixtures/FixtureDb.h"
#include "foods/FrmCategorie.h"
#include "foods/FrmRicette.h"
#include "foods/PiattiKCAL.h"
#include "foods/Preferiti.h"
#include "foods/Sostituti.h"
#include "menugen/GeneraMenu.h"
#include "platform/testing/TestServices.h"
#include "weight/FrmPeso.h"
#include "widgets/DataCombo.h"
#include "widgets/TableWindow.h"

#include <QAction>
#include <QApplication>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <gtest/gtest.h>

namespace orvia {
namespace {

// A household of two over a scratch database holding something for every
// grid to list: dishes, favourites, pairs of alternatives, a day of the
// sheet, menu days, weighings and the catalogue foods. Today is 15/01/2024.
class GridTab : public ::testing::Test
{
public:
    GridTab()
    {
        ctx.CnAzienda = database.connection();
        ctx.Nome1 = QStringLiteral("Selvira");
        ctx.Nome2 = QStringLiteral("Tobrin");
        ctx.KcalGiornaliere1 = QStringLiteral("1500");
        ctx.KcalGiornaliere2 = QStringLiteral("2000");
        ctx.DataInizio1 = QStringLiteral("01/01/2024");
        ctx.DataInizio2 = QStringLiteral("01/01/2024");
        ctx.PesoInizio1 = QStringLiteral("82");
        ctx.PesoInizio2 = QStringLiteral("95");
        // No window opens another: one that did would fail the test.
        modals.install(ctx);
        t.clock.setDate(QDate(2024, 1, 15));
        t.folder.ensureFolder(QStringLiteral("Documenti"));
        dati();
    }
    ~GridTab() override { t.forms.unloadAll(); }

    db::Connection &cn() { return *database.connection(); }

    void dati()
    {
        const struct
        {
            const char *piatto, *alimento;
            double kc100, q1, q2;
        } righe[] = {
            {"Pasta al pomodoro", "Pasta", 353, 80, 110}, {"Pasta al pomodoro", "Pomodoro", 20, 100, 120},
            {"Pasta al pomodoro", "Olio", 899, 10, 12},   {"Riso in bianco", "Riso", 332, 80, 100},
            {"Riso in bianco", "Burro", 717, 10, 10},     {"Mela cotta", "Mela", 45, 150, 200},
            {"Mela cotta", "Zucchero", 392, 10, 10},
        };
        for (const auto &r : righe) {
            cn().execute(QStringLiteral("INSERT INTO Piatti (Piatto, Alimento, KC100gr, quantita, KcNominale, Totale1, "
                                        "quantita2, KcNominale2, Totale2) VALUES (?, ?, ?, ?, 1500, ?, ?, 2000, ?)"),
                         {r.piatto, r.alimento, r.kc100, r.q1, r.kc100 / 100 * r.q1, r.q2, r.kc100 / 100 * r.q2});
            cn().execute(QStringLiteral("INSERT INTO SchedaPranzo (dataInserimento, PranzoCenaSpuntino, Piatto, "
                                        "Alimento, KC100gr, quantita, KcNominale, Totale1, quantita2, KcNominale2, "
                                        "Totale2) VALUES ('15/01/2024', 'Pranzo', ?, ?, ?, ?, 1500, ?, ?, 2000, ?)"),
                         {r.piatto, r.alimento, r.kc100, r.q1, r.kc100 / 100 * r.q1, r.q2, r.kc100 / 100 * r.q2});
        }
        for (const char *piatto : {"Pasta al pomodoro", "Riso in bianco", "Mela cotta"})
            cn().execute(QStringLiteral("INSERT INTO Sostituisci (Piatto, tipo, Categoria, KCalSelvira, KCalTobrin, "
                                        "Preferito) VALUES (?, 'Menu', 'Pasta - Minestra', 0, 0, 1)"),
                         {piatto});
        cn().execute(QStringLiteral("INSERT INTO GruppoPiattiSostituiti (alimento, sostituisci) VALUES "
                                    "('Pasta al pomodoro', 'Riso in bianco'), ('Pasta al pomodoro', 'Mela cotta')"));
        for (QDate day(2024, 1, 14); day <= QDate(2024, 1, 23); day = day.addDays(1))
            cn().execute(QStringLiteral("INSERT INTO Menu (DataMenu, Colazione, Spuntino1, Pranzo, Contorno1, "
                                        "Spuntino2, Cena, Contorno2, Spuntino3, dataInserimento) "
                                        "VALUES (?, 'Latte', 'Mela', 'Pasta', 'Insalata', 'Yogurt', 'Pesce', "
                                        "'Fagiolini', 'Noci', '2024-01-01')"),
                         {day.toString(Qt::ISODate)});
        for (const char *nome : {"Selvira", "Tobrin"})
            for (int day = 2; day <= 4; ++day)
                cn().execute(QStringLiteral("INSERT INTO Pesi (Nome, Giorno, Peso) VALUES (?, ?, ?)"),
                             {nome, QDate(2024, 1, day).toString(Qt::ISODate), 80.0 - day});
    }

    // The window as its command opens it.
    template<class T>
    T &mostra()
    {
        T &window = t.forms.ref<T>([this] {
            if constexpr (std::is_constructible_v<T, AppContext &>)
                return new T(ctx);
            else
                return new T(ctx, [] {});
        });
        window.show();
        return window;
    }
    // A window with a dish picker, on the dish whose rows fill its grid.
    template<class T>
    T &sulPiatto()
    {
        T &window = mostra<T>();
        window.DataCombo1()->setEditText(QStringLiteral("Pasta al pomodoro"));
        return window;
    }

    // Declared first, so the database outlives the windows that read it.
    FixtureDb database{FixtureDb::Options{true, {}}};
    platform::testing::TestServices t;
    SharedControls sfondo{t.dialogs, t.printing};
    AppContext ctx{t.services, sfondo};
    testing::ScriptedModals modals;
    std::unique_ptr<widgets::TableWindow> tabella;
};

struct GridCase
{
    const char *window;
    const char *grid;
    // Opens the window as its command does and shows the grid; answers the
    // window.
    std::function<QWidget &(GridTab &)> open;
    const char *before; // the stop before the grid
    const char *after;  // the stop after it
};

void PrintTo(const GridCase &c, std::ostream *out)
{
    *out << c.window << "/" << c.grid;
}

QWidget *fuoco(QWidget &window)
{
    return window.focusWidget();
}

std::string nome(QWidget &window)
{
    QWidget *focus = window.focusWidget();
    return focus ? focus->objectName().toStdString() : std::string("<none>");
}

// Runs the menu item of a window's menu bar, as a click on it does.
QWidget &menu(QWidget &window, const char *item)
{
    auto *action = window.findChild<QAction *>(QString::fromLatin1(item));
    EXPECT_NE(action, nullptr) << item;
    if (action)
        action->trigger();
    return window;
}

class EveryGrid : public GridTab, public ::testing::WithParamInterface<GridCase>
{
};

TEST_P(EveryGrid, isOneTabStop_andItsArrowsMoveBetweenCellsAndRows)
{
    const GridCase &c = GetParam();
    QWidget &window = c.open(*this);
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto *grid = window.findChild<QTableView *>(QString::fromLatin1(c.grid));
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->isVisible());
    QAbstractItemModel *model = grid->model();
    ASSERT_GE(model->rowCount(), 2);
    QList<int> columns;
    for (int column = 0; column < model->columnCount(); ++column)
        if (!grid->isColumnHidden(column))
            columns << column;
    ASSERT_GE(columns.size(), 2);

    // The arrows move inside the grid.
    grid->setFocus();
    grid->setCurrentIndex(model->index(0, columns[0]));
    ASSERT_EQ(fuoco(window), grid);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(grid->currentIndex().column(), columns[1]);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(grid->currentIndex().row(), 0);
    QTest::keyClick(grid, Qt::Key_Left);
    EXPECT_EQ(grid->currentIndex().column(), columns[0]);
    ASSERT_EQ(fuoco(window), grid);

    // Tab leaves it at the first press, Shift+Tab comes back; and the same
    // from the stop before it.
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(nome(window), c.after);
    EXPECT_EQ(grid->currentIndex(), model->index(0, columns[0])) << "Tab moved no cell";
    QTest::keyClick(fuoco(window), Qt::Key_Backtab);
    EXPECT_EQ(fuoco(window), grid);
    QTest::keyClick(grid, Qt::Key_Backtab);
    EXPECT_EQ(nome(window), c.before);
    QTest::keyClick(fuoco(window), Qt::Key_Tab);
    EXPECT_EQ(fuoco(window), grid);
    EXPECT_EQ(grid->currentIndex(), model->index(0, columns[0])) << "Tab moved no cell";
}

const GridCase gridCases[] = {
    {"FrmRicette", "TDBGrid1", [](GridTab &f) -> QWidget & { return f.sulPiatto<FrmRicette>(); }, "cmdLast",
     "Text2"},
    {"Preferiti", "TDBGrid1", [](GridTab &f) -> QWidget & { return f.mostra<Preferiti>(); }, "Command2", "Combo1"},
    // The grid is the window's only stop: Tab leaves it and comes back to it.
    {"PiattiKCAL", "TDBGrid1", [](GridTab &f) -> QWidget & { return f.mostra<PiattiKCAL>(); }, "TDBGrid1",
     "TDBGrid1"},
    {"GeneraMenu", "TDBGrid1", [](GridTab &f) -> QWidget & { return menu(f.mostra<GeneraMenu>(), "mnuVisualizza"); },
     "Command2", "Text3"},
    {"FrmOrvia2", "TDBGrid2", [](GridTab &f) -> QWidget & { return f.mostra<FrmOrvia2>(); }, "TxtFields(11)",
     "TxtFields(6)"},
    {"FrmOrvia2", "MyGriglia", [](GridTab &f) -> QWidget & { return menu(f.mostra<FrmOrvia2>(), "mnuGriglia"); },
     "cmdLast", "text1"},
    {"FrmCategorie", "MyGriglia",
     [](GridTab &f) -> QWidget & { return menu(f.mostra<FrmCategorie>(), "mnuGriglia"); }, "TxtFields(39)",
     "TxtFields(0)"},
    {"Sostituti", "TDBGrid1", [](GridTab &f) -> QWidget & { return f.sulPiatto<Sostituti>(); }, "DataCombo1", "Text3"},
    // The composition of the alternative, in place of the alternatives.
    {"Sostituti", "TDBGrid2",
     [](GridTab &f) -> QWidget & {
         Sostituti &window = f.sulPiatto<Sostituti>();
         QTest::mouseClick(window.findChild<QWidget *>(QStringLiteral("Label1")), Qt::LeftButton);
         return window;
     },
     "Text2", "Text3"},
    {"FrmPeso", "TDBGrid2", [](GridTab &f) -> QWidget & { return f.mostra<FrmPeso>(); }, "Text4", "Command2(0)"},
    {"FrmPeso", "TDBGrid3", [](GridTab &f) -> QWidget & { return f.mostra<FrmPeso>(); }, "Command2(0)",
     "Command2(1)"},
    // The table window of the record form's tools, over the food table.
    {"TableWindow", "Tabella",
     [](GridTab &f) -> QWidget & {
         f.tabella = widgets::TableWindow::open(f.database.path(), QStringLiteral("Categorie"));
         f.tabella->show();
         return *f.tabella;
     },
     "Tabella", "Tabella"},
};

INSTANTIATE_TEST_SUITE_P(Windows, EveryGrid, ::testing::ValuesIn(gridCases),
                         [](const ::testing::TestParamInfo<GridCase> &info) {
                             return std::string(info.param.window) + "_" + info.param.grid;
                         });

} // namespace
} // namespace orvia
