/*
 * Maps declared column types to an AdoType and a size, converts values typed for a field into the
 * form its column keeps, and converts them to and from the stored form. convertForColumn checks
 * and converts input, throwing a ValueRefused Error whose text begins with RefusedLead;
 * readValueRefusal takes such a text apart again. storageValue turns dates into ISO text and
 * booleans into 1 or 0. valueFromStorage reads stored values back by the column's type, parsing
 * dates with the same parser as input.
 */
#include "db/ColumnType.h"

#include "db/Error.h"
#include "db/RawText.h"
#include "db/TextAsRead.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace orvia::db {

namespace {

const QString RefusedLead = QStringLiteral("Valore non ammesso nel campo ");

Error refused(const QString &fieldName, const QString &why)
{
    return Error(Error::ValueRefused, RefusedLead + fieldName + QStringLiteral(": ") + why);
}

// A number typed with "." or "," as the decimal mark.
bool parseNumber(const QString &text, double &number)
{
    // Only when the text has no '.' is ',' taken as the decimal mark: "3,5" gives 3.5, while
    // "1.234,5" keeps its comma and fails.
    QString plain = text.trimmed();
    if (!plain.contains(QLatin1Char('.')))
        plain.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    number = plain.toDouble(&ok);
    // A result that is not finite is refused as well.
    return ok && std::isfinite(number);
}

double toNumber(const QVariant &value, const QString &fieldName)
{
    double number = 0;
    // True counts as -1 and false as 0, so a boolean put into a number column becomes -1 or 0.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? -1 : 0;
    if (value.typeId() == QMetaType::QString) {
        if (!parseNumber(value.toString(), number))
            throw refused(fieldName, quotedValue(value.toString()) + QStringLiteral(" non è un numero."));
        return number;
    }
    bool ok = false;
    number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        throw refused(fieldName, quotedValue(value.toString()) + QStringLiteral(" non è un numero."));
    return number;
}

qlonglong toInteger(double number, qlonglong low, qlonglong high, const QString &fieldName)
{
    const double rounded = std::nearbyint(number); // halves to even: 2.5 gives 2, 3.5 gives 4
    // high + 1 is compared rather than high: the largest 64-bit integer has no
    // double of its own and would round up to 2^63, which no qlonglong holds.
    if (rounded < double(low) || rounded >= double(high) + 1.0) {
        // The message shows the number before rounding, with up to 15 significant digits. For
        // example, 300 in a BYTE column gives "300 è fuori dall'intervallo da 0 a 255.".
        throw refused(fieldName, QStringLiteral("%1 è fuori dall'intervallo da %2 a %3.")
                                     .arg(number, 0, 'g', 15)
                                     .arg(low)
                                     .arg(high));
    }
    return qlonglong(rounded);
}

QVariant dateValue(const QDateTime &dateTime)
{
    // A date-time at midnight is kept as a plain QDate, so a date typed with "00:00" equals the
    // same date typed without a time.
    if (dateTime.time() == QTime(0, 0))
        return QVariant(dateTime.date());
    return QVariant(dateTime);
}

// Day first (dd/MM/yyyy) or ISO, each with an optional time.
QVariant parseDate(const QString &text)
{
    static const QRegularExpression dayFirst(
        QStringLiteral(R"(^(\d{1,2})[/.-](\d{1,2})[/.-](\d{4})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
    static const QRegularExpression iso(
        QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2}))?(?:\.\d+)?)?$)"));
    // Both patterns allow an optional time with optional seconds. The ISO pattern also accepts
    // fractional seconds, which are matched but dropped.
    const QString trimmed = text.trimmed();
    int year = 0, month = 0, day = 0;
    // Day-first is tried first, with '/', '.' or '-' as separators, which may be mixed. A text
    // starting with a four-digit year cannot match it.
    QRegularExpressionMatch match = dayFirst.match(trimmed);
    if (match.hasMatch()) {
        day = match.captured(1).toInt();
        month = match.captured(2).toInt();
        year = match.captured(3).toInt();
    } else {
        match = iso.match(trimmed);
        if (!match.hasMatch())
            return QVariant();
        year = match.captured(1).toInt();
        month = match.captured(2).toInt();
        day = match.captured(3).toInt();
    }
    // QDate rejects days that do not exist, such as day 31 in month 2, and the result is then a
    // null QVariant.
    const QDate date(year, month, day);
    if (!date.isValid())
        return QVariant();
    if (match.captured(4).isEmpty())
        return QVariant(date);
    // Missing seconds are captured as empty text, which toInt turns into 0. An hour above 23 makes
    // the time invalid.
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    if (!time.isValid())
        return QVariant();
    return dateValue(QDateTime(date, time));
}

