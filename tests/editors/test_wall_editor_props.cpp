// The property dialogs' write-back into the wall editor: typed values go into
// every selected item as one undo step, a differing value keeps each item's
// own, and typed ends take the joined neighbours along.

#include "editors/WallEditorTestSupport.h"

#include <tuple>

namespace
{

// The tests look walls up by the coordinates of their ends, so they do not rely on the order of
// the list after a write-back.
class WallEditorProps : public WallEditorTest
{
protected:
    // Two walls meeting at (300, 100), the first one selected.
    void OpenOnAnL()
    {
        AddWall(100, 100, 300, 100);
        AddWall(300, 100, 300, 300);
        Open();
        Editor()->SetTouchSelection(CHmWallEditor::rtWall, 0, 0);
    }
    // Matches either end by exact comparison and returns the first hit, or nullptr. A corner
    // shared by two walls is ambiguous, so the tests ask at a free end. The pointer refers into
    // m_Walls and must be fetched again after the list changes.
    const CHmWall* WallFrom(double x, double y)
    {
        for (const CHmWall& w : Floor()->m_Walls.m_Walls)
            if ((w.m_Start.x == x && w.m_Start.y == y) || (w.m_End.x == x && w.m_End.y == y))
                return &w;
        return nullptr;
    }
    // The point must be one of the wall's ends: whatever is not the start is taken for the end,
    // and the start is returned.
    static CHmDPoint OtherEnd(const CHmWall* w, double x, double y)
    {
        return w->m_Start.x == x && w->m_Start.y == y ? w->m_End : w->m_Start;
    }
    // Follows the same rule, so a point that is no end of the wall would yield the end's height.
    static double HeightAt(const CHmWall* w, double x, double y)
    {
        return w->m_Start.x == x && w->m_Start.y == y ? w->m_dStartZHeight : w->m_dEndZHeight;
    }
};

TEST_F(WallEditorProps, TypedEndsMoveTheWallAndTheJoinedNeighbourAsOneUndoStep)
{
    OpenOnAnL();
    const int undoBefore = EditorUndoIndex();
    // The dialog's values start as a full copy of the wall, so the fields not touched below carry
    // the wall's present values.
    CHmWall values = WallAt(0);
    values.m_End.Set(350, 100);
    values.m_dThickness = 24;
    Editor()->FinalizeWallEdgePropDlg(&values);
    EXPECT_EQ(EditorUndoIndex(), undoBefore + 1);
    ASSERT_EQ(Floor()->m_Walls.GetWallCount(), 2);
    const CHmWall* first = WallFrom(100, 100);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Str(OtherEnd(first, 100, 100)), "(350, 100)");
    EXPECT_EQ(first->m_dThickness, 24);
    // The neighbour's end followed; the editor's next wall is made alike.
    const CHmWall* second = WallFrom(300, 300);
    ASSERT_NE(second, nullptr);
    // Only the end at the joint moved; (300, 300) stayed, so the second wall now runs at a slant.
    EXPECT_EQ(Str(OtherEnd(second, 300, 300)), "(350, 100)");
    EXPECT_EQ(Floor()->m_dWallThickness, 24);
}

TEST_F(WallEditorProps, EndsTypedInReverseOrderGoToTheNearerEnds)
{
    OpenOnAnL();
    CHmWall values = WallAt(0);
    values.m_Start.Set(300, 100);
    values.m_End.Set(90, 100);
    // The wall runs from 100 to 300. Pairing start with start would move the ends by 200 and 190
    // or more; pairing crosswise moves them by 0 and 10. So the end at the corner stays and the
    // free end goes to 90.
    Editor()->FinalizeWallEdgePropDlg(&values);
    const CHmWall* first = WallFrom(90, 100);
    ASSERT_NE(first, nullptr);
    // The corner did not move, so the neighbour keeps its place.
    EXPECT_NE(WallFrom(300, 300), nullptr);
    EXPECT_EQ(Str(OtherEnd(first, 90, 100)), "(300, 100)");
}

