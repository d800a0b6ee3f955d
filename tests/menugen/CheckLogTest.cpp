/*
 * Tests how CheckLog turns MenuSettings into a three-line file in the program folder and back,
 * with a fresh temporary directory for each test. Each write is compared byte for byte with the
 * expected text and then read back. Hand-written malformed contents show which parts read still
 * accepts. A directory put where the file should be makes both read and write throw FileError.
 */
#include "menugen/CheckLog.h"

#include "platform/FileError.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace orvia {
namespace {

class CheckLogTest : public ::testing::Test
{
protected:
    // An empty array stands for a file that cannot be opened, so the tests never have to tell a
    // missing file from an empty one.
    QByteArray bytes() const
    {
        QFile file(folder.path(CheckLog::FileName));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Writes raw bytes without going through CheckLog, so read can be given text that write never
    // produces. The ASSERT stops only this helper, not the calling test.
    void writeBytes(const QByteArray &content) const
    {
        QFile file(folder.path(CheckLog::FileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir dir;
    // Declared after dir so that dir's path already exists when folder is built from it.
    platform::ProgramFolder folder{dir.path()};
};

TEST_F(CheckLogTest, eachCourseAndSwitch_writeThreeLinesAndReadBack)
{
    // Each case pairs settings with the exact bytes write must produce: two course codes, then the
    // switch with a leading space, each line ending in CRLF. For example, Pesce as both courses
    // with the switch ticked gives "3\r\n6\r\n 1\r\n".
    struct Case
    {
        MenuSettings settings;
        const char *bytes;
    } const cases[] = {
        {{Course::PiattoUnico, Course::PiattoUnico, true}, "8\r\n9\r\n 1\r\n"},
        {{Course::PaninoPizza, Course::PaninoPizza, false}, "1\r\n4\r\n 0\r\n"},
        {{Course::PastaMinestra, Course::PastaMinestra, false}, "2\r\n5\r\n 0\r\n"},
        {{Course::Pesce, Course::Pesce, true}, "3\r\n6\r\n 1\r\n"},
        {{Course::Carne, Course::Carne, false}, "7\r\n11\r\n 0\r\n"},
        {{Course::None, Course::None, false}, "0\r\n0\r\n 0\r\n"},
        {{Course::PastaMinestra, Course::Carne, true}, "2\r\n11\r\n 1\r\n"},
    };
    // Every case writes over the previous case's file, so a write that appended instead of
    // replacing would fail the byte comparison.
    for (const Case &c : cases) {
        CheckLog::write(folder, c.settings);
        EXPECT_EQ(bytes(), QByteArray(c.bytes));
        EXPECT_EQ(CheckLog::read(folder), c.settings) << c.bytes;
    }
}

TEST_F(CheckLogTest, missingFile_leavesEverythingUnticked)
{
    EXPECT_EQ(CheckLog::read(folder), MenuSettings{});
}

TEST_F(CheckLogTest, malformedFile_ticksOnlyWhatItRecognises)
{
    // Read must give these settings for the raw text. "2\r\n11" has no final line break and still
    // yields both courses, and bare "\n" line ends are read the same as CRLF.
    struct Case
    {
        const char *bytes;
        MenuSettings expected;
    } const cases[] = {
        {"", {}},
        {"2\r\n", {Course::PastaMinestra, Course::None, false}},
        {"2\r\n11", {Course::PastaMinestra, Course::Carne, false}},
        // Codes are compared as text: a blank or the other meal's code is no course.
        {" 8\r\n 9\r\n 1\r\n", {Course::None, Course::None, true}},
        {"11\r\n8\r\n1\r\n", {Course::None, Course::None, true}},
        {"pasta\r\n\r\nsi\r\n", {}},
        // Only a numeric value of exactly 1 ticks the switch.
        {"0\r\n0\r\n 2\r\n", {}},
        {"0\r\n0\r\n1.0 extra\r\n", {Course::None, Course::None, true}},
        {"0\r\n0\r\n-1\r\n", {}},
        {"3\n6\n1\n", {Course::Pesce, Course::Pesce, true}},
    };
    for (const Case &c : cases) {
        writeBytes(c.bytes);
        EXPECT_EQ(CheckLog::read(folder), c.expected) << c.bytes;
    }
}

TEST_F(CheckLogTest, unreadableFile_throwsFileErrorNamingIt)
{
    // The path exists but cannot be opened as a file, which is a different case from a missing
    // file, where read returns default settings.
    ASSERT_TRUE(QDir(dir.path()).mkdir(CheckLog::FileName));
    try {
        CheckLog::read(folder);
        FAIL() << "a folder in place of the file was read";
    } catch (const platform::FileError &e) {
        // Only the end of the path is checked, so the test does not depend on where the temporary
        // directory is.
        EXPECT_TRUE(e.path().endsWith(CheckLog::FileName));
    }
}

TEST_F(CheckLogTest, folderInPlaceOfTheFile_writeThrowsFileError)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(CheckLog::FileName));
    EXPECT_THROW(CheckLog::write(folder, {Course::Pesce, Course::Carne, true}), platform::FileError);
}

} // namespace
} // namespace orvia
