#pragma once

#include <QString>
#include <QStringList>

namespace orvia {

// The two pages written to Documenti/Orvia.html: the whole calorie calculator
// and the short one that holds only the daily-need calculator.
enum class PageForm { Full, Short };

// A page line's text after its indentation of blanks, which the browser
// ignores but the file keeps.
inline QString indented(int blanks, const QString &text)
{
    return QString(blanks, QLatin1Char(' ')) + text;
}

// A prose cell: the opening tag shares its line with the first piece of
// prose, the other pieces follow one a line, and the last ends the cell.
inline QStringList proseCell(int tagBlanks, const QString &openingTag, int proseBlanks,
                             const QStringList &prose)
{
    QStringList lines;
    for (qsizetype i = 0; i < prose.size(); ++i) {
        QString text = prose[i];
        if (i == prose.size() - 1)
            text += QStringLiteral("</td>");
        lines << (i == 0 ? indented(tagBlanks, openingTag + text) : indented(proseBlanks, text));
    }
    return lines;
}

} // namespace orvia
