// Esc in the menu generation window after its menu bar was used: the window
// closes at the first Esc whenever no menu is open, a menu just closed by Esc
// or by a click elsewhere included, and the keys are back in the box the
// user was typing in.
#include "GeneraMenuFixture.h"
#include "fixtures/MenuBarGestures.h"
#include "fixtures/WindowSweep.h"

namespace orvia {
namespace {

using testing::MenuEscCase;

class GeneraMenuMenuEsc : public GeneraMenuTest, public ::testing::WithParamInterface<MenuEscCase>
{
};

TEST_P(GeneraMenuMenuEsc, closesAtTheLastEscWithTheKeysBackInTheFrequencyTyped)
{
    GeneraMenu &window = open();
    testing::showActive(window);
    QLineEdit *frequency = box(window, QStringLiteral("Freq(3)"));
    ASSERT_TRUE(frequency->isVisible());
    testing::typeOver(frequency, QStringLiteral("3"));
    testing::escClosesAfter(window, frequency, GetParam(), [&] { return !window.isFormLoaded(); });
    EXPECT_TRUE(t.dialogs.records().empty()) << "no box";
}

INSTANTIATE_TEST_SUITE_P(Keys, GeneraMenuMenuEsc, ::testing::ValuesIn(testing::menuEscCases({.menus = true})),
                         testing::menuEscCaseName);

} // namespace
} // namespace orvia
