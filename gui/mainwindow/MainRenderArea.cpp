#include "mainwindow/MainRenderArea.h"

#include <QApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QGestureEvent>
#include <QImage>
#include <QInputDevice>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPinchGesture>
#include <QPixmap>
#include <QPointingDevice>
#include <QRegion>
#include <QScrollBar>
#include <QStyle>
#include <QTapAndHoldGesture>
#include <QTapGesture>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "app/AppCore.h"
#include "editors/AttachmentEditor.h"
#include "document/VEProject.h"
#include "editors/SpecialEditorInterface.h"
#include "foundation/AppHelper.h"
#include "foundation/Options.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/PlanScrollBarStyle.h"
#include "library/LibraryForm.h"
#include "platform/DrawingQt.h"
#include "plan/PlanBandsQt.h"
#include "viewer3d/EngineHostWindow.h"
#include "widgets/TouchGestures.h"

namespace {

constexpr const char* kBackgroundTile = ":/icons/BackTileBlue.png";
constexpr const char* kBackgroundTileDark = ":/icons/BackTileDark.png";
constexpr int kScrollerIntervalMs = 50;
constexpr int kDoubleClickDelayMs = 100;
// A repaint this large is drawn in bands on several threads; a drag's small
// ones gain nothing from the threads.
constexpr int kBandedFromPixels = 400 * 300;

CHmMainWindow* MainWindow()
{
    return CHmMainWindow::GetInstance();
}

QCursor PictureCursor(const char* resource, int hotX, int hotY, Qt::CursorShape fallback)
{
    const QPixmap picture(QString::fromLatin1(resource));
    if (picture.isNull())
        return QCursor(fallback);
    return QCursor(picture, hotX, hotY);
}

QCursor CursorFor(EHmMouseCursor cursor)
{
    switch (static_cast<int>(cursor))
    {
    case 0: return QCursor(Qt::BlankCursor);
    case 3: return QCursor(Qt::CrossCursor);
    case 4: return QCursor(Qt::SizeAllCursor);
    case 5: return QCursor(Qt::SizeVerCursor);
    case 6: return QCursor(Qt::SizeHorCursor);
    case 7: return QCursor(Qt::SizeBDiagCursor);
    case 8: return QCursor(Qt::SizeFDiagCursor);
    case 9: return QCursor(Qt::IBeamCursor);
    case 10: return PictureCursor(":/icons/cur_cross.png", 6, 6, Qt::CrossCursor);
    case 11: return PictureCursor(":/icons/cur_cross-sel.png", 6, 6, Qt::CrossCursor);
    case 12: return PictureCursor(":/icons/cur_cross-selplus.png", 6, 6, Qt::CrossCursor);
    case 13: return PictureCursor(":/icons/cur_locked.png", 0, 0, Qt::ForbiddenCursor);
    case 14: return PictureCursor(":/icons/cur_rotate.png", 11, 11, Qt::ArrowCursor);
    case 16: return PictureCursor(":/icons/cur_paintformat.png", 0, 0, Qt::ArrowCursor);
    default: return QCursor(Qt::ArrowCursor);
    }
}

} // namespace

// ---- Code mapping ---------------------------------------------------------------

EHmMouseButton hm_QButton(Qt::MouseButtons button)
{
    if (button & Qt::LeftButton)
        return HmMouse_Left;
    if (button & Qt::RightButton)
        return HmMouse_Right;
    if (button & Qt::MiddleButton)
        return HmMouse_Middle;
    return HmMouse_Left;
}

unsigned hm_QKeyMod(Qt::KeyboardModifiers modifiers)
{
    unsigned bits = 0;
    if (modifiers & Qt::ShiftModifier)
        bits |= HM_KEY_SHIFT;
    if (modifiers & Qt::ControlModifier)
        bits |= HM_KEY_CTRL;
    if (modifiers & Qt::AltModifier)
        bits |= HM_KEY_ALT;
    return bits;
}

