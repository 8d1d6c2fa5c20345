// Wall dimensioning writes new objects into the user's floor, so its faults
// are stored in the project: wrong segment lengths between openings, lines of
// no length between objects sharing an edge, and (for walls whose lines have
// no length or no distance to move) infinities or NaN in positions. The cases
// use a lone wall of 400 along x so the expected numbers can be read off, and
// the temporary lines that split a wall at the pointer.

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "editors/WallEditor.h"
#include "objects/Parts.h"
#include "support/TestHost.h"
#include "walls/FloorPlan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

class WallDimLines : public ::testing::Test
{
protected:
    WallDimLines() : m_pCore(HM_GetCore()) {}

    CHmFloor* Floor() { return m_pCore->m_pProject->GetFloor(); }
    CHmFloorPlan* Plan() { return m_pCore->m_pFloorPlan; }

    // One wall from (100, 50) to (500, 50), thickness 20, no room.
    int AddWall(int alignment = CHmWall::ALIGN_CENTER)
    {
        Floor()->m_Walls.m_Walls.clear();
        Floor()->m_Walls.m_bBasicRect = false;
        int index = -1;
        CHmWall* wall = Floor()->m_Walls.GetNewWall(&index);
        wall->Set(100, 50, 500, 50, alignment, 20, 250, 250, true, false);
        Floor()->m_Walls.RebuildWalls();
        Plan()->CreatePlan(Floor(), m_pCore->m_pProject->m_nUnit);
        return index;
    }
    // A window (or a door) snapped to the wall whose extent along it starts at `from`.
    void AddWindow(int wall, double from, double width, int type = 7)
    {
        CHmPart* window = Floor()->GetNewObject(nullptr, true);
        window->m_bUsed = true;
        window->m_nType = static_cast<int16_t>(type);
        window->m_bSnapToWall = true;
        window->m_nAttachedWall = wall;
        window->m_dPosX = 100 + from;
        window->m_dPosY = 50;
        window->m_dWidth = width;
        window->m_dHeight = 20;
    }
    std::vector<const CHmPart*> Lines() const
    {
        std::vector<const CHmPart*> lines;
        for (const CHmPart& part : m_pCore->m_pProject->GetFloor()->m_Parts)
            if (part.m_bUsed && part.m_nType == 10)
                lines.push_back(&part);
        return lines;
    }

    CHmTestHost m_Host;
    CHmScopedFreshSingletons m_Fresh;
    CHmAppCore* m_pCore;
};

TEST_F(WallDimLines, AWallWithADoorGetsOneLinePerGapAndTheOverallLineOneWidthOut)
{
    const int wall = AddWall();
    AddWindow(wall, 100, 90, 6);
    CHmWallEditor::DimensionWall(Floor(), Plan(), wall, 1.0, 1, true, 1);
    const std::vector<const CHmPart*> lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    const CHmPart& overall = *lines[0];
    const double w = overall.m_dWidth;
    ASSERT_GT(w, 0.0);
    EXPECT_DOUBLE_EQ(overall.m_dHeight, 400.0);
    // Centred wall: the first line stands half the thickness plus a width off
    // the wall's line, the overall one a further width out.
    EXPECT_NEAR(overall.m_dPosX, 100.0, 1e-9);
    EXPECT_NEAR(overall.m_dPosY, 50.0 + 10.0 + 2 * w, 1e-9);
    const double lengths[] = {100, 90, 210};
    const double starts[] = {100, 200, 290};
    for (int i = 0; i < 3; ++i)
    {
        const CHmPart& segment = *lines[static_cast<size_t>(i + 1)];
        EXPECT_DOUBLE_EQ(segment.m_dHeight, lengths[i]) << i;
        EXPECT_NEAR(segment.m_dPosX, starts[i], 1e-9) << i;
        EXPECT_NEAR(segment.m_dPosY, 60.0 + w, 1e-9) << i;
        EXPECT_DOUBLE_EQ(segment.m_dRotation, 270.0);
        EXPECT_EQ(segment.m_nAppTag, 1);
        EXPECT_EQ(segment.m_nAttachedWall, wall);
    }
}

TEST_F(WallDimLines, ObjectsSharingAnEdgeGiveNoLineOfNoLength)
{
    const int wall = AddWall();
    AddWindow(wall, 100, 90);
    AddWindow(wall, 190, 60);
    CHmWallEditor::DimensionWall(Floor(), Plan(), wall, 1.0, 1, true, 0);
    std::vector<double> lengths;
    for (const CHmPart* line : Lines())
        lengths.push_back(line->m_dHeight);
    EXPECT_EQ(lengths, (std::vector<double>{400, 100, 90, 60, 150}));
}