TEST_F(WallEditorProps, DifferingValuesKeepEachWallsOwnAndTypedOnesSetEveryWall)
{
    OpenOnAnL();
    Floor()->m_Walls.m_Walls[1].m_dThickness = 30;
    // The last argument adds the second wall to the selection instead of replacing the first, as
    // the assertion on the size confirms.
    Editor()->SetTouchSelection(CHmWallEditor::rtWall, 1, 1);
    ASSERT_EQ(Editor()->m_Selection.size(), 2u);
    CHmWall values = WallAt(0);
    // One coordinate marked as differing is enough to hold both ends of both walls, although the
    // copy still carries the first wall's other coordinates.
    values.m_Start.x = CHmWallEditor::kDiffers;  // the ends stay
    values.m_dThickness = CHmWallEditor::kDiffers;
    values.m_dStartZHeight = 200;
    values.m_nLineStyle = 1;
    Editor()->FinalizeWallEdgePropDlg(&values, 0, CHmWallEditor::kDiffersFlag);
    ASSERT_NE(WallFrom(100, 100), nullptr);
    ASSERT_NE(WallFrom(300, 300), nullptr);
    // The thicknesses were 10 and 30. Without the marker the value copied from the first wall
    // would have to go into both.
    EXPECT_EQ(WallFrom(100, 100)->m_dThickness, 10);
    EXPECT_EQ(WallFrom(300, 300)->m_dThickness, 30);
    // The height and line style were typed as real values, so they reach both walls.
    for (const CHmWall& w : Floor()->m_Walls.m_Walls)
    {
        EXPECT_EQ(w.m_dStartZHeight, 200);
        EXPECT_EQ(w.m_nLineStyle, 1u);
        EXPECT_FALSE(w.m_bVisible);
        EXPECT_FALSE(w.m_bCurved);
    }
}

TEST_F(WallEditorProps, WithoutAWallSelectedTheWallDialogChangesNothingAndTakesNoUndoStep)
{
    OpenOnAnL();
    // OpenOnAnL leaves the first wall selected, which has to be undone here.
    Editor()->ClearTouchSelection();
    const int undoBefore = EditorUndoIndex();
    CHmWall values = WallAt(0);
    values.m_dThickness = 50;
    Editor()->FinalizeWallEdgePropDlg(&values);
    // The step has to be skipped altogether, as an empty one would make the user's next Undo
    // appear to do nothing.
    EXPECT_EQ(EditorUndoIndex(), undoBefore);
    EXPECT_EQ(WallAt(0).m_dThickness, 10);
}

TEST_F(WallEditorProps, AControlPointMovesWithItsWallsAndTakesTheTypedHeight)
{
    OpenOnAnL();
    // Called for what it leaves behind: the hit test records the symbol under the point, and
    // GetResizingSymbolIdx on the next line reads it.
    Editor()->m_WallSelection.IsOverSymbol(300, 100);
    Editor()->SetTouchSelection(CHmWallEditor::rtVertex, Editor()->m_WallSelection.GetResizingSymbolIdx(), 0);
    CHmPlanVertex values(CHmDPoint(320, 80));
    Editor()->FinalizeWallVertexPropDlg(&values, 240);
    const CHmWall* first = WallFrom(100, 100);
    const CHmWall* second = WallFrom(300, 300);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Str(OtherEnd(first, 100, 100)), "(320, 80)");
    EXPECT_EQ(Str(OtherEnd(second, 300, 300)), "(320, 80)");
    // The height goes to the wall ends that meet at the moved point. The far end of the first wall
    // keeps its 265, so that wall's top now slopes.
    EXPECT_EQ(HeightAt(first, 320, 80), 240);
    EXPECT_EQ(HeightAt(second, 320, 80), 240);
    EXPECT_EQ(HeightAt(first, 100, 100), 265);
}

TEST_F(WallEditorProps, AnOpeningTakesTheTypedPlaceAndSizeButNoneOfNoSize)
{
    CHmHoleInFloor hole;
    hole.m_Pos.Set(400, 400);
    hole.m_dWidth = hole.m_dHeight = 50;
    Floor()->m_Walls.m_Holes.push_back(hole);
    Open();
    Editor()->SetTouchSelection(CHmWallEditor::rtHole, 0, 0);
    // Taken from the local opening, so changing these values does not touch the floor's own entry.
    CHmHoleInFloor values = hole;
    // Position and size are judged field by field: x is typed, y is marked as differing and stays
    // 400.
    values.m_Pos.Set(410, CHmWallEditor::kDiffers);
    values.m_dWidth = 80;
    // A height of zero is passed over and the old 50 kept, while the width typed beside it still
    // goes in.
    values.m_dHeight = 0;
    Editor()->FinalizeWallHolePropDlg(&values);
    const CHmHoleInFloor& after = Floor()->m_Walls.m_Holes[0];
    EXPECT_EQ(Str(after.m_Pos), "(410, 400)");
    EXPECT_EQ(after.m_dWidth, 80);
    EXPECT_EQ(after.m_dHeight, 50);
}

