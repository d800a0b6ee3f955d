#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace orvia::pagetest {

// A page file as written: its bytes and its lines, decoded from
// Windows-1252, each with its closing blanks and without its CR LF.
struct WrittenPage
{
    QByteArray bytes;
    QStringList lines;

    // Line n, counted from 1 as the page counts them.
    const QString &line(int n) const { return lines.at(n - 1); }
};

// Reads the page; a file that does not end with CR LF, or that holds a CR or
// LF outside a CR LF pair, fails the running test.
WrittenPage readWrittenPage(const QString &path);

// One option of a meal list.
struct ListOption
{
    QString code;
    QString name;
};

// What a meal list holds between its "<select>" line and its "&nbsp;" line.
struct ListContent
{
    int selectLine = 0;       // page line of the "<select ... name=...>" line
    QStringList markers;      // the group marker lines, as written
    QList<ListOption> options;
    QStringList otherLines;   // anything that is neither a marker nor an option
};

// Every meal list of a page by its name.
QMap<QString, ListContent> readMealLists(const QStringList &lines);

} // namespace orvia::pagetest
