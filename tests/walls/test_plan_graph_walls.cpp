// Walls kept in step with the plan graph: cutting walls where the plan has
// vertices on them, joining collinear neighbours again, and the canonical
// wall order. The cases are the ones where a wrong cut or join changes the
// building: slopes, look boundaries, kinks and corners.

#include <gtest/gtest.h>

#include "walls/PlanGraphWalls.h"
#include "test_floorplan_support.h"

namespace
{
CHmWall* Add(CHmTestFloor& f, double x1, double y1, double x2, double y2, double h1 = 250.0, double h2 = 250.0)
{
    CHmWall* w = f.walls.GetNewWall(nullptr);
    w->Set(x1, y1, x2, y2, CHmWall::ALIGN_CENTER, 10.0, h1, h2, true, false);
    return w;
}
} // namespace

TEST(PlanGraphWalls, AWallCrossedByTwoWallsBecomesThreePiecesKeepingItsSlope)
{
    CHmTestFloor f;
    Add(f, 0, 100, 300, 100, 200.0, 300.0);  // sloped from 200 to 300
    Add(f, 100, 0, 100, 200);
    Add(f, 200, 0, 200, 200);
    f.walls.RebuildWalls();
    CHmFloorPlan plan;
    f.Build(plan);

    EXPECT_TRUE(HM_SplitWallsToEdges(f.walls, plan));
    // Each crossing wall is cut in two as well: 3 + 2 + 2 pieces.
    ASSERT_EQ(f.walls.GetWallCount(), 7);
    std::vector<const CHmWall*> pieces;
    for (const CHmWall& w : f.walls.m_Walls)
        if (w.m_Start.y == 100.0 && w.m_End.y == 100.0)
            pieces.push_back(&w);
    ASSERT_EQ(pieces.size(), 3u);
    // Wall 0 keeps its index with one of the pieces; the others are appended.
    EXPECT_EQ(f.walls.m_Walls[0].m_Start.y, 100.0);
    for (const CHmWall* w : pieces)
    {
        EXPECT_NEAR(w->m_dStartZHeight, 200.0 + w->m_Start.x / 3.0, 1e-9);
        EXPECT_NEAR(w->m_dEndZHeight, 200.0 + w->m_End.x / 3.0, 1e-9);
    }
}

TEST(PlanGraphWalls, AWallSpannedByItsOnlyEdgeIsLeftExactlyAsItWas)
{
    CHmTestFloor f;
    Add(f, 0.1, 0.2, 300.3, 0.2);
    f.walls.RebuildWalls();
    CHmFloorPlan plan;
    f.Build(plan);
    EXPECT_FALSE(HM_SplitWallsToEdges(f.walls, plan));
    ASSERT_EQ(f.walls.GetWallCount(), 1);
    EXPECT_EQ(f.walls.m_Walls[0].m_Start.x, 0.1);
    EXPECT_EQ(f.walls.m_Walls[0].m_End.x, 300.3);
}

TEST(PlanGraphWalls, AZeroLengthWallDisappearsWhenWallsAreSplit)
{
    CHmTestFloor f;
    Add(f, 0, 0, 300, 0);
    Add(f, 50, 50, 50, 50);
    f.walls.RebuildWalls();
    CHmFloorPlan plan;
    f.Build(plan);
    EXPECT_TRUE(HM_SplitWallsToEdges(f.walls, plan));
    EXPECT_EQ(f.walls.GetWallCount(), 1);
}

struct SJoinCase
{
    const char* name;
    double angleEnd;  // y of the second wall's far end (0: straight on)
    int appear2;      // side look of the second wall
    double h2far;     // far height of the second wall
    bool joined;
};

class PlanGraphJoin : public testing::TestWithParam<SJoinCase>
{
};

TEST_P(PlanGraphJoin, CollinearWallsOfOneBuildJoinAtATwoEdgeVertex)
{
    const SJoinCase& c = GetParam();
    CHmTestFloor f;
    // One slope: 200 at x = 0, 250 at x = 100, 300 at x = 200.
    Add(f, 0, 0, 100, 0, 200.0, 250.0);
    Add(f, 100, 0, 200, c.angleEnd, 250.0, c.h2far);
    f.walls.m_Walls[0].m_nAppear1 = f.walls.m_Walls[0].m_nAppear2 = 0;
    f.walls.m_Walls[1].m_nAppear1 = 0;
    f.walls.m_Walls[1].m_nAppear2 = c.appear2;
    f.walls.RebuildWalls();
    CHmFloorPlan plan;
    f.Build(plan);
    EXPECT_EQ(HM_ConnectEdgesToWalls(f.walls, plan, 2, nullptr), c.joined) << c.name;
    if (c.joined)
    {
        ASSERT_EQ(f.walls.GetWallCount(), 1);
        EXPECT_EQ(f.walls.m_Walls[0].m_Start, CHmDPoint(0, 0));
        EXPECT_EQ(f.walls.m_Walls[0].m_End, CHmDPoint(200, 0));
        EXPECT_DOUBLE_EQ(f.walls.m_Walls[0].m_dEndZHeight, c.h2far);
    }
    else
        EXPECT_EQ(f.walls.GetWallCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanGraphJoin,
    testing::Values(SJoinCase{"straight, same look, one slope", 0.0, 0, 300.0, true},
                    SJoinCase{"slope kink within 0.001", 0.0, 0, 300.0005, true},
                    SJoinCase{"different side look", 0.0, 1, 300.0, false},
                    SJoinCase{"height kink", 0.0, 0, 260.0, false},
                    SJoinCase{"turn of more than one degree", 3.0, 0, 300.0, false}),
    [](const testing::TestParamInfo<SJoinCase>& info) { return std::to_string(info.index); });

TEST(PlanGraphWalls, APointListLimitsJoiningToThoseVertices)
{
    CHmTestFloor f;
    Add(f, 0, 0, 100, 0);
    Add(f, 100, 0, 200, 0);
    Add(f, 200, 0, 300, 0);
    f.walls.RebuildWalls();
    CHmFloorPlan plan;
    f.Build(plan);
    const std::vector<CHmDPoint> only{CHmDPoint(200, 0)};
    EXPECT_TRUE(HM_ConnectEdgesToWalls(f.walls, plan, 0, &only));
    ASSERT_EQ(f.walls.GetWallCount(), 2);
    EXPECT_EQ(f.walls.m_Walls[0].m_End, CHmDPoint(100, 0));
}

TEST(PlanGraphWalls, SortingOrdersByStartYThenStartXThenEndY)
{
    CHmTestFloor f;
    Add(f, 50, 10, 50, 90);
    Add(f, 0, 10, 0, 40);
    Add(f, 0, 10, 0, 20);
    Add(f, 0, 0, 100, 0);
    HM_SortWalls(f.walls);
    ASSERT_EQ(f.walls.GetWallCount(), 4);
    EXPECT_EQ(f.walls.m_Walls[0].m_Start, CHmDPoint(0, 0));
    EXPECT_EQ(f.walls.m_Walls[1].m_End, CHmDPoint(0, 20));
    EXPECT_EQ(f.walls.m_Walls[2].m_End, CHmDPoint(0, 40));
    EXPECT_EQ(f.walls.m_Walls[3].m_Start, CHmDPoint(50, 10));
}
