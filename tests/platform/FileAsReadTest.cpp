/*
 * Tests FileAsRead, which reads a file's lines from the program folder and later writes new lines
 * only over the file as it was read. The parameterised suite plays another program acting between
 * the read and the write. Creation, change, emptying or deletion throws FileChangedElsewhere and
 * keeps the other program's bytes. An unchanged file, or one recreated with the same bytes, is
 * overwritten. Other tests cover repeated own writes, a folder made in another letter case,
 * characters the code page cannot hold, and a path that cannot be read. Expected bytes show CRLF
 * line ends.
 */
#include "platform/FileAsRead.h"

#include "support/Unprivileged.h"

#include "FileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cctype>
#include <functional>
#include <gtest/gtest.h>

using orvia::platform::FileAsRead;
using orvia::platform::FileChangedElsewhere;
using orvia::platform::FileError;
using orvia::platform::ProgramFolder;
using orvia::platform::testing::fileBytes;
using orvia::platform::testing::putBytes;

namespace {

// A write refused because what stands at the path cannot be read, which says
// so and is no other program's change; its reason.
QString refusedAsUnreadable(FileAsRead &file, const QString &path)
{
    // The FileChangedElsewhere handler comes first so that such a refusal fails the test instead
    // of being returned as an unreadable-file reason.
    try {
        file.writeLines({QStringLiteral("mio")});
        ADD_FAILURE() << "written over what could not be read";
    } catch (const FileChangedElsewhere &) {
        ADD_FAILURE() << "no other program changed it";
    } catch (const FileError &error) {
        EXPECT_EQ(error.path(), path);
        return error.reason();
    }
    // After any failure above the reason is empty, so callers' startsWith or isEmpty checks fail
    // as well.
    return {};
}

// Start of the reason expected when a write is refused because what stands at the path could not
// be read; callers match it with startsWith.
const QString NeverRead = QStringLiteral("il file non si è potuto leggere");

class FileAsReadTest : public ::testing::Test
{
protected:
    QString path(const QString &relative = QStringLiteral("prova.txt")) const
    {
        return QDir(dir.path()).filePath(relative);
    }
    // Nothing in the folder but the files named: a refused write leaves no
    // half file behind.
    void expectOnly(const QStringList &names) const
    {
        // Hidden entries are listed too, so a temporary file left by a refused write is caught.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), names);
    }