TEST_F(WallDimLines, WithoutObjectsOnlyTheOverallLineIsAdded)
{
    const int wall = AddWall();
    AddWindow(wall, 100, 90);
    CHmWallEditor::DimensionWall(Floor(), Plan(), wall, 1.0, 1, false, 1);
    ASSERT_EQ(Lines().size(), 1u);
    CHmWallEditor::DimensionWall(Floor(), Plan(), -1, 1.0, 1, true, 1);
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(WallDimLines, ALineWithNoLengthOrNoDistanceWritesNoNaN)
{
    // Custom alignment without offset and no room: the line stands on the
    // wall's start, so there is no direction to move it out in.
    const int wall = AddWall(CHmWall::ALIGN_CUSTOM);
    AddWindow(wall, 100, 90);
    CHmWallEditor::DimensionWall(Floor(), Plan(), wall, 1.0, 1, true, 1);
    // A wall whose cached length is zero: segments would be placed by their
    // share of nothing.
    Floor()->m_Walls.m_Walls[0].m_dLength = 0.0;
    CHmWallEditor::DimensionWall(Floor(), Plan(), wall, 1.0, 1, true, 1);
    const std::vector<const CHmPart*> lines = Lines();
    ASSERT_GE(lines.size(), 5u);
    for (const CHmPart* line : lines)
    {
        EXPECT_TRUE(std::isfinite(line->m_dPosX));
        EXPECT_TRUE(std::isfinite(line->m_dPosY));
        EXPECT_TRUE(std::isfinite(line->m_dHeight));
    }
    EXPECT_NEAR(lines[0]->m_dPosX, 100.0, 1e-9);
    EXPECT_NEAR(lines[0]->m_dPosY, 50.0, 1e-9);
}

TEST_F(WallDimLines, AnAngleOfAWallAlongAnAxisDisappears)
{
    struct SCase
    {
        double x2, y2;
        bool used;
    };
    for (const SCase c : {SCase{500, 50, false}, SCase{100, 450, false}, SCase{446.41016, 250, true}})
    {
        Floor()->m_Walls.m_Walls.clear();
        int wall = -1;
        Floor()->m_Walls.GetNewWall(&wall)->Set(100, 50, c.x2, c.y2, 1, 20, 250, 250, true, false);
        Floor()->m_Walls.RebuildWalls();
        const int index = CHmWallEditor::AddDimAngle(Floor(), "~", wall, 1);
        CHmPart* angle = Floor()->SafeGetPart(index);
        EXPECT_EQ(angle->m_nType, 14);
        EXPECT_EQ(angle->m_nSubType, 1);
        CHmWallEditor::RepositionDimAngle(angle, Floor(), Plan());
        EXPECT_EQ(angle->m_bUsed, c.used) << c.x2 << " " << c.y2;
    }
}

TEST_F(WallDimLines, ALineIsFoundByCaptionEvenWhenNoLongerInUse)
{
    const int wall = AddWall();
    const int index = CHmWallEditor::AddDimLine(Floor(), "Width", wall, 4, 1.0, 1);
    Floor()->SafeGetPart(index)->m_bUsed = false;
    EXPECT_EQ(CHmWallEditor::GetDimLine(Floor(), "Width"), index);
    EXPECT_EQ(CHmWallEditor::GetDimLine(Floor(), "Depth"), -1);
}

TEST_F(WallDimLines, ALineInADarkRoomIsWhiteAndTurnsBlackOutsideIt)
{
    Floor()->m_Walls.SetAsBasicRect(500, 300, 10, 250);
    Floor()->m_Walls.RebuildWalls();
    Plan()->CreatePlan(Floor(), m_pCore->m_pProject->m_nUnit);
    ASSERT_EQ(Plan()->m_Rooms.size(), 1u);
    Plan()->m_Rooms[0].m_FloorAppearance.m_Material1.m_nColor = 0x303030;
    const int index = CHmWallEditor::AddDimLine(Floor(), "~", 0, 0, 1.0, 1);
    CHmPart* line = Floor()->SafeGetPart(index);
    // Wall 0 runs along the top; its room side faces down into the room.
    CHmWallEditor::RepositionDimLine(line, Floor(), Plan(), true, true);
    EXPECT_EQ(line->m_clLineColor, 0xFFFFFFu);
    EXPECT_EQ(line->m_clTextColor, 0xFFFFFFu);
    line->m_dPosY = -200;
    line->InvalidateCache();
    CHmWallEditor::UpdateDimLineColor(line, Floor(), Plan());
    EXPECT_EQ(line->m_clLineColor, 0u);
    line->m_dPosY = 100;
    Plan()->m_Rooms[0].m_FloorAppearance.m_Material1.m_nColor = 0xE0E0E0;
    line->InvalidateCache();
    CHmWallEditor::UpdateDimLineColor(line, Floor(), Plan());
    EXPECT_EQ(line->m_clTextColor, 0u);
}

TEST_F(WallDimLines, SplittingBeyondTheWallsEndMeasuresToTheProjectedPoint)
{
    const int wall = AddWall();
    m_pCore->m_dZoom = 2.0;
    CHmWallEditor editor;
    // (600, 70) in plan units, beyond the end at x = 500.
    editor.AddSplitWallDimLines(Floor(), Plan(), wall, 1.0, 1, CHmDPoint(1200, 140));
    ASSERT_TRUE(editor.m_bTempDimLines);
    ASSERT_EQ(editor.m_TempDimLines.size(), 2u);
    const CHmPart* first = Floor()->SafeGetPart(editor.m_TempDimLines[0]);
    const CHmPart* second = Floor()->SafeGetPart(editor.m_TempDimLines[1]);
    EXPECT_NEAR(first->m_dHeight, 500.0, 1e-9);
    EXPECT_NEAR(second->m_dHeight, 100.0, 1e-9);
    EXPECT_NEAR(second->m_dPosX, 600.0, 1e-9);
    EXPECT_DOUBLE_EQ(second->m_dRotation, first->m_dRotation);
    EXPECT_EQ(first->m_nAppTag, 0);

    // A second split reuses the two lines.
    const std::vector<int> before = editor.m_TempDimLines;
    editor.AddSplitWallDimLines(Floor(), Plan(), wall, 1.0, 1, CHmDPoint(600, 140));
    EXPECT_EQ(editor.m_TempDimLines, before);
    EXPECT_NEAR(first->m_dHeight + second->m_dHeight, 400.0, 1e-9);

    editor.DeleteTempDimLines(Floor(), true);
    EXPECT_FALSE(editor.m_bTempDimLines);
    EXPECT_TRUE(editor.m_TempDimLines.empty());
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(m_Host.CallCount("DrawRoom"), 1);
}

} // namespace
