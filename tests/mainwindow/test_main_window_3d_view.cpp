// "Explore in 3D" writes the scene differently for each way of showing it:
// the program's own viewer takes file links and the full lighting, a web page
// needs the scene's files inlined, and one of the browser viewers gets its
// own lighting. This table holds the arguments for every view mode setting.

#include <gtest/gtest.h>

#include "mainwindow/MainWindow.h"
#include "objects/X3dExport.h"

TEST(MainWindow3dView, EachViewModeWritesTheSceneForItsViewer)
{
    struct Case
    {
        int mode;
        bool builtIn, webPage;
        int viewerMode, lightSet, urlMode;
    } cases[] = {
        {0, true, false, HM_3D_VIEWER_BUILTIN, 16, HM_X3D_URL_FILES},
        {1, false, true, HM_3D_VIEWER_OTHER, 8, HM_X3D_URL_INLINE_BASE64},
        {2, false, true, HM_3D_VIEWER_OTHER, 16, HM_X3D_URL_INLINE_BASE64},
        {3, false, false, HM_3D_VIEWER_OTHER, 16, HM_X3D_URL_FILES},
        {-1, false, false, HM_3D_VIEWER_OTHER, 16, HM_X3D_URL_FILES},
    };
    for (const Case& c : cases)
    {
        const CHmMainWindow::SHm3dViewModeArgs args = CHmMainWindow::Get3dViewModeArgs(c.mode);
        EXPECT_EQ(args.bBuiltIn, c.builtIn) << c.mode;
        EXPECT_EQ(args.bWebPage, c.webPage) << c.mode;
        EXPECT_EQ(args.nViewerMode, c.viewerMode) << c.mode;
        EXPECT_EQ(args.nLightSet, c.lightSet) << c.mode;
        EXPECT_EQ(args.nUrlMode, c.urlMode) << c.mode;
    }
}
