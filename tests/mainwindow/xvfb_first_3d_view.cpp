// The first 3D view a newcomer sees: F5 on the sample flat, on the real
// engine under a window manager. Five seconds later the viewer's picture
// shows the furnished flat from above (the sofa's colour and the living
// room's wooden floor where the plan has them), and the viewer window lies
// wholly on the screen that holds the main window. A room just made with the
// wizards, which has no viewpoint of its own, opens from above it too.

#include <QComboBox>
#include <QProcess>
#include <QScreen>

#include <cmath>

#include "document/Floor.h"
#include "mainwindow/OnScreenTestSupport.h"
#include "mainwindow/UserSessionSupport.h"
#include "support/WaitFor.h"
#include "viewer3d/CastleEngine.h"
#include "viewer3d/EngineHostWindow.h"
#include "viewer3d/EngineLoader.h"
#include "viewer3d/Navigation.h"
#include "viewer3d/Viewer3d.h"

namespace
{
// A camera of the engine's scene (metres, y up) and where it puts a point
// in a picture of that size; the field of view spans the picture's smaller
// side, as the scene's viewpoints give it.
struct SCamera
{
    double pos[3], dir[3], up[3];
    double fieldOfView;

    static double Dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
    static void Normalise(double* v)
    {
        const double length = std::sqrt(Dot(v, v));
        for (int i = 0; i < 3; ++i)
            v[i] /= length;
    }
    // False when the point is behind the camera.
    bool Project(const QSizeF& picture, double x, double y, double z, QPointF& at) const
    {
        double forward[3] = {dir[0], dir[1], dir[2]};
        Normalise(forward);
        double right[3] = {forward[1] * up[2] - forward[2] * up[1], forward[2] * up[0] - forward[0] * up[2],
                           forward[0] * up[1] - forward[1] * up[0]};
        Normalise(right);
        const double upward[3] = {right[1] * forward[2] - right[2] * forward[1],
                                  right[2] * forward[0] - right[0] * forward[2],
                                  right[0] * forward[1] - right[1] * forward[0]};
        const double v[3] = {x - pos[0], y - pos[1], z - pos[2]};
        const double depth = Dot(v, forward);
        if (depth <= 0.01)
            return false;
        const double f = std::min(picture.width(), picture.height()) / 2 / std::tan(fieldOfView / 2);
        at = QPointF(picture.width() / 2 + Dot(v, right) / depth * f, picture.height() / 2 - Dot(v, upward) / depth * f);
        return true;
    }
};

const CHmPart* PartNamed(const char* caption)
{
    CHmFloor* floor = HM_GetCore()->m_pProject->GetFloor();
    for (int i = 0; i < floor->m_nPartCount; ++i)
        if (const CHmPart* part = floor->SafeGetPart(i); part && part->m_bUsed && part->m_sCaption == caption)
            return part;
    return nullptr;
}
// Presses F5 on the active window as a person does and, five seconds later,
// keeps the viewer's picture under that name in the artefacts; the viewer,
// or null when F5 opened none or its engine did not start.
CHm3dViewer* PressF5AndKeepThePicture(CHmWindowUnderTest& window, const char* name, QImage& picture)
{
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.Window(), 5000));
    EnsureCGELibraryLoaded(false);
    EXPECT_TRUE(HM_IsCGELibraryLoaded()) << HM_GetCGELibraryError().toStdString();
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : window.Window();
    QTest::keyClick(focus, Qt::Key_F5);
    CHm3dViewer* viewer = window->m_p3dViewer;
    if (!viewer)
        return nullptr;
    HmWait(5000);
    if (!viewer->GetGLWidget() || !viewer->GetGLWidget()->IsAfterInit())
        return nullptr;
    const QString file = QString(VELLOMAR_ARTEFACTS) + "/" + name + ".png";
    QFile::remove(file);
    viewer->SaveScreenshotToFile(CHmString(file));
    picture = QImage(file).convertToFormat(QImage::Format_RGB32);
    return viewer;
}
} // namespace

