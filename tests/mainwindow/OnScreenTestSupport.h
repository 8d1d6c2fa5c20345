#pragma once

// For the tests on a real display: the main window shown and past its late
// start, which runs 200 ms after the first show, and a person's mouse on the
// plan view and the main toolbar.

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QProcess>
#include <QTimer>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <functional>

#include "document/Floor.h"
#include "library/LibraryForm.h"
#include "mainwindow/MainRenderArea.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/MainWindowTestSupport.h"

// A window manager for the test's display, so that windows get frames and
// the focus as on a desktop; stopped with the test.
class CHmTestWindowManager
{
public:
    CHmTestWindowManager()
    {
        m_Process.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        m_bStarted = m_Process.waitForStarted(5000);
        if (m_bStarted)
            QTest::qWait(800);
    }
    ~CHmTestWindowManager()
    {
        if (!m_bStarted)
            return;
        m_Process.terminate();
        if (!m_Process.waitForFinished(5000))
            m_Process.kill();
        m_Process.waitForFinished(2000);
    }
    bool Started() const { return m_bStarted; }

private:
    QProcess m_Process;
    bool m_bStarted = false;
};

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
        for (QAction* plain : window->findChildren<QAction*>())
            if (auto* candidate = dynamic_cast<CHmAction*>(plain);
                candidate && candidate->GetCode() == code && candidate->isEnabled())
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

// Clicks, as a hand does, the entry that the function picks in the next
// popup menu that comes up. Whether it clicked one, and whether that entry
// was enabled.
class CHmMenuClicker
{
public:
    explicit CHmMenuClicker(std::function<bool(QAction*)> pick) : m_fnPick(std::move(pick))
    {
        m_Watch.setInterval(10);
        QObject::connect(&m_Watch, &QTimer::timeout, [this] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* action : menu->actions())
                if (m_fnPick(action))
                {
                    m_Watch.stop();
                    m_bClicked = true;
                    m_bEnabled = action->isEnabled();
                    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
                    return;
                }
        });
        m_Watch.start();
    }
    bool Clicked() const { return m_bClicked; }
    bool ClickedEnabled() const { return m_bClicked && m_bEnabled; }

private:
    std::function<bool(QAction*)> m_fnPick;
    QTimer m_Watch;
    bool m_bClicked = false;
    bool m_bEnabled = false;
};

// Types the words into the library panel's search and drags the item whose
// caption is the one wanted (else the first found) onto the plan at the
// place in centimetres. The index of the placed object, or -1.
inline int HmDragFromLibrary(CHmMainWindow* window, const QString& words, const QString& caption, double x,
                             double y)
{
    CHmLibraryForm* panel = window->m_pLibraryForm;
    auto* search = panel ? panel->findChild<QLineEdit*>("EdLibSearch") : nullptr;
    auto* list = panel ? panel->findChild<QListWidget*>("LibView") : nullptr;
    if (!search || !list)
        return -1;
    search->setFocus();
    search->selectAll();
    QTest::keyClick(search, Qt::Key_Delete);
    QTest::keyClicks(search, words);
    if (!list->isVisible() || list->count() == 0)
        return -1;
    QListWidgetItem* item = list->item(0);
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text() == caption)
            item = list->item(row);
    list->scrollToItem(item);

    CHmMainRenderArea* view = window->GetRenderArea();
    const QPoint target = HmPlanPoint(window, x, y);
    CHmFloor* floor = HM_GetCore()->m_pProject->GetFloor();
    const auto used = [floor] {
        return std::count_if(floor->m_Parts.begin(), floor->m_Parts.end(), [](const CHmPart& p) { return p.m_bUsed; });
    };
    const auto before = used();
    // The list starts a drag of its own once the pointer has moved; its
    // loop delivers the drop to the plan view and is left with Escape.
    bool dropped = false;
    QTimer::singleShot(300, [&]() {
        QMimeData data;
        QDropEvent drop(QPointF(target), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        if (drop.source() != list)
            return;
        QDragEnterEvent enter(target, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &enter);
        QApplication::sendEvent(view, &drop);
        dropped = true;
        QTest::keyClick(list, Qt::Key_Escape);
    });
    const QPoint start = list->visualItemRect(item).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::NoModifier, start);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(list->viewport(), start + QPoint(12 * step, 6 * step));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, start + QPoint(48, 24));
    QTest::qWait(400);
    if (!dropped)
    {
        // The display gave the drag no loop of its own: the plan view gets
        // the drop as it would from the list.
        list->setCurrentItem(item);
        view->DropFromList(list, QPointF(target));
    }
    QTest::qWait(50);
    return used() == before + 1 ? HM_GetCore()->m_nFirstSelected : -1;
}
