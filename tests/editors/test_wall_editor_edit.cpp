// Removing in the wall editor leaves the walls that remain whole, and the
// editor's clipboard text carries walls and openings between projects of
// different units without letting a damaged text in.

#include "editors/WallEditorTestSupport.h"

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace
{

// These tests put walls and openings into the floor's lists, drive the wall editor through its
// selection, removal, copy and paste calls, and read the outcome from the same lists, which the
// editor works on directly. Opening the editor cuts walls where they meet, so counts are taken
// after Open, and removal has to join such pieces again. Vertices and outline points are selected
// by the index of their handle, walls and openings by their index in the floor. Copied text is
// checked as a string, while hand-written text goes in by paste. The last test saves with a tool
// under way and compares the loaded file with the live plan.
class WallEditorEdit : public WallEditorTest
{
protected:
    // Selects the vertex handle at the plan point.
    void SelectVertexAt(double x, double y)
    {
        // IsOverSymbol records the handle under the point, and GetResizingSymbolIdx then reads
        // that record, so the two calls must stay in this order. A failed ASSERT leaves only this
        // helper: the calling test runs on with whatever was selected before.
        CHmWallSelection& handles = Editor()->m_WallSelection;
        handles.IsOverSymbol(x, y);
        const int index = handles.GetResizingSymbolIdx();
        ASSERT_GE(index, 0) << x << ", " << y;
        Editor()->SetTouchSelection(CHmWallEditor::rtVertex, index, 0);
    }
    // Looks the wall up by a point on it, because the cuts made on opening mean an index counted
    // from the AddWall calls may no longer fit.
    int WallIndexAt(double x, double y)
    {
        double t = 0.0;
        return CHmWallEditor::GetNearestSnapWall(Floor(), x, y, &t, nullptr);
    }
};

TEST_F(WallEditorEdit, RemovingAPartitionLeavesTheWallItStoodAgainstInOnePiece)
{
    AddWall(100, 100, 400, 100);
    AddWall(250, 100, 250, 300);
    Open();
    // The partition ends at (250, 100), in the middle of the first wall, which is cut into
    // 100..250 and 250..400. With the partition that makes three.
    ASSERT_EQ(Floor()->m_Walls.GetWallCount(), 3);
    const int undo = EditorUndoIndex();
    // The point (250, 200) is halfway down the partition, well away from the junction at y = 100
    // where three walls meet.
    Editor()->SetTouchSelection(CHmWallEditor::rtWall, WallIndexAt(250, 200), 0);
    EXPECT_TRUE(m_pCore->MainViewKeyDown(HmKey_Delete, 0));
    ASSERT_EQ(Floor()->m_Walls.GetWallCount(), 1);
    EXPECT_EQ(Str(WallAt(0).m_Start), "(100, 100)");
    EXPECT_EQ(Str(WallAt(0).m_End), "(400, 100)");
    // Removing the partition and joining the two pieces count as one undo step.
    EXPECT_EQ(EditorUndoIndex(), undo + 1);
    EXPECT_TRUE(Editor()->m_Selection.empty());
}

TEST_F(WallEditorEdit, RemovingAVertexFollowsTheNumberOfItsWalls)
{
    struct SCase
    {
        const char* name;
        std::vector<std::array<double, 4>> walls;
        double x, y;  // the vertex removed
        int wallsAfter;
    };
    // Two walls in nearly one line are joined: the slight bend rises 10 over 150, about 4 degrees,
    // and still counts as straight. At a right angle both walls go, and at a free end just the
    // wall that ends there. Where three walls meet the count stays at 3, though the call still
    // answers true.
    const SCase cases[] = {
        {"straight on", {{100, 100, 250, 100}, {250, 100, 400, 100}}, 250, 100, 1},
        {"a slight bend", {{100, 100, 250, 100}, {250, 100, 400, 110}}, 250, 100, 1},
        {"a corner", {{100, 100, 250, 100}, {250, 100, 250, 300}}, 250, 100, 0},
        {"a free end", {{100, 100, 250, 100}, {250, 100, 250, 300}}, 100, 100, 1},
        {"three walls", {{100, 100, 250, 100}, {250, 100, 400, 100}, {250, 100, 250, 300}}, 250, 100, 3},
    };
    for (const SCase& c : cases)
    {
        // Each case starts from an empty list, otherwise the walls of the case before would meet
        // the new ones and change the counts.
        Floor()->m_Walls.m_Walls.clear();
        for (const auto& w : c.walls)
            AddWall(w[0], w[1], w[2], w[3]);
        Open();
        SelectVertexAt(c.x, c.y);
        EXPECT_TRUE(Editor()->OnPopupWallRemove()) << c.name;
        EXPECT_EQ(Floor()->m_Walls.GetWallCount(), c.wallsAfter) << c.name;
        Command(15);
    }
    // Joined across the slight bend: one wall from far end to far end.
    Floor()->m_Walls.m_Walls.clear();
    AddWall(100, 100, 250, 100);
    AddWall(250, 100, 400, 110);
    Open();
    SelectVertexAt(250, 100);
    Editor()->OnPopupWallRemove();
    ASSERT_EQ(Floor()->m_Walls.GetWallCount(), 1);
    EXPECT_EQ(Str(WallAt(0).m_Start), "(100, 100)");
    // The joined wall passes x = 250 at y = 105, so the removed point (250, 100) leaves no trace
    // in it.
    EXPECT_EQ(Str(WallAt(0).m_End), "(400, 110)");
}

TEST_F(WallEditorEdit, RemovingOpeningsAndAnOutlinePoint)
{
    Open();
    CHmHoleInFloor rect;
    rect.m_Pos.Set(10, 10);
    rect.m_dWidth = rect.m_dHeight = 50;
    Floor()->m_Walls.m_Holes.push_back(rect);
    CHmHoleInFloor polygon;
    polygon.m_nType = CHmHoleInFloor::TYPE_POLYGON;
    polygon.m_Polygon.m_Points = {CHmDPoint(200, 200), CHmDPoint(300, 200), CHmDPoint(300, 300),
                                  CHmDPoint(200, 300)};
    Floor()->m_Walls.m_Holes.push_back(polygon);
    // Both openings were pushed straight into the list while the editor was open, so the handles
    // have to be rebuilt before the corner at (300, 300) can be found.
    Editor()->OnZoomChanged();

    Editor()->m_WallSelection.IsOverSymbol(300, 300);
    const int handle = Editor()->m_WallSelection.GetResizingSymbolIdx();
    ASSERT_GE(handle, 0);
    Editor()->SetTouchSelection(CHmWallEditor::rtHolePoint, handle, 0);
    EXPECT_TRUE(Editor()->OnPopupWallRemove());
    ASSERT_EQ(Floor()->m_Walls.GetHoleCount(), 2);
    // The square loses one corner and stays as a triangle, so the number of openings is still two.
    EXPECT_EQ(Floor()->m_Walls.m_Holes[1].m_Polygon.m_Points.size(), 3u);

    Editor()->SetTouchSelection(CHmWallEditor::rtHole, 0, 0);
    EXPECT_TRUE(Editor()->OnPopupWallRemove());
    ASSERT_EQ(Floor()->m_Walls.GetHoleCount(), 1);
    // With the rectangle gone from index 0, the polygon moves down from index 1.
    EXPECT_EQ(Floor()->m_Walls.m_Holes[0].m_nType, CHmHoleInFloor::TYPE_POLYGON);
    EXPECT_FALSE(Editor()->OnPopupWallRemove());  // nothing selected
}

TEST_F(WallEditorEdit, CopyingTwoWallsGivesTheSectionTheUnitAndAWallLineEach)
{
    AddWall(100, 100, 400, 100);
    AddWall(100, 200, 400, 200);
    Open();
    Command(96);  // Select All
    CHmString text;
    ASSERT_TRUE(Editor()->OnContextEditCopy(text));
    const std::string s = text.c_str();
    // Searching backwards from position 0 can match at the very start only, so this tests for a
    // prefix.
    EXPECT_EQ(s.rfind("[Vellomar Wall Editor]\nUnit=cm\n", 0), 0u) << s;
    size_t lines = 0;
    // The leading newline ties the match to the start of a line. Both walls are written under the
    // same key, Wall1, so the hits are counted instead of looking for a Wall2.
    for (size_t at = s.find("\nWall1="); at != std::string::npos; at = s.find("\nWall1=", at + 1))
        ++lines;
    EXPECT_EQ(lines, 2u) << s;

    Editor()->ClearTouchSelection();
    CHmHoleInFloor hole;
    hole.m_Pos.Set(10, 10);
    hole.m_dWidth = hole.m_dHeight = 50;
    Floor()->m_Walls.m_Holes.push_back(hole);
    Editor()->SetTouchSelection(CHmWallEditor::rtHole, 0, 0);
    ASSERT_TRUE(Editor()->OnContextEditCopy(text));
    EXPECT_NE(std::string(text.c_str()).find("\nHole1="), std::string::npos) << text.c_str();
}

TEST_F(WallEditorEdit, PastingIntoAProjectInMetresDividesByAHundredAndSelectsThePastedWalls)
{
    AddWall(100, 100, 400, 100);
    Open();
    Command(96);
    CHmString text;
    ASSERT_TRUE(Editor()->OnContextEditCopy(text));
    Command(15);

    Floor()->m_Walls.m_Walls.clear();
    m_pProject->m_nUnit = 6;  // m
    // The plan has to be built again for the new unit before the editor opens on it.
    m_pCore->m_pFloorPlan->CreatePlan(Floor(), 6);
    Open();
    ASSERT_TRUE(Editor()->OnContextEditPaste(text));
    ASSERT_EQ(Floor()->m_Walls.GetWallCount(), 1);
    EXPECT_NEAR(WallAt(0).m_Start.x, 1.0, 1e-12);
    EXPECT_NEAR(WallAt(0).m_End.x, 4.0, 1e-12);
    // The thickness is converted along with the end points: 10 cm becomes 0.1 m, as 100 and 400
    // become 1 and 4.
    EXPECT_NEAR(WallAt(0).m_dThickness, 0.1, 1e-12);
    EXPECT_EQ(Editor()->m_nSelectionKind, CHmWallEditor::rtWall);
    EXPECT_EQ(Editor()->m_Selection.size(), 1u);
    // Another program's text is not the editor's to paste.
    EXPECT_FALSE(Editor()->OnContextEditPaste("[Vellomar Clipboard]\nUnit=cm\n"));
}

TEST_F(WallEditorEdit, APastedTextKeepsOnlyItsValidWalls)
{
    Open();
    // One good wall, followed by one with NaN coordinates, one of zero length, one with huge
    // coordinates, a line without a key, a wall with empty fields and an unknown key. The bad
    // lines must not make the paste fail as a whole.
    const CHmString text = "[Vellomar Wall Editor]\n"
                           "Unit=furlong\n"
                           "Wall1=0|0|300|0|1|10|265|265|-1|-1|0|0|1|0|0.3|0|0.3|180|0\n"
                           "Wall1=nan|0|300|nan|1|10|265|265|-1|-1|0|0|1|0|0.3|0|0.3|180|0\n"
                           "Wall1=50|50|50|50|1|10|265|265|-1|-1|0|0|1|0|0.3|0|0.3|180|0\n"
                           "Wall1=1e308|0|-1e308|5|1|10|265|265|-1|-1|0|0|1|0|0.3|0|0.3|180|0\n"
                           "garbage without a key\n"
                           "Wall1=|||\n"
                           "Gate=0|0|1|1\n";
    ASSERT_TRUE(Editor()->OnContextEditPaste(text));
    // The wall along y = 0 is in (cut where the clamped huge one crosses it);
    // nothing that is not a number or of no length is.
    double along = 0.0;
    // The good wall may come back in several pieces, so the lengths along y = 0 are added up
    // instead of expecting a single wall.
    for (const CHmWall& w : Floor()->m_Walls.m_Walls)
    {
        EXPECT_TRUE(std::isfinite(w.m_Start.x) && std::isfinite(w.m_Start.y) && std::isfinite(w.m_End.x) &&
                    std::isfinite(w.m_End.y));
        // A coordinate of 1e308 is finite and passes the check above; this bound shows that it was
        // clamped.
        EXPECT_LT(std::fabs(w.m_Start.x) + std::fabs(w.m_End.x), 1e9);
        EXPECT_GT(w.m_Start.Distance(w.m_End), 1e-7);
        if (w.m_Start.y == 0.0 && w.m_End.y == 0.0)
            along += w.m_Start.Distance(w.m_End);
    }
    EXPECT_DOUBLE_EQ(along, 300.0);  // an unknown unit reads as centimetres
    EXPECT_LE(Floor()->m_Walls.GetWallCount(), 3);
}

TEST_F(WallEditorEdit, AMillionPastedLinesAddABoundedNumberOfWalls)
{
    Open();
    std::string text = "[Vellomar Wall Editor]\nUnit=cm\n";
    // Lines are about 60 characters long, so reserving this much up front avoids nearly all
    // regrowth of the string.
    text.reserve(60u * 1000000u);
    // The x position repeats every 1000 lines: i = 1500 gives a wall from (500, 0) to (500, 50),
    // the same as i = 500.
    for (int i = 0; i < 1000000; ++i)
        text += "Wall1=" + std::to_string(i % 1000) + "|0|" + std::to_string(i % 1000) +
                "|50|1|10|265|265|-1|-1|0|0|1|0|0.3|0|0.3|180|0\n";
    // Parallel walls that meet nowhere: the split has nothing to cut.
    ASSERT_TRUE(Editor()->OnContextEditPaste(CHmString(text.c_str())));
    // The test fixes a ceiling and that something arrives, not the exact number.
    EXPECT_LE(Floor()->m_Walls.GetWallCount(), 20000);
    EXPECT_GT(Floor()->m_Walls.GetWallCount(), 0);
}

TEST_F(WallEditorEdit, ThePlanViewsPasteOfTheEditorsTextOpensTheEditorAndPastes)
{
    // No editor is active yet, so the paste itself has to open it.
    ASSERT_EQ(m_pCore->GetActiveEditor(), nullptr);
    m_pCore->PasteObjectsFromClipboard("[Vellomar Wall Editor]\nUnit=cm\n"
                                       "Wall1=0|0|300|0|1|10|265|265|-1|-1|0|0|1|0|0.3|0|0.3|180|0\n");
    EXPECT_EQ(m_pCore->GetActiveEditor(), static_cast<IHmSpecialEditor*>(Editor()));
    EXPECT_EQ(Floor()->m_Walls.GetWallCount(), 1);
    EXPECT_EQ(Editor()->m_nSelectionKind, CHmWallEditor::rtWall);
    // One undo step of the editor takes the paste back.
    EXPECT_TRUE(m_pCore->CanUndo());
    m_pCore->MakeUndo();
    EXPECT_EQ(Floor()->m_Walls.GetWallCount(), 0);
}

TEST_F(WallEditorEdit, AWallThatIsNotANumberIsLeftOutOfTheEditor)
{
    AddWall(100, 100, 400, 100);
    int index = -1;
    // The wall is first set to valid values and then gets a NaN end, so that one coordinate is all
    // that is wrong with it.
    CHmWall* bad = Floor()->m_Walls.GetNewWall(&index);
    bad->Set(0, 0, 10, 10, 1, 10, 265, 265, true, false);
    bad->m_End.x = std::numeric_limits<double>::quiet_NaN();
    Open();
    EXPECT_EQ(Floor()->m_Walls.GetWallCount(), 1);
    Command(15);
    // The dropped wall does not come back after the command either.
    EXPECT_EQ(Floor()->m_Walls.GetWallCount(), 1);
}

} // namespace

