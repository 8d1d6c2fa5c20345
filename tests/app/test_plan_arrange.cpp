// Arranging the selection: aligning and spacing work on bounding rectangles
// and respect the position lock, the z-order commands compact the slots and
// move the selection only past what overlaps it, and each command is one undo
// step (none when nothing changes). Also the temporary dimension lines of a
// door dragged along its wall and the dimension line laid along a wall.

#include "app/AppTestSupport.h"

#include "document/UndoManager.h"
#include "editors/WallEditor.h"
#include "foundation/Options.h"
#include "walls/FloorPlan.h"

namespace
{

// Tests address parts by slot index, not by pointer, because the z-order commands and undo change
// which part sits in a slot.
class ArrangeTest : public AppCoreTest
{
protected:
    ArrangeTest()
    {
        // The zoom is set before RebuildRoom, and at zoom 1 one plan unit is one pixel, so the
        // drag test below turns plan points into pointer positions by adding just the margin of
        // 60.
        m_pCore->m_bMainWndReady = true;
        m_pCore->m_dZoom = 1.0;
        m_pCore->RebuildRoom();
        m_pCore->UpdateFloorPlan();
    }

    CHmPart* Add(double x, double width)
    {
        // Every part gets the same y and height, so two parts overlap exactly when their x ranges
        // do: 0 to 50 meets 20 to 70 but not 300 to 310.
        CHmPart* part = AddPart(x, 100);
        part->m_dWidth = width;
        part->m_dHeight = 20;
        return part;
    }
    void SelectAll()
    {
        // GetPartCount also counts slots not in use, so this loop suits only the tests that leave
        // no such slot.
        for (int i = 0; i < Floor()->GetPartCount(); ++i)
            m_pCore->AddToSelection(i, false);
    }
    // Looks the slot up afresh on each call, so after a reorder or an undo it reads whichever part
    // is in slot i by then.
    double Left(int i) { return Floor()->SafeGetPart(i)->m_dPosX; }
};

} // namespace

TEST_F(ArrangeTest, AlignLeftMovesTheFreeObjectsToTheSelectionsLeftEdgeWhichTheLockedOneSets)
{
    Add(50, 10)->m_nLocked = 1;
    Add(80, 10);
    Add(120, 30);
    SelectAll();
    // The locked part at 50 is the leftmost and so sets the edge; the parts at 80 and 120 come to
    // it.
    m_pCore->AlignSelectedObjects(1);
    EXPECT_DOUBLE_EQ(Left(0), 50.0);
    EXPECT_DOUBLE_EQ(Left(1), 50.0);
    EXPECT_DOUBLE_EQ(Left(2), 50.0);
    // The third part now spans 50 to 80 and sets the right edge. The second goes to 80 - 10 = 70,
    // while the locked first one would also go to 70 but stays at 50.
    m_pCore->AlignSelectedObjects(3);  // right edges to the box's right, now 80
    EXPECT_DOUBLE_EQ(Left(0), 50.0);
    EXPECT_DOUBLE_EQ(Left(1), 70.0);
    EXPECT_DOUBLE_EQ(Left(2), 50.0);
    // Two commands, two undo steps.
    m_pCore->MakeUndo();
    m_pCore->MakeUndo();
    EXPECT_DOUBLE_EQ(Left(2), 120.0);
    // Nothing is left to undo after the two alignments, so adding and selecting the parts recorded
    // no step of their own.
    EXPECT_FALSE(m_pCore->CanUndo());
}

TEST_F(ArrangeTest, AlignRightToTheRoomOutsideEveryRoomUsesTheProjectEdge)
{
    HM_GetOptions()->bAlignWithRespectToRoom = true;
    Add(-200, 10);
    Add(-150, 20);
    SelectAll();
    // Without the option the target would be the selection's own right edge, -150 + 20 = -130.
    m_pCore->AlignSelectedObjects(3);
    EXPECT_DOUBLE_EQ(Left(0) + 10, m_pProject->m_dWidth);
    EXPECT_DOUBLE_EQ(Left(1) + 20, m_pProject->m_dWidth);
}

