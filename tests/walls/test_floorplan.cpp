// The plan graph and the tracing of rooms and outer regions.

#include <gtest/gtest.h>

#include <pthread.h>

#include <cmath>

#include "test_floorplan_support.h"

namespace
{

struct SGraphCase
{
    const char* name;
    std::vector<SHmTestWall> walls;
    // An outer region belongs to a connected group of walls, so the ring inside a room brings a
    // second one. In these rows a lone straight wall brings none, while an open corner does.
    size_t vertices, edges, rooms, outer;
};

// Takes the first list by value, so the caller's stays as it was, and appends the second, so wall
// i of the first keeps index i.
std::vector<SHmTestWall> Concat(std::vector<SHmTestWall> a, const std::vector<SHmTestWall>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(FloorPlanGraph, ShapesGiveTheirVerticesEdgesAndRegions)
{
    // The counts fit rooms = edges - vertices + connected groups. The split rectangle has 4
    // corners and 2 feet of the middle wall, and its top and bottom are cut in two: 7 - 6 + 1 = 2
    // rooms. The ring inside a room has two groups: 8 - 8 + 2 = 2.
    const std::vector<SGraphCase> cases = {
        {"single wall", {{0, 0, 100, 0}}, 2, 1, 0, 0},
        {"wall with coinciding ends", {{50, 50, 50, 50}}, 1, 0, 0, 0},
        {"same wall twice", {{0, 0, 100, 0}, {100, 0, 0, 0}}, 2, 1, 0, 0},
        {"open corner", {{0, 0, 100, 0}, {100, 0, 100, 80}}, 3, 2, 0, 1},
        {"X crossing", {{0, 0, 100, 100}, {0, 100, 100, 0}}, 5, 4, 0, 1},
        {"rectangle", HmTestRectWalls(0, 0, 400, 300), 4, 4, 1, 1},
        {"rectangle split by a middle wall", Concat(HmTestRectWalls(0, 0, 400, 300), {{200, 0, 200, 300}}), 6, 7, 2,
         1},
        {"2x2 grid of crossing walls",
         Concat(HmTestRectWalls(0, 0, 400, 300), {{200, 0, 200, 300}, {0, 150, 400, 150}}), 9, 12, 4, 1},
        {"free wall inside a room", Concat(HmTestRectWalls(0, 0, 400, 300), {{100, 100, 300, 100}}), 6, 5, 1, 1},
        {"ring inside a room", Concat(HmTestRectWalls(0, 0, 400, 300), HmTestRectWalls(100, 100, 200, 200)), 8, 8, 2,
         2},
    };
    for (const SGraphCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CHmTestFloor floor;
        floor.SetWalls(c.walls);
        CHmFloorPlan plan;
        floor.Build(plan);
        EXPECT_EQ(plan.m_Vertices.size(), c.vertices);
        EXPECT_EQ(plan.m_Edges.size(), c.edges);
        EXPECT_EQ(plan.m_Rooms.size(), c.rooms);
        EXPECT_EQ(plan.m_OuterRegions.size(), c.outer);
        // Every vertex lists each of its edges once, sorted by angle.
        for (const CHmPlanVertex* v : plan.m_Vertices)
        {
            // The wall with coinciding ends leaves a vertex without edges; the angle loop below
            // starts at 1 and so compares nothing there.
            ASSERT_EQ(v->m_Edges.size(), static_cast<size_t>(v->m_nDegree));
            for (size_t k = 1; k < v->m_Angles.size(); ++k)
                EXPECT_LE(v->m_Angles[k - 1], v->m_Angles[k]);
        }
    }
}

TEST(FloorPlanGraph, RectangleRoomStartsTopLeftAndRunsClockwise)
{
    CHmTestFloor floor;
    // Listed in an order that does not start at the top-left corner.
    floor.SetWalls({{0, 300, 400, 300}, {400, 0, 400, 300}, {0, 0, 0, 300}, {0, 0, 400, 0}});
    CHmFloorPlan plan;
    floor.Build(plan);
    ASSERT_EQ(plan.m_Rooms.size(), 1u);
    EXPECT_EQ(plan.m_nComponentCount, 1);
    // With y growing downwards this order is clockwise: along the top, down the right side, back
    // along the bottom.
    const std::vector<CHmDPoint> expected = {{0, 0}, {400, 0}, {400, 300}, {0, 300}};
    EXPECT_EQ(HmTestCycle(plan.m_Rooms[0]), expected);
    // Entry k is the wall between vertex k and the next one, by its place in the list above: the
    // top is wall 3, the right side 1, the bottom 0 and the left side 2.
    EXPECT_EQ(plan.m_Rooms[0].m_EdgeWalls, (std::vector<int>{3, 1, 0, 2}));
    EXPECT_FALSE(plan.m_Rooms[0].m_bOuter);
    EXPECT_TRUE(plan.m_OuterRegions[0].m_bOuter);
}

TEST(FloorPlanGraph, OpenCornerOuterRegionGoesOutAndBack)
{
    CHmTestFloor floor{{0, 0, 100, 0}, {100, 0, 100, 80}};
    CHmFloorPlan plan;
    floor.Build(plan);
    ASSERT_EQ(plan.m_OuterRegions.size(), 1u);
    // Both sides of the two walls face the same region, so the walk takes four steps over three
    // vertices: the corner (100, 0) comes up twice, the free ends once.
    const std::vector<CHmDPoint> expected = {{0, 0}, {100, 0}, {100, 80}, {100, 0}};
    EXPECT_EQ(HmTestCycle(plan.m_OuterRegions[0]), expected);
}

TEST(FloorPlanGraph, CrossingWallsAreSplitAtARoundedSharedVertex)
{
    // The lines cross at (8.571428..., 1.428571...).
    CHmTestFloor floor{{0, 0, 60, 10}, {0, 10, 10, 0}};
    CHmFloorPlan plan;
    floor.Build(plan);
    CHmPlanVertex* x = plan.FindVertex(8.57, 1.43);
    ASSERT_NE(x, nullptr);
    // Crossings are rounded to hundredths before they become a vertex, so an exact compare holds;
    // unrounded, x would be 60 / 7.
    EXPECT_EQ(x->x, 8.57);
    EXPECT_EQ(x->y, 1.43);
    EXPECT_EQ(x->m_nDegree, 4);
    // Both halves of each wall keep the wall's index and angle.
    int perWall[2] = {0, 0};
    for (const CHmPlanEdge* e : plan.m_Edges)
    {
        ASSERT_TRUE(e->m_nWall == 0 || e->m_nWall == 1);
        ++perWall[e->m_nWall];
        // The angle is the wall's own, not one measured again from the halves: the rounded vertex
        // gives the first half a slope of 1.43 / 8.57 = 0.16686, where the wall has 10 / 60 =
        // 0.16667.
        EXPECT_EQ(e->m_dAngle, floor.walls.m_Walls[static_cast<size_t>(e->m_nWall)].m_dAngle);
        EXPECT_TRUE(e->m_pFirst == x || e->m_pSecond == x);
    }
    EXPECT_EQ(perWall[0], 2);
    EXPECT_EQ(perWall[1], 2);
}

TEST(FloorPlanGraph, TJunctionSplitsTheThroughWall)
{
    CHmTestFloor floor{{0, 0, 400, 0}, {150, 0, 150, 200}};
    CHmFloorPlan plan;
    floor.Build(plan);
    // Two pieces of the through wall, 0..150 and 150..400, plus the stem.
    ASSERT_EQ(plan.m_Edges.size(), 3u);
    CHmPlanVertex* foot = plan.FindVertex(150, 0);
    ASSERT_NE(foot, nullptr);
    EXPECT_EQ(foot->m_nDegree, 3);
    int pieces = 0;
    for (const CHmPlanEdge* e : plan.m_Edges)
        if (e->m_nWall == 0)
        {
            ++pieces;
            EXPECT_EQ(e->m_dAngle, 0.0);
        }
    EXPECT_EQ(pieces, 2);
}

TEST(FloorPlanGraph, SpurIsWalkedOutAndBackWithoutMakingARoom)
{
    // The top wall is split at the spur, as the wall editor keeps it.
    CHmTestFloor floor{{0, 0, 200, 0}, {200, 0, 400, 0}, {400, 0, 400, 300}, {0, 300, 400, 300},
                       {0, 0, 0, 300},   {200, 0, 200, 100}};
    CHmFloorPlan plan;
    floor.Build(plan);
    ASSERT_EQ(plan.m_Rooms.size(), 1u);
    const CHmFloorRegion& room = plan.m_Rooms[0];
    // The walk goes along the top to the spur, down one side of wall 5 and up the other, then
    // round the rest: seven steps for six walls, and still one room.
    const std::vector<int> walls = {0, 5, 5, 1, 2, 3, 4};
    EXPECT_EQ(room.m_EdgeWalls, walls);
    // A new straight run starts where the walk turns back at the free end.
    EXPECT_EQ(room.m_SegmentIds[1] + 1, room.m_SegmentIds[2]);
}

TEST(FloorPlanGraph, SegmentIdsFollowStraightRunsOfEqualWalls)
{
    struct
    {
        const char* name;
        double secondThickness;
        bool secondVisible;
        // Whether the two halves of the top side must share a run id. They lie on one line in each
        // row, but share it only when thickness and visibility agree.
        bool sameRun;
    } cases[] = {
        {"equal walls", 10, true, true},
        {"thicker wall", 20, true, false},
        {"invisible wall", 10, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CHmTestFloor floor;
        floor.SetWalls({{0, 0, 200, 0, 10},
                        {200, 0, 400, 0, c.secondThickness, c.secondVisible},
                        {400, 0, 400, 300},
                        {0, 300, 400, 300},
                        {0, 0, 0, 300}});
        CHmFloorPlan plan;
        floor.Build(plan);
        ASSERT_EQ(plan.m_Rooms.size(), 1u);
        const CHmFloorRegion& room = plan.m_Rooms[0];
        // Pins steps 0 and 1 to the two top walls; otherwise the ids compared below could belong
        // to other walls.
        ASSERT_EQ(room.m_EdgeWalls[0], 0);
        ASSERT_EQ(room.m_EdgeWalls[1], 1);
        EXPECT_EQ(room.m_SegmentIds[0] == room.m_SegmentIds[1], c.sameRun);
        // The corners always start new runs.
        EXPECT_NE(room.m_SegmentIds[1], room.m_SegmentIds[2]);
    }
}

TEST(FloorPlanGraph, RebuildingUnchangedWallsGivesTheSamePlan)
{
    CHmTestFloor floor;
    floor.SetWalls(Concat(HmTestRectWalls(0, 0, 400, 300), {{200, 0, 200, 300}, {0, 150, 400, 150}, {50, 50, 120, 90}}));
    CHmFloorPlan a, b;
    floor.Build(a);
    floor.Build(b);
    floor.Build(b);  // a second build on the same object starts afresh
    ASSERT_EQ(a.m_Vertices.size(), b.m_Vertices.size());
    for (size_t i = 0; i < a.m_Vertices.size(); ++i)
        EXPECT_EQ(a.m_Vertices[i]->GetPoint(), b.m_Vertices[i]->GetPoint());
    ASSERT_EQ(a.m_Rooms.size(), b.m_Rooms.size());
    for (size_t i = 0; i < a.m_Rooms.size(); ++i)
    {
        EXPECT_EQ(HmTestCycle(a.m_Rooms[i]), HmTestCycle(b.m_Rooms[i]));
        EXPECT_EQ(a.m_Rooms[i].m_EdgeWalls, b.m_Rooms[i].m_EdgeWalls);
        EXPECT_EQ(a.m_Rooms[i].m_SegmentIds, b.m_Rooms[i].m_SegmentIds);
    }
}

TEST(FloorPlanGraph, CopyOwnsItsGraph)
{
    CHmTestFloor floor;
    floor.SetWalls(Concat(HmTestRectWalls(0, 0, 400, 300), {{200, 0, 200, 300}}));
    // On the heap so that it can be destroyed before the checks: a pointer still leading into it
    // would not be found in the copy's own lists.
    auto* original = new CHmFloorPlan;
    floor.Build(*original);
    CHmFloorPlan copy(*original);
    const std::vector<CHmDPoint> firstCycle = HmTestCycle(original->m_Rooms[0]);
    delete original;

    ASSERT_EQ(copy.m_Rooms.size(), 2u);
    EXPECT_EQ(HmTestCycle(copy.m_Rooms[0]), firstCycle);
    // Compares addresses, not coordinates: the rooms must point at vertices the copy itself holds.
    for (const CHmFloorRegion& r : copy.m_Rooms)
        for (const CHmPlanVertex* v : r.m_Vertices)
            EXPECT_NE(std::find(copy.m_Vertices.begin(), copy.m_Vertices.end(), v), copy.m_Vertices.end());
    for (const CHmPlanVertex* v : copy.m_Vertices)
        for (const CHmPlanEdge* e : v->m_Edges)
            EXPECT_GE(copy.GetEdgeIdx(e), 0);
    EXPECT_NE(copy.FindVertex(200, 300), nullptr);
}

TEST(FloorPlanGraph, WallsWithBrokenCoordinatesAreLeftOut)
{
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    // Besides NaN and infinity, the fourth wall has finite ends 2e300 apart, and the square of
    // that length no longer fits a double.
    const std::vector<SHmTestWall> broken = {
        {nan, 0, 100, 0}, {0, inf, 100, 100}, {-inf, -inf, inf, inf}, {1e300, 1e300, -1e300, 1e300}, {0, 0, nan, nan}};
    for (const SHmTestWall& bad : broken)
    {
        SCOPED_TRACE(testing::Message() << bad.x1 << "," << bad.y1 << " " << bad.x2 << "," << bad.y2);
        CHmTestFloor floor;
        // Joints are not rebuilt, so the bad wall reaches the plan without passing through
        // RebuildWalls first. It comes last, behind the rectangle's four.
        floor.SetWalls(Concat(HmTestRectWalls(0, 0, 400, 300), {bad}), false);
        CHmFloorPlan plan;
        floor.Build(plan);
        ASSERT_EQ(plan.m_Rooms.size(), 1u);
        EXPECT_EQ(HmTestCycle(plan.m_Rooms[0]), (std::vector<CHmDPoint>{{0, 0}, {400, 0}, {400, 300}, {0, 300}}));
    }
}

// A single chain of walls is one connected group as deep as it is long.
void* BuildLongChain(void* arg)
{
    auto* result = static_cast<size_t*>(arg);
    CHmTestFloor floor;
    std::vector<SHmTestWall> chain;
    const int n = 60000;
    chain.reserve(n);
    // A zigzag: wall 0 goes from (0, 0) to (1, 1), wall 1 from there to (2, 0). Neighbours share
    // an end, so the chain has 60,001 vertices in one group.
    for (int i = 0; i < n; ++i)
        chain.push_back({double(i), double(i % 2), double(i + 1), double((i + 1) % 2)});
    floor.SetWalls(chain, false);
    CHmFloorPlan plan;
    floor.Build(plan);
    result[0] = static_cast<size_t>(plan.m_nComponentCount);
    result[1] = plan.m_OuterRegions.size();
    result[2] = plan.m_OuterRegions.empty() ? 0 : plan.m_OuterRegions[0].m_Vertices.size();
    return nullptr;
}

TEST(FloorPlanGraph, HugeConnectedFloorDoesNotExhaustTheStack)
{
    // A small stack makes a per-vertex recursion fail long before 60,000.
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    // 256 KiB over 60,001 vertices is about 4 bytes each, far less than a call frame needs.
    pthread_attr_setstacksize(&attr, 256 * 1024);
    size_t result[3] = {0, 0, 0};
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attr, BuildLongChain, result), 0);
    // The thread writes into the local result array, so the array must not be read or go out of
    // scope before the join.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    EXPECT_EQ(result[0], 1u);
    EXPECT_EQ(result[1], 1u);
    // The outer walk passes each of the 60,000 walls once on either side.
    EXPECT_EQ(result[2], 2u * 60000u);
}

} // namespace
