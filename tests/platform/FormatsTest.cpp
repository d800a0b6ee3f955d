/*
 * Table-driven tests of Formats and Val. number writes a decimal comma with up to 15 significant
 * digits and no grouping, exponent or trailing zeros. parseNumber accepts comma or point and
 * returns nullopt for anything else. date and parseDate use day/month/year with four-digit years,
 * and parseDate also accepts ISO. Val reads a leading number and stops at the first other
 * character.
 */
#include "platform/Formats.h"
#include "platform/Val.h"

#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace Formats = orvia::platform::Formats;
using orvia::platform::Val;

namespace {

// Pairs a double with the exact text number() must write for it.
struct NumberText
{
    double value;
    const char *text;
};

struct TypedNumber
{
    const char *text;
    // nullopt means parseNumber must refuse the text.
    std::optional<double> value;
};

struct DateText
{
    const char *text;
    std::optional<QDate> date;
};

struct ValCase
{
    const char *text;
    double value;
};

} // namespace

TEST(FormatsTest, number_writesDecimalCommaWithoutGroupsExponentsOrTrailingZeros)
{
    // Negative zero is written with no sign, and 2/3 shows the rounding at 15 significant digits:
    // 0,666666666666667.
    const NumberText cases[] = {
        {1234.5, "1234,5"},
        {0.1, "0,1"},
        {0, "0"},
        {-0.0, "0"},
        {76.5, "76,5"},
        {-2.25, "-2,25"},
        {1000000, "1000000"},
        {123456789012345.0, "123456789012345"},
        {1234567890.12345, "1234567890,12345"},
        {0.1 + 0.2, "0,3"},        // 15 significant digits hide the binary error
        {2.0 / 3.0, "0,666666666666667"},
        {1e20, "100000000000000000000"},
        {0.00001234, "0,00001234"},
        {100.0, "100"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Formats::number(c.value), QString::fromUtf8(c.text)) << c.value;
}

TEST(FormatsTest, parseNumber_acceptsCommaOrPointAndRefusesAnythingElse)
{
    // One optional sign and one separator are accepted, with surrounding spaces and leading zeros.
    // Grouping ("1.234,5", "1 234"), exponents, hex, doubled signs and a lone sign or separator
    // are refused.
    const TypedNumber cases[] = {
        {"76.5", 76.5},   {"76,5", 76.5},  {" 76,5 ", 76.5}, {"-3", -3.0}, {"+3,25", 3.25},
        {",5", 0.5},      {"5,", 5.0},     {"0", 0.0},       {"007", 7.0},
        {"7a", std::nullopt},   {"", std::nullopt},      {" ", std::nullopt},    {"1.2.3", std::nullopt},
        {"1.234,5", std::nullopt}, {"1 234", std::nullopt}, {"1e3", std::nullopt}, {",", std::nullopt},
        {"-", std::nullopt},    {"--1", std::nullopt},   {"0x10", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Formats::parseNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(FormatsTest, numberThenParse_roundTripsFifteenDigits)
{
    // Each value has at most 15 significant digits, so the written text reads back to the
    // identical double.
    for (const double value : {1234.5, 0.1, 98765.4321, 123456789012345.0, -0.000123})
        EXPECT_EQ(Formats::parseNumber(Formats::number(value)), value) << value;
}

// Whatever number() writes, however large or small, parseNumber() reads back
// within the 15 digits written.
TEST(FormatsTest, numberThenParse_readsBackTheExtremesOfTheDoubleRange)
{
    const double largest = std::numeric_limits<double>::max();
    // Includes values whose 15-digit text rounds past the largest double; parseNumber must still
    // return a value for them.
    const double values[] = {
        largest,
        std::bit_cast<double>(0xffefffffffffffffULL), // the largest double, negative, as stored
        std::nextafter(largest, 0.0),
        1.797693134862315e308, // rounds up past the largest at 15 digits
        1.79769313486231e308,
        1e308,
        std::numeric_limits<double>::min(),
        std::numeric_limits<double>::denorm_min(),
        -1e-300,
    };
    for (const double value : values) {
        const QString text = Formats::number(value);
        const std::optional<double> back = Formats::parseNumber(text);
        ASSERT_TRUE(back.has_value()) << value << " written as " << text.toStdString();
        // The tolerance is relative: 1e-14 of the value. For denorm_min that product underflows to
        // zero, so the read-back must be exact.
        EXPECT_LE(std::fabs(*back - value), std::fabs(value) * 1e-14) << value;
    }
}

TEST(FormatsTest, date_isTwoDigitDayAndMonthAndFourDigitYear)
{
    EXPECT_EQ(Formats::date(QDate(2024, 3, 5)), QStringLiteral("05/03/2024"));
    EXPECT_EQ(Formats::date(QDate(1999, 12, 31)), QStringLiteral("31/12/1999"));
    // An invalid QDate is written as an empty string.
    EXPECT_EQ(Formats::date(QDate()), QString());
}

TEST(FormatsTest, parseDate_acceptsDayFirstAndIsoAndRefusesTheRest)
{
    // Day-first dates need '/' separators and a four-digit year, and allow one-digit day or month.
    // ISO dates need two-digit month and day. Impossible dates such as 29/02/2023 and trailing
    // text are refused.
    const DateText cases[] = {
        {"05/03/2024", QDate(2024, 3, 5)},
        {"5/3/2024", QDate(2024, 3, 5)},
        {"2024-03-05", QDate(2024, 3, 5)},
        {" 29/02/2024 ", QDate(2024, 2, 29)},
        {"29/02/2023", std::nullopt},
        {"31/04/2024", std::nullopt},
        {"05/03/24", std::nullopt},
        {"03-05-2024", std::nullopt},
        {"2024-3-5", std::nullopt},
        {"05.03.2024", std::nullopt},
        {"", std::nullopt},
        {"oggi", std::nullopt},
        {"05/03/2024x", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Formats::parseDate(QString::fromUtf8(c.text)), c.date) << c.text;
}

TEST(ValTest, readsTheLeadingNumberAndStopsAtTheFirstOtherCharacter)
{
    // Only a point counts as the decimal separator, so "12,5" gives 12. Leading spaces and tabs
    // are skipped, and empty or non-numeric text gives 0.
    const ValCase cases[] = {
        {"", 0},          {"abc", 0},        {"12", 12},      {"  12", 12},     {"12abc", 12},
        {"12.5", 12.5},   {"12.5.3", 12.5},  {"12,5", 12},    {"-7", -7},       {" +3.5kg", 3.5},
        {".5", 0.5},      {"5.", 5},         {"-", 0},        {"1 2", 1},       {"\t42", 42},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.value) << c.text;
}
