// The touch layout of the window: tool buttons sized for a finger on
// touch-only devices and for the pointer elsewhere.

#include "mainwindow/MainWindow.h"

#include <QToolBar>
#include <QToolButton>

#include "foundation/AppHelper.h"
#include "mainwindow/MainToolbar.h"

void CHmMainWindow::AdaptToolbarForTouch(QToolBar* toolbar, int normalSize, int touchSize)
{
    if (!toolbar)
        return;
    const int chosen = g_pAppHelper->IsTouchOnlyDevice() ? touchSize : normalSize;
    const int size = static_cast<int>(CHmMainToolbar::DpiScaleFactor() * chosen);
    for (QAction* action : toolbar->actions())
        if (auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action)))
            button->setFixedSize(size, size);
}
