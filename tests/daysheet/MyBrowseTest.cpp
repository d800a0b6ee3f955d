/*
 * Tests the archive browser window against a temporary folder whose Documenti holds reports,
 * pages, other kinds of file and a subfolder, with one more file outside it. Each test opens the
 * window through apri, looks up its child widgets by object name and checks the folder, drive and
 * file lists. It then checks what the recording launcher was asked to open and which message boxes
 * the test dialogs were told to expect. The window keeps its state between openings, so one test
 * also checks that closing and reopening it starts again on Documenti.
 */
#include "daysheet/MyBrowse.h"

#include "data/AppContext.h"
#include "data/SharedControls.h"
#include "platform/LauncherNotice.h"
#include "platform/testing/TestServices.h"
#include "widgets/DriveList.h"
#include "widgets/FileList.h"
#include "widgets/FolderList.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace orvia {
namespace {

using platform::testing::BoxMatch;
using platform::testing::RecordingLauncher;

// The archive viewer over a Documenti holding reports, pages and other files.
class MyBrowseTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, so t exists before controls and ctx are built from
    // its dialogs, printing and services.
    MyBrowseTest()
        : controls(t.dialogs, t.printing), ctx(t.services, controls)
    {
        const QString documenti = t.folder.ensureFolder("Documenti");
        // Only the .txt and .html names, in either case, are expected in the list, so the .htm,
        // .js, .db and .txt.bak files check that the listing filters by extension.
        for (const char *name : {"07032021.txt", "07032021.html", "05062021.TXT", "Selvira2024115.HTML", "chart.js",
                                 "Orvia.db", "vecchia.htm", "07032021.txt.bak"})
            QFile(QDir(documenti).filePath(name)).open(QIODevice::WriteOnly);
        // The subfolder must not show in the file list, which lists files only.
        QDir(documenti).mkdir("vecchi");
        // The root holds only this file, so moving the folder list to the root should list just
        // "fuori.txt".
        QFile(t.folder.path("fuori.txt")).open(QIODevice::WriteOnly);
    }

    // MyBrowse::ref answers a shared window: the reopening test checks that a second call gives
    // back the same object.
    MyBrowse &apri()
    {
        MyBrowse &window = MyBrowse::ref(ctx);
        window.show();
        return window;
    }

