/*
 * Tests for FileList, FolderList and DriveList, each run against a temporary folder built fresh
 * for every test with six files in mixed letter cases and two subfolders. FileList is checked for
 * patterns that ignore case and may be joined by semicolons, for its change signals, for a missing
 * folder and for a refresh that keeps the selection. FolderList is checked for its rows (parents,
 * then the chosen folder, then its subfolders), for opening an entry by keyboard and for refusing
 * bad paths. The last tests couple a folder list to a file list and move a DriveList to the volume
 * of the temporary folder.
 */
#include "widgets/DriveList.h"
#include "widgets/FileList.h"
#include "widgets/FolderList.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace orvia::widgets;

// A folder with databases in several letter cases, other files and two
// subfolders.
class FileListsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        // The canonical path is kept so it can be compared as it stands with the paths the lists
        // report.
        root = QDir(temp.path()).canonicalPath();
        // Four of these names end in ".db" in some letter case; "db" alone has no extension, so
        // "*.db" matches exactly four.
        for (const char *name : {"ORVIA.DB", "archivio.db", "Note.txt", "Vecchio.Db", "NetServer.db", "db"})
            touch(QString::fromLatin1(name));
        QDir(root).mkdir(QStringLiteral("Backup"));
        QDir(root).mkdir(QStringLiteral("anni"));
    }

    void touch(const QString &name) const
    {
        QFile file(root + QLatin1Char('/') + name);
        // Opening for writing creates the file empty; a failed ASSERT here returns only from this
        // helper, not from the calling test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    static QStringList names(const FileList &list)
    {
        QStringList result;
        for (int row = 0; row < list.count(); ++row)
            result << list.fileName(row);
        return result;
    }

    QTemporaryDir temp;
    QString root;
};

TEST_F(FileListsTest, patternsMatchWithoutRegardToCase)
{
    struct Case
    {
        const char *pattern;
        QStringList expected;
    };
    // Expected names are sorted without regard to case, so "archivio.db" comes before
    // "NetServer.db"; a space after a semicolon is allowed, and a pattern matching nothing adds no
    // rows.
    const Case cases[] = {
        {"*.db", {"archivio.db", "NetServer.db", "ORVIA.DB", "Vecchio.Db"}},
        {"*.DB", {"archivio.db", "NetServer.db", "ORVIA.DB", "Vecchio.Db"}},
        {"netserver.DB", {"NetServer.db"}},
        {"*.txt;*.db", {"archivio.db", "NetServer.db", "Note.txt", "ORVIA.DB", "Vecchio.Db"}},
        {"*.TXT; *.mdb", {"Note.txt"}},
        {"*.mdb", {}},
    };
    FileList list;
    list.setPath(root);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pattern);
        list.setPattern(QString::fromLatin1(c.pattern));
        EXPECT_EQ(names(list), c.expected);
    }
}

TEST_F(FileListsTest, settingPathOrPatternFromCode_emitsTheChangeSignals)
{
    FileList list;
    QSignalSpy paths(&list, &FileList::pathChanged);
    QSignalSpy patterns(&list, &FileList::patternChanged);
    list.setPattern(QStringLiteral("*.db"));
    list.setPath(root);
    // The pattern set before any path still counts: four files are listed once the path arrives.
    ASSERT_EQ(patterns.count(), 1);
    EXPECT_EQ(patterns.at(0).at(0).toString(), QStringLiteral("*.db"));
    ASSERT_EQ(paths.count(), 1);
    EXPECT_EQ(paths.at(0).at(0).toString(), root);
    EXPECT_EQ(list.count(), 4);
}

TEST_F(FileListsTest, missingFolder_listsNothing)
{
    FileList list;
    list.setPattern(QStringLiteral("*.db"));
    list.setPath(root + QStringLiteral("/manca"));
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.selectedRow(), -1);
}

