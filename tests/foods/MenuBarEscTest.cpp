// Esc in the food card, the dish editor, the group maker and the favourites
// after their menu bar was used: the window closes at the first Esc whenever
// no menu is open, a menu just closed by Esc or by a click elsewhere
// included, with its usual handling of what was typed, and the keys are back
// in the box the user was typing in.
#include "CreaGruppoFixture.h"
#include "FoodCardFixture.h"
#include "RicetteFixture.h"

#include "fixtures/MenuBarGestures.h"
#include "fixtures/WindowSweep.h"
#include "foods/CreaGruppo.h"
#include "foods/CreaGruppoFrame.h"
#include "foods/Preferiti.h"

#include <QComboBox>

namespace orvia::testing {
namespace {

using ::testing::ValuesIn;

class FoodCardMenuEsc : public FoodCardFixture, public ::testing::WithParamInterface<MenuEscCase>
{
};

TEST_P(FoodCardMenuEsc, closesAtTheLastEscStoringTheNameTyped)
{
    seedFoods(2);
    FrmCategorie &form = openActive();
    typeOver(form.TxtFields(2), QStringLiteral("Pera verde"));
    escClosesAfter(form, form.TxtFields(2), GetParam(), [&] { return !form.isFormLoaded(); });
    EXPECT_EQ(stored(QStringLiteral("Alimento"), 1).toString(), QStringLiteral("Pera verde"));
    EXPECT_TRUE(t.dialogs.records().empty()) << "no box";
}

INSTANTIATE_TEST_SUITE_P(Keys, FoodCardMenuEsc,
                         ValuesIn(menuEscCases({.menus = true, .letter = true, .submenu = true})), menuEscCaseName);

class RicetteMenuEsc : public RicetteFixture, public ::testing::WithParamInterface<MenuEscCase>
{
};

TEST_P(RicetteMenuEsc, closesAtTheLastEscWithTheKeysBackInTheGramsTyped)
{
    riga(QStringLiteral("Agnello"), QStringLiteral("Agnello"), 162, 120, 160);
    scheda(QStringLiteral("Agnello"), QStringLiteral("Menu"), QStringLiteral("Carne"));
    FrmRicette &w = apri();
    typeOver(w.TxtFields(8), QStringLiteral("150"));
    escClosesAfter(w, w.TxtFields(8), GetParam(), [&] { return !w.isFormLoaded(); });
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Piatti WHERE quantita = 150")), 1);
    EXPECT_TRUE(t.dialogs.records().empty()) << "no box";
}

INSTANTIATE_TEST_SUITE_P(Keys, RicetteMenuEsc, ValuesIn(menuEscCases({.menus = true})), menuEscCaseName);

class DishWindowMenuEsc : public DishDbFixture, public ::testing::WithParamInterface<MenuEscCase>
{
protected:
    DishWindowMenuEsc() { addDish(QStringLiteral("Bistecca"), QStringLiteral("Menu"), QStringLiteral("Carne"), true); }

    // The window shown, the text typed into its box, then the case.
    void escAfter(platform::Form &window, QWidget *box, const QString &typed)
    {
        showActive(window);
        typeOver(box, typed);
        escClosesAfter(window, box, GetParam(), [&] { return !window.isFormLoaded(); });
        EXPECT_TRUE(t.dialogs.records().empty()) << "no box";
    }
};

class CreaGruppoMenuEsc : public DishWindowMenuEsc
{
};

TEST_P(CreaGruppoMenuEsc, closesAtTheLastEscWithTheKeysBackInTheNameTyped)
{
    CreaGruppo &window = CreaGruppo::ref(ctx);
    escAfter(window, window.findChild<CreaGruppoFrame *>()->Text1(), QStringLiteral("Zuppa di farro"));
}

INSTANTIATE_TEST_SUITE_P(Keys, CreaGruppoMenuEsc, ValuesIn(menuEscCases({.menus = true})), menuEscCaseName);

// The favourites' bar holds commands only.
class PreferitiMenuEsc : public DishWindowMenuEsc
{
};

TEST_P(PreferitiMenuEsc, closesAtTheLastEscWithTheKeysBackInTheTypeTyped)
{
    Preferiti &window = Preferiti::ref(ctx);
    escAfter(window, window.findChild<QComboBox *>(QStringLiteral("Combo1")), QStringLiteral("Menu"));
}

INSTANTIATE_TEST_SUITE_P(Keys, PreferitiMenuEsc, ValuesIn(menuEscCases({.menus = false})), menuEscCaseName);

// A title's command run by keys (Alt, Return) that shows a box: once the box
// is answered, the keys are back in the box typed into, not with the bar,
// and the next Esc closes the window.
TEST_F(DishDbFixture, preferiti_aCommandOfTheBarByKeysShowingABox_givesTheKeysBack)
{
    addDish(QStringLiteral("Bistecca"), QStringLiteral("Menu"), QStringLiteral("Carne"), true);
    Preferiti &window = Preferiti::ref(ctx);
    showActive(window);
    auto *type = window.findChild<QComboBox *>(QStringLiteral("Combo1"));
    typeOver(type, QStringLiteral("Menu"));
    t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("Verifica KO")});
    perform(window, MenuGesture::Alt);
    QTest::keyClick(withTheKeys(window), Qt::Key_Return);
    settle();
    EXPECT_EQ(t.dialogs.records().size(), 1u) << "the command's box";
    EXPECT_EQ(QApplication::focusWidget(), type) << "the keys are back in the box typed into";
    perform(window, MenuGesture::Esc);
    EXPECT_FALSE(window.isFormLoaded()) << "the window closes at this Esc";
}

} // namespace
} // namespace orvia::testing
