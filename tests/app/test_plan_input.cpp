// Pointer and key input driven through the scripted host as the plan view
// would drive it: a drag is one undo step and Escape takes it back without
// leaving a redo, the drag threshold, the rubber band, which object a point
// finds (through the floor's index as over every object), the measuring
// line's snapping, nudges and the wall snap of a drag.

#include "app/AppTestSupport.h"

#include "graphics/SelSymbol.h"
#include "support/VariedPlan.h"
#include "walls/FloorPlan.h"

#include <algorithm>

namespace
{

class PlanInputTest : public AppCoreTest
{
protected:
    PlanInputTest()
    {
        m_pCore->m_bMainWndReady = true;
        m_pCore->m_dZoom = 1.0;
        m_pCore->RebuildRoom();
        m_pCore->UpdateFloorPlan();
    }

    // Drawing-area pixels of a plan point (margins 60 at zoom 1).
    static double X(double planX) { return planX + 60.0; }
    static double Y(double planY) { return planY + 60.0; }

    void Press(double px, double py, unsigned flags = 0)
    {
        m_Host.SetKeyDown(HmKey_LeftButton, true);
        m_pCore->MainViewMouseDown(HmMouse_Left, flags, X(px), Y(py), HmEvent_Mouse, nullptr);
    }
    void Move(double px, double py, unsigned flags = 0)
    {
        m_pCore->MainViewMouseMove(flags, X(px), Y(py), HmEvent_Mouse);
    }
    void Release(double px, double py, unsigned flags = 0)
    {
        m_Host.SetKeyDown(HmKey_LeftButton, false);
        m_pCore->MainViewMouseUp(HmMouse_Left, flags, X(px), Y(py), HmEvent_Mouse);
    }
    void Drag(double fromX, double fromY, double toX, double toY, unsigned flags = 0)
    {
        Press(fromX, fromY, flags);
        Move(toX, toY, flags);
        Release(toX, toY, flags);
    }
};

} // namespace

TEST_F(PlanInputTest, DragBeyondTheThresholdMovesTheObjectAndOneUndoPutsItBack)
{
    CHmPart* part = AddPart(100, 100);  // 100 x 100
    Drag(150, 150, 180, 160);
    part = Floor()->SafeGetPart(0);
    EXPECT_DOUBLE_EQ(part->m_dPosX, 130.0);
    EXPECT_DOUBLE_EQ(part->m_dPosY, 110.0);
    EXPECT_TRUE(part->m_bSelected);
    EXPECT_EQ(m_pCore->m_nDraggedPart, -1);
    ASSERT_TRUE(m_pCore->CanUndo());
    m_pCore->MakeUndo();
    part = Floor()->SafeGetPart(0);
    EXPECT_DOUBLE_EQ(part->m_dPosX, 100.0);
    EXPECT_DOUBLE_EQ(part->m_dPosY, 100.0);
    EXPECT_FALSE(m_pCore->CanUndo());
}

TEST_F(PlanInputTest, AMoveWithinSixPixelsMovesNothingAndTakesNoUndoStep)
{
    AddPart(100, 100);
    Drag(150, 150, 154, 153);
    EXPECT_DOUBLE_EQ(Floor()->SafeGetPart(0)->m_dPosX, 100.0);
    EXPECT_FALSE(m_pCore->CanUndo());
}

TEST_F(PlanInputTest, EscapeDuringADragPutsTheObjectBackWithNothingToRedo)
{
    AddPart(100, 100);
    Press(150, 150);
    Move(190, 150);
    ASSERT_DOUBLE_EQ(Floor()->SafeGetPart(0)->m_dPosX, 140.0);
    EXPECT_TRUE(m_pCore->MainViewKeyDown(HmKey_Escape, 0));
    EXPECT_DOUBLE_EQ(Floor()->SafeGetPart(0)->m_dPosX, 100.0);
    EXPECT_FALSE(m_pCore->CanRedo());
    EXPECT_EQ(m_pCore->m_nDraggedPart, -1);
    // The rest of the gesture changes nothing.
    Move(220, 150);
    Release(220, 150);
    EXPECT_DOUBLE_EQ(Floor()->SafeGetPart(0)->m_dPosX, 100.0);
}

