// The engine host turns toolkit input into the engine's coordinates and key
// codes and paces the engine; a wrong sign, origin or code makes the camera
// move the wrong way or a key stick. The window's handlers run here without
// GL against the recording stand-in engine, so what reaches the engine, and
// in which order, is visible.

#include "support/RecordingEngine.h"
#include "viewer3d/CastleEngine.h"
#include "viewer3d/EngineHostWindow.h"

#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QGestureEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPinchGesture>
#include <QSurfaceFormat>
#include <QWheelEvent>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// Digits and capital letters keep their ASCII codes, while punctuation mostly does not: Plus is
// 107 and Equal is 14. Return and the keypad's Enter must stay distinct, and an unknown key must
// give 0.
TEST(EngineKeys, TheKeyTableMapsToolkitKeysToEngineCodes)
{
    const std::pair<int, int> table[] = {
        {Qt::Key_Space, 32}, {Qt::Key_0, 48}, {Qt::Key_9, 57}, {Qt::Key_A, 65}, {Qt::Key_Z, 90},
        {Qt::Key_BracketLeft, 91}, {Qt::Key_Apostrophe, 6}, {Qt::Key_Plus, 107},
        {Qt::Key_Comma, 188}, {Qt::Key_Minus, 109}, {Qt::Key_Period, 190}, {Qt::Key_Slash, 10},
        {Qt::Key_Semicolon, 7}, {Qt::Key_Equal, 14}, {Qt::Key_Backslash, 15},
        {Qt::Key_BracketRight, 92}, {Qt::Key_QuoteLeft, 11}, {Qt::Key_Escape, 27},
        {Qt::Key_Tab, 9}, {Qt::Key_Backspace, 8}, {Qt::Key_Return, 13}, {Qt::Key_Enter, 161},
        {Qt::Key_Insert, 45}, {Qt::Key_Delete, 46}, {Qt::Key_Pause, 5}, {Qt::Key_Print, 1},
        {Qt::Key_Home, 36}, {Qt::Key_End, 35}, {Qt::Key_Left, 37}, {Qt::Key_Up, 38},
        {Qt::Key_Right, 39}, {Qt::Key_Down, 40}, {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34},
        {Qt::Key_Shift, 16}, {Qt::Key_Control, 17}, {Qt::Key_Alt, 18}, {Qt::Key_CapsLock, 2},
        {Qt::Key_NumLock, 4}, {Qt::Key_ScrollLock, 3}, {Qt::Key_F1, 112}, {Qt::Key_F12, 123},
        // Keys the engine does not know.
        {Qt::Key_F13, 0}, {Qt::Key_Exclam, 0}, {Qt::Key_Meta, 0}, {Qt::Key_AsciiTilde, 0},
    };
    // The key is printed in hexadecimal because Qt defines its key values that way, so a failing
    // entry can be looked up directly.
    for (const auto& [key, code] : table)
        EXPECT_EQ(GLWidget::QKeyToCgeKey(key), code) << "key 0x" << std::hex << key;
}

// The flip is H - 1 - y and happens before scaling: for y 0, height 300 and ratio 2 that is 299 *
// 2 = 598, not 599. The last row, y 299, lands on 0.
TEST(EngineCoordinates, TheTopLeftCornerIsTheEnginesTopRowFromTheBottom)
{
    EXPECT_EQ(GLWidget::EnginePoint(0, 0, 300, 1.0), QPoint(0, 299));
    EXPECT_EQ(GLWidget::EnginePoint(0, 0, 300, 2.0), QPoint(0, 598));
    EXPECT_EQ(GLWidget::EnginePoint(10, 299, 300, 1.0), QPoint(10, 0));
}

// Both axes round after the flip and the scaling. In the second case y 100 lies one row below a
// window 100 high, so 100 - 1 - 100 = -1 scales to -1.5 and becomes -2; the negative side must
// mirror the positive one.
TEST(EngineCoordinates, ScaledPointsRoundHalfAwayFromZero)
{
    EXPECT_EQ(GLWidget::EnginePoint(1, 98, 100, 1.5), QPoint(2, 2));   // 1.5 -> 2
    EXPECT_EQ(GLWidget::EnginePoint(-1, 100, 100, 1.5), QPoint(-2, -2)); // -1.5 -> -2
    EXPECT_EQ(GLWidget::EnginePoint(3, 0, 100, 1.25), QPoint(4, 124));  // 3.75, 123.75
}

