// The plan editors as a person uses them on a real X display with a window
// manager: a scan picture loaded and calibrated by stretching the reference
// line and typing its length, two terrain points and a viewpoint added with
// the Add button, the attachment editor entered from the Project menu, and a
// closed room of four walls drawn while zooming between the clicks. Every
// wall end lies where the pointer was pressed, and the window's frame never
// moves. Each step leaves a picture of the screen in the artefacts folder.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <vector>

#include "document/Floor.h"
#include "document/Viewpoints.h"
#include "editors/WallEditor.h"
#include "mainwindow/AttachmentsPanel.h"
#include "mainwindow/OnScreenTestSupport.h"
#include "project/BkgScanCalibDlg.h"
#include "support/WaitFor.h"
#include "walls/FloorPlan.h"
#include "walls/Terrain.h"

namespace
{

EHmMainToolbarButtonCode Code(int code)
{
    return static_cast<EHmMainToolbarButtonCode>(code);
}

// The screen as a person sees it, frames of the window manager included.
void KeepScreen(const char* name)
{
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
    EXPECT_TRUE(shot.save(QString(VELLOMAR_ARTEFACTS) + "/plan-editors-" + name + ".png")) << name;
}

// A floor plan as a scanner gives it: walls and a scale bar of 4 m over
// 400 pixels.
QString MakeScan(const QTemporaryDir& dir)
{
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(QColor(250, 248, 240));
    QPainter painter(&image);
    painter.setPen(QPen(QColor(60, 60, 60), 12));
    painter.drawRect(100, 80, 600, 420);
    painter.drawLine(400, 80, 400, 300);
    painter.setPen(QPen(QColor(200, 30, 30), 4));
    painter.drawLine(200, 550, 600, 550);
    painter.drawLine(200, 535, 200, 565);
    painter.drawLine(600, 535, 600, 565);
    painter.end();
    const QString path = dir.filePath("scan.png");
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

// The plan's widget point of a plan pixel (zoomed plan coordinates).
QPoint WidgetPointOfPlanPixel(CHmMainWindow* window, double x, double y)
{
    const CHmAppCore* core = HM_GetCore();
    return QPoint(static_cast<int>(std::lround(core->m_nLeftMarginPix + x)),
                  static_cast<int>(std::lround(core->m_nTopMarginPix + y))) +
           window->GetViewOrigin();
}

// Where a press at a widget point lands on the plan, in plan units.
CHmDPoint PlanPointOfWidgetPoint(CHmMainWindow* window, const QPoint& at)
{
    const CHmAppCore* core = HM_GetCore();
    const QPoint p = at - window->GetViewOrigin();
    return CHmDPoint((p.x() - core->m_nLeftMarginPix) / core->m_dZoom, (p.y() - core->m_nTopMarginPix) / core->m_dZoom);
}

class PlanEditorsOnScreen : public testing::Test
{
protected:
    void SetUp() override
    {
        const QString openbox = QStandardPaths::findExecutable("openbox");
        if (openbox.isEmpty())
            GTEST_SKIP() << "no window manager: openbox is not installed";
        m_WindowManager.start(openbox, {"--sm-disable"});
        ASSERT_TRUE(m_WindowManager.waitForStarted(5000));
        HmWait(800);
    }
    void TearDown() override
    {
        if (m_WindowManager.state() == QProcess::NotRunning)
            return;
        m_WindowManager.terminate();
        if (!m_WindowManager.waitForFinished(3000))
            m_WindowManager.kill();
    }
    QProcess m_WindowManager;
};

} // namespace

TEST_F(PlanEditorsOnScreen, ScanTerrainViewpointAttachmentsAndAWallRoomDrawnWhileZoomingKeepTheWindowStill)
{
    CHmWindowUnderTest window;
    CHmMainWindow* main = window.Window();
    CHmAppCore* core = window.Core();
    main->resize(1000, 760);
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main, 5000));
    ASSERT_TRUE(HmWaitFor([&] { return main->IsLateStartDone(); }, 10000));
    // The window manager's frame around it: the window is managed.
    ASSERT_TRUE(HmWaitFor([&] { return main->frameGeometry() != main->geometry(); }, 5000))
        << "the window manager did not frame the window";
    core->StartNewProject(600.0, 500.0, 1, false);
    // Closing the calibration puts the floors back from a copy, so the floor
    // is looked up where it is read.
    const auto floor = [core] { return core->m_pProject->GetFloor(); };
    floor()->m_Walls.m_Walls.clear();
    floor()->m_Walls.m_bBasicRect = false;
    core->UpdateFloorPlan();
    main->ZoomToBestFit();
    HmWait(200);
    const QRect frame = main->frameGeometry();
    const auto frameKept = [&](const char* step) { EXPECT_EQ(main->frameGeometry(), frame) << step; };
    QWidget* plan = main->GetPlanWidget();
    ASSERT_NE(plan, nullptr);
    plan->setFocus();
    QTemporaryDir dir;

    // ---- The scan, calibrated by its reference line ----
    QTest::keyClick(plan, Qt::Key_F8);
    HmWait(50);
    ASSERT_TRUE(core->IsEditorActive(HmEditor_Wall));
    {
        CHmModalAnswers answers;
        answers.File(MakeScan(dir));
        answers.Arm();
        ASSERT_TRUE(HmPressCommand(main, 128));
        ASSERT_TRUE(HmWaitFor([&] { return answers.Pending() == 0; }, 10000));
    }
    HmWait(200);
    CHmWallEditor* walls = core->m_pWallEditor;
    ASSERT_EQ(walls->m_nMouseOperation, CHmWallEditor::rtScanCalibration);
    auto* calibration = main->findChild<CHmBkgScanCalibDlg*>();
    ASSERT_NE(calibration, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(calibration));
    CHmPart& scan = core->m_BkgScanPart;
    ASSERT_GE(core->m_Selection.m_Symbols.size(), 2u);
    // The line's two end handles are the two farthest apart.
    QPoint ends[2];
    double apart = -1.0;
    for (const CHmSelSymbol& a : core->m_Selection.m_Symbols)
        for (const CHmSelSymbol& b : core->m_Selection.m_Symbols)
            if (const double d = std::hypot(a.m_Pos.x - b.m_Pos.x, a.m_Pos.y - b.m_Pos.y); d > apart)
            {
                apart = d;
                ends[0] = WidgetPointOfPlanPixel(main, a.m_Pos.x, a.m_Pos.y);
                ends[1] = WidgetPointOfPlanPixel(main, b.m_Pos.x, b.m_Pos.y);
            }
    const double lengthBefore = floor()->m_Parts[0].m_dHeight;
    const QPoint out = (ends[0] - ends[1]) * (80.0 / apart);
    HmDragOnPlan(plan, ends[0], ends[0] + out);
    const double stretched = floor()->m_Parts[0].m_dHeight;
    EXPECT_NEAR(stretched, lengthBefore + 80.0 / core->m_dZoom, 2.0 / core->m_dZoom + 1.0);
    EXPECT_TRUE(floor()->m_Parts[0].m_bSelected);
    frameKept("reference line stretched");

    // The picture dragged by a press on it, away from the line.
    const CHmDPoint scanAt(scan.m_dPosX, scan.m_dPosY);
    const QPoint onPicture =
        HmPlanPoint(main, scan.m_dPosX + scan.m_dWidth * 0.6, scan.m_dPosY + scan.m_dHeight * 0.6);
    HmDragOnPlan(plan, onPicture, onPicture + QPoint(40, 24));
    EXPECT_NEAR(scan.m_dPosX - scanAt.x, 40.0 / core->m_dZoom, 1e-6);
    EXPECT_NEAR(scan.m_dPosY - scanAt.y, 24.0 / core->m_dZoom, 1e-6);

    // The typed length: twice the line's makes the picture twice as large.
    const double scanWidth = scan.m_dWidth;
    calibration->EdScaleLen->setFocus();
    QTest::keyClicks(calibration->EdScaleLen, QString::number(2.0 * stretched, 'f', 4));
    QTest::mouseClick(calibration->BtnScaleSet, Qt::LeftButton);
    HmWait(100);
    EXPECT_NEAR(scan.m_dWidth, 2.0 * scanWidth, 1e-6 * scanWidth);
    KeepScreen("scan-calibration");
    frameKept("scan scaled");
    QPushButton* close = calibration->buttonBox->button(QDialogButtonBox::Close);
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    // The dialog ends the calibration as it closes, which a loaded machine
    // may take a while to get to.
    EXPECT_TRUE(HmWaitFor([&] { return walls->m_nMouseOperation == CHmWallEditor::rtNone; }, 10000));
    EXPECT_NEAR(floor()->m_BkgScanRect.right - floor()->m_BkgScanRect.left, 2.0 * scanWidth, 1e-6 * scanWidth);

    // Escape now asks before the scan would go; No keeps it, Accept keeps it.
    main->activateWindow();
    plan->setFocus();
    {
        CHmModalAnswers answers;
        answers.Button(HM_MSG_NO);
        answers.Arm();
        QTest::keyClick(plan, Qt::Key_Escape);
        EXPECT_EQ(answers.Pending(), 0u);
    }
    ASSERT_TRUE(core->IsEditorActive(HmEditor_Wall));
    ASSERT_TRUE(HmPressCommand(main, 15));
    ASSERT_FALSE(core->GetActiveEditor());
    EXPECT_NE(scan.m_pPicture, nullptr);
    EXPECT_FALSE(floor()->m_sBkgScan.IsEmpty());
    frameKept("scan kept");

    // ---- Two terrain points and a viewpoint, each with the Add button ----
    main->DoMainToolbarAction(Code(24), -1);
    ASSERT_TRUE(core->IsEditorActive(HmEditor_Terrain));
    const int terrainBefore = core->m_pProject->m_Terrain.GetPointCount();
    for (const auto& at : {CHmDPoint(150, 120), CHmDPoint(420, 330)})
    {
        CHmModalAnswers answers;
        HmAnswerPointHeight(answers, "30");
        answers.Arm();
        ASSERT_TRUE(HmPressCommand(main, 51));
        HmClickAt(plan, HmPlanPoint(main, at.x, at.y));
        EXPECT_TRUE(HmWaitFor([&] { return answers.Pending() == 0; }, 5000));
    }
    EXPECT_EQ(core->m_pProject->m_Terrain.GetPointCount(), terrainBefore + 2);
    KeepScreen("terrain");
    ASSERT_TRUE(HmPressCommand(main, 15));
    frameKept("terrain");

    main->DoMainToolbarAction(Code(69), -1);
    ASSERT_TRUE(core->IsEditorActive(HmEditor_Viewpoints));
    const size_t viewpointsBefore = core->m_pProject->m_Viewpoints.m_Viewpoints.size();
    ASSERT_TRUE(HmPressCommand(main, 51));
    HmClickAt(plan, HmPlanPoint(main, 300, 250));
    EXPECT_EQ(core->m_pProject->m_Viewpoints.m_Viewpoints.size(), viewpointsBefore + 1);
    KeepScreen("viewpoint");
    ASSERT_TRUE(HmPressCommand(main, 15));
    frameKept("viewpoint");

    // ---- The attachment editor from the Project menu, left by Escape ----
    {
        CHmMenuClicker clicker([](QAction* action) {
            auto* own = dynamic_cast<CHmAction*>(action);
            return own && own->GetCode() == 13;
        });
        QMenuBar* bar = main->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                          bar->actionGeometry(main->m_pMenuProject->menuAction()).center());
        EXPECT_TRUE(HmWaitFor([&] { return clicker.Clicked(); }, 5000));
        EXPECT_TRUE(clicker.ClickedEnabled());
    }
    ASSERT_TRUE(HmWaitFor([&] { return core->IsEditorActive(HmEditor_Attachment); }, 5000));
    ASSERT_NE(main->m_pAttachForm, nullptr);
    EXPECT_TRUE(main->m_pAttachForm->isVisible());
    HmWait(100);
    KeepScreen("attachments");
    plan->setFocus();
    QTest::keyClick(plan, Qt::Key_Escape);
    HmWait(50);
    EXPECT_FALSE(core->GetActiveEditor());
    frameKept("attachments");

    // ---- A closed room of four walls, zooming between the clicks ----
    QTest::keyClick(plan, Qt::Key_F8);
    HmWait(50);
    ASSERT_TRUE(core->IsEditorActive(HmEditor_Wall));
    ASSERT_TRUE(HmPressCommand(main, 41));
    const CHmDPoint corners[] = {{120, 100}, {480, 100}, {480, 400}, {120, 400}};
    const int zooms[] = {33, 32, 33, 33};
    std::vector<CHmDPoint> pressed;
    std::vector<double> slack;
    // A person clicks on what the view shows once it has come to rest: the
    // scroll bars follow a zoom through the event loop.
    const auto settle = [&] {
        for (int k = 0; k < 20; ++k)
        {
            const QPoint origin = main->GetViewOrigin();
            const double zoom = core->m_dZoom;
            HmWait(100);
            if (origin == main->GetViewOrigin() && zoom == core->m_dZoom)
                return;
        }
    };
    for (int i = 0; i < 4; ++i)
    {
        settle();
        const QPoint at = HmPlanPoint(main, corners[i].x, corners[i].y);
        EXPECT_TRUE(plan->visibleRegion().contains(at)) << "corner " << i << " is in view";
        pressed.push_back(PlanPointOfWidgetPoint(main, at));
        // A click lands on a whole pixel and the editor rounds to a whole
        // unit, so each end is the pressed place within a pixel and a unit.
        slack.push_back(1.0 / core->m_dZoom + 1.0 + 1e-9);
        const QPoint originBefore = main->GetViewOrigin();
        const double zoomBefore = core->m_dZoom;
        HmClickAt(plan, at);
        // The wall this click ended has an end where it was pressed.
        if (i > 0)
        {
            const CHmWall* last = floor()->m_Walls.SafeGetWall(floor()->m_Walls.GetWallCount() - 1);
            ASSERT_NE(last, nullptr) << "click " << i;
            const auto at = [&](const CHmDPoint& end) {
                return std::fabs(end.x - pressed.back().x) <= slack.back() &&
                       std::fabs(end.y - pressed.back().y) <= slack.back();
            };
            EXPECT_TRUE(at(last->m_Start) || at(last->m_End))
                << "click " << i << " at (" << pressed.back().x << ", " << pressed.back().y << ") made a wall ("
                << last->m_Start.x << ", " << last->m_Start.y << ") to (" << last->m_End.x << ", " << last->m_End.y
                << "); zoom " << zoomBefore << " then " << core->m_dZoom << ", origin " << originBefore.x() << ","
                << originBefore.y() << " then " << main->GetViewOrigin().x() << "," << main->GetViewOrigin().y();
        }
        // A zoom between two clicks, with the toolbar button.
        ASSERT_TRUE(HmPressCommand(main, zooms[i]));
        HmWait(50);
        frameKept("zoomed while drawing");
        if (i == 1)
            KeepScreen("walls-drawn-while-zooming");
    }
    settle();
    const QPoint first = HmPlanPoint(main, corners[0].x, corners[0].y);
    HmClickAt(plan, first);
    // The double click a person ends a chain with.
    QTest::mouseDClick(plan, Qt::LeftButton, Qt::NoModifier, first);
    HmWait(400);
    ASSERT_EQ(floor()->m_Walls.GetWallCount(), 4);
    EXPECT_EQ(walls->m_nMouseOperation, CHmWallEditor::rtNone);
    // Each side of the room joins two pressed places, within the slack of
    // the zoom each was pressed at.
    const auto near = [&](const CHmDPoint& p, size_t k) {
        return std::fabs(p.x - pressed[k].x) <= slack[k] && std::fabs(p.y - pressed[k].y) <= slack[k];
    };
    for (size_t k = 0; k < 4; ++k)
    {
        const size_t next = (k + 1) % 4;
        bool found = false;
        for (int i = 0; i < floor()->m_Walls.GetWallCount(); ++i)
        {
            const CHmWall* wall = floor()->m_Walls.SafeGetWall(i);
            found = found || (near(wall->m_Start, k) && near(wall->m_End, next)) ||
                    (near(wall->m_Start, next) && near(wall->m_End, k));
        }
        EXPECT_TRUE(found) << "no wall from the press at (" << pressed[k].x << ", " << pressed[k].y << ") to ("
                           << pressed[next].x << ", " << pressed[next].y << ")";
    }
    if (HasFailure())
        for (int i = 0; i < floor()->m_Walls.GetWallCount(); ++i)
        {
            const CHmWall* wall = floor()->m_Walls.SafeGetWall(i);
            std::fprintf(stderr, "wall %d: (%g, %g) to (%g, %g)\n", i, wall->m_Start.x, wall->m_Start.y, wall->m_End.x,
                         wall->m_End.y);
        }
    ASSERT_TRUE(HmPressCommand(main, 15));
    EXPECT_FALSE(core->GetActiveEditor());
    EXPECT_EQ(core->m_pFloorPlan->m_Rooms.size(), 1u);
    HmWait(200);
    KeepScreen("room");
    frameKept("room accepted");
}
