#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace orvia {

// The error text handed to a logger: "number * description".
QString errorText(long number, const QString &description);

// The six lines one logged error appends to a window's error file: a rule of
// 98 "-", "Log errore  " with the date and time, the rule again,
// "Procedura : " with the label, the error text and an empty line.
QStringList errorRecordLines(const QDateTime &when, const QString &label, const QString &text);

// The first summary of an error on the message line:
// "Procedura " + label + " - Errore:" + number.
QString errorSummary(const QString &label, long number);

} // namespace orvia
