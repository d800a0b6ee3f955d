/*
 * Checks that TestServices builds a Services whose program folder is a fresh, existing, empty
 * directory and whose members reach the test doubles: a beep and a launch made through services
 * are counted by the doubles, and the clock gives the fixed day.
 */
#include "platform/testing/TestServices.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orvia::platform;
using orvia::platform::testing::TestServices;

TEST(TestServicesTest, servicesReachTheDoublesOverAFreshProgramFolder)
{
    TestServices t;
    Services &services = t.services;
    EXPECT_TRUE(QDir(services.folder.root()).exists());
    EXPECT_TRUE(QDir(services.folder.root()).isEmpty());
    EXPECT_EQ(&services.dialogs, &t.dialogs);

    services.feedback.beep();
    services.launcher.openText(services.folder.path(QStringLiteral("TESTI/Menu.txt")), {});
    EXPECT_EQ(t.feedback.beeps(), 1);
    ASSERT_EQ(t.launcher.launches().size(), 1u);
    // The launcher records the path that folder.path() built, which is the relative name joined
    // under the temporary directory.
    EXPECT_EQ(t.launcher.launches()[0].path, t.dir.path() + QStringLiteral("/TESTI/Menu.txt"));
    EXPECT_EQ(services.clock.today(), QDate(2024, 3, 15));
}
