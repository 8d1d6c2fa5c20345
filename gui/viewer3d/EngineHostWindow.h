#pragma once
// The OpenGL window the engine draws the 3D viewer's scene into. It owns the
// one engine instance while it lives: opens it when its context is first made,
// closes it in its destructor, loads scenes into it, runs the engine's update
// and render loop, forwards mouse, wheel, key and touch input in the engine's
// coordinates and key codes, and passes the engine's callbacks on.
//
// The pure conversions (key table, coordinates, pinch and wheel deltas, the
// pixel ratio and initial size rules) are static so they can be tested without
// a window or GL.

#include <QElapsedTimer>
#include <QImage>
#include <QOpenGLWindow>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QString>

#include "foundation/hmString.h"

class CHmXServerHold;
class QGestureEvent;
class QMouseEvent;
class QTimer;
class QWidget;

// What the host needs of its viewer; CHm3dViewer implements it.
class IHmEngineHostViewer
{
public:
    virtual ~IHmEngineHostViewer() = default;
    // A picture swap of the viewer is in progress: do not initialise now.
    virtual bool IsLayoutDisabled() const = 0;
    virtual void Castle3DAfterInitialized() = 0;
    virtual void Castle3DAfterSceneLoaded() = 0;
    virtual void Castle3DMarkViewerAsLoadedOK() = 0;
    virtual void ShowWaiterImage(bool show) = 0;
    // The viewer's own keys (toolkit key code); true when it handled the key.
    virtual bool OnKeyPress(int key) = 0;
    virtual void UpdateNavigationButtons(bool navigationChanged) = 0;
    virtual void AddNewWarning(const QString& text) = 0;
};

// Engine wheel arguments of one wheel event.
struct SHmEngineWheel
{
    float delta = 0;
    bool vertical = true;
};

class GLWidget : public QOpenGLWindow
{
    Q_OBJECT
public:
    // parent: a widget the viewer leaves null (the window is put into a
    // container by the viewer).
    GLWidget(const QSurfaceFormat& format, IHmEngineHostViewer* viewer, QWidget* parent = nullptr);
    ~GLWidget() override;

    IHmEngineHostViewer* GetViewer() const { return m_pViewer; }

    // Remembers the scene and, once initialised, loads it.
    void OpenScene(const CHmString& scenePath);
    const CHmString& GetScenePath() const { return m_sScenePath; }
    bool IsAfterInit() const { return m_bInitialized; }
    void updateGL();
    void EnsureContextCurrent();
    double GetUsedDpiPixRatio() const { return m_dPixelRatio; }
    // One pixel wider at the same height: the resize passes the current
    // pixel ratio to the engine (the window moved to another screen).
    void ResetViewportSize();
    // container: the window's container or null.
    void UpdateAfterTouchModeChanged(QWidget* container);

    // The window system took the window away (another X client destroyed
    // it): nothing may draw on its surface again. The engine closes on a
    // surface of its own and the window gives up its platform part.
    void AbandonSurface();
    bool IsSurfaceAbandoned() const { return m_bSurfaceAbandoned; }
    // The window's picture as the GL holds it; empty once the window is gone.
    QImage GrabFrame();

    bool IsSaveCpu() const { return m_bSaveCpu; }
    void SetSaveCpu(bool saveCpu) { m_bSaveCpu = saveCpu; }
    bool IsRedisplayRequested() const { return m_bRedisplayRequested; }
    bool IsPanning() const { return m_bPanning; }
    // Frames painted since the FPS timer last restarted.
    int GetFrameCount() const { return m_nFrameCount; }
    // Frames painted since the window was made.
    long long GetPaintedFrames() const { return m_nPaintedFrames; }
    // The custom gesture type of the plan view's pan-and-pinch recogniser;
    // 0 when none is registered.
    static void SetPanGestureType(int gestureType);

    // The plan view's pan-and-pinch gesture, once delivered to the host:
    // a one-finger pan becomes a left-button drag (pressed at the previous
    // point when it starts, moved by the update loop, released where it ends),
    // a zoom a wheel step. Points in window coordinates.
    void OnPanGesture(Qt::GestureState state, const QPointF& current, const QPointF& previous);
    void OnZoomGesture(double scale);

    QPoint PointFromMousePoint(const QPoint& point) const;
    QPoint PointFromMousePoint(const QPointF& point) const;

    // The engine's callback; 1 when handled, else 0.
    static int OpenGlLibraryCallback(int type, int a, int b, const char* text);

    // ---- pure conversions ----
    // Toolkit key code to the engine's (0 for keys it does not know).
    static int QKeyToCgeKey(int key);
    // A window point in logical pixels to engine coordinates: origin at the
    // bottom-left, device pixels, rounded half away from zero.
    static QPoint EnginePoint(int x, int y, int windowHeight, double ratio);
    // The floating-point variant truncates x and H - 1 - y first.
    static QPoint EnginePoint(double x, double y, int windowHeight, double ratio);
    // A ratio below 1 or above 10 counts as 1.
    static double SaneRatio(double ratio);
    // Each side clamped to 128 to 1024 logical pixels for the engine's first view.
    static QSize ClampInitialSize(const QSize& size);
    // Wheel delta of a zoom gesture's scale factor (s > 1 zooms in).
    static float PinchWheelDelta(double scale);
    // The vertical angle delta when it is not zero, else the horizontal one.
    static SHmEngineWheel WheelFromAngleDelta(const QPoint& angleDelta);
    // The cursor shape for the engine's cursor kind.
    static Qt::CursorShape CursorForEngine(int kind);

Q_SIGNALS:
    void FpsUpdated(double fps);

public Q_SLOTS:
    void OnUpdateTimer();

protected:
    bool event(QEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

private:
    // The event's position rounded half away from zero, in engine coordinates.
    QPoint EngineMousePoint(const QMouseEvent* e) const;
    bool HandleGesture(QGestureEvent* e);
    void ZoomByScale(double scale);
    void PassSizeToEngine(int w, int h);
    // Closes the engine instance when it is open (the context current).
    void CloseEngine();
    // Whether the held server still has the window; when not, the host
    // stops touching it until the viewer hears of its loss.
    bool IsWindowSeenAlive(const CHmXServerHold& hold);

    IHmEngineHostViewer* m_pViewer = nullptr;
    CHmString m_sScenePath;
    bool m_bSaveCpu = true;
    bool m_bInitialized = false;
    bool m_bRedisplayRequested = false;
    bool m_bSurfaceAbandoned = false;
    // The GL draws on X through the window's size asked anew after each swap.
    bool m_bSizeAskedEachFrame = false;
    // A frame found the window destroyed; its notice has not come yet.
    bool m_bWindowMissing = false;
    QTimer* m_pSaveCpuTimer = nullptr;
    QElapsedTimer m_fpsTimer;
    int m_nFrameCount = 0;
    long long m_nPaintedFrames = 0;
    double m_dPixelRatio = 1;
    int m_nPanGestureType = 0;
    QPoint m_panPoint;
    bool m_bPanning = false;
};
