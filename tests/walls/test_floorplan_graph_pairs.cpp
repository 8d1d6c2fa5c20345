// The plan graph of a floor whose walls cross in many places comes out
// exactly as the plain pass over every pair of edges in list order makes it:
// the same vertices and edges, in the same order. The plan's own look-ups
// (the vertex index, the grid of edges) only skip what cannot match, so any
// difference here is a crossing, split or vertex they lost or added.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "test_floorplan_support.h"

namespace
{

// The graph as the plain pass builds it, by positions in its own lists.
struct SPairsGraph
{
    struct SEdge
    {
        int first, second, wall;
    };
    std::vector<CHmDPoint> vertices;
    std::vector<SEdge> edges;

    int AddVertex(double x, double y)
    {
        for (size_t i = 0; i < vertices.size(); ++i)
            if (std::abs(vertices[i].x - x) < 1e-7 && std::abs(vertices[i].y - y) < 1e-7)
                return static_cast<int>(i);
        vertices.emplace_back(x, y);
        return static_cast<int>(vertices.size()) - 1;
    }
    bool Joined(int a, int b) const
    {
        for (const SEdge& e : edges)
            if ((e.first == a && e.second == b) || (e.first == b && e.second == a))
                return true;
        return false;
    }

    explicit SPairsGraph(const CHmRoomWalls& walls)
    {
        for (size_t i = 0; i < walls.m_Walls.size(); ++i)
        {
            const CHmWall& w = walls.m_Walls[i];
            if (!(w.m_dLength > 0.0))
                continue;
            const int a = AddVertex(w.m_Start.x, w.m_Start.y);
            const int b = AddVertex(w.m_End.x, w.m_End.y);
            if (a == b || Joined(a, b))
                continue;
            edges.push_back({a, b, static_cast<int>(i)});
        }
        auto split = [&](size_t k, int w) {
            edges.push_back({w, edges[k].second, edges[k].wall});
            edges[k].second = w;
        };
        for (size_t i = 0; i < edges.size(); ++i)
            for (size_t j = i + 1; j < edges.size(); ++j)
            {
                const CHmDPoint p1 = vertices[static_cast<size_t>(edges[i].first)];
                const CHmDPoint p2 = vertices[static_cast<size_t>(edges[i].second)];
                const CHmDPoint p3 = vertices[static_cast<size_t>(edges[j].first)];
                const CHmDPoint p4 = vertices[static_cast<size_t>(edges[j].second)];
                CHmDPoint x;
                if (!CHmFloorPlan::EdgeCrossing(p1, p2, p3, p4, x))
                    continue;
                if (x != p1 && x != p2)
                {
                    const int w = AddVertex(x.x, x.y);
                    if (w != edges[i].first && w != edges[i].second && !Joined(w, edges[i].second))
                        split(i, w);
                }
                if (x != p3 && x != p4)
                {
                    const int w = AddVertex(x.x, x.y);
                    if (w != edges[j].first && w != edges[j].second && !Joined(w, edges[j].second))
                        split(j, w);
                }
            }
    }
};

// Rows of walls a tenth of their length apart, two of three slanted so that
// each crosses a dozen of its neighbours (the layout of a large plan's
// benchmark); long walls across all rows; walls that run along others,
// overlap them or end on them; ends that lie within the plan's tolerance of
// each other and just beyond it; a wall of no length.
std::vector<SHmTestWall> CrossingFloor()
{
    std::vector<SHmTestWall> walls;
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 60; ++k)
        {
            const double x = k * 10.0, y = row * 400.0;
            walls.push_back({x, y, x + (k % 3 == 0 ? 0.0 : 150.0), y + 300.0, 8.0 + k % 5});
        }
    walls.push_back({-20, 150, 600, 150});
    walls.push_back({-20, 1000, 600, 700});
    walls.push_back({-20, -10, 600, 1100});
    walls.push_back({100, 0, 100, 300});       // along a wall of the first row
    walls.push_back({100, 100, 100, 500});     // overlapping it and reaching the next row
    walls.push_back({0, 300, 450, 300});       // the row's tops end on it
    walls.push_back({0, 300.00000005, 450, 300.00000005});  // within the tolerance of that one
    walls.push_back({0, 300.000002, 450, 300.000002});      // just beyond it
    walls.push_back({37.123456, 37.654321, 37.123456, 37.654321});
    walls.push_back({233.333333, -50, 233.333333, 1250});
    return walls;
}

