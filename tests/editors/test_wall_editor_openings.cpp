// Openings and the selection in the wall editor: a rectangular opening moves
// by its body and resizes by its handles, a polygonal one moves whole, its
// outline takes a new point where it is pressed and a dragged point snaps to
// its neighbours; the selection adds and removes with Shift or Ctrl; a drag
// whose button is lost outside the view is taken back.

#include "editors/WallEditorTestSupport.h"

#include <set>

namespace
{

// The helpers write openings straight into the floor's list instead of drawing them, so each test
// can start from known coordinates. The polygon and rectangle helpers both call into the editor,
// so Open() has to come first.
class WallEditorOpenings : public WallEditorTest
{
protected:
    // Hands out a reference into m_Holes, so it is fetched anew for each check and not kept across
    // a push_back.
    CHmHoleInFloor& Hole(int i) { return Floor()->m_Walls.m_Holes[static_cast<size_t>(i)]; }
    // The outline's corners whatever order the rooms' rebuild leaves them in.
    std::set<std::string> Corners(int i)
    {
        // A set forgets the order of the points but also merges equal ones: an outline that held
        // the same corner twice would compare equal to one that held it once.
        std::set<std::string> out;
        for (const CHmDPoint& p : Hole(i).m_Polygon.m_Points)
            out.insert(Str(p));
        return out;
    }
    // x and y are the top left corner: 100, 100, 80, 60 covers 100 to 180 across and 100 to 160
    // down.
    void AddRectangle(double x, double y, double w, double h)
    {
        CHmHoleInFloor hole;
        hole.m_Pos.Set(x, y);
        hole.m_dWidth = w;
        hole.m_dHeight = h;
        Floor()->m_Walls.m_Holes.push_back(hole);
        Editor()->OnZoomChanged();
    }
    // The points run round the square from (x, y), which fixes the neighbours of each corner: the
    // third point, (x + side, y + side), lies between (x + side, y) and (x, y + side).
    void AddSquarePolygon(double x, double y, double side)
    {
        CHmHoleInFloor hole;
        hole.m_nType = CHmHoleInFloor::TYPE_POLYGON;
        hole.m_Polygon.m_Points = {CHmDPoint(x, y), CHmDPoint(x + side, y), CHmDPoint(x + side, y + side),
                                   CHmDPoint(x, y + side)};
        Floor()->m_Walls.m_Holes.push_back(hole);
        Editor()->OnZoomChanged();
    }
};

TEST_F(WallEditorOpenings, ARectangularOpeningMovesByItsBodyAndResizesByItsHandle)
{
    Open();
    AddRectangle(100, 100, 80, 60);
    // Read after the opening is put in, so the difference below counts the drag alone.
    const int undo = EditorUndoIndex();
    // The press hits the middle of the opening, clear of its edges, and the pointer travels (30,
    // 20), which takes the position from (100, 100) to (130, 120).
    Drag(140, 130, 170, 150);
    EXPECT_EQ(Str(Hole(0).m_Pos), "(130, 120)");
    EXPECT_DOUBLE_EQ(Hole(0).m_dWidth, 80.0);
    EXPECT_EQ(Editor()->m_nSelectionKind, CHmWallEditor::rtHole);
    EXPECT_EQ(EditorUndoIndex(), undo + 1);
    // The right middle handle sits one pixel outside the right edge.
    Drag(211, 150, 241, 150);
    // After the move the right edge is at 130 + 80 = 210, hence the press at 211. Thirty to the
    // right gives 110; the tolerance of 1 leaves room for the pixel between handle and edge. The
    // left edge must not move.
    EXPECT_NEAR(Hole(0).m_dWidth, 110.0, 1.0);
    EXPECT_DOUBLE_EQ(Hole(0).m_Pos.x, 130.0);
}

TEST_F(WallEditorOpenings, APolygonalOpeningMovesWholeAndItsOutlineTakesANewPoint)
{
    Open();
    AddSquarePolygon(100, 100, 100);
    // The centre of the square is pressed, so the four corners all shift by (20, 10).
    Drag(150, 150, 170, 160);
    EXPECT_EQ(Corners(0), (std::set<std::string>{"(120, 110)", "(220, 110)", "(220, 210)", "(120, 210)"}));
    // A press on the outline inserts a point that follows the pointer.
    Drag(170, 112, 170, 80);
    // The press at y = 112 was two units off the top edge at y = 110, yet it counted as on the
    // outline. The new point ends exactly where the pointer was released, and the four old corners
    // stay.
    EXPECT_EQ(Corners(0),
              (std::set<std::string>{"(120, 110)", "(170, 80)", "(220, 110)", "(220, 210)", "(120, 210)"}));
}

TEST_F(WallEditorOpenings, ADraggedOutlinePointSnapsToItsNeighboursCoordinates)
{
    Open();
    AddSquarePolygon(100, 100, 100);
    // The corner (200, 200) dragged to near (103, 250): x snaps to the point before it.
    Drag(200, 200, 203, 250);
    // The pointer ends at x = 203, three units from the neighbour (200, 100), so x becomes 200.
    // Its y of 250 is 50 away from the other neighbour, (100, 200), too far to snap, and is kept.
    EXPECT_EQ(Corners(0), (std::set<std::string>{"(100, 100)", "(200, 100)", "(200, 250)", "(100, 200)"}));
}

TEST_F(WallEditorOpenings, ShiftOrCtrlAddAndRemoveWithinOneKindOfSelection)
{
    Open();
    CHmWallEditor* e = Editor();
    // One call and its expected outcome. The rows depend on their order, because each one starts
    // from the selection the row before it left.
    struct SStep
    {
        int kind;
        int index;
        unsigned flags;
        bool changed;
        std::vector<int> after;
    };
    const SStep steps[] = {
        {CHmWallEditor::rtWall, 2, 0, true, {2}},
        {CHmWallEditor::rtWall, 2, 0, false, {2}},
        {CHmWallEditor::rtWall, 4, HM_KEY_SHIFT, true, {2, 4}},
        {CHmWallEditor::rtWall, 2, HM_KEY_CTRL, true, {4}},
        {CHmWallEditor::rtWall, -1, HM_KEY_CTRL, false, {4}},
        {CHmWallEditor::rtHole, 1, HM_KEY_SHIFT, true, {1}},  // another kind replaces
        {CHmWallEditor::rtHolePoint, 3, 0, true, {3}},
        {CHmWallEditor::rtHolePoint, 5, HM_KEY_SHIFT, true, {5}},  // outline points never add up
        {CHmWallEditor::rtHolePoint, -1, 0, true, {}},
    };
    for (const SStep& s : steps)
    {
        // The return value says whether the selection changed: picking wall 2 again gives false.
        // Index -1 stands for a press on nothing; with Ctrl it leaves the selection alone, without
        // a modifier it empties it.
        EXPECT_EQ(e->SetTouchSelection(static_cast<CHmWallEditor::EResizeType>(s.kind), s.index, s.flags), s.changed)
            << s.kind << " " << s.index;
        EXPECT_EQ(e->m_Selection, s.after) << s.kind << " " << s.index;
    }
    // The last row emptied the selection, so the kind has fallen back to rtNone, and a further
    // clear finds nothing to do and reports false.
    EXPECT_EQ(e->m_nSelectionKind, CHmWallEditor::rtNone);
    EXPECT_FALSE(e->ClearTouchSelection());
}

TEST_F(WallEditorOpenings, AWallDragWhoseButtonIsLostOutsideTheViewIsTakenBack)
{
    AddWall(100, 100, 300, 100);
    Open();
    Move(200, 100);
    Press(200, 100);
    Move(200, 140);
    ASSERT_DOUBLE_EQ(WallAt(0).m_Start.y, 140.0);
    // Only the key state changes and no release is sent, so the editor first learns of the lost
    // button from the next move.
    m_Host.SetKeyDown(HmKey_LeftButton, false);
    Move(200, 160);
    // The move to 160 is not followed, and the 40 units already dragged are undone as well.
    EXPECT_DOUBLE_EQ(WallAt(0).m_Start.y, 100.0);
    EXPECT_EQ(Editor()->m_nMouseOperation, CHmWallEditor::rtNone);
    // Taking the drag back must leave no redo entry, or a Redo could bring the abandoned move
    // back.
    EXPECT_FALSE(m_pCore->CanRedo());
}

} // namespace

