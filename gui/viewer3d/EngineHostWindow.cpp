// The engine host window: the engine instance's life, its frame loop, input
// forwarding and the engine's callbacks.

#include "EngineHostWindow.h"

#include "CastleEngine.h"
#include "XServerHold.h"
#include "foundation/AppHelper.h"
#include "foundation/Utils.h"

#include <QCursor>
#include <QFocusEvent>
#include <QGestureEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPinchGesture>
#include <QScreen>
#include <QTapGesture>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include <cmath>

namespace {

// The one host that receives the engine's callbacks; they arrive
// synchronously inside engine calls made on the GUI thread.
GLWidget* g_pThis = nullptr;
// 0 means no pan gesture. The constructor copies the value into each window, so a later change
// does not reach windows already built.
int g_nPanGestureType = 0;

// Shared by QKeyToCgeKey and focusOutEvent, so the forced releases there name the same engine keys
// as the presses did.
constexpr int kEngineKeyShift = 16;
constexpr int kEngineKeyControl = 17;
constexpr int kEngineKeyAlt = 18;

bool IsTouchOnly()
{
    return g_pAppHelper && g_pAppHelper->IsTouchOnlyDevice();
}

// Ties go away from zero, for negative values too: 2.5 gives 3 and -2.5 gives -3.
int RoundHalfAway(double v)
{
    return static_cast<int>(std::lround(v));
}

} // namespace

GLWidget::GLWidget(const QSurfaceFormat& format, IHmEngineHostViewer* viewer, QWidget* /*parent*/)
    : QOpenGLWindow(QOpenGLWindow::NoPartialUpdate), m_pViewer(viewer)
{
    // The engine's callback carries no object, so it finds its window through this pointer. The
    // window built last receives the callbacks.
    g_pThis = this;
    m_fpsTimer.invalidate();
    m_dPixelRatio = devicePixelRatio();
    resize(200, 200);
    setFormat(format);
    m_nPanGestureType = g_nPanGestureType;
    // One timer for the Save-CPU poll: swaps caused by other repaints restart
    // it instead of starting a second poll beside it.
    m_pSaveCpuTimer = new QTimer(this);
    m_pSaveCpuTimer->setSingleShot(true);
    m_pSaveCpuTimer->setInterval(16);
    connect(m_pSaveCpuTimer, &QTimer::timeout, this, &GLWidget::OnUpdateTimer);
    // Closes the frame loop: a swapped frame runs OnUpdateTimer, which asks for the next paint or
    // starts the Save-CPU poll.
    connect(this, &QOpenGLWindow::frameSwapped, this, &GLWidget::OnUpdateTimer);
    m_fpsTimer.start();
    m_nFrameCount = 0;
}

GLWidget::~GLWidget()
{
    // Has to run here, while the base class still owns the GL context that CloseEngine makes
    // current. After AbandonSurface it finds the engine closed and does nothing.
    CloseEngine();
    if (g_pThis == this)
        g_pThis = nullptr;
}

void GLWidget::AbandonSurface()
{
    if (m_bSurfaceAbandoned)
        return;
    // Set before anything else, so that paintEvent and GrabFrame already refuse to draw while the
    // window is being taken down.
    m_bSurfaceAbandoned = true;
    m_pSaveCpuTimer->stop();
    disconnect(this, &QOpenGLWindow::frameSwapped, this, &GLWidget::OnUpdateTimer);
    // The software GL still draws the last frame on its own threads: that
    // frame's buffers go with the window's drawable below.
    if (m_bInitialized && context() && QOpenGLContext::currentContext() == context())
        context()->functions()->glFinish();
    // Without its platform window the toolkit neither paints this window nor
    // makes its context current on it; the software GL corrupts the heap
    // when it draws on, or unbinds from, a window that no longer exists.
    destroy();
    // The window's context is made current on its own off-screen surface now.
    CloseEngine();
}

// Needs the window's context, which the engine uses while it closes. Repeated calls are harmless
// because m_bInitialized is cleared at the end; until then callbacks made during the closing calls
// are still handled.
void GLWidget::CloseEngine()
{
    if (!m_bInitialized)
        return;
    makeCurrent();
    CGE_Close(true);
    CGE_Finalize();
    doneCurrent();
    m_bInitialized = false;
}

