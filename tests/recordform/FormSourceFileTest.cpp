// A window's source file is found again only when the program folder may have
// changed, yet always as a fresh search of the folder would find it.
#include "recordform/FormSourceFile.h"

#include "platform/ProgramFolder.h"
#include "recordform/ChangeJournal.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace orvia {
namespace {

// Waits until the folder's last change lies in an earlier second, so that
// its state may be trusted and kept.
void waitUntilSettled(const QString &folder)
{
    const qint64 changed = QFileInfo(folder).metadataChangeTime().toSecsSinceEpoch();
    // A little past the second, for the system's coarser clock.
    while (QDateTime::currentMSecsSinceEpoch() < (changed + 1) * 1000 + 50)
        QThread::msleep(20);
}

void create(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

TEST(FormSourceFile, followsEveryChangeOfTheFolder_whenKeptOrNot)
{
    QTemporaryDir dir;
    const platform::ProgramFolder folder(dir.path());
    FormSourceFile source(QStringLiteral("FrmCategorie"));
    const QString asNamed = dir.filePath(QStringLiteral("FrmCategorie.frm"));
    const QString otherSpelling = dir.filePath(QStringLiteral("frmcategorie.FRM"));
    const auto expectAsAFreshSearch = [&](const char *step) {
        EXPECT_EQ(source.path(folder), formSourcePath(folder, QStringLiteral("FrmCategorie"))) << step;
    };

    waitUntilSettled(dir.path());
    EXPECT_EQ(source.path(folder), asNamed) << "no file yet";
    EXPECT_EQ(source.path(folder), asNamed) << "the folder unchanged";

    create(otherSpelling);
    EXPECT_EQ(source.path(folder), otherSpelling) << "added after it was kept";
    ASSERT_TRUE(QFile::remove(otherSpelling));
    expectAsAFreshSearch("removed within the same second");
    create(otherSpelling);
    expectAsAFreshSearch("added again within the same second");

    waitUntilSettled(dir.path());
    expectAsAFreshSearch("settled");
    ASSERT_TRUE(QFile::rename(otherSpelling, dir.filePath(QStringLiteral("FRMCATEGORIE.frm"))));
    EXPECT_EQ(source.path(folder), dir.filePath(QStringLiteral("FRMCATEGORIE.frm"))) << "renamed";

    QTemporaryDir another;
    create(QDir(another.path()).filePath(QStringLiteral("FRMcategorie.frm")));
    EXPECT_EQ(source.path(platform::ProgramFolder(another.path())),
              QDir(another.path()).filePath(QStringLiteral("FRMcategorie.frm")))
        << "another program folder";
}

} // namespace orvia
