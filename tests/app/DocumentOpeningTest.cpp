// A document opened from a window through the real desktop opener
// (xdg-open), on a desktop made up for the test: the windows keep taking
// input while the opener runs, and its outcome is told when it ends.
#include "daysheet/FrmOrvia2Fixture.h"
#include "platform/Launcher.h"
#include "platform/LauncherNotice.h"
#include "platform/testing/MadeUpDesktop.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>

namespace orvia::testing {
namespace {

namespace Answer = platform::Answer;
using platform::DesktopLauncher;
using platform::testing::BoxMatch;

// The diet sheet over the real opener: every opening is recorded and then
// made by the desktop's opener.
class SheetDocumentOpening : public FrmOrvia2Fixture
{
protected:
    SheetDocumentOpening() { t.launcher.passTo(opener); }

    void SetUp() override
    {
        if (!desktop.problem().isEmpty())
            GTEST_FAIL() << desktop.problem().toStdString();
    }

    platform::testing::MadeUpDesktop desktop;
    DesktopLauncher opener;
    QSignalSpy ended{&opener, &DesktopLauncher::openingEnded};
};

TEST_F(SheetDocumentOpening, whileAHandlerTakesFourSecondsToFail_theSheetTakesClicks_thenTheBoxNamesThePage)
{
    desktop.installHandler(QStringLiteral("fallisce-tardi"), {QStringLiteral("text/html")}, "sleep 4\nexit 1\n");
    giornata();
    FrmOrvia2 &form = apri();
    scegli(form, Giorno);
    const QString page = QDir(t.folder.path("Documenti")).filePath("07032021.html");

    QTest::mouseClick(form.Command2(), Qt::LeftButton); // the day as a page
    ASSERT_EQ(desktop.receivedBy(QStringLiteral("fallisce-tardi")), QStringList{page});
    EXPECT_TRUE(ended.isEmpty()) << "the handler is still at work";

    // A click on the sheet while the opener runs is taken at once: member
    // 2's view of the day.
    QTest::mouseClick(form.Command13(), Qt::LeftButton);
    EXPECT_EQ(form.LbLabel(9)->text(), QStringLiteral("KCal Tobrin"));
    EXPECT_TRUE(ended.isEmpty()) << "the click came before the opener's end";
    EXPECT_TRUE(t.dialogs.records().empty());

    t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QStringLiteral("File non aperto"), platform::notOpenedText(page)});
    ASSERT_TRUE(ended.wait(60000));
    EXPECT_EQ(ended.at(0).at(0).toString(), page);
    EXPECT_FALSE(ended.at(0).at(1).toBool());
    EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
    EXPECT_TRUE(QFile::exists(page));
    EXPECT_TRUE(form.isVisible());
}

} // namespace
} // namespace orvia::testing
