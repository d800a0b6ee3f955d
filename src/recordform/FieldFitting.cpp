/*
 * Checks bound text boxes against the field table before a record is saved. fitFields walks the
 * boxes, sending text-like values through a length rule that may cut them and digit-only values
 * through numericFits. numericFits leans on wholeInRange for whole types and on readsAsDate for
 * dates. The walk stops at the first box that cannot fit.
 */
#include "recordform/FieldFitting.h"

#include "data/ModNetServer.h"
#include "db/ColumnType.h"
#include "platform/Formats.h"
#include "recordform/TypeCode.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>
#include <cmath>
#include <limits>

namespace orvia {

namespace {

bool wholeInRange(const QString &text, qint64 low, qint64 high)
{
    // More than 18 characters is refused before parsing; any 18 digits fit a qint64, so toLongLong
    // cannot overflow. Any non-digit, a sign, point or comma included, is refused as well.
    if (text.isEmpty() || text.size() > 18)
        return false;
    for (QChar c : text) {
        if (!c.isDigit())
            return false;
    }
    const qint64 value = text.toLongLong();
    return value >= low && value <= high;
}

} // namespace

bool readsAsDate(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{1,2})/(\d{1,2})/(\d{4}|\d{2})(?: (\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return false;
    int year = m.captured(3).toInt();
    // Two-digit years pivot at 30: "29" reads as 2029, "30" as 1930.
    if (m.captured(3).size() == 2)
        year += year < 30 ? 2000 : 1900;
    if (!QDate(year, m.captured(2).toInt(), m.captured(1).toInt()).isValid())
        return false;
    if (m.captured(4).isEmpty())
        return true;
    // Missing seconds read as 0, and QTime rejects hour 24 or minute 60.
    return QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt()).isValid();
}

bool numericFits(int adoType, const QString &text)
{
    if (text.isEmpty())
        return true; // an empty box stores Null
    switch (adoType) {
    case db::AdoType::SmallInt:
        return wholeInRange(text, -32768, 32767);
    case db::AdoType::Integer:
        return wholeInRange(text, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    case db::AdoType::UnsignedTinyInt:
        return wholeInRange(text, 0, 255);
    case db::AdoType::Single: {
        const auto value = platform::Formats::parseNumber(text);
        return value && std::isfinite(*value) && std::abs(*value) <= std::numeric_limits<float>::max();
    }
    case db::AdoType::Double: {
        const auto value = platform::Formats::parseNumber(text);
        return value && std::isfinite(*value);
    }
    case db::AdoType::Currency: {
        const auto value = platform::Formats::parseNumber(text);
        // A NaN fails this comparison, and so does infinity, so no separate finiteness test is
        // needed.
        return value && std::abs(*value) <= 922337203685477.5807;
    }
    case db::AdoType::Boolean:
        return text == QLatin1String("0") || text == QLatin1String("1") || text == QLatin1String("-1");
    case db::AdoType::Date:
        return readsAsDate(text);
    default:
        return true;
    }
}

FitResult fitFields(const FieldTable *table, const std::vector<FitBox> &boxes)
{
    FitResult result;
    if (!table) {
        result.outcome = FitResult::Outcome::GaveUp;
        // With no boxes there is no index to name, so the index is -1.
        result.boxIndex = boxes.empty() ? -1 : boxes.front().index;
        return result;
    }
    for (const FitBox &box : boxes) {
        const FieldRow *row = table->find(box.dataField);
        if (!row)
            continue;
        const QChar letter = typeLetter(row->typeCode);
        const bool textual = letter == QLatin1Char('T') || letter == QLatin1Char('M')
                             || db::isTextType(box.columnType);
        if (textual || !SoloCifre(box.text)) {
            if (box.text.size() <= row->definedSize)
                continue;
            // An overlong text that is not a date is cut to the column size and the walk goes on;
            // the cut is recorded only in the result.
            if (!readsAsDate(box.text)) {
                result.cuts.push_back({box.index, box.text.left(row->definedSize), int(row->definedSize)});
                continue;
            }
            // An overlong date of up to 10 characters, such as dd/MM/yyyy, is left whole; a longer
            // one, which carries a time, stops the walk with the date icon.
            if (box.text.size() > 10) {
                result.outcome = FitResult::Outcome::Stopped;
                result.boxIndex = box.index;
                result.icon = FitNotice::DateIcon;
                return result;
            }
            continue;
        }
        if (letter == QLatin1Char('Z'))
            continue;
        if (!numericFits(box.columnType, box.text)) {
            result.outcome = FitResult::Outcome::Stopped;
            result.boxIndex = box.index;
            result.icon = FitNotice::NumberIcon;
            return result;
        }
    }
    return result;
}

} // namespace orvia
