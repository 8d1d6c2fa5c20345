// A drag repaints only the part of the plan view that it changed: that part
// must hold every pixel the change touched, the captions that reach past
// their objects (the dragged one's and its neighbours'), the selection's
// handles and marks. After a scripted drag past captioned neighbours (of one
// object, and of a group) the view must show exactly what a full redraw
// with every drawing cache off shows: the repaints went through the floor's
// object index and the kept extents, the full redraw walks every object.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <string>

#include "MainWindowTestSupport.h"
#include "PlanRedrawSupport.h"
#include "platform/DrawingQt.h"
#include "support/ReferencePicture.h"
#include "support/VariedPlan.h"
#include "support/WaitFor.h"
#include "walls/PartTypeNames.h"

namespace
{
// Shows the plan at zoom 1, drags `dragged` by `by` in 24 moves, and expects
// the view to show then what a full redraw with every cache off shows; keeps
// both pictures under `name`.
void ExpectADragToLeaveAFullRedraw(CHmWindowUnderTest& window, CHmPart* dragged, QPoint by, const QString& name)
{
    QWidget* plan = ShowPlanAtZoomOne(window);

    const double startY = dragged->m_dPosY;
    const QPoint from = Centre(window.Window(), dragged);
    const QPoint to = from + by;
    Drag(plan, from, to, 24);
    ASSERT_NE(dragged->m_dPosY, startY) << "the object was not dragged";
    const QImage afterDrag = Shown(window.Window());
    const QImage fullRedraw = FullRedrawWithoutCaches(window.Window());
    QTest::mouseRelease(plan, Qt::LeftButton, Qt::NoModifier, to);

    ExpectTheFullRedraw(afterDrag, fullRedraw, name);
}
} // namespace

TEST(PlanDragRedraw, AfterADragPastCaptionedNeighboursTheViewEqualsAFullRedrawPixelForPixel)
{
    CHmWindowUnderTest window;
    CHmAppCore* core = StartPlan(window);
    AwaitLateStart(window);
    CHmFloor* floor = core->m_pProject->GetFloor();
    // Labels whose text runs far past their small boxes, a box too small
    // for its caption, and the dragged label with a long caption of its own.
    AddCaptioned(floor, HM_PT_LABEL, 120, 150, 30, 14, "A neighbour's label that runs far to the right");
    AddCaptioned(floor, HM_PT_LABEL, 360, 110, 24, 14, "Another one beside the path of the drag");
    AddCaptioned(floor, 0, 250, 170, 12, 12, "A caption far too long for its box");
    CHmPart* dragged = AddCaptioned(floor, HM_PT_LABEL, 200, 300, 30, 14, "The dragged label, captioned at length");
    ExpectADragToLeaveAFullRedraw(window, dragged, QPoint(90, -190), "drag");
}

TEST(PlanDragRedraw, AfterADragThroughTheFullerVariedPlanEveryRepaintPathLeavesAFullRedraw)
{
    // Every kind turned, with captions of every fitting, and a library
    // piece with a long caption dragged through them: drawn through the drag's kept pictures, and with
    // the plan's caches off, where the repaints draw every object of their
    // rectangles.
    for (const bool caches : {true, false})
    {
        CHmWindowUnderTest window;
        CHmAppCore* core = StartPlan(window);
        AwaitLateStart(window);
        HM_FillVariedPlan(core, 820, 540, 420, true);
        CHmPart* dragged = core->m_pProject->GetFloor()->SafeGetPart(7 * 30 + 12);
        dragged->m_nType = HM_PT_LIBRARYOBJECT;
        dragged->m_nLibObjID = 100;
        dragged->m_dWidth = 30;
        dragged->m_dHeight = 18;
        dragged->m_dRotation = 30;
        dragged->m_sCaption = "A dragged library piece with a long caption";
        CHmAppCore::SetPlanCachesEnabled(caches);
        ExpectADragToLeaveAFullRedraw(window, dragged, QPoint(70, -60),
                                      caches ? "drag-fuller-plan" : "drag-fuller-plan-caches-off");
        CHmAppCore::SetPlanCachesEnabled(true);
    }
}