EHmKey hm_QKeyCode(int key)
{
    switch (key)
    {
    case Qt::Key_Left: return HmKey_Left;
    case Qt::Key_Right: return HmKey_Right;
    case Qt::Key_Up: return HmKey_Up;
    case Qt::Key_Down: return HmKey_Down;
    case Qt::Key_Escape: return HmKey_Escape;
    case Qt::Key_Return:
    case Qt::Key_Enter: return HmKey_Enter;
    case Qt::Key_Backspace:
    case Qt::Key_Delete: return HmKey_Delete;
    case Qt::Key_Shift: return HmKey_Shift;
    case Qt::Key_Control: return HmKey_Ctrl;
    case Qt::Key_PageUp: return HmKey_PageUp;
    case Qt::Key_PageDown: return HmKey_PageDown;
    default: break;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return static_cast<EHmKey>(HmKey_F1 + (key - Qt::Key_F1));
    return static_cast<EHmKey>(key);
}

namespace {
// The plan's length at the zoom plus the two view margins along it.
int ImageExtent(double length, int marginBefore, int marginAfter)
{
    return static_cast<int>(length * HM_GetCore()->m_dZoom) + marginBefore + marginAfter;
}
} // namespace

int HM_PlanImageWidth()
{
    const CHmAppCore* core = HM_GetCore();
    return core->m_pProject ? ImageExtent(core->m_pProject->m_dWidth, core->m_nLeftMarginPix, core->m_nRightMarginPix)
                            : 0;
}

int HM_PlanImageHeight()
{
    const CHmAppCore* core = HM_GetCore();
    return core->m_pProject
               ? ImageExtent(core->m_pProject->m_dHeight, core->m_nTopMarginPix, core->m_nBottomMarginPix)
               : 0;
}

EHmPlanKeyAction HM_PlanKeyPressAction(EHmKey code, unsigned mods, bool shiftHeld)
{
    CHmAppCore* core = HM_GetCore();
    // The library's keys would steal the digits and F the wall and polygon
    // editors use.
    const bool drawing = core->IsEditorActive(HmEditor_Wall) || core->IsEditorActive(HmEditor_Polygon);
    if (code == HmKey_F1 + 1 || (code == static_cast<int>(Qt::Key_1) && mods == HM_KEY_CTRL))
        return drawing ? HmPlanKey_None : HmPlanKey_LibraryHome;
    if (code == HmKey_F1 + 2 || (code == static_cast<int>(Qt::Key_F) && mods == HM_KEY_CTRL))
        return drawing ? HmPlanKey_None : HmPlanKey_LibrarySearch;
    if (code == HmKey_F1 + 6)
        return core->GetActiveEditor() ? HmPlanKey_None : HmPlanKey_RoomsDialog;
    if (code == HmKey_Shift && !shiftHeld)
        return HmPlanKey_ShiftMove;
    return HmPlanKey_None;
}

// ---- CHmMainScrollArea -----------------------------------------------------------

// The pictures the window shows are compiled into its static library, where
// the linker would leave out the resource object that nothing names. Every
// window has a plan view, so the plan view names the resource's loader (a
// second registration of the same data is ignored).
static void InitWindowResources()
{
    Q_INIT_RESOURCE(vellomar);
}

namespace {
// The surround of the sheet as the theme in force shows it: the repeating
// tile, or a plain colour until the tile is compiled in. Asked on the view's
// thread; the band threads paint with it as well, so its tile is a picture,
// which painting only reads (a pixmap's is made on first use).
const QBrush& SurroundBrush()
{
    const bool dark = g_pAppHelper && g_pAppHelper->IsGuiDarkMode();
    static const QBrush light = [] {
        const QPixmap tile(QString::fromLatin1(kBackgroundTile));
        return tile.isNull() ? QBrush(QColor(0x8C, 0x9D, 0xB8)) : QBrush(tile.toImage());
    }();
    static const QBrush darkBrush = [] {
        const QPixmap tile(QString::fromLatin1(kBackgroundTileDark));
        return tile.isNull() ? QBrush(QColor(0x2B, 0x30, 0x38)) : QBrush(tile.toImage());
    }();
    return dark ? darkBrush : light;
}
} // namespace

CHmMainScrollArea::CHmMainScrollArea(QWidget* parent) : QAbstractScrollArea(parent)
{
    InitWindowResources();
    setFrameShape(QFrame::NoFrame);
    ApplyColorTheme();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void CHmMainScrollArea::ApplyColorTheme()
{
    // The area around the sheet shows a repeating tile, light blue or dark
    // grey with the theme; a plain colour until the tile is compiled in.
    const bool dark = g_pAppHelper && g_pAppHelper->IsGuiDarkMode();
    const QString tile = QString::fromLatin1(dark ? kBackgroundTileDark : kBackgroundTile);
    if (QFile::exists(tile))
        setStyleSheet(QStringLiteral("QAbstractScrollArea { background-image: url(%1); background-position: top "
                                     "left; background-repeat: repeat-xy; }")
                          .arg(tile));
    else
        setStyleSheet(QStringLiteral("QAbstractScrollArea { background-color: %1; }")
                          .arg(dark ? QStringLiteral("#2B3038") : QStringLiteral("#8C9DB8")));
    // The plan view paints the surround itself (it hides the area's).
    if (CHmMainRenderArea* view = RenderArea())
        view->update();
    // The bars draw as the application's style does, in the theme now in
    // force; each paints all of itself, so the area's tile under them is
    // not painted first.
    auto* barStyle = new CHmPlanScrollBarStyle();
    barStyle->setParent(this);
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
    {
        bar->setStyle(barStyle);
        bar->setAttribute(Qt::WA_OpaquePaintEvent);
    }
    delete m_pBarStyle.data();
    m_pBarStyle = barStyle;
}

CHmMainRenderArea* CHmMainScrollArea::RenderArea() const
{
    return findChild<CHmMainRenderArea*>(QString(), Qt::FindDirectChildrenOnly);
}

bool CHmMainScrollArea::IsScrollBarShown(bool horizontal) const
{
    return (horizontal ? horizontalScrollBarPolicy() : verticalScrollBarPolicy()) == Qt::ScrollBarAlwaysOn;
}

void CHmMainScrollArea::KeepImageInCenter()
{
    CHmMainRenderArea* view = RenderArea();
    if (!view)
        return;
    auto place = [](int origin, int viewSize, int imageSize) {
        if (imageSize > viewSize)
        {
            if (origin > 0)
                return 0;
            if (origin < viewSize - imageSize)
                return viewSize - imageSize;
            return origin;
        }
        return (viewSize - imageSize) / 2;
    };
    const QPoint origin = view->GetViewOrigin();
    view->SetViewOrigin(QPoint(place(origin.x(), viewport()->width(), HM_PlanImageWidth()),
                               place(origin.y(), viewport()->height(), HM_PlanImageHeight())));
}

void CHmMainScrollArea::UpdateScrollbars()
{
    const bool wasUpdating = m_bUpdating;
    m_bUpdating = true;
    const int w = width();
    const int h = height();
    const int s = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int iw = HM_PlanImageWidth();
    const int ih = HM_PlanImageHeight();
    CHmMainRenderArea* view = RenderArea();
    const QPoint origin = view ? view->GetViewOrigin() : QPoint(0, 0);

    // Pages of the bars that show, 0 for a hidden one. Where both show, each
    // page leaves room for the other bar, or the last rows of the plan could
    // never be scrolled into view.
    int hPage = 0;
    int vPage = 0;
    if (iw > w)
    {
        if (ih <= h - s)
            hPage = w;
        else
        {
            hPage = w - s;
            vPage = h - s;
        }
    }
    else if (ih > h)
    {
        vPage = h;
        if (iw > w - s)
        {
            hPage = w - s;
            vPage = h - s;
        }
    }

    auto setUp = [](QScrollBar* bar, int page, int extent, int value) {
        bar->setRange(0, extent - page);
        bar->setPageStep(page);
        bar->setSingleStep(10);
        bar->setValue(value);
    };
    if (hPage > 0)
    {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setUp(horizontalScrollBar(), hPage, iw, -origin.x());
    }
    else
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (vPage > 0)
    {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setUp(verticalScrollBar(), vPage, ih, -origin.y());
    }
    else
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    if (view && view->size() != viewport()->size())
        view->setGeometry(viewport()->geometry());
    m_bUpdating = wasUpdating;
}

void CHmMainScrollArea::scrollContentsBy(int dx, int dy)
{
    if (m_bUpdating)
        return;
    CHmMainRenderArea* view = RenderArea();
    if (!view)
        return;
    view->SetViewOrigin(view->GetViewOrigin() + QPoint(dx, dy));
    // The view paints every pixel itself (it is opaque), so the area's own
    // repaint of its surround as its bars move does not paint it a second
    // time. It is painted with the moved bar and the area's corner, which
    // are marked after this, in the window's next round: a repaint now
    // would put the view on the screen at once and them in a second picture
    // after it.
    view->update();
}

void CHmMainScrollArea::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (m_bUpdating)
        return;
    m_bUpdating = true;
    UpdateScrollbars();
    KeepImageInCenter();
    m_bUpdating = false;
}

void CHmMainScrollArea::SendShiftMove(unsigned mods)
{
    CHmMainRenderArea* view = RenderArea();
    if (!view)
        return;
    const QPoint p = view->mapFromGlobal(QCursor::pos()) - view->GetViewOrigin();
    HM_GetCore()->MainViewMouseMove(mods, p.x(), p.y(), HmEvent_Synthetic);
}

void CHmMainScrollArea::keyPressEvent(QKeyEvent* event)
{
    // Left unaccepted, so that the window's own shortcuts see the key too.
    event->ignore();
    const EHmKey code = hm_QKeyCode(event->key());
    const unsigned mods = hm_QKeyMod(event->modifiers());
    if (HM_GetCore()->MainViewKeyDown(code, mods))
        return;
    switch (HM_PlanKeyPressAction(code, mods, m_bShiftHeld))
    {
    case HmPlanKey_LibraryHome:
        if (CHmMainWindow* window = MainWindow(); window && window->m_pLibraryForm)
            window->m_pLibraryForm->LibGoToHomeCategory();
        break;
    case HmPlanKey_LibrarySearch:
        if (CHmMainWindow* window = MainWindow(); window && window->m_pLibraryForm)
            window->m_pLibraryForm->LibStartSearching();
        break;
    case HmPlanKey_RoomsDialog:
        if (CHmMainWindow* window = MainWindow())
            window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(23), -1);
        break;
    case HmPlanKey_ShiftMove:
        m_bShiftHeld = true;
        SendShiftMove(mods);
        break;
    case HmPlanKey_None:
        break;
    }
}