TEST(EngineCoordinates, FloatingPointsAreTruncatedBeforeScaling)
{
    // x 10.7 -> 10; H - 1 - y = 78.1 -> 78.
    EXPECT_EQ(GLWidget::EnginePoint(10.7, 20.9, 100, 1.0), QPoint(10, 78));
    // Scaling first would turn x into 21.4 and give 21; truncating to 10 first gives 20.
    EXPECT_EQ(GLWidget::EnginePoint(10.7, 20.9, 100, 2.0), QPoint(20, 156));
}

// The accepted range includes both ends, 1 and 10. Values outside it are replaced by 1 rather than
// clamped, so 12 does not become 10.
TEST(EngineViewSize, OutOfRangePixelRatiosCountAsOne)
{
    EXPECT_EQ(GLWidget::SaneRatio(0.5), 1.0);
    EXPECT_EQ(GLWidget::SaneRatio(12.0), 1.0);
    EXPECT_EQ(GLWidget::SaneRatio(0.0), 1.0);
    // Comparisons with NaN are false, so a test that only rejects values below 1 or above 10 would
    // let it through.
    EXPECT_EQ(GLWidget::SaneRatio(std::numeric_limits<double>::quiet_NaN()), 1.0);
    EXPECT_EQ(GLWidget::SaneRatio(1.0), 1.0);
    EXPECT_EQ(GLWidget::SaneRatio(2.5), 2.5);
    EXPECT_EQ(GLWidget::SaneRatio(10.0), 10.0);
}

// Each side is clamped on its own, so the proportions may change: 2000 x 90 becomes 1024 x 128. A
// side of 0, as in a widget not yet laid out, is raised to 128.
TEST(EngineViewSize, TheFirstViewIsClampedTo128To1024)
{
    EXPECT_EQ(GLWidget::ClampInitialSize(QSize(2000, 90)), QSize(1024, 128));
    EXPECT_EQ(GLWidget::ClampInitialSize(QSize(500, 400)), QSize(500, 400));
    EXPECT_EQ(GLWidget::ClampInitialSize(QSize(0, 5000)), QSize(128, 1024));
}

// Above 1 the delta is (scale - 1) * 400; below 1 it is (1 - 1 / scale) * 400, so 0.5 gives -400
// and undoes a pinch of 2. Scales of 0 and NaN have no usable delta and must give 0.
TEST(EngineZoom, PinchScalesBecomeSymmetricWheelDeltas)
{
    EXPECT_FLOAT_EQ(GLWidget::PinchWheelDelta(2.0), 400.0f);
    EXPECT_FLOAT_EQ(GLWidget::PinchWheelDelta(0.5), -400.0f);
    EXPECT_FLOAT_EQ(GLWidget::PinchWheelDelta(1.1), 40.0f);
    EXPECT_FLOAT_EQ(GLWidget::PinchWheelDelta(1.0), 0.0f);
    EXPECT_FLOAT_EQ(GLWidget::PinchWheelDelta(std::nan("")), 0.0f);
    EXPECT_FLOAT_EQ(GLWidget::PinchWheelDelta(0.0), 0.0f);
}

// One event yields a single delta. With {30, 120} the horizontal 30 is dropped, and the horizontal
// axis counts only when the vertical one is 0.
TEST(EngineZoom, TheVerticalWheelWinsOverTheHorizontal)
{
    const struct
    {
        QPoint angle;
        float delta;
        bool vertical;
    } cases[] = {
        {{0, 120}, 120, true}, {{0, -240}, -240, true}, {{-120, 0}, -120, false},
        {{30, 120}, 120, true}, {{0, 0}, 0, false},
    };
    for (const auto& c : cases)
    {
        const SHmEngineWheel wheel = GLWidget::WheelFromAngleDelta(c.angle);
        EXPECT_EQ(wheel.delta, c.delta);
        EXPECT_EQ(wheel.vertical, c.vertical);
    }
}

