// The rooms dialog is where users name rooms and dress their walls, so its
// pictures must show the right room under the right label and the walls in
// the order they are walked, and its result must reach the project as one
// undo step. The cases read what the drawings leave in a recording context:
// the labels (fallback name, fitting, colour on dark floors), the wall pieces
// of the unfolded view (none for walls without height, flat for walls that
// only divide rooms, no divider inside one straight run), and the hand-over
// of the dialog's copy.

#include "AppTestSupport.h"

#include "document/Floor.h"
#include "editors/WallEditor.h"
#include "foundation/Units.h"
#include "support/RecordingDC.h"
#include "walls/FloorPlan.h"

#include <algorithm>

namespace
{

class CHmRoomsDialogHost : public CHmTestHost
{
public:
    int RoomsTuningShowModal(int room, CHmFloorPlan* plan) override
    {
        m_Rooms.push_back(room);
        m_pPlan = plan;
        return 0;
    }
    std::vector<int> m_Rooms;
    CHmFloorPlan* m_pPlan = nullptr;
};

class CoreRoomsDialog : public testing::Test
{
protected:
    CoreRoomsDialog() : m_pCore(HM_GetCore()), m_pProject(m_pCore->m_pProject) {}

    CHmFloor* Floor() { return m_pProject->GetFloor(); }
    CHmFloorPlan* Plan() { return m_pCore->m_pFloorPlan; }
    void MakeRoom()
    {
        Floor()->m_Walls.SetAsBasicRect(500, 300, 10, 250);
        m_pCore->UpdateFloorPlan();
        ASSERT_EQ(Plan()->m_Rooms.size(), 1u);
    }
    std::vector<SHmDCCall> Calls(const char* name) const
    {
        std::vector<SHmDCCall> calls;
        for (const SHmDCCall& call : m_DC.m_vecCalls)
            if (call.name == name)
                calls.push_back(call);
        return calls;
    }
    // The labels drawn into the plan (not the measuring calls).
    std::vector<SHmDCCall> Labels() const
    {
        std::vector<SHmDCCall> labels;
        for (const SHmDCCall& call : Calls("DrawText"))
            if ((static_cast<unsigned>(call.args[4]) & 0x400) == 0)
                labels.push_back(call);
        return labels;
    }
    void Overview(double zoom)
    {
        m_DC.Clear();
        m_pCore->DrawRoomMngOverview(&m_DC, m_pProject, Plan(), -1, -1, CHmUnits::eMeter, 10, 10, zoom, -1, -1);
    }
    void SideView()
    {
        m_DC.Clear();
        m_pCore->DrawRoomMngSideView(&m_DC, m_pProject, Plan(), 0, -1, 800, 300, m_Pieces, 0xFFFFFF);
    }

    CHmRoomsDialogHost m_Host;
    CHmScopedFreshSingletons m_Fresh;
    CHmAppCore* m_pCore;
    CHmProject* m_pProject;
    CHmRecordingDC m_DC;
    std::vector<CHmDPolygon> m_Pieces;
};

TEST_F(CoreRoomsDialog, AnUnnamedRoomIsLabelledRoomAndItsNumberWithItsArea)
{
    MakeRoom();
    Overview(1.0);
    const std::vector<SHmDCCall> labels = Labels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text.rfind("Room 1\n", 0), 0u) << labels[0].text;
    EXPECT_GT(labels[0].text.size(), 7u);  // the area follows
    EXPECT_EQ(static_cast<unsigned>(labels[0].args[4]), 0x8005u);
    EXPECT_EQ(labels[0].args[5], 0.0);  // black on a bright floor
}

TEST_F(CoreRoomsDialog, ALabelThatDoesNotFitItsRoomIsLeftOut)
{
    MakeRoom();
    Overview(0.1);  // a room of 50 by 30 pixels
    EXPECT_TRUE(Labels().empty());
}

