// The main window's zoom commands, best fit, the window sized around the
// plan, and the window state kept while a plan editor runs.

#include "mainwindow/MainWindowZoom.h"
#include "mainwindow/MainStatusBar.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "editors/SpecialEditorInterface.h"
#include "foundation/AppHelper.h"
#include "foundation/Options.h"
#include "mainwindow/MainRenderArea.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/MainWindow.h"
#include "print/PartListForm.h"

namespace {

constexpr double kMaxSelectionZoom = 10000.0;

double RoundedToFiveDecimals(double zoom)
{
    return std::floor(zoom * 100000.0 + 0.5);
}

double BaseZoom()
{
    const CHmProject* project = HM_GetCore()->m_pProject;
    return project && project->m_dBaseZoom > 0.0 ? project->m_dBaseZoom : 1.0;
}

int ScrollBarExtent(const QWidget* widget)
{
    return widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, widget);
}

QRect AvailableArea(const QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The width the main toolbar asks for, so the window never cuts it off.
int ToolbarWidth(const CHmMainWindow* window)
{
    return window->m_pMainToolbar ? window->m_pMainToolbar->sizeHint().width() : 0;
}

// What every zoom change redoes, in this order; the cursor last, as the
// window may have moved under it.
void RefreshAfterZoom(CHmMainWindow* window, bool refreshCursor)
{
    CHmAppCore* core = HM_GetCore();
    core->RebuildRoom();
    if (window->m_pScrollArea)
    {
        window->m_pScrollArea->UpdateScrollbars();
        window->m_pScrollArea->KeepImageInCenter();
    }
    if (IHmSpecialEditor* editor = core->GetActiveEditor())
        editor->OnZoomChanged();
    // The status bar shows the new zoom in the plan's own repaint: a repaint
    // of the bar first would paint and flush everything the zoom left to
    // paint, the plan's view with it, and the plan's repaint then paint the
    // view a second time.
    if (window->m_pStatusBar)
        window->m_pStatusBar->update();
    // A bar shown, hidden or given a new range asks for its repaint, for the
    // layouts around it and for the scroll area's own look at its bars by
    // posted events. Handled after the plan's repaint, they would paint the
    // bars and the window's edges again and put a second picture on the
    // screen after the first; handled now, the plan's repaint paints them
    // with everything else the step changed, in one picture.
    if (window->m_pScrollArea)
        QCoreApplication::sendPostedEvents(window->m_pScrollArea, QEvent::MetaCall);
    // The scroll area's new layout asks the window's for its own.
    for (int round = 0; round < 2; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    g_pAppHelper->DrawRoom(nullptr);
    // A zoom of the user's leaves the window where it is: only a project
    // being opened sizes the window around its plan.
    if (window->MayFitWindowToPlan())
        window->AutoSizeWindow();
    if (refreshCursor)
        g_pAppHelper->RefreshMainViewCursor();
}

} // namespace

// ---- Preset arithmetic ----------------------------------------------------------

double HM_ZoomPresetAbove(double zoom, double baseZoom)
{
    const double current = RoundedToFiveDecimals(zoom);
    double found = -1.0;
    for (int i = HM_ZOOM_PRESET_COUNT - 1; i >= 0; --i)
    {
        const double preset = g_Zooms[i] * baseZoom;
        if (RoundedToFiveDecimals(preset) <= current)
            break;
        found = preset;
    }
    return found;
}

double HM_ZoomPresetBelow(double zoom, double baseZoom)
{
    const double current = RoundedToFiveDecimals(zoom);
    double found = -1.0;
    for (int i = 0; i < HM_ZOOM_PRESET_COUNT; ++i)
    {
        const double preset = g_Zooms[i] * baseZoom;
        if (RoundedToFiveDecimals(preset) >= current)
            break;
        found = preset;
    }
    return found;
}

double HM_ClampZoom(double zoom, double baseZoom)
{
    return std::clamp(zoom, g_Zooms[0] * baseZoom, g_Zooms[HM_ZOOM_PRESET_COUNT - 1] * baseZoom);
}

int HM_AnchoredOrigin(int anchor, int origin, double newZoom, double oldZoom)
{
    if (oldZoom <= 0.0)
        return origin;
    return anchor - static_cast<int>((anchor - origin) * newZoom / oldZoom);
}

// ---- Zoom commands ---------------------------------------------------------------

void CHmMainWindow::ZoomToBestFit()
{
    CHmAppCore* core = HM_GetCore();
    if (!core->m_pProject || !m_pScrollArea)
        return;
    const int totalW = static_cast<int>(core->m_pProject->GetTotalWidth());
    const int totalH = static_cast<int>(core->m_pProject->GetTotalHeight());
    if (totalW == 0 || totalH == 0)
        return;
    int width = m_pScrollArea->viewport()->width();
    int height = m_pScrollArea->viewport()->height();
    const int margin = static_cast<int>(24 * CHmMainToolbar::DpiScaleFactor());
    const bool snapped = IsAeroSnapped();
    if (MayFitWindowToPlan())
    {
        // The window will grow around the fitted plan: fit it to the
        // viewport of a window as large as the screen allows.
        const QRect area = AvailableArea(this);
        const QSize frame = frameGeometry().size();
        width = area.width() - (frame.width() - width);
        height = area.height() - (frame.height() - height);
    }
    else if (isMaximized() || snapped)
    {
        width -= margin;
        height -= margin;
    }
    // The fitted plan needs no bars, so their room counts as view.
    if (m_pScrollArea->IsScrollBarShown(false))
        width += ScrollBarExtent(m_pScrollArea);
    if (m_pScrollArea->IsScrollBarShown(true))
        height += ScrollBarExtent(m_pScrollArea);
    const double fit = std::min((width - 2) / static_cast<double>(totalW), (height - 2) / static_cast<double>(totalH));
    const double cap = std::max(BaseZoom() * devicePixelRatioF() * CHmMainToolbar::DpiScaleFactor(), core->m_dZoom);
    core->m_dZoom = std::min(cap, fit);
    RefreshAfterZoom(this, true);
}

void CHmMainWindow::ZoomStep(double zoom, bool anchorAtCursor)
{
    CHmAppCore* core = HM_GetCore();
    if (!core->m_pProject || !m_pScrollArea || !m_pRenderArea)
        return;
    zoom = HM_ClampZoom(zoom, BaseZoom());
    if (core->m_nInterActionState == HmInterAction_Scroller)
        core->m_nInterActionState = HmInterAction_None;
    const QSize view = m_pScrollArea->viewport()->size();
    QPoint anchor(view.width() / 2, view.height() / 2);
    if (anchorAtCursor)
    {
        const QPoint cursor = m_pScrollArea->mapFromGlobal(QCursor::pos());
        if (cursor.x() >= 0 && cursor.x() <= view.width() && cursor.y() >= 0 && cursor.y() <= view.height())
            anchor = cursor;
    }
    const QPoint origin = m_pRenderArea->GetViewOrigin();
    m_pRenderArea->SetViewOrigin(QPoint(HM_AnchoredOrigin(anchor.x(), origin.x(), zoom, core->m_dZoom),
                                        HM_AnchoredOrigin(anchor.y(), origin.y(), zoom, core->m_dZoom)));
    core->m_dZoom = zoom;
    RefreshAfterZoom(this, true);
}

void CHmMainWindow::ZoomIn()
{
    const double zoom = HM_ZoomPresetAbove(HM_GetCore()->m_dZoom, BaseZoom());
    if (zoom > 0.0)
        ZoomStep(zoom, true);
}

void CHmMainWindow::ZoomOut()
{
    const double zoom = HM_ZoomPresetBelow(HM_GetCore()->m_dZoom, BaseZoom());
    if (zoom > 0.0)
        ZoomStep(zoom, true);
}

void CHmMainWindow::ZoomToSelectedObjects()
{
    CHmAppCore* core = HM_GetCore();
    if (!core->m_pProject || !m_pScrollArea || !m_pRenderArea)
        return;
    CHmDRect box = core->GetSelectedObjectsBBox();
    if (box == CHmDRect(0, 0, 0, 0))
        return;
    const double w = box.Width();
    const double h = box.Height();
    box.InflateRect(w / 4.0, h / 4.0);
    const QSize view = m_pScrollArea->viewport()->size();
    // A point-like selection would zoom without end.
    const double zoom =
        std::min({view.width() / box.Width(), view.height() / box.Height(), kMaxSelectionZoom});
    core->m_dZoom = zoom;
    RefreshAfterZoom(this, false);

    QPoint origin = m_pRenderArea->GetViewOrigin();
    const double cx = (box.left + box.right) / 2.0;
    const double cy = (box.top + box.bottom) / 2.0;
    if (m_pScrollArea->IsScrollBarShown(true))
        origin.setX(-std::max(0, static_cast<int>(cx * zoom + core->m_nLeftMarginPix - view.width() / 2)));
    if (m_pScrollArea->IsScrollBarShown(false))
        origin.setY(-std::max(0, static_cast<int>(cy * zoom + core->m_nTopMarginPix - view.height() / 2)));
    m_pRenderArea->SetViewOrigin(origin);
    m_pScrollArea->UpdateScrollbars();
    g_pAppHelper->RefreshMainViewCursor();
}

// ---- Window geometry -------------------------------------------------------------

bool CHmMainWindow::IsAeroSnapped() const
{
    // A half or a quarter of the screen, as window managers tile; their
    // rounding may leave a pixel either way.
    const QRect frame = frameGeometry();
    const QRect area = AvailableArea(this);
    auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
    const bool atSide = near(frame.left(), area.left()) || near(frame.right(), area.right());
    const bool atEnd = near(frame.top(), area.top()) || near(frame.bottom(), area.bottom());
    const bool fullHeight = near(frame.top(), area.top()) && near(frame.bottom(), area.bottom());
    const bool fullWidth = near(frame.left(), area.left()) && near(frame.right(), area.right());
    const bool halfWidth = near(frame.width(), area.width() / 2);
    const bool halfHeight = near(frame.height(), area.height() / 2);
    return (fullHeight && atSide && halfWidth) || (fullWidth && atEnd && halfHeight) ||
           (atSide && atEnd && halfWidth && halfHeight);
}

bool CHmMainWindow::MayFitWindowToPlan() const
{
    if (!HM_GetOptions()->bAutosize || !m_bOpeningProject)
        return false;
    return CanResizeToPlan();
}

bool CHmMainWindow::CanResizeToPlan() const
{
    // Never under the user's hands: while an editor is drawn in or a button
    // is held, a moved window would move the plan under the pointer.
    if (HM_GetCore()->GetActiveEditor() || QGuiApplication::mouseButtons() != Qt::NoButton)
        return false;
    // A window the window manager placed keeps its place.
    return windowState() == Qt::WindowNoState && !IsAeroSnapped();
}

void CHmMainWindow::AutoSizeWindow()
{
    if (isMinimized())
        return;
    if (!m_pScrollArea)
        return;
    if (isMaximized() || isFullScreen() || !CanResizeToPlan())
    {
        m_pScrollArea->KeepImageInCenter();
        return;
    }
    const CHmAppCore* core = HM_GetCore();
    if (!core->m_pProject)
        return;
    const int extent = ScrollBarExtent(m_pScrollArea);
    const int imageW = HM_PlanImageWidth();
    const int imageH = HM_PlanImageHeight();
    const QRect oldFrame = frameGeometry();
    const QSize decoration = oldFrame.size() - size();
    const QSize view = m_pScrollArea->viewport()->size();
    int needW = imageW + oldFrame.width() - view.width();
    int needH = imageH + oldFrame.height() - view.height();
    if (m_pScrollArea->IsScrollBarShown(false))
        needW -= extent;
    if (m_pScrollArea->IsScrollBarShown(true))
        needH -= extent;
    needW = std::max(needW, ToolbarWidth(this) + 16);

    const QRect area = AvailableArea(this);
    const int a = area.left();
    const int b = area.right();
    const int c = area.top();
    const int d = area.bottom();
    // Places the width within A..B; a width that does not fit even from A
    // is cut to the area and leaves room for the horizontal bar it needs.
    auto placeX = [&](int& w) {
        int x = oldFrame.left();
        if (x + w - 1 > b)
            x = b - w;
        if (x < a)
        {
            x = a;
            if (x + w - 1 > b)
            {
                w = b - a;
                needH += extent;
            }
        }
        return x;
    };
    int x = placeX(needW);
    int y = oldFrame.top();
    if (y + needH - 1 > d)
        y = d - needH;
    int spareH = 0;
    if (y < c)
        y = c;
    if (y + needH - 1 > d)
    {
        needW += extent;
        x = placeX(needW);
        needH = d - c;
        y = c;
        spareH = 1;
    }
    else
        spareH = area.height() - needH;

    const int extra = std::max(0, std::min({70, spareH, area.width() - needW}));
    const QSize least = minimumSize() + decoration;
    const int newW = std::max(needW + extra, least.width());
    const int newH = std::max(needH + extra, least.height());

    // Grow about the old frame's centre, kept on the screen.
    int nx = x + (oldFrame.width() - newW) / 4;
    if (nx < a)
        nx = a;
    else if (nx + newW > b + 1)
        nx = b + 1 - newW;
    int ny = y + (oldFrame.height() - newH) / 2;
    if (ny + newH > d + 1)
        ny = d + 1 - newH;
    if (ny < c)
        ny = c;
    // The frame never leaves the available area, whatever the minimum size
    // and the decoration at a fractional scale ask for.
    const int fitW = std::min(newW, area.width());
    const int fitH = std::min(newH, area.height());
    nx = std::clamp(nx, a, std::max(a, b + 1 - fitW));
    ny = std::clamp(ny, c, std::max(c, d + 1 - fitH));
    move(nx, ny);
    resize(std::max(1, fitW - decoration.width()), std::max(1, fitH - decoration.height()));
}

void CHmMainWindow::SaveWndState()
{
    m_nSavedWndState = static_cast<int>(windowState());
    m_dSavedZoom = HM_GetCore()->m_dZoom;
    m_ptSavedViewOrigin = m_pRenderArea ? m_pRenderArea->GetViewOrigin() : QPoint();
    const QRect frame = frameGeometry();
    m_rcSavedFrame = QRect(frame.topLeft(), frame.bottomRight());
}

void CHmMainWindow::RestoreWndState()
{
    CHmAppCore* core = HM_GetCore();
    core->m_dZoom = m_dSavedZoom;
    if (static_cast<int>(windowState()) != m_nSavedWndState)
    {
        // Another window state than at the editor's start: the old frame
        // would not fit it, so the view is redone instead.
        g_pAppHelper->UpdateProjectUI(false, true);
        return;
    }
    core->RebuildRoom();
    const QSize decoration = frameGeometry().size() - size();
    move(m_rcSavedFrame.topLeft());
    resize(m_rcSavedFrame.size() - decoration);
    if (m_pRenderArea)
        m_pRenderArea->SetViewOrigin(m_ptSavedViewOrigin);
    if (m_pScrollArea)
    {
        m_pScrollArea->UpdateScrollbars();
        m_pScrollArea->KeepImageInCenter();
    }
    g_pAppHelper->RefreshMainViewStatusBar();
    g_pAppHelper->RefreshMainViewCursor();
}

// HideRestoreFloaters: MainWindowEditorMode.cpp.
