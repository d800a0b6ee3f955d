/*
 * Tests the checks used to fit text boxes into table fields. CodiceTipo maps a type number to a
 * two-letter code, and readsAsDate tells apart the date texts it accepts. numericFits checks a
 * value against the range of a type number. fitFields goes through the boxes in order against a
 * FieldTable. It cuts overlong text for text fields and stops at the first box whose value fails,
 * keeping the cuts made before it. fieldTableMaxLength gives a length only for the first TT row
 * whose name matches exactly.
 */
#include "recordform/FieldFitting.h"
#include "recordform/FieldLimits.h"
#include "recordform/TypeCode.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

TEST(CodiceTipo, mapsEveryListedNumber_andOthersToZZ)
{
    // Both 10 and 202 give TT. Unlisted numbers, including 0, 9, 17, 203 and -1, give ZZ.
    const std::pair<int, const char *> cases[] = {
        {1, "BO"},  {2, "NB"},  {3, "NI"},  {4, "NL"},   {5, "NC"},   {6, "NS"}, {7, "ND"},  {8, "DD"},
        {10, "TT"}, {11, "LL"}, {12, "MM"}, {15, "GG"},  {202, "TT"}, {0, "ZZ"}, {9, "ZZ"}, {17, "ZZ"},
        {203, "ZZ"}, {-1, "ZZ"},
    };
    for (const auto &[number, code] : cases)
        EXPECT_EQ(CodiceTipo(qint16(number)), QLatin1String(code)) << number;
    // typeLetter gives the code's first letter.
    EXPECT_EQ(typeLetter(QStringLiteral("TT")), QLatin1Char('T'));
    EXPECT_EQ(typeLetter(QStringLiteral("ZZ")), QLatin1Char('Z'));
}