namespace
{

TEST_F(WallEditorTest, SavingWhileEditingWritesTheEditedWallsWithEveryObjectAndKeepsTheEditorOpen)
{
    AddObject(0, 50, 60, 40, 40);  // a chair
    Open();
    Command(40);
    Click(100, 200);
    Click(400, 200);
    // A second wall under way, its rubber line and temporary dimensions shown.
    Command(40);
    Click(100, 300);
    Move(250, 350);
    // These three lines are parts of the live floor while the tool is active, which is why they
    // must be kept out of the saved file.
    ASSERT_EQ(Editor()->m_TempDimLines.size(), 3u);
    bool unsaved = false;
    EXPECT_TRUE(Editor()->IsModified(&unsaved));
    EXPECT_TRUE(unsaved);

    const CHmString path = m_Host.DataPath("while-editing.vep");
    ASSERT_TRUE(m_pCore->SaveMainProjectToFile(path));
    EXPECT_EQ(m_pCore->GetActiveEditor(), static_cast<IHmSpecialEditor*>(Editor()));
    EXPECT_TRUE(Editor()->WasProjectSavedWhileEditing());
    // Saving clears the unsaved flag, which comes back through the pointer; the return value is
    // not looked at here.
    Editor()->IsModified(&unsaved);
    EXPECT_FALSE(unsaved);
    EXPECT_TRUE(m_pCore->CanUndo());  // the history stays

    CHmProject saved;
    ASSERT_TRUE(saved.LoadFromFile(path, nullptr, nullptr, false, 0));
    CHmFloor* floor = saved.GetFloor();
    EXPECT_EQ(floor->m_Walls.GetWallCount(), 1);
    int used = 0;
    // m_bUsed adds 0 or 1, so this counts the occupied slots. The one expected is the chair,
    // without the three temporary dimensions.
    for (const CHmPart& part : floor->m_Parts)
        used += part.m_bUsed;
    EXPECT_EQ(used, 1);
    // The live plan still holds only what the editor edits.
    EXPECT_EQ(Floor()->GetUsedPartCount(), 3);
    // Going back to the selection tool ends the wall under way and takes its three dimension parts
    // with it.
    Command(39);
    EXPECT_EQ(Floor()->GetUsedPartCount(), 0);
    EXPECT_EQ(Floor()->GetPartCount(), 0);  // no empty slots left behind
}

} // namespace
