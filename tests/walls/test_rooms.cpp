// Room polygons, areas, floor openings and the room definitions that carry
// names and surfaces from one detection to the next.

#include <gtest/gtest.h>

#include <cmath>

#include "test_floorplan_support.h"

namespace
{

// Takes a by value, so the caller's list is left as it was. The walls of b follow those of a, so a
// wall at index i of b ends up at index a.size() + i, and the walls of a keep their indices.
std::vector<SHmTestWall> Concat(std::vector<SHmTestWall> a, const std::vector<SHmTestWall>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Walls 10 thick and centred on their lines put a face 5 to either side. The inner faces span
// 5..395 by 5..295, which is 390 x 290, and the outer ones -5..405 by -5..305, which is 410 x 310.
TEST(Rooms, RectangleOfCentredWallsHasInnerAndOuterAreas)
{
    CHmTestFloor floor;
    floor.SetWalls(HmTestRectWalls(0, 0, 400, 300, 10));
    CHmFloorPlan plan;
    floor.Build(plan);
    ASSERT_EQ(plan.m_Rooms.size(), 1u);
    ASSERT_EQ(plan.m_OuterRegions.size(), 1u);
    const CHmFloorRegion& room = plan.m_Rooms[0];

    // Compared point by point and not as a cycle, so the starting corner and the direction of the
    // trace are fixed here as well.
    const std::vector<CHmDPoint> inner = {{5, 5}, {395, 5}, {395, 295}, {5, 295}};
    EXPECT_EQ(room.m_InnerPolygon.m_Points, inner);
    EXPECT_EQ(room.m_InnerPolygon.m_iKind, CHmDPolygon::KIND_OUTLINE);
    EXPECT_DOUBLE_EQ(plan.GetArea(), 390.0 * 290.0);
    EXPECT_DOUBLE_EQ(room.GetAreaWithoutHoles(), 390.0 * 290.0);
    EXPECT_DOUBLE_EQ(plan.GetOuterArea(), 410.0 * 310.0);
    const CHmDRect outline = plan.m_OuterRegions[0].m_OutlinePolygon.GetBoundingRect();
    EXPECT_EQ(outline, CHmDRect(-5, -5, 405, 305));
    // Each inner corner names the wall whose face it starts.
    EXPECT_EQ(room.m_InnerPolygon.m_EdgeWalls, room.m_EdgeWalls);
}

// Every room loses 5 on each of its four sides to the walls around it: the top-left one runs from
// 5 to 195 and from 5 to 145, which gives 190 x 140.
TEST(Rooms, GridOfFourRooms)
{
    // One wall per plan edge, as the wall editor leaves them: the faces of a
    // wall that runs on past a junction have no corner there.
    CHmTestFloor floor{{0, 0, 200, 0},     {200, 0, 400, 0},     {0, 300, 200, 300},   {200, 300, 400, 300},
                       {0, 0, 0, 150},     {0, 150, 0, 300},     {400, 0, 400, 150},   {400, 150, 400, 300},
                       {200, 0, 200, 150}, {200, 150, 200, 300}, {0, 150, 200, 150},   {200, 150, 400, 150}};
    CHmFloorPlan plan;
    floor.Build(plan);
    ASSERT_EQ(plan.m_Rooms.size(), 4u);
    for (const CHmFloorRegion& r : plan.m_Rooms)
        EXPECT_DOUBLE_EQ(r.m_InnerPolygon.GetArea(), 190.0 * 140.0);
    EXPECT_DOUBLE_EQ(plan.GetArea(), 4 * 190.0 * 140.0);
    // The room holding the top-left corner comes first.
    EXPECT_EQ(plan.FindRegion(CHmDPoint(20, 20)), 0);
    // One point well inside each quarter. The indices must differ pairwise, but apart from the
    // top-left room coming first, no order of the rooms is required.
    const int ids[] = {plan.FindRegion({20, 20}), plan.FindRegion({380, 20}), plan.FindRegion({20, 280}),
                       plan.FindRegion({380, 280})};
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            EXPECT_NE(ids[i], ids[j]);
    EXPECT_EQ(plan.FindRegion({200, 150}), -1);  // inside the crossing walls
}

// The opening is given with three decimals on purpose: floor pieces are expected on a grid of
// hundredths. Opposite edges round the same way (100.123 to 100.12, 200.123 to 200.12), so the
// opening still takes exactly 100 x 50 from the floor.
TEST(Rooms, FloorOpeningIsCutOutOfTheRoom)
{
    CHmTestFloor floor;
    floor.SetWalls(HmTestRectWalls(0, 0, 400, 300, 10));
    floor.AddRectHole(100.123, 100.456, 100, 50);
    CHmFloorPlan plan;
    floor.Build(plan);
    ASSERT_EQ(plan.m_Rooms.size(), 1u);
    const CHmFloorRegion& room = plan.m_Rooms[0];
    EXPECT_NEAR(room.GetAreaWithoutHoles(), 390.0 * 290.0 - 100.0 * 50.0, 1e-6);
    // The opening leaves the room's own outline and area alone.
    EXPECT_DOUBLE_EQ(plan.GetArea(), 390.0 * 290.0);
    // The grid checks below would also pass if the opening had never been cut, or if there were no
    // pieces at all. Meeting its rounded corner (100.12, 100.46) rules that out.
    bool sawOpeningCorner = false;
    for (const CHmDPolygon& piece : room.m_NoHolesPolygons)
        for (const CHmDPoint& p : piece.m_Points)
        {
            EXPECT_NEAR(p.x * 100.0, std::round(p.x * 100.0), 1e-6);
            EXPECT_NEAR(p.y * 100.0, std::round(p.y * 100.0), 1e-6);
            if (p == CHmDPoint(100.12, 100.46))
                sawOpeningCorner = true;
        }
    EXPECT_TRUE(sawOpeningCorner);
}

// A curved wall shows up in two forms: the inner polygon keeps one Bezier edge with its control
// points, while the floor piece is a plain polygon that follows the short straight sub-walls.
TEST(Rooms, CurvedWallGivesABezierEdge)
{
    CHmTestFloor floor;
    // The false puts off building the joints until the wall has been bent. The properties are
    // recalculated first and the walls rebuilt after that, so that the joints are made for the
    // curve and not for the straight wall.
    floor.SetWalls(HmTestRectWalls(0, 0, 400, 300, 10), false);
    CHmWall& top = floor.walls.m_Walls[0];
    top.m_bCurved = true;
    top.m_dBezAngle1 = -30.0;  // both control points above the wall: the room bulges outwards
    top.m_dBezAngle2 = 210.0;
    top.RecalculateProperites();
    floor.walls.RebuildWalls();
    CHmDPoint c1, c2;
    ASSERT_TRUE(top.GetBezierControlPoints(&c1, &c2));

    CHmFloorPlan plan;
    floor.Build(plan);
    ASSERT_EQ(plan.m_Rooms.size(), 1u);
    const CHmFloorRegion& room = plan.m_Rooms[0];
    // The checks below take the curved wall, index 0, to be the first edge. If the trace began
    // elsewhere, the Bezier flag and the sub-wall points would sit at other positions.
    ASSERT_EQ(room.m_EdgeWalls[0], 0);

    const CHmDPolygon& inner = room.m_InnerPolygon;
    ASSERT_EQ(inner.m_Points.size(), 4u);
    EXPECT_EQ(inner.m_Bezier, (std::vector<bool>{true, false, false, false}));
    ASSERT_EQ(inner.m_BezierControlPoints.size(), 2u);
    EXPECT_EQ(inner.m_BezierControlPoints[0], c1);  // walked along the wall: in the wall's order
    EXPECT_EQ(inner.m_BezierControlPoints[1], c2);
    EXPECT_GT(inner.GetArea(), 390.0 * 290.0 + 5000.0);

    // The floor piece follows every sub-wall face, each point naming its sub-wall.
    const CHmDPolygon& piece = room.m_NoHolesPolygons.at(0);
    // 16 points for the sub-walls of the curve and one for each of the three straight walls. An
    // edge id holds the sub-wall in the bits from 16 up and the wall index below them, so with
    // wall 0 the sub-wall 3 reads 3 << 16.
    ASSERT_EQ(piece.m_Points.size(), 16u + 3u);
    for (int j = 0; j < 16; ++j)
        EXPECT_EQ(piece.m_EdgeWalls[static_cast<size_t>(j)], j << 16);
    EXPECT_GT(piece.GetArea(), 390.0 * 290.0 + 5000.0);
}

// A spur is a wall with a free end, so the boundary of the room runs along it and back. The simple
// outline drops that detour but keeps the junction (200, 0) as a point on the top side. It follows
// the wall lines, not the faces, hence 400 x 300.
TEST(Rooms, SpurIsLeftOutOfTheSimpleOutline)
{
    CHmTestFloor floor{{0, 0, 200, 0}, {200, 0, 400, 0}, {400, 0, 400, 300}, {0, 300, 400, 300},
                       {0, 0, 0, 300},   {200, 0, 200, 100}};
    CHmFloorPlan plan;
    floor.Build(plan);
    ASSERT_EQ(plan.m_Rooms.size(), 1u);
    const CHmFloorRegion& room = plan.m_Rooms[0];

    CHmDPolygon simple;
    // Starts out as the opposite of the expected answer, so the check fails if the call never
    // writes the flag.
    bool skipped = true;
    // A height of -1 takes the walls whatever their height, whereas a real height, as in the
    // second call, selects by it.
    room.TransformToSimplePolygon(simple, &floor.walls, -1.0, &skipped);
    EXPECT_FALSE(skipped);
    const std::vector<CHmDPoint> expected = {{0, 0}, {200, 0}, {400, 0}, {400, 300}, {0, 300}};
    EXPECT_EQ(simple.m_Points, expected);
    EXPECT_DOUBLE_EQ(simple.GetArea(), 400.0 * 300.0);
    // The floor goes around the spur's footprint (10 wide, from the top wall's face to its end).
    EXPECT_NEAR(room.GetAreaWithoutHoles(), 390.0 * 290.0 - 10.0 * 95.0, 1e-6);

    // A height that no wall has leaves every wall out.
    room.TransformToSimplePolygon(simple, &floor.walls, 100.0, &skipped);
    // The same polygon is passed in again while it still holds the five points from above, so this
    // also shows that old contents are cleared when no wall qualifies.
    EXPECT_TRUE(skipped);
    EXPECT_TRUE(simple.m_Points.empty());
}

// The top side has its face at y = 5 along the first wall and at y = 10 along the second. The step
// takes a strip 5 deep from x = 200 to the right face at 395, which is 195 x 5.
TEST(Rooms, CollinearWallsOfDifferentThicknessStepTheFloor)
{
    CHmTestFloor floor{{0, 0, 200, 0, 10}, {200, 0, 400, 0, 20}, {400, 0, 400, 300}, {0, 300, 400, 300},
                       {0, 0, 0, 300}};
    CHmFloorPlan plan;
    floor.Build(plan);
    ASSERT_EQ(plan.m_Rooms.size(), 1u);
    const CHmFloorRegion& room = plan.m_Rooms[0];
    // The inner polygon has one corner per boundary edge, five here, so it cannot hold both ends
    // of the step. The floor piece can, and so has six points.
    EXPECT_EQ(room.m_InnerPolygon.m_Points.size(), 5u);
    ASSERT_EQ(room.m_NoHolesPolygons.size(), 1u);
    EXPECT_EQ(room.m_NoHolesPolygons[0].m_Points.size(), 6u);
    EXPECT_NEAR(room.GetAreaWithoutHoles(), 390.0 * 290.0 - 195.0 * 5.0, 1e-6);
}

// The small square stands free inside the large room, and the outline of the large room encloses
// it. A point in the square therefore lies within both rooms, and the answer must not depend on
// which is looked at first.
TEST(Rooms, FindRegionPrefersTheSmallerNestedRoom)
{
    CHmTestFloor floor;
    floor.SetWalls(Concat(HmTestRectWalls(0, 0, 400, 300), HmTestRectWalls(100, 100, 200, 200)));
    CHmFloorPlan plan;
    floor.Build(plan);
    ASSERT_EQ(plan.m_Rooms.size(), 2u);
    // This point is inside the small square and the next one between the two rectangles. The area
    // check below, 90 x 90, proves that the first lookup gave the small room.
    const int inRing = plan.FindRegion({150, 150});
    const int outside = plan.FindRegion({50, 50});
    ASSERT_GE(inRing, 0);
    ASSERT_GE(outside, 0);
    EXPECT_NE(inRing, outside);
    EXPECT_DOUBLE_EQ(plan.m_Rooms[static_cast<size_t>(inRing)].m_InnerPolygon.GetArea(), 90.0 * 90.0);
    EXPECT_EQ(plan.FindRegion({500, 500}), -1);
}

// Four different colours make it visible which default ends up on which surface. An outer region
// shares the ceiling default with the rooms, but takes the exterior colour for its walls, stays
// white on its floor and has a base molding of height 0.
TEST(Rooms, NewRoomsStartFromTheFloorDefaults)
{
    CHmTestFloor floor;
    floor.SetWalls(HmTestRectWalls(0, 0, 400, 300));
    SHmFloorPlanSource src = floor.Source();
    src.FloorAppear.m_Material1.m_nColor = 0x111111;
    src.CeilingAppear.m_Material1.m_nColor = 0x222222;
    src.Walls3DAppear.m_Material1.m_nColor = 0x333333;
    src.WallExtAppear.m_Material1.m_nColor = 0x444444;
    CHmFloorPlan plan;
    plan.CreatePlan(src, 1 /* centimetres */);
    const CHmFloorRegion& room = plan.m_Rooms.at(0);
    EXPECT_EQ(room.m_FloorAppearance.m_Material1.m_nColor, 0x111111u);
    EXPECT_EQ(room.m_CeilingAppearance.m_Material1.m_nColor, 0x222222u);
    EXPECT_EQ(room.m_WallAppearance.m_Material1.m_nColor, 0x333333u);
    EXPECT_FALSE(room.m_BaseMolding.m_bEnabled);
    EXPECT_DOUBLE_EQ(room.m_BaseMolding.m_dHeight, 5.0);
    EXPECT_DOUBLE_EQ(room.m_CrownMolding.m_dDepth, 2.0);
    const CHmFloorRegion& outer = plan.m_OuterRegions.at(0);
    EXPECT_EQ(outer.m_FloorAppearance.m_Material1.m_nColor, 0xFFFFFFu);
    EXPECT_EQ(outer.m_CeilingAppearance.m_Material1.m_nColor, 0x222222u);
    EXPECT_EQ(outer.m_WallAppearance.m_Material1.m_nColor, 0x444444u);
    EXPECT_DOUBLE_EQ(outer.m_BaseMolding.m_dHeight, 0.0);
}

// Rooms are found again by where their boundary starts. Moving the bottom wall keeps the first
// edge (0,0)-(400,0). Moving the right wall turns it into (0,0)-(450,0), but the corner (0,0) is
// still there. Moving the whole room to (50,50) keeps neither, and the room falls back to the
// defaults.
TEST(Rooms, NamesSurviveRebuildsThatKeepTheFirstEdgeOrCorner)
{
    struct
    {
        const char* name;
        std::vector<SHmTestWall> walls;
        const char* expectedName;
    } cases[] = {
        {"unchanged walls", HmTestRectWalls(0, 0, 400, 300), "Kitchen"},
        {"bottom wall moved: first edge kept", HmTestRectWalls(0, 0, 400, 350), "Kitchen"},
        {"right wall moved: first corner kept", HmTestRectWalls(0, 0, 450, 300), "Kitchen"},
        {"whole room moved", HmTestRectWalls(50, 50, 450, 350), ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CHmTestFloor floor;
        floor.SetWalls(HmTestRectWalls(0, 0, 400, 300));
        CHmFloorPlan plan;
        floor.Build(plan);
        ASSERT_EQ(plan.m_Rooms.size(), 1u);
        plan.m_Rooms[0].m_sName = "Kitchen";
        plan.m_Rooms[0].m_nReserved = 7;
        plan.m_Rooms[0].m_FloorAppearance.m_Material1.m_nColor = 0x123456;
        plan.m_Rooms[0].m_BaseMolding.m_bEnabled = true;
        plan.m_OuterRegions[0].m_sName = "Outside";
        // The saved definitions are the sole link between the two plans: the second one is a new
        // object, so whatever it knows of the old room has come through them.
        floor.definitions = plan.Save();
        ASSERT_EQ(floor.definitions.m_Items.size(), 2u);

        floor.SetWalls(c.walls);
        CHmFloorPlan rebuilt;
        floor.Build(rebuilt);
        ASSERT_EQ(rebuilt.m_Rooms.size(), 1u);
        const CHmFloorRegion& room = rebuilt.m_Rooms[0];
        // The settings travel together: a case that expects the name also expects the reserved
        // value, the floor colour and the molding switch, and otherwise none of them.
        const bool kept = *c.expectedName != 0;
        EXPECT_STREQ(room.m_sName.c_str(), c.expectedName);
        EXPECT_EQ(room.m_nReserved, kept ? 7 : 0);
        EXPECT_EQ(room.m_FloorAppearance.m_Material1.m_nColor, kept ? 0x123456u : 0xFFFFFFu);
        EXPECT_EQ(room.m_BaseMolding.m_bEnabled, kept);
        // The outer region starts on the same edge but only takes the outer item.
        EXPECT_STREQ(rebuilt.m_OuterRegions.at(0).m_sName.c_str(), kept ? "Outside" : "");
    }
}

// The top wall is a single wall from 0 to 400, but the dividing wall ends on it at x = 200 and
// splits the edge there. The saved points are therefore (0,0)-(200,0) and (200,0)-(400,0), on the
// wall lines and not on the inner faces.
TEST(Rooms, SaveWritesRoomsThenOuterRegionsWithTheirFirstEdge)
{
    CHmTestFloor floor;
    floor.SetWalls(Concat(HmTestRectWalls(0, 0, 400, 300), {{200, 0, 200, 300}}));
    CHmFloorPlan plan;
    floor.Build(plan);
    const CHmFloorPlanDef defs = plan.Save();
    ASSERT_EQ(defs.m_Items.size(), 3u);
    EXPECT_FALSE(defs.m_Items[0].m_bOuter);
    EXPECT_FALSE(defs.m_Items[1].m_bOuter);
    EXPECT_TRUE(defs.m_Items[2].m_bOuter);
    EXPECT_EQ(defs.m_Items[0].m_FirstPoint, CHmDPoint(0, 0));
    EXPECT_EQ(defs.m_Items[0].m_SecondPoint, CHmDPoint(200, 0));
    EXPECT_EQ(defs.m_Items[1].m_FirstPoint, CHmDPoint(200, 0));
    EXPECT_EQ(defs.m_Items[1].m_SecondPoint, CHmDPoint(400, 0));
}

TEST(Rooms, CopyFromTakesSettingsButNoGeometry)
{
    CHmTestFloor floor;
    floor.SetWalls(Concat(HmTestRectWalls(0, 0, 400, 300), {{200, 0, 200, 300}}));
    CHmFloorPlan plan;
    floor.Build(plan);
    // References into the plan's own vector: they hold only as long as no room is added or removed
    // and the plan is not rebuilt.
    CHmFloorRegion& a = plan.m_Rooms[0];
    CHmFloorRegion& b = plan.m_Rooms[1];
    b.m_sName = "Hall";
    b.m_nReserved = 3;
    b.m_CrownMolding.m_bEnabled = true;
    // Copies taken before the call, since a is changed in place and there would be nothing left to
    // compare with.
    const std::vector<CHmDPoint> cycle = HmTestCycle(a);
    const std::vector<CHmDPoint> inner = a.m_InnerPolygon.m_Points;
    a.CopyFrom(b);
    EXPECT_STREQ(a.m_sName.c_str(), "Hall");
    EXPECT_EQ(a.m_nReserved, 3);
    // The crown molding was switched on in b, yet it stays off in a: the name and the reserved
    // value are copied, this switch is not.
    EXPECT_FALSE(a.m_CrownMolding.m_bEnabled);
    EXPECT_EQ(HmTestCycle(a), cycle);
    EXPECT_EQ(a.m_InnerPolygon.m_Points, inner);
}

} // namespace
