// The wall editor as a person drives it through the core: it takes the
// objects out of the plan and puts them back untouched, draws walls by
// clicks that snap to each other, cuts openings, moves walls and vertices as
// one undo step each, and always lets the person leave (Accept, Discard,
// Escape). The pointer goes through the core's own input entries in view
// pixels, so margins and zoom count as they do on screen.

#include "editors/WallEditorTestSupport.h"

#include <cmath>
#include <limits>
#include <set>

namespace
{

// The four objects take slots 0 to 3, and only slot 2 stays in the plan while the editor is open.
// Its application tag remembers the slot, 100 + 2 = 102, which is how accepting can put it back
// between the others.
TEST_F(WallEditorTest, ActivatingLeavesOnlyTheDimensionLinesAndAcceptingWithoutEditsPutsEveryObjectBack)
{
    AddWall(0, 0, 400, 0);
    AddObject(0, 50, 60, 40, 40);                                // a chair
    AddObject(0, 0, 0, 10, 10)->m_bUsed = false;                 // a free slot between them
    AddObject(10, 10, 200, 0, 300);                              // a dimension line
    AddObject(10, 0, 0, 0, 0)->m_nAppTag = 1;                    // a wall dimensioning line
    // The whole project as saved text. Comparing it at the end covers the order of the objects,
    // the free slot and the tags in one go.
    const std::string before = SavedText();

    Open();
    ASSERT_EQ(m_pCore->GetActiveEditor(), static_cast<IHmSpecialEditor*>(Editor()));
    ASSERT_EQ(Floor()->GetPartCount(), 1);
    EXPECT_EQ(Floor()->m_Parts[0].m_nType, 10);
    EXPECT_EQ(Floor()->m_Parts[0].m_nAppTag, 102);  // 100 + its slot
    EXPECT_DOUBLE_EQ(Floor()->m_Parts[0].m_dPosY, 200.0);

    Command(15);
    EXPECT_EQ(m_pCore->GetActiveEditor(), nullptr);
    EXPECT_EQ(SavedText(), before);
}

TEST_F(WallEditorTest, ALineMovedWhileEditingTakesItsSlotAndADeletedOneIsGone)
{
    // Two dimension lines at x = 0 and x = 10, in slots 0 and 1.
    for (int i = 0; i < 2; ++i)
        AddObject(10, 10.0 * i, 0, 0, 100);
    Open();
    Floor()->m_Parts[0].m_dPosX = 77.0;
    Floor()->m_Parts[1].m_bUsed = false;
    Command(15);
    // The deleted line keeps its slot as an unused entry, so the count stays 2 and the indices of
    // the other objects do not shift.
    ASSERT_EQ(Floor()->GetPartCount(), 2);
    EXPECT_DOUBLE_EQ(Floor()->m_Parts[0].m_dPosX, 77.0);
    // The tag that held the slot number during editing is set back to 0, otherwise it would be
    // saved with the project.
    EXPECT_EQ(Floor()->m_Parts[0].m_nAppTag, 0);
    EXPECT_FALSE(Floor()->m_Parts[1].m_bUsed);
}

TEST_F(WallEditorTest, AHiddenActiveLayerShowsWhileEditingAndCancellingKeepsTheCommentsTypedMeanwhile)
{
    AddWall(0, 0, 400, 0);
    Floor()->m_Layers.SetVisible(Floor()->m_Layers.GetActiveLayer(), false);
    m_pProject->m_sComments = "before";
    // Taken after the layer was hidden, so the comparison after cancelling also proves that the
    // layer is hidden again.
    const std::string before = SavedText();
    Open();
    EXPECT_TRUE(Floor()->m_Layers.IsLayerVisible(Floor()->m_Layers.GetActiveLayer()));
    EXPECT_EQ(Editor()->m_nNeighbourFloor, -1);  // one floor: no neighbour
    // One wall is drawn so that there is a change to lose. Cancelling then asks its question and
    // really has something to restore.
    Command(40);
    Click(100, 100);
    Click(300, 100);
    m_pProject->m_sComments = "typed while editing";
    m_Host.QueueMsgBoxAnswer(HM_MSG_YES);
    Command(16);
    ASSERT_EQ(m_pCore->GetActiveEditor(), nullptr);
    EXPECT_STREQ(m_pProject->m_sComments.c_str(), "typed while editing");
    // The comments are part of the saved text and were meant to survive the cancelling. With the
    // old ones back in place, the rest must match exactly.
    m_pProject->m_sComments = "before";
    EXPECT_EQ(SavedText(), before);

    // Accepted, the layer is hidden again.
    Open();
    Command(15);
    EXPECT_FALSE(Floor()->m_Layers.IsLayerVisible(Floor()->m_Layers.GetActiveLayer()));
}

TEST_F(WallEditorTest, TheNeighbourOfTheFirstFloorIsTheSecond)
{
    CHmFloor* upper = new CHmFloor();
    upper->Reset(m_pProject);
    m_pProject->m_Floors.push_back(upper);
    // Floor 0 has none below it, so the floor above serves as its neighbour; with a single floor
    // the index is -1.
    m_pProject->m_nCurrentFloor = 0;
    Open();
    EXPECT_EQ(Editor()->m_nNeighbourFloor, 1);
}

TEST_F(WallEditorTest, FourClicksAndBackDrawAClosedRoomThatAcceptingFindsAndOneUndoRemoves)
{
    // Holds the project before the editor opens, for comparison after the undo.
    const std::string empty = SavedText();
    Open();
    Command(41);  // New Wall Polygon
    EXPECT_EQ(Editor()->m_nMouseOperation, CHmWallEditor::rtNewWallPolygon);
    // The first click only sets the start and each later one adds a wall to the chain. The fifth
    // falls on the first point and closes the ring: four walls, and four vertices with two edges
    // each. A fifth vertex would mean the ends had not been joined.
    Click(0, 0);
    Click(400, 0);
    Click(400, 300);
    Click(0, 300);
    Click(0, 0);
    ASSERT_EQ(Floor()->m_Walls.GetWallCount(), 4);
    ASSERT_EQ(Plan()->m_Vertices.size(), 4u);
    for (const CHmPlanVertex* v : Plan()->m_Vertices)
        EXPECT_EQ(v->m_Edges.size(), 2u) << v->x << ", " << v->y;
    // A click where the chain stands ends the tool.
    Click(0, 0);
    EXPECT_EQ(Editor()->m_nMouseOperation, CHmWallEditor::rtNone);

    Command(15);
    ASSERT_EQ(m_pCore->GetActiveEditor(), nullptr);
    ASSERT_EQ(Plan()->m_Rooms.size(), 1u);
    // The walls are drawn along a 400 by 300 rectangle, and the room is measured between their
    // inner faces. Those stand 5 inside the drawn lines on each side, giving 390 by 290.
    EXPECT_NEAR(Plan()->m_Rooms[0].GetAreaWithoutHoles(), 390.0 * 290.0, 1e-6);

    // This is the core's undo after the editor has closed, so the whole session counts as one step
    // there, however many walls were drawn in it.
    ASSERT_TRUE(m_pCore->MakeUndo());
    EXPECT_EQ(Floor()->m_Walls.GetWallCount(), 0);
    EXPECT_EQ(SavedText(), empty);
}

TEST_F(WallEditorTest, AStartWithinTheSnapDistanceOfAWallEndJoinsItAndOneBeyondStartsAFreeWall)
{
    AddWall(100, 100, 300, 100);
    Open();
    // The clicks below are chosen around this distance; if it changes, they no longer test what
    // they should.
    ASSERT_EQ(CHmHitDist::WallSnap(), 15);

    Command(40);  // New Wall
    Click(90, 100);  // 10 px from the wall's start, on its line
    Click(100, 250);
    ASSERT_EQ(Floor()->m_Walls.GetWallCount(), 2);
    const CHmWall& joined = WallAt(1);
    // The wall starts at the existing end (100, 100) and not at the clicked (90, 100), so the two
    // share a vertex.
    EXPECT_EQ(Str(joined.m_Start), "(100, 100)");

    Command(40);
    Click(100, 320);  // 20 px off the nearest wall end: free
    Move(250, 320);
    Click(250, 320);
    ASSERT_EQ(Floor()->m_Walls.GetWallCount(), 3);
    // Out of snapping reach, the clicked point is kept as it is.
    EXPECT_EQ(Str(WallAt(2).m_Start), "(100, 320)");
    EXPECT_EQ(Str(WallAt(2).m_End), "(250, 320)");
}

TEST_F(WallEditorTest, WhileDrawingTheTemporaryXYAndAngleDimensionsShow)
{
    Open();
    Command(40);
    Click(50, 50);
    Move(250, 150);
    // The list holds part indices in a fixed order: x, y, angle.
    ASSERT_EQ(Editor()->m_TempDimLines.size(), 3u);
    const CHmPart* x = Floor()->SafeGetPart(Editor()->m_TempDimLines[0]);
    const CHmPart* y = Floor()->SafeGetPart(Editor()->m_TempDimLines[1]);
    const CHmPart* angle = Floor()->SafeGetPart(Editor()->m_TempDimLines[2]);
    ASSERT_TRUE(x && y && angle);
    EXPECT_STREQ(x->m_sCaption.c_str(), "x: ~");
    EXPECT_STREQ(y->m_sCaption.c_str(), "y: ~");
    EXPECT_STREQ(angle->m_sCaption.c_str(), "~");
    EXPECT_TRUE(x->m_bUsed && y->m_bUsed && angle->m_bUsed);
    // From (50, 50) to (250, 150) is 200 across and 100 down; a line keeps its length in
    // m_dHeight.
    EXPECT_DOUBLE_EQ(x->m_dHeight, 200.0);
    EXPECT_DOUBLE_EQ(y->m_dHeight, 100.0);
    EXPECT_EQ(m_pCore->m_nTempShapeKind, 1);

    // Along an axis the other length and the angle have nothing to show.
    Move(250, 50);
    // The pointers fetched before the move are read again, because moving the pointer updates the
    // same three parts and does not add new ones. Here y equals the start's 50, so there is no
    // vertical length and no angle.
    EXPECT_FALSE(y->m_bUsed);
    EXPECT_FALSE(angle->m_bUsed);
    Click(250, 50);
    EXPECT_EQ(m_pCore->m_nTempShapeKind, 0);
    // The temporary parts go together with the rubber line once the wall is made; left in the
    // floor they would look like the user's own objects.
    EXPECT_TRUE(Editor()->m_TempDimLines.empty());
}

TEST_F(WallEditorTest, ARectangularOpeningIsDraggedOutAndAPolygonalOneIsFinishedByTheDoubleClick)
{
    Open();
    Command(42);
    Move(200, 150);
    // Dragged from the lower right to the upper left. The opening is still stored by its upper
    // left corner with positive sizes: 200 - 100 = 100 wide and 150 - 80 = 70 high.
    Press(200, 150);
    Move(150, 100);
    Move(100, 80);
    Release(100, 80);
    ASSERT_EQ(Floor()->m_Walls.GetHoleCount(), 1);
    const CHmHoleInFloor& rect = Floor()->m_Walls.m_Holes[0];
    EXPECT_EQ(rect.m_nType, CHmHoleInFloor::TYPE_RECTANGLE);
    EXPECT_EQ(Str(rect.m_Pos), "(100, 80)");
    EXPECT_DOUBLE_EQ(rect.m_dWidth, 100.0);
    EXPECT_DOUBLE_EQ(rect.m_dHeight, 70.0);

    Command(44);
    Click(300, 50);
    Click(400, 50);
    Click(400, 150);
    // The double click falls on the last corner already placed, so it finishes the outline without
    // adding another point.
    m_pCore->MainViewMouseDblClick(ViewX(400), ViewY(150));
    ASSERT_EQ(Floor()->m_Walls.GetHoleCount(), 2);
    const CHmHoleInFloor& polygon = Floor()->m_Walls.m_Holes[1];
    EXPECT_EQ(polygon.m_nType, CHmHoleInFloor::TYPE_POLYGON);
    // A set compares which corners there are, whatever corner the outline starts from and
    // whichever way round it runs.
    std::set<std::string> corners;
    for (const CHmDPoint& q : polygon.m_Polygon.m_Points)
        corners.insert(Str(q));
    EXPECT_EQ(corners, (std::set<std::string>{"(300, 50)", "(400, 50)", "(400, 150)"}));
    EXPECT_EQ(Editor()->m_nMouseOperation, CHmWallEditor::rtNone);
}

TEST_F(WallEditorTest, DraggingAnAxisParallelWallDiagonallyMovesItOnlyAcrossAsOneUndoStep)
{
    AddWall(100, 100, 300, 100);
    Open();
    const int undo = EditorUndoIndex();
    // The pointer goes 60 across and 40 down. A horizontal wall takes only the part at right
    // angles to itself, so y becomes 140 and both x values stay.
    Drag(200, 100, 260, 140);
    ASSERT_EQ(Floor()->m_Walls.GetWallCount(), 1);
    EXPECT_EQ(Str(WallAt(0).m_Start), "(100, 140)");
    EXPECT_EQ(Str(WallAt(0).m_End), "(300, 140)");
    EXPECT_EQ(EditorUndoIndex(), undo + 1);
    EXPECT_TRUE(Editor()->IsModified(nullptr));
}

TEST_F(WallEditorTest, EscapeDuringAWallDragRestoresTheWallsExactlyAndLeavesNothingToRedo)
{
    AddWall(100, 100, 300, 100);
    // Shares the corner (300, 100) with the first wall, so the drag changes it as well and Escape
    // has to restore both.
    AddWall(300, 100, 300, 300);
    Open();
    // Copies, not references: the walls change during the drag, and these must keep the values
    // from before it.
    const CHmWall first = WallAt(0);
    const CHmWall second = WallAt(1);
    Move(200, 100);
    Press(200, 100);
    Move(200, 130);
    Move(200, 170);
    // Makes sure the drag had really moved the wall; otherwise the comparisons after Escape would
    // prove nothing.
    ASSERT_NE(Str(WallAt(0).m_Start), Str(first.m_Start));
    EXPECT_TRUE(m_pCore->MainViewKeyDown(HmKey_Escape, 0));
    // The drag was cut short without a release, so the button has to be let go by hand in the
    // host's key state.
    m_Host.SetKeyDown(HmKey_LeftButton, false);
    // Escape during an operation ends that operation only. The editor stays open.
    EXPECT_EQ(m_pCore->GetActiveEditor(), static_cast<IHmSpecialEditor*>(Editor()));
    EXPECT_EQ(Editor()->m_nMouseOperation, CHmWallEditor::rtNone);
    ASSERT_EQ(Floor()->m_Walls.GetWallCount(), 2);
    EXPECT_EQ(Str(WallAt(0).m_Start), Str(first.m_Start));
    EXPECT_EQ(Str(WallAt(0).m_End), Str(first.m_End));
    EXPECT_EQ(Str(WallAt(1).m_Start), Str(second.m_Start));
    EXPECT_EQ(Str(WallAt(1).m_End), Str(second.m_End));
    // A cancelled drag must not come back through Redo, so it leaves no entry there either.
    EXPECT_FALSE(m_pCore->CanRedo());
}

TEST_F(WallEditorTest, ADragShorterThanThreePixelsChangesNothingAndTakesNoUndoStep)
{
    AddWall(100, 100, 300, 100);
    Open();
    const int undo = EditorUndoIndex();
    // The pointer moves by 1 and 2 pixels, about 2.2 in all, as a hand does in an ordinary click.
    Drag(200, 100, 201, 102);
    EXPECT_EQ(Str(WallAt(0).m_Start), "(100, 100)");
    EXPECT_EQ(EditorUndoIndex(), undo);
    EXPECT_FALSE(Editor()->IsModified(nullptr));
}

TEST_F(WallEditorTest, ACollinearRunSplitByJunctionsMovesTogetherAndTheJunctionWallsFollow)
{
    // The two walls below start on this one at x = 200 and x = 300, which cuts it into 100-200,
    // 200-300 and 300-400.
    AddWall(100, 100, 400, 100);
    AddWall(200, 100, 200, 300);
    AddWall(300, 100, 300, 300);
    Open();
    // Cut at the T-junctions: three pieces along y = 100, two walls down.
    ASSERT_EQ(Floor()->m_Walls.GetWallCount(), 5);
    // Takes hold of the first piece only and lifts it by 40. The other two must come along, or the
    // straight run would break at the junctions.
    Drag(150, 100, 150, 60);
    int along = 0;
    for (const CHmWall& wall : Floor()->m_Walls.m_Walls)
    {
        if (wall.m_dAngle == 0.0)
        {
            EXPECT_DOUBLE_EQ(wall.m_Start.y, 60.0);
            ++along;
        }
        else
            EXPECT_DOUBLE_EQ(std::min(wall.m_Start.y, wall.m_End.y), 60.0);
    }
    // Guards the loop above: all three pieces were found, and none was tilted out of the
    // horizontal.
    EXPECT_EQ(along, 3);
}

TEST_F(WallEditorTest, DraggingAFreeWallEndOntoAnotherWallSnapsAndSplitsIt)
{
    AddWall(100, 100, 400, 100);
    AddWall(250, 300, 250, 200);
    Open();
    // The end is let go 8 away from the wall at y = 100, within the snap distance of 15. The wall
    // it meets is cut in two there, which makes three walls.
    Drag(250, 200, 252, 108);
    ASSERT_EQ(Floor()->m_Walls.GetWallCount(), 3);
    bool found = false;
    for (const CHmWall& wall : Floor()->m_Walls.m_Walls)
        if (wall.m_dAngle != 0.0)
        {
            // This wall was added from y = 300 up to 200, yet the moved end is now its start; the
            // check depends on that order of the ends.
            EXPECT_DOUBLE_EQ(wall.m_Start.y, 100.0);
            found = true;
        }
    // Without the flag, the test would pass even if the loop met no upright wall.
    EXPECT_TRUE(found);
}

TEST_F(WallEditorTest, AFreeEndDroppedOnASlantedWallSplitsItThere)
{
    AddWall(100, 100, 400, 400);
    AddWall(100, 300, 180, 300);
    Open();
    // (250, 250) lies on the slanted wall; the free end goes there.
    Drag(180, 300, 249, 251);
    // (249, 251) is nearest to (250, 250) on the line y = x. The slanted wall becomes two pieces
    // there and the free wall joins them, so all three have an end at that point.
    ASSERT_EQ(Floor()->m_Walls.GetWallCount(), 3);
    int atJunction = 0;
    for (const CHmWall& w : Floor()->m_Walls.m_Walls)
        atJunction += Str(w.m_Start) == "(250, 250)" || Str(w.m_End) == "(250, 250)";
    EXPECT_EQ(atJunction, 3);
}

TEST_F(WallEditorTest, ARubberBandSelectsTheVerticesInsideIt)
{
    AddWall(100, 100, 300, 100);
    AddWall(300, 100, 300, 300);
    Open();
    // Left, top, right, bottom. Of the three vertices, (300, 100) and (300, 300) lie inside and
    // (100, 100) does not. The first wall is only partly covered, which does not matter, since
    // vertices are what is selected.
    HmRECT band{250, 50, 350, 350};  // plan pixels
    EXPECT_TRUE(Editor()->OnRectSelect(&band));
    EXPECT_EQ(Editor()->m_nSelectionKind, CHmWallEditor::rtVertex);
    EXPECT_EQ(Editor()->m_Selection.size(), 2u);
    HmRECT empty{0, 250, 50, 300};
    EXPECT_FALSE(Editor()->OnRectSelect(&empty));
}

TEST_F(WallEditorTest, TheCursorFollowsTheOperationAndTheWallUnderThePointer)
{
    AddWall(100, 100, 300, 100);
    AddWall(400, 100, 400, 300);
    Open();
    CHmWallEditor* editor = Editor();
    struct SCase
    {
        int operation;
        double x, y;
        int cursor;
    };
    // Only operation 0 looks at what is under the pointer; the rows for the other operations use
    // an empty spot, so their cursor comes from the operation alone.
    const SCase cases[] = {
        {0, 200, 100, HmCursor_SizeVertical},    // across a horizontal wall
        {0, 400, 200, HmCursor_SizeHorizontal},  // across a vertical wall
        {0, 100, 100, HmCursor_Move},            // on a vertex handle
        {0, 200, 250, HmCursor_Arrow},           // empty plan
        {1, 200, 250, HmCursor_Arrow},
        {3, 200, 250, HmCursor_Move},
        {4, 200, 250, HmCursor_Drawing},
        {5, 200, 250, HmCursor_Drawing},
        {6, 200, 250, HmCursor_Drawing},
        {7, 200, 250, HmCursor_Drawing},
        {8, 200, 250, HmCursor_Drawing},
        {9, 200, 250, HmCursor_Drawing},
        {10, 200, 250, HmCursor_Drawing},
        {11, 200, 250, HmCursor_Drawing},
        {12, 200, 250, HmCursor_Drawing},
        {13, 200, 250, HmCursor_Drawing},
        {14, 200, 250, HmCursor_Drawing},
        {15, 200, 250, HmCursor_Arrow},
        {16, 200, 250, HmCursor_Arrow},
    };
    for (const SCase& c : cases)
    {
        // The operation is set directly, without mouse events. No edge is marked as moved, so the
        // result cannot come from a wall being dragged.
        editor->m_nMouseOperation = c.operation;
        editor->m_nMovedEdge = -1;
        EXPECT_EQ(editor->GetMouseCursor(0, ViewX(c.x), ViewY(c.y)), c.cursor) << "operation " << c.operation;
    }
    // A wall being dragged keeps its own cursor wherever the pointer is.
    editor->m_nMouseOperation = CHmWallEditor::rtWall;
    editor->m_nMovedEdge = 0;
    const CHmPlanEdge* edge = Plan()->SafeGetEdge(0);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(editor->GetMouseCursor(0, ViewX(10), ViewY(10)), CHmWallEditor::GetWallCursor(edge->m_dAngle));
    // Set by hand above, so no release will end it; it has to be put back the same way.
    editor->m_nMouseOperation = CHmWallEditor::rtNone;

    struct SAngle
    {
        double angle;
        int cursor;
    };
    // The cursor goes by the nearest of the directions in steps of 45 degrees: 30 is closer to 45
    // than to 0 and shares its cursor. 90 and -90 are the same line and share one too.
    for (const SAngle& a : {SAngle{0, 5}, SAngle{45, 7}, SAngle{90, 6}, SAngle{-45, 8}, SAngle{-90, 6}, SAngle{30, 7}})
        EXPECT_EQ(CHmWallEditor::GetWallCursor(a.angle), a.cursor) << a.angle;
}

TEST_F(WallEditorTest, TheToolsFollowTheStateTableOfThePointer)
{
    Open();
    CHmWallEditor* editor = Editor();
    struct SStep
    {
        int tool;
        int afterPress;
    };
    // Each tool has a pair of states, waiting and pressed, with consecutive numbers. Tool 40 waits
    // in 5 and goes to 6 when pressed, which is why the check after the command takes one off.
    for (const SStep& s : {SStep{40, 6}, SStep{41, 8}, SStep{42, 10}, SStep{43, 12}, SStep{44, 14}})
    {
        Command(s.tool);
        EXPECT_EQ(editor->m_nMouseOperation, s.afterPress - 1) << s.tool;
        EXPECT_EQ(m_Host.LastChecked(s.tool), 1);
        Move(50, 50);
        Press(50, 50);
        EXPECT_EQ(editor->m_nMouseOperation, s.afterPress) << s.tool;
        Release(50, 50);
        // Going back to the selection tool drops a half-drawn shape whatever its state, so the
        // next round starts from 0.
        Command(39);
        EXPECT_EQ(editor->m_nMouseOperation, 0) << s.tool;
    }
    // A single wall ends its tool on the release that makes it.
    Command(40);
    Click(50, 50);
    Click(150, 50);
    EXPECT_EQ(editor->m_nMouseOperation, 0);
    EXPECT_EQ(m_Host.LastChecked(39), 1);
    // Escape drops the rubber line of New Wall back to waiting.
    Command(40);
    Click(50, 200);
    Move(150, 200);
    EXPECT_TRUE(m_pCore->MainViewKeyDown(HmKey_Escape, 0));
    // The first Escape gives up the line but not the tool, and the editor stays open.
    EXPECT_EQ(editor->m_nMouseOperation, CHmWallEditor::rtNewWall);
    EXPECT_EQ(m_pCore->m_nTempShapeKind, 0);
}

TEST_F(WallEditorTest, AcceptDiscardAndEscapeAlwaysLeaveTheEditor)
{
    struct SCase
    {
        const char* how;
        // -1 means that no question is expected, as when accepting, and so no answer is queued.
        int answer;  // to the question about losing changes
        bool keeps;
    };
    for (const SCase& c : {SCase{"accept", -1, true}, SCase{"discard", HM_MSG_YES, false},
                           SCase{"escape", HM_MSG_YES, false}})
    {
        Floor()->m_Walls.m_Walls.clear();
        // The plan is built from the walls and does not follow when the list is cleared directly.
        // Without this call it would still hold the wall accepted in the round before.
        Plan()->CreatePlan(Floor(), m_pProject->m_nUnit);
        Open();
        Command(40);
        Click(50, 50);
        Click(150, 50);
        ASSERT_EQ(Floor()->m_Walls.GetWallCount(), 1) << c.how;
        if (c.answer >= 0)
            m_Host.QueueMsgBoxAnswer(c.answer);
        if (std::string(c.how) == "accept")
            Command(15);
        else if (std::string(c.how) == "discard")
            Command(16);
        else
            m_pCore->MainViewKeyDown(HmKey_Escape, 0);
        EXPECT_EQ(m_pCore->GetActiveEditor(), nullptr) << c.how;
        EXPECT_EQ(Floor()->m_Walls.GetWallCount(), c.keeps ? 1 : 0) << c.how;
    }
    ASSERT_FALSE(m_Host.MsgBoxes().empty());
    // The last box comes from the Escape round, so leaving by key asks the same question as the
    // Discard command.
    EXPECT_STREQ(m_Host.MsgBoxes().back().message.c_str(),
                 "Walls were modified. Do you really want to lose all changes?");
    EXPECT_STREQ(m_Host.MsgBoxes().back().title.c_str(), "Warning");
}

TEST_F(WallEditorTest, TheMainToolbarShowsAcceptDiscardAndTheToolsButNotTheFileCommands)
{
    Open();
    struct SCase
    {
        int code;
        bool shown;
    };
    // The core is asked, not the editor, so the answers are what the toolbar would show while the
    // editor is open.
    for (const SCase& c : {SCase{15, true}, SCase{16, true}, SCase{18, true}, SCase{39, true}, SCase{40, true},
                           SCase{44, true}, SCase{5, true}, SCase{32, true}, SCase{1, false}, SCase{2, false},
                           SCase{22, false}, SCase{25, false}, SCase{94, false}, SCase{97, false}})
        EXPECT_EQ(m_pCore->IsMainToolbarButtonVisible(static_cast<EHmMainToolbarButtonCode>(c.code)), c.shown)
            << c.code;
}

TEST_F(WallEditorTest, PointsFarOutsideOrNotANumberNeverBecomeWalls)
{
    Open();
    Command(40);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    m_Host.SetKeyDown(HmKey_LeftButton, true);
    // Goes straight to the core's entries with values that are not a number. They must be rejected
    // there or in the editor, since such a value would spread into each length computed from it.
    m_pCore->MainViewMouseDown(HmMouse_Left, 0, nan, nan, HmEvent_Mouse, nullptr);
    m_pCore->MainViewMouseUp(HmMouse_Left, 0, nan, nan, HmEvent_Mouse);
    // The tool is still waiting for its first point, so the bad press was not taken as the start
    // of a wall.
    EXPECT_EQ(Editor()->m_nMouseOperation, CHmWallEditor::rtNewWall);
    // A click beyond the sheet lands on its border.
    Click(50, 50);
    Move(1.0e9, 50);
    Click(1.0e9, 50);
    ASSERT_EQ(Floor()->m_Walls.GetWallCount(), 1);
    const CHmWall& wall = WallAt(0);
    EXPECT_TRUE(std::isfinite(wall.m_End.x));
    // The sheet reaches past the project's width by the right margin; the small extra allows for
    // rounding.
    EXPECT_LE(wall.m_End.x, m_pProject->m_dWidth + m_pProject->m_Margins.right + 1e-9);
    // A release where it was pressed makes no wall of no length.
    Command(40);
    Click(80, 80);
    Click(80, 80);
    // The count is still the one from above, and the tool has ended even though it produced
    // nothing.
    EXPECT_EQ(Floor()->m_Walls.GetWallCount(), 1);
    EXPECT_EQ(Editor()->m_nMouseOperation, CHmWallEditor::rtNone);
}

} // namespace
