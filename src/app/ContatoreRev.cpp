#include "app/ContatoreRev.h"

#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"

#include <limits>

namespace orvia::ContatoreRev {

qint64 successivo(const QString &line)
{
    qsizetype i = 0;
    while (i < line.size() && (line[i] == u' ' || line[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == u'-' || line[i] == u'+')) {
        negative = line[i] == u'-';
        ++i;
    }
    const qsizetype digitsStart = i;
    while (i < line.size() && line[i].isDigit() && line[i].unicode() < 128)
        ++i;
    bool ok = true;
    qint64 whole = digitsStart == i ? 0 : line.mid(digitsStart, i - digitsStart).toLongLong(&ok);
    if (!ok)
        return 1;
    // Half or more of a fraction rounds the magnitude up.
    if (i + 1 < line.size() && line[i] == u'.' && line[i + 1] >= u'5' && line[i + 1] <= u'9') {
        if (whole == std::numeric_limits<qint64>::max())
            return 1;
        ++whole;
    }
    const qint64 value = negative ? -whole : whole;
    if (value == std::numeric_limits<qint64>::max())
        return 1;
    return value + 1;
}

qint64 incrementa(const platform::ProgramFolder &folder)
{
    QString line;
    if (folder.exists(Percorso)) {
        try {
            line = platform::TextFile::line(platform::TextFile::readLines(folder.path(Percorso)), 1);
        } catch (const platform::FileError &) {
            line.clear();
        }
    }
    const qint64 count = successivo(line);
    try {
        platform::TextFile::writeLines(folder.path(Percorso), {QString::number(count)});
    } catch (const platform::FileError &) {
        // The caption still shows the count of this resize.
    }
    return count;
}

} // namespace orvia::ContatoreRev