// Takes effect for windows constructed afterwards, so call it before creating the host.
void GLWidget::SetPanGestureType(int gestureType)
{
    g_nPanGestureType = gestureType;
}

// Before the engine is open this only remembers the path; initializeGL calls it again once the
// engine can load. Afterwards it loads at once, passes the current size and then tells the viewer.
void GLWidget::OpenScene(const CHmString& scenePath)
{
    // initializeGL passes m_sScenePath itself, so scenePath can be the very string assigned to
    // here; do not clear the member before this line.
    m_sScenePath = scenePath;
    if (!m_bInitialized)
        return;
    EnsureContextCurrent();
    CGE_LoadSceneFromFile(m_sScenePath.c_str());
    PassSizeToEngine(width(), height());
    if (m_pViewer)
        m_pViewer->Castle3DAfterSceneLoaded();
}

void GLWidget::updateGL()
{
    update();
}

void GLWidget::EnsureContextCurrent()
{
    if (QOpenGLContext::currentContext() != context())
        makeCurrent();
}

void GLWidget::ResetViewportSize()
{
    // The changed width is what brings a resize event, and with it resizeGL and a fresh
    // CGE_Resize; asking for the present size might bring none.
    resize(width() + 1, height());
}

// Can be called before the engine is open: then just the gestures change, and initializeGL makes
// the touch settings itself. Without a container the gestures are left as they are.
void GLWidget::UpdateAfterTouchModeChanged(QWidget* container)
{
    const bool touch = IsTouchOnly();
    if (m_bInitialized)
    {
        CGE_SetAutoTouchInterface(touch);
        CGE_SetWalkNavigationMouseDragMode(touch ? 1 : 0);
        if (!touch)
            CGE_SetTouchInterface(0);
    }
    m_bPanning = false;
    if (!container)
        return;
    // The two modes grab opposite sets: tap and pan for touch, pinch otherwise. Each branch also
    // releases the other's gestures, so switching back and forth leaves no leftovers.
    if (touch)
    {
        container->grabGesture(Qt::TapGesture);
        if (m_nPanGestureType != 0)
            container->grabGesture(static_cast<Qt::GestureType>(m_nPanGestureType));
        container->ungrabGesture(Qt::PinchGesture);
    }
    else
    {
        container->ungrabGesture(Qt::TapGesture);
        if (m_nPanGestureType != 0)
            container->ungrabGesture(static_cast<Qt::GestureType>(m_nPanGestureType));
        container->grabGesture(Qt::PinchGesture);
    }
}

QPoint GLWidget::PointFromMousePoint(const QPoint& point) const
{
    return EnginePoint(point.x(), point.y(), height(), m_dPixelRatio);
}

QPoint GLWidget::PointFromMousePoint(const QPointF& point) const
{
    return EnginePoint(point.x(), point.y(), height(), m_dPixelRatio);
}

// ---- Pure conversions ------------------------------------------------------

int GLWidget::QKeyToCgeKey(int key)
{
    // Qt's codes for these keys are their ASCII values (A is 65) and pass unchanged. The right
    // bracket is 93 in Qt but 92 for the engine, so it is in the table below.
    if (key == Qt::Key_Space || (key >= Qt::Key_0 && key <= Qt::Key_9)
        || (key >= Qt::Key_A && key <= Qt::Key_Z) || key == Qt::Key_BracketLeft)
        return key;
    // Relies on Qt numbering the function keys consecutively: F1 gives 112, F12 gives 112 + 11 =
    // 123.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return 112 + (key - Qt::Key_F1);
    switch (key)
    {
    case Qt::Key_Apostrophe: return 6;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Period: return 190;
    case Qt::Key_Slash: return 10;
    case Qt::Key_Semicolon: return 7;
    case Qt::Key_Equal: return 14;
    case Qt::Key_Backslash: return 15;
    case Qt::Key_BracketRight: return 92;
    case Qt::Key_QuoteLeft: return 11;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return: return 13;
    // Qt::Key_Enter is the keypad's key, kept apart from Return above.
    case Qt::Key_Enter: return 161;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Pause: return 5;
    case Qt::Key_Print: return 1;
    case Qt::Key_Home: return 36;
    case Qt::Key_End: return 35;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_Shift: return kEngineKeyShift;
    case Qt::Key_Control: return kEngineKeyControl;
    case Qt::Key_Alt: return kEngineKeyAlt;
    case Qt::Key_CapsLock: return 2;
    case Qt::Key_NumLock: return 4;
    case Qt::Key_ScrollLock: return 3;
    default: return 0;
    }
}

