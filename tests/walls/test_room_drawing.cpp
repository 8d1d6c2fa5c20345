// Rooms on the screen: their polygons in device pixels, their floors drawn on
// the plan, and the wall faces found under the cursor or along a wall.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/DrawingQt.h"
#include "support/RecordingDC.h"
#include "support/TestHost.h"
#include "test_floorplan_support.h"

namespace
{

class RoomDrawing : public testing::Test
{
protected:
    void SetUp() override
    {
        CHmQtDC::InstallPlatformServices();
        floor.SetWalls(HmTestRectWalls(0, 0, 400, 300));
        floor.Build(plan);
        ASSERT_EQ(plan.m_Rooms.size(), 1u);
        room = &plan.m_Rooms[0];
        room->m_FloorAppearance.m_Material1.m_nColor = 0x3366CC;
    }

    CHmTestHost host;
    CHmTestFloor floor;
    CHmFloorPlan plan;
    CHmFloorRegion* room = nullptr;
};

std::vector<std::pair<int, int>> Points(const HmPOINT* p, int n)
{
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < n; ++i)
        out.emplace_back(p[i].x, p[i].y);
    return out;
}

using PointList = std::vector<std::pair<int, int>>;

TEST_F(RoomDrawing, PolygonsInScreenPixelsRoundHalfAwayFromZero)
{
    // Inner corners 5..395 x 5..295, outer outline -5..405 x -5..305.
    const struct
    {
        CHmFloorRegion* region;
        CHmFloorRegion::EWallPolyType type;
        int offX, offY;
        PointList expected;
    } cases[] = {
        {room, CHmFloorRegion::POLY_INNER, 0, 0, {{3, 3}, {198, 3}, {198, 148}, {3, 148}}},
        {room, CHmFloorRegion::POLY_INNER, -10, 1, {{-8, 4}, {188, 4}, {188, 149}, {-8, 149}}},
        {room, CHmFloorRegion::POLY_NO_HOLES, 0, 0, {{3, 3}, {198, 3}, {198, 148}, {3, 148}}},
        {&plan.m_OuterRegions.at(0), CHmFloorRegion::POLY_OUTLINE, 0, 0, {{-3, -3}, {203, -3}, {203, 153}, {-3, 153}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.type << " at " << c.offX);
        int n = -1;
        const HmPOINT* pts = c.region->GetPolygon(n, c.offX, c.offY, 0.5, c.type);
        ASSERT_EQ(n, static_cast<int>(c.expected.size()));
        PointList got = Points(pts, n);
        // The trace may start at another corner; compare as a cycle.
        auto it = std::find(got.begin(), got.end(), c.expected[0]);
        ASSERT_NE(it, got.end());
        std::rotate(got.begin(), it, got.end());
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(RoomDrawing, UnknownPolygonOrPieceLeavesTheLastAnswer)
{
    // A curved inner polygon: its flags and control points come along.
    room->m_InnerPolygon.m_Bezier = {true, false, false, false};
    room->m_InnerPolygon.m_BezierControlPoints = {CHmDPoint(100, -20), CHmDPoint(300, -20.5)};
    int n = 0;
    std::vector<bool> flags;
    HmPOINT* controls = nullptr;
    unsigned controlCount = 0;
    const HmPOINT* first = room->GetPolygon(n, 0, 0, 1.0, CHmFloorRegion::POLY_INNER, &flags, &controls, &controlCount);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(flags, room->m_InnerPolygon.m_Bezier);
    ASSERT_EQ(controlCount, 2u);
    EXPECT_EQ(Points(controls, 2), (PointList{{100, -20}, {300, -21}}));
    const PointList before = Points(first, n);

    // 3 is the one value the type can hold that names no polygon; a larger
    // one would be undefined before the call is even made.
    for (auto [type, piece] : {std::pair{static_cast<CHmFloorRegion::EWallPolyType>(3), 0},
                               std::pair{CHmFloorRegion::POLY_NO_HOLES, 1},
                               std::pair{CHmFloorRegion::POLY_NO_HOLES, -1}})
    {
        SCOPED_TRACE(testing::Message() << type << "/" << piece);
        int m = 0;
        const HmPOINT* again = room->GetPolygon(m, 50, 50, 2.0, type, nullptr, nullptr, nullptr, piece);
        ASSERT_EQ(m, 4);
        EXPECT_EQ(Points(again, m), before);
    }
}

TEST_F(RoomDrawing, FloorsAreFilledPieceByPieceWithTheFloorColour)
{
    floor.AddRectHole(100, 100, 50, 50);  // splits the floor into pieces around it
    floor.Build(plan);
    room = &plan.m_Rooms.at(0);
    room->m_FloorAppearance.m_Material1.m_nColor = 0x3366CC;
    const size_t pieces = room->m_NoHolesPolygons.size();
    ASSERT_GE(pieces, 1u);

    CHmRecordingDC dc;
    dc.SelectPen(0, 1, 0x000000);
    plan.DrawRegions(&dc, 10, 20, 1.0, 0);
    EXPECT_EQ(dc.Count("SelectBrush_int"), 2);  // the fill, then the caller's brush back
    EXPECT_EQ(dc.m_vecCalls[static_cast<size_t>(dc.Find("SelectBrush_int"))].ToString(),
              "SelectBrush_int(0," + std::to_string(0x3366CC) + ",0,255)");
    EXPECT_EQ(dc.Count("Polygon"), static_cast<int>(pieces));
    EXPECT_EQ(dc.Count("SelectPen_int"), 1);  // the pen stays the caller's
    EXPECT_EQ(dc.BrushStack().size(), 0u);
    const SHmDCCall& poly = dc.m_vecCalls[static_cast<size_t>(dc.Find("Polygon"))];
    ASSERT_EQ(poly.args.size(), 2 * room->m_NoHolesPolygons[0].m_Points.size());
    EXPECT_EQ(poly.args[0], room->m_NoHolesPolygons[0].m_Points[0].x + 10);
    EXPECT_EQ(poly.args[1], room->m_NoHolesPolygons[0].m_Points[0].y + 20);

    // Outer regions are never filled.
    plan.m_Rooms.clear();
    dc.Clear();
    plan.DrawRegions(&dc, 0, 0, 1.0, 0);
    EXPECT_TRUE(dc.m_vecCalls.empty());
}

TEST_F(RoomDrawing, TexturedFloorsNeedTheFlagAQualityContextAndColourMode)
{
    CHmAppearance& look = room->m_FloorAppearance;
    look.m_nTiling = 1;
    look.m_dTileWidth = 30;
    look.m_dTileHeight = 30;
    look.m_nLayoutAngle = 15;
    look.m_Material2.m_nColor = 0x00FF00;

    // Flat colour, white, or a texture brush.
    const struct
    {
        bool quality, grey;
        int flags;
        const char* expect;
    } cases[] = {
        {true, false, 0, "flat"},        {false, false, 16, "flat"}, {true, false, 16, "texture"},
        {true, true, 16 | 128, "white"}, {true, true, 16, "texture"}, {true, false, 128, "flat"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.quality << c.grey << " flags " << c.flags);
        CHmRecordingDC dc(c.quality, c.grey);
        room->DrawToHdc(&dc, 7, 9, 2.0, c.flags);
        EXPECT_EQ(dc.BrushStack().size(), 0u);
        const int tex = dc.Find("SelectTextureBrush");
        if (std::string(c.expect) == "texture")
        {
            ASSERT_GE(tex, 0);
            const SHmDCCall& call = dc.m_vecCalls[static_cast<size_t>(tex)];
            EXPECT_EQ(call.args[1], -15);
            EXPECT_EQ(call.args[2], 7);
            EXPECT_EQ(call.args[3], 9);
            // One tile on the screen is zoom times the tile width.
            EXPECT_NEAR(call.args[0] * call.args[4], 2.0 * 30, 1e-9);
            // No solid brush before the fill; the one after it is the caller's coming back.
            const int solid = dc.Find("SelectBrush_int");
            EXPECT_TRUE(solid < 0 || solid > dc.Find("Polygon"));
            continue;
        }
        EXPECT_LT(tex, 0);
        const int brush = dc.Find("SelectBrush_int");
        ASSERT_GE(brush, 0);
        const unsigned expected = std::string(c.expect) == "white" ? 0xFFFFFFu : dc.C2G(0x3366CC);
        EXPECT_EQ(dc.m_vecCalls[static_cast<size_t>(brush)].args[1], expected);
    }

    // A checkered picture holds 2 x 2 tiles: the brush scale halves the
    // picture so that a tile stays zoom times the tile width.
    look.m_nPattern = CHmAppearance::PATTERN_CHECKERED;
    look.ClearTileCacheImage();
    CHmRecordingDC dc;
    room->DrawToHdc(&dc, 0, 0, 2.0, 16);
    const int tex = dc.Find("SelectTextureBrush");
    ASSERT_GE(tex, 0);
    const SHmDCCall& call = dc.m_vecCalls[static_cast<size_t>(tex)];
    EXPECT_NEAR(call.args[0] * call.args[4] / 2, 2.0 * 30, 1e-9);
}

TEST_F(RoomDrawing, PixelsOfTheFloorLeaveTheFloorOpeningUnpainted)
{
    floor.AddRectHole(150, 100, 100, 100);  // 150..250 x 100..200, inside the room
    floor.Build(plan);
    plan.m_Rooms.at(0).m_FloorAppearance.m_Material1.m_nColor = 0x0000FF;  // red

    QImage image(100, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        CHmQtDC dc(&painter, false, false);
        dc.EnableSmoothing(false);
        dc.SelectPen(0, 0, 0x0000FF);
        plan.DrawRegions(&dc, 0, 0, 0.2, 0);
        dc.SelectOldPen();
    }
    const QRgb red = qRgb(255, 0, 0), white = qRgb(255, 255, 255);
    EXPECT_EQ(image.pixel(10, 10), red);   // floor
    EXPECT_EQ(image.pixel(70, 50), red);   // floor right of the opening
    EXPECT_EQ(image.pixel(38, 28), white); // the opening
    EXPECT_EQ(image.pixel(90, 70), white); // outside the room
}

// ---- Wall faces ---------------------------------------------------------------------

TEST_F(RoomDrawing, WallSegmentUnderThePointerTakesTheNearestSide)
{
    // Screen corners (zoom 1): (5,5) (395,5) (395,295) (5,295), segment ids
    // made distinct so the side can be told.
    room->m_SegmentIds = {10, 11, 12, 13};
    const int rooms = static_cast<int>(plan.m_Rooms.size());
    const struct
    {
        int x, y, region, expected;
    } cases[] = {
        {200, 8, 0, 10},      // near the top face
        {392, 150, 0, 11},    // near the right face
        {200, 150, 0, -1},    // middle of the room
        {395, 5, 0, 10},      // a corner: the first side at the smallest distance
        {5, 5, 0, 10},        // corner of the first and last sides
        {200, 5, -1, -1},     // no region
        {200, 5, rooms + 1, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " in " << c.region);
        EXPECT_EQ(plan.GetWallSegmentAtPointInRegion(c.x, c.y, c.region, 0, 0, 1.0), c.expected);
    }
    // Segment ids that do not fit the polygon answer nothing.
    room->m_SegmentIds.pop_back();
    EXPECT_EQ(plan.GetWallSegmentAtPointInRegion(200, 5, 0, 0, 0, 1.0), -1);

    // Outer regions: the combined index of the one hit.
    int region = 99;
    const int seg = plan.GetOuterRegionAndWallSegmentAtPoint(200 + 30, -5 + 40, region, 30, 40, 1.0);
    EXPECT_EQ(region, rooms);
    EXPECT_EQ(seg, plan.m_OuterRegions[0].m_SegmentIds[0]);
    EXPECT_EQ(plan.GetOuterRegionAndWallSegmentAtPoint(200, 150, region, 0, 0, 1.0), -1);
    EXPECT_EQ(region, -1);
    EXPECT_EQ(plan.GetInnerOtOuterRegion(rooms), &plan.m_OuterRegions[0]);
}

TEST_F(RoomDrawing, RoomFaceOfAWallIsTheShortestAndStartsAtTheWallStart)
{
    // Left room 0..200; the right half split at y = 150 into two rooms, one
    // wall per plan edge. The upper divider (wall 7) faces the left room over
    // 5..150 and the upper right room over 5..145, the shorter one.
    CHmTestFloor grid{{0, 0, 200, 0},     {200, 0, 400, 0},     {0, 300, 200, 300},   {200, 300, 400, 300},
                      {0, 0, 0, 300},     {400, 0, 400, 150},   {400, 150, 400, 300}, {200, 0, 200, 150},
                      {200, 150, 200, 300}, {200, 150, 400, 150}};
    CHmFloorPlan p;
    grid.Build(p);
    ASSERT_EQ(p.m_Rooms.size(), 3u);
    CHmDPoint a, b;
    CHmWall* divider = grid.walls.SafeGetWall(7);
    ASSERT_TRUE(p.FindInnerEdgeForWall(7, divider, &a, &b));
    EXPECT_EQ(a, CHmDPoint(205, 5));
    EXPECT_EQ(b, CHmDPoint(205, 145));

    // The bottom wall is walked from right to left; a still starts at its start.
    CHmWall* bottom = grid.walls.SafeGetWall(2);
    ASSERT_TRUE(p.FindInnerEdgeForWall(2, bottom, &a, &b));
    EXPECT_EQ(a, CHmDPoint(5, 295));
    EXPECT_EQ(b, CHmDPoint(195, 295));

    EXPECT_FALSE(p.FindInnerEdgeForWall(42, nullptr, &a, &b));
    EXPECT_TRUE(p.FindInnerEdgeForWall(2, nullptr, nullptr, nullptr));
}

} // namespace