void CHmMainScrollArea::keyReleaseEvent(QKeyEvent* event)
{
    event->ignore();
    const EHmKey code = hm_QKeyCode(event->key());
    const unsigned mods = hm_QKeyMod(event->modifiers());
    if (!HM_GetCore()->MainViewKeyUp(code, mods) && code == HmKey_Shift)
    {
        m_bShiftHeld = false;
        SendShiftMove(mods);
    }
}

// ---- CHmMainRenderArea -----------------------------------------------------------

CHmMainRenderArea::CHmMainRenderArea(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_MouseTracking);
    setMouseTracking(true);
    setAcceptDrops(true);
    // It paints every pixel, the sheet's surround too, so that a scroll can
    // move what it shows and paint only the strip that came into view.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&m_ScrollerTimer, &QTimer::timeout, this, &CHmMainRenderArea::OnMouseScrollerTimer);
    m_nPanPinchGesture = CHmPanPinchGestureRecognizer::RegisteredType();
    // The 3D view takes the same finger gestures.
    GLWidget::SetPanGestureType(static_cast<int>(m_nPanPinchGesture));
    UpdateReceivingGestures();
}

CHmMainRenderArea::~CHmMainRenderArea()
{
    delete m_pLongPressMenu;
}

CHmMainScrollArea* CHmMainRenderArea::ScrollArea() const
{
    return dynamic_cast<CHmMainScrollArea*>(parentWidget());
}

