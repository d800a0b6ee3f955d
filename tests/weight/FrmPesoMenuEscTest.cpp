// Esc in the weight diary after its menu bar was used: the diary closes at
// the first Esc whenever no menu is open, a menu just closed by Esc or by a
// click elsewhere included, and the keys are back in the box the user was
// typing in.
#include "weight/FrmPeso.h"

#include "DiarioFixture.h"
#include "fixtures/MenuBarGestures.h"
#include "fixtures/WindowSweep.h"

#include <QLineEdit>

namespace orvia {
namespace {

using testing::MenuEscCase;

class FrmPesoMenuEsc : public DiarioFixture, public ::testing::WithParamInterface<MenuEscCase>
{
};

TEST_P(FrmPesoMenuEsc, closesAtTheLastEscWithTheKeysBackInTheWeightTyped)
{
    FrmPeso &window = t.forms.ref<FrmPeso>([this] { return new FrmPeso(ctx); });
    testing::showActive(window);
    auto *weight = window.findChild<QLineEdit *>(QStringLiteral("Text2"));
    testing::typeOver(weight, QStringLiteral("79,5"));
    testing::escClosesAfter(window, weight, GetParam(), [&] { return !window.isFormLoaded(); });
    EXPECT_EQ(database.connection()->scalar(QStringLiteral("SELECT count(*) FROM Pesi")).toInt(), 0)
        << "the weight typed is not stored";
    EXPECT_TRUE(t.dialogs.records().empty()) << "no box";
}

INSTANTIATE_TEST_SUITE_P(Keys, FrmPesoMenuEsc, ::testing::ValuesIn(testing::menuEscCases({.menus = true})),
                         testing::menuEscCaseName);

} // namespace
} // namespace orvia
