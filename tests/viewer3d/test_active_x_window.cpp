// The scene-control 3D window: no control on this platform, but its stored
// geometry comes back on the screen and at least 174 wide, short settings
// are ignored, a hidden minimised window keeps the size it had, and its
// Export and Refresh reach the main window's commands.

#include "app/AppTestSupport.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>

#include "foundation/Options.h"
#include "viewer3d/ActiveX3dWnd.h"
#include "viewer3d/Viewer3d.h"

namespace
{
// Notes each toolbar command as a pair of code and list index instead of running it. The viewer
// and main widget come back null, so a window can be driven with no main window behind it.
class RecordingHost : public IHm3dViewerHost
{
public:
    void DoMainToolbarAction(int code, int listIndex) override { calls.push_back({code, listIndex}); }
    void Close3DViewer() override {}
    CHm3dViewer* Get3DViewer() override { return nullptr; }
    void On3DViewerDestroyed(CHm3dViewer*) override {}
    void ActivateMainWindow() override {}
    QWidget* GetMainWidget() override { return nullptr; }
    std::vector<std::pair<int, int>> calls;
};

class ActiveXWindow : public AppCoreTest
{
};
} // namespace

TEST_F(ActiveXWindow, ThereIsNoControlHereAndTheButtonsSendExportAndExplore)
{
    EXPECT_FALSE(CHm3dActiveXWnd::IsAnyActiveXAvailable());
    RecordingHost host;
    IHm3dViewerHost* before = CHm3dViewer::GetHost();
    // The host is shared by the whole process and this one lives on the stack, so the previous
    // pointer is kept and put back before the test returns.
    CHm3dViewer::SetHost(&host);
    {
        CHm3dActiveXWnd wnd;
        EXPECT_TRUE(wnd.windowTitle().startsWith("3D @ Vellomar - "));
        wnd.m_pExport->trigger();
        wnd.m_pRefresh->trigger();
        wnd.m_pCapture->trigger();
    }
    CHm3dViewer::SetHost(before);
    // Three triggers leave two entries: Export sends 87, Refresh sends 68, and Capture sends the
    // host nothing.
    EXPECT_EQ(host.calls, (std::vector<std::pair<int, int>>{{87, -1}, {68, -1}}));
}

TEST_F(ActiveXWindow, TheStoredGeometryComesBackOnTheScreenAndAtLeast174Wide)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    CHmOptions* options = HM_GetOptions();
    options->sView3DFormSize = CHmString(QString("%1~%2~100~600~").arg(area.left() + 10).arg(area.top() + 10));
    options->sView3DFormOptions.Clear();
    {
        CHm3dActiveXWnd wnd;
        // With the widget's own minimum removed, the 174 below can come only from
        // RestoreGeometry() widening the stored 100.
        wnd.setMinimumSize(0, 0);
        wnd.RestoreGeometry();
        EXPECT_EQ(wnd.width(), 174);
        EXPECT_EQ(wnd.pos(), QPoint(area.left() + 10, area.top() + 10));
    }
    options->sView3DFormSize = CHmString(QString("%1~%2~700~500~").arg(area.right() - 100).arg(area.bottom() - 100));
    {
        CHm3dActiveXWnd wnd;
        // The constructor alone restores here. A 700 by 500 window stored 100 pixels from the
        // corner would stick out, so it is pushed back until its edges meet the area's.
        // QRect::right() is left + width - 1, hence the + 1: with right() at 1919, x becomes 1220.
        EXPECT_EQ(wnd.pos(), QPoint(area.right() + 1 - 700, area.bottom() + 1 - 500));
    }
    options->sView3DFormSize = "1~2~3~4~";
    // One field, where hiding a window writes two ("0~0~").
    options->sView3DFormOptions = "0~";
    {
        CHm3dActiveXWnd wnd;
        EXPECT_FALSE(wnd.isMaximized());
        EXPECT_NE(wnd.pos(), QPoint(1, 2));
    }
}

TEST_F(ActiveXWindow, HidingAMinimisedWindowKeepsTheSizeButStillWritesTheState)
{
    CHmOptions* options = HM_GetOptions();
    options->sView3DFormSize = "10~20~700~520~";
    CHm3dActiveXWnd wnd;
    wnd.showMinimized();
    wnd.hide();
    EXPECT_EQ(options->sView3DFormSize, CHmString("10~20~700~520~"));
    EXPECT_EQ(options->sView3DFormOptions, CHmString("0~0~"));
}