void CHmMainRenderArea::UpdateReceivingGestures()
{
    setAttribute(Qt::WA_AcceptTouchEvents);
    if (g_pAppHelper->IsTouchOnlyDevice())
    {
        ungrabGesture(Qt::PinchGesture);
        grabGesture(Qt::TapGesture);
        grabGesture(Qt::TapAndHoldGesture);
        grabGesture(m_nPanPinchGesture);
    }
    else
    {
        grabGesture(Qt::PinchGesture);
        ungrabGesture(Qt::TapGesture);
        ungrabGesture(Qt::TapAndHoldGesture);
        ungrabGesture(m_nPanPinchGesture);
    }
}

void CHmMainRenderArea::SetMainViewCursor(EHmMouseCursor cursor)
{
    if (cursor == m_nCurrentCursor && !m_bRefreshCursor)
        return;
    setCursor(CursorFor(cursor));
    m_nCurrentCursor = cursor;
    m_bRefreshCursor = false;
}

void CHmMainRenderArea::ScrollBy(int dx, int dy)
{
    m_ptOrigin += QPoint(dx, dy);
    if (CHmMainScrollArea* area = ScrollArea())
    {
        area->KeepImageInCenter();
        area->UpdateScrollbars();
    }
    // In the window's next round, with the bars the move changed.
    update();
}

