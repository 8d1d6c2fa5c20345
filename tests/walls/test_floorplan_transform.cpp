// Moving, scaling, turning and mirroring a plan with its walls, and the
// surfaces of all rooms at once.

#include <gtest/gtest.h>

#include <functional>

#include "document/Floor.h"
#include "editors/WallEditor.h"
#include "test_floorplan_support.h"

namespace
{

// Two rooms side by side, one wall per plan edge (as the wall editor leaves
// them): left 0..200, right 200..400, both 0..300.
std::vector<SHmTestWall> TwoRoomWalls()
{
    // By index: top 0 and 1, bottom 2 and 3, outer sides 4 and 5, and 6 the shared wall at x =
    // 200.
    return {{0, 0, 200, 0},   {200, 0, 400, 0},   {0, 300, 200, 300}, {200, 300, 400, 300},
            {0, 0, 0, 300},   {400, 0, 400, 300}, {200, 0, 200, 300}};
}

CHmAppearance Colour(unsigned c)
{
    CHmAppearance a;
    a.m_Material1.m_nColor = c;
    return a;
}

CHmFloorRegion& RoomAt(CHmFloorPlan& plan, double x, double y)
{
    // A negative index means no room there. The expectation then records the failure and room 0
    // stands in, so the test goes on; with no rooms at all, at() throws. The returned reference
    // points into the plan's list and lasts until that list is rebuilt.
    const int i = plan.FindRegion(CHmDPoint(x, y));
    EXPECT_GE(i, 0) << "no room at " << x << "," << y;
    return plan.m_Rooms.at(static_cast<size_t>(i < 0 ? 0 : i));
}

TEST(PlanTransform, TransformedPlanStoresRoomsThatTheTransformedWallsFindAgain)
{
    // The plan and the walls get the same transform; the definitions the
    // plan stores must name the rooms the walls give after a rebuild, and
    // the right name must land on the right room.
    struct Case
    {
        const char* name;
        // The same transform in three forms: for one wall, for the plan and for a single point.
        // The last tells where a room's middle must end up.
        std::function<void(CHmWall&)> wall;
        std::function<void(CHmFloorPlan&)> plan;
        std::function<CHmDPoint(CHmDPoint)> point;
    };
    // In the 30 degree row q is the lambda's own copy, so Rotate turns it in place and the comma
    // operator hands it back.
    const Case cases[] = {
        {"move", [](CHmWall& w) { w.Move(12.345, -7.5); }, [](CHmFloorPlan& p) { p.Move(12.345, -7.5, 3); },
         [](CHmDPoint q) { return CHmDPoint(q.x + 12.345, q.y - 7.5); }},
        {"scale", [](CHmWall& w) { w.Scale(1.5, 0.5, 2); }, [](CHmFloorPlan& p) { p.Scale(1.5, 0.5, 2); },
         [](CHmDPoint q) { return CHmDPoint(q.x * 1.5, q.y * 0.5); }},
        {"rotate 90", [](CHmWall& w) { w.Rotate(90); }, [](CHmFloorPlan& p) { p.Rotate(90, false); },
         [](CHmDPoint q) { return CHmDPoint(-q.y, q.x); }},
        {"rotate -90", [](CHmWall& w) { w.Rotate(-90); }, [](CHmFloorPlan& p) { p.Rotate(-90, false); },
         [](CHmDPoint q) { return CHmDPoint(q.y, -q.x); }},
        {"rotate 30", [](CHmWall& w) { w.Rotate(30); }, [](CHmFloorPlan& p) { p.Rotate(30, false); },
         [](CHmDPoint q) { return q.Rotate(30), q; }},
        {"mirror top-bottom", [](CHmWall& w) { w.Mirror(true); }, [](CHmFloorPlan& p) { p.Mirror(true, false); },
         [](CHmDPoint q) { return CHmDPoint(q.x, -q.y); }},
        {"mirror left-right", [](CHmWall& w) { w.Mirror(false); }, [](CHmFloorPlan& p) { p.Mirror(false, false); },
         [](CHmDPoint q) { return CHmDPoint(-q.x, q.y); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CHmTestFloor floor;
        floor.SetWalls(TwoRoomWalls());
        CHmFloorPlan before;
        floor.Build(before);
        ASSERT_EQ(before.m_Rooms.size(), 2u);
        // The two rooms get different names and floor colours at their old places, so a swap of
        // the two would show.
        RoomAt(before, 100, 150).m_sName = "Kitchen";
        RoomAt(before, 100, 150).m_FloorAppearance = Colour(0x0000FF);
        RoomAt(before, 300, 150).m_sName = "Hall";
        RoomAt(before, 300, 150).m_FloorAppearance = Colour(0x00FF00);
        before.m_OuterRegions.at(0).m_WallAppearance = Colour(0x123456);

        c.plan(before);
        // Saved after the plan's transform: taken earlier, the definitions would describe the
        // rooms at their old places, while the next build looks for them at the new ones.
        floor.definitions = before.Save();
        for (CHmWall& w : floor.walls.m_Walls)
            c.wall(w);
        floor.walls.RebuildWalls();
        CHmFloorPlan after;
        // A fresh plan gets names and colours only through floor.definitions, so a match below
        // shows that the saved rooms were found.
        floor.Build(after);

        ASSERT_EQ(after.m_Rooms.size(), 2u);
        // The kitchen's middle (100, 150) goes to (112.345, 142.5) in the move and to (-150, 100)
        // in rotate 90.
        const CHmDPoint k = c.point(CHmDPoint(100, 150));
        const CHmDPoint h = c.point(CHmDPoint(300, 150));
        EXPECT_EQ(RoomAt(after, k.x, k.y).m_sName, CHmString("Kitchen"));
        EXPECT_EQ(RoomAt(after, k.x, k.y).m_FloorAppearance.m_Material1.m_nColor, 0x0000FFu);
        EXPECT_EQ(RoomAt(after, h.x, h.y).m_sName, CHmString("Hall"));
        EXPECT_EQ(RoomAt(after, h.x, h.y).m_FloorAppearance.m_Material1.m_nColor, 0x00FF00u);
        ASSERT_EQ(after.m_OuterRegions.size(), 1u);
        EXPECT_EQ(after.m_OuterRegions[0].m_WallAppearance.m_Material1.m_nColor, 0x123456u);
    }
}

TEST(PlanTransform, MoveAndScaleRoundToHundredthsAndVerticesAreFoundAtTheirNewPlaces)
{
    CHmTestFloor floor(
        {{0, 0, 400, 0}, {400, 0, 400, 300}, {0, 300, 400, 300}, {0, 0, 0, 300}});
    CHmFloorPlan plan;
    floor.Build(plan);
    // In x, 400.004 goes back to 400; in y, 10.005 goes up to 10.01 and 310.005 to 310.01.
    plan.Move(0.004, 10.005, 99);
    EXPECT_NE(plan.FindVertex(400, 10.01), nullptr);
    EXPECT_NE(plan.FindVertex(0, 310.01), nullptr);
    EXPECT_EQ(plan.FindVertex(400, 0), nullptr);  // nothing left at the old place

    // Works on the rounded coordinates: 10.01 * 2 = 20.02, where the unrounded 10.005 would give
    // 20.01. 400 / 3 becomes 133.33.
    plan.Scale(1.0 / 3.0, 2, 1);
    EXPECT_NE(plan.FindVertex(133.33, 20.02), nullptr);
    EXPECT_NE(plan.FindVertex(0, 620.02), nullptr);
}

TEST(PlanTransform, ScaleTakesFloorTilesAndMouldingsAlongButNotCeilingsOrWalls)
{
    CHmTestFloor floor;
    floor.SetWalls(HmTestRectWalls(0, 0, 400, 300));
    CHmFloorPlan plan;
    floor.Build(plan);
    for (auto* list : {&plan.m_Rooms, &plan.m_OuterRegions})
        for (CHmFloorRegion& r : *list)
        {
            for (CHmAppearance* a : {&r.m_FloorAppearance, &r.m_CeilingAppearance, &r.m_WallAppearance})
            {
                a->m_nTiling = 1;
                a->m_dTileWidth = 30;
                a->m_dTileHeight = 20;
            }
            r.m_BaseMolding.m_dHeight = 8;
            r.m_BaseMolding.m_dDepth = 2;
            r.m_CrownMolding.m_dHeight = 5;
            r.m_CrownMolding.m_dDepth = 3;
        }
    // Floor tile width goes by the first factor, 30 * 2 = 60, and tile height by the second, 20 *
    // 3 = 60. Moulding heights go by the third, 8 * 0.5 = 4, and depths by 2, so 3 becomes 6.
    plan.Scale(2, 3, 0.5);
    for (auto* list : {&plan.m_Rooms, &plan.m_OuterRegions})
        for (const CHmFloorRegion& r : *list)
        {
            SCOPED_TRACE(r.m_bOuter ? "outer" : "room");
            EXPECT_DOUBLE_EQ(r.m_FloorAppearance.m_dTileWidth, 60);
            EXPECT_DOUBLE_EQ(r.m_FloorAppearance.m_dTileHeight, 60);
            EXPECT_DOUBLE_EQ(r.m_CeilingAppearance.m_dTileWidth, 30);
            EXPECT_DOUBLE_EQ(r.m_WallAppearance.m_dTileWidth, 30);
            EXPECT_DOUBLE_EQ(r.m_BaseMolding.m_dHeight, 4);
            EXPECT_DOUBLE_EQ(r.m_BaseMolding.m_dDepth, 4);
            EXPECT_DOUBLE_EQ(r.m_CrownMolding.m_dHeight, 2.5);
            EXPECT_DOUBLE_EQ(r.m_CrownMolding.m_dDepth, 6);
        }
}

TEST(PlanTransform, RotateToOriginKeepsThePlanInThePositiveQuarter)
{
    CHmTestFloor floor;
    floor.SetWalls(HmTestRectWalls(0, 0, 400, 300));
    for (int degrees : {90, -90, 270, 180})
    {
        SCOPED_TRACE(degrees);
        CHmFloorPlan plan;
        floor.Build(plan);
        plan.Rotate(degrees, true);
        double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
        for (const CHmPlanVertex* v : plan.m_Vertices)
        {
            minX = std::min(minX, v->x);
            minY = std::min(minY, v->y);
            maxX = std::max(maxX, v->x);
            maxY = std::max(maxY, v->y);
        }
        // A quarter turn swaps the sides, 400 x 300 becoming 300 x 400. The remainder of -90 is
        // -90 and that of 270 is 90, neither of them 0; 180 gives 0 and keeps the sides.
        const bool quarter = degrees % 180 != 0;
        EXPECT_EQ(CHmDRect(minX, minY, maxX, maxY), CHmDRect(0, 0, quarter ? 300 : 400, quarter ? 400 : 300));
    }
}

TEST(PlanTransform, RotateTurnsEdgeAnglesAndKeepsEdgesStartingLikeTheirWalls)
{
    // Angles stay above -90 and go up to 90. A sum outside that is turned by 180 and the ends are
    // swapped: 45 + 90 = 135 becomes -45, and 0 - 90 = -90 becomes 90. -45 + 90 = 45 is inside and
    // keeps its ends.
    const struct
    {
        int degrees;
        double oldAngle;
        double newAngle;
        bool swapped;
    } cases[] = {
        {90, 0, 90, false},  {90, 90, 0, true},   {90, 45, -45, true}, {90, -45, 45, false},
        {-90, 0, 90, true},  {180, 30, 30, true}, {30, 0, 30, false},  {-30, 0, -30, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.degrees << " on " << c.oldAngle);
        CHmFloorPlan plan;
        CHmPlanVertex* a = plan.AddVertex(plan.m_Vertices, 0, 0);
        CHmPlanVertex* b = plan.AddVertex(plan.m_Vertices, 100, 0);
        // The edge lies flat whatever angle it is given, so the expected result comes from turning
        // the stored angle, not from measuring the ends again.
        plan.m_Edges.push_back(new CHmPlanEdge(a, b, c.oldAngle, 0));
        plan.Rotate(c.degrees, false);
        EXPECT_DOUBLE_EQ(plan.m_Edges[0]->m_dAngle, c.newAngle);
        EXPECT_EQ(plan.m_Edges[0]->m_pFirst, c.swapped ? b : a);
    }
}

TEST(PlanTransform, MirrorReversesEveryCycleAndEdge)
{
    CHmTestFloor floor;
    floor.SetWalls(HmTestRectWalls(0, 0, 400, 300));
    for (bool vertical : {false, true})
    {
        SCOPED_TRACE(vertical);
        CHmFloorPlan plan;
        floor.Build(plan);
        const std::vector<CHmDPoint> room = HmTestCycle(plan.m_Rooms.at(0));
        const std::vector<CHmDPoint> outer = HmTestCycle(plan.m_OuterRegions.at(0));
        const std::vector<int> walls = plan.m_Rooms[0].m_EdgeWalls;
        CHmPlanEdge* e = plan.m_Edges.at(0);
        CHmPlanVertex* first = e->m_pFirst;
        const double angle = e->m_dAngle;
        plan.Mirror(vertical, false);
        // Mirroring alone would make a clockwise cycle run anticlockwise; reversing the order
        // restores it. Left-right, the room (0, 0), (400, 0), (400, 300), (0, 300) becomes (0,
        // 300), (-400, 300), (-400, 0), (0, 0).
        auto mirrored = [&](std::vector<CHmDPoint> c) {
            for (CHmDPoint& p : c)
                (vertical ? p.y : p.x) = -(vertical ? p.y : p.x);
            std::reverse(c.begin(), c.end());
            return c;
        };
        EXPECT_EQ(HmTestCycle(plan.m_Rooms[0]), mirrored(room));
        EXPECT_EQ(HmTestCycle(plan.m_OuterRegions[0]), mirrored(outer));
        EXPECT_EQ(plan.m_Rooms[0].m_EdgeWalls, walls);
        // The edge object stays and its ends change places: what was first is now second.
        EXPECT_EQ(e->m_pSecond, first);
        EXPECT_DOUBLE_EQ(e->m_dAngle, angle - 180);
    }

    // To the origin: the smallest coordinates become 0.
    CHmTestFloor offset;
    offset.SetWalls(HmTestRectWalls(100, 50, 500, 350));
    CHmFloorPlan plan;
    offset.Build(plan);
    // x from 100..500 turns into -500..-100 and is shifted by 500 to 0..400; y is not mirrored,
    // but moves from 50..350 to 0..300.
    plan.Mirror(false, true);
    EXPECT_NE(plan.FindVertex(0, 0), nullptr);
    EXPECT_NE(plan.FindVertex(400, 300), nullptr);
    EXPECT_EQ(plan.FindVertex(-100, 50), nullptr);
}

// ---- Surfaces of all rooms -------------------------------------------------------

TEST(PlanSurfaces, CommonAppearanceOnlyWhenEveryRegionAgrees)
{
    CHmFloorPlan empty;
    // A marker colour: if it is still there after a call, nothing was written to out.
    CHmAppearance out = Colour(0xABCDEF);
    // With no regions there is no look to report, so the answer is false rather than an empty
    // agreement.
    EXPECT_FALSE(empty.IsCommonSurfaceAppearance(&out, CHmFloorRegion::SURFACE_FLOOR));
    EXPECT_EQ(out.m_Material1.m_nColor, 0xABCDEFu);

    CHmTestFloor floor;
    floor.SetWalls(TwoRoomWalls());
    CHmFloorPlan plan;
    floor.Build(plan);
    for (CHmFloorRegion& r : plan.m_Rooms)
        r.m_CeilingAppearance = Colour(0x112233);
    plan.m_Rooms[1].m_FloorAppearance = Colour(0x445566);
    plan.m_OuterRegions[0].m_WallAppearance = Colour(0x778899);

    EXPECT_TRUE(plan.IsCommonSurfaceAppearance(&out, CHmFloorRegion::SURFACE_CEILING));
    EXPECT_EQ(out.m_Material1.m_nColor, 0x112233u);
    // Back to the marker, since the call before wrote the ceiling's colour.
    out = Colour(0xABCDEF);
    EXPECT_FALSE(plan.IsCommonSurfaceAppearance(&out, CHmFloorRegion::SURFACE_FLOOR));
    EXPECT_EQ(out.m_Material1.m_nColor, 0xABCDEFu);
    // Outer walls are asked of the outer regions, not of the rooms.
    EXPECT_TRUE(plan.IsCommonSurfaceAppearance(&out, CHmFloorRegion::SURFACE_OUTER_WALLS));
    EXPECT_EQ(out.m_Material1.m_nColor, 0x778899u);

    EXPECT_FALSE(plan.IsFloorTexturePresent());
    // One tiled room is enough, and it is the second, so looking at the first alone would miss it.
    plan.m_Rooms[1].m_FloorAppearance.m_nTiling = 1;
    EXPECT_TRUE(plan.IsFloorTexturePresent());
}

// A whole floor with two rooms and its plan, for changes that must reach both the regions' looks
// and the wall sides. Tests set the regions' looks through left and right and read the walls back
// through FacingColours.
class PlanSurfaceChange : public testing::Test
{
protected:
    void SetUp() override
    {
        // With both lists empty, wall indexes match TwoRoomWalls, and the appearance indexes start
        // from nothing.
        floor.m_Walls.m_Walls.clear();
        floor.m_Walls.m_Appearances.clear();
        for (const SHmTestWall& w : TwoRoomWalls())
            floor.m_Walls.GetNewWall(nullptr)->Set(w.x1, w.y1, w.x2, w.y2, CHmWall::ALIGN_CENTER, 10, 250, 250,
                                                   true, false);
        floor.m_Walls.RebuildWalls();
        plan.CreatePlan(&floor, -1);
        // A fatal failure here keeps gtest from running the test body, so left and right are not
        // used while still null.
        ASSERT_EQ(plan.m_Rooms.size(), 2u);
        // Both point into plan.m_Rooms and hold until the plan is created again.
        left = &RoomAt(plan, 100, 150);
        right = &RoomAt(plan, 300, 150);
    }

    // The appearance of the side of each boundary wall that faces the
    // region, judged by which side lies inside the room.
    std::vector<unsigned> FacingColours(const CHmFloorRegion& room)
    {
        std::vector<unsigned> out;
        for (unsigned long e = 0; e < room.m_Vertices.size(); ++e)
        {
            const int idx = CHmWallEditor::GetRegionWallAppearance(&floor.m_Walls, &room, e);
            // A side without an appearance has a negative index; 0xFFFFFFFF stands for that and
            // matches none of the colours used here.
            out.push_back(idx < 0 ? 0xFFFFFFFFu : floor.m_Walls.m_Appearances.at(static_cast<size_t>(idx)).m_Material1.m_nColor);
        }
        return out;
    }

    CHmFloor floor;
    CHmFloorPlan plan;
    CHmFloorRegion* left = nullptr;
    CHmFloorRegion* right = nullptr;
};

TEST_F(PlanSurfaceChange, RoomWallsChangeOnlyWhereTheOldLookWasAndTheirWallSidesFollow)
{
    const CHmAppearance red = Colour(0x0000FF), blue = Colour(0xFF0000), green = Colour(0x00FF00);
    left->m_WallAppearance = red;
    right->m_WallAppearance = blue;
    // One side facing the left room already has a look of its own.
    const int own = floor.m_Walls.AddFindAppearance(&blue);
    const int side = CHmWallEditor::GetRegionWallSide(&floor.m_Walls, left, 0);
    ASSERT_GE(side, 0);
    CHmWall* first = floor.m_Walls.SafeGetWall(left->GetEdgeWall(0));
    (side == 1 ? first->m_nAppear2 : first->m_nAppear1) = own;

    CHmAppearance newApp = green, oldApp = red;
    // Regions whose look equals oldApp take newApp: left goes from red to green, while right is
    // blue and stays.
    plan.ChangeSurfaceAppearace(&floor, &newApp, &oldApp, CHmFloorRegion::SURFACE_WALLS);

    EXPECT_EQ(left->m_WallAppearance, green);
    EXPECT_EQ(right->m_WallAppearance, blue);
    // Four edges give blue, green, green, green. The three sides without a look take the new one;
    // the first has blue, which is not the old red, and keeps it.
    std::vector<unsigned> expected(left->m_Vertices.size(), 0x00FF00u);
    expected[0] = 0xFF0000u;
    EXPECT_EQ(FacingColours(*left), expected);
    // The right room's sides, the far side of the shared wall included, are untouched.
    EXPECT_EQ(FacingColours(*right), std::vector<unsigned>(right->m_Vertices.size(), 0xFFFFFFFFu));
}

TEST_F(PlanSurfaceChange, FloorSurfaceLeavesTheWallsAndOuterWallsPaintTheOutsideFaces)
{
    const CHmAppearance red = Colour(0x0000FF), green = Colour(0x00FF00);
    left->m_FloorAppearance = red;
    CHmAppearance newApp = green, oldApp = red;
    plan.ChangeSurfaceAppearace(&floor, &newApp, &oldApp, CHmFloorRegion::SURFACE_FLOOR);
    EXPECT_EQ(left->m_FloorAppearance, green);
    EXPECT_NE(right->m_FloorAppearance, green);
    // A floor has no wall sides to paint, so the change must add no wall appearance.
    EXPECT_TRUE(floor.m_Walls.m_Appearances.empty());

    // The outer region's look goes to the outside faces; every inside face stays as it was.
    CHmFloorRegion& outer = plan.m_OuterRegions.at(0);
    // Read from the region itself, so the old look matches whatever the plan gave it when it was
    // created.
    oldApp = outer.m_WallAppearance;
    plan.ChangeSurfaceAppearace(&floor, &newApp, &oldApp, CHmFloorRegion::SURFACE_OUTER_WALLS);
    EXPECT_EQ(outer.m_WallAppearance, green);
    EXPECT_EQ(FacingColours(*left), std::vector<unsigned>(left->m_Vertices.size(), 0xFFFFFFFFu));
    EXPECT_EQ(FacingColours(*right), std::vector<unsigned>(right->m_Vertices.size(), 0xFFFFFFFFu));
    int painted = 0;
    // Counts painted sides, not walls: an index of 0 or more is a look, and a wall can add 0, 1 or
    // 2.
    for (const CHmWall& w : floor.m_Walls.m_Walls)
        painted += (w.m_nAppear1 >= 0) + (w.m_nAppear2 >= 0);
    EXPECT_EQ(painted, 6);  // every wall but the shared one has one outside face

    // A look that no region has changes nothing.
    const CHmAppearance nobody = Colour(0x010203);
    oldApp = nobody;
    newApp = red;
    plan.ChangeSurfaceAppearace(&floor, &newApp, &oldApp, CHmFloorRegion::SURFACE_CEILING);
    for (const CHmFloorRegion& r : plan.m_Rooms)
        EXPECT_NE(r.m_CeilingAppearance, red);
}

} // namespace