namespace
{

TEST_F(WallEditorTest, TheNewRoomDialogsLengthChangeGrowsTheMeasuredWall)
{
    // endOnly is passed on as the last argument of MoveWallPerpendicular; a negative distance
    // shortens the measured wall.
    struct SCase
    {
        bool endOnly;
        double distance;
    };
    for (const SCase& c : {SCase{false, 50.0}, SCase{false, -30.0}, SCase{true, 40.0}})
    {
        // The former round changed the walls, so the 400 by 300 room is built anew for each case.
        Floor()->m_Walls.m_Walls.clear();
        AddWall(0, 0, 400, 0);
        AddWall(400, 0, 400, 300);
        AddWall(0, 300, 400, 300);
        AddWall(0, 0, 0, 300);
        Open();
        ASSERT_EQ(Plan()->m_Rooms.size(), 1u);
        // The top wall measured, the right wall moved.
        int top = -1, right = -1;
        // The two walls are found by their coordinates, not by the order in which they were added.
        for (int i = 0; i < Floor()->m_Walls.GetWallCount(); ++i)
        {
            if (WallAt(i).m_Start.y == 0.0 && WallAt(i).m_End.y == 0.0)
                top = i;
            if (WallAt(i).m_Start.x == 400.0 && WallAt(i).m_End.x == 400.0)
                right = i;
        }
        // A wall that was not found leaves -1, which must not reach WallAt below.
        ASSERT_GE(top, 0);
        ASSERT_GE(right, 0);
        const double before = WallAt(top).m_dLength;
        EXPECT_TRUE(Editor()->MoveWallPerpendicular(right, c.distance, top, c.endOnly));
        // From 400 the three cases should give 450, 370 and 440: the measured wall takes the full
        // distance with either setting of endOnly.
        EXPECT_NEAR(WallAt(top).m_dLength, before + c.distance, 1e-9) << c.endOnly << " " << c.distance;
        m_pCore->DeactivateActiveEditor(true, true);
    }
    Open();
    // Index 99 is beyond the four walls and must be refused.
    EXPECT_FALSE(Editor()->MoveWallPerpendicular(99, 10.0, 0, false));
}

} // namespace