void CHmMainRenderArea::paintEvent(QPaintEvent* event)
{
    CHmAppCore* core = HM_GetCore();
    const QRect r = event->rect();
    QPainter painter(this);
    const bool drawsPlan = core->m_bMainWndReady && m_bPaintEnabled && core->m_pProject;
    const int right =
        drawsPlan ? static_cast<int>(core->m_pProject->GetTotalWidth() * core->m_dZoom + m_ptOrigin.x()) : 0;
    const int bottom =
        drawsPlan ? static_cast<int>(core->m_pProject->GetTotalHeight() * core->m_dZoom + m_ptOrigin.y()) : 0;
    // The surround's tile moves with the plan, as what a scroll moves does.
    // Within the sheet's edges the opaque sheet covers it: it is laid only
    // around them.
    const QRect sheet =
        drawsPlan ? QRect(QPoint(m_ptOrigin.x() + 1, m_ptOrigin.y() + 1), QPoint(right - 1, bottom - 1)) : QRect();
    const QBrush& surround = SurroundBrush();
    const auto surroundOn = [&](QPainter& on) {
        on.setBrushOrigin(m_ptOrigin);
        for (const QRect& around : QRegion(r).subtracted(QRegion(sheet)))
            on.fillRect(around, surround);
        on.setBrushOrigin(QPoint(0, 0));
    };
    if (!drawsPlan)
    {
        surroundOn(painter);
        return;
    }
    const int flags = core->GetPartDrawFlagsFromOptions() | CHmAppCore::HM_DRAWFLAG_SELECTION;
    // The core takes rectangles without their right and bottom edges.
    const HmRECT clip = HmRectMake(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());

    const int ox = m_ptOrigin.x();
    const int oy = m_ptOrigin.y();
    auto* dc = new CHmQtDC(&painter, HM_GetOptions()->bAntiAliasing, false);

    // What lies under the plan: the surround, a soft halo that lifts the
    // sheet off it, and the sheet. The sheet, drawn last without smoothing
    // and opaque, covers the halo within its edges, so the halo is blended
    // only around it.
    const QRect view = rect();
    const auto underOn = [&, ox, oy, right, bottom](QPainter& on, CHmQtDC& onDc) {
        surroundOn(on);
        const unsigned halo = 0xE6D7D2;
        onDc.SelectBrush(0, halo, 0, 110);
        onDc.SelectPen(0, 0, halo);
        // Blended piece by piece of what lies around the sheet (within the
        // clip the painter has): a piece is a rectangle a few pixels across
        // the halo, so the toolkit fills it on the painting thread.
        if (right - ox > 2 && bottom - oy > 2 && CHmQtDC::DrawingCachesEnabled())
        {
            const QRegion around =
                (QRegion(view) - QRegion(sheet)) & (on.hasClipping() ? on.clipRegion() : QRegion(view));
            for (const QRect& piece : around)
            {
                on.save();
                on.setClipRect(piece, Qt::IntersectClip);
                onDc.RoundRect(ox - 8, oy - 8, right + 9, bottom + 9, 7);
                on.restore();
            }
        }
        else
            onDc.RoundRect(ox - 8, oy - 8, right + 9, bottom + 9, 7);
        onDc.SelectOldPen();
        onDc.SelectOldBrush();
        const bool smooth = onDc.EnableSmoothing(false);
        onDc.SelectBrush(0, 0xD4D4D4, 0, 255);
        onDc.SelectPen(0, 0, 0x000000);
        onDc.Rectangle(ox, oy, right + 1, bottom + 1);
        onDc.SelectOldPen();
        onDc.SelectOldBrush();
        onDc.EnableSmoothing(smooth);
    };

    // A drag's small repaints lay the plan under the moving selection from
    // the picture kept for the drag.
    const bool dragging = core->IsDraggingSelection();
    if (!dragging)
        m_DragBackdrop.Drop();
    const bool small = r.width() * r.height() < kBandedFromPixels;
    if (!DrawPlanInBands(painter, r, ox, oy, flags, underOn))
    {
        underOn(painter, *dc);
        const bool fromBackdrop = dragging && small &&
                                  m_DragBackdrop.Draw(core, *dc, HM_GetOptions()->bAntiAliasing, ox, oy, clip, flags,
                                                      core->m_nSelectionDragSerial);
        if (!fromBackdrop)
            core->DrawProject(dc, ox, oy, clip, flags);
    }
    if (core->m_nInterActionState == HmInterAction_Scroller)
    {
        const QPoint anchor = mapFromGlobal(
            QPoint(static_cast<int>(core->m_dPointerX), static_cast<int>(core->m_dPointerY)));
        core->DrawMouseScroller(dc, anchor.x(), anchor.y());
    }
    delete dc;
    painter.end();
}

bool CHmMainRenderArea::DrawPlanInBands(QPainter& painter, const QRect& area, int ox, int oy, int flags,
                                        const std::function<void(QPainter&, CHmQtDC&)>& underPlan)
{
    CHmAppCore* core = HM_GetCore();
    if (!core->CanDrawProjectInBands() || devicePixelRatioF() != 1.0 || area.width() * area.height() < kBandedFromPixels)
        return false;
    // The picture is as large as what the painter paints into, with the
    // plan where it stands there.
    const QPaintDevice* device = nullptr;
    QPoint at;
    if (!HM_PainterDevicePlacement(painter, device, at) || device->devType() != QInternal::Image)
        return false;
    const auto* under = static_cast<const QImage*>(device);
    const QSize size = under->size();
    if (size.isEmpty() || !QRect(QPoint(0, 0), size).contains(area.translated(at)))
        return false;
    const QRect placed = area.translated(at);
    const HmRECT update = HmRectMake(area.left(), area.top(), area.left() + area.width(), area.top() + area.height());
    // Where the painter may paint all of the area (no other window or
    // widget lies over any of it), the bands draw straight into the memory
    // it paints into: the plan lands over what the view holds there, as a
    // repaint drawn by the painter itself, without two copies of the area.
    const QRegion mayPaint = painter.paintEngine()->systemClip();
    if ((mayPaint.isEmpty() || mayPaint.intersected(placed) == QRegion(placed)) && under->constBits())
    {
        // The same memory, not a copy: the painter's device is never
        // detached while it paints.
        QImage same(const_cast<uchar*>(under->constBits()), size.width(), size.height(), under->bytesPerLine(),
                    under->format());
        DrawPlanBandsInto(same, placed, at, ox, oy, update, flags, underPlan);
        return true;
    }
    if (!m_pBandPicture || m_pBandPicture->size() != size || m_pBandPicture->format() != under->format())
    {
        m_pBandPicture = std::make_unique<QImage>(size, under->format());
        if (m_pBandPicture->isNull())
        {
            m_pBandPicture.reset();
            return false;
        }
    }
    {
        // The plan is drawn over what the view already holds there, as a
        // repaint drawn straight into the view draws it: where the plan only
        // partly covers a pixel (the sheet's edge at a zoom that leaves it
        // between two rows) and more is drawn over it, blending in another
        // order would leave the pixel a level off.
        QPainter copy(m_pBandPicture.get());
        copy.setCompositionMode(QPainter::CompositionMode_Source);
        copy.drawImage(placed, *under, placed);
    }
    DrawPlanBandsInto(*m_pBandPicture, placed, at, ox, oy, update, flags, underPlan);
    const QPainter::CompositionMode mode = painter.compositionMode();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(area.topLeft(), *m_pBandPicture, placed);
    painter.setCompositionMode(mode);
    return true;
}

