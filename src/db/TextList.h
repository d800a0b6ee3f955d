#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace orvia::db {

// The texts of one column of many rows, kept in one block of UTF-8: a long
// list (the days of fifty years) is read without a string of its own per row,
// and each text is made when it is asked for. Copies share the block.
class TextList
{
public:
    qsizetype size() const { return m_ends.size(); }
    bool isEmpty() const { return m_ends.isEmpty(); }
    // The text at index; a null text where the value was Null.
    QString at(qsizetype index) const;
    QStringList toList() const;

    void appendUtf8(const char *chars, qsizetype bytes);
    void append(const QString &text);
    void appendNull();

private:
    QByteArray m_utf8;
    QList<qsizetype> m_ends;  // where each text ends in m_utf8
    QList<qsizetype> m_nulls; // the indexes of the Null values, ascending
};

} // namespace orvia::db
