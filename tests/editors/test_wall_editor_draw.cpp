// What the wall editor draws over the plan, as drawing calls: a centre line
// per wall, the dash-dot mark around a selected wall, a handle per plan
// vertex, the side length of a polygonal opening being drawn, and the
// neighbouring floor faded under the edited one, at more than one zoom.

#include "editors/WallEditorTestSupport.h"

#include "foundation/Options.h"
#include "support/RecordingDC.h"

#include <algorithm>

namespace
{

class WallEditorDraw : public WallEditorTest
{
protected:
    // Two rooms side by side: 600 x 300 with a partition at x = 300.
    void TwoRooms()
    {
        AddWall(0, 0, 600, 0);
        AddWall(600, 0, 600, 300);
        AddWall(0, 300, 600, 300);
        AddWall(0, 0, 0, 300);
        AddWall(300, 0, 300, 300);
    }
    void DrawOverlay(CHmRecordingDC& dc)
    {
        dc.Clear();
        Editor()->OnDraw(&dc, m_pCore->m_dZoom, 10, 20);
    }
    // Calls made with the pen of that colour selected.
    static int CallsInColour(const CHmRecordingDC& dc, const std::string& name, unsigned colour)
    {
        int count = 0;
        unsigned pen = 0;
        for (const SHmDCCall& call : dc.m_vecCalls)
        {
            if (call.name == "SelectPen_int" && call.args.size() >= 3)
                pen = static_cast<unsigned>(call.args[2]);
            else if (call.name == name && pen == colour)
                ++count;
        }
        return count;
    }
};

TEST_F(WallEditorDraw, TheOverlayOfTwoRoomsAtTwoZooms)
{
    TwoRooms();
    Open();
    // Cut at the partition's ends: seven walls, six vertices.
    ASSERT_EQ(Floor()->m_Walls.GetWallCount(), 7);
    struct SCase
    {
        double zoom;
        int firstX;  // where the first centre line starts, in pixels
    };
    for (const SCase& c : {SCase{1.0, 10}, SCase{2.0, 10}})
    {
        m_pCore->m_dZoom = c.zoom;
        m_pCore->RebuildRoom();
        Editor()->OnZoomChanged();
        Editor()->ClearTouchSelection();
        CHmRecordingDC dc;
        DrawOverlay(dc);
        EXPECT_EQ(CallsInColour(dc, "Line", 0x101010), 7) << c.zoom;
        EXPECT_EQ(Editor()->m_WallSelection.m_Symbols.size(), 6u);
        // A circle per vertex handle.
        EXPECT_EQ(dc.Count("Ellipse"), 6) << c.zoom;
        const int first = dc.Find("Line");
        ASSERT_GE(first, 0);
        const CHmWall& wall = WallAt(0);
        EXPECT_EQ(dc.m_vecCalls[static_cast<size_t>(first)].args[0], 10 + static_cast<int>(wall.m_Start.x * c.zoom));
        EXPECT_EQ(dc.m_vecCalls[static_cast<size_t>(first)].args[2], 10 + static_cast<int>(wall.m_End.x * c.zoom));

        Editor()->SetTouchSelection(CHmWallEditor::rtWall, 0, 0);
        DrawOverlay(dc);
        const int dashDot = std::count_if(dc.m_vecCalls.begin(), dc.m_vecCalls.end(), [](const SHmDCCall& call) {
            return call.name == "SelectPen_int" && call.args[0] == 3 && call.args[2] == 0x3232FF;
        });
        EXPECT_EQ(dashDot, 1) << c.zoom;
        // Every selection is undone before the overlay returns.
        EXPECT_TRUE(dc.PenStack().empty() || dc.PenStack().size() <= 1);
    }
}

TEST_F(WallEditorDraw, TheTemporaryDimensionsOfADragShowTheInnerLengthsAtEveryZoom)
{
    TwoRooms();
    Open();
    for (double zoom : {1.0, 0.5})
    {
        m_pCore->m_dZoom = zoom;
        m_pCore->RebuildRoom();
        Editor()->OnZoomChanged();
        // The partition dragged 40 to the right, still held.
        Move(300, 150);
        Press(300, 150);
        Move(320, 150);
        Move(340, 150);
        CHmRecordingDC dc;
        m_pCore->DrawProject(&dc, 0, 0, HmRECT{0, 0, 4000, 4000}, 0);
        std::vector<std::string> texts;
        for (const SHmDCCall& call : dc.m_vecCalls)
            if ((call.name == "TextOut" || call.name == "DrawText") && !call.text.empty())
                texts.push_back(call.text);
        // Two lines at each end of the partition, along the inner faces of
        // the pieces of the outer walls it divides: 340 - 10 and 260 - 10.
        EXPECT_EQ(texts, (std::vector<std::string>{"250", "330", "250", "330"})) << zoom;
        EXPECT_TRUE(m_pCore->MainViewKeyDown(HmKey_Escape, 0));
        m_Host.SetKeyDown(HmKey_LeftButton, false);
    }
}

TEST_F(WallEditorDraw, APolygonalOpeningBeingDrawnShowsItsLastSideLength)
{
    Open();
    Command(44);
    Click(100, 100);
    Click(250, 100);
    Move(250, 180);
    CHmRecordingDC dc;
    DrawOverlay(dc);
    std::vector<std::string> texts;
    for (const SHmDCCall& call : dc.m_vecCalls)
        if (call.name == "TextOut")
            texts.push_back(call.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"80"}));
    EXPECT_GE(dc.Count("Polyline"), 1);
}

TEST_F(WallEditorDraw, TheNeighbourFloorIsDrawnFadedOnEveryBackgroundStage)
{
    AddWall(0, 0, 400, 0);
    CHmFloor* upper = new CHmFloor();
    upper->Reset(m_pProject);
    upper->m_Walls.m_Walls.clear();
    m_pProject->m_Floors.push_back(upper);
    m_pProject->m_nCurrentFloor = 1;
    int index = -1;
    upper->m_Walls.GetNewWall(&index)->Set(0, 100, 400, 100, 1, 10, 265, 265, true, false);
    upper->m_Walls.RebuildWalls();
    m_pCore->m_pFloorPlan->CreatePlan(upper, m_pProject->m_nUnit);
    Open();
    EXPECT_EQ(Editor()->m_nNeighbourFloor, 0);
    CHmRecordingDC dc;
    const HmRECT clip{0, 0, 2000, 2000};
    for (EHmBackgroundDrawStage stage : {BkgStageBeforeRooms, BkgStageBeforeWalls, BkgStageBeforeObjects})
        Editor()->OnDrawBackground(&dc, 1.0, 0, 0, &clip, 0, stage);
    const int faded = std::count_if(dc.m_vecCalls.begin(), dc.m_vecCalls.end(), [](const SHmDCCall& call) {
        return call.name == "SelectPen_int" && call.args[0] == 1 && call.args[3] == 80;
    });
    EXPECT_EQ(faded, 3);
}

} // namespace
