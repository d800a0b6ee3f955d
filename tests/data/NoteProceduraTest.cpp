/*
 * Tests for the procedure notes: the header written into a new notes file, the file's creation
 * under TESTI on the first open only, and the set-up window's double click. The double-click test
 * covers a launch that succeeds, a launcher that refuses, and a notes folder that cannot be
 * created. Launches and message boxes go through the test services' doubles, so the tests can
 * count and inspect them.
 */
#include "data/NoteProcedura.h"

#include "data/GestioneRete.h"
#include "data/TestContext.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace orvia {
namespace {

using testing::bytesOf;

TEST(NoteProcedura, headerHasEightLinesDatedToday)
{
    const QStringList header = intestazioneNote(QStringLiteral("GestioneRete"), QDate(2024, 3, 15));
    ASSERT_EQ(header.size(), 8);
    EXPECT_EQ(header[0], QString(17, u' ') + QString(34, u'-') + u' ');
    EXPECT_EQ(header[0].size(), 52);
    // The procedure name gets ".txt" added, and the date is written day/month/year.
    EXPECT_EQ(header[1], QStringLiteral("..................* Procedura GestioneRete.txt *   - 15/03/2024"));
    EXPECT_EQ(header[2], header[0]);
    EXPECT_TRUE(header[3].isEmpty());
    EXPECT_TRUE(header[6].endsWith(QStringLiteral("sulle ")));
    for (int i : {4, 5, 6, 7})
        EXPECT_TRUE(header[i].startsWith(QString(18, u'.') + u' ')) << i;
}

TEST(NoteProcedura, createsTheFileOnceAndOpensItEveryTime)
{
    testing::TestContext t;
    ApriNoteProcedura(t.ctx, QStringLiteral("GestioneRete"));
    const QString path = t.t.folder.path(QStringLiteral("TESTI/GestioneRete.txt"));
    ASSERT_TRUE(QFile::exists(path));
    // On the first open the file holds exactly the header for 15/03/2024, the day the test context
    // reports as today.
    EXPECT_EQ(platform::TextFile::readLines(path), intestazioneNote(QStringLiteral("GestioneRete"), QDate(2024, 3, 15)));

    // Once the file exists, opening it neither rewrites nor refills it: the emptied file stays
    // empty but is still launched, so there are two launches and the last one is this path.
    platform::TextFile::writeLines(path, {}); // the user emptied it
    ApriNoteProcedura(t.ctx, QStringLiteral("GestioneRete"));
    EXPECT_EQ(bytesOf(path), QByteArray());
    ASSERT_EQ(t.t.launcher.launches().size(), 2u);
    EXPECT_EQ(t.t.launcher.launches().back().path, path);
}

TEST(NoteProcedura, setUpWindowDoubleClickOpensItsNotes_namesANotesFileNothingOpens_andLogsAFailure)
{
    testing::TestContext t;
    QStringList logged;
    // Each failure is recorded as window and label joined by '|'. The exception itself is ignored.
    t.shell.scriviLogErrore = [&](const QString &window, const QString &label, const std::exception &) {
        logged << window + u'|' + label;
    };
    GestioneRete &window = GestioneRete::ref(t.ctx, t.shell);
    window.show();
    QTest::mouseDClick(&window, Qt::LeftButton);
    ASSERT_EQ(t.t.launcher.launches().size(), 1u);
    EXPECT_TRUE(logged.isEmpty());

    // Nothing opens the notes file: a box names it, and it stays.
    t.t.launcher.setSucceeds(false);
    // A refused launch brings an Ok box naming the file. It is not logged, and the file is kept.
    t.t.dialogs.expectMessageBox(platform::Answer::Ok,
                                 {QStringLiteral("File non aperto"), QStringLiteral("\"GestioneRete.txt\"")});
    QTest::mouseDClick(&window, Qt::LeftButton);
    EXPECT_EQ(t.t.launcher.launches().size(), 2u);
    EXPECT_TRUE(logged.isEmpty());
    EXPECT_TRUE(QFile::exists(t.t.folder.path(QStringLiteral("TESTI/GestioneRete.txt"))));

    // A notes folder that cannot be made (a file holds its name): the
    // routine tries once more, then the handler logs the failure.
    ASSERT_TRUE(QDir(t.t.folder.path(QStringLiteral("TESTI"))).removeRecursively());
    // A plain empty file takes the folder's name, so the folder cannot be created and nothing is
    // launched.
    platform::TextFile::writeLines(t.t.folder.path(QStringLiteral("TESTI")), {});
    QTest::mouseDClick(&window, Qt::LeftButton);
    EXPECT_EQ(t.t.launcher.launches().size(), 2u);
    // The logged label is expected with its trailing space.
    EXPECT_EQ(logged, QStringList{QStringLiteral("GestioneRete|Form_DblClick ")});
}

} // namespace
} // namespace orvia