void CHmMainRenderArea::DrawPlanBandsInto(QImage& picture, const QRect& placed, const QPoint& at, int ox, int oy,
                                          const HmRECT& update, int flags,
                                          const std::function<void(QPainter&, CHmQtDC&)>& underPlan)
{
    QPainter into(&picture);
    into.setClipRect(placed);
    into.translate(at.x(), at.y());
    CHmQtDC dc(&into, HM_GetOptions()->bAntiAliasing, false);
    // Lines are cut as a repaint of the whole view cuts them.
    dc.SetWholeView(rect());
    HM_DrawProjectInBands(HM_GetCore(), dc, ox, oy, update, flags, 0, underPlan);
}

QImage* CHmMainRenderArea::DrawToImage()
{
    int w = width();
    int h = height();
    int ox = m_ptOrigin.x();
    int oy = m_ptOrigin.y();
    if (ox > 0)
    {
        w -= 2 * ox;
        ox = 0;
    }
    if (oy > 0)
    {
        h -= 2 * oy;
        oy = 0;
    }
    auto* image = new QImage(std::max(w, 0), std::max(h, 0), QImage::Format_ARGB32);
    // Whatever the plan leaves untouched stays transparent, not stale memory.
    image->fill(Qt::transparent);
    if (image->isNull())
        return image;
    CHmAppCore* core = HM_GetCore();
    QPainter painter(image);
    {
        CHmQtDC dc(&painter, HM_GetOptions()->bAntiAliasing, false);
        core->DrawProject(&dc, ox, oy, HmRectMake(0, 0, w, h), core->GetPartDrawFlagsFromOptions());
    }
    painter.end();
    return image;
}

bool CHmMainRenderArea::IgnoreSynthesizedTouch(QMouseEvent* event) const
{
    // On a touch-only screen the gestures handle touch; the mouse events the
    // system makes from it would act twice.
    if (g_pAppHelper->IsTouchOnlyDevice() && event->source() != Qt::MouseEventNotSynthesized)
    {
        event->ignore();
        return true;
    }
    return false;
}

namespace
{
// Another button pressed or let go while the left one is held: a drag under
// way goes on to its own release, and no menu comes up in the middle of it.
bool IgnoreOtherButtonDuringDrag(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton || !(event->buttons() & Qt::LeftButton))
        return false;
    event->accept();
    return true;
}
} // namespace

void CHmMainRenderArea::mousePressEvent(QMouseEvent* event)
{
    if (IgnoreSynthesizedTouch(event) || IgnoreOtherButtonDuringDrag(event))
        return;
    CHmAppCore* core = HM_GetCore();
    m_bTouchPanning = false;
    const QPointF p = event->position() - QPointF(m_ptOrigin);
    bool grab = false;
    core->MainViewMouseDown(hm_QButton(event->button()), hm_QKeyMod(event->modifiers()), p.x(), p.y(),
                            HmEvent_Mouse, &grab);
    if (core->m_nInterActionState == HmInterAction_Scroller)
    {
        const QPoint screen = QCursor::pos();
        core->m_dPointerX = screen.x();
        core->m_dPointerY = screen.y();
        repaint();
        g_pAppHelper->RefreshMainViewCursor();
        m_ScrollerTimer.start(kScrollerIntervalMs);
    }
    if (grab && (event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton))
        grabMouse();
}

void CHmMainRenderArea::mouseMoveEvent(QMouseEvent* event)
{
    if (IgnoreSynthesizedTouch(event))
        return;
    const QPointF p = event->position() - QPointF(m_ptOrigin);
    HM_GetCore()->MainViewMouseMove(hm_QKeyMod(event->modifiers()), p.x(), p.y(), HmEvent_Mouse);
}

void CHmMainRenderArea::mouseReleaseEvent(QMouseEvent* event)
{
    if (IgnoreSynthesizedTouch(event) || IgnoreOtherButtonDuringDrag(event))
        return;
    if (event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton)
        releaseMouse();
    const QPointF p = event->position() - QPointF(m_ptOrigin);
    HM_GetCore()->MainViewMouseUp(hm_QButton(event->button()), hm_QKeyMod(event->modifiers()), p.x(), p.y(),
                                  HmEvent_Mouse);
}

