#pragma once

// For the tests on a real display: the main window shown and past its late
// start, which runs 200 ms after the first show.

#include <QTest>

#include "mainwindow/MainWindowTestSupport.h"

inline bool HmShowPastLateStart(CHmWindowUnderTest& window, int width, int height)
{
    window->resize(width, height);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.Window()))
        return false;
    QTest::qWait(500);
    return true;
}
