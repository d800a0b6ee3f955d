/*
 * Reads a written page back into bytes and CR LF lines for the tests, and parses its meal select
 * lists.
 */
#include "WrittenPage.h"

#include "platform/TextFile.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace orvia::pagetest {

WrittenPage readWrittenPage(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        // An unreadable file gives an empty page, so callers see no lines.
        return {};
    }
    WrittenPage page{file.readAll(), {}};
    // "a \r\nb \r\n" splits into "a \r", "b \r" and "", which gives two lines. Text after the last
    // LF is never added.
    const QList<QByteArray> pieces = page.bytes.split('\n');
    EXPECT_TRUE(pieces.last().isEmpty()) << "the page does not end with CR LF";
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        const QByteArray &piece = pieces[i];
        EXPECT_TRUE(piece.endsWith('\r')) << "line " << i + 1 << " ends with a bare LF";
        const QByteArray text = piece.chopped(piece.endsWith('\r') ? 1 : 0);
        EXPECT_FALSE(text.contains('\r')) << "line " << i + 1 << " holds a bare CR";
        page.lines << platform::TextFile::decode(text);
    }
    return page;
}

QMap<QString, ListContent> readMealLists(const QStringList &lines)
{
    static const QRegularExpression select(QStringLiteral("<select size=\"1\" name=\"(\\w+)\">"));
    static const QRegularExpression option(
        QStringLiteral("^<option value=\"([^\"]*)\">([^<]*)</option> $"));
    static const QRegularExpression marker(QStringLiteral("^ ?// [^<>]+ $"));
    static const QString listEnd = QStringLiteral("              &nbsp; ");

    QMap<QString, ListContent> lists;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch opening = select.match(lines[i]);
        if (!opening.hasMatch())
            continue;
        // A repeated name adds to the same list and moves selectLine to the later opening.
        ListContent &list = lists[opening.captured(1)];
        list.selectLine = int(i + 1);
        // Stops at listEnd or at the end of the page; the outer ++i then steps past listEnd.
        for (++i; i < lines.size() && lines[i] != listEnd; ++i) {
            const QRegularExpressionMatch item = option.match(lines[i]);
            if (item.hasMatch())
                list.options.append({item.captured(1), item.captured(2)});
            else if (marker.match(lines[i]).hasMatch())
                list.markers << lines[i];
            else
                list.otherLines << lines[i];
        }
    }
    return lists;
}

} // namespace orvia::pagetest
