#include "RicetteFixture.h"

#include "fixtures/WindowSweep.h"
#include "foods/FrmRicette.h"

#include <QApplication>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace orvia::testing {
namespace {

class UnexpectedWindow : public RicetteFixture
{
};

// This fixture answers no window: one the dish editor opens all the same
// fails the test at once, naming it, and is closed, and the test goes on in
// the editor instead of waiting on the window for ever.
TEST_F(UnexpectedWindow, aWindowTheEditorOpensThatNoTestAnswers_failsTheTestAtOnceAndIsClosed)
{
    riga(QStringLiteral("Pasta al sugo"), QStringLiteral("Pasta"), 350, 80, 100);
    scheda(QStringLiteral("Pasta al sugo"), QStringLiteral("Menu"), QStringLiteral("Pasta - Minestra"));
    FrmRicette &w = apri();
    EXPECT_NONFATAL_FAILURE(menuItemByClick(barOf(w), QStringLiteral("mnuO"), QStringLiteral("mnuSostituisci")),
                            "unexpected window waiting for the user: Sostituti");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(w.isVisible());
}

} // namespace
} // namespace orvia::testing
