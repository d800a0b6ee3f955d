/*
 * Tests how TextFile writes and reads Windows-1252 text with CRLF line ends, and how it fails.
 * Encoding refusals raise EncodingError, which reports the character, its 1-based position and,
 * when lines are written, the path and the 1-based line. A refused write leaves any old file as it
 * was and creates no new one. File problems raise FileError, which carries the path and a reason.
 * Reading splits on CR, LF and CRLF alike. Each test works in its own temporary directory, which
 * the fixture removes when the test ends.
 */
#include "platform/TextFile.h"

#include "FileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using orvia::platform::EncodingError;
using orvia::platform::FileError;
using orvia::platform::TextFile;

using orvia::platform::testing::fileBytes;
using orvia::platform::testing::putBytes;

class TextFileTest : public ::testing::Test
{
protected:
    // Only builds the path; no file is created here.
    QString file(const QString &name) const { return QDir(dir.path()).filePath(name); }
    QTemporaryDir dir;
};

TEST_F(TextFileTest, writeLines_writesWindows1252WithCrLf)
{
    const QString path = file(QStringLiteral("ora.txt"));
    // Every line gets CRLF, so the trailing empty string yields a bare CRLF; "È" becomes 0xC8, "’"
    // becomes 0x92 and "€" becomes 0x80.
    TextFile::writeLines(path, {QStringLiteral("È l’ora"), QStringLiteral("€ 5"), QString()});
    EXPECT_EQ(fileBytes(path), QByteArray("\xC8 l\x92ora\r\n\x80 5\r\n\r\n"));
}

TEST_F(TextFileTest, encodeAndDecode_roundTripEveryByteOfTheCodePage)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    // All 256 bytes decode to distinct characters, so encoding the result must give back the same
    // 256 bytes.
    const QString text = TextFile::decode(all);
    EXPECT_EQ(text[0x92], QChar(0x2019));
    EXPECT_EQ(text[0x80], QChar(0x20AC));
    // A byte in the Latin-1 range decodes to the character of the same number, unlike 0x80 and
    // 0x92 above.
    EXPECT_EQ(text[0xE8], QChar(0x00E8));
    EXPECT_EQ(TextFile::encode(text), all);
}

TEST_F(TextFileTest, encode_refusesCharacterOutsideTheCodePage_namingItAndItsPosition)
{
    try {
        TextFile::encode(QStringLiteral("ab漢c"));
        FAIL() << "no error";
    } catch (const EncodingError &error) {
        EXPECT_EQ(error.character(), char32_t(0x6F22));
        // "漢" is at index 2, so the reported position is 1-based.
        EXPECT_EQ(error.position(), 3);
        EXPECT_TRUE(error.reason().contains(QStringLiteral("漢"))) << error.what();
    }
}

TEST_F(TextFileTest, encode_countsCharacterBeyondTheBasicPlaneAsOnePosition)
{
    try {
        TextFile::encode(QStringLiteral("a😀b"));
        FAIL() << "no error";
    } catch (const EncodingError &error) {
        // The reported character is the whole code point made from the surrogate pair, not either
        // half.
        EXPECT_EQ(error.character(), char32_t(0x1F600));
        EXPECT_EQ(error.position(), 2);
    }
}

TEST_F(TextFileTest, writeLines_refusedCharacter_reportsPathAndLine_andLeavesTheOldFileUntouched)
{
    const QString path = file(QStringLiteral("old.txt"));
    // The old content must survive the refused write below.
    putBytes(path, "before\r\n");
    try {
        TextFile::writeLines(path, {QStringLiteral("riga buona"), QStringLiteral("漢字")});
        FAIL() << "no error";
    } catch (const EncodingError &error) {
        EXPECT_EQ(error.path(), path);
        EXPECT_EQ(error.line(), 2);
        EXPECT_TRUE(error.message().startsWith(path + QStringLiteral(": "))) << error.what();
    }
    EXPECT_EQ(fileBytes(path), QByteArray("before\r\n"));
    // Listing the folder catches any stray file left beside the target, not only changes to the
    // target itself.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.txt")});
}