// Flips y in window units first, then scales. With height 200 and ratio 1.5, the top row y = 0
// becomes 199 * 1.5 = 298.5, rounded to 299, and the bottom row y = 199 becomes 0.
QPoint GLWidget::EnginePoint(int x, int y, int windowHeight, double ratio)
{
    return QPoint(RoundHalfAway(x * ratio), RoundHalfAway((windowHeight - 1 - y) * ratio));
}

// Drops the fractions before scaling, and for y after the flip: with height 200 and ratio 1.5, y =
// 20.5 gives 178.5, cut to 178, then 267. Scaling the uncut value would give 268.
QPoint GLWidget::EnginePoint(double x, double y, int windowHeight, double ratio)
{
    const int xi = static_cast<int>(x);
    const int yi = static_cast<int>(windowHeight - 1 - y);
    return QPoint(RoundHalfAway(xi * ratio), RoundHalfAway(yi * ratio));
}

double GLWidget::SaneRatio(double ratio)
{
    // NaN needs its own test because both comparisons are false for it. The limits 1.0 and 10.0
    // themselves are accepted.
    return (ratio < 1.0 || ratio > 10.0 || std::isnan(ratio)) ? 1.0 : ratio;
}

QSize GLWidget::ClampInitialSize(const QSize& size)
{
    // Works on window units, before the pixel ratio: 200 x 2000 becomes 200 x 1024. This bounds
    // just the opening size; PassSizeToEngine later sends the size unclamped.
    auto clamp = [](int v) { return std::max(128, std::min(v, 1024)); };
    return QSize(clamp(size.width()), clamp(size.height()));
}

// Uses the reciprocal for shrinking so that opposite pinches cancel out: 1.25 gives 0.25 * 400 =
// 100, and 0.8 gives -(1.25 - 1) * 400 = -100. Zero, which would divide by zero, and negative or
// NaN scales give no movement.
float GLWidget::PinchWheelDelta(double scale)
{
    if (std::isnan(scale) || scale <= 0.0)
        return 0.0f;
    if (scale > 1.0)
        return static_cast<float>((scale - 1.0) * 80.0 * 5.0);
    if (scale < 1.0)
        return static_cast<float>(-(1.0 / scale - 1.0) * 80.0 * 5.0);
    return 0.0f;
}

SHmEngineWheel GLWidget::WheelFromAngleDelta(const QPoint& angleDelta)
{
    // The vertical part wins when both are set, and the horizontal one is then dropped: (30, 120)
    // gives 120, vertical.
    if (angleDelta.y() != 0)
        return {static_cast<float>(angleDelta.y()), true};
    return {static_cast<float>(angleDelta.x()), false};
}

Qt::CursorShape GLWidget::CursorForEngine(int kind)
{
    switch (kind)
    {
    case CGE_CURSOR_WAIT: return Qt::WaitCursor;
    case CGE_CURSOR_HAND: return Qt::PointingHandCursor;
    case CGE_CURSOR_TEXT: return Qt::IBeamCursor;
    case CGE_CURSOR_NONE: return Qt::BlankCursor;
    default: return Qt::ArrowCursor;
    }
}

// ---- Engine life and frames ------------------------------------------------

