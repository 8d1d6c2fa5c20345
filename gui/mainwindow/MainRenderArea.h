#pragma once

#include <functional>
#include <memory>

// The plan view: the central widget of the main window. CHmMainScrollArea
// owns the scroll bars and the keyboard; CHmMainRenderArea lies over its
// viewport, paints the plan through the core and hands every pointer, wheel,
// gesture and drop event to the core. Neither keeps document state: the view
// origin (where the plan image's top-left corner lies in render-area pixels)
// is all they know of the plan.

#include <QAbstractScrollArea>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QWidget>

#include "app/PlanInput.h"
#include "plan/PlanDragBackdropQt.h"

class CHmQtDC;
class QImage;
class QMenu;

// The toolkit's codes in the core's terms.
EHmMouseButton hm_QButton(Qt::MouseButtons button);
unsigned hm_QKeyMod(Qt::KeyboardModifiers modifiers);
EHmKey hm_QKeyCode(int key);

// The plan image's size at the core's zoom, with the core's view margins.
int HM_PlanImageWidth();
int HM_PlanImageHeight();

// What a key that the core declined does on the plan view.
enum EHmPlanKeyAction : int
{
    HmPlanKey_None = 0,
    HmPlanKey_LibraryHome = 1,    // the library panel's home category
    HmPlanKey_LibrarySearch = 2,  // the library panel's search field
    HmPlanKey_RoomsDialog = 3,    // the rooms of the project (command 23)
    HmPlanKey_ShiftMove = 4,      // a synthetic move, so the core sees Shift change
};
// For a pressed key (core code and modifier bits), while Shift is or is not
// already held.
EHmPlanKeyAction HM_PlanKeyPressAction(EHmKey code, unsigned mods, bool shiftHeld);

class CHmMainRenderArea;

class QListWidget;
class CHmMainScrollArea : public QAbstractScrollArea
{
public:
    explicit CHmMainScrollArea(QWidget* parent);

    // The surround of the sheet for the light or the dark theme in force.
    void ApplyColorTheme();

    // Clamps the view origin to the image when the image is larger than the
    // viewport, else centres the image.
    void KeepImageInCenter();
    // Shows or hides the bars for the image size and keeps the render area
    // over the viewport.
    void UpdateScrollbars();
    // The bar is shown (its policy is always-on).
    bool IsScrollBarShown(bool horizontal) const;
    // The render area placed over the viewport; null before it is made.
    CHmMainRenderArea* RenderArea() const;

    // Set while the view moves its own bars, so that their notifications do
    // not move the origin again.
    bool m_bUpdating = false;
    // Between a Shift press and its release that the core did not consume.
    bool m_bShiftHeld = false;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void SendShiftMove(unsigned mods);
    // The bars' style, made anew like the application's with each theme.
    QPointer<QStyle> m_pBarStyle;
};

class CHmMainRenderArea : public QWidget
{
    Q_OBJECT

public:
    explicit CHmMainRenderArea(QWidget* parent);
    ~CHmMainRenderArea() override;

    // The visible view (a centred image cut to the sheet) drawn without
    // selection handles; the caller owns the picture.
    QImage* DrawToImage();
    // Which gestures the view takes, for a touch-only screen or not.
    void UpdateReceivingGestures();
    // A finger pan or pinch in the given state: zoom steps, and presses,
    // moves and releases from a touch source; a move the core leaves alone
    // scrolls the view.
    void ApplyPanPinchGesture(const class CHmPanPinchGesture& gesture, Qt::GestureState state);
    Qt::GestureType GetPanPinchGestureType() const { return m_nPanPinchGesture; }
    // Sets the cursor; the same cursor again only after a gesture.
    void SetMainViewCursor(EHmMouseCursor cursor);
    bool IsTouchPanning() const { return m_bTouchPanning; }
    // The scroll area the view lies in; null when its parent is none.
    CHmMainScrollArea* ScrollArea() const;

    QSize sizeHint() const override { return QSize(300, 300); }
    QSize minimumSizeHint() const override { return QSize(300, 300); }

    // Set by each repaint the core requests; cleared while a project is
    // replaced, so that nothing half-loaded is painted.
    void SetPaintEnabled(bool enabled) { m_bPaintEnabled = enabled; }
    bool IsPaintEnabled() const { return m_bPaintEnabled; }
    // Where the plan image's top-left corner lies in the view.
    QPoint GetViewOrigin() const { return m_ptOrigin; }
    void SetViewOrigin(QPoint origin) { m_ptOrigin = origin; }
    // What a drop from a list at that point (view pixels) does: a library
    // object is placed, an attachment pinned there.
    void DropFromList(class QListWidget* list, const QPointF& position);

public Q_SLOTS:
    void OnMouseScrollerTimer();

private Q_SLOTS:
    void on_processDblClick();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool GestureEvent(class QGestureEvent* event);
    bool IgnoreSynthesizedTouch(QMouseEvent* event) const;
    // Repaints at once after the origin moved.
    void ScrollBy(int dx, int dy);
    // Draws the plan of a large repaint, over what `underPlan` draws (the
    // sheet and its surround), in bands into a picture and lays it on the widget;
    // false when neither is drawn and both are to be drawn on the widget
    // itself.
    bool DrawPlanInBands(QPainter& painter, const QRect& area, int ox, int oy, int flags,
                         const std::function<void(QPainter&, CHmQtDC&)>& underPlan);
    // The plan of the repaint's update drawn in bands into `picture`, the
    // size of the painter's device, clipped to `placed` (the area where it
    // stands there, at `at`), over what `underPlan` draws there, each band
    // its own rows of both.
    void DrawPlanBandsInto(QImage& picture, const QRect& placed, const QPoint& at, int ox, int oy,
                           const HmRECT& update, int flags, const std::function<void(QPainter&, CHmQtDC&)>& underPlan);

    bool m_bPaintEnabled = false;
    // Kept between repaints where another window or widget lies over the
    // view.
    std::unique_ptr<QImage> m_pBandPicture;
    // The plan under a dragged selection, for the drag's repaints.
    CHmPlanDragBackdrop m_DragBackdrop;
    QPoint m_ptOrigin{0, 0};
    QTimer m_ScrollerTimer;
    bool m_bTouchPanning = false;
    Qt::GestureType m_nPanPinchGesture = Qt::CustomGesture;
    QPointF m_ptPan{0.0, 0.0};
    QMenu* m_pLongPressMenu = nullptr;  // made on the first long press; owned
    QPoint m_ptPendingDblClick{0, 0};
    EHmMouseCursor m_nCurrentCursor = HmCursor_Arrow;
    bool m_bRefreshCursor = false;
};
