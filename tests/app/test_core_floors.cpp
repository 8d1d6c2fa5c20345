// Floors of the core: what removing, swapping and adding a floor does to the
// floors, their viewpoints and objects, the question that guards a removal,
// and the view state every change of floor ends with.

#include "app/AppTestSupport.h"

#include <algorithm>
#include <climits>

#include "document/UndoManager.h"
#include "walls/FloorPlan.h"

namespace
{
CHmViewpoint Viewpoint(int floor, const char* name)
{
    CHmViewpoint vp;
    vp.m_nFloor = floor;
    vp.m_sName = name;
    return vp;
}
} // namespace

class CoreFloors : public AppCoreTest
{
protected:
    // Three floors told apart by their wall thickness (10, 11, 12).
    void MakeThreeFloors()
    {
        Floor()->m_dWallThickness = 10.0;
        for (int i = 1; i < 3; ++i)
        {
            auto* f = new CHmFloor(*Floor());
            f->m_dWallThickness = 10.0 + i;
            m_pProject->m_Floors.push_back(f);
        }
        for (int i = 0; i < 3; ++i)
            m_pProject->m_Viewpoints.m_Viewpoints.push_back(Viewpoint(i, "vp"));
    }
    double Thickness(int i) { return m_pProject->m_Floors[static_cast<size_t>(i)]->m_dWallThickness; }
};

TEST_F(CoreFloors, RemovingTheMiddleFloorKeepsItsIndexCurrentAndDropsItsViewpoints)
{
    MakeThreeFloors();
    ASSERT_TRUE(m_pCore->GoToFloor(1));
    m_Host.QueueMsgBoxAnswer(HM_MSG_YES);
    m_pCore->RemoveCurrentFloor();
    ASSERT_EQ(m_pProject->GetFloorCount(), 2u);
    EXPECT_EQ(m_pProject->m_nCurrentFloor, 1);
    EXPECT_DOUBLE_EQ(Thickness(1), 12.0);
    const auto& vps = m_pProject->m_Viewpoints.m_Viewpoints;
    ASSERT_EQ(vps.size(), 2u);
    EXPECT_EQ(vps[0].m_nFloor, 0);
    EXPECT_EQ(vps[1].m_nFloor, 1);  // was on the floor above
    EXPECT_TRUE(m_pCore->CanUndo());
}

TEST_F(CoreFloors, RemovingTheTopFloorMakesTheFloorBelowCurrent)
{
    MakeThreeFloors();
    m_pCore->GoToFloor(2);
    m_Host.QueueMsgBoxAnswer(HM_MSG_YES);
    m_pCore->RemoveCurrentFloor();
    EXPECT_EQ(m_pProject->m_nCurrentFloor, 1);
    EXPECT_EQ(m_pProject->GetFloorCount(), 2u);
}

TEST_F(CoreFloors, AFloorIsRemovedOnlyWhenTheQuestionIsAnsweredYes)
{
    MakeThreeFloors();
    m_pCore->RemoveCurrentFloor();  // closed without an answer
    m_Host.QueueMsgBoxAnswer(HM_MSG_NO);
    m_pCore->RemoveCurrentFloor();
    EXPECT_EQ(m_pProject->GetFloorCount(), 3u);
    EXPECT_FALSE(m_pCore->CanUndo());
    ASSERT_EQ(m_Host.MsgBoxes().size(), 2u);
    EXPECT_EQ(m_Host.MsgBoxes()[0].flags, 0x302u);
}

TEST_F(CoreFloors, TheOnlyFloorIsNeverRemoved)
{
    m_Host.QueueMsgBoxAnswer(HM_MSG_YES);
    m_pCore->RemoveCurrentFloor();
    EXPECT_EQ(m_pProject->GetFloorCount(), 1u);
    EXPECT_TRUE(m_Host.MsgBoxes().empty());
}