TEST_F(PlanInputTest, ShiftKeepsADragOnTheAxisOfTheLargerTravel)
{
    AddPart(100, 100);
    Drag(150, 150, 180, 160, HM_KEY_SHIFT);
    EXPECT_DOUBLE_EQ(Floor()->SafeGetPart(0)->m_dPosX, 130.0);
    EXPECT_DOUBLE_EQ(Floor()->SafeGetPart(0)->m_dPosY, 100.0);
}

TEST_F(PlanInputTest, APositionLockedObjectIsSelectedButNotMoved)
{
    AddPart(100, 100)->m_nLocked = 1;
    Drag(150, 150, 190, 150);
    EXPECT_DOUBLE_EQ(Floor()->SafeGetPart(0)->m_dPosX, 100.0);
    EXPECT_EQ(m_pCore->m_nFirstSelected, 0);
}

TEST_F(PlanInputTest, ReplaceBandSelectsWhatItTouchesOnceThePointerLeavesTheDeadZone)
{
    AddPart(100, 100);
    AddPart(300, 100);
    Press(20, 20);
    EXPECT_EQ(m_pCore->m_nInterActionState, HmInterAction_RectSelect);
    Move(22, 21);  // squared distance 5: no band yet
    EXPECT_EQ(m_pCore->m_nTempShapeKind, 0);
    Move(22, 22);  // 8: the band shows
    EXPECT_EQ(m_pCore->m_nTempShapeKind, 2);
    Move(150, 150);
    Release(150, 150);
    EXPECT_EQ(m_pCore->m_nTempShapeKind, 0);
    EXPECT_EQ(m_pCore->m_nInterActionState, HmInterAction_None);
    EXPECT_TRUE(Floor()->SafeGetPart(0)->m_bSelected);
    EXPECT_FALSE(Floor()->SafeGetPart(1)->m_bSelected);
    EXPECT_EQ(m_pCore->GetSelCount(), 1);
}

TEST_F(PlanInputTest, AddBandTakesOnlyWhatLiesWhollyInside)
{
    AddPart(100, 100);
    AddPart(300, 100);
    Drag(90, 90, 350, 250, HM_KEY_CTRL);
    EXPECT_TRUE(Floor()->SafeGetPart(0)->m_bSelected);
    EXPECT_FALSE(Floor()->SafeGetPart(1)->m_bSelected);
}

TEST_F(PlanInputTest, APointFindsTheHighestLayerFirstThenTheLatestSlot)
{
    Floor()->m_Layers.AddLayer("Upper");
    AddPart(100, 100)->m_nLayer = 1;  // slot 0, upper layer
    AddPart(120, 120);                // slot 1, lower layer, drawn later
    AddPart(130, 130);                // slot 2, lower layer
    EXPECT_EQ(m_pCore->FindPartFromPoint(150, 150, HmEvent_Mouse, false), 0);
    EXPECT_EQ(m_pCore->FindPartFromPoint(210, 210, HmEvent_Mouse, false), 2);
    Floor()->m_Layers.SetVisible(1, false);
    EXPECT_EQ(m_pCore->FindPartFromPoint(150, 150, HmEvent_Mouse, false), 2);
    EXPECT_EQ(m_pCore->FindPartFromPoint(450, 280, HmEvent_Mouse, false), -1);
}