QVariant toBoolean(const QVariant &value, const QString &fieldName)
{
    if (value.typeId() == QMetaType::QString) {
        // Words are compared trimmed and in lower case. Any other text, such as "1" or "2,5", goes
        // through toNumber and is true when not zero; a text that is not a number is refused.
        const QString text = value.toString().trimmed().toLower();
        static const QStringList yes = {QStringLiteral("true"), QStringLiteral("vero"), QStringLiteral("sì"),
                                        QStringLiteral("si"), QStringLiteral("yes"), QStringLiteral("on")};
        static const QStringList no = {QStringLiteral("false"), QStringLiteral("falso"), QStringLiteral("no"),
                                       QStringLiteral("off")};
        if (yes.contains(text))
            return QVariant(true);
        if (no.contains(text))
            return QVariant(false);
    }
    return QVariant(toNumber(value, fieldName) != 0);
}

} // namespace

bool isTextType(int adoType)
{
    return adoType == AdoType::VarWChar || adoType == AdoType::LongVarWChar;
}

ValueRefusal readValueRefusal(const QString &description)
{
    // The field name is the run of non-blank characters after the lead. A name containing a blank
    // does not match, so the whole description comes back with an empty field.
    static const QRegularExpression inField(QRegularExpression::escape(RefusedLead) + QStringLiteral("(\\S+): (.*)$"));
    const QRegularExpressionMatch match = inField.match(description);
    if (!match.hasMatch())
        return {QString(), description};
    return {match.captured(1), match.captured(2)};
}

