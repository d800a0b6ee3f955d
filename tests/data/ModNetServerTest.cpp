/*
 * Table-driven tests for the text, number, ID and user-level helpers, and for two readings the
 * application context makes from its profile fields. The string and level tests need no database.
 * The NuovoId test works on a FixtureDb connection and checks every failing path as well as the
 * normal one. Each table streams its input on failure, so a broken row names itself.
 */
#include "data/ModNetServer.h"

#include "fixtures/FixtureDb.h"
#include "data/TestContext.h"
#include "db/Connection.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

// One row of the width table: the input, the width asked for, and the exact string expected.
struct FissaCase
{
    QString text;
    int width;
    QString expected;
};

TEST(FissaLunghezza, cutsOrFillsToExactlyTheWidth)
{
    // Short text is padded on the right ("abc", 5 gives "abc" plus two spaces) and long text is
    // cut ("abc", 2 gives "ab"). A width of zero or below gives an empty string, and an empty
    // input with width 3 gives three spaces. The accented word is cut like any other.
    const FissaCase cases[] = {
        {QStringLiteral("abc"), 5, QStringLiteral("abc  ")},
        {QStringLiteral("abc"), 2, QStringLiteral("ab")},
        {QStringLiteral("abc"), 3, QStringLiteral("abc")},
        {QStringLiteral("abc"), 0, QString()},
        {QString(), 3, QStringLiteral("   ")},
        {QStringLiteral("abc"), -4, QString()},
        {QStringLiteral("perchè"), 4, QStringLiteral("perc")},
    };
    for (const FissaCase &c : cases)
        EXPECT_EQ(FissaLunghezza(c.text, c.width), c.expected) << c.text.toStdString() << " / " << c.width;
}

TEST(ConvertiAccenti, turnsVowelApostrophesIntoAccentsAndTheRestIntoTypographicOnes)
{
    // An apostrophe after a vowel becomes that vowel with a grave accent, in the vowel's own case
    // ("E'" gives "È"). Any other apostrophe becomes the typographic one. In "a''" the first
    // apostrophe joins the "a" and the second, with no vowel before it, stays as ’.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("perche'"), QStringLiteral("perchè")},
        {QStringLiteral("E' l'ora"), QStringLiteral("È l’ora")},
        {QStringLiteral("po'"), QStringLiteral("pò")},
        {QStringLiteral("a''"), QStringLiteral("à’")},
        {QStringLiteral("citta' U' I' O' A' i' u'"), QStringLiteral("città Ù Ì Ò À ì ù")},
        {QStringLiteral("pane e burro"), QStringLiteral("pane e burro")},
        {QStringLiteral("x'y"), QStringLiteral("x’y")},
    };
    for (const auto &[text, expected] : cases) {
        const QString result = ConvertiAccenti(text);
        EXPECT_EQ(result, expected) << text.toStdString();
        // Whatever the input, no straight apostrophe is left in the result.
        EXPECT_FALSE(result.contains(u'\''));
    }
}

TEST(SoloCifre, acceptsOnlyDigitsPointsAndCommas)
{
    // The empty string is accepted, and so is any mix of points and commas, even "..". A minus
    // sign, a space, a letter and non-ASCII digits are each refused.
    const std::pair<QString, bool> cases[] = {
        {QStringLiteral("12,5"), true}, {QStringLiteral("1.234"), true}, {QStringLiteral(".."), true},
        {QString(), true},              {QStringLiteral("-3"), false},   {QStringLiteral("1 2"), false},
        {QStringLiteral("12a"), false}, {QStringLiteral("١٢"), false},   {QStringLiteral("7"), true},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(SoloCifre(text), expected) << text.toStdString();
}

TEST(NuovoId, answersTheHighestIdPlusOneOrZero)
{
    FixtureDb fixture;
    db::Connection &cn = *fixture.connection();
    // 0 is the answer both for an empty table and for every failure below, so a caller cannot tell
    // the two apart.
    EXPECT_EQ(NuovoId(&cn, QStringLiteral("CategorieMaster")), 0) << "an empty table gives 0, not 1";
    cn.execute(QStringLiteral("INSERT INTO CategorieMaster (ID, categorie) VALUES (?, ?)"), {41, QStringLiteral("Frutta")});
    cn.execute(QStringLiteral("INSERT INTO CategorieMaster (ID, categorie) VALUES (?, ?)"), {7, QStringLiteral("Pane")});
    // The answer is the highest ID plus one, 41 + 1, not the last ID inserted (7).
    EXPECT_EQ(NuovoId(&cn, QStringLiteral("CategorieMaster")), 42);
    EXPECT_EQ(NuovoId(&cn, QStringLiteral("NoSuchTable")), 0);
    // A table name with a second statement appended answers 0, the same as a table that does not
    // exist.
    EXPECT_EQ(NuovoId(&cn, QStringLiteral("CategorieMaster; DROP TABLE Pesi")), 0);
    EXPECT_EQ(NuovoId(nullptr, QStringLiteral("CategorieMaster")), 0);
    cn.close();
    EXPECT_EQ(NuovoId(&cn, QStringLiteral("CategorieMaster")), 0);
}

// The context's starting level fails both checks. Level 3 passes the first check but not the
// second, and level 4 passes both, so each check asks for a level strictly above its number.
TEST(LivelloUtente, levelTestsAnswerFalseAtTheStartLevelAndFollowAnInjectedOne)
{
    testing::TestContext t;
    EXPECT_FALSE(LivelloOltre2(t.ctx));
    EXPECT_FALSE(LivelloOltre3(t.ctx));
    t.ctx.LivelloUtente = 3;
    EXPECT_TRUE(LivelloOltre2(t.ctx));
    EXPECT_FALSE(LivelloOltre3(t.ctx));
    t.ctx.LivelloUtente = 4;
    EXPECT_TRUE(LivelloOltre3(t.ctx));
}

TEST(AppContext, readsDailyTargetsWithEitherDecimalMarkAndTellsTwoMembersByName)
{
    // Either a comma or a point is read as the decimal mark, and text that is not a number gives
    // an empty optional. A second name made only of spaces counts as no second member.
    testing::TestContext t;
    t.ctx.KcalGiornaliere1 = QStringLiteral("1598,75");
    t.ctx.KcalGiornaliere2 = QStringLiteral("2200.5");
    EXPECT_DOUBLE_EQ(t.ctx.kcalGiornaliere(1).value(), 1598.75);
    EXPECT_DOUBLE_EQ(t.ctx.kcalGiornaliere(2).value(), 2200.5);
    t.ctx.KcalGiornaliere1 = QStringLiteral("mille");
    EXPECT_FALSE(t.ctx.kcalGiornaliere(1).has_value());
    t.ctx.Nome2 = QStringLiteral("   ");
    EXPECT_FALSE(t.ctx.dueMembri());
    t.ctx.Nome2 = QStringLiteral("Bruno");
    EXPECT_TRUE(t.ctx.dueMembri());
}

} // namespace
} // namespace orvia
