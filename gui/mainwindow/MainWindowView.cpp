// The plan view and the status bar as the window and its callback reach them.

#include "mainwindow/MainWindow.h"

#include <QScrollBar>

#include "mainwindow/MainRenderArea.h"
#include "mainwindow/MainStatusBar.h"

// Creates the plan view and the status bar and forwards calls to them. The scroll area owns
// scrolling and the render area inside it does the painting. Apart from the two creating methods,
// each call copes with its widget not existing yet, so callers need not check first.
void CHmMainWindow::CreatePlanView()
{
    m_pScrollArea = new CHmMainScrollArea(this);
    m_pRenderArea = new CHmMainRenderArea(m_pScrollArea);
    setCentralWidget(m_pScrollArea);
    // Comes last, once the render area exists and the scroll area is in the window.
    m_pScrollArea->UpdateScrollbars();
}

void CHmMainWindow::CreateStatusBar()
{
    m_pStatusBar = new CHmMainStatusBar(this);
    setStatusBar(m_pStatusBar);
}

// Null until CreatePlanView has run.
QWidget* CHmMainWindow::GetPlanWidget() const
{
    return m_pRenderArea;
}

// Gives (0, 0) while there is no render area, which a caller cannot tell from a real origin of (0,
// 0).
QPoint CHmMainWindow::GetViewOrigin() const
{
    return m_pRenderArea ? m_pRenderArea->GetViewOrigin() : QPoint();
}

void CHmMainWindow::SetViewOrigin(const QPoint& origin)
{
    if (m_pRenderArea)
        m_pRenderArea->SetViewOrigin(origin);
}

void CHmMainWindow::SetPlanPaintEnabled(bool enabled)
{
    if (m_pRenderArea)
        m_pRenderArea->SetPaintEnabled(enabled);
}

// Paints at once instead of queuing an update; a null area means the whole plan.
void CHmMainWindow::RepaintPlan(const QRect* area)
{
    if (!m_pRenderArea)
        return;
    if (area)
        m_pRenderArea->repaint(*area);
    else
        m_pRenderArea->repaint();
}

void CHmMainWindow::UpdatePlanScrollbars()
{
    if (!m_pScrollArea)
        return;
    m_pScrollArea->UpdateScrollbars();
    m_pScrollArea->KeepImageInCenter();
}

bool CHmMainWindow::IsPlanScrollBarVisible(bool horizontal) const
{
    if (!m_pScrollArea)
        return false;
    const QScrollBar* bar = horizontal ? m_pScrollArea->horizontalScrollBar() : m_pScrollArea->verticalScrollBar();
    // Also false while the window itself is hidden, since Qt counts hidden parents.
    return bar && bar->isVisible();
}

void CHmMainWindow::SetPlanCursor(int cursor)
{
    if (m_pRenderArea)
        m_pRenderArea->SetMainViewCursor(static_cast<EHmMouseCursor>(cursor));
}

bool CHmMainWindow::IsPlanTouchPanning() const
{
    return m_pRenderArea && m_pRenderArea->IsTouchPanning();
}

void CHmMainWindow::SetStatusMessage(const CHmString& text)
{
    if (m_pStatusBar)
        m_pStatusBar->SetStatusMessage(text);
}

void CHmMainWindow::RepaintStatusBar()
{
    if (m_pStatusBar)
        m_pStatusBar->repaint();
}