TEST_F(TextFileTest, writeLines_refusedCharacter_createsNoFile)
{
    const QString path = file(QStringLiteral("new.txt"));
    // The refusal happens before anything is created at the path.
    EXPECT_THROW(TextFile::writeLines(path, {QStringLiteral("漢")}), EncodingError);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(TextFileTest, writeLines_intoMissingFolder_throwsWithThePath)
{
    // The missing parent folder is not made, so opening fails and the error names the full path.
    const QString path = file(QStringLiteral("nofolder/x.txt"));
    try {
        TextFile::writeLines(path, {QStringLiteral("x")});
        FAIL() << "no error";
    } catch (const FileError &error) {
        EXPECT_EQ(error.path(), path);
        EXPECT_FALSE(error.reason().isEmpty());
    }
}

TEST_F(TextFileTest, writeBytes_replacesTheWholeFile_andWhereAFolderStandsLeavesNoTrace)
{
    const QString path = file(QStringLiteral("page.html"));
    // The old content is longer than the new, so any leftover tail would show if the file were not
    // replaced whole.
    putBytes(path, "a much longer old page\r\n");
    TextFile::writeBytes(path, "nuova\r\n");
    EXPECT_EQ(fileBytes(path), QByteArray("nuova\r\n"));

    const QString folder = file(QStringLiteral("Documenti"));
    ASSERT_TRUE(QDir().mkdir(folder));
    try {
        // A directory stands at the path, so the write fails with FileError.
        TextFile::writeBytes(folder, "x");
        FAIL() << "no error";
    } catch (const FileError &error) {
        EXPECT_EQ(error.path(), folder);
    }
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // Hidden entries are listed too, so a hidden leftover from the failed write would also be
    // caught.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{QStringLiteral("Documenti"), QStringLiteral("page.html")}));
}

TEST_F(TextFileTest, appendLines_createsThenAppends_andWritesNothingOnARefusal)
{
    const QString path = file(QStringLiteral("log.txt"));
    TextFile::appendLines(path, {QStringLiteral("uno")});
    TextFile::appendLines(path, {QStringLiteral("due"), QStringLiteral("tre")});
    // "quattro" encodes but is not appended, because the refusal of the second line drops the
    // whole call.
    EXPECT_THROW(TextFile::appendLines(path, {QStringLiteral("quattro"), QStringLiteral("漢")}), EncodingError);
    EXPECT_EQ(fileBytes(path), QByteArray("uno\r\ndue\r\ntre\r\n"));
}

// Lines of every mix: each must come out byte for byte, and a refusal must
// name the line and the character's place in it.
struct EncodeCase
{
    const char *name;
    QStringList lines;
    // Used only when refusedLine is 0.
    QByteArray bytes;        // the file, when it is written
    // A value of 0 means the lines are expected to be written.
    qsizetype refusedLine;   // otherwise the line refused,
    qsizetype refusedAt;     // the 1-based position in it
    char32_t refused;        // and the character
};

class EncodeLinesTest : public TextFileTest, public ::testing::WithParamInterface<EncodeCase>
{
};

TEST_P(EncodeLinesTest, writeLines_encodesEveryLineWhole)
{
    const EncodeCase &c = GetParam();
    const QString path = file(QStringLiteral("page.html"));
    // A case with no refused line must write exactly the expected bytes.
    if (c.refusedLine == 0) {
        TextFile::writeLines(path, c.lines);
        EXPECT_EQ(fileBytes(path), c.bytes);
        return;
    }
    try {
        TextFile::writeLines(path, c.lines);
        FAIL() << "no error";
    } catch (const EncodingError &error) {
        EXPECT_EQ(error.line(), c.refusedLine);
        EXPECT_EQ(error.position(), c.refusedAt);
        EXPECT_EQ(error.character(), c.refused);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Mixes, EncodeLinesTest,
    ::testing::Values(
        EncodeCase{"plainLinesOfEveryLength",
                   {QStringLiteral("a"), QString(), QStringLiteral("àèìòù ÀÈÌÒÙ ñ ß ÿ"), QStringLiteral("0123456789abcdefghij")},
                   "a\r\n\r\n\xE0\xE8\xEC\xF2\xF9 \xC0\xC8\xCC\xD2\xD9 \xF1 \xDF \xFF\r\n0123456789abcdefghij\r\n", 0, 0, 0},
        EncodeCase{"tableCharactersAtBothEndsAndBetweenPlainLines",
                   {QStringLiteral("€ prezzo"), QStringLiteral("piano"), QStringLiteral("l’ora — “sì”…™"), QStringLiteral("fine €")},
                   "\x80 prezzo\r\npiano\r\nl\x92ora \x97 \x93s\xEC\x94\x85\x99\r\nfine \x80\r\n", 0, 0, 0},
        EncodeCase{"undefinedBytesReadAsTheirControls",
                   {QString(QChar(0x81)) + QChar(0x8D) + QChar(0x8F) + QChar(0x90) + QChar(0x9D)},
                   "\x81\x8D\x8F\x90\x9D\r\n", 0, 0, 0},
        EncodeCase{"controlWithoutAByteAfterTableCharacters",
                   {QStringLiteral("ok"), QStringLiteral("€€") + QChar(0x85) + QStringLiteral("x")}, {}, 2, 3, 0x85},
        EncodeCase{"loneSurrogate",
                   {QStringLiteral("ab") + QChar(0xD83D) + QStringLiteral("c")}, {}, 1, 3, 0xD83D},
        EncodeCase{"pairBeyondTheBasicPlaneInALaterLine",
                   {QStringLiteral("uno"), QStringLiteral("due"), QStringLiteral("è😀")}, {}, 3, 2, 0x1F600}),
    [](const auto &info) { return std::string(info.param.name); });

struct LineCase
{
    const char *name;
    QByteArray bytes;
    QStringList lines;
};

class ReadLinesTest : public TextFileTest, public ::testing::WithParamInterface<LineCase>
{
};

TEST_P(ReadLinesTest, readLines_splitsOnEveryTerminatorKind)
{
    const QString path = file(QStringLiteral("in.txt"));
    putBytes(path, GetParam().bytes);
    EXPECT_EQ(TextFile::readLines(path), GetParam().lines);
}

// CR followed by LF counts as one break, but LF followed by CR counts as two. A final terminator
// adds no empty line, yet "a\r\n\r\n" keeps one empty line. An empty file gives no lines.
INSTANTIATE_TEST_SUITE_P(
    Terminators, ReadLinesTest,
    ::testing::Values(
        LineCase{"crlf", "a\r\nb\r\n", {"a", "b"}},
        LineCase{"lf", "a\nb\n", {"a", "b"}},
        LineCase{"cr", "a\rb\r", {"a", "b"}},
        LineCase{"noLastTerminator", "a\r\nb", {"a", "b"}},
        LineCase{"mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        LineCase{"emptyLinesKept", "a\r\n\r\n\r\nb\r\n", {"a", "", "", "b"}},
        LineCase{"lastEmptyLineKept", "a\r\n\r\n", {"a", ""}},
        LineCase{"crThenLfIsOneBreak", "a\r\nb", {"a", "b"}},
        LineCase{"lfThenCrIsTwoBreaks", "a\n\rb", {"a", "", "b"}},
        LineCase{"emptyFile", "", {}},
        LineCase{"cp1252", "\xC8 l\x92ora\r\n", {QStringLiteral("È l’ora")}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TextFileTest, readLines_missingFile_throwsWithThePath)
{
    const QString path = file(QStringLiteral("missing.txt"));
    try {
        TextFile::readLines(path);
        FAIL() << "no error";
    } catch (const FileError &error) {
        // A missing file raises FileError naming the path, rather than returning an empty list.
        EXPECT_EQ(error.path(), path);
    }
}

TEST_F(TextFileTest, line_isOneBasedAndEmptyBeyondTheEnd)
{
    const QStringList lines{QStringLiteral("uno"), QStringLiteral("due")};
    EXPECT_EQ(TextFile::line(lines, 1), QStringLiteral("uno"));
    EXPECT_EQ(TextFile::line(lines, 2), QStringLiteral("due"));
    // Indexes past the end and index 0 give an empty string instead of throwing.
    EXPECT_EQ(TextFile::line(lines, 3), QString());
    EXPECT_EQ(TextFile::line(lines, 0), QString());
}