TEST_F(ArrangeTest, DistributeMakesTheLeftEdgesEquidistantUnlessTheMiddleIsLocked)
{
    Add(0, 5);
    Add(10, 5);
    Add(40, 5);
    SelectAll();
    // The outer parts stay and the middle left edge goes halfway between them, (0 + 40) / 2 = 20.
    m_pCore->SpaceEquallySelectedObjects(7);
    EXPECT_DOUBLE_EQ(Left(0), 0.0);
    EXPECT_DOUBLE_EQ(Left(1), 20.0);
    EXPECT_DOUBLE_EQ(Left(2), 40.0);

    Floor()->SafeGetPart(1)->m_dPosX = 10;
    Floor()->SafeGetPart(1)->m_nLocked = 1;
    // The position was written straight into the field, so the part's cached geometry is dropped
    // before the next command reads it.
    Floor()->SafeGetPart(1)->InvalidateCache();
    m_pCore->SpaceEquallySelectedObjects(7);
    EXPECT_DOUBLE_EQ(Left(0), 0.0);
    EXPECT_DOUBLE_EQ(Left(1), 10.0);
    EXPECT_DOUBLE_EQ(Left(2), 40.0);
}

TEST_F(ArrangeTest, SnapHorizontallyPacksTheObjectsEdgeToEdgeFromTheFirst)
{
    Add(100, 5);  // slot order differs from the left-edge order
    Add(0, 10);
    Add(50, 20);
    SelectAll();
    // Packing follows the left edges: slot 1 keeps 0 to 10, slot 2 takes 10 to 30 and slot 0
    // starts at 30. In slot order the part at 100 would have been the anchor.
    m_pCore->SpaceEquallySelectedObjects(9);
    EXPECT_DOUBLE_EQ(Left(1), 0.0);
    EXPECT_DOUBLE_EQ(Left(2), 10.0);
    EXPECT_DOUBLE_EQ(Left(0), 30.0);
    m_pCore->MakeUndo();
    EXPECT_DOUBLE_EQ(Left(0), 100.0);
    EXPECT_FALSE(m_pCore->CanUndo());
}

TEST_F(ArrangeTest, SpacingOneObjectDoesNothingAndTakesNoUndoStep)
{
    Add(10, 5);
    SelectAll();
    m_pCore->SpaceEquallySelectedObjects(7);
    EXPECT_FALSE(m_pCore->CanUndo());
}

TEST_F(ArrangeTest, BringForwardPassesOnlyTheNearestOverlappingObjectAndCompactsTheSlots)
{
    Add(0, 50);                          // 0, selected
    Add(300, 10);                        // 1, elsewhere
    // GetNewObject leaves m_bUsed to its caller, as AddDoorInTopWall shows; not setting it here
    // makes the gap that the command has to close.
    Floor()->GetNewObject(nullptr, true);  // 2, not in use
    Add(20, 50)->m_sCaption = "near";    // 3, overlaps
    Add(30, 50)->m_sCaption = "far";     // 4, overlaps
    m_pCore->SetSelection(0, false);
    m_pCore->ZOrderBringForward();
    // Five slots become four. The selection, spanning 0 to 50, passes "near" at 20 to 70 and stops
    // below "far" at 30 to 80, which gives elsewhere, near, selected, far.
    ASSERT_EQ(Floor()->GetPartCount(), 4);
    EXPECT_DOUBLE_EQ(Left(0), 300.0);
    EXPECT_STREQ(Floor()->SafeGetPart(1)->m_sCaption.c_str(), "near");
    EXPECT_TRUE(Floor()->SafeGetPart(2)->m_bSelected);
    EXPECT_STREQ(Floor()->SafeGetPart(3)->m_sCaption.c_str(), "far");
    EXPECT_EQ(m_pCore->m_nFirstSelected, 2);
    m_pCore->MakeUndo();
    // Undo brings back the unused slot too, and the selection returns to slot 0 with its flag set.
    EXPECT_EQ(Floor()->GetPartCount(), 5);
    EXPECT_TRUE(Floor()->SafeGetPart(0)->m_bSelected);
}

