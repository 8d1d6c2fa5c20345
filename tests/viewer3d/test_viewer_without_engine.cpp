// Where the engine library cannot be loaded the viewer must still open, tell
// the user once that the 3D view is not available, and leave every engine
// query with defined answers.

#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include "app/AppCore.h"
#include "support/NoEngine.h"
#include "support/TestHost.h"
#include "viewer3d/CastleEngine.h"
#include "viewer3d/EngineLoader.h"
#include "viewer3d/Viewer3d.h"
#include "viewer3d/Viewer3dLog.h"

namespace
{
class ViewerWithoutEngine : public testing::Test
{
protected:
    void SetUp() override
    {
        HmStartViewerWithoutEngine();
        ASSERT_FALSE(HM_IsCGELibraryLoaded());
    }
    CHmTestHost host;
    CHmScopedFreshSingletons fresh;
};
} // namespace

TEST_F(ViewerWithoutEngine, TheLogSaysOnceThatTheEngineIsMissing)
{
    CHm3dViewer viewer(false);
    ASSERT_NE(viewer.GetLogText(), nullptr);
    EXPECT_EQ(viewer.GetLogText()->toPlainText(), HM_EngineMissingLine());
    CHm3DFloorLayerVis vis;
    vis.m_listFloors.resize(1);
    viewer.SetScene("/tmp/none.x3d", vis, true, false);
    viewer.SetScene("/tmp/none.x3d", vis, true, true);
    EXPECT_EQ(viewer.GetLogText()->toPlainText(), HM_EngineMissingLine());
}

TEST_F(ViewerWithoutEngine, NavigationAndToursDoNothingHarmful)
{
    CHm3dViewer viewer(false);
    viewer.Castle3DAfterSceneLoaded();
    EXPECT_EQ(viewer.GetViewpointCount(), 0);
    viewer.BtnViewNextClick();
    viewer.SwitchNavigation(3);
    viewer.SwitchNavigation(0);
    // A tour with nothing to visit ends at once.
    viewer.BtnViewPlayClick();
    EXPECT_FALSE(viewer.IsRunning());
    EXPECT_FALSE(viewer.OnKeyPress(Qt::Key_Escape));
}
