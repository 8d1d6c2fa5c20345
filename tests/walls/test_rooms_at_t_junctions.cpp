// Walls the wall editor never cut: files from elsewhere, older or edited by
// hand hold walls that run on through a junction where another wall ends on
// them or crosses them. The plan splits the wall line there, but the wall's
// corners belong to its real ends, so rooms, areas and 3D floors came out
// wrong. Rooms must come out as they do once the walls are cut at their
// junctions (what the wall editor does and every other room test assumes):
// each layout is built both ways and the regions compared, and the two-rooms
// fixture, whose middle wall ends on two uncut walls, is checked by its
// numbers.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/MyIniFile.h"
#include "support/TestHost.h"
#include "test_floorplan_support.h"
#include "walls/PlanGraphWalls.h"

namespace
{
constexpr double kTol = 1e-6;

bool Near(const CHmDPoint& a, const CHmDPoint& b)
{
    return std::abs(a.x - b.x) < kTol && std::abs(a.y - b.y) < kTol;
}

std::string Text(const std::vector<CHmDPoint>& pts)
{
    std::string s;
    for (const CHmDPoint& p : pts)
        s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ") ";
    return s;
}

// The same closed outline, whichever point it starts at.
void ExpectSameOutline(const std::vector<CHmDPoint>& given, const std::vector<CHmDPoint>& cut, const std::string& what)
{
    const size_t n = given.size();
    bool same = n == cut.size();
    if (same && n > 0)
    {
        same = false;
        for (size_t r = 0; r < n && !same; ++r)
        {
            same = true;
            for (size_t k = 0; k < n && same; ++k)
                same = Near(given[k], cut[(k + r) % n]);
        }
    }
    EXPECT_TRUE(same) << what << "\n  as given: " << Text(given) << "\n  cut:      " << Text(cut);
}

// The offset at which region b's boundary repeats region a's, or -1.
int CycleOffset(const CHmFloorRegion& a, const CHmFloorRegion& b)
{
    const std::vector<CHmDPoint> pa = HmTestCycle(a), pb = HmTestCycle(b);
    const size_t n = pa.size();
    if (n == 0 || n != pb.size())
        return -1;
    for (size_t r = 0; r < n; ++r)
    {
        bool same = true;
        for (size_t k = 0; k < n && same; ++k)
            same = pa[k] == pb[(k + r) % n];
        if (same)
            return static_cast<int>(r);
    }
    return -1;
}

void ExpectSameRegions(const std::vector<CHmFloorRegion>& given, const CHmRoomWalls& givenWalls,
                       const std::vector<CHmFloorRegion>& cut, const CHmRoomWalls& cutWalls, const std::string& what)
{
    ASSERT_EQ(given.size(), cut.size()) << what;
    for (size_t i = 0; i < given.size(); ++i)
    {
        const CHmFloorRegion& g = given[i];
        const CHmFloorRegion* c = nullptr;
        int offset = -1;
        for (const CHmFloorRegion& candidate : cut)
            if ((offset = CycleOffset(g, candidate)) >= 0)
            {
                c = &candidate;
                break;
            }
        ASSERT_NE(c, nullptr) << what << ": region " << i << " has no match: " << Text(HmTestCycle(g));
        const std::string region = what + ", region " + std::to_string(i);

        // One inner corner per boundary edge, so they pair up edge by edge.
        const size_t n = g.m_Vertices.size();
        ASSERT_EQ(g.m_InnerPolygon.m_Points.size(), n) << region;
        ASSERT_EQ(c->m_InnerPolygon.m_Points.size(), n) << region;
        for (size_t k = 0; k < n; ++k)
            EXPECT_TRUE(Near(g.m_InnerPolygon.m_Points[k],
                             c->m_InnerPolygon.m_Points[(k + static_cast<size_t>(offset)) % n]))
                << region << ", inner corner " << k << "\n  as given: " << Text(g.m_InnerPolygon.m_Points)
                << "\n  cut:      " << Text(c->m_InnerPolygon.m_Points);
        EXPECT_NEAR(g.m_InnerPolygon.GetArea(), c->m_InnerPolygon.GetArea(), kTol) << region;
        EXPECT_EQ(g.m_InnerPolygon.m_Bezier, c->m_InnerPolygon.m_Bezier) << region;

        ExpectSameOutline(g.m_OutlinePolygon.m_Points, c->m_OutlinePolygon.m_Points, region + ", outline");
        ASSERT_EQ(g.m_NoHolesPolygons.size(), c->m_NoHolesPolygons.size()) << region;
        for (size_t p = 0; p < g.m_NoHolesPolygons.size(); ++p)
            ExpectSameOutline(g.m_NoHolesPolygons[p].m_Points, c->m_NoHolesPolygons[p].m_Points,
                              region + ", floor piece");
        EXPECT_NEAR(g.GetAreaWithoutHoles(), c->GetAreaWithoutHoles(), kTol) << region;

        // The outline through the wall lines, which the 3D floors and ceilings use.
        CHmDPolygon gs, cs;
        g.TransformToSimplePolygon(gs, &givenWalls, -1.0, nullptr);
        c->TransformToSimplePolygon(cs, &cutWalls, -1.0, nullptr);
        ExpectSameOutline(gs.m_Points, cs.m_Points, region + ", simple outline");

        // The corners still name the user's walls, not the pieces.
        for (int id : g.m_InnerPolygon.m_EdgeWalls)
            if (id != -1)
                EXPECT_LT(id & 0xFFFF, givenWalls.GetWallCount()) << region;
    }
}

struct SLayout
{
    const char* name;
    std::vector<SHmTestWall> walls;
    size_t rooms;
    std::function<void(CHmRoomWalls&)> shape = nullptr;  // before the joints are built
};

std::vector<SHmTestWall> RectAnd(std::vector<SHmTestWall> more, double thickness = 10.0)
{
    std::vector<SHmTestWall> walls = HmTestRectWalls(0, 0, 400, 300, thickness);
    walls.insert(walls.end(), more.begin(), more.end());
    return walls;
}

// The middle wall (index 4) bends to the right.
void BendWallFour(CHmRoomWalls& walls)
{
    CHmWall& w = walls.m_Walls[4];
    w.m_bCurved = true;
    w.m_dBezAngle1 = -40.0;
    w.m_dBezAngle2 = 220.0;
    w.RecalculateProperites();
}

const SLayout kLayouts[] = {
    {"a wall across a rectangle, ending on the middles of two walls", RectAnd({{200, 0, 200, 300, 20}}), 2},
    {"a junction on one side only, the wall across cut at the other",
     {{0, 0, 400, 0}, {0, 300, 200, 300}, {200, 300, 400, 300}, {0, 0, 0, 300}, {400, 0, 400, 300},
      {200, 0, 200, 300}},
     2},
    {"a free-ending wall from the middle of a wall into the room", RectAnd({{200, 0, 200, 150}}), 1},
    {"a wall standing out from the middle of a wall", RectAnd({{200, 0, 200, -100}}), 1},
    {"a cross of two walls inside a rectangle", RectAnd({{200, 0, 200, 300}, {0, 150, 400, 150, 14}}), 4},
    {"two walls crossing with nothing around", {{0, 0, 400, 300}, {0, 300, 400, 0}}, 0},
    {"a wall across close to a corner", RectAnd({{30, 0, 30, 300}}), 2},
    {"a free-ending wall close to a corner", RectAnd({{0, 20, 150, 20}}), 1},
    {"a slanting wall between two walls' middles", RectAnd({{100, 0, 300, 300, 16}}), 2},
    {"thick outer walls and a thin wall across", RectAnd({{150, 0, 150, 300, 6}}, 30), 2},
    {"an invisible dividing wall", RectAnd({{200, 0, 200, 300, 10, false}}), 2},
    {"a curved wall between the middles of two walls", RectAnd({{200, 0, 200, 300}}), 2, BendWallFour},
};

void PrintTo(const SLayout& layout, std::ostream* out)
{
    *out << layout.name;
}

class RoomsAtUncutJunctions : public ::testing::TestWithParam<SLayout>
{
};

TEST_P(RoomsAtUncutJunctions, AreTheRoomsOfTheWallsCutThere)
{
    const SLayout& layout = GetParam();
    CHmTestFloor given;
    given.SetWalls(layout.walls, false);
    if (layout.shape)
        layout.shape(given.walls);
    given.walls.RebuildWalls();
    CHmFloorPlan givenPlan;
    given.Build(givenPlan);

    CHmTestFloor cut;
    cut.walls = given.walls;
    ASSERT_TRUE(HM_SplitWallsToEdges(cut.walls, givenPlan)) << "the layout has no uncut junction";
    cut.walls.RebuildWalls();
    CHmFloorPlan cutPlan;
    cut.Build(cutPlan);

    EXPECT_EQ(givenPlan.m_Rooms.size(), layout.rooms);
    ExpectSameRegions(givenPlan.m_Rooms, given.walls, cutPlan.m_Rooms, cut.walls, layout.name);
    ExpectSameRegions(givenPlan.m_OuterRegions, given.walls, cutPlan.m_OuterRegions, cut.walls,
                      std::string(layout.name) + " (outside)");
    EXPECT_NEAR(givenPlan.GetArea(), cutPlan.GetArea(), kTol);
    EXPECT_NEAR(givenPlan.GetOuterArea(), cutPlan.GetOuterArea(), kTol);
}

INSTANTIATE_TEST_SUITE_P(Layouts, RoomsAtUncutJunctions, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<SLayout>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

// The two-rooms fixture: an 800 x 400 rectangle of 20 thick walls standing
// outside its lines (top and left on side B, bottom and right on side A of
// their lines, so every inner face lies on the line) and a centred 20 thick
// wall at x = 400 from the top wall to the bottom wall, neither of them cut.
TEST(RoomsAtUncutJunctions, TheTwoRoomsFixtureHasTwoRoomsBetweenTheWallFaces)
{
    CHmTestHost host;
    CHmIniFileReader reader(CHmString(VELLOMAR_TEST_DATA "/project-two-rooms.vep"), 65001);
    ASSERT_TRUE(reader.IsOpened());
    CHmTestFloor floor;
    bool more = reader.Start();
    while (more && !(reader.m_sSectionName == "RoomWalls"))
        more = reader.ReadSection(nullptr);
    ASSERT_TRUE(more);
    reader.ReadSection(&floor.walls);
    ASSERT_EQ(floor.walls.GetWallCount(), 5);
    floor.walls.RebuildWalls();
    const std::vector<CHmWall> before = floor.walls.m_Walls;

    CHmFloorPlan plan;
    floor.Build(plan);
    ASSERT_EQ(plan.m_Rooms.size(), 2u);
    const CHmFloorRegion& left = plan.m_Rooms[plan.FindRegion({100, 100})];
    const CHmFloorRegion& right = plan.m_Rooms[plan.FindRegion({700, 100})];
    ASSERT_NE(&left, &right);
    EXPECT_EQ(left.m_InnerPolygon.m_Points, (std::vector<CHmDPoint>{{0, 0}, {390, 0}, {390, 400}, {0, 400}}));
    EXPECT_EQ(right.m_InnerPolygon.m_Points, (std::vector<CHmDPoint>{{410, 0}, {800, 0}, {800, 400}, {410, 400}}));
    for (const CHmFloorRegion* r : {&left, &right})
    {
        EXPECT_DOUBLE_EQ(r->m_InnerPolygon.GetArea(), 390.0 * 400.0);
        EXPECT_DOUBLE_EQ(r->GetAreaWithoutHoles(), 390.0 * 400.0);
    }
    EXPECT_DOUBLE_EQ(plan.GetArea(), 2 * 390.0 * 400.0);

    // Outside: along the outer faces, and the slab under it through the wall
    // lines, the junctions included.
    ASSERT_EQ(plan.m_OuterRegions.size(), 1u);
    const CHmFloorRegion& outer = plan.m_OuterRegions[0];
    EXPECT_EQ(outer.m_InnerPolygon.m_Points,
              (std::vector<CHmDPoint>{{-20, -20}, {400, -20}, {820, -20}, {820, 420}, {400, 420}, {-20, 420}}));
    ASSERT_EQ(outer.m_NoHolesPolygons.size(), 1u);
    EXPECT_EQ(outer.m_NoHolesPolygons[0].m_Points,
              (std::vector<CHmDPoint>{{0, 0}, {400, 0}, {800, 0}, {800, 400}, {400, 400}, {0, 400}}));
    EXPECT_DOUBLE_EQ(plan.GetOuterArea(), 840.0 * 440.0);

    // Finding the rooms leaves the user's walls as they were.
    ASSERT_EQ(floor.walls.m_Walls.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
    {
        EXPECT_EQ(floor.walls.m_Walls[i].m_Start, before[i].m_Start);
        EXPECT_EQ(floor.walls.m_Walls[i].m_End, before[i].m_End);
    }
}
} // namespace
