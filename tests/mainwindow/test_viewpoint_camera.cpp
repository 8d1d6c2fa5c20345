// The viewpoints editor draws the camera picture the program ships in its
// data folder at every viewpoint of the floor: its eye on the viewpoint's
// place, turned with the heading. A missing or misplaced picture would
// leave only the path on the plan.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTest>

#include "document/VEProject.h"
#include "document/Viewpoints.h"
#include "editors/SpecialEditorInterface.h"
#include "mainwindow/MainWindowTestSupport.h"

namespace
{
bool IsEyeRed(QRgb c)
{
    return qRed(c) > 170 && qGreen(c) < 90 && qBlue(c) < 90;
}
// The body, lens outline and view cone: blue or pale blue, unlike the
// plan's white, grey and black.
bool IsCameraBlue(QRgb c)
{
    return qBlue(c) > qRed(c) + 25;
}
} // namespace

TEST(ViewpointCamera, TheShippedCameraHasItsEyeAtTheAnchorAndLooksToTheRight)
{
    const QImage camera(QString(VELLOMAR_RESOURCES) + "/textures/viewpoint.png");
    ASSERT_FALSE(camera.isNull()) << "textures/viewpoint.png is shipped in the data folder";
    EXPECT_EQ(camera.size(), QSize(30, 28));
    EXPECT_TRUE(IsEyeRed(camera.pixel(5, 14)));
    EXPECT_EQ(qAlpha(camera.pixel(0, 0)), 0) << "the corners let the plan show through";
    EXPECT_EQ(qAlpha(camera.pixel(29, 27)), 0);
    // The view cone opens to the right of the body.
    EXPECT_TRUE(IsCameraBlue(camera.pixel(25, 14)));
    EXPECT_EQ(qAlpha(camera.pixel(25, 2)), 0);
}

TEST(ViewpointCamera, TheEditorDrawsTheCameraWithItsEyeOnEachViewpoint)
{
    CHmWindowUnderTest window;
    window->showNormal();
    window->resize(1000, 760);
    CHmAppCore* core = window.Core();
    core->StartNewProject(600, 400, 1, false);
    CHmViewpoint vp("Door");
    vp.m_Position = CHmDPoint(200, 150);
    vp.m_dHeading = 0;  // looking up the plan: the camera turned by -90 degrees
    vp.m_nFloor = 0;
    core->m_pProject->m_Viewpoints.m_Viewpoints = {vp};
    ASSERT_TRUE(core->ActivateViewpointsEditor(true, false));
    window->ZoomToBestFit();
    QWidget* plan = window->GetPlanWidget();
    QTest::qWait(20);
    const QImage shot = plan->grab().toImage();
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    shot.save(QString(VELLOMAR_ARTEFACTS) + "/viewpoint-camera-on-plan.png");

    const QPoint eye = QPoint(static_cast<int>(vp.m_Position.x * core->m_dZoom + core->m_nLeftMarginPix + 0.5),
                              static_cast<int>(vp.m_Position.y * core->m_dZoom + core->m_nTopMarginPix + 0.5)) +
                       window->GetViewOrigin();
    int red = 0;
    for (int y = -2; y <= 2; ++y)
        for (int x = -2; x <= 2; ++x)
            red += IsEyeRed(shot.pixel(eye + QPoint(x, y)));
    EXPECT_GT(red, 0) << "the camera's eye at the viewpoint";
    // Turned up the plan, the cone lies above the eye, not beside it.
    int blueAbove = 0, blueRight = 0;
    for (int d = 12; d <= 20; ++d)
    {
        blueAbove += IsCameraBlue(shot.pixel(eye + QPoint(0, -d)));
        blueRight += IsCameraBlue(shot.pixel(eye + QPoint(d, 0)));
    }
    EXPECT_GT(blueAbove, 0);
    EXPECT_EQ(blueRight, 0);
    core->DeactivateActiveEditor(true, true);
}