TEST_F(WallEditorProps, AControlPointAddedOnAWallSplitsItThereAndIsSelectedButNoneAtAWallEnd)
{
    AddWall(100, 100, 300, 100);
    Open();
    const int undoBefore = EditorUndoIndex();
    // The command takes its place from m_ptPopup, so this has to be set first. The point is 3
    // units off the wall; the split lands on the wall itself, at (180, 100).
    Editor()->m_ptPopup = CHmDPoint(180.4, 103);  // plan pixels at zoom 1
    Command(148);
    EXPECT_EQ(EditorUndoIndex(), undoBefore + 1);
    ASSERT_EQ(Floor()->m_Walls.GetWallCount(), 2);
    EXPECT_NE(WallFrom(180, 100), nullptr);
    EXPECT_EQ(Editor()->m_nSelectionKind, CHmWallEditor::rtVertex);

    // A split at the wall's own end would leave a piece of no length, so neither the wall count
    // nor the undo index may change.
    Editor()->m_ptPopup = CHmDPoint(100, 100);
    Command(148);
    EXPECT_EQ(Floor()->m_Walls.GetWallCount(), 2);
    EXPECT_EQ(EditorUndoIndex(), undoBefore + 1);
}

} // namespace

namespace
{

// A numerical wall dialog that lengthens the first wall to 700 and is
// confirmed.
class CHmNumericalHost : public CHmTestHost
{
public:
    int WallNumericalDlgShowModal(CHmProject* project) override
    {
        ++m_nShown;
        CHmWall& wall = project->GetFloor()->m_Walls.m_Walls[0];
        wall.m_End.x = 700;
        // The end was written directly, so the wall's derived values have to be worked out again
        // before the editor goes on.
        wall.RecalculateProperites();
        return HM_DLG_OK;
    }
    int m_nShown = 0;
};

TEST_F(WallEditorProps, TheNumericalEditorOnlyActsOnAConfirmedDialogAndIsUndoneInOneStep)
{
    OpenOnAnL();
    // The desktop's default dialog shows nothing: nothing changes.
    Command(46);
    // The command drops the selection even when the dialog changes nothing, which is why the wall
    // is selected again below.
    EXPECT_EQ(Editor()->m_nSelectionKind, CHmWallEditor::rtNone);
    EXPECT_FALSE(m_pCore->CanUndo());
    EXPECT_EQ(WallAt(0).m_End.x, 300);

    Editor()->SetTouchSelection(CHmWallEditor::rtWall, 0, 0);
    {
        // Creating the host is enough for the dialog call to reach it, as the count shows; the
        // block ends its life straight after the command.
        CHmNumericalHost host;
        Command(46);
        EXPECT_EQ(host.m_nShown, 1);
    }
    // The plan's width has followed the lengthened wall, whose end is now at x = 700.
    EXPECT_EQ(m_pProject->m_dWidth, 700);
    EXPECT_EQ(Editor()->m_nSelectionKind, CHmWallEditor::rtNone);
    ASSERT_TRUE(m_pCore->CanUndo());
    // One Undo must bring back the old end, so the dialog's change and what follows from it form a
    // single step.
    m_pCore->MakeUndo();
    EXPECT_EQ(WallAt(0).m_End.x, 300);
}

} // namespace

