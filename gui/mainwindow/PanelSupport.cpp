/*
 * Helpers that tie a panel to what surrounds it: its command's button on the main toolbar, its
 * dock, its place on the screen and its stored numbers. The window and its toolbar are looked up
 * on every call, so no pointer to them is kept here. DockState gives the code 0, 1 or 2 that
 * SaveDockWidth and DockWidthHint take, and those two read and write the widths in the shared
 * options.
 */
#include "mainwindow/PanelSupport.h"

#include <QDockWidget>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

#include <cstdio>

#include "app/AppCore.h"
#include "foundation/Options.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/MainWindow.h"

namespace hm_panels
{

CHmMainToolbar* MainToolbar()
{
    CHmMainWindow* window = CHmMainWindow::GetInstance();
    return window ? window->GetMainToolbar() : nullptr;
}

void CheckCommandButton(int code, bool check)
{
    if (CHmMainToolbar* bar = MainToolbar())
        bar->CheckButton(code, check);
}

bool IsAppExiting()
{
    return HM_GetCore()->m_bAppExiting;
}

// The array is filled from the front, so a failed read may already have changed it: "10~20~300"
// returns false with the first three numbers overwritten. The last "~" is not counted, so text
// without it still passes.
bool ReadFiveNumbers(const CHmString& text, int numbers[5])
{
    return std::sscanf(text.c_str(), "%d~%d~%d~%d~%d~", &numbers[0], &numbers[1], &numbers[2], &numbers[3],
                       &numbers[4]) == 5;
}

CHmString WriteFiveNumbers(int a, int b, int c, int d, int e)
{
    return CHmString(QString("%1~%2~%3~%4~%5~").arg(a).arg(b).arg(c).arg(d).arg(e));
}

void KeepRectInArea(int& x, int& y, int width, int height, const QRect& area)
{
    if (x < area.left())
        x = area.left();
    if (y < area.top())
        y = area.top();
    // left() + width() is used because QRect::right() lies one pixel short of it.
    if (x + width > area.left() + area.width())
        x = area.left() + area.width() - width;
    if (y + height > area.top() + area.height())
        y = area.top() + area.height() - height;
}

void KeepRectOnScreen(int& x, int& y, int width, int height, QWidget* widget)
{
    QScreen* screen = QGuiApplication::screenAt(QPoint(x, y));
    if (!screen && widget)
        screen = widget->screen();
    if (screen)
        KeepRectInArea(x, y, width, height, screen->availableGeometry());
}

QDockWidget* ParentDock(QWidget* panel)
{
    // setWidget() makes the dock the panel's direct parent, so one step up is enough.
    return panel ? qobject_cast<QDockWidget*>(panel->parentWidget()) : nullptr;
}

QDockWidget* WrapInDock(QWidget* panel, const char* objectName, Qt::DockWidgetAreas areas)
{
    auto* dock = new QDockWidget(panel->windowTitle(), CHmMainWindow::GetInstance());
    dock->setObjectName(objectName);
    dock->setWidget(panel);
    dock->setAllowedAreas(areas);
    dock->setContextMenuPolicy(Qt::CustomContextMenu);
    return dock;
}

void UncheckUnlessExiting(int code)
{
    if (!IsAppExiting())
        CheckCommandButton(code, false);
}

int DockState(QWidget* panel, int& x, int& y)
{
    QDockWidget* dock = ParentDock(panel);
    if (!dock)
        return 1;
    // Only a floating dock writes x and y; otherwise the caller's values stay as they were.
    if (dock->isFloating())
    {
        x = dock->x();
        y = dock->y();
        return 0;
    }
    auto* window = qobject_cast<QMainWindow*>(dock->parentWidget());
    if (window && window->dockWidgetArea(dock) == Qt::RightDockWidgetArea)
        return 2;
    return 1;
}

void SaveDockWidth(QWidget* panel, int state)
{
    QDockWidget* dock = ParentDock(panel);
    if (!dock || !dock->isVisible())
        return;
    CHmOptions* options = HM_GetOptions();
    // State 0 matches neither branch, so a floating panel's width never replaces a shared one.
    if (state == 1)
        options->nLeftDockWidth = panel->width();
    else if (state == 2)
        options->nRightDockWidth = panel->width();
}

int DockWidthHint(int state)
{
    const CHmOptions* options = HM_GetOptions();
    return state == 1 ? options->nLeftDockWidth : options->nRightDockWidth;
}

}  // namespace hm_panels
