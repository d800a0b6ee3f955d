#include "platform/testing/BoxesStillWaiting.h"
#include "platform/testing/UnexpectedWindows.h"

#include <QApplication>
#include <QStandardPaths>
#include <QtGlobal>
#include <clocale>
#include <gtest/gtest.h>

// Test discovery and hand runs start this binary outside CTest's environment,
// so the offscreen platform and the source and share folders are set here.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("ORVIA_SOURCE_DIR"))
        qputenv("ORVIA_SOURCE_DIR", ORVIA_DEFAULT_SOURCE_DIR);
    if (qEnvironmentVariableIsEmpty("ORVIA_SHARE_DIR"))
        qputenv("ORVIA_SHARE_DIR", ORVIA_DEFAULT_SHARE_DIR);
    ::testing::InitGoogleTest(&argc, argv);
    // Last, so that its failures come before the printers' report of the test.
    ::testing::UnitTest::GetInstance()->listeners().Append(new orvia::platform::testing::BoxesStillWaiting);
    QApplication app(argc, argv);
    new orvia::platform::testing::UnexpectedWindows(app);
    // Nothing a test runs may touch the user's own program folder.
    QStandardPaths::setTestModeEnabled(true);
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
