#include <QApplication>
#include <QtGlobal>
#include <clocale>
#include <gtest/gtest.h>

// Test discovery runs this binary outside CTest's environment, so the
// offscreen platform is set here and not only in the CTest properties.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
