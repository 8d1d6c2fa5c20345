// A person reshaping a polygon on a real X display: select the shape, open
// the polygon editor from its command, drag a vertex with the mouse through
// the toolkit's own input events, accept, and undo the whole edit in one step.

#include <gtest/gtest.h>

#include <QDir>
#include <QTest>

#include "document/Floor.h"
#include "editors/PolygonEditor.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "walls/PartTypeNames.h"

namespace
{
// The plan view's widget point of a plan point.
QPoint PlanPoint(CHmMainWindow* window, const CHmDPoint& p)
{
    const CHmAppCore* core = HM_GetCore();
    return QPoint(core->m_nLeftMarginPix + static_cast<int>(p.x * core->m_dZoom),
                  core->m_nTopMarginPix + static_cast<int>(p.y * core->m_dZoom)) +
           window->GetViewOrigin();
}
} // namespace

TEST(PolygonEditorOnScreen, ASelectedShapesVertexIsDraggedAcceptedAndUndoneInOneStep)
{
    CHmWindowUnderTest window;
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.Window()));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.Window()));
    QTest::qWait(500);
    window->resize(1200, 800);
    CHmAppCore* core = window.Core();

    CHmFloor* floor = core->m_pProject->GetFloor();
    int index = -1;
    CHmPart* shape = floor->GetNewObject(&index, true);
    shape->m_bUsed = true;
    shape->m_nType = HM_PT_POLYGON;
    shape->m_dPosX = 100;
    shape->m_dPosY = 80;
    shape->m_dWidth = 200;
    shape->m_dHeight = 120;
    shape->m_Polygon.m_Points = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
    shape->m_AppearFill.m_Material1.m_nColor = 0x80C0FF;
    window->ZoomToBestFit();
    core->SetSelection(index, true);
    QTest::qWait(100);
    ASSERT_EQ(core->GetSelCount(), 1);

    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(145), -1);
    ASSERT_TRUE(core->IsEditorActive(HmEditor_Polygon));
    CHmPolygonEditor* editor = core->m_pPolygonEditor;
    ASSERT_EQ(editor->m_Polygon.m_Points.size(), 4u);
    QTest::qWait(100);

    // Drag the lower right vertex (300, 200) 20 pixels right and 30 down.
    QWidget* plan = window->GetPlanWidget();
    const QPoint from = PlanPoint(window.Window(), editor->m_Polygon.m_Points[2]);
    const QPoint to = from + QPoint(20, 30);
    QTest::mouseMove(plan, from);
    QTest::qWait(20);
    QTest::mousePress(plan, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 6; ++step)
    {
        QTest::mouseMove(plan, from + (to - from) * step / 6);
        QTest::qWait(10);
    }
    QTest::mouseRelease(plan, Qt::LeftButton, Qt::NoModifier, to);
    QTest::qWait(50);
    const double zoom = core->m_dZoom;
    EXPECT_NEAR(editor->m_Polygon.m_Points[2].x, 300 + 20 / zoom, 1.0 + 1 / zoom);
    EXPECT_NEAR(editor->m_Polygon.m_Points[2].y, 200 + 30 / zoom, 1.0 + 1 / zoom);
    const QImage shot = window->grab().toImage();
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    EXPECT_TRUE(shot.save(QString(VELLOMAR_ARTEFACTS) + "/polygon-editor-drag.png"));

    // Accept with its toolbar button: one undo step, the project modified.
    core->m_pProject->m_bModified = false;
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(15), -1);
    EXPECT_FALSE(core->IsEditorActive(HmEditor_Polygon));
    EXPECT_TRUE(core->m_pProject->IsModified());
    shape = core->m_pProject->GetFloor()->SafeGetPart(index);
    EXPECT_NEAR(shape->m_dWidth, 200 + 20 / zoom, 1.0 + 1 / zoom);
    EXPECT_NEAR(shape->m_dHeight, 120 + 30 / zoom, 1.0 + 1 / zoom);

    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(18), -1);
    QTest::qWait(50);
    shape = core->m_pProject->GetFloor()->SafeGetPart(index);
    EXPECT_DOUBLE_EQ(shape->m_dWidth, 200);
    EXPECT_DOUBLE_EQ(shape->m_dHeight, 120);
    EXPECT_EQ(shape->m_Polygon.m_Points[2], CHmDPoint(1000, 1000));
}