TEST_F(CoreFloors, SwappingFloorsSwapsTheirViewpointsAndKeepsTheMovedFloorCurrent)
{
    MakeThreeFloors();
    m_pCore->GoToFloor(1);
    m_pCore->SwapCurrentFloorWithNextFloor(true);
    EXPECT_EQ(m_pProject->m_nCurrentFloor, 2);
    EXPECT_DOUBLE_EQ(Thickness(2), 11.0);
    EXPECT_DOUBLE_EQ(Thickness(1), 12.0);
    const auto& vps = m_pProject->m_Viewpoints.m_Viewpoints;
    EXPECT_EQ(vps[1].m_nFloor, 2);
    EXPECT_EQ(vps[2].m_nFloor, 1);
    // The top floor cannot go higher: no step is taken.
    const int before = m_pCore->m_pUndoManager->GetCurrentIndex();
    m_pCore->SwapCurrentFloorWithNextFloor(true);
    EXPECT_EQ(m_pCore->m_pUndoManager->GetCurrentIndex(), before);
}

TEST_F(CoreFloors, GoingToAFloorOutOfRangeChangesNothing)
{
    MakeThreeFloors();
    EXPECT_FALSE(m_pCore->GoToFloor(3));
    EXPECT_FALSE(m_pCore->GoToFloor(-1));
    EXPECT_EQ(m_pProject->m_nCurrentFloor, 0);
}

class CoreNewFloor : public AppCoreTest
{
protected:
    // A 500 x 300 room cut in two by an inner wall at x = 250, with a window
    // in the left outer wall and a door in the inner wall.
    void SetUp() override
    {
        CHmFloor* f = Floor();
        f->m_Walls.SetAsBasicRect(500, 300, 10, 250);
        CHmWall* inner = f->m_Walls.GetNewWall(&m_nInner);
        inner->Set(250, 0, 250, 300, CHmWall::ALIGN_CENTER, 10, 250, 250, true, false);
        f->m_Walls.m_bBasicRect = false;
        f->m_Walls.RebuildWalls();
        CHmPart* window = AddPart(0, 100, 7);
        window->m_bSnapToWall = true;
        window->m_nAttachedWall = 1;  // the left wall of the rectangle
        window->m_bSelected = true;
        CHmPart* door = AddPart(250, 100, 6);
        door->m_bSnapToWall = true;
        door->m_nAttachedWall = m_nInner;
        AddPart(100, 100);  // a free-standing object
        f->m_Annotations.m_Items.emplace_back();
        f->m_sBkgScan = "/scans/plan.png";
        f->m_BkgScanRect = CHmDRect(0, 0, 100, 100);
        f->m_PrintArea = CHmDRect(1, 2, 3, 4);
    }
    int Used(CHmFloor* f, int type)
    {
        int n = 0;
        for (const CHmPart& p : f->m_Parts)
            n += p.m_bUsed && p.m_nType == type;
        return n;
    }
    int m_nInner = -1;
};

TEST_F(CoreNewFloor, ANewFloorKeepsOnlyWallObjectsAndAsksAboutInnerWalls)
{
    m_pCore->AddNewFloor();
    ASSERT_EQ(m_pProject->GetFloorCount(), 2u);
    EXPECT_EQ(m_pProject->m_nCurrentFloor, 1);
    CHmFloor* upper = m_pProject->m_Floors[1];
    EXPECT_EQ(upper->GetUsedPartCount(), 2);
    for (const CHmPart& p : upper->m_Parts)
        EXPECT_FALSE(p.m_bSelected);
    EXPECT_TRUE(upper->m_Annotations.m_Items.empty());
    EXPECT_TRUE(upper->m_sBkgScan.IsEmpty());
    EXPECT_EQ(upper->m_BkgScanRect, CHmDRect());
    EXPECT_EQ(upper->m_PrintArea, CHmDRect(1, 2, 3, 4));
    // Not answered Yes: every wall stays.
    ASSERT_EQ(m_Host.MsgBoxes().size(), 1u);
    EXPECT_EQ(upper->m_Walls.GetWallCount(), 5);
    EXPECT_EQ(Used(upper, 6), 1);
}

