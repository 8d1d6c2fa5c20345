// A drag's repaints lay the plan as drawn before the first moving object
// from a picture kept for the drag and draw only the rest over it. The view
// after such steps must show exactly what the same steps drawn in full into
// each dirty rectangle show, and what a full redraw with every cache off
// shows.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include <functional>
#include <vector>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "objects/Parts.h"
#include "platform/DrawingQt.h"
#include "plan/PlanDragBackdropQt.h"
#include "support/DrawingCaches.h"
#include "support/ReferencePicture.h"
#include "support/VariedPlan.h"

namespace
{
constexpr int kW = 900, kH = 600;

int Flags(CHmAppCore* core)
{
    return core->GetPartDrawFlagsFromOptions() | CHmAppCore::HM_DRAWFLAG_SELECTION;
}

QImage FullRedraw(CHmAppCore* core, int x, int y)
{
    QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    CHmQtDC dc(&painter, true, false);
    core->DrawProject(&dc, x, y, HmRECT{0, 0, kW, kH}, Flags(core));
    painter.end();
    return image;
}

// One repaint of a drag step's dirty rectangle, from the kept picture or,
// without one, drawn in full; true when the picture was used.
bool Repaint(CHmAppCore* core, QImage& shown, const HmRECT& dirty, int x, int y, CHmPlanDragBackdrop* backdrop)
{
    QPainter painter(&shown);
    painter.setClipRect(dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top);
    painter.fillRect(dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top, Qt::white);
    CHmQtDC dc(&painter, true, false);
    if (backdrop && backdrop->Draw(core, dc, true, x, y, dirty, Flags(core), core->m_nSelectionDragSerial))
        return true;
    core->DrawProject(&dc, x, y, dirty, Flags(core));
    return false;
}

struct SDragResult
{
    QImage fromBackdrop;
    QImage drawnInFull;
    int stepsFromBackdrop = 0;
};

// Selects the objects, one of them held in place, on a plan whose every
// fifth object lies on an upper layer, and drags the selection in steps
// of whole and part pixels, each repainted both ways.
struct SSelection
{
    std::vector<int> selected;
    int held;
};

SDragResult DragSteps(CHmAppCore* core, const SSelection& selection, int x, int y, double zoom,
                      CHmPlanDragBackdrop& backdrop, const std::function<void(int)>& beforeStep = {},
                      const std::function<void(HmRECT&)>& alongStep = {})
{
    CHmFloor* floor = core->m_pProject->GetFloor();
    core->m_dZoom = zoom;
    core->RebuildRoom();
    core->ClearSelection(false);
    const std::vector<int>& selected = selection.selected;
    for (int index : selected)
        core->AddToSelection(index, false);
    floor->SafeGetPart(selection.held)->m_nLocked |= 1;
    SDragResult result{FullRedraw(core, x, y), FullRedraw(core, x, y), 0};
    // Dragged by its first object, as the plan view drags.
    core->m_nDraggedPart = selected.front();
    core->m_bDragMoved = true;
    ++core->m_nSelectionDragSerial;
    const double moves[][2] = {{3.0, -2.0}, {0.5, 1.25}, {-4.0, 3.0}, {7.0, 0.0}, {-0.75, -6.0}, {2.0, 2.0}};
    for (int step = 0; step < 12; ++step)
    {
        if (beforeStep)
            beforeStep(step);
        HmRECT dirty = HmRectMake(0, 0, 0, 0);
        core->AddObjectToDirtyRect(&dirty, floor->SafeGetPart(selected.front()), true);
        core->AddSelectionToDirtyRect(&dirty);
        core->MoveSelection(moves[step % 6][0], moves[step % 6][1], &dirty);
        core->AddSelectionToDirtyRect(&dirty);
        if (alongStep)
            alongStep(dirty);
        HmInflateRect(&dirty, 20, 20);
        HmOffsetRect(&dirty, x, y);
        const bool used = Repaint(core, result.fromBackdrop, dirty, x, y, &backdrop);
        if (used)
            ++result.stepsFromBackdrop;
        Repaint(core, result.drawnInFull, dirty, x, y, nullptr);
    }
    return result;
}

void EndDrag(CHmAppCore* core, const SSelection& selection)
{
    core->m_nDraggedPart = -1;
    core->m_bDragMoved = false;
    core->m_pProject->GetFloor()->SafeGetPart(selection.held)->m_nLocked &= ~1;
    core->ClearSelection(false);
}

void PutUpperLayer(CHmAppCore* core)
{
    CHmFloor* floor = core->m_pProject->GetFloor();
    floor->m_Layers.AddLayer("Upper");
    for (int i = 0; i < floor->GetPartCount(); i += 5)
        floor->SafeGetPart(i)->m_nLayer = 1;
}

QImage FullRedrawWithoutCaches(CHmAppCore* core)
{
    CHmQtDC::SetDrawingCachesEnabled(false);
    CHmAppCore::SetPlanCachesEnabled(false);
    const QImage plain = FullRedraw(core, 0, 0);
    CHmQtDC::SetDrawingCachesEnabled(true);
    CHmAppCore::SetPlanCachesEnabled(true);
    return plain;
}

int Differing(const QImage& a, const QImage& b)
{
    return HmComparePictures(a, b, a.rect(), 0).differing;
}

// A group of neighbours with objects from all over the drawing order among
// them, one held in place before the first that moves, and one object
// alone.
const SSelection kSelections[] = {
    {{243, 244, 245, 246, 273, 274, 275, 276, 303, 304, 305, 306, 12, 131}, 12},
    {{250, 251}, 251},
};
// Objects before the first of kSelections[0], under the path its drag
// takes, change their fill.
void RecolourUnderTheGroupsPath(CHmAppCore* core)
{
    CHmFloor* floor = core->m_pProject->GetFloor();
    for (int index : {125, 126, 127, 128, 129, 130})
    {
        floor->SafeGetPart(index)->SetFillColor(0x0000FF);
        floor->SafeGetPart(index)->InvalidateCache();
    }
}

// The plan of twelve kinds the drags below run on.
CHmAppCore* TwelveKindsPlan()
{
    CHmQtDC::InstallPlatformServices();
    CHmAppCore* core = HM_GetCore();
    HM_FillVariedPlan(core, kW, kH, 600, false);
    return core;
}

} // namespace