TEST_F(PlanInputTest, ThePreferringSearchFindsASelectedObjectUnderAnUnselectedOneExceptOnTouch)
{
    AddPart(100, 100);
    AddPart(120, 120);
    m_pCore->SetSelection(0, false);
    EXPECT_EQ(m_pCore->FindPartFromPoint(150, 150, HmEvent_Mouse, false), 1);
    EXPECT_EQ(m_pCore->FindPartFromPoint(150, 150, HmEvent_Mouse, true), 0);
    EXPECT_EQ(m_pCore->FindPartFromPoint(150, 150, HmEvent_Touch, true), 1);
    // A press there keeps the selection and drags the selected object.
    Drag(150, 150, 170, 150);
    EXPECT_DOUBLE_EQ(Floor()->SafeGetPart(0)->m_dPosX, 120.0);
    EXPECT_DOUBLE_EQ(Floor()->SafeGetPart(1)->m_dPosX, 120.0);
    EXPECT_FALSE(Floor()->SafeGetPart(1)->m_bSelected);
}

TEST_F(PlanInputTest, TheMeasuringLineSnapsToTheAxesAndWithShiftTo45Degrees)
{
    struct SCase
    {
        int dx, dy;
        unsigned flags;
        double endDx, endDy;
    };
    // Pointer offsets from the anchor and where the line's end lands.
    const SCase cases[] = {
        {10, -4, HM_KEY_SHIFT, 10, 0},                 // 68 degrees: horizontal
        {4, -10, HM_KEY_SHIFT, 0, -10},                // 21 degrees: stays vertical
        {43, -100, HM_KEY_SHIFT, 77, -77},              // 23 degrees: the diagonal, full length
        {2, 40, 0, 0, 40},                             // 2 pixels off the column: vertical
        {20, 30, 0, 20, 30},
    };
    for (const SCase& c : cases)
    {
        m_Host.StartEndMeasuring(true);
        ASSERT_EQ(m_pCore->m_nInterActionState, HmInterAction_MeasureArmed);
        m_pCore->MainViewMouseDown(HmMouse_Left, 0, 200, 200, HmEvent_Mouse, nullptr);
        ASSERT_EQ(m_pCore->m_nInterActionState, HmInterAction_Measuring);
        m_pCore->MainViewMouseMove(c.flags, 200 + c.dx, 200 + c.dy, HmEvent_Mouse);
        EXPECT_EQ(m_pCore->m_nTempShapeKind, 1);
        EXPECT_NEAR(m_pCore->m_dGrabOffsetX - 200, c.endDx, 0.51) << c.dx << "," << c.dy;
        EXPECT_NEAR(m_pCore->m_dGrabOffsetY - 200, c.endDy, 0.51) << c.dx << "," << c.dy;
        EXPECT_NEAR(m_pCore->m_dMeasuredLength, std::hypot(c.endDx, c.endDy), 0.75);
        m_pCore->MainViewKeyEscPressed();
        EXPECT_EQ(m_pCore->m_nTempShapeKind, 0);
        EXPECT_EQ(m_pCore->m_nInterActionState, HmInterAction_None);
    }
    ASSERT_FALSE(m_Host.StatusMessages().empty());
}

TEST_F(PlanInputTest, ArrowNudgesOfOneSelectionAreOneUndoStep)
{
    AddPart(100, 100);
    m_pCore->SetSelection(0, false);
    for (int i = 0; i < 3; ++i)
        m_pCore->MainViewKeyDown(HmKey_Right, 0);
    m_pCore->MainViewKeyDown(HmKey_Down, HM_KEY_SHIFT);
    m_pCore->MainViewKeyDown(HmKey_Left, 0);
    EXPECT_DOUBLE_EQ(Floor()->SafeGetPart(0)->m_dPosX, 102.0);
    EXPECT_DOUBLE_EQ(Floor()->SafeGetPart(0)->m_dPosY, 105.0);
    m_pCore->MakeUndo();
    EXPECT_DOUBLE_EQ(Floor()->SafeGetPart(0)->m_dPosX, 100.0);
    EXPECT_DOUBLE_EQ(Floor()->SafeGetPart(0)->m_dPosY, 100.0);
    EXPECT_FALSE(m_pCore->CanUndo());
}

TEST_F(PlanInputTest, ArrowsDoNothingWithoutASelection)
{
    AddPart(100, 100);
    EXPECT_FALSE(m_pCore->MainViewKeyDown(HmKey_Right, 0));
    EXPECT_DOUBLE_EQ(Floor()->SafeGetPart(0)->m_dPosX, 100.0);
    EXPECT_FALSE(m_pCore->CanUndo());
}