// Kinds outside 1 to 4 fall back to the arrow, so an unexpected number from the engine cannot
// leave the pointer invisible; only 4 hides it.
TEST(EngineCursor, EngineCursorKindsBecomeCursorShapes)
{
    EXPECT_EQ(GLWidget::CursorForEngine(1), Qt::WaitCursor);
    EXPECT_EQ(GLWidget::CursorForEngine(2), Qt::PointingHandCursor);
    EXPECT_EQ(GLWidget::CursorForEngine(3), Qt::IBeamCursor);
    EXPECT_EQ(GLWidget::CursorForEngine(4), Qt::BlankCursor);
    EXPECT_EQ(GLWidget::CursorForEngine(0), Qt::ArrowCursor);
    EXPECT_EQ(GLWidget::CursorForEngine(77), Qt::ArrowCursor);
}

// ---- The host against the stand-in engine ----------------------------------

struct SFakeViewer : IHmEngineHostViewer
{
    // Makes the viewer report a picture swap in progress, which holds back initializeGL.
    bool layoutDisabled = false;
    // All notifications share one list so that tests can check their order across methods.
    // Warnings are kept apart because their text matters, not their place in the sequence.
    std::vector<std::string> calls;
    std::vector<QString> warnings;
    // The one key the viewer claims for itself; any other key is meant to go on to the engine.
    int handledKey = Qt::Key_E;
    bool IsLayoutDisabled() const override { return layoutDisabled; }
    void Castle3DAfterInitialized() override { calls.push_back("AfterInitialized"); }
    void Castle3DAfterSceneLoaded() override { calls.push_back("AfterSceneLoaded"); }
    void Castle3DMarkViewerAsLoadedOK() override { calls.push_back("LoadedOK"); }
    void ShowWaiterImage(bool show) override { calls.push_back(show ? "Waiter(1)" : "Waiter(0)"); }
    bool OnKeyPress(int key) override
    {
        // Recorded before the answer is known, so the list also counts keys the viewer declines.
        calls.push_back("OnKeyPress");
        return key == handledKey;
    }
    void UpdateNavigationButtons(bool changed) override
    {
        calls.push_back(changed ? "NavButtons(1)" : "NavButtons(0)");
    }
    void AddNewWarning(const QString& text) override { warnings.push_back(text); }
};

// Runs the window's handlers directly, as the toolkit would.
class SHost : public GLWidget
{
public:
    using GLWidget::GLWidget;
    using GLWidget::event;
    using GLWidget::focusOutEvent;
    using GLWidget::initializeGL;
    using GLWidget::keyPressEvent;
    using GLWidget::keyReleaseEvent;
    using GLWidget::mouseMoveEvent;
    using GLWidget::mousePressEvent;
    using GLWidget::mouseReleaseEvent;
    using GLWidget::paintGL;
    using GLWidget::resizeGL;
    using GLWidget::wheelEvent;
};

class EngineHost : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The host gets a plain pointer to the viewer, which therefore has to outlive it.
        host = std::make_unique<SHost>(QSurfaceFormat(), &viewer);
        // The height of 300 explains the expected rows in the tests below: y 10 reaches the engine
        // as 300 - 1 - 10 = 289, given a pixel ratio of 1.
        host->resize(400, 300);
    }
    void TearDown() override { host.reset(); }
    // Drops everything start-up recorded, so a test sees only what it causes itself. Tests about
    // start-up call initializeGL directly instead.
    void Init()
    {
        host->initializeGL();
        engine.Clear();
        viewer.calls.clear();
    }
    const std::vector<std::string>& Calls() const { return engine.Calls(); }
    void Key(QEvent::Type type, int key)
    {
        QKeyEvent e(type, key, Qt::NoModifier);
        if (type == QEvent::KeyPress)
            host->keyPressEvent(&e);
        else
            host->keyReleaseEvent(&e);
    }
    void Mouse(QEvent::Type type, QPointF pos, Qt::MouseButton button)
    {
        // The position serves as both local and global point, and the button as both the changed
        // button and the set held down. Types other than press and release go to the move handler.
        QMouseEvent e(type, pos, pos, button, button, Qt::NoModifier);
        if (type == QEvent::MouseButtonPress)
            host->mousePressEvent(&e);
        else if (type == QEvent::MouseButtonRelease)
            host->mouseReleaseEvent(&e);
        else
            host->mouseMoveEvent(&e);
    }
    void Wheel(QPoint angle)
    {
        // Only the angle delta is filled in; the pixel delta stays null. In Qt an angle of 120 is
        // one notch of an ordinary wheel.
        QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        host->wheelEvent(&e);
    }

    // Members are destroyed in reverse order, so the engine and the viewer are still there when
    // the host's destructor calls CGE_Close and CGE_Finalize. Keep host last.
    CHmRecordingEngine engine;
    SFakeViewer viewer;
    std::unique_ptr<SHost> host;
};