TEST(PlanDragBackdrop, DragStepsDrawnOverTheKeptPictureEqualTheStepsDrawnInFullPixelForPixel)
{
    CHmQtDC::InstallPlatformServices();
    CHmAppCore* core = HM_GetCore();
    HM_FillVariedPlan(core, kW, kH, 600);
    PutUpperLayer(core);
    SHmDrawingCachesRestored restore;
    // At the smallest zoom the group reaches the plan's edge, where the
    // picture would not be opaque: those steps are drawn in full.
    const struct
    {
        int x, y;
        double zoom;
        bool groupAtEdge;
    } views[] = {{0, 0, 1.0, false}, {-37, -23, 1.7, false}, {-60, -40, 0.6, true}};
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    // The picture without the moving objects drawn over the one of what lies
    // before them, and drawn whole.
    for (const bool overBefore : {true, false})
    {
        CHmPlanDragBackdrop::SetStillDrawnOverBefore(overBefore);
        for (const auto& view : views)
            for (const SSelection& selection : kSelections)
            {
                CHmPlanDragBackdrop backdrop;
                const SDragResult drag = DragSteps(core, selection, view.x, view.y, view.zoom, backdrop);
                const bool group = selection.selected.size() > 2;
                if (!(group && view.groupAtEdge))
                    EXPECT_GT(drag.stepsFromBackdrop, 6) << "the kept picture was hardly used at zoom " << view.zoom;
                EXPECT_EQ(Differing(drag.fromBackdrop, drag.drawnInFull), 0)
                    << "at zoom " << view.zoom << " with " << selection.selected.size() << " selected"
                    << (overBefore ? ", over the picture before" : ", drawn whole");
                if (view.zoom == 1.0 && group && overBefore)
                    drag.fromBackdrop.save(QString(VELLOMAR_ARTEFACTS) + "/plan-drag-backdrop.png");
                EndDrag(core, selection);
            }
    }
    CHmPlanDragBackdrop::SetStillDrawnOverBefore(true);
    core->m_dZoom = 1.0;
    core->RebuildRoom();
}