TEST(FloorPlanGraphPairs, CrossingWallsGiveTheGraphOfThePlainPassOverEveryPair)
{
    CHmTestFloor floor;
    floor.SetWalls(CrossingFloor());
    CHmFloorPlan plan;
    floor.Build(plan);
    const SPairsGraph expected(floor.walls);

    ASSERT_GT(expected.edges.size(), 1800u);  // the fixture does cross a lot
    ASSERT_EQ(plan.m_Vertices.size(), expected.vertices.size());
    for (size_t i = 0; i < expected.vertices.size(); ++i)
    {
        ASSERT_EQ(plan.m_Vertices[i]->x, expected.vertices[i].x) << "vertex " << i;
        ASSERT_EQ(plan.m_Vertices[i]->y, expected.vertices[i].y) << "vertex " << i;
    }
    ASSERT_EQ(plan.m_Edges.size(), expected.edges.size());
    auto indexOf = [&](const CHmPlanVertex* v) {
        for (size_t i = 0; i < plan.m_Vertices.size(); ++i)
            if (plan.m_Vertices[i] == v)
                return static_cast<int>(i);
        return -1;
    };
    for (size_t k = 0; k < expected.edges.size(); ++k)
    {
        const CHmPlanEdge* e = plan.m_Edges[k];
        EXPECT_EQ(indexOf(e->m_pFirst), expected.edges[k].first) << "edge " << k;
        EXPECT_EQ(indexOf(e->m_pSecond), expected.edges[k].second) << "edge " << k;
        EXPECT_EQ(e->m_nWall, expected.edges[k].wall) << "edge " << k;
        EXPECT_EQ(e->m_nIndex, static_cast<int>(k));
    }
    // Every edge hangs at both its ends, once.
    size_t ends = 0;
    for (const CHmPlanVertex* v : plan.m_Vertices)
        ends += v->m_Edges.size();
    EXPECT_EQ(ends, 2 * plan.m_Edges.size());
    EXPECT_GT(plan.m_Rooms.size(), 500u);
}

} // namespace

namespace
{
// FNV-1a over the rooms and outer regions as traced: each one's vertices
// (to the hundredth, where the plan rounds crossings), its edges' walls and
// its straight runs' ids, in the order the tracing gives them.
struct SDigest
{
    uint64_t h = 1469598103934665603ull;
    void Add(int64_t v)
    {
        for (int b = 0; b < 8; ++b)
        {
            h ^= static_cast<uint64_t>(v >> (8 * b)) & 0xFFu;
            h *= 1099511628211ull;
        }
    }
    void Add(const CHmFloorRegion& r)
    {
        Add(static_cast<int64_t>(r.m_Vertices.size()));
        for (const CHmPlanVertex* v : r.m_Vertices)
        {
            Add(std::llround(v->x * 100.0));
            Add(std::llround(v->y * 100.0));
        }
        for (int w : r.m_EdgeWalls)
            Add(w);
        for (int id : r.m_SegmentIds)
            Add(id);
    }
};
} // namespace

// The rooms and outer regions of the same floor, in their order, as the
// tracing gave them before its start candidates were ranked from the edges'
// ends themselves (the digest was taken from that tracing).
TEST(FloorPlanGraphPairs, CrossingWallsGiveTheRoomsTheyGaveBefore)
{
    CHmTestFloor floor;
    floor.SetWalls(CrossingFloor());
    CHmFloorPlan plan;
    floor.Build(plan);
    SDigest rooms, outer;
    for (const CHmFloorRegion& r : plan.m_Rooms)
        rooms.Add(r);
    for (const CHmFloorRegion& r : plan.m_OuterRegions)
        outer.Add(r);
    EXPECT_EQ(plan.m_Rooms.size(), 622u);
    EXPECT_EQ(plan.m_OuterRegions.size(), 1u);
    EXPECT_EQ(rooms.h, 14543870291447480587ull);
    EXPECT_EQ(outer.h, 11127691596497370473ull);
}

// The outlines alone, as the walls' straight runs are told from them, are
// those of the whole plan: the same rooms and outer regions in the same
// order, and the same runs.
TEST(FloorPlanGraphPairs, RoomOutlinesAreThoseOfTheWholePlan)
{
    std::vector<SHmTestWall> walls = CrossingFloor();
    for (const SHmTestWall& w : HmTestRectWalls(1000, 0, 1400, 300))
        walls.push_back(w);
    walls.push_back({1000, 150, 1200, 150});  // a spur into the room
    CHmTestFloor floor;
    floor.SetWalls(walls);
    CHmFloorPlan whole, outlines;
    floor.Build(whole);
    outlines.CreateRoomOutlines(floor.Source());
    auto same = [](const std::vector<CHmFloorRegion>& a, const std::vector<CHmFloorRegion>& b) {
        SDigest da, db;
        for (const CHmFloorRegion& r : a)
            da.Add(r);
        for (const CHmFloorRegion& r : b)
            db.Add(r);
        return a.size() == b.size() && da.h == db.h;
    };
    EXPECT_TRUE(same(whole.m_Rooms, outlines.m_Rooms));
    EXPECT_TRUE(same(whole.m_OuterRegions, outlines.m_OuterRegions));
    EXPECT_EQ(outlines.m_OuterRegions.size(), 2u);

    std::vector<int> runs;
    floor.walls.ResetSnapSegments(&whole);
    for (const CHmWall& w : floor.walls.m_Walls)
        runs.push_back(w.m_nSnapSegment);
    floor.walls.ResetSnapSegments(&outlines);
    for (size_t i = 0; i < runs.size(); ++i)
        ASSERT_EQ(floor.walls.m_Walls[i].m_nSnapSegment, runs[i]) << "wall " << i;
    EXPECT_GT(std::count_if(runs.begin(), runs.end(), [](int id) { return id != 0; }), 200);
}