namespace
{

TEST_F(WallEditorTest, ARubberBandDraggedOverEmptyPlanSelectsTheVerticesInIt)
{
    AddWall(100, 100, 300, 100);
    AddWall(300, 100, 300, 300);
    Open();
    // The band spans 250 to 350 across and 50 to 350 down. It holds (300, 100) and (300, 300) but
    // not (100, 100), and the corner shared by both walls counts once, which makes two.
    Drag(250, 50, 350, 350);
    EXPECT_EQ(Editor()->m_nSelectionKind, CHmWallEditor::rtVertex);
    EXPECT_EQ(Editor()->m_Selection.size(), 2u);
    EXPECT_EQ(m_pCore->m_nInterActionState, HmInterAction_None);
}

} // namespace

namespace
{

TEST_F(WallEditorTest, ATouchTapOnAWallOnlySelectsItAndTheNextPressDrags)
{
    AddWall(100, 100, 300, 100);
    Open();
    // The button state is set along with the event, as a move made while the button reads as up
    // would end a drag.
    m_Host.SetKeyDown(HmKey_LeftButton, true);
    m_pCore->MainViewMouseDown(HmMouse_Left, 0, ViewX(200), ViewY(100), HmEvent_Touch, nullptr);
    EXPECT_EQ(Editor()->m_nSelectionKind, CHmWallEditor::rtWall);
    // The first touch selects without starting an operation, so a finger meant to tap cannot shift
    // the wall.
    EXPECT_EQ(Editor()->m_nMouseOperation, CHmWallEditor::rtNone);
    m_pCore->MainViewMouseUp(HmMouse_Left, 0, ViewX(200), ViewY(100), HmEvent_Touch);
    m_pCore->MainViewMouseDown(HmMouse_Left, 0, ViewX(200), ViewY(100), HmEvent_Touch, nullptr);
    // The same press on the wall, now selected, starts the drag; the move to y = 130 then carries
    // the wall 30 down.
    EXPECT_EQ(Editor()->m_nMouseOperation, CHmWallEditor::rtWall);
    m_pCore->MainViewMouseMove(0, ViewX(200), ViewY(130), HmEvent_Touch);
    m_pCore->MainViewMouseUp(HmMouse_Left, 0, ViewX(200), ViewY(130), HmEvent_Touch);
    m_Host.SetKeyDown(HmKey_LeftButton, false);
    EXPECT_DOUBLE_EQ(WallAt(0).m_Start.y, 130.0);
}

TEST_F(WallEditorTest, DraggingAControlPointOfACurvedWallBendsIt)
{
    int index = -1;
    Floor()->m_Walls.GetNewWall(&index)->Set(100, 100, 400, 100, CHmWall::ALIGN_CENTER, 10, 265, 265, true, true);
    // The wall is put into the list directly, so the walls and the plan are rebuilt by hand before
    // the editor opens.
    Floor()->m_Walls.RebuildWalls();
    Plan()->CreatePlan(Floor(), m_pProject->m_nUnit);
    Open();
    CHmDPoint first, second;
    ASSERT_TRUE(WallAt(0).GetBezierControlPoints(&first, &second));
    Drag(first.x, first.y, first.x, first.y + 60);
    CHmDPoint bent, other;
    ASSERT_TRUE(WallAt(0).GetBezierControlPoints(&bent, &other));
    EXPECT_NEAR(bent.y, first.y + 60, 1.0);
    // The two control points are independent: bending the wall at the first must leave the second
    // in place.
    EXPECT_NEAR(other.y, second.y, 1e-9);
    EXPECT_EQ(Editor()->m_nMouseOperation, CHmWallEditor::rtNone);
}

} // namespace