void GLWidget::initializeGL()
{
    // m_bInitialized stays false here, which turns painting, input and frame steps into no-ops.
    if (m_pViewer && m_pViewer->IsLayoutDisabled())
        return;
    m_dPixelRatio = SaneRatio(devicePixelRatio());
    const CHmString appData = CHmUtils::GetUserAppDataPath();
    CGE_Initialize(appData.c_str());
    const QSize initial = ClampInitialSize(size());
    const int dpi = screen() ? static_cast<int>(screen()->logicalDotsPerInchY()) : 96;
    // Takes device pixels: 200 window units at ratio 1.5 open as 300.
    CGE_Open(CGE_OPEN_SAVE_MEMORY, static_cast<unsigned>(initial.width() * m_dPixelRatio),
             static_cast<unsigned>(initial.height() * m_dPixelRatio), static_cast<unsigned>(dpi));
    CGE_SetVariableInt(CGE_VAR_AUTO_REDISPLAY, 0);
    CGE_SetVariableInt(CGE_VAR_START_11, 1);
    const bool touch = IsTouchOnly();
    CGE_SetAutoTouchInterface(touch);
    CGE_SetWalkNavigationMouseDragMode(touch ? 1 : 0);
    CGE_SetLibraryCallbackProc(&GLWidget::OpenGlLibraryCallback);
    // Reading the renderer's name needs a current context, which the toolkit provides during
    // initializeGL. The answer decides whether paintEvent and GrabFrame hold the X server.
    m_bSizeAskedEachFrame = context() && HM_IsSoftwareGlRenderer(reinterpret_cast<const char*>(
                                             context()->functions()->glGetString(GL_RENDERER)));
    if (m_pViewer)
        m_pViewer->Castle3DAfterInitialized();
    // Must come before OpenScene, which otherwise just stores the path. Until this line
    // OpenGlLibraryCallback answers 0, so callbacks raised while opening are dropped.
    m_bInitialized = true;
    m_bRedisplayRequested = false;
    if (!m_sScenePath.IsEmpty())
        OpenScene(m_sScenePath);
    if (m_pViewer)
        m_pViewer->ShowWaiterImage(false);
}

void GLWidget::PassSizeToEngine(int w, int h)
{
    // An empty size, as a collapsed window may report, never reaches the engine, which keeps its
    // last one.
    if (!m_bInitialized || w <= 0 || h <= 0)
        return;
    // Read again on each call, since the window may have moved to a screen with another ratio.
    // Mouse conversion uses the same member.
    m_dPixelRatio = SaneRatio(devicePixelRatio());
    CGE_Resize(static_cast<unsigned>(w * m_dPixelRatio), static_cast<unsigned>(h * m_dPixelRatio));
}

void GLWidget::resizeGL(int w, int h)
{
    PassSizeToEngine(w, h);
}

void GLWidget::OnUpdateTimer()
{
    if (!m_bInitialized || m_bWindowMissing)
        return;
    // From the timer, unlike after a swap, nothing guarantees that this window's context is the
    // current one.
    EnsureContextCurrent();
    // A held finger keeps the engine's drag alive.
    if (m_bPanning)
        CGE_Motion(m_panPoint.x(), m_panPoint.y(), 0);
    CGE_Update();
    // Tested after CGE_Update, because that call can raise CGE_CB_NEEDS_DISPLAY and set the flag.
    // With nothing to draw the engine is polled again in 16 ms; without Save-CPU each pass paints.
    if (m_bSaveCpu && !m_bRedisplayRequested)
    {
        m_pSaveCpuTimer->start();
        return;
    }
    // Cleared before the paint, so a request the engine makes while rendering survives for the
    // next pass.
    m_bRedisplayRequested = false;
    update();
}

bool GLWidget::IsWindowSeenAlive(const CHmXServerHold& hold)
{
    if (hold.IsWindowAlive())
        return true;
    // Its notice is on the way; until it comes nothing touches the window.
    m_bWindowMissing = true;
    m_pSaveCpuTimer->stop();
    return false;
}

