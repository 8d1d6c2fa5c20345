#pragma once

// For the tests on a real display: the main window shown and past its late
// start, which runs 200 ms after the first show, and a person's mouse on the
// plan view and the main toolbar.

#include <QMouseEvent>
#include <QTest>
#include <QToolBar>

#include <cmath>

#include "mainwindow/MainToolbar.h"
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

// The plan widget's point of a plan position in centimetres.
inline QPoint HmPlanPoint(CHmMainWindow* window, double x, double y)
{
    const CHmAppCore* core = HM_GetCore();
    return QPoint(static_cast<int>(std::lround(core->m_nLeftMarginPix + x * core->m_dZoom)),
                  static_cast<int>(std::lround(core->m_nTopMarginPix + y * core->m_dZoom))) +
           window->GetViewOrigin();
}

inline void HmMoveTo(QWidget* plan, const QPoint& at, Qt::MouseButtons held = Qt::NoButton)
{
    QMouseEvent move(QEvent::MouseMove, at, plan->mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(plan, &move);
}

inline void HmClickAt(QWidget* plan, const QPoint& at)
{
    HmMoveTo(plan, at);
    QTest::mouseClick(plan, Qt::LeftButton, Qt::NoModifier, at);
    QTest::qWait(20);
}

// A press, a move in steps and a release, as a hand drags.
inline void HmDragOnPlan(QWidget* plan, const QPoint& from, const QPoint& to)
{
    HmMoveTo(plan, from);
    QTest::mousePress(plan, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 8; ++step)
    {
        HmMoveTo(plan, from + (to - from) * step / 8, Qt::LeftButton);
        QTest::qWait(10);
    }
    QTest::mouseRelease(plan, Qt::LeftButton, Qt::NoModifier, to);
    QTest::qWait(50);
}

// Presses a command's button on a toolbar (the main one, the context one)
// with the mouse; a command no toolbar shows runs as its menu entry would.
// False when it is not there or not enabled.
inline bool HmPressCommand(CHmMainWindow* window, int code)
{
    CHmAction* action = window->GetMainToolbar()->FindAction(code);
    if (!action || !action->isEnabled())
    {
        action = nullptr;
        for (QToolBar* bar : window->findChildren<QToolBar*>())
            for (QAction* candidate : bar->actions())
                if (auto* hm = dynamic_cast<CHmAction*>(candidate);
                    hm && hm->GetCode() == code && hm->isEnabled() && hm->isVisible())
                    action = hm;
    }
    if (!action)
        for (CHmAction* candidate : window->findChildren<CHmAction*>())
            if (candidate->GetCode() == code && candidate->isEnabled())
                action = candidate;
    if (!action)
        return false;
    QWidget* button = nullptr;
    for (QToolBar* bar : window->findChildren<QToolBar*>())
        if (QWidget* w = bar->widgetForAction(action); w && w->isVisible() && bar->isVisible())
            button = w;
    if (button && action->isVisible())
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    else
        action->trigger();
    QTest::qWait(20);
    return true;
}
