#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <variant>

namespace orvia {

// A range of days, both ends included, as the window's two day texts give it.
struct DateRange
{
    QDate from;
    QDate to;

    // Both texts read as day texts (dd/MM/yyyy or d/M/yyyy); a text that is
    // not a date gives the message to show instead. The end may lie before
    // the start: such a range holds no day.
    static std::variant<DateRange, QString> parse(const QString &fromText, const QString &toText);

    bool isEmpty() const { return to < from; }
    bool contains(const QDate &day) const { return day >= from && day <= to; }
    qint64 dayCount() const { return isEmpty() ? 0 : from.daysTo(to) + 1; }

    // "column >= ? AND column < ?" over a DATETIME column, with params():
    // every stored value of the range, with or without a time of day.
    static QString condition(const QString &column);
    QVariantList params() const;
};

// A DATETIME column's stored text ("yyyy-MM-dd", with or without a time) as a
// date; invalid when it is not one.
QDate dateFromColumn(const QVariant &value);
// The stored text of a date without a time.
QString columnText(const QDate &date);

} // namespace orvia