TEST_F(FileListsTest, refresh_keepsTheSelectedFileAndShowsNewOnes)
{
    FileList list;
    list.setPattern(QStringLiteral("*.db"));
    list.setPath(root);
    list.setCurrentRow(list.indexOf(QStringLiteral("ORVIA.DB")));
    // The new file sorts first, so the selected file's row moves; refresh must list the new file
    // and follow the selection to its new row.
    touch(QStringLiteral("Aaa.db"));
    list.refresh();
    EXPECT_EQ(list.fileName(0), QStringLiteral("Aaa.db"));
    EXPECT_EQ(list.fileName(list.selectedRow()), QStringLiteral("ORVIA.DB"));
}

TEST_F(FileListsTest, folderList_showsParentsThenSubfoldersAndOpensAnEntry)
{
    FolderList folders;
    QSignalSpy changes(&folders, &FolderList::pathChanged);
    ASSERT_TRUE(folders.setPath(root));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(folders.path(), root);
    // The chosen folder is the current entry, its subfolders follow it.
    const int current = folders.currentRow();
    EXPECT_EQ(folders.folderAt(current), root);
    EXPECT_EQ(folders.folderAt(0), QStringLiteral("/"));
    // Exactly two subfolders follow the current entry, "anni" before "Backup", sorted without
    // regard to case.
    ASSERT_EQ(folders.count(), current + 3);
    EXPECT_EQ(folders.folderAt(current + 1), root + QStringLiteral("/anni"));
    EXPECT_EQ(folders.folderAt(current + 2), root + QStringLiteral("/Backup"));

    // Opening an entry by the keyboard chooses it, as a double click does.
    folders.show();
    folders.setCurrentRow(current + 2);
    QTest::keyClick(&folders, Qt::Key_Return);
    EXPECT_EQ(folders.path(), root + QStringLiteral("/Backup"));
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(FileListsTest, folderList_refusesAMissingFolderAndKeepsItsPath)
{
    FolderList folders;
    ASSERT_TRUE(folders.setPath(root));
    // The spy starts after the first change, so it counts only the refused attempts below: a
    // missing folder, a file and an empty path.
    QSignalSpy changes(&folders, &FolderList::pathChanged);
    EXPECT_FALSE(folders.setPath(root + QStringLiteral("/manca")));
    EXPECT_FALSE(folders.setPath(root + QStringLiteral("/Note.txt")));
    EXPECT_FALSE(folders.setPath(QString()));
    EXPECT_EQ(folders.path(), root);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(FileListsTest, folderDrivesTheFileList_asTheSetUpWindowCouplesThem)
{
    FolderList folders;
    FileList files;
    files.setPattern(QStringLiteral("*.db"));
    QObject::connect(&folders, &FolderList::pathChanged, &files, &FileList::setPath);
    folders.setPath(root);
    EXPECT_EQ(files.path(), root);
    EXPECT_EQ(files.count(), 4);
    folders.setPath(root + QStringLiteral("/Backup"));
    EXPECT_EQ(files.count(), 0);
}

TEST_F(FileListsTest, driveList_choosesTheVolumeOfAPathAndAnnouncesIt)
{
    DriveList drives;
    ASSERT_GT(drives.count(), 0);
    // Start from another volume when there is one, so the change is news.
    const QString target = QStorageInfo(root).rootPath();
    for (int i = 0; i < drives.count(); ++i)
        if (drives.itemData(i).toString() != target) {
            drives.setCurrentIndex(i);
            break;
        }
    QSignalSpy changes(&drives, &DriveList::driveChanged);
    // On a machine with a single volume no other could be chosen, so no signal is expected then.
    const bool differed = drives.drive() != target;
    ASSERT_TRUE(drives.setDrive(root));
    EXPECT_EQ(drives.drive(), target);
    EXPECT_EQ(changes.count(), differed ? 1 : 0);
    if (differed)
        EXPECT_EQ(changes.at(0).at(0).toString(), target);
    EXPECT_FALSE(drives.setDrive(root + QStringLiteral("/manca")));
    EXPECT_EQ(drives.drive(), target);
}