TEST_F(CoreRoomsDialog, ADarkRoomFloorGetsAWhiteLabel)
{
    MakeRoom();
    Plan()->m_Rooms[0].m_FloorAppearance.m_Material1.m_nColor = 0x202020;
    Plan()->m_Rooms[0].m_sName = "Cellar";
    Overview(1.0);
    const std::vector<SHmDCCall> labels = Labels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text.rfind("Cellar\n", 0), 0u);
    EXPECT_EQ(static_cast<unsigned>(labels[0].args[5]), 0xFFFFFFu);
}

TEST_F(CoreRoomsDialog, TheSelectedRoomIsOutlinedInRed)
{
    MakeRoom();
    m_DC.Clear();
    m_pCore->DrawRoomMngOverview(&m_DC, m_pProject, Plan(), 0, Plan()->m_Rooms[0].m_SegmentIds[0],
                                 CHmUnits::eMeter, 0, 0, 1.0, 0, Plan()->m_Rooms[0].m_SegmentIds[1]);
    const std::vector<std::string> pens = m_DC.Strings({"SelectPen_int"});
    EXPECT_NE(std::find(pens.begin(), pens.end(), "SelectPen_int(0,1,255,255)"), pens.end());
    // The arrow's head (after the red pen of the arrow) and the hot
    // segment's dot, each drawn twice.
    const int arrowPen = m_DC.Find("SelectPen_int");
    int red = -1;
    for (int i = arrowPen; i >= 0 && i < static_cast<int>(m_DC.m_vecCalls.size()); i = m_DC.Find("SelectPen_int", i + 1))
        if (m_DC.m_vecCalls[static_cast<size_t>(i)].ToString() == "SelectPen_int(0,2,255,255)")
        {
            red = i;
            break;
        }
    ASSERT_GE(red, 0);
    EXPECT_GT(m_DC.Find("Polygon", red), red);
    EXPECT_EQ(Calls("Ellipse").size(), 2u);
}

TEST_F(CoreRoomsDialog, TheWallsOfARoomUnfoldIntoOnePiecePerEdge)
{
    MakeRoom();
    SideView();
    ASSERT_EQ(m_Pieces.size(), 4u);
    double width = 0.0;
    for (const CHmDPolygon& piece : m_Pieces)
    {
        ASSERT_EQ(piece.m_Points.size(), 4u);
        width += piece.m_Points[1].x - piece.m_Points[0].x;
        EXPECT_LT(piece.m_Points[2].y, piece.m_Points[1].y);
        // Each piece starts where the one before ended.
        if (&piece != &m_Pieces.front())
            EXPECT_DOUBLE_EQ(piece.m_Points[0].x, (&piece - 1)->m_Points[1].x);
    }
    // The scale fits the whole perimeter into the width less 20 pixels.
    EXPECT_NEAR(width, 780.0, 1e-6);
}

TEST_F(CoreRoomsDialog, WallsWithoutHeightDrawNothingAndAWallThatOnlyDividesIsAGroundLine)
{
    MakeRoom();
    Floor()->m_Walls.m_Walls[0].m_bVisible = false;
    SideView();
    ASSERT_EQ(m_Pieces.size(), 4u);
    int flat = 0;
    for (const CHmDPolygon& piece : m_Pieces)
        flat += piece.m_Points[2].y == piece.m_Points[1].y && piece.m_Points[3].y == piece.m_Points[0].y;
    EXPECT_EQ(flat, 1);

    for (CHmWall& wall : Floor()->m_Walls.m_Walls)
        wall.m_dStartZHeight = wall.m_dEndZHeight = 0.0;
    SideView();
    EXPECT_TRUE(m_Pieces.empty());
    EXPECT_TRUE(m_DC.m_vecCalls.empty());
}