QString quotedValue(const QString &value)
{
    qsizetype length = 0;
    // The shown part stops at QuotedLength characters or at the first line break, whichever comes
    // first. An ellipsis marks any cut, so a multi-line text shows only its first line.
    while (length < value.size() && length < QuotedLength && value.at(length) != QLatin1Char('\r')
           && value.at(length) != QLatin1Char('\n'))
        ++length;
    const QString shown = length < value.size() ? value.left(length) + QChar(0x2026) : value;
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

bool isNullValue(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

ColumnType ColumnType::fromDeclared(const QString &declared)
{
    // The name is letters, underscores and blanks. The first number in brackets is the size and
    // anything after it is ignored: "DECIMAL(10,2)" gives name DECIMAL and size 10.
    static const QRegularExpression shape(QStringLiteral(R"(^\s*([A-Za-z_ ]*?)\s*(?:\(\s*(\d+)[^)]*\))?\s*$)"));
    const QRegularExpressionMatch match = shape.match(declared);
    // A declaration the pattern does not fit, such as one with a digit in its name, is taken whole
    // as the name with size 0, and so ends up as a 255-character text.
    const QString name = match.hasMatch() ? match.captured(1).toUpper() : declared.trimmed().toUpper();
    const int size = match.hasMatch() && !match.captured(2).isEmpty() ? match.captured(2).toInt() : 0;

    ColumnType column;
    if (name == QLatin1String("COUNTER") || name == QLatin1String("AUTOINCREMENT")) {
        column = {AdoType::Integer, 4, true};
    } else if (name == QLatin1String("LONG") || name == QLatin1String("INTEGER") || name == QLatin1String("INT")) {
        column = {AdoType::Integer, 4, false};
    } else if (name == QLatin1String("SHORT") || name == QLatin1String("SMALLINT")) {
        column = {AdoType::SmallInt, 2, false};
    } else if (name == QLatin1String("BYTE") || name == QLatin1String("TINYINT")) {
        column = {AdoType::UnsignedTinyInt, 1, false};
    } else if (name == QLatin1String("SINGLE") || name == QLatin1String("REAL")) {
        column = {AdoType::Single, 4, false};
    } else if (name == QLatin1String("DOUBLE") || name == QLatin1String("FLOAT") || name == QLatin1String("NUMERIC")
               || name == QLatin1String("DECIMAL") || name == QLatin1String("DOUBLE PRECISION")) {
        column = {AdoType::Double, 8, false};
    } else if (name == QLatin1String("CURRENCY") || name == QLatin1String("MONEY")) {
        column = {AdoType::Currency, 8, false};
    } else if (name == QLatin1String("DATETIME") || name == QLatin1String("DATE") || name == QLatin1String("TIMESTAMP")) {
        column = {AdoType::Date, 8, false};
    } else if (name == QLatin1String("YESNO") || name == QLatin1String("BIT") || name == QLatin1String("BOOLEAN")) {
        column = {AdoType::Boolean, 2, false};
    } else if (name == QLatin1String("MEMO") || name == QLatin1String("LONGTEXT")
               || (name == QLatin1String("TEXT") && size == 0)) {
        // TEXT without a size is a memo. TEXT(100) falls through to the last branch as a
        // 100-character text.
        column = {AdoType::LongVarWChar, MemoSize, false};
    } else if (name == QLatin1String("BLOB") || name == QLatin1String("LONGBINARY")) {
        column = {AdoType::LongVarBinary, std::numeric_limits<int>::max(), false};
    } else {
        // VARCHAR(n), TEXT(n), CHAR(n) and anything unknown: text.
        column = {AdoType::VarWChar, size > 0 ? size : 255, false};
    }
    return column;
}

QVariant convertForColumn(const ColumnType &column, const QString &fieldName, const QVariant &value)
{
    if (isNullValue(value))
        return QVariant();
    // A blank text clears a number, date or boolean field instead of being refused; a text field
    // keeps it as typed.
    const bool blankText = value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty();
    if (blankText && !isTextType(column.type))
        return QVariant();

    switch (column.type) {
    case AdoType::VarWChar:
    case AdoType::LongVarWChar: {
        // A text given as the file holds it (a name read in other bytes)
        // stays so, to be stored as those bytes; its length is as it shows.
        const bool asHeld = rawTextOf(value) != nullptr;
        QString text;
        if (asHeld)
            text = TextAsRead::fromStored(value).shown;
        else if (value.typeId() == QMetaType::QDate)
            text = value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        else if (value.typeId() == QMetaType::Double)
            text = QString::number(value.toDouble(), 'g', 15);
        else
            text = value.toString();
        // A date becomes dd/MM/yyyy text and a real becomes text with 15 significant digits before
        // the length is checked against the defined size.
        if (text.size() > column.definedSize) {
            throw refused(fieldName, QStringLiteral("il testo è lungo %1 caratteri, al massimo %2.")
                                         .arg(text.size())
                                         .arg(column.definedSize));
        }
        return asHeld ? value : QVariant(text);
    }
    case AdoType::Integer:
        // Each integer type rounds halves to even and refuses what its range cannot hold. For a
        // BYTE column, "255,6" rounds to 256 and is refused, while "-0,4" gives 0.
        return QVariant(int(toInteger(toNumber(value, fieldName), std::numeric_limits<int>::min(),
                                      std::numeric_limits<int>::max(), fieldName)));
    case AdoType::SmallInt:
        return QVariant(int(toInteger(toNumber(value, fieldName), -32768, 32767, fieldName)));
    case AdoType::UnsignedTinyInt:
        return QVariant(int(toInteger(toNumber(value, fieldName), 0, 255, fieldName)));
    case AdoType::BigInt:
        return QVariant(toInteger(toNumber(value, fieldName), std::numeric_limits<qlonglong>::min(),
                                  std::numeric_limits<qlonglong>::max(), fieldName));
    case AdoType::Single:
        // The value is rounded through float: 0.1 is kept as 0.100000001490116.
        return QVariant(double(float(toNumber(value, fieldName))));
    case AdoType::Double:
        return QVariant(toNumber(value, fieldName));
    case AdoType::Currency:
        // Currency keeps four decimals: 1.23456 times 10000 rounds to 12346, then divides back to
        // 1.2346.
        return QVariant(std::nearbyint(toNumber(value, fieldName) * 10000.0) / 10000.0);
    case AdoType::Date: {
        // A valid QDate is kept and a valid QDateTime goes through dateValue. Anything else is
        // read as text by parseDate, and a text it cannot read is refused.
        if (value.typeId() == QMetaType::QDate && value.toDate().isValid())
            return value;
        if (value.typeId() == QMetaType::QDateTime && value.toDateTime().isValid())
            return dateValue(value.toDateTime());
        const QVariant date = parseDate(value.toString());
        if (!date.isValid())
            throw refused(fieldName, quotedValue(value.toString()) + QStringLiteral(" non è una data."));
        return date;
    }
    case AdoType::Boolean:
        return toBoolean(value, fieldName);
    default:
        return value;
    }
}

QVariant storageValue(const QVariant &value)
{
    // A date is stored as yyyy-MM-dd and a date-time as yyyy-MM-dd HH:mm:ss, both of which
    // parseDate's ISO pattern reads back. Milliseconds are dropped, and a midnight time is stored
    // as the date alone, as dateValue does.
    if (isNullValue(value))
        return QVariant();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return QVariant(value.toDate().toString(Qt::ISODate));
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        if (dateTime.time() == QTime(0, 0))
            return QVariant(dateTime.date().toString(Qt::ISODate));
        return QVariant(dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    case QMetaType::Bool:
        return QVariant(value.toBool() ? 1 : 0);
    default:
        return value;
    }
}

QVariant valueFromStorage(const ColumnType &column, QVariant stored)
{
    if (isNullValue(stored))
        return QVariant();
    switch (column.type) {
    case AdoType::Integer:
    case AdoType::SmallInt:
    case AdoType::UnsignedTinyInt: {
        // A stored qlonglong that fits an int becomes int, the type convertForColumn produces for
        // these columns. Any other value is returned as read.
        if (stored.typeId() != QMetaType::LongLong)
            return stored;
        const qlonglong number = stored.toLongLong();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            return stored;
        return QVariant(int(number));
    }
    case AdoType::Single:
    case AdoType::Double:
    case AdoType::Currency:
        if (stored.typeId() == QMetaType::LongLong)
            return QVariant(stored.toDouble());
        return stored;
    case AdoType::Date: {
        if (stored.typeId() != QMetaType::QString)
            return stored;
        // A text that parseDate cannot read is returned as the string, not refused.
        const QVariant date = parseDate(stored.toString());
        return date.isValid() ? date : stored;
    }
    case AdoType::Boolean:
        if (stored.typeId() == QMetaType::LongLong || stored.typeId() == QMetaType::Double)
            return QVariant(stored.toDouble() != 0);
        return stored;
    case AdoType::VarWChar:
    case AdoType::LongVarWChar:
        if (stored.typeId() == QMetaType::QString || stored.typeId() == QMetaType::QByteArray)
            return stored;
        // A value of another kind in a text column, such as a number, is returned as its text.
        return QVariant(stored.toString());
    default:
        return stored;
    }
}

} // namespace orvia::db