    template<class T>
    T *find(MyBrowse &window, const char *name)
    {
        // findChild searches the whole widget tree by object name; a missing child is recorded as
        // a non-fatal failure naming it, and the null pointer is still returned.
        T *found = window.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    static QStringList nomi(widgets::FileList &list)
    {
        QStringList names;
        for (int row = 0; row < list.count(); ++row)
            names.append(list.fileName(row));
        // Sorting without regard to case makes the comparison independent of the list's own order,
        // e.g. "07032021.html" comes before "07032021.txt" because h sorts before t.
        names.sort(Qt::CaseInsensitive);
        return names;
    }

    platform::testing::TestServices t;
    SharedControls controls;
    AppContext ctx;
};

TEST_F(MyBrowseTest, opensOnDocumentiListingItsReportsAndPagesOnly)
{
    MyBrowse &window = apri();
    EXPECT_EQ(window.objectName(), "MyBrowse");
    EXPECT_EQ(window.windowTitle(), "Browse");
    EXPECT_EQ(find<QLabel>(window, "Label1")->text(),
              "Visualizza menu di archivio - Clicca 2 volte sul file da visualizzare");
    find<QLabel>(window, "LogoEmail");
    find<QLabel>(window, "ImgFerlo");
    auto *dir1 = find<widgets::FolderList>(window, "Dir1");
    auto *file1 = find<widgets::FileList>(window, "File1");
    // Both sides are absolute paths, so a relative form of Documenti would not match.
    EXPECT_EQ(dir1->path(), QDir(t.folder.path("Documenti")).absolutePath());
    EXPECT_EQ(file1->path(), dir1->path());
    EXPECT_EQ(nomi(*file1), QStringList({"05062021.TXT", "07032021.html", "07032021.txt", "Selvira2024115.HTML"}));
    EXPECT_FALSE(find<widgets::DriveList>(window, "Drive1")->drive().isEmpty());
}

TEST_F(MyBrowseTest, doubleClickOpensTheFileAndTheWindowStaysOpen)
{
    MyBrowse &window = apri();
    auto *file1 = find<widgets::FileList>(window, "File1");
    const QStringList names = {"07032021.txt", "05062021.TXT", "07032021.html", "Selvira2024115.HTML"};
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const int row = file1->indexOf(name);
        ASSERT_GE(row, 0);
        const QRect rect = file1->visualItemRect(file1->item(row));
        // A view takes a double click as the second click of a pair.
        QTest::mouseClick(file1->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(file1->viewport(), Qt::LeftButton, {}, rect.center());

        // Each double click must add one launch, of the Document kind, for the full path of the
        // clicked file, and must leave the window shown.
        ASSERT_FALSE(t.launcher.launches().empty());
        EXPECT_EQ(t.launcher.launches().back().kind, RecordingLauncher::Kind::Document);
        EXPECT_EQ(t.launcher.launches().back().path, QDir(t.folder.path("Documenti")).filePath(name));
        EXPECT_TRUE(window.isVisible());
    }
    // Four launches for four files: the single click before each double click launches nothing.
    EXPECT_EQ(t.launcher.launches().size(), size_t(names.size()));
}

TEST_F(MyBrowseTest, fileNoProgramCouldOpenIsNamedInAMessage)
{
    MyBrowse &window = apri();
    // The launcher now reports failure, and the message box is armed before the double click so
    // that it can be matched against the file's full path.
    t.launcher.setSucceeds(false);
    t.dialogs.expectMessageBox(platform::Answer::Ok,
                               BoxMatch{QString("File non aperto"), platform::notOpenedText(t.folder.path(
                                                                        QStringLiteral("Documenti/07032021.html")))});
    auto *file1 = find<widgets::FileList>(window, "File1");
    // Emitting the signal directly tests the handler without needing the item's on-screen
    // position.
    emit file1->itemDoubleClicked(file1->item(file1->indexOf("07032021.html")));
}

TEST_F(MyBrowseTest, changingTheFolderMovesTheFileListAndEachOpeningStartsOnDocumentiAgain)
{
    MyBrowse &window = apri();
    auto *dir1 = find<widgets::FolderList>(window, "Dir1");
    auto *file1 = find<widgets::FileList>(window, "File1");
    // Moving the folder list must move the file list too; Documenti is a folder, so only
    // "fuori.txt" shows.
    ASSERT_TRUE(dir1->setPath(t.folder.root()));
    EXPECT_EQ(nomi(*file1), QStringList({"fuori.txt"}));

    // Escape both hides the window and unloads its form.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.isFormLoaded());

    MyBrowse &again = apri();
    EXPECT_EQ(&again, &window);
    // file1 still points into the same window, whose list is back on Documenti after the folder
    // change above.
    EXPECT_EQ(file1->path(), QDir(t.folder.path("Documenti")).absolutePath());
}

TEST_F(MyBrowseTest, changingTheDriveMovesTheFolderAndFileListsToItsRoot)
{
    MyBrowse &window = apri();
    auto *drive1 = find<widgets::DriveList>(window, "Drive1");
    auto *dir1 = find<widgets::FolderList>(window, "Dir1");
    auto *file1 = find<widgets::FileList>(window, "File1");
    // /proc is a volume of its own on every Linux system.
    ASSERT_TRUE(drive1->setDrive("/proc"));
    // Setting the drive moves the folder and file lists to its root, where the listing is expected
    // to be empty.
    EXPECT_EQ(drive1->drive(), "/proc");
    EXPECT_EQ(dir1->path(), "/proc");
    EXPECT_EQ(file1->path(), "/proc");
    EXPECT_EQ(file1->count(), 0);
}

TEST_F(MyBrowseTest, missingDocumentiIsMadeSoTheWindowStillOpensOnIt)
{
    // The window must make Documenti again when opening on it, and the new folder holds no files.
    QDir(t.folder.path("Documenti")).removeRecursively();
    MyBrowse &window = apri();
    EXPECT_TRUE(QDir(t.folder.path("Documenti")).exists());
    EXPECT_EQ(find<widgets::FileList>(window, "File1")->count(), 0);
}

} // namespace
} // namespace orvia
