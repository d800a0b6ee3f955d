/*
 * Turns record set contents into export text. exportValue formats a single value.
 * interoRecordSetLines builds the text file from a fixed header and a string of rows already
 * joined. spreadsheetLines builds semicolon-separated lines, quoting each cell through cell, which
 * itself goes through exportValue. None of these functions keeps state between calls.
 */
#include "recordform/RecordsetExport.h"

#include "platform/Formats.h"

#include <QDate>
#include <QDateTime>

namespace orvia {

QString exportValue(const QVariant &value)
{
    // Null is tested before the type, so a Null of any type, a date or a number included, exports
    // as an empty text.
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return platform::Formats::number(value.toDouble());
    case QMetaType::QDate:
        return platform::Formats::date(value.toDate());
    // The date part is formatted like a plain date and is followed by a 24-hour time with seconds.
    // A value at five past two in the afternoon, nine seconds, ends in " 14:05:09".
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        return platform::Formats::date(dateTime.date()) + QLatin1Char(' ')
               + dateTime.time().toString(QStringLiteral("HH:mm:ss"));
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Vero") : QStringLiteral("Falso");
    default:
        return value.toString();
    }
}

QStringList interoRecordSetLines(const QStringList &columnNames, const QString &rawRows)
{
    // The banner is one blank followed by 70 asterisks, and it is used both above and below the
    // two notes.
    const QString banner = QLatin1Char(' ') + QString(70, QLatin1Char('*'));
    QStringList lines = {
        banner,
        QStringLiteral(" Testo da importare in ExCell per Incolonnarlo o elaborarlo."),
        QStringLiteral(" Prima di Aprire Excell, Cancella queste prime 5 righe. "),
        banner,
    };
    QString names;
    for (const QString &name : columnNames)
        names += name + QStringLiteral("; ");
    lines << names << QStringLiteral(" ");

    // The raw text is read back as its file would be: a line ends at a
    // carriage return or at a CR LF pair; the file ends with a further CR LF.
    const QString raw = rawRows + QStringLiteral("\r\n");
    QString line;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c != QLatin1Char('\r')) {
            line += c;
            continue;
        }
        lines << line;
        line.clear();
        // Only an LF that directly follows a CR is swallowed; a lone LF stays inside the line.
        if (i + 1 < raw.size() && raw.at(i + 1) == QLatin1Char('\n'))
            ++i;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

namespace {

QString cell(const QVariant &value)
{
    QString text = exportValue(value);
    // Only these four characters trigger quoting. For example, a;b becomes "a;b", and a value
    // holding x"y becomes "x""y".
    if (text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\r'))
        || text.contains(QLatin1Char('\n'))) {
        text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        text = QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text;
}

} // namespace

QStringList spreadsheetLines(const QStringList &columnNames, const QList<QVariantList> &rows)
{
    QStringList names;
    for (const QString &name : columnNames)
        names << cell(name);
    // The header goes through cell too, so a column name holding a semicolon or a quote is quoted
    // like any value.
    QStringList lines = {names.join(QLatin1Char(';'))};
    for (const QVariantList &row : rows) {
        QStringList cells;
        for (const QVariant &value : row)
            cells << cell(value);
        lines << cells.join(QLatin1Char(';'));
    }
    return lines;
}

} // namespace orvia
