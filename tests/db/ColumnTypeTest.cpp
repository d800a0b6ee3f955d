/*
 * Tests how ColumnType::fromDeclared maps a declared column type to an ADO type number, a defined
 * size and the autonumber flag. It also tests convertForColumn, which converts a value to a
 * column's type or throws an Error numbered ValueRefused whose description names the field.
 * Further cases check that storageValue and valueFromStorage round-trip dates and booleans, that
 * the 64-bit integer range is checked exactly, and that quotedValue keeps at most one line of a
 * quoted value. Refused cases catch the Error, and a value that is accepted instead is reported
 * with ADD_FAILURE.
 */
#include "db/ColumnType.h"
#include "db/Error.h"

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace orvia::db;

TEST(ColumnType, declaredTypes_mapToAdoNumbersAndSizes)
{
    // Parsing ignores case and spaces, as "varchar ( 7 )" shows, and the length in parentheses
    // becomes the defined size. Only COUNTER is marked autonumber.
    struct Case { const char *declared; int type; int size; bool autoNumber; } cases[] = {
        {"COUNTER", AdoType::Integer, 4, true},         {"LONG", AdoType::Integer, 4, false},
        {"SHORT", AdoType::SmallInt, 2, false},         {"BYTE", AdoType::UnsignedTinyInt, 1, false},
        {"SINGLE", AdoType::Single, 4, false},          {"DOUBLE", AdoType::Double, 8, false},
        {"CURRENCY", AdoType::Currency, 8, false},      {"DATETIME", AdoType::Date, 8, false},
        {"YESNO", AdoType::Boolean, 2, false},          {"VARCHAR(50)", AdoType::VarWChar, 50, false},
        {"varchar ( 7 )", AdoType::VarWChar, 7, false}, {"MEMO", AdoType::LongVarWChar, MemoSize, false},
    };
    for (const auto &c : cases) {
        const ColumnType column = ColumnType::fromDeclared(QString::fromLatin1(c.declared));
        EXPECT_EQ(column.type, c.type) << c.declared;
        EXPECT_EQ(column.definedSize, c.size) << c.declared;
        EXPECT_EQ(column.autoNumber, c.autoNumber) << c.declared;
    }
}

TEST(ColumnType, assignment_convertsOrRefuses)
{
    // Both "3,25" and "3.25" read as 3.25. An empty text into DOUBLE is accepted as an empty
    // QVariant, while "abc" is refused. LONG turns 2.5 into 2 and 3.5 into 4, which is consistent
    // with rounding halves to even. CURRENCY keeps four decimals, so 1.23456 becomes 1.2346.
    struct Case { const char *declared; QVariant value; QVariant expected; bool refused; } cases[] = {
        {"DOUBLE", QStringLiteral("3,25"), 3.25, false},
        {"DOUBLE", QStringLiteral("3.25"), 3.25, false},
        {"DOUBLE", QStringLiteral("abc"), {}, true},
        {"DOUBLE", QStringLiteral(""), {}, false},
        {"LONG", 2.5, 2, false},
        {"LONG", 3.5, 4, false},
        {"LONG", QStringLiteral("12"), 12, false},
        {"LONG", 3e10, {}, true},
        {"BYTE", 256, {}, true},
        {"BYTE", -1, {}, true},
        {"SHORT", -32768, -32768, false},
        {"CURRENCY", 1.23456, 1.2346, false},
        {"YESNO", QStringLiteral("Vero"), true, false},
        {"YESNO", 0, false, false},
        {"YESNO", QStringLiteral("forse"), {}, true},
        {"DATETIME", QStringLiteral("5/1/2024"), QDate(2024, 1, 5), false},
        {"DATETIME", QStringLiteral("2024-01-05"), QDate(2024, 1, 5), false},
        {"DATETIME", QStringLiteral("05/01/2024 08:30"), QDateTime(QDate(2024, 1, 5), QTime(8, 30)), false},
        {"DATETIME", QStringLiteral("2024-13-01"), {}, true},
        {"DATETIME", QDateTime(QDate(2024, 1, 5), QTime(0, 0)), QDate(2024, 1, 5), false},
        {"VARCHAR(3)", QStringLiteral("abc"), QStringLiteral("abc"), false},
        {"VARCHAR(3)", QStringLiteral("abcd"), {}, true},
        {"VARCHAR(10)", 2.5, QStringLiteral("2.5"), false},
        {"VARCHAR(10)", QStringLiteral(""), QStringLiteral(""), false},
        {"MEMO", QString(1000, QLatin1Char('x')), QString(1000, QLatin1Char('x')), false},
    };
    for (const auto &c : cases) {
        // The trace shows the declared type and the value, so a failing row among the many cases
        // can be found.
        SCOPED_TRACE(std::string(c.declared) + " <- " + c.value.toString().toStdString());
        const ColumnType column = ColumnType::fromDeclared(QString::fromLatin1(c.declared));
        // A refused case must throw. The catch checks the error number and that the description
        // names the field passed in, "Campo".
        if (c.refused) {
            try {
                convertForColumn(column, QStringLiteral("Campo"), c.value);
                ADD_FAILURE() << "accepted";
            } catch (const Error &error) {
                EXPECT_EQ(error.number(), Error::ValueRefused);
                EXPECT_TRUE(error.description().contains(QStringLiteral("Campo")));
            }
        } else {
            // For DATETIME, "5/1/2024" is read day-first as 5 January. A value at midnight, even
            // one given as a QDateTime, comes back as a QDate, while one with a time stays a
            // QDateTime. "2024-13-01" is refused because there is no month 13.
            EXPECT_EQ(convertForColumn(column, QStringLiteral("Campo"), c.value), c.expected);
        }
    }
}