void GLWidget::paintEvent(QPaintEvent* e)
{
    if (m_bSurfaceAbandoned || m_bWindowMissing)
        return;
    // Another X client may have destroyed the window since the last frame,
    // before its notice reached us: the software GL would then draw with a
    // size the server never gave it and ruin the heap. The frame starts
    // with the server held: the window is seen to exist and the GL takes
    // its size (a clear asks for it). A window lost later in the frame only
    // refuses its picture.
    if (m_bInitialized && m_bSizeAskedEachFrame && handle())
    {
        // winId() would create a platform window if there were none, hence the handle() test
        // above. The hold's scope ends with this block, before the base class paints.
        CHmXServerHold hold(winId());
        if (!IsWindowSeenAlive(hold))
            return;
        makeCurrent();
        context()->functions()->glClear(GL_COLOR_BUFFER_BIT);
    }
    QOpenGLWindow::paintEvent(e);
}

QImage GLWidget::GrabFrame()
{
    if (m_bSurfaceAbandoned || m_bWindowMissing)
        return {};
    if (!m_bSizeAskedEachFrame || !handle())
        return grabFramebuffer();
    // Reading the picture back asks for the window's size as drawing does.
    CHmXServerHold hold(winId());
    // The picture is read while hold still exists; a lost window gives a null image.
    return IsWindowSeenAlive(hold) ? grabFramebuffer() : QImage();
}

void GLWidget::paintGL()
{
    if (!m_bInitialized)
        return;
    if (m_fpsTimer.isValid() && m_fpsTimer.elapsed() > 1000)
    {
        // Divides by the time really elapsed, as paints can be sparse under Save-CPU: 5 frames in
        // 10 s give 0.5.
        Q_EMIT FpsUpdated(m_nFrameCount * 1000.0 / static_cast<double>(m_fpsTimer.elapsed()));
        m_fpsTimer.restart();
        m_nFrameCount = 0;
    }
    ++m_nFrameCount;
    ++m_nPaintedFrames;
    CGE_Render();
    if (m_pViewer)
        m_pViewer->Castle3DMarkViewerAsLoadedOK();
}

// ---- The engine's callbacks ------------------------------------------------

int GLWidget::OpenGlLibraryCallback(int type, int a, int b, const char* text)
{
    GLWidget* host = g_pThis;
    if (!host || !host->m_bInitialized)
        return 0;
    switch (type)
    {
    case CGE_CB_NEEDS_DISPLAY:
        // Just noted, as this runs inside an engine call; OnUpdateTimer turns it into a paint.
        host->m_bRedisplayRequested = true;
        return 1;
    case CGE_CB_SET_CURSOR:
        host->setCursor(QCursor(CursorForEngine(a)));
        return 1;
    case CGE_CB_NAVIGATION_CHANGED:
        if (host->m_pViewer)
            host->m_pViewer->UpdateNavigationButtons(true);
        return 1;
    case CGE_CB_SET_MOUSE_POSITION:
        QCursor::setPos(host->mapToGlobal(QPoint(a, host->height() - 1 - b)));
        return 1;
    case CGE_CB_WARNING:
        if (text && host->m_pViewer)
            host->m_pViewer->AddNewWarning(QString::fromUtf8(text));
        return 1;
    default:
        return 0;
    }
}

// ---- Input -----------------------------------------------------------------

QPoint GLWidget::EngineMousePoint(const QMouseEvent* e) const
{
    const QPointF pos = e->position();
    // Rounds to whole window units before converting, whereas gesture points go through the
    // overload that truncates.
    return PointFromMousePoint(QPoint(RoundHalfAway(pos.x()), RoundHalfAway(pos.y())));
}

void GLWidget::mousePressEvent(QMouseEvent* e)
{
    if (!m_bInitialized)
        return;
    const QPoint p = EngineMousePoint(e);
    // The engine is told left or not left, so the middle button arrives like the right one. Finger
    // 0 is shared with taps and pans.
    CGE_MouseDown(p.x(), p.y(), e->button() == Qt::LeftButton, 0);
}

void GLWidget::mouseReleaseEvent(QMouseEvent* e)
{
    if (!m_bInitialized)
        return;
    const QPoint p = EngineMousePoint(e);
    CGE_MouseUp(p.x(), p.y(), e->button() == Qt::LeftButton, 0);
}

