#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace orvia {

// The text a value is exported as: numbers with a decimal comma, dates as
// dd/MM/yyyy (with the time when there is one), yes/no as "Vero" or
// "Falso", Null as an empty text.
QString exportValue(const QVariant &value);

// The lines of `InteroRecordSet.txt`: two banner lines around two notes,
// the column names each followed by "; ", a line of one blank, then the raw
// rows (values separated by ";", each row ended by a carriage return) cut
// into lines at every CR or CR LF, and an empty last line.
QStringList interoRecordSetLines(const QStringList &columnNames, const QString &rawRows);

// The lines of the spreadsheet file: the column names, then one line per
// row, values separated by ";". A value holding ";", a quote or a line break
// is quoted, its quotes doubled, so that it stays one cell.
QStringList spreadsheetLines(const QStringList &columnNames, const QList<QVariantList> &rows);

} // namespace orvia