TEST_F(CoreRoomsDialog, AnUpperMouldingRunsOnlyAlongLevelWallsOfTheFullHeight)
{
    Floor()->m_Walls.SetAsBasicRect(500, 300, 10, 250);
    Floor()->m_Walls.m_Walls[0].m_dEndZHeight = 200;  // a sloping top wall
    Floor()->m_Walls.m_bBasicRect = false;
    m_pCore->UpdateFloorPlan();
    CHmFloorRegion& room = Plan()->m_Rooms[0];
    room.m_CrownMolding.m_bEnabled = true;
    room.m_CrownMolding.m_dHeight = 20;
    SideView();
    ASSERT_EQ(m_Pieces.size(), 4u);
    EXPECT_EQ(Calls("Rectangle").size(), 3u);

    room.m_BaseMolding.m_bEnabled = true;
    room.m_BaseMolding.m_dHeight = 10;
    SideView();
    EXPECT_EQ(Calls("Rectangle").size(), 7u);
}

TEST_F(CoreRoomsDialog, TwoEdgesOfOneStraightWallRunShowNoDividerBetweenThem)
{
    // A wall leaving the room's top side outwards cuts that side in two.
    Floor()->m_Walls.SetAsBasicRect(500, 300, 10, 250);
    Floor()->m_Walls.GetNewWall(nullptr)->Set(250, 0, 250, -200, 1, 10, 250, 250, true, false);
    Floor()->m_Walls.m_bBasicRect = false;
    m_pCore->UpdateFloorPlan();
    // One wall per edge, as the wall editor leaves them.
    CHmWallEditor::SplitWallsToEdges(Floor(), Plan(), true);
    m_pCore->UpdateFloorPlan();
    ASSERT_EQ(Plan()->m_Rooms.size(), 1u);
    const CHmFloorRegion& room = Plan()->m_Rooms[0];
    ASSERT_EQ(room.m_SegmentIds.size(), 5u);
    SideView();
    ASSERT_EQ(m_Pieces.size(), 5u);
    size_t joint = 0;
    for (size_t k = 1; k < 5; ++k)
        if (room.m_SegmentIds[k] == room.m_SegmentIds[k - 1])
            joint = k;
    ASSERT_NE(joint, 0u);
    const int x = static_cast<int>(std::floor(m_Pieces[joint].m_Points[0].x + 0.5));
    const int bottom = static_cast<int>(std::floor(m_Pieces[joint].m_Points[0].y + 0.5));
    for (const SHmDCCall& line : Calls("Line"))
        EXPECT_FALSE(line.args[0] == x && line.args[2] == x && (line.args[1] == bottom || line.args[3] == bottom))
            << line.ToString();
}

TEST_F(CoreRoomsDialog, OpeningTheDialogCompletesWallLooksAndNamesOnlyExistingRooms)
{
    MakeRoom();
    m_pCore->ShowRoomsTuningDialog(0);
    m_pCore->ShowRoomsTuningDialog(1);
    EXPECT_EQ(m_Host.m_Rooms, (std::vector<int>{0, -1}));
    EXPECT_EQ(m_Host.m_pPlan, Plan());
}

TEST_F(CoreRoomsDialog, TheDialogsCopyReplacesTheProjectAsOneUndoStep)
{
    MakeRoom();
    CHmProject edited;
    m_pProject->CopyTo(&edited);
    CHmFloorPlan plan;
    plan.CreatePlan(edited.GetFloor(), edited.m_nUnit);
    plan.m_Rooms[0].m_sName = "Studio";
    edited.GetFloor()->m_FloorPlanDef = plan.Save();
    m_pProject->m_bModified = false;

    m_pCore->FinalizeRoomsTuningDialog(&edited, 0);
    EXPECT_EQ(Plan()->m_Rooms[0].m_sName, "Studio");
    EXPECT_TRUE(m_pProject->IsModified());
    EXPECT_EQ(m_pCore->m_nHomePickerWidget, 3);
    EXPECT_EQ(m_pCore->m_nHomePickerItem, 0);
    ASSERT_TRUE(m_pCore->CanUndo());
    m_pCore->MakeUndo();
    EXPECT_TRUE(Plan()->m_Rooms[0].m_sName.IsEmpty());
    EXPECT_FALSE(m_pCore->CanUndo());
}

} // namespace