TEST(First3DView, FiveSecondsAfterF5TheViewerShowsTheSofaAndTheWoodenFloorWhereThePlanHasThemWhollyOnScreen)
{
    CHmTestWindowManager manager;
    ASSERT_TRUE(manager.Started()) << "openbox did not start";
    CHmWindowUnderTest window({"vellomar", HmSampleProjectPath()});
    HM_GetOptions()->b3dViewCrashedLastTime = false;
    HM_GetOptions()->s3DViewerWndSize.Clear();
    ASSERT_TRUE(HmShowPastLateStart(window, 1000, 700));
    ASSERT_TRUE(HmWaitFor([&] { return window->IsLateStartDone(); }, 8000));
    const CHmPart* sofa = PartNamed("Three-seat sofa");
    ASSERT_NE(sofa, nullptr);
    QImage picture;
    CHm3dViewer* viewer = PressF5AndKeepThePicture(window, "first-3d-view", picture);
    ASSERT_NE(viewer, nullptr) << "F5 opened no viewer, or its engine did not start";
    ASSERT_FALSE(picture.isNull());
    // The whole viewer window as the screen shows it, frame included.
    const QRect frame = viewer->frameGeometry();
    window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
        .save(QString(VELLOMAR_ARTEFACTS) + "/first-3d-view-window.png");
    EXPECT_TRUE(window->screen()->availableGeometry().contains(frame))
        << "viewer frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();

    float pos[3], dir[3], up[3], grav[3];
    CGE_GetViewCoords(&pos[0], &pos[1], &pos[2], &dir[0], &dir[1], &dir[2], &up[0], &up[1], &up[2], &grav[0],
                      &grav[1], &grav[2]);
    SCamera camera{{pos[0], pos[1], pos[2]}, {dir[0], dir[1], dir[2]}, {up[0], up[1], up[2]},
                   HmSceneFieldOfView(QString(viewer->GetScenePath()))};
    ASSERT_GT(camera.fieldOfView, 0.1) << "no field of view in the scene";
    EXPECT_GT(pos[1], 3.0) << "the camera stands above the flat, not on the ground";
    constexpr double kScale = 0.01; // the scene is in metres

    // The sofa's seat, seen from above: the sofa's own blue.
    CHmDPoint corners[4];
    sofa->GetRect(corners, 1.0);
    const CHmDPoint middle = (corners[0] + corners[2]) * 0.5;
    QPointF at;
    ASSERT_TRUE(camera.Project(QSizeF(picture.size()), middle.x * kScale, (sofa->m_dPosZ + sofa->m_dZHeight * 0.6) * kScale,
                               middle.y * kScale, at));
    ASSERT_TRUE(QRectF(picture.rect()).contains(at)) << "the sofa is out of the picture at " << at.x() << "," << at.y();
    const QColor seat = HmPictureSpot(picture, at);
    EXPECT_TRUE(seat.blue() > seat.red() + 60 && seat.blue() > seat.green() + 30)
        << "the sofa is blue, not " << seat.name().toStdString() << " at " << at.x() << "," << at.y();

    // Bare floor of the living room, between the table and the armchair:
    // the parquet's warm wood.
    ASSERT_TRUE(camera.Project(QSizeF(picture.size()), 2.9, 0.0, 1.6, at));
    ASSERT_TRUE(QRectF(picture.rect()).contains(at)) << "the floor is out of the picture at " << at.x() << "," << at.y();
    const QColor wood = HmPictureSpot(picture, at);
    EXPECT_TRUE(wood.red() > wood.blue() + 40 && wood.green() > wood.blue() + 15 && wood.red() > wood.green())
        << "the floor's wood, not " << wood.name().toStdString() << " at " << at.x() << "," << at.y();

    viewer->close();
    HmWait(200);
}

TEST(First3DView, ARoomJustMadeWithTheWizardsIsSeenFromAboveOutsideItsWallsInExamineNavigation)
{
    CHmTestWindowManager manager;
    ASSERT_TRUE(manager.Started()) << "openbox did not start";
    CHmWindowUnderTest window;
    HM_GetOptions()->b3dViewCrashedLastTime = false;
    ASSERT_TRUE(HmShowPastLateStart(window, 1000, 700));
    ASSERT_TRUE(HmWaitFor([&] { return window->IsLateStartDone(); }, 8000));
    CHmModalAnswers answers;
    HmAnswerNewProjectWithOneRoom(answers);
    answers.Custom([](QWidget* modal) { return modal->objectName() == "CHmNewRoomDlg" && HmPressDialogOk(modal); });
    answers.Arm();
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(1), -1);
    ASSERT_EQ(answers.Pending(), 0u);
    const CHmRoomWalls& walls = window.Project()->GetFloor()->m_Walls;
    ASSERT_GT(walls.GetWallCount(), 0);
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (int i = 0; i < walls.GetWallCount(); ++i)
        for (const CHmDPoint& p : {walls.SafeGetWall(i)->m_Start, walls.SafeGetWall(i)->m_End})
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);

    QImage picture;
    CHm3dViewer* viewer = PressF5AndKeepThePicture(window, "first-3d-view-new-room", picture);
    ASSERT_NE(viewer, nullptr) << "F5 opened no viewer, or its engine did not start";

    float pos[3], dir[3], up[3], grav[3];
    CGE_GetViewCoords(&pos[0], &pos[1], &pos[2], &dir[0], &dir[1], &dir[2], &up[0], &up[1], &up[2], &grav[0],
                      &grav[1], &grav[2]);
    constexpr double kScale = 0.01;
    EXPECT_GT(pos[1], 3.0) << "above the walls";
    EXPECT_LT(dir[1], -0.3) << "looking down";
    EXPECT_TRUE(pos[0] < minX * kScale || pos[0] > maxX * kScale || pos[2] < minY * kScale || pos[2] > maxY * kScale)
        << "outside the walls: " << pos[0] << "," << pos[2];
    EXPECT_NE(CGE_GetNavigationType(), HM_NAV_WALK) << "gravity does not pull the camera down";

    // The room's middle is in the picture.
    SCamera camera{{pos[0], pos[1], pos[2]}, {dir[0], dir[1], dir[2]}, {up[0], up[1], up[2]},
                   HmSceneFieldOfView(QString(viewer->GetScenePath()))};
    QPointF at;
    ASSERT_TRUE(camera.Project(QSizeF(picture.size()), (minX + maxX) / 2 * kScale, 0, (minY + maxY) / 2 * kScale, at));
    EXPECT_TRUE(QRectF(picture.rect()).contains(at)) << at.x() << "," << at.y();
    viewer->close();
    HmWait(200);
}