namespace
{
// A crowd on two layers, boxes too small for their captions among them, and
// a group of twelve in its middle dragged past labels whose text reaches far
// beyond their boxes, at `zoom`. Saves both pictures under `name`.
void DragAGroupThroughACrowd(double zoom, const QString& name)
{
    CHmWindowUnderTest window;
    CHmAppCore* core = StartPlan(window);
    CHmFloor* floor = core->m_pProject->GetFloor();
    const int types[] = {0, HM_PT_LABEL, HM_PT_CIRCLE, HM_PT_MEASLINE, HM_PT_ELLIPSE, HM_PT_LINE};
    const char* const captions[] = {"Desk", "A caption far too long for its box", "~", ""};
    for (int i = 0; i < 120; ++i)
    {
        CHmPart* part = AddCaptioned(floor, types[i % 6], 10 + (i % 10) * 18.0, 10 + (i / 10) * 22.0,
                                     6 + (i * 7) % 7, 5 + (i * 5) % 6, captions[i % 4]);
        part->m_dRotation = (i * 23) % 90;
        part->m_nLayer = i % 5 == 0 ? 1 : 0;
    }
    floor->m_Layers.AddLayer("Upper");
    // The one pressed on: large enough to be hit before its neighbours.
    CHmPart* grabbed = floor->SafeGetPart(5 * 10 + 4);
    grabbed->m_dWidth = 14;
    grabbed->m_dHeight = 14;
    grabbed->m_dRotation = 0;
    grabbed->m_nLayer = 1;
    // Labels left of the group whose text runs through all of its path.
    for (int row = 3; row < 8; ++row)
    {
        CHmPart* label = floor->SafeGetPart(row * 10);
        label->m_nType = HM_PT_LABEL;
        label->m_sCaption = "A label on the left whose text runs right through the path of the group";
    }
    core->ClearSelection(false);
    for (int row = 4; row < 7; ++row)
        for (int column = 3; column < 7; ++column)
            core->AddToSelection(row * 10 + column, true);
    g_pAppHelper->UpdateProjectUI(false, true);
    // What the window does after a new project and a new selection (its
    // panels, fitting the plan) is over before the zoom is set for the drag.
    AwaitLateStart(window);
    QTest::qWait(100);
    core->m_dZoom = zoom;
    core->RebuildRoom();
    QWidget* plan = window->GetPlanWidget();
    plan->repaint();
    QTest::qWait(20);

    const double startX = grabbed->m_dPosX;
    const QPoint from = Centre(window.Window(), grabbed);
    const QPoint to = from + QPoint(60, 70);
    ASSERT_TRUE(plan->rect().contains(from) && plan->rect().contains(to)) << "the drag runs outside the view";
    Drag(plan, from, to, 30);
    ASSERT_NE(grabbed->m_dPosX, startX) << "the group was not dragged";
    ASSERT_NE(floor->SafeGetPart(4 * 10 + 3)->m_dPosX, 10 + 3 * 18.0) << "only one object was dragged";
    const QImage afterDrag = Shown(window.Window());
    const QImage fullRedraw = FullRedrawWithoutCaches(window.Window());
    QTest::mouseRelease(plan, Qt::LeftButton, Qt::NoModifier, to);

    ExpectTheFullRedraw(afterDrag, fullRedraw, name);
}
} // namespace

TEST(PlanDragRedraw, AfterAGroupDragThroughACrowdOfCaptionedObjectsTheViewEqualsAFullRedrawPixelForPixel)
{
    DragAGroupThroughACrowd(1.0, "group-drag");
}

