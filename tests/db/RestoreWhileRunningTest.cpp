// A backup restored over the database file while programs have it open,
// with no store in progress, each program a process of its own: by a rename
// over the path, or by a copy written into the file in place. The file at the
// path keeps exactly the backup's rows and what was stored after the restore,
// whole by the engine's integrity check, whatever the order in which the
// programs close; every store told as done is in it, and the program that
// opened the file before the restore has each later store and read refused.
#include "OtherProgram.h"

#include "db/Connection.h"
#include "fixtures/DatabaseFileCase.h"
#include "fixtures/FixtureDb.h"
#include "fixtures/MovedDatabaseFile.h"

#include <QFile>
#include <gtest/gtest.h>

namespace orvia::db::testing {
namespace {

using Opening = OtherProgram::Opening;

// The foods of the sheet's rows in the file at the path, in the order
// stored, and the engine's integrity check of it, read by a connection of
// the test's own.
struct FileContent
{
    QStringList foods;
    QString integrity;
};

FileContent contentAt(const QString &path)
{
    auto connection = Connection::open(path);
    FileContent content;
    for (const QVariantList &row : connection->query(QStringLiteral("SELECT Alimento FROM SchedaPranzo ORDER BY ID")))
        content.foods << row.value(0).toString();
    content.integrity = connection->scalar(QStringLiteral("PRAGMA integrity_check")).toString();
    connection->close();
    return content;
}

// A store or a read refused because the file is no longer the one at the
// path.
void expectRefusedAsMoved(const QString &answer)
{
    EXPECT_TRUE(answer.startsWith(QStringLiteral("refused 1032 Il file del database '")))
        << answer.toStdString();
    EXPECT_TRUE(answer.endsWith(QStringLiteral("' non è più quello aperto: un altro programma l'ha spostato, "
                                               "cancellato o sostituito.")))
        << answer.toStdString();
}

// A database with one row, and a backup of it beside it taken before any
// program opens it.
class RestoreWhileRunning : public ::testing::Test
{
protected:
    RestoreWhileRunning()
    {
        fixture.connection()->execute(
            QStringLiteral("INSERT INTO SchedaPranzo (dataInserimento, PranzoCenaSpuntino, Alimento, quantita) "
                           "VALUES ('07/03/2021', 'Pranzo', 'Mela', 100)"));
        fixture.connection()->close();
        EXPECT_TRUE(QFile::copy(path, backup));
    }

