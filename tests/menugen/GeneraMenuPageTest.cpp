/*
 * Tests "Calcolo KCal in HTML" from a window whose settings, frequency and review range differ
 * from their load values. The page is written to Documenti/Orvia.html under the test folder and
 * handed to the launcher as a document; snapshots taken before and after show the window unchanged
 * and Check.log left unwritten. Without a Documenti folder the command shows a critical box and
 * launches nothing.
 */
#include "GeneraMenuFixture.h"

#include "platform/TextFile.h"

#include <QDir>
#include <QFileInfo>

namespace orvia {
namespace {

namespace Answer = platform::Answer;
using platform::testing::RecordingLauncher;

// "Calcolo KCal in HTML" from a window with settings, a review and a
// generation range of the user's own.
class GeneraMenuPageTest : public GeneraMenuTest
{
protected:
    // Ticks a course and the favourites, changes a frequency and the review end, so a snapshot
    // would catch any reset of these boxes.
    GeneraMenu &busyWindow()
    {
        addMenuDays(QDate(2024, 1, 15), QDate(2024, 1, 18));
        GeneraMenu &window = open();
        tick(window, "Check3");
        tick(window, "Check10");
        type(window, "Freq(3)", "2");
        type(window, "Text4", "17/01/2024");
        return window;
    }
};

TEST_F(GeneraMenuPageTest, calcoloKcal_writesTheShortPageOpensItAndChangesNothingInTheWindow)
{
    // The page is written only when the Documenti folder exists.
    ASSERT_TRUE(QDir(t.folder.root()).mkdir("Documenti"));
    GeneraMenu &window = busyWindow();
    const QStringList before = snapshot(window);

    trigger(window, "MnukcCalcolo");

    const QString page = t.folder.path("Documenti/Orvia.html");
    // 306 lines is the length of the page written for this window.
    EXPECT_EQ(platform::TextFile::readLines(page).size(), 306);
    ASSERT_EQ(t.launcher.launches().size(), 1u);
    EXPECT_EQ(t.launcher.launches()[0].kind, RecordingLauncher::Kind::Document);
    EXPECT_EQ(QFileInfo(t.launcher.launches()[0].path).canonicalFilePath(), QFileInfo(page).canonicalFilePath());
    EXPECT_EQ(snapshot(window), before);
    EXPECT_FALSE(QFileInfo::exists(checkLogPath()));
    EXPECT_TRUE(window.isVisible());
}

// No Documenti folder is made here, so writing the page fails.
TEST_F(GeneraMenuPageTest, calcoloKcalWithoutDocumenti_isToldAndChangesNothingInTheWindow)
{
    GeneraMenu &window = busyWindow();
    const QStringList before = snapshot(window);
    t.dialogs.expectMessageBox(Answer::Ok);
    trigger(window, "MnukcCalcolo");
    EXPECT_EQ(t.dialogs.last().icon, platform::Icon::Critical);
    EXPECT_TRUE(t.launcher.launches().empty());
    EXPECT_EQ(snapshot(window), before);
    EXPECT_TRUE(window.isVisible());
}

} // namespace
} // namespace orvia
