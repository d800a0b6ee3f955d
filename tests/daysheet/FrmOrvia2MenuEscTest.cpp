// Esc in the diet sheet after a menu of its bar: the sheet closes at the
// first Esc whenever no menu is open, a menu just closed by Esc or by a click
// elsewhere included, and the keys are back in the box the user was typing
// in, as a user finds them after leaving a menu.
#include "FrmOrvia2Fixture.h"
#include "fixtures/MenuBarGestures.h"
#include "fixtures/WindowSweep.h"

namespace orvia::testing {
namespace {

class FrmOrvia2MenuEsc : public FrmOrvia2Fixture, public ::testing::WithParamInterface<MenuEscCase>
{
};

TEST_P(FrmOrvia2MenuEsc, closesAtTheLastEscWithTheKeysBackInTheBoxTypedInto)
{
    giornata();
    FrmOrvia2 &form = apri();
    scegli(form, Giorno);
    attiva(form, form.text1());
    typeOver(form.text1(), QStringLiteral("08/03/2021"));
    escClosesAfter(form, form.text1(), GetParam(), [&] { return !form.isVisible(); });
    EXPECT_TRUE(t.dialogs.records().empty()) << "no box";
}

INSTANTIATE_TEST_SUITE_P(Keys, FrmOrvia2MenuEsc,
                         ::testing::ValuesIn(menuEscCases({.menus = true, .letter = true, .submenu = true})),
                         menuEscCaseName);

} // namespace
} // namespace orvia::testing