    FixtureDb fixture;
    const QString path = fixture.path();
    const QString backup = fixture.folder() + QStringLiteral("/Copia di sicurezza.db");
};

TEST_F(RestoreWhileRunning, aBackupRenamedOverThePath_keepsTheStoresMadeAfterIt_whateverTheOrderOfClosing)
{
    for (const bool firstClosesFirst : {true, false}) {
        SCOPED_TRACE(firstClosesFirst ? "the first program closes first" : "the second program closes first");
        QFile::remove(backup);
        ASSERT_TRUE(QFile::copy(path, backup));
        const QStringList before = contentAt(path).foods;

        OtherProgram first(Opening::AsOrvia, path);
        EXPECT_EQ(first.store(QStringLiteral("Pera")), QStringLiteral("stored Pera"));
        moveOver(backup, path);
        expectRefusedAsMoved(first.store(QStringLiteral("Uva")));
        expectRefusedAsMoved(first.ask(QStringLiteral("read")));

        OtherProgram second(Opening::AsOrvia, path);
        EXPECT_EQ(second.ask(QStringLiteral("read")), QStringLiteral("read %1").arg(before.size()));
        EXPECT_EQ(second.store(QStringLiteral("Fico")), QStringLiteral("stored Fico"));
        EXPECT_EQ(second.store(QStringLiteral("Kiwi")), QStringLiteral("stored Kiwi"));
        if (firstClosesFirst) {
            first.close();
            second.close();
        } else {
            second.close();
            first.close();
        }
        const FileContent content = contentAt(path);
        EXPECT_EQ(content.foods, (before + QStringList{QStringLiteral("Fico"), QStringLiteral("Kiwi")}));
        EXPECT_EQ(content.integrity, QStringLiteral("ok"));
    }
}

TEST_F(RestoreWhileRunning, aBackupRenamedOverThePath_staysAsItIs_afterABareCheckAndTheFirstProgramsClosing)
{
    OtherProgram first(Opening::AsOrvia, path);
    EXPECT_EQ(first.store(QStringLiteral("Pera")), QStringLiteral("stored Pera"));
    const FileAtPath restored = fileAtPath(backup);
    moveOver(backup, path);

    OtherProgram check(Opening::WithNothing, path);
    EXPECT_EQ(check.ask(QStringLiteral("check")), QStringLiteral("check ok"));
    check.close();
    EXPECT_EQ(fileAtPath(path), restored);
    first.close();
    EXPECT_EQ(fileAtPath(path), restored) << "the restored file, byte for byte";
    EXPECT_EQ(contentAt(path).foods, QStringList{QStringLiteral("Mela")});
}

TEST_F(RestoreWhileRunning, aBackupCopiedIntoTheFileInPlace_takesTheStoresMadeAfterIt)
{
    OtherProgram first(Opening::AsOrvia, path);
    EXPECT_EQ(first.store(QStringLiteral("Pera")), QStringLiteral("stored Pera"));
    {
        // The same file written over, as a copy onto it writes it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(fileAtPath(backup).bytes), fileAtPath(backup).bytes.size());
    }
    EXPECT_EQ(first.ask(QStringLiteral("read")), QStringLiteral("read 1"));
    EXPECT_EQ(first.store(QStringLiteral("Fico")), QStringLiteral("stored Fico"));
    first.close();
    const FileContent content = contentAt(path);
    EXPECT_EQ(content.foods, (QStringList{QStringLiteral("Mela"), QStringLiteral("Fico")}));
    EXPECT_EQ(content.integrity, QStringLiteral("ok"));
}

// A program that keeps a log beside the file (an earlier version, another
// tool) stores into the restored file; the program that opened the file
// before takes neither the log nor its pages, and leaves both at the path.
TEST_F(RestoreWhileRunning, aBackupRenamedOverThePath_keepsTheStoresOfAProgramWithALog)
{
    OtherProgram first(Opening::AsOrvia, path);
    EXPECT_EQ(first.store(QStringLiteral("Pera")), QStringLiteral("stored Pera"));
    EXPECT_EQ(first.ask(QStringLiteral("mode")), QStringLiteral("mode delete"));
    moveOver(backup, path);

    OtherProgram logging(Opening::WithTheLog, path);
    EXPECT_EQ(logging.store(QStringLiteral("Fico")), QStringLiteral("stored Fico"));
    EXPECT_EQ(logging.store(QStringLiteral("Kiwi")), QStringLiteral("stored Kiwi"));
    ASSERT_TRUE(QFile::exists(path + QStringLiteral("-wal")));
    expectRefusedAsMoved(first.ask(QStringLiteral("read")));
    expectRefusedAsMoved(first.store(QStringLiteral("Uva")));
    first.close();

    const QStringList stored{QStringLiteral("Mela"), QStringLiteral("Fico"), QStringLiteral("Kiwi")};
    EXPECT_EQ(contentAt(path).foods, stored) << "read beside the program with the log";
    logging.close();
    const FileContent content = contentAt(path);
    EXPECT_EQ(content.foods, stored);
    EXPECT_EQ(content.integrity, QStringLiteral("ok"));
}

// The program found the file held in write-ahead-log mode by another one and
// uses it through the log; the file is restored (the old log's files removed
// with it) and a program with a log of its own stores into it. The first
// program's closing neither copies a log into the file it opened nor
// removes the log's files of the file now at the path.
TEST_F(RestoreWhileRunning, aProgramThatKeptTheLog_leavesTheLogOfTheRestoredFileAlone)
{
    setWalMode(path);
    QFile::remove(backup);
    ASSERT_TRUE(QFile::copy(path, backup));
    OtherProgram holder(Opening::WithTheLog, path);
    EXPECT_EQ(holder.ask(QStringLiteral("read")), QStringLiteral("read 1"));
    OtherProgram first(Opening::AsOrvia, path);
    EXPECT_EQ(first.ask(QStringLiteral("mode")), QStringLiteral("mode wal")) << "used as it stands";
    EXPECT_EQ(first.store(QStringLiteral("Pera")), QStringLiteral("stored Pera"));
    holder.close();

    for (const char *log : {"-wal", "-shm"})
        QFile::remove(path + QLatin1String(log));
    moveOver(backup, path);
    OtherProgram logging(Opening::WithTheLog, path);
    EXPECT_EQ(logging.store(QStringLiteral("Fico")), QStringLiteral("stored Fico"));
    expectRefusedAsMoved(first.store(QStringLiteral("Uva")));
    first.close();

    EXPECT_TRUE(QFile::exists(path + QStringLiteral("-wal")));
    EXPECT_TRUE(QFile::exists(path + QStringLiteral("-shm")));
    const QStringList stored{QStringLiteral("Mela"), QStringLiteral("Fico")};
    EXPECT_EQ(contentAt(path).foods, stored) << "read beside the program with the log";
    logging.close();
    const FileContent content = contentAt(path);
    EXPECT_EQ(content.foods, stored);
    EXPECT_EQ(content.integrity, QStringLiteral("ok"));
}

} // namespace
} // namespace orvia::db::testing