// The toolkit can deliver input and paint events before GL is ready, and the timer may tick as
// well. None of them may call the engine, notify the viewer or count a frame.
TEST_F(EngineHost, BeforeInitialisationNoInputOrPaintReachesTheEngine)
{
    Key(QEvent::KeyPress, Qt::Key_W);
    Key(QEvent::KeyRelease, Qt::Key_W);
    Mouse(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    Mouse(QEvent::MouseMove, {12, 10}, Qt::NoButton);
    Mouse(QEvent::MouseButtonRelease, {12, 10}, Qt::LeftButton);
    Wheel({0, 120});
    QFocusEvent focus(QEvent::FocusOut);
    host->focusOutEvent(&focus);
    host->paintGL();
    host->OnUpdateTimer();
    // Asking for a scene this early must not load it; the next test shows that it is remembered.
    host->OpenScene("/tmp/scene.x3d");
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(viewer.calls.empty());
    EXPECT_EQ(host->GetFrameCount(), 0);
    // The callback is static, so it has to find an initialised window by itself; without one it
    // answers 0.
    EXPECT_EQ(GLWidget::OpenGlLibraryCallback(CGE_CB_NEEDS_DISPLAY, 0, 0, nullptr), 0);
}

TEST_F(EngineHost, InitialisationOpensTheEngineAtTheClampedSizeAndLoadsTheRememberedScene)
{
    // A size outside the limits on both sides, so CGE_Open must get 1024 x 128 while the later
    // CGE_Resize gets the real 2000 x 90.
    host->resize(2000, 90);
    host->OpenScene("/tmp/scene.x3d");
    host->initializeGL();
    ASSERT_TRUE(host->IsAfterInit());
    // The resolution depends on the machine's screen, so the expected value is read from the host,
    // cut to a whole number.
    const int dpi = static_cast<int>(host->screen()->logicalDotsPerInchY());
    const std::vector<std::string> expected = {
        "CGE_Initialize",
        "CGE_Open 1 1024 128 " + std::to_string(dpi),
        "CGE_SetVariableInt 7 0",
        "CGE_SetVariableInt 11 1",
        "CGE_SetAutoTouchInterface 0",
        "CGE_SetWalkNavigationMouseDragMode 0",
        "CGE_SetLibraryCallbackProc set",
        "CGE_LoadSceneFromFile file:///tmp/scene.x3d",
        // Later sizes pass unclamped.
        "CGE_Resize 2000 90",
    };
    EXPECT_EQ(Calls(), expected);
    // The waiting image may go only after the scene is loaded, so its call comes last.
    const std::vector<std::string> viewerCalls = {"AfterInitialized", "AfterSceneLoaded", "Waiter(0)"};
    EXPECT_EQ(viewer.calls, viewerCalls);
}

// IsAfterInit has to stay false here, since the other handlers rely on it to keep away from an
// engine that was never opened.
TEST_F(EngineHost, APictureSwapInProgressPostponesInitialisation)
{
    viewer.layoutDisabled = true;
    host->initializeGL();
    EXPECT_FALSE(host->IsAfterInit());
    EXPECT_TRUE(Calls().empty());
}

TEST_F(EngineHost, TheTopLeftMousePointReachesTheEngineAtTheTopRow)
{
    Init();
    Mouse(QEvent::MouseButtonPress, {0, 0}, Qt::LeftButton);
    // EnginePoint alone would truncate 10.5 to 10, so the expected 11 shows that the handler
    // rounds to a whole point first. The 0.4 rounds to 0, which is row 299.
    Mouse(QEvent::MouseMove, {10.5, 0.4}, Qt::LeftButton);
    // A right-button release, so the left flag, the third number, is 0 although the press was a
    // left one.
    Mouse(QEvent::MouseButtonRelease, {10, 0}, Qt::RightButton);
    const std::vector<std::string> expected = {"CGE_MouseDown 0 299 1 0", "CGE_Motion 11 299 0",
                                               "CGE_MouseUp 10 299 0 0 1"};
    EXPECT_EQ(Calls(), expected);
}

// Three key events but only two OnKeyPress calls: the viewer is asked about presses alone.
// Releases always go through, because one held back could leave a key down in the engine. The
// codes are E, 69, and W, 87.
TEST_F(EngineHost, AKeyTheViewerHandlesIsNotPressedInTheEngineButIsReleased)
{
    Init();
    Key(QEvent::KeyPress, Qt::Key_E);
    Key(QEvent::KeyRelease, Qt::Key_E);
    Key(QEvent::KeyPress, Qt::Key_W);
    const std::vector<std::string> expected = {"CGE_KeyUp 69", "CGE_KeyDown 87"};
    EXPECT_EQ(Calls(), expected);
    EXPECT_EQ(std::count(viewer.calls.begin(), viewer.calls.end(), "OnKeyPress"), 2);
}

// After the focus is gone the key release goes to another window, and the engine would keep the
// modifier down. All three are released although only Shift was pressed, so the host need not
// track which are held.
TEST_F(EngineHost, LosingTheFocusReleasesAltControlAndShift)
{
    Init();
    Key(QEvent::KeyPress, Qt::Key_Shift);
    // Removes the CGE_KeyDown for Shift, leaving only what the focus loss causes.
    engine.Clear();
    QFocusEvent focus(QEvent::FocusOut);
    host->focusOutEvent(&focus);
    const std::vector<std::string> expected = {"CGE_KeyUp 18", "CGE_KeyUp 17", "CGE_KeyUp 16"};
    EXPECT_EQ(Calls(), expected);
}

TEST_F(EngineHost, WithSaveCpuAStillSceneIsNotRedrawnUntilAWheelStep)
{
    Init();
    // The rest holds only in the saving mode, which a new host starts in.
    ASSERT_TRUE(host->IsSaveCpu());
    // A tick still updates the engine, yet with nothing changed it must leave no repaint pending.
    host->OnUpdateTimer();
    EXPECT_EQ(engine.Count("CGE_Update"), 1);
    EXPECT_FALSE(host->IsRedisplayRequested());
    Wheel({0, 120});
    EXPECT_EQ(Calls().back(), "CGE_MouseWheel 120 1");
    EXPECT_TRUE(host->IsRedisplayRequested());
    // The next tick asks for exactly one repaint.
    host->OnUpdateTimer();
    EXPECT_FALSE(host->IsRedisplayRequested());
}

// The viewer is told on each paint, not just the first, so its handler has to accept repeated
// calls.
TEST_F(EngineHost, EveryPaintCountsAFrameRendersAndMarksTheViewerLoaded)
{
    Init();
    host->paintGL();
    host->paintGL();
    EXPECT_EQ(host->GetFrameCount(), 2);
    EXPECT_EQ(engine.Count("CGE_Render"), 2);
    EXPECT_EQ(std::count(viewer.calls.begin(), viewer.calls.end(), "LoadedOK"), 2);
}

// The result tells the engine whether the callback was handled: 1 for the known kinds and 0 for an
// unknown one such as 99.
TEST_F(EngineHost, TheEnginesCallbacksReachTheWindowAndTheViewer)
{
    Init();
    EXPECT_EQ(GLWidget::OpenGlLibraryCallback(CGE_CB_NEEDS_DISPLAY, 0, 0, nullptr), 1);
    EXPECT_TRUE(host->IsRedisplayRequested());
    EXPECT_EQ(GLWidget::OpenGlLibraryCallback(CGE_CB_SET_CURSOR, CGE_CURSOR_HAND, 0, nullptr), 1);
    EXPECT_EQ(host->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(GLWidget::OpenGlLibraryCallback(CGE_CB_NAVIGATION_CHANGED, 0, 0, nullptr), 1);
    // The two bytes C3 A9 are one character in UTF-8; read as Latin-1 they would become two and
    // the comparison below would fail.
    EXPECT_EQ(GLWidget::OpenGlLibraryCallback(CGE_CB_WARNING, 0, 0, "Texture \xc3\xa9 missing"), 1);
    // A warning without text still counts as handled but adds nothing, so the list keeps one
    // entry.
    EXPECT_EQ(GLWidget::OpenGlLibraryCallback(CGE_CB_WARNING, 0, 0, nullptr), 1);
    EXPECT_EQ(GLWidget::OpenGlLibraryCallback(99, 0, 0, nullptr), 0);
    EXPECT_EQ(viewer.calls, std::vector<std::string>{"NavButtons(1)"});
    ASSERT_EQ(viewer.warnings.size(), 1u);
    EXPECT_EQ(viewer.warnings[0], QString::fromUtf8("Texture \xc3\xa9 missing"));
}

TEST_F(EngineHost, TheDestructorClosesTheEngineAndRefusesLaterCallbacks)
{
    Init();
    // Destroys the host early so that its last calls can be read while the engine still exists;
    // the reset in TearDown then finds a null pointer and does nothing.
    host.reset();
    const std::vector<std::string> expected = {"CGE_Close 1", "CGE_Finalize"};
    EXPECT_EQ(Calls(), expected);
    // The static callback can be called after the window is gone, so the destructor must also
    // unregister the window, or this would reach a dead object.
    EXPECT_EQ(GLWidget::OpenGlLibraryCallback(CGE_CB_NEEDS_DISPLAY, 0, 0, nullptr), 0);
}

TEST_F(EngineHost, APinchZoomsByAWheelDeltaAndAsksForARepaint)
{
    Init();
    // QGestureEvent does not take ownership of its gestures, so the test deletes this one at the
    // end. The EXPECT checks do not return early, so the delete is reached even when one fails.
    auto* pinch = new QPinchGesture;
    pinch->setScaleFactor(2.0);
    pinch->setChangeFlags(QPinchGesture::ScaleFactorChanged);
    QGestureEvent e({pinch});
    EXPECT_TRUE(host->event(&e));
    EXPECT_EQ(Calls(), std::vector<std::string>{"CGE_MouseWheel 400 1"});
    EXPECT_TRUE(host->IsRedisplayRequested());
    delete pinch;
}

TEST_F(EngineHost, AOneFingerPanIsALeftButtonDragKeptAliveByTheUpdateLoop)
{
    Init();
    // The press goes to the previous point, 18, 10, rather than the current 20, 10, so that the
    // drag includes the first step of the movement.
    host->OnPanGesture(Qt::GestureStarted, {20, 10}, {18, 10});
    EXPECT_TRUE(host->IsPanning());
    host->OnPanGesture(Qt::GestureUpdated, {30, 12}, {20, 10});
    // The tick between the move and the release must update the engine without ending the drag.
    host->OnUpdateTimer();
    host->OnPanGesture(Qt::GestureFinished, {40, 15}, {30, 12});
    EXPECT_FALSE(host->IsPanning());
    // A late end without a pan under way releases nothing.
    host->OnPanGesture(Qt::GestureCanceled, {40, 15}, {40, 15});
    const std::vector<std::string> expected = {"CGE_MouseDown 18 289 1 0", "CGE_Motion 30 287 0",
                                               "CGE_Update", "CGE_MouseUp 40 284 1 0 1"};
    EXPECT_EQ(Calls(), expected);
}

// Scale 1 converts to a delta of 0 and is dropped before it reaches the engine, so the only line
// comes from 0.5.
TEST_F(EngineHost, AZoomGestureOfScaleOneSendsNothing)
{
    Init();
    host->OnZoomGesture(1.0);
    host->OnZoomGesture(0.5);
    EXPECT_EQ(Calls(), std::vector<std::string>{"CGE_MouseWheel -400 1"});
}

TEST_F(EngineHost, LeavingTouchModeResetsTheEnginesTouchInterface)
{
    Init();
    // A null argument stands for leaving touch mode. The two start-up settings are sent again
    // before the touch interface is set to 0.
    host->UpdateAfterTouchModeChanged(nullptr);
    const std::vector<std::string> expected = {"CGE_SetAutoTouchInterface 0",
                                               "CGE_SetWalkNavigationMouseDragMode 0",
                                               "CGE_SetTouchInterface 0"};
    EXPECT_EQ(Calls(), expected);
    EXPECT_FALSE(host->IsPanning());
}

} // namespace