TEST_F(ArrangeTest, BringForwardWithNothingOverlappingAboveChangesNothing)
{
    Add(300, 10);
    Add(0, 50);
    m_pCore->SetSelection(1, false);
    m_pCore->ZOrderBringForward();
    EXPECT_DOUBLE_EQ(Left(1), 0.0);
    EXPECT_FALSE(m_pCore->CanUndo());
}

TEST_F(ArrangeTest, SendToBackPutsTheSelectionFirstInSlotOrder)
{
    Add(0, 10);
    Add(20, 10);
    Add(40, 10);
    m_pCore->SetSelection(2, false);
    m_pCore->AddToSelection(1, false);
    m_pCore->ZOrderSendToBack();
    // The part at 20 comes first although it was selected second: the selected parts keep their
    // slot order, not the order of selection.
    EXPECT_DOUBLE_EQ(Left(0), 20.0);
    EXPECT_DOUBLE_EQ(Left(1), 40.0);
    EXPECT_DOUBLE_EQ(Left(2), 0.0);
}

namespace
{

// A door of the standard library set into the top wall of the basic room.
CHmPart* AddDoorInTopWall(AppCoreTest& test, CHmFloor* floor, double x, double width)
{
    int index = -1;
    CHmPart* door = floor->GetNewObject(&index, true);
    door->m_bUsed = true;
    door->m_nType = HM_PT_DOOR;
    door->m_bSnapToWall = true;
    door->m_dPosX = x;
    door->m_dPosY = 0;
    door->m_dWidth = width;
    door->m_dHeight = 10;
    // Snapping comes last because it works from the position and size set above; callers check
    // m_nAttachedWall, which is -1 when no wall was found.
    door->SnapToWall(&floor->m_Walls, door->m_dPosX, door->m_dPosY, false, false, false);
    (void)test;
    return door;
}

} // namespace

TEST_F(ArrangeTest, DraggingADoorAlongItsWallShowsTheClearDistancesAndRemovesThemAtTheEnd)
{
    CHmPart* door = AddDoorInTopWall(*this, Floor(), 200, 80);
    if (!door->m_bSnapToWall || door->m_nAttachedWall == -1)
        GTEST_SKIP() << "the basic room's door does not snap";
    // The wall index is in the low 16 bits. The test for -1 has to come first, since masking would
    // turn it into 65535.
    const int wall = door->m_nAttachedWall & 0xFFFF;
    const CHmDRect before = door->GetWallOpeningRect(&Floor()->m_Walls, wall, true);
    ASSERT_FALSE(before.IsRectEmpty());
    m_pCore->SetSelection(0, false);
    m_Host.SetKeyDown(HmKey_LeftButton, true);
    CHmDRect box;
    door->GetBoundingRect(box, 1.0);
    const CHmDPoint centre = box.CenterPoint();
    const double cx = centre.x + 60;
    const double cy = centre.y + 60;
    m_pCore->MainViewMouseDown(HmMouse_Left, 0, cx, cy, HmEvent_Mouse, nullptr);
    ASSERT_EQ(m_pCore->m_nDraggedPart, 0);
    // 30 pixels is well past the drag threshold, and y stays the same because the top wall runs
    // along x.
    m_pCore->MainViewMouseMove(0, cx + 30, cy, HmEvent_Mouse);
    ASSERT_TRUE(m_pCore->m_bTempDimensions);
    // The move has added dimension lines to the same floor's parts, so the door is fetched again.
    door = Floor()->SafeGetPart(0);
    const CHmDRect opening = door->GetWallOpeningRect(&Floor()->m_Walls, wall, true);
    std::vector<const CHmPart*> lines;
    // Tag 2 marks the temporary lines; the line laid along a wall in the test further down carries
    // tag 1.
    for (const CHmPart& part : Floor()->m_Parts)
        if (part.m_bUsed && part.m_nType == 10 && part.m_nAppTag == 2)
            lines.push_back(&part);
    ASSERT_EQ(lines.size(), 2u);
    // The room's inner face starts the wall at 0 here: the first line runs
    // from it to the door, the second from the door to the far face.
    const CHmWall* w = Floor()->m_Walls.SafeGetWall(wall);
    CHmDPoint faceStart, faceEnd;
    ASSERT_TRUE(m_pCore->m_pFloorPlan->FindInnerEdgeForWall(wall, const_cast<CHmWall*>(w), &faceStart, &faceEnd));
    // GetPointOnLine gives a fraction of the wall's length, so t0 and t1 are multiplied by
    // m_dLength to compare with the opening, which is measured along the wall.
    double t0 = 0, t1 = 0;
    CHmWall::GetPointOnLine(&w->m_Start, &w->m_End, faceStart.x, faceStart.y, &t0, nullptr);
    CHmWall::GetPointOnLine(&w->m_Start, &w->m_End, faceEnd.x, faceEnd.y, &t1, nullptr);
    EXPECT_NEAR(lines[0]->m_dHeight, opening.left - t0 * w->m_dLength, 1.0);
    EXPECT_NEAR(lines[1]->m_dHeight, t1 * w->m_dLength - opening.right, 1.0);
    m_Host.SetKeyDown(HmKey_LeftButton, false);
    m_pCore->MainViewMouseUp(HmMouse_Left, 0, cx + 30, cy, HmEvent_Mouse);
    EXPECT_FALSE(m_pCore->m_bTempDimensions);
    for (const CHmPart& part : Floor()->m_Parts)
        EXPECT_FALSE(part.m_bUsed && part.m_nType == 10);
    // The lines were never part of the undo step.
    m_pCore->MakeUndo();
    for (const CHmPart& part : Floor()->m_Parts)
        EXPECT_FALSE(part.m_bUsed && part.m_nType == 10);
}