TEST(PlanDragBackdrop, AfterDragStepsOverTheKeptPictureTheViewEqualsAFullRedrawWithEveryCacheOffPixelForPixel)
{
    CHmQtDC::InstallPlatformServices();
    CHmAppCore* core = HM_GetCore();
    // The plan on which a repaint of dirty rectangles shows what a full
    // redraw shows.
    HM_FillVariedPlan(core, kW, kH, 600, false);
    PutUpperLayer(core);
    SHmDrawingCachesRestored restore;
    for (const SSelection& selection : kSelections)
    {
        CHmPlanDragBackdrop backdrop;
        const SDragResult drag = DragSteps(core, selection, 0, 0, 1.0, backdrop);
        const QImage plain = FullRedrawWithoutCaches(core);
        EXPECT_GT(drag.stepsFromBackdrop, 6);
        EXPECT_EQ(Differing(drag.fromBackdrop, plain), 0) << "with " << selection.selected.size() << " selected";
        EndDrag(core, selection);
    }
}

TEST(PlanDragBackdrop, APictureKeptForOneDragIsNotLaidInTheNextAfterTheObjectsUnderItChanged)
{
    CHmAppCore* core = TwelveKindsPlan();
    SHmDrawingCachesRestored restore;
    const SSelection& group = kSelections[0];
    CHmPlanDragBackdrop backdrop;
    DragSteps(core, group, 0, 0, 1.0, backdrop);
    EndDrag(core, group);
    // Objects before the first moving one, under the group's path, change
    // between the drags.
    RecolourUnderTheGroupsPath(core);
    const SDragResult next = DragSteps(core, group, 0, 0, 1.0, backdrop);
    const QImage plain = FullRedrawWithoutCaches(core);
    EXPECT_GT(next.stepsFromBackdrop, 6);
    EXPECT_EQ(Differing(next.fromBackdrop, plain), 0);
    EndDrag(core, group);
}

TEST(PlanDragBackdrop, AnEditInTheMiddleOfADragIsNotHiddenByThePictureKeptBeforeIt)
{
    CHmAppCore* core = TwelveKindsPlan();
    SHmDrawingCachesRestored restore;
    const SSelection& group = kSelections[0];
    CHmPlanDragBackdrop backdrop;
    // Halfway through, objects before the first moving one change as an
    // edit changes them (a key's command while the button is held).
    const SDragResult result = DragSteps(core, group, 0, 0, 1.0, backdrop, [&](int step) {
        if (step != 6)
            return;
        core->CatchUndoRoom(true);
        RecolourUnderTheGroupsPath(core);
    });
    EXPECT_GT(result.stepsFromBackdrop, 6);
    EXPECT_EQ(Differing(result.fromBackdrop, result.drawnInFull), 0);
    EndDrag(core, group);
}

namespace
{
// The plan's underlay (no handles) into a picture of the view, drawn by
// `draw` over white.
QImage Underlay(const std::function<void(CHmQtDC&)>& draw)
{
    QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    CHmQtDC dc(&painter, true, false);
    draw(dc);
    painter.end();
    return image;
}
} // namespace