void CHmMainRenderArea::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (g_pAppHelper->IsTouchOnlyDevice() && event->device() &&
        event->device()->type() == QInputDevice::DeviceType::TouchScreen)
    {
        if (CHmMainWindow* window = MainWindow())
            window->ZoomToBestFit();
        return;
    }
    // The release after the second click reaches the core first; the double
    // click follows once that press-release pair is done.
    const QPointF pos = event->position();
    m_ptPendingDblClick = QPoint(static_cast<int>(std::lround(pos.x())), static_cast<int>(std::lround(pos.y()))) -
                          m_ptOrigin;
    QTimer::singleShot(kDoubleClickDelayMs, Qt::PreciseTimer, this, &CHmMainRenderArea::on_processDblClick);
}

void CHmMainRenderArea::on_processDblClick()
{
    HM_GetCore()->MainViewMouseDblClick(m_ptPendingDblClick.x(), m_ptPendingDblClick.y());
}

void CHmMainRenderArea::OnMouseScrollerTimer()
{
    CHmAppCore* core = HM_GetCore();
    if (core->m_nInterActionState != HmInterAction_Scroller)
    {
        m_ScrollerTimer.stop();
        return;
    }
    CHmMainScrollArea* area = ScrollArea();
    if (!area)
        return;
    const QPoint cursor = QCursor::pos();
    const int dx = area->IsScrollBarShown(true) ? static_cast<int>((cursor.x() - core->m_dPointerX) / 10.0) : 0;
    const int dy = area->IsScrollBarShown(false) ? static_cast<int>((cursor.y() - core->m_dPointerY) / 10.0) : 0;
    if (dx != 0 || dy != 0)
        ScrollBy(-dx, -dy);
}