namespace
{

// Records what the wall editor hands the control point and opening dialogs.
class CHmShownHost : public CHmTestHost
{
public:
    // The arguments are copied, so the test can look at them after the command has returned. Both
    // dialogs share one counter, so a count of 1 also shows that the other one was not opened.
    void WallVertexPropDlgShow(const CHmPlanVertex& vertex, double height, const CHmString&, HmRECT*) override
    {
        ++m_nShown;
        m_Vertex = vertex;
        m_dHeight = height;
    }
    void WallHolePropDlgShow(const CHmHoleInFloor& hole, const CHmString&, HmRECT*) override
    {
        ++m_nShown;
        m_Hole = hole;
    }
    int m_nShown = 0;
    CHmPlanVertex m_Vertex;
    double m_dHeight = 0.0;
    CHmHoleInFloor m_Hole;
};

constexpr double kDiffers = CHmWallEditor::kDiffers;

TEST_F(WallEditorProps, SeveralCornersShowWhatTheyDoNotShareAsDifferingAndKeepIt)
{
    OpenOnAnL();
    // The far end of the first wall is lower than the rest.
    for (CHmWall& w : Floor()->m_Walls.m_Walls)
        if (w.m_Start.x == 100 && w.m_Start.y == 100)
            w.m_dStartZHeight = 200;
    // The first corner comes without a flag and replaces the wall selected by OpenOnAnL; the
    // second is added with Shift. The cast gives both tuples the same type, which the braced list
    // needs.
    for (const auto& [x, y, flags] : {std::tuple{100.0, 100.0, 0u}, std::tuple{300.0, 100.0, static_cast<unsigned>(HM_KEY_SHIFT)}})
    {
        ASSERT_TRUE(Editor()->m_WallSelection.IsOverSymbol(x, y));
        Editor()->SetTouchSelection(CHmWallEditor::rtVertex, Editor()->m_WallSelection.GetResizingSymbolIdx(), flags);
    }
    ASSERT_EQ(Editor()->m_Selection.size(), 2u);
    CHmShownHost host;
    // The command opens the dialog that fits the selected kind: the control point dialog here, the
    // opening dialog in the next test.
    Command(137);
    ASSERT_EQ(host.m_nShown, 1);
    // The corners are (100, 100) and (300, 100), so only y is shared. The heights, 200 and 265,
    // differ too.
    EXPECT_EQ(host.m_Vertex.x, kDiffers);
    EXPECT_EQ(host.m_Vertex.y, 100);
    EXPECT_EQ(host.m_dHeight, kDiffers);

    // Only the typed height changes: both corners stay, every wall end at
    // them takes the height.
    CHmPlanVertex values(kDiffers, 100);
    Editor()->FinalizeWallVertexPropDlg(&values, 250);
    const CHmWall* first = WallFrom(100, 100);
    const CHmWall* second = WallFrom(300, 300);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Str(OtherEnd(first, 100, 100)), "(300, 100)");
    EXPECT_EQ(HeightAt(first, 100, 100), 250);
    EXPECT_EQ(HeightAt(first, 300, 100), 250);
    // Two wall ends meet at this corner and both take 250; the end at (300, 300) was not selected
    // and keeps 265.
    EXPECT_EQ(HeightAt(second, 300, 100), 250);
    EXPECT_EQ(HeightAt(second, 300, 300), 265);
}

TEST_F(WallEditorProps, SeveralOpeningsShowTheirDifferingWidthAsDiffering)
{
    for (double x : {100.0, 300.0})
    {
        CHmHoleInFloor hole;
        hole.m_Pos.Set(x, 100);
        // Gives widths of 50 and 150, while y and the height are the same for both openings.
        hole.m_dWidth = x / 2;
        hole.m_dHeight = 40;
        Floor()->m_Walls.m_Holes.push_back(hole);
    }
    Open();
    Editor()->SetTouchSelection(CHmWallEditor::rtHole, 0, 0);
    Editor()->SetTouchSelection(CHmWallEditor::rtHole, 1, HM_KEY_SHIFT);
    CHmShownHost host;
    Command(137);
    ASSERT_EQ(host.m_nShown, 1);
    // Shared fields arrive with their value, the others with the marker, whichever opening was
    // selected first.
    EXPECT_EQ(host.m_Hole.m_Pos.x, kDiffers);
    EXPECT_EQ(host.m_Hole.m_Pos.y, 100);
    EXPECT_EQ(host.m_Hole.m_dWidth, kDiffers);
    EXPECT_EQ(host.m_Hole.m_dHeight, 40);
}

} // namespace
