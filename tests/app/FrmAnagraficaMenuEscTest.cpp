// Esc in the household profile window after its menu bar ("Chiudi", a
// command) was taken with Alt: the window closes at the first Esc once the
// bar has given the keys back, with the keys in the box the user was typing
// in.
#include "app/FrmAnagrafica.h"

#include "data/TestContext.h"
#include "fixtures/MenuBarGestures.h"
#include "fixtures/WindowSweep.h"

#include <QLineEdit>

namespace orvia {
namespace {

using testing::MenuEscCase;

class FrmAnagraficaMenuEsc : public ::testing::Test, public ::testing::WithParamInterface<MenuEscCase>
{
protected:
    testing::TestContext t;
};

TEST_P(FrmAnagraficaMenuEsc, closesAtTheLastEscWithTheKeysBackInTheNameTyped)
{
    FrmAnagrafica &window = FrmAnagrafica::ref(t.ctx);
    testing::showActive(window);
    auto *name = window.findChild<QLineEdit *>(QStringLiteral("Text5"));
    testing::typeOver(name, QStringLiteral("Anna"));
    testing::escClosesAfter(window, name, GetParam(), [&] { return !window.isFormLoaded(); });
    EXPECT_FALSE(t.t.folder.exists(QStringLiteral("ini/Anagrafica.txt"))) << "nothing saved";
    EXPECT_TRUE(t.t.dialogs.records().empty()) << "no box";
}

INSTANTIATE_TEST_SUITE_P(Keys, FrmAnagraficaMenuEsc, ::testing::ValuesIn(testing::menuEscCases({.menus = false})),
                         testing::menuEscCaseName);

} // namespace
} // namespace orvia
