// Test main for every test program, on the offscreen platform unless the
// caller chose another. The core's tests need fonts, text drawing and
// pictures, so a QGuiApplication; only the programs that test widgets are
// built with VELLOMAR_TEST_WIDGETS and get a QApplication.
#ifdef VELLOMAR_TEST_WIDGETS
#include <QApplication>
using HmTestApplication = QApplication;
#else
#include <QGuiApplication>
using HmTestApplication = QGuiApplication;
#endif
#include <gtest/gtest.h>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    HmTestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
