// Drawing a room as a person does on a real X display: an empty project,
// F8 into the wall editor, the New Wall Polygon button, four corners clicked
// and the first one again, Accept. The room is found, its area label reads
// the inside of the walls, and the window is kept as a picture. Discard and
// Escape leave the editor from the toolbar and the keyboard too.

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QMouseEvent>
#include <QTest>

#include <algorithm>

#include "document/Floor.h"
#include "editors/WallEditor.h"
#include "mainwindow/MainRenderArea.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/OnScreenTestSupport.h"
#include "walls/FloorPlan.h"

namespace
{
void SettleWindow(CHmMainWindow* window)
{
    window->resize(1200, 800);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::qWait(500);  // the late start runs 200 ms after the first show
}

// An empty plan of 600 x 500 cm, shown whole.
void StartEmptyProject(CHmMainWindow* window)
{
    CHmAppCore* core = HM_GetCore();
    core->StartNewProject(600.0, 500.0, 1, false);
    CHmFloor* floor = core->m_pProject->GetFloor();
    floor->m_Walls.m_Walls.clear();
    floor->m_Walls.m_bBasicRect = false;
    core->UpdateFloorPlan();
    window->ZoomToBestFit();
    QTest::qWait(100);
}

// The window shown on an empty plan, the plan view focused; null when the
// window did not come up.
QWidget* OpenEmptyPlan(CHmWindowUnderTest& window)
{
    SettleWindow(window.Window());
    if (testing::Test::HasFatalFailure())
        return nullptr;
    StartEmptyProject(window.Window());
    QWidget* plan = window->GetPlanWidget();
    if (plan)
        plan->setFocus();
    return plan;
}

// Runs a visible main-toolbar button as a click on it would.
bool PressToolbarButton(CHmMainWindow* window, int code)
{
    CHmAction* action = window->GetMainToolbar()->FindAction(code);
    if (!action || !action->isVisible() || !action->isEnabled())
        return false;
    action->trigger();
    QTest::qWait(20);
    return true;
}
} // namespace

