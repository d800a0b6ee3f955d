/*
 * Table-driven tests check two helpers. cellText turns a stored value and its column type into the
 * text a cell shows, with a comma for decimals and day/month/year dates. sameValue matches two
 * bound values by number or by text without regard to case.
 */
#include "db/ColumnType.h"
#include "widgets/CellText.h"
#include "widgets/SameValue.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

using orvia::widgets::cellText;
using orvia::widgets::sameValue;

TEST(CellTextTest, valuesShowInTheProgramsFormats)
{
    struct Case
    {
        QVariant value;
        int type;
        const char *expected;
    };
    // A date-time at midnight shows only its day, while any other time adds hours, minutes and
    // seconds; an invalid value with type 0 shows as an empty text.
    const Case cases[] = {
        {QVariant(), 0, ""},
        {QVariant(1234.5), orvia::db::AdoType::Double, "1234,5"},
        {QVariant(-0.25), orvia::db::AdoType::Double, "-0,25"},
        {QVariant(double(0.1f)), orvia::db::AdoType::Single, "0,1"},
        {QVariant(42), orvia::db::AdoType::Integer, "42"},
        {QVariant(QDate(2024, 3, 5)), orvia::db::AdoType::Date, "05/03/2024"},
        {QVariant(QDateTime(QDate(2024, 3, 5), QTime(10, 30))), orvia::db::AdoType::Date, "05/03/2024 10:30:00"},
        {QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0))), orvia::db::AdoType::Date, "05/03/2024"},
        {QVariant(true), orvia::db::AdoType::Boolean, "Vero"},
        {QVariant(false), orvia::db::AdoType::Boolean, "Falso"},
        {QVariant(QStringLiteral("Pasta al pomodoro")), orvia::db::AdoType::VarWChar, "Pasta al pomodoro"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(cellText(c.value, c.type), QString::fromUtf8(c.expected));
    }
}

TEST(CellTextTest, boundValuesMatchByNumberOrByTextWithoutCase)
{
    struct Case
    {
        QVariant a;
        QVariant b;
        bool same;
    };
    // An invalid value matches nothing, not even another invalid one; a text that reads as no
    // number, such as "tre", does not match 3.
    const Case cases[] = {
        {3, qlonglong(3), true},
        {3, 3.0, true},
        {QStringLiteral("3"), 3, true},
        {QStringLiteral("Frutta"), QStringLiteral("FRUTTA"), true},
        {3, 4, false},
        {QStringLiteral("tre"), 3, false},
        {QVariant(), QVariant(), false},
        {QVariant(), 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.a.toString() + QStringLiteral(" ~ ") + c.b.toString()).toStdString());
        EXPECT_EQ(sameValue(c.a, c.b), c.same);
        // Each pair is tried in both orders, so the match must not depend on which value comes
        // first.
        EXPECT_EQ(sameValue(c.b, c.a), c.same);
    }
}
