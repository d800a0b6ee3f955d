/*
 * Tells a plain SQLite file, an encrypted one and anything else apart, reading at most the first
 * kilobyte.
 */
#include "db/FileKind.h"

#include <QFile>
#include <array>

namespace orvia::db {

namespace {

constexpr char plainHeader[] = "SQLite format 3"; // followed by a zero byte: 16 bytes
constexpr qint64 blockSize = 512;
constexpr qint64 sampleSize = 1024;
constexpr int randomLookingValues = 200; // of 256 byte values in the sample

} // namespace

FileKind classifyFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileKind::NotADatabase;
    const qint64 size = file.size();
    const QByteArray sample = file.read(sampleSize);
    if (sample.size() >= 16 && sample.startsWith(QByteArray(plainHeader, 16)))
        return FileKind::PlainDatabase;
    // An encrypted file must be a whole number of 512-byte blocks and fill the 1024-byte sample;
    // anything else is not a database.
    if (size == 0 || size % blockSize != 0 || sample.size() < sampleSize)
        return FileKind::NotADatabase;
    std::array<bool, 256> seen{};
    int distinct = 0;
    for (const char c : sample) {
        bool &mark = seen[static_cast<uchar>(c)];
        if (!mark) {
            mark = true;
            ++distinct;
        }
    }
    // With 230 distinct byte values the sample passes the 200 threshold, while text using about 60
    // values fails it.
    return distinct >= randomLookingValues ? FileKind::Encrypted : FileKind::NotADatabase;
}

} // namespace orvia::db