TEST(ReadsAsDate, acceptsDayMonthYearWithOptionalTime_only)
{
    // Day, month and year go between slashes, and each part may have one or two digits. An
    // optional hh:mm or hh:mm:ss follows exactly one space. Impossible dates or hours are refused,
    // as are other separators and partial dates.
    const std::pair<const char *, bool> cases[] = {
        {"12/05/2021", true},       {"1/5/21", true},          {"12/05/2021 10:30", true},
        {"12/05/2021 10:30:15", true}, {"31/02/2021", false},  {"2021-05-12", false},
        {"12/05/2021 25:00", false}, {"12.05.2021", false},    {"", false},
        {"12/05", false},           {"12/05/2021  10:30", false},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(readsAsDate(QString::fromUtf8(text)), expected) << text;
}

TEST(NumericFits, goesByTheColumnsRealType)
{
    struct Case
    {
        int type;
        const char *text;
        bool fits;
    };
    // The bounds tried are the edges of the signed 16-bit and 32-bit ranges and of 0–255, and for
    // 11 only 0 and 1 pass. Empty text fits, and a comma is accepted as the decimal mark. The
    // value 1e39 fails for type 4 but fits for type 5.
    const Case cases[] = {
        {2, "32767", true},        {2, "32768", false},       {2, "12.5", false},
        {3, "2147483647", true},   {3, "2147483648", false},  {3, "", true},
        {17, "255", true},         {17, "256", false},        {4, "3,5", true},
        {4, "1.2.3", false},       {4, "1000000000000000000000000000000000000000", false},
        {5, "1000000000000000000000000000000000000000", true}, {5, "1,2,3", false},
        {6, "922337203685477", true}, {6, "922337203685478", false},
        {11, "0", true},           {11, "1", true},           {11, "2", false},
        {7, "12", false},          {202, "123456", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(numericFits(c.type, QString::fromLatin1(c.text)), c.fits) << c.type << " " << c.text;
}

class FittingTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Alimento and Nota are text fields of length 50 and 8, Kcal is NI, and Codice's type
        // letter is Z.
        table.add({QStringLiteral("Alimento"), QStringLiteral("TT"), 50});
        table.add({QStringLiteral("Nota"), QStringLiteral("TT"), 8});
        table.add({QStringLiteral("Kcal"), QStringLiteral("NI"), 4});
        table.add({QStringLiteral("Codice"), QStringLiteral("ZZ"), 1});
    }

    FieldTable table;
};

TEST_F(FittingTable, sixtyCharactersIntoFifty_areCutAndLimited)
{
    const QString text(60, QLatin1Char('x'));
    // The cut reports the box index, the first 50 characters and the limit, and the outcome is
    // still Fitted.
    const FitResult r = fitFields(&table, {{2, QStringLiteral("Alimento"), text, 202}});
    EXPECT_EQ(r.outcome, FitResult::Outcome::Fitted);
    ASSERT_EQ(r.cuts.size(), 1u);
    EXPECT_EQ(r.cuts[0].index, 2);
    EXPECT_EQ(r.cuts[0].text, text.left(50));
    EXPECT_EQ(r.cuts[0].maxLength, 50);
}

TEST_F(FittingTable, dateTexts_inASizeEightColumn)
{
    // This 10-character date passes the length-8 text field uncut, while the same date with a time
    // stops at that box with the date icon.
    const FitResult date = fitFields(&table, {{3, QStringLiteral("Nota"), QStringLiteral("12/05/2021"), 202}});
    EXPECT_EQ(date.outcome, FitResult::Outcome::Fitted);
    EXPECT_TRUE(date.cuts.empty());

    const FitResult withTime =
        fitFields(&table, {{3, QStringLiteral("Nota"), QStringLiteral("12/05/2021 10:30"), 202}});
    EXPECT_EQ(withTime.outcome, FitResult::Outcome::Stopped);
    EXPECT_EQ(withTime.boxIndex, 3);
    EXPECT_EQ(withTime.icon, FitNotice::DateIcon);
}

TEST_F(FittingTable, digitsInATextColumn_followTheTextRule)
{
    // Digits in a text field are cut like any text, not checked as a number.
    const FitResult r = fitFields(&table, {{3, QStringLiteral("Nota"), QStringLiteral("1234567890"), 202}});
    EXPECT_EQ(r.outcome, FitResult::Outcome::Fitted);
    ASSERT_EQ(r.cuts.size(), 1u);
    EXPECT_EQ(r.cuts[0].text, QStringLiteral("12345678"));
}

TEST_F(FittingTable, numericRefusal_stopsAtThatBox_afterEarlierCuts)
{
    // Box 2 is cut to 50. Box 4's eleven digits exceed the 32-bit range, so fitting stops there
    // and box 5, which would need a cut, is never reached.
    const FitResult r = fitFields(&table, {{2, QStringLiteral("Alimento"), QString(51, QLatin1Char('a')), 202},
                                           {4, QStringLiteral("Kcal"), QStringLiteral("99999999999"), 3},
                                           {5, QStringLiteral("Nota"), QString(9, QLatin1Char('b')), 202}});
    EXPECT_EQ(r.outcome, FitResult::Outcome::Stopped);
    EXPECT_EQ(r.boxIndex, 4);
    EXPECT_EQ(r.icon, FitNotice::NumberIcon);
    ASSERT_EQ(r.cuts.size(), 1u);
    EXPECT_EQ(r.cuts[0].index, 2);
}

TEST_F(FittingTable, boxesWithoutRow_orOfTypeZ_orDifferentCase_areLeftAlone)
{
    // Fibre has no row, "alimento" differs in case from the row's name, and Codice's type letter
    // is Z, so all three boxes pass unchanged.
    const FitResult r = fitFields(&table, {{6, QStringLiteral("Fibre"), QString(900, QLatin1Char('a')), 202},
                                           {7, QStringLiteral("alimento"), QString(60, QLatin1Char('a')), 202},
                                           {8, QStringLiteral("Codice"), QStringLiteral("9"), 17}});
    EXPECT_EQ(r.outcome, FitResult::Outcome::Fitted);
    EXPECT_TRUE(r.cuts.empty());
}

TEST(Fitting, withoutFieldTable_givesUpAtTheFirstBox)
{
    // Without a table, fitting gives up at once at the first box.
    const FitResult r = fitFields(nullptr, {{0, QStringLiteral("ID"), QStringLiteral("1"), 3}});
    EXPECT_EQ(r.outcome, FitResult::Outcome::GaveUp);
    EXPECT_EQ(r.boxIndex, 0);
}

TEST(FieldLimits, onlyTextRowsMatchedByExactName_giveALength)
{
    FieldTable table;
    table.add({QStringLiteral("Alimento"), QStringLiteral("TT"), 30});
    table.add({QStringLiteral("Alimento"), QStringLiteral("TT"), 10});
    table.add({QStringLiteral("Kcal"), QStringLiteral("NC"), 8});
    table.add({QStringLiteral("Note"), QStringLiteral("MM"), 0});
    // Of the two Alimento rows, the first one, with length 30, wins.
    EXPECT_EQ(fieldTableMaxLength(table, QStringLiteral("Alimento")), 30);
    EXPECT_EQ(fieldTableMaxLength(table, QStringLiteral("ALIMENTO")), std::nullopt);
    // The NC and MM rows give no length; only the TT row does.
    EXPECT_EQ(fieldTableMaxLength(table, QStringLiteral("Kcal")), std::nullopt);
    EXPECT_EQ(fieldTableMaxLength(table, QStringLiteral("Note")), std::nullopt);
}

} // namespace
} // namespace orvia