TEST(ColumnType, storedForms_roundTrip)
{
    const ColumnType date = ColumnType::fromDeclared(QStringLiteral("DATETIME"));
    const QDateTime moment(QDate(2024, 3, 9), QTime(14, 5, 7));
    // Dates are stored as ISO text, a date with a time as "yyyy-MM-dd HH:mm:ss", and true as 1.
    // Given the column type, valueFromStorage turns them back, so YESNO reads 1LL as true.
    EXPECT_EQ(storageValue(QDate(2024, 3, 9)), QVariant(QStringLiteral("2024-03-09")));
    EXPECT_EQ(storageValue(moment), QVariant(QStringLiteral("2024-03-09 14:05:07")));
    EXPECT_EQ(valueFromStorage(date, storageValue(moment)), QVariant(moment));
    EXPECT_EQ(storageValue(true), QVariant(1));
    EXPECT_EQ(valueFromStorage(ColumnType::fromDeclared(QStringLiteral("YESNO")), 1LL), QVariant(true));
}

// An integer expression too large for LONG reads as a 64-bit column; a value
// assigned to it is range-checked like the narrower integers, never wrapped.
TEST(ColumnType, bigInteger_acceptsTheSixtyFourBitRangeAndRefusesBeyondIt)
{
    // The BigInt column is built directly rather than from a declaration.
    const ColumnType big{AdoType::BigInt, 8, false};
    const qlonglong lowest = std::numeric_limits<qlonglong>::min();
    // std::ldexp(1.0, 63) is 2^63, one past the largest qlonglong, so it is refused. 2^63 - 1024
    // is the largest double below it, since doubles there are 1024 apart, so it is accepted. -2^63
    // is exactly the lowest qlonglong, and -2^63 - 2048 is the next double below it, so it is
    // refused. Texts such as "1e20" are range-checked the same way as doubles.
    struct Case { QVariant value; QVariant expected; } cases[] = {
        {QStringLiteral("12"), 12LL},
        {2.5, 2LL},
        {-9.2e18, qlonglong(-9200000000000000000LL)},
        {std::ldexp(1.0, 63) - 1024.0, qlonglong(std::ldexp(1.0, 63) - 1024.0)},
        {-std::ldexp(1.0, 63), lowest},
        {QStringLiteral("1e20"), {}},
        {QStringLiteral("-1e20"), {}},
        {std::ldexp(1.0, 63), {}},
        {-std::ldexp(1.0, 63) - 2048.0, {}},
        {1e300, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        // An invalid expected value marks a case that must be refused.
        if (c.expected.isValid()) {
            EXPECT_EQ(convertForColumn(big, QStringLiteral("Totale"), c.value), c.expected);
            continue;
        }
        try {
            convertForColumn(big, QStringLiteral("Totale"), c.value);
            ADD_FAILURE() << "accepted";
        } catch (const Error &error) {
            EXPECT_EQ(error.number(), Error::ValueRefused);
            // The refusal quotes the whole qlonglong range, from its minimum to its maximum.
            EXPECT_TRUE(error.description().contains(
                QStringLiteral("da -9223372036854775808 a 9223372036854775807")))
                << error.description().toStdString();
        }
    }
}

// A typed value a refusal quotes is at most one line of it, cut with "…":
// a text pasted into a box, however long, never makes a box taller than the
// screen. The refusal of a column quotes it so, and still names its field.
TEST(ColumnType, quotedValue_isAtMostOneLineOfTheValue)
{
    // sixty holds exactly QuotedLength characters, the longest value that is quoted whole. One
    // more character is cut and followed by "…".
    const QString sixty(QuotedLength, QLatin1Char('7'));
    const struct
    {
        QString value;
        QString quoted;
    } cases[] = {
        {QStringLiteral("12abc"), QStringLiteral("\"12abc\"")},
        {QString(), QStringLiteral("\"\"")},
        {sixty, QLatin1Char('"') + sixty + QLatin1Char('"')},
        {sixty + QLatin1Char('8'), QLatin1Char('"') + sixty + QStringLiteral("…\"")},
        {QString(3779, QLatin1Char('x')), QLatin1Char('"') + QString(QuotedLength, QLatin1Char('x')) + QStringLiteral("…\"")},
        {QStringLiteral("80\r\n90"), QStringLiteral("\"80…\"")},
        {QStringLiteral("80\n90"), QStringLiteral("\"80…\"")},
    };
    // A line break ends the quote at the first line, with "…" added even when the text is short.
    // This holds for "\r\n" and for "\n" alike.
    for (const auto &c : cases)
        EXPECT_EQ(quotedValue(c.value).toStdString(), c.quoted.toStdString());

    // The pasted text is 300 copies of one line ending in CRLF, and it is not a number.
    const QString pasted = QStringLiteral("Mela e pera\r\n").repeated(300);
    try {
        convertForColumn({AdoType::Double, 8, false}, QStringLiteral("quantita"), pasted);
        ADD_FAILURE() << "taken";
    } catch (const Error &error) {
        // readValueRefusal splits the description back into its field and its reason. The reason
        // quotes only the first line of the pasted text.
        const ValueRefusal refusal = readValueRefusal(error.description());
        EXPECT_EQ(refusal.field.toStdString(), "quantita");
        EXPECT_EQ(refusal.reason.toStdString(), "\"Mela e pera…\" non è un numero.");
    }
}