TEST_F(ArrangeTest, ADimensionLineStandsOffTheWallByItsAlignment)
{
    // A wall of 400 along x, thickness 20, line width 10, opposite side.
    struct SCase
    {
        int alignment;
        double offset;
    };
    // The offsets are added to the wall's y of 50, so the lines are expected at y 70, 27.5 and
    // 82.5.
    for (const SCase c : {SCase{1, 20.0}, SCase{0, -22.5}, SCase{2, 32.5}})
    {
        CHmFloor floor;
        floor.m_Walls.m_Walls.clear();
        CHmWall* wall = floor.m_Walls.GetNewWall(nullptr);
        wall->Set(100, 50, 500, 50, c.alignment, 20, 250, 250, false, false);
        int index = CHmWallEditor::AddDimLine(&floor, "~", 0, 1, 1.0, 1);
        CHmPart* line = floor.SafeGetPart(index);
        line->m_dWidth = 10;
        CHmWallEditor::RepositionDimLine(line, &floor, nullptr, false, false);
        // A dimension line keeps its length in m_dHeight, here 500 - 100, and the rotation of 270
        // lays it along x.
        EXPECT_DOUBLE_EQ(line->m_dHeight, 400.0);
        EXPECT_DOUBLE_EQ(line->m_dRotation, 270.0);
        EXPECT_NEAR(line->m_dPosX, 100.0, 1e-9) << c.alignment;
        EXPECT_NEAR(line->m_dPosY, 50.0 + c.offset, 1e-9) << c.alignment;
        EXPECT_EQ(line->m_nAppTag, 1);
        EXPECT_TRUE(line->m_bUsed);
    }
}

TEST_F(ArrangeTest, SendBackwardPassesOnlyTheNearestOverlappingObjectBelow)
{
    Add(30, 50)->m_sCaption = "far";   // 0, overlaps
    Add(300, 10);                      // 1, elsewhere
    Add(20, 50)->m_sCaption = "near";  // 2, overlaps
    Add(0, 50);                        // 3, selected
    m_pCore->SetSelection(3, false);
    // The selection at 0 to 50 overlaps both "near" and "far" but changes places with "near"
    // alone, going from slot 3 to slot 2.
    m_pCore->ZOrderSendBackward();
    EXPECT_STREQ(Floor()->SafeGetPart(0)->m_sCaption.c_str(), "far");
    EXPECT_DOUBLE_EQ(Left(1), 300.0);
    EXPECT_TRUE(Floor()->SafeGetPart(2)->m_bSelected);
    EXPECT_STREQ(Floor()->SafeGetPart(3)->m_sCaption.c_str(), "near");
    EXPECT_EQ(m_pCore->m_nFirstSelected, 2);
}