TEST_F(PlanInputTest, ADraggedSideSnapsOntoARoomWallWithinFivePixelsAt96Dpi)
{
    ASSERT_EQ(CHmHitDist::WallSnap(), 15);
    const CHmFloorRegion* room = m_pCore->m_pFloorPlan->SafeGetRegion(0);
    ASSERT_NE(room, nullptr);
    const double wallX = room->GetInnerBoundingRect().right;
    struct SCase
    {
        double gap;       // between the table's right side and the wall after the pointer move
        bool snaps;
    };
    for (const SCase c : {SCase{4.0, true}, SCase{6.0, false}, SCase{-3.0, true}})
    {
        CHmPart* table = AddPart(200, 100, 18);
        const int index = Floor()->GetPartCount() - 1;
        table->m_dWidth = 100;
        table->m_dHeight = 60;
        const double travel = wallX - c.gap - 300.0;
        Drag(250, 130, 250 + travel, 130);
        table = Floor()->SafeGetPart(index);
        const double right = table->m_dPosX + table->m_dWidth;
        if (c.snaps)
            EXPECT_DOUBLE_EQ(right, wallX) << c.gap;
        else
            EXPECT_DOUBLE_EQ(right, wallX - c.gap) << c.gap;
        table->m_bUsed = false;
        m_pCore->ClearSelection(false);
    }
}

TEST_F(PlanInputTest, AltSwitchesWallSnappingOff)
{
    const double wallX = m_pCore->m_pFloorPlan->SafeGetRegion(0)->GetInnerBoundingRect().right;
    AddPart(200, 100);
    Drag(250, 150, 250 + wallX - 4 - 300, 150, HM_KEY_ALT);
    EXPECT_DOUBLE_EQ(Floor()->SafeGetPart(0)->m_dPosX + 100, wallX - 4);
}

// The object under a point is looked up through the floor's index, near the
// point, as the wheel's every step asks for it: it must be the very object
// the search over every object finds, at every zoom, over turned, captioned,
// overlapping objects of every kind, doors, windows, groups and angles on two
// layers, with one selected, preferred or not.

TEST_F(PlanInputTest, TheObjectUnderAPointIsTheOneTheSearchOverEveryObjectFindsAtEveryZoom)
{
    HM_FillVariedPlan(m_pCore, 620, 460, 160, true);
    HM_AddVariedFurnishings(m_pCore, 40);
    CHmFloor* floor = Floor();
    for (int i = 0; i < floor->GetPartCount(); i += 7)
        if (CHmPart* part = floor->SafeGetPart(i))
            part->m_nLayer = 1;
    m_pCore->SetSelection(floor->GetPartCount() / 2, false);
    int hits = 0;
    for (const double zoom : {0.25, 1.0, 3.7})
    {
        m_pCore->m_dZoom = zoom;
        m_pCore->RebuildRoom();
        // Points 3 to 8 plan units apart, up to 20 pixels beyond the plan.
        const int step = std::max(3, static_cast<int>(8 * zoom));
        for (int y = -20; y < static_cast<int>(480 * zoom); y += step)
            for (int x = -20; x < static_cast<int>(640 * zoom); x += step)
                for (const bool prefer : {false, true})
                {
                    const int found = m_pCore->FindPartFromPoint(x, y, HmEvent_Mouse, prefer);
                    CHmAppCore::SetPlanCachesEnabled(false);
                    const int everyObject = m_pCore->FindPartFromPoint(x, y, HmEvent_Mouse, prefer);
                    CHmAppCore::SetPlanCachesEnabled(true);
                    ASSERT_EQ(found, everyObject) << "at " << x << "," << y << ", zoom " << zoom;
                    hits += found >= 0;
                }
    }
    EXPECT_GT(hits, 1000);  // the points find objects, not only the floor
}
