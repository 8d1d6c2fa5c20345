// Test main for every test program, on the offscreen platform unless the
// caller chose another; the programs for a virtual X server (built with
// VELLOMAR_TEST_XVFB) take its windows when there is a display, as ctest runs
// them. The core's tests need fonts, text drawing and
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

namespace {
// Never destroyed: destroying it unloads Qt's picture plugins, and the leak
// check at exit then trips over the thread storage they leave behind. It
// stays reachable through this pointer, so it is no leak.
HmTestApplication* g_pTestApplication = nullptr;
} // namespace

#if __has_include("plan/PlanBandsQt.h")
#include "plan/PlanBandsQt.h"
#define VELLOMAR_TEST_BAND_THREADS 1
#endif

int main(int argc, char** argv)
{
#ifdef VELLOMAR_TEST_XVFB
    // The offscreen platform keeps a GL window's surface at its first size.
    const char* platform = std::getenv("DISPLAY") ? "xcb" : "offscreen";
#else
    const char* platform = "offscreen";
#endif
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", platform, 1);
    ::testing::InitGoogleTest(&argc, argv);
    static int appArgc = argc;
    g_pTestApplication = new HmTestApplication(appArgc, argv);
    const int result = RUN_ALL_TESTS();
#if VELLOMAR_TEST_BAND_THREADS
    // Their per-thread caches are freed only when they end.
    HM_StopBandThreads();
#endif
    return result;
}