void GLWidget::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_bInitialized)
        return;
    const QPoint p = EngineMousePoint(e);
    CGE_Motion(p.x(), p.y(), 0);
}

void GLWidget::wheelEvent(QWheelEvent* e)
{
    if (!m_bInitialized)
        return;
    const SHmEngineWheel wheel = WheelFromAngleDelta(e->angleDelta());
    CGE_MouseWheel(wheel.delta, wheel.vertical);
    // Makes the next OnUpdateTimer pass paint even under Save-CPU and without a request from the
    // engine.
    m_bRedisplayRequested = true;
}

void GLWidget::keyPressEvent(QKeyEvent* e)
{
    if (!m_bInitialized)
        return;
    // The viewer's shortcuts come first; a key it handles is not pressed in the engine.
    if (m_pViewer && m_pViewer->OnKeyPress(e->key()))
        return;
    CGE_KeyDown(QKeyToCgeKey(e->key()));
}

void GLWidget::keyReleaseEvent(QKeyEvent* e)
{
    if (!m_bInitialized)
        return;
    CGE_KeyUp(QKeyToCgeKey(e->key()));
}

void GLWidget::focusOutEvent(QFocusEvent* e)
{
    if (m_bInitialized)
    {
        // No modifier may stay pressed in the engine while we cannot see its release.
        CGE_KeyUp(kEngineKeyAlt);
        CGE_KeyUp(kEngineKeyControl);
        CGE_KeyUp(kEngineKeyShift);
    }
    QOpenGLWindow::focusOutEvent(e);
}

// Pans become a left-button drag. Intermediate states just move m_panPoint, and OnUpdateTimer
// sends it as motion; an end without a start is ignored.
void GLWidget::OnPanGesture(Qt::GestureState state, const QPointF& current, const QPointF& previous)
{
    if (!m_bInitialized)
        return;
    m_panPoint = PointFromMousePoint(current);
    if (state == Qt::GestureStarted)
    {
        m_bPanning = true;
        // The press goes where the finger was before the gesture was recognised, so the drag
        // includes that first stretch.
        const QPoint start = PointFromMousePoint(previous);
        CGE_MouseDown(start.x(), start.y(), true, 0);
    }
    else if ((state == Qt::GestureFinished || state == Qt::GestureCanceled) && m_bPanning)
    {
        CGE_MouseUp(m_panPoint.x(), m_panPoint.y(), true, 0);
        m_bPanning = false;
    }
}

void GLWidget::OnZoomGesture(double scale)
{
    if (m_bInitialized)
        ZoomByScale(scale);
}

void GLWidget::ZoomByScale(double scale)
{
    if (scale == 1.0)
        return;
    CGE_MouseWheel(PinchWheelDelta(scale), true);
    m_bRedisplayRequested = true;
}

bool GLWidget::HandleGesture(QGestureEvent* e)
{
    if (QGesture* g = e->gesture(Qt::TapGesture))
    {
        // The click is sent once, at the end of the tap; earlier states are accepted without
        // effect.
        if (g->state() == Qt::GestureFinished)
        {
            auto* tap = static_cast<QTapGesture*>(g);
            const QPoint p = PointFromMousePoint(tap->position());
            CGE_MouseDown(p.x(), p.y(), true, 0);
            CGE_MouseUp(p.x(), p.y(), true, 0);
        }
        e->accept();
        return true;
    }
    if (QGesture* g = e->gesture(Qt::PinchGesture))
    {
        // Pinch events also report rotation or a moved centre; without the flag test those would
        // zoom by the factor again.
        auto* pinch = static_cast<QPinchGesture*>(g);
        if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged)
            ZoomByScale(pinch->scaleFactor());
        e->accept();
        return true;
    }
    return false;
}

bool GLWidget::event(QEvent* e)
{
    // The m_bInitialized test here covers HandleGesture, which has none of its own.
    if (e->type() == QEvent::Gesture && m_bInitialized
        && HandleGesture(static_cast<QGestureEvent*>(e)))
        return true;
    return QOpenGLWindow::event(e);
}
