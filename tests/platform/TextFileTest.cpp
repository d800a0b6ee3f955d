#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using orvia::platform::EncodingError;
using orvia::platform::FileError;
using orvia::platform::TextFile;

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void putBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TextFileTest : public ::testing::Test
{
protected:
    QString file(const QString &name) const { return QDir(dir.path()).filePath(name); }
    QTemporaryDir dir;
};

TEST_F(TextFileTest, writeLines_writesWindows1252WithCrLf)
{
    const QString path = file(QStringLiteral("ora.txt"));
    TextFile::writeLines(path, {QStringLiteral("È l’ora"), QStringLiteral("€ 5"), QString()});
    EXPECT_EQ(fileBytes(path), QByteArray("\xC8 l\x92ora\r\n\x80 5\r\n\r\n"));
}

TEST_F(TextFileTest, encodeAndDecode_roundTripEveryByteOfTheCodePage)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = TextFile::decode(all);
    EXPECT_EQ(text[0x92], QChar(0x2019));
    EXPECT_EQ(text[0x80], QChar(0x20AC));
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
        EXPECT_EQ(error.character(), char32_t(0x1F600));
        EXPECT_EQ(error.position(), 2);
    }
}

TEST_F(TextFileTest, writeLines_refusedCharacter_reportsPathAndLine_andLeavesTheOldFileUntouched)
{
    const QString path = file(QStringLiteral("old.txt"));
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
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.txt")});
}

TEST_F(TextFileTest, writeLines_refusedCharacter_createsNoFile)
{
    const QString path = file(QStringLiteral("new.txt"));
    EXPECT_THROW(TextFile::writeLines(path, {QStringLiteral("漢")}), EncodingError);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(TextFileTest, writeLines_intoMissingFolder_throwsWithThePath)
{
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
    putBytes(path, "a much longer old page\r\n");
    TextFile::writeBytes(path, "nuova\r\n");
    EXPECT_EQ(fileBytes(path), QByteArray("nuova\r\n"));

    const QString folder = file(QStringLiteral("Documenti"));
    ASSERT_TRUE(QDir().mkdir(folder));
    try {
        TextFile::writeBytes(folder, "x");
        FAIL() << "no error";
    } catch (const FileError &error) {
        EXPECT_EQ(error.path(), folder);
    }
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{QStringLiteral("Documenti"), QStringLiteral("page.html")}));
}

TEST_F(TextFileTest, appendLines_createsThenAppends_andWritesNothingOnARefusal)
{
    const QString path = file(QStringLiteral("log.txt"));
    TextFile::appendLines(path, {QStringLiteral("uno")});
    TextFile::appendLines(path, {QStringLiteral("due"), QStringLiteral("tre")});
    EXPECT_THROW(TextFile::appendLines(path, {QStringLiteral("quattro"), QStringLiteral("漢")}), EncodingError);
    EXPECT_EQ(fileBytes(path), QByteArray("uno\r\ndue\r\ntre\r\n"));
}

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
        EXPECT_EQ(error.path(), path);
    }
}

TEST_F(TextFileTest, line_isOneBasedAndEmptyBeyondTheEnd)
{
    const QStringList lines{QStringLiteral("uno"), QStringLiteral("due")};
    EXPECT_EQ(TextFile::line(lines, 1), QStringLiteral("uno"));
    EXPECT_EQ(TextFile::line(lines, 2), QStringLiteral("due"));
    EXPECT_EQ(TextFile::line(lines, 3), QString());
    EXPECT_EQ(TextFile::line(lines, 0), QString());
}