    QTemporaryDir dir;
    ProgramFolder folder{dir.path()};
};

struct Meanwhile
{
    const char *what;
    // The file when it is read; none: missing.
    std::optional<QByteArray> atRead;
    // What another program does between the read and the write.
    std::function<void(const QString &)> otherProgram;
    // True when the write must throw FileChangedElsewhere and leave the file as the other program
    // left it.
    bool refused;
};

void PrintTo(const Meanwhile &c, std::ostream *out)
{
    *out << c.what;
}

class FileAsReadMeanwhile : public FileAsReadTest, public ::testing::WithParamInterface<Meanwhile>
{
};

TEST_P(FileAsReadMeanwhile, theWriteGoesThroughOnlyOverTheFileAsRead)
{
    const Meanwhile &c = GetParam();
    // With no atRead nothing is put, so the read finds the file missing.
    if (c.atRead)
        putBytes(path(), *c.atRead);
    FileAsRead file = FileAsRead::read(folder, QStringLiteral("prova.txt"));
    if (c.otherProgram)
        c.otherProgram(path());
    // Taken after the other program acts, so a refused write can be checked to leave exactly these
    // bytes, or "<missing>".
    const QByteArray before = fileBytes(path());

    if (c.refused) {
        EXPECT_THROW(file.writeLines({QStringLiteral("mio")}), FileChangedElsewhere);
        EXPECT_EQ(fileBytes(path()), before) << "the other program's file stays";
    } else {
        file.writeLines({QStringLiteral("mio")});
        EXPECT_EQ(fileBytes(path()), QByteArray("mio\r\n"));
    }
    // The folder must hold prova.txt only when a file stands there, and nothing else either way.
    expectOnly(QFile::exists(path()) ? QStringList{QStringLiteral("prova.txt")} : QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileAsReadMeanwhile,
    ::testing::Values(
        Meanwhile{"missing then and now", std::nullopt, {}, false},
        Meanwhile{"created meanwhile", std::nullopt, [](const QString &p) { putBytes(p, "altro\r\n"); }, true},
        Meanwhile{"created empty meanwhile", std::nullopt, [](const QString &p) { putBytes(p, {}); }, true},
        Meanwhile{"unchanged", QByteArray("uno\r\n"), {}, false},
        Meanwhile{"an empty file unchanged", QByteArray(), {}, false},
        Meanwhile{"rewritten with the same bytes, a new file",
                  QByteArray("uno\r\n"),
                  [](const QString &p) {
                      // This case expects the write to go through, so a file recreated with
                      // identical bytes counts as the file as read.
                      ASSERT_TRUE(QFile::remove(p));
                      putBytes(p, "uno\r\n");
                  },
                  false},
        Meanwhile{"changed", QByteArray("uno\r\n"), [](const QString &p) { putBytes(p, "due\r\n"); }, true},
        Meanwhile{"the same size, other bytes", QByteArray("ab\r\n"), [](const QString &p) { putBytes(p, "ba\r\n"); },
                  true},
        Meanwhile{"a line added", QByteArray("uno\r\n"), [](const QString &p) { putBytes(p, "uno\r\ndue\r\n"); },
                  true},
        Meanwhile{"emptied", QByteArray("uno\r\n"), [](const QString &p) { putBytes(p, {}); }, true},
        Meanwhile{"deleted", QByteArray("uno\r\n"), [](const QString &p) { ASSERT_TRUE(QFile::remove(p)); }, true}),
    [](const ::testing::TestParamInfo<Meanwhile> &info) {
        // Builds each test name from the case's description by turning every non-alphanumeric
        // character into '_', e.g. "missing then and now" gives "missing_then_and_now".
        std::string name;
        for (const char *c = info.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST_F(FileAsReadTest, theProgramsOwnWritesInARowGoThroughUntilAnotherProgramWrites)
{
    FileAsRead file = FileAsRead::read(folder, QStringLiteral("prova.txt"));
    // A missing file reads as nullopt, not as an empty list of lines.
    EXPECT_EQ(file.lines(), std::nullopt);
    file.writeLines({QStringLiteral("uno")});
    // This second write passes because the program's own first write becomes the file as read. The
    // bytes show è written as the single byte 0xE8, each line ending in CRLF.
    file.writeLines({QStringLiteral("due"), QStringLiteral("è")});
    EXPECT_EQ(fileBytes(path()), QByteArray("due\r\n\xE8\r\n"));

    // putBytes stands for another program's write, so the next own write is refused and a fresh
    // read sees "tre".
    putBytes(path(), "tre\r\n");
    EXPECT_THROW(file.writeLines({QStringLiteral("quattro")}), FileChangedElsewhere);
    EXPECT_EQ(fileBytes(path()), QByteArray("tre\r\n"));
    EXPECT_EQ(FileAsRead::read(folder, QStringLiteral("prova.txt")).lines(), QStringList{QStringLiteral("tre")});
}

TEST_F(FileAsReadTest, aFolderAnotherProgramMadeInAnotherLetterCaseIsFoundAtTheWrite)
{
    // No INI folder exists at the read. Another program then makes ini in lowercase holding a
    // file. The write must find it, throw with the lowercase path and create nothing else.
    FileAsRead file = FileAsRead::read(folder, QStringLiteral("INI/prova.txt"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ini")));
    putBytes(path(QStringLiteral("ini/prova.txt")), "altro\r\n");
    try {
        file.writeLines({QStringLiteral("mio")});
        FAIL() << "written over the other program's file";
    } catch (const FileChangedElsewhere &error) {
        EXPECT_EQ(error.path(), path(QStringLiteral("ini/prova.txt")));
    }
    EXPECT_EQ(fileBytes(path(QStringLiteral("ini/prova.txt"))), QByteArray("altro\r\n"));
    expectOnly({QStringLiteral("ini")});
}

TEST_F(FileAsReadTest, aCharacterTheCodePageCannotHoldWritesNothing)
{
    putBytes(path(), "uno\r\n");
    FileAsRead file = FileAsRead::read(folder, QStringLiteral("prova.txt"));
    // A character outside the code page throws EncodingError before anything is written. Since the
    // file is unchanged, a later plain write still goes through.
    EXPECT_THROW(file.writeLines({QStringLiteral("Łukasz")}), orvia::platform::EncodingError);
    EXPECT_EQ(fileBytes(path()), QByteArray("uno\r\n"));
    file.writeLines({QStringLiteral("Lukasz")});
    EXPECT_EQ(fileBytes(path()), QByteArray("Lukasz\r\n"));
}

// A folder where the file belongs is no file that can be read: it stays.
TEST_F(FileAsReadTest, aFolderWhereTheFileBelongsIsNeverReplaced)
{
    // A folder at the file's path reads as no lines, yet the write is refused as unreadable rather
    // than treated as a missing file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("prova.txt")));
    FileAsRead file = FileAsRead::read(folder, QStringLiteral("prova.txt"));
    EXPECT_EQ(file.lines(), std::nullopt);
    EXPECT_TRUE(refusedAsUnreadable(file, path()).startsWith(NeverRead));
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

// A file that cannot be read may hold anything: it is never replaced,
// whether it could not be read at the read or cannot be now.
TEST_F(FileAsReadTest, aFileThisUserMayNotReadIsNeverReplaced)
{
    if (orvia::test::ranAsUnprivilegedUser())
        return;
    const QFile::Permissions readWrite = QFile::ReadOwner | QFile::WriteOwner;
    putBytes(path(), "segreto\r\n");

    // Unreadable at the read.
    ASSERT_TRUE(QFile::setPermissions(path(), QFile::WriteOwner));
    FileAsRead unreadable = FileAsRead::read(folder, QStringLiteral("prova.txt"));
    EXPECT_EQ(unreadable.lines(), std::nullopt);
    ASSERT_TRUE(QFile::setPermissions(path(), readWrite));
    EXPECT_TRUE(refusedAsUnreadable(unreadable, path()).startsWith(NeverRead));
    EXPECT_EQ(fileBytes(path()), QByteArray("segreto\r\n"));

    // Read, then made unreadable before the write.
    FileAsRead read = FileAsRead::read(folder, QStringLiteral("prova.txt"));
    // Read first, then made unreadable: the write must be refused with some reason, keeping the
    // bytes and leaving no other file.
    ASSERT_TRUE(QFile::setPermissions(path(), QFile::WriteOwner));
    EXPECT_FALSE(refusedAsUnreadable(read, path()).isEmpty());
    ASSERT_TRUE(QFile::setPermissions(path(), readWrite));
    EXPECT_EQ(fileBytes(path()), QByteArray("segreto\r\n"));
    expectOnly({QStringLiteral("prova.txt")});
}

} // namespace
