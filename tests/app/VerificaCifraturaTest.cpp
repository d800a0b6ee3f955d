/*
 * Checks that versioneCifratura returns a non-empty version string whose first character is a
 * digit.
 */
#include "app/VerificaCifratura.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

TEST(VerificaCifratura, theLinkedEngineAnswersItsCipherVersion)
{
    const QString version = versioneCifratura();
    EXPECT_FALSE(version.isEmpty()) << "the program would refuse to start on this build";
    EXPECT_TRUE(version.front().isDigit()) << version.toStdString();
}

} // namespace
} // namespace orvia