TEST_F(CoreNewFloor, RemovingInnerWallsOfANewFloorTakesTheirDoorsAndKeepsOuterWindows)
{
    m_Host.QueueMsgBoxAnswer(HM_MSG_YES);
    m_pCore->AddNewFloor();
    CHmFloor* upper = m_pProject->m_Floors[1];
    // The outer walls cut at x = 250 are joined back into the four of the rectangle.
    EXPECT_EQ(upper->m_Walls.GetWallCount(), 4);
    EXPECT_EQ(Used(upper, 6), 0);
    EXPECT_EQ(Used(upper, 7), 1);
    EXPECT_EQ(m_pCore->m_nFirstSelected, -1);
    // The floor below is untouched.
    EXPECT_EQ(m_pProject->m_Floors[0]->m_Walls.GetWallCount(), 5);
    EXPECT_EQ(Used(m_pProject->m_Floors[0], 6), 1);
}

TEST_F(CoreNewFloor, AFloorStillTheInitialRectangleAsksNothing)
{
    Floor()->m_Walls.SetAsBasicRect(500, 300, 10, 250);
    m_pCore->AddNewFloor();
    EXPECT_TRUE(m_Host.MsgBoxes().empty());
    EXPECT_EQ(m_pProject->GetFloorCount(), 2u);
}

TEST_F(AppCoreTest, RebuildingTheRoomTruncatesMarginsAndFollowsTheZoom)
{
    m_pProject->m_Margins = CHmDRect(60, 61, 62, 63);
    m_pCore->m_dZoom = 0.55;
    m_pCore->RebuildRoom();
    EXPECT_EQ(m_pCore->m_nLeftMarginPix, 33);
    EXPECT_EQ(m_pCore->m_nTopMarginPix, 33);
    EXPECT_EQ(m_pCore->m_nRightMarginPix, 34);
    EXPECT_EQ(m_pCore->m_nBottomMarginPix, 34);
    EXPECT_DOUBLE_EQ(m_pCore->m_dRoundingZoom, 0.55);
}

TEST_F(AppCoreTest, RebuildingTheRoomPlacesTheSelectionHandlesAtTheNewZoom)
{
    CHmPart* part = AddPart(100, 50);
    part->m_dWidth = 40;
    part->m_dHeight = 20;
    m_pCore->SetSelection(0, false);
    // How far apart the handles lie across: the object's width at the zoom,
    // plus the handles' own fixed offsets.
    auto spread = [this] {
        int lo = INT_MAX, hi = INT_MIN;
        for (const CHmSelSymbol& s : m_pCore->m_Selection.m_Symbols)
        {
            lo = std::min(lo, s.m_Pos.x);
            hi = std::max(hi, s.m_Pos.x);
        }
        return hi - lo;
    };
    m_pCore->m_dZoom = 1.0;
    m_pCore->RebuildRoom();
    ASSERT_FALSE(m_pCore->m_Selection.m_Symbols.empty());
    const int before = spread();
    m_pCore->m_dZoom = 2.0;
    m_pCore->RebuildRoom();
    EXPECT_NEAR(spread() - before, 40, 2) << "the 40 wide object is 40 pixels wider at zoom 2";
}

TEST_F(AppCoreTest, OnATouchDeviceTheRoundingZoomSnapsToTheLadder)
{
    m_Host.SetTouchOnlyDevice(true);
    m_pProject->m_dBaseZoom = 1.0;
    m_pCore->m_dZoom = 1.2;
    m_pCore->RebuildRoom();
    EXPECT_DOUBLE_EQ(m_pCore->m_dRoundingZoom, 1.3333);
    // Every candidate more than ten times the zoom away: the zoom itself.
    m_pProject->m_dBaseZoom = 1e6;
    m_pCore->m_dZoom = 1e-3;
    m_pCore->RebuildRoom();
    EXPECT_DOUBLE_EQ(m_pCore->m_dRoundingZoom, 1e-3);
}
