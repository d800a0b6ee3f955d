#include "app/ContatoreRev.h"

#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "platform/Val.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace orvia::ContatoreRev {

qint64 successivo(const QString &line)
{
    const double value = platform::Val(line);
    // Below 2^53 a double holds every whole number, so Val's reading is exact.
    constexpr double exactLimit = 9007199254740992.0;
    if (std::abs(value) < exactLimit)
        return std::llround(value + 1.0);
    // Beyond it only a count the program wrote itself can stand in the file:
    // its digits are read as a whole number so that the next count is exact.
    static const QRegularExpression leadingWhole(QStringLiteral("^[ \\t]*([+-]?[0-9]+)"));
    bool ok = false;
    const qint64 whole = leadingWhole.match(line).captured(1).toLongLong(&ok);
    if (!ok || whole == std::numeric_limits<qint64>::max())
        return 1;
    return whole + 1;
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