TEST(WallEditorOnScreen, APersonDrawsAClosedRoomOfFourWallsAndAcceptsIt)
{
    CHmWindowUnderTest window;
    QWidget* plan = OpenEmptyPlan(window);
    ASSERT_NE(plan, nullptr);
    CHmAppCore* core = window.Core();

    QTest::keyClick(plan, Qt::Key_F8);
    QTest::qWait(50);
    ASSERT_TRUE(core->IsEditorActive(HmEditor_Wall));
    // The editor's own bar: Accept, Discard and the tools; no file commands.
    CHmMainToolbar* toolbar = window->GetMainToolbar();
    for (int code : {15, 16, 39, 40, 41})
        EXPECT_TRUE(toolbar->FindAction(code) && toolbar->FindAction(code)->isVisible()) << code;
    for (int code : {2, 22})
        EXPECT_FALSE(toolbar->FindAction(code) && toolbar->FindAction(code)->isVisible()) << code;

    ASSERT_TRUE(PressToolbarButton(window.Window(), 41));
    const double corners[][2] = {{100, 100}, {500, 100}, {500, 400}, {100, 400}, {100, 100}};
    for (const auto& c : corners)
        HmClickAt(plan, HmPlanPoint(window.Window(), c[0], c[1]));
    // The double click a person ends a chain with.
    const QPoint first = HmPlanPoint(window.Window(), 100, 100);
    QTest::mouseDClick(plan, Qt::LeftButton, Qt::NoModifier, first);
    QTest::qWait(400);
    EXPECT_EQ(core->m_pProject->GetFloor()->m_Walls.GetWallCount(), 4);
    EXPECT_EQ(core->m_pWallEditor->m_nMouseOperation, CHmWallEditor::rtNone);

    ASSERT_TRUE(PressToolbarButton(window.Window(), 15));
    EXPECT_FALSE(core->GetActiveEditor());
    ASSERT_EQ(core->m_pFloorPlan->m_Rooms.size(), 1u);
    // A click lands on a whole pixel (half a pixel from the asked place at
    // most) and the editor rounds its place to a whole unit (half a unit at
    // most), so each side is the asked one to within a pixel of plan and a
    // unit; the room is the inside of the walls drawn.
    const CHmRoomWalls& walls = core->m_pProject->GetFloor()->m_Walls;
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9, thickness = 0;
    for (int i = 0; i < walls.GetWallCount(); ++i)
    {
        const CHmWall* wall = walls.SafeGetWall(i);
        ASSERT_NE(wall, nullptr);
        for (const CHmDPoint& end : {wall->m_Start, wall->m_End})
        {
            minX = std::min(minX, end.x);
            maxX = std::max(maxX, end.x);
            minY = std::min(minY, end.y);
            maxY = std::max(maxY, end.y);
        }
        thickness = wall->m_dThickness;
    }
    const double slack = 1.0 / core->m_dZoom + 1.0 + 1e-9;
    EXPECT_NEAR(maxX - minX, 400.0, slack);
    EXPECT_NEAR(maxY - minY, 300.0, slack);
    const double area = (maxX - minX - thickness) * (maxY - minY - thickness);
    EXPECT_NEAR(core->m_pFloorPlan->m_Rooms[0].GetAreaWithoutHoles(), area, 1e-6);

    {
        // Insert Areas asks for the decimal places first.
        CHmModalAnswers answers;
        answers.Custom([](QWidget* modal) {
            auto* dialog = qobject_cast<QDialog*>(modal);
            if (!dialog)
                return false;
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            return true;
        });
        answers.Arm();
        window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(101), -1);
        EXPECT_EQ(answers.Pending(), 0u);
    }
    QTest::qWait(100);
    const CHmPart* label = nullptr;
    for (const CHmPart& part : core->m_pProject->GetFloor()->m_Parts)
        if (part.m_bUsed && part.m_nType == 20 && part.m_nSnapRegion == 0)
            label = &part;
    ASSERT_NE(label, nullptr);
    const QString areaText = QString::number(area / 10000.0, 'f', 1);
    EXPECT_NE(QString(label->m_sCaption.c_str()).indexOf(areaText), -1) << label->m_sCaption.c_str();

    const QImage shot = window->grab().toImage();
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    EXPECT_TRUE(shot.save(QString(VELLOMAR_ARTEFACTS) + "/wall-editor-room.png"));
}

TEST(WallEditorOnScreen, DiscardAndEscapeLeaveTheEditorWithTheFloorAsItWas)
{
    CHmWindowUnderTest window;
    QWidget* plan = OpenEmptyPlan(window);
    ASSERT_NE(plan, nullptr);
    CHmAppCore* core = window.Core();

    // Unchanged: Escape closes at once.
    QTest::keyClick(plan, Qt::Key_F8);
    QTest::qWait(50);
    ASSERT_TRUE(core->IsEditorActive(HmEditor_Wall));
    QTest::keyClick(plan, Qt::Key_Escape);
    QTest::qWait(50);
    EXPECT_FALSE(core->GetActiveEditor());

    // Changed: Discard asks, and Yes throws the wall away.
    QTest::keyClick(plan, Qt::Key_F8);
    QTest::qWait(50);
    ASSERT_TRUE(PressToolbarButton(window.Window(), 40));
    HmClickAt(plan, HmPlanPoint(window.Window(), 100, 100));
    HmClickAt(plan, HmPlanPoint(window.Window(), 300, 100));
    ASSERT_EQ(core->m_pProject->GetFloor()->m_Walls.GetWallCount(), 1);
    {
        CHmModalAnswers answers;
        answers.Button(HM_MSG_YES);
        answers.Arm();
        ASSERT_TRUE(PressToolbarButton(window.Window(), 16));
        EXPECT_EQ(answers.Pending(), 0u);
    }
    EXPECT_FALSE(core->GetActiveEditor());
    EXPECT_EQ(core->m_pProject->GetFloor()->m_Walls.GetWallCount(), 0);
}
