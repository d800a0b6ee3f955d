/*
 * Checks that ContatoreRev::successivo gives one more than the number at the start of a line, and
 * 1 when there is none or it cannot grow.
 */
#include "app/ContatoreRev.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

TEST(ContatoreRev, nextCountFollowsTheNumberAtTheStartOfTheLine)
{
    // The cases "12.4" → 13 and "12.5" → 14 show rounding before adding one. "7e3" → 8 shows that
    // no exponent is read. 9223372036854775807 → 1 shows that a successor overflowing qint64
    // restarts at 1.
    const std::pair<QString, qint64> cases[] = {
        {QString(), 1},
        {QStringLiteral("41"), 42},
        {QStringLiteral("   7 volte"), 8},
        {QStringLiteral("12.6"), 14},
        {QStringLiteral("12.4"), 13},
        {QStringLiteral("12.5"), 14},
        {QStringLiteral("+3"), 4},
        {QStringLiteral("7e3"), 8},
        {QStringLiteral("9007199254740991"), 9007199254740992},
        {QStringLiteral("9007199254740993"), 9007199254740994},
        {QStringLiteral("abc"), 1},
        {QStringLiteral("4294967296"), 4294967297},
        {QStringLiteral("9223372036854775806"), 9223372036854775807},
        {QStringLiteral("9223372036854775807"), 1},
        {QStringLiteral("99999999999999999999"), 1},
    };
    for (const auto &[line, expected] : cases)
        EXPECT_EQ(ContatoreRev::successivo(line), expected) << line.toStdString();
}

} // namespace
} // namespace orvia