TEST(PlanDragBackdrop, ThePlanWithoutTheMovingObjectsIsThePlanWithThemLeftOutAndOutsideTheirReachThePlanItself)
{
    CHmAppCore* core = TwelveKindsPlan();
    PutUpperLayer(core);
    SHmDrawingCachesRestored restore;
    CHmFloor* floor = core->m_pProject->GetFloor();
    const HmRECT whole{0, 0, kW, kH};
    // Neighbours among objects drawn before, between and after their own,
    // on both layers, with captions reaching over each other; one of them
    // held in place in their midst.
    const SSelection group{{243, 244, 245, 246, 273, 274, 275, 276, 303, 304, 305, 306}, 275};
    const struct
    {
        int x, y;
        double zoom;
    } views[] = {{0, 0, 1.0}, {-37, -23, 1.7}, {-60, -40, 0.6}, {11, 7, 2.4}};
    for (const auto& view : views)
    {
        core->m_dZoom = view.zoom;
        core->RebuildRoom();
        core->ClearSelection(false);
        for (int index : group.selected)
            core->AddToSelection(index, false);
        floor->SafeGetPart(group.held)->m_nLocked |= 1;
        core->m_nDraggedPart = group.selected.front();
        core->m_bDragMoved = true;
        ++core->m_nSelectionDragSerial;
        const int flags = Flags(core);

        CHmAppCore::SHmSelectionMove move;
        ASSERT_TRUE(core->GetSelectionMove(view.x, view.y, flags, move));
        EXPECT_EQ(move.slots.size(), group.selected.size() - 1);
        const QRect reach(move.reach.left, move.reach.top, move.reach.right - move.reach.left,
                          move.reach.bottom - move.reach.top);
        const QImage still = Underlay([&](CHmQtDC& dc) { core->DrawProjectStill(&dc, view.x, view.y, whole, flags); });
        const QImage plan = Underlay([&](CHmQtDC& dc) { core->DrawProjectUnderlay(&dc, view.x, view.y, whole, flags); });
        // The moving objects left out of the floor altogether.
        for (int slot : move.slots)
            floor->SafeGetPart(slot)->m_bUsed = false;
        const QImage without =
            Underlay([&](CHmQtDC& dc) { core->DrawProjectUnderlay(&dc, view.x, view.y, whole, flags); });
        for (int slot : move.slots)
            floor->SafeGetPart(slot)->m_bUsed = true;

        EXPECT_EQ(Differing(still, without), 0) << "at zoom " << view.zoom;
        // As the drag keeps it: the rest but the moving objects drawn over
        // the picture of what lies before the first of them.
        const QImage overBefore = Underlay([&](CHmQtDC& dc) {
            core->DrawProjectBefore(&dc, view.x, view.y, whole, flags, move.first);
            core->DrawProjectStillFrom(&dc, view.x, view.y, whole, flags, move.first);
        });
        EXPECT_EQ(Differing(overBefore, without), 0) << "over the picture before, at zoom " << view.zoom;
        // Outside the reach: the plan with the moving objects in it.
        QImage outside = plan.copy();
        {
            QPainter painter(&outside);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(reach.topLeft(), still, reach);
        }
        EXPECT_EQ(Differing(still, outside), 0) << "at zoom " << view.zoom;
        EXPECT_GT(Differing(still, plan), 0) << "the group drew nothing at zoom " << view.zoom;
        EXPECT_LT(reach.width() * reach.height(), kW * kH / 4) << "at zoom " << view.zoom;
        EndDrag(core, group);
    }
    core->m_dZoom = 1.0;
    core->RebuildRoom();
}

TEST(PlanDragBackdrop, TemporaryDimensionLinesThatFollowTheDragAreDrawnWhereTheyAreNowAtEachStep)
{
    CHmAppCore* core = TwelveKindsPlan();
    SHmDrawingCachesRestored restore;
    CHmFloor* floor = core->m_pProject->GetFloor();
    const SSelection group{{243, 244, 245, 246, 273, 274, 275, 276}, 274};
    // The nearest dimension lines drawn after the group's first object and
    // before it stand for the temporary ones: they move at each step
    // without an edit.
    auto nearestLine = [&](int from, int step) {
        int i = from;
        while (floor->SafeGetPart(i)->m_nType != HM_PT_MEASLINE)
            i += step;
        return i;
    };
    for (int index : {nearestLine(277, 1), nearestLine(242, -1)})
    {
        CHmPart* line = floor->SafeGetPart(index);
        const double x = line->m_dPosX;
        line->m_nAppTag |= 2;
        core->m_bTempDimensions = true;
        CHmPlanDragBackdrop backdrop;
        const SDragResult result = DragSteps(core, group, 0, 0, 1.0, backdrop, {}, [&](HmRECT& dirty) {
            core->AddObjectToDirtyRect(&dirty, line, false);
            line->m_dPosX += 3.0;
            line->InvalidateCache();
            core->AddObjectToDirtyRect(&dirty, line, false);
        });
        core->m_bTempDimensions = false;
        EXPECT_EQ(Differing(result.fromBackdrop, result.drawnInFull), 0) << "with the line at " << index;
        EndDrag(core, group);
        line->m_nAppTag &= ~2;
        line->m_dPosX = x;
        line->InvalidateCache();
    }
}