void CHmMainRenderArea::wheelEvent(QWheelEvent* event)
{
    if (!event || event->angleDelta().isNull())
    {
        QWidget::wheelEvent(event);
        return;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
    {
        if (CHmMainWindow* window = MainWindow())
        {
            if (event->angleDelta().y() > 0)
                window->ZoomIn();
            else
                window->ZoomOut();
        }
        event->accept();
        return;
    }
    CHmMainScrollArea* area = ScrollArea();
    if (!area)
    {
        QWidget::wheelEvent(event);
        return;
    }
    event->accept();
    // Shift turns a vertical wheel into a horizontal scroll.
    QWheelEvent transposed(event->position(), event->globalPosition(), event->pixelDelta().transposed(),
                           event->angleDelta().transposed(), event->buttons(), Qt::NoModifier, event->phase(),
                           event->inverted(), Qt::MouseEventNotSynthesized, QPointingDevice::primaryPointingDevice());
    const bool hShown = area->IsScrollBarShown(true);
    const bool vShown = area->IsScrollBarShown(false);
    if (event->angleDelta().x() != 0)
    {
        if (hShown)
            QApplication::sendEvent(area->horizontalScrollBar(), event);
        if (event->angleDelta().y() != 0 && vShown)
            QApplication::sendEvent(area->verticalScrollBar(), event);
    }
    else if (event->modifiers() & Qt::ShiftModifier)
    {
        if (transposed.angleDelta().x() != 0 && hShown)
            QApplication::sendEvent(area->horizontalScrollBar(), &transposed);
    }
    else if (event->angleDelta().y() != 0 && vShown)
        QApplication::sendEvent(area->verticalScrollBar(), event);
}

bool CHmMainRenderArea::event(QEvent* event)
{
    if (event->type() == QEvent::Gesture)
        return GestureEvent(static_cast<QGestureEvent*>(event));
    return QWidget::event(event);
}

bool CHmMainRenderArea::GestureEvent(QGestureEvent* event)
{
    CHmAppCore* core = HM_GetCore();
    if (auto* tap = static_cast<QTapGesture*>(event->gesture(Qt::TapGesture)))
    {
        if (tap->state() == Qt::GestureFinished)
        {
            const QPointF p = tap->position() - QPointF(m_ptOrigin);
            core->MainViewMouseDown(HmMouse_Left, 0, p.x(), p.y(), HmEvent_Touch, nullptr);
            core->MainViewMouseUp(HmMouse_Left, 0, p.x(), p.y(), HmEvent_Touch);
            event->accept();
            m_bRefreshCursor = true;
            return true;
        }
    }
    if (auto* fingers = qobject_cast<CHmPanPinchGesture*>(event->gesture(m_nPanPinchGesture)))
    {
        ApplyPanPinchGesture(*fingers, fingers->state());
        event->accept();
        m_bRefreshCursor = true;
        return true;
    }
    if (auto* pinch = static_cast<QPinchGesture*>(event->gesture(Qt::PinchGesture)))
    {
        if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged)
        {
            if (CHmMainWindow* window = MainWindow())
                window->ZoomStep(pinch->scaleFactor() * core->m_dZoom, false);
        }
        event->accept();
        return true;
    }
    if (auto* hold = static_cast<QTapAndHoldGesture*>(event->gesture(Qt::TapAndHoldGesture)))
    {
        if (hold->state() == Qt::GestureFinished)
        {
            const QPoint hot(static_cast<int>(hold->hotSpot().x()), static_cast<int>(hold->hotSpot().y()));
            const QPoint inView = mapFromGlobal(hot) - m_ptOrigin;
            core->m_dPointerX = inView.x() - core->m_nLeftMarginPix;
            core->m_dPointerY = inView.y() - core->m_nTopMarginPix;
            if (!m_pLongPressMenu)
            {
                m_pLongPressMenu = new QMenu();
                CHmMainWindow* window = MainWindow();
                if (window && window->m_pMainToolbar)
                    window->m_pMainToolbar->CreateLongPressContextMenu(m_pLongPressMenu);
            }
            m_pLongPressMenu->popup(hot + QPoint(-10, -10));
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void CHmMainRenderArea::ApplyPanPinchGesture(const CHmPanPinchGesture& gesture, Qt::GestureState state)
{
    CHmAppCore* core = HM_GetCore();
    if (gesture.m_nKind == CHmPanPinchGesture::eZoom)
    {
        if (state != Qt::GestureFinished && gesture.m_dScaleFactor != 1.0)
            if (CHmMainWindow* window = MainWindow())
                window->ZoomStep(gesture.m_dScaleFactor * core->m_dZoom, false);
        return;
    }
    if (gesture.m_nKind != CHmPanPinchGesture::ePan)
        return;
    QPointF delta = gesture.m_ptCurrent - gesture.m_ptPrevious;
    unsigned bits = 0;
    // More fingers move the objects more finely.
    if (gesture.m_nTouchCount > 1)
    {
        delta /= 4.0 * (gesture.m_nTouchCount - 1);
        bits = HM_KEY_ALT;
    }
    // The hot spot is in screen coordinates.
    if (state == Qt::GestureStarted)
        m_ptPan = QPointF(mapFromGlobal(gesture.hotSpot().toPoint()));
    else
        m_ptPan += delta;
    const QPointF p = m_ptPan - QPointF(m_ptOrigin);
    bool handled = false;
    if (state == Qt::GestureStarted)
    {
        m_bTouchPanning = true;
        handled = core->MainViewMouseDown(HmMouse_Left, bits, p.x(), p.y(), HmEvent_Touch, nullptr);
    }
    else if (state == Qt::GestureUpdated && m_bTouchPanning)
    {
        handled = core->MainViewMouseMove(bits, p.x(), p.y(), HmEvent_Touch);
        if (!handled)
        {
            CHmMainScrollArea* area = ScrollArea();
            const int dx = area && area->horizontalScrollBar()->isVisible() ? static_cast<int>(delta.x()) : 0;
            const int dy = area && area->verticalScrollBar()->isVisible() ? static_cast<int>(delta.y()) : 0;
            if (dx != 0 || dy != 0)
                ScrollBy(dx, dy);
        }
    }
    else if ((state == Qt::GestureFinished || state == Qt::GestureCanceled) && m_bTouchPanning)
    {
        core->MainViewMouseUp(HmMouse_Left, bits, p.x(), p.y(), HmEvent_Touch);
        m_bTouchPanning = false;
    }
}

// What is dragged from a list (a library object, an attachment) is placed
// or pinned as a copy, whatever action the list proposes: a move would let
// the toolkit take the row out of the list the drag came from.
void CHmMainRenderArea::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void CHmMainRenderArea::dragMoveEvent(QDragMoveEvent* event)
{
    if (qobject_cast<QListWidget*>(event->source()) && (event->possibleActions() & Qt::CopyAction))
    {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
    else
        event->ignore();
}

void CHmMainRenderArea::dropEvent(QDropEvent* event)
{
    if (!(event->possibleActions() & Qt::CopyAction))
    {
        event->ignore();
        return;
    }
    DropFromList(qobject_cast<QListWidget*>(event->source()), event->position());
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void CHmMainRenderArea::DropFromList(QListWidget* list, const QPointF& position)
{
    if (!list || !list->currentItem())
        return;
    if (QWidget* area = parentWidget())
        area->setFocus(Qt::OtherFocusReason);
    const int id = list->currentItem()->data(Qt::UserRole).toInt();
    const QPointF p = position - QPointF(m_ptOrigin);
    const int x = static_cast<int>(p.x());
    const int y = static_cast<int>(p.y());
    if (list->objectName() == QLatin1String("LibView"))
        HM_GetCore()->LibStartCreatingObjectByDropAtPos(id, x, y, true);
    else if (list->objectName() == QLatin1String("AttachmentView") && HM_GetCore()->m_pAttachmentEditor)
        HM_GetCore()->m_pAttachmentEditor->OnObrDragDrop(x, y);
}