// At this zoom the sheet ends between two rows: its last row is only partly
// covered, and captions are drawn over it. A full redraw (large enough to be
// drawn in bands) must blend them there as a drag's small repaints do.
TEST(PlanDragRedraw, AfterAGroupDragAtAZoomThatEndsTheSheetBetweenRowsTheViewEqualsAFullRedrawPixelForPixel)
{
    DragAGroupThroughACrowd(0.306383, "group-drag-sheet-between-rows");
}

namespace
{
// Long wide lines, plain, measuring and broken, across the view at several
// angles, and an outline whose wide pen reaches far past its object.
void AddWideLines(CHmFloor* floor)
{
    struct SWide
    {
        int type;
        float thick;
        double x, y, w, h, angle;
    };
    for (const SWide& s : {SWide{HM_PT_LINE, 9, 110, 20, 1, 300, 63}, SWide{HM_PT_MEASLINE, 6, 150, 30, 30, 330, 121},
                           SWide{HM_PT_LINE, 14, 80, 90, 1, 300, 98}, SWide{HM_PT_RECTANGLE, 50, 230, 120, 40, 30, 0},
                           SWide{HM_PT_POLYLINE, 20, 40, 60, 60, 40, 15}})
    {
        CHmPart* part = AddCaptioned(floor, s.type, s.x, s.y, s.w, s.h, "");
        part->m_fLineThick = s.thick;
        part->m_dRotation = s.angle;
        part->m_clLineColor = 0x405060;
    }
}
} // namespace

TEST(PlanDragRedraw, AfterADragAcrossWideLinesAndPastWidePensTheViewEqualsAFullRedrawPixelForPixel)
{
    // The drag's repaints cut long wide lines that cross them, and lie
    // beside outlines whose wide pens reach far past their objects.
    CHmWindowUnderTest window;
    CHmAppCore* core = StartPlan(window);
    AwaitLateStart(window);
    CHmFloor* floor = core->m_pProject->GetFloor();
    AddWideLines(floor);
    // It ends beside the outline, within its pen's reach.
    CHmPart* dragged = AddCaptioned(floor, 0, 60, 200, 24, 18, "Desk");
    ExpectADragToLeaveAFullRedraw(window, dragged, QPoint(130, -60), "drag-across-wide-lines");
}

TEST(PlanDragRedraw, ARepaintOfPartOfTheViewAcrossWideLinesShowsThereWhatAFullRepaintShows)
{
    CHmWindowUnderTest window;
    CHmAppCore* core = StartPlan(window);
    AwaitLateStart(window);
    CHmFloor* floor = core->m_pProject->GetFloor();
    AddWideLines(floor);
    core->m_dZoom = 1.0;
    core->RebuildRoom();
    g_pAppHelper->UpdateProjectUI(false, false);
    // The window around the plan, so that both areas lie in the view.
    window->AutoSizeWindow();
    QWidget* plan = window->GetPlanWidget();
    // One repaint small enough to be drawn on one thread, one drawn in bands.
    CHmAppCore::SetBandsPayFromParts(0);
    for (const QRect& area : {QRect(60, 90, 150, 120), QRect(20, 40, 400, 320)})
    {
        ASSERT_TRUE(plan->rect().contains(area));
        // The view shows the lines in another colour; the area is repainted
        // with the lines as they are.
        for (int i = 0; i < floor->GetPartCount(); ++i)
            floor->SafeGetPart(i)->m_clLineColor = 0x2020C0;
        plan->repaint();
        for (int i = 0; i < floor->GetPartCount(); ++i)
            floor->SafeGetPart(i)->m_clLineColor = 0x405060;
        plan->repaint(area);
        QCoreApplication::processEvents();
        const QImage repainted = Shown(window.Window()).copy(area);
        plan->repaint();
        QCoreApplication::processEvents();
        const QImage full = Shown(window.Window()).copy(area);
        EXPECT_EQ(DifferingPixels(repainted, full), 0)
            << "repaint of " << area.width() << " x " << area.height() << ":" << FirstDifferences(repainted, full);
    }
    CHmAppCore::SetBandsPayFromParts(1000);
}
