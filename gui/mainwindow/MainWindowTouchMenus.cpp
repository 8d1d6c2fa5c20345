// The touch menus and the mover pad as the window's commands run them: the
// menu points at the button that opened it, the pad sits at the top right of
// the plan view.

#include "mainwindow/MainWindow.h"

#include <QToolBar>
#include <QToolButton>

#include "mainwindow/MainRenderArea.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/TouchMenuOtherDlg.h"
#include "mainwindow/TouchMoverDlg.h"

QWidget* CHmMainWindow::TouchMenuAnchor(int code) const
{
    if (!m_pMainToolbar)
        return nullptr;
    QWidget* anchor = nullptr;
    if (code == 72 || code == 144)
    {
        QToolBar* bar = code == 72 ? m_pFloorToolbar : m_pContextToolbar;
        if (CHmAction* action = m_pMainToolbar->FindAction(code); action && bar)
            anchor = bar->widgetForAction(action);
    }
    else
        anchor = m_pMainToolbar->ToolButtonForAction(code);
    // A hidden button has no place to point from.
    return anchor && anchor->isVisible() ? anchor : nullptr;
}

void CHmMainWindow::ShowTouchMenu(int code)
{
    QWidget* anchor = TouchMenuAnchor(code);
    CHmTouchMenuOtherDlg menu(static_cast<EHmMainToolbarButtonCode>(code), anchor, this);
    ShowDialogAsPopover(&menu, anchor);
}

void CHmMainWindow::ShowTouchMoverPad()
{
    CHmTouchMoverDlg pad(this);
    if (m_pScrollArea)
    {
        const QRect plan = m_pScrollArea->geometry();
        const QPoint inWindow(plan.x() + plan.width() - pad.width() - 40, plan.y() + 20);
        // The pad is a window of its own, placed in screen coordinates.
        pad.move(m_pScrollArea->parentWidget()->mapToGlobal(inWindow));
    }
    pad.exec();
}
