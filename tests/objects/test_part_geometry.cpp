// Corners, footprints, caches and hit tests of placed objects.

#include "PartTestSupport.h"

namespace
{
using vellomar_part_test::MakePart;

void ExpectCorners(const CHmPart& part, double zoom, const CHmDPoint (&expected)[4], const char* what)
{
    CHmDPoint corners[4];
    part.GetRect(corners, zoom);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(corners[i].x, expected[i].x, 1e-9) << what << " corner " << i;
        EXPECT_NEAR(corners[i].y, expected[i].y, 1e-9) << what << " corner " << i;
    }
}

class PartGeometryTest : public ::testing::Test
{
protected:
    CHmTestHost m_Host;
};
} // namespace

TEST_F(PartGeometryTest, CornersFollowPositionSizeAndRotation)
{
    struct Case
    {
        const char* what;
        CHmPart part;
        double zoom;
        CHmDPoint corners[4];
    } cases[] = {
        {"unrotated", MakePart(HM_PT_RECTANGLE, 10, 20, 100, 50), 1.0, {{10, 20}, {110, 20}, {110, 70}, {10, 70}}},
        {"turned 90", MakePart(HM_PT_RECTANGLE, 10, 20, 100, 50, 90), 1.0,
         {{10, 20}, {10, 120}, {-40, 120}, {-40, 20}}},
        {"turned 180 at zoom 2", MakePart(HM_PT_RECTANGLE, 10, 20, 100, 50, 180), 2.0,
         {{20, 40}, {-180, 40}, {-180, -60}, {20, -60}}},
        // A door's plan length is its width: a square footprint.
        {"door", MakePart(HM_PT_DOOR, 0, 0, 80, 3), 1.0, {{0, 0}, {80, 0}, {80, 80}, {0, 80}}},
        // A line collapses to the segment from corner 0 to corner 3.
        {"line", MakePart(HM_PT_LINE, 5, 5, 40, 30), 1.0, {{5, 5}, {5, 5}, {5, 35}, {5, 35}}},
    };
    for (const Case& c : cases)
        ExpectCorners(c.part, c.zoom, c.corners, c.what);
}

TEST_F(PartGeometryTest, TiltedObjectsHaveTheirTiltFootprint)
{
    const double r2 = std::sqrt(2.0) / 2.0;
    struct Case
    {
        const char* what;
        double tilt;
        double top;    // y of corner 0
        double length; // plan length
    } cases[] = {
        {"no tilt", 0.0, 0.0, 50.0},
        {"90: stands on its height", 90.0, 0.0, 200.0},
        {"45", 45.0, 0.0, 200.0 * r2 + 50.0 * r2},
        // Past 90 the footprint moves to the other side of corner 0.
        {"135", 135.0, -50.0 * r2, 200.0 * r2 + 50.0 * r2},
        {"225", 225.0, -(200.0 * r2 + 50.0 * r2), 200.0 * r2 + 50.0 * r2},
        {"315", 315.0, -200.0 * r2, 200.0 * r2 + 50.0 * r2},
        {"differs marker", -19182.0, 0.0, 50.0},
    };
    for (const Case& c : cases)
    {
        CHmPart part = MakePart(HM_PT_RECTANGLE, 0, 0, 100, 50);
        part.m_dZHeight = 200;
        part.m_dRotation3D = c.tilt;
        ExpectCorners(part, 1.0,
                      {{0, c.top}, {100, c.top}, {100, c.top + c.length}, {0, c.top + c.length}}, c.what);
    }

    // Without capability 4 (a door) the tilt is ignored.
    CHmPart door = MakePart(HM_PT_DOOR, 0, 0, 80, 3);
    door.m_dRotation3D = 90;
    ExpectCorners(door, 1.0, {{0, 0}, {80, 0}, {80, 80}, {0, 80}}, "door ignores tilt");
}

TEST_F(PartGeometryTest, BoundingRectanglesCoverTheCorners)
{
    CHmPart part = MakePart(HM_PT_RECTANGLE, 10, 20, 100, 50, 90);
    CHmDRect rect;
    part.GetBoundingRect(rect, 1.0);
    EXPECT_NEAR(rect.left, -40, 1e-9);
    EXPECT_NEAR(rect.top, 20, 1e-9);
    EXPECT_NEAR(rect.right, 10, 1e-9);
    EXPECT_NEAR(rect.bottom, 120, 1e-9);

    // A vertical line has no width: it is widened a little.
    CHmPart line = MakePart(HM_PT_LINE, 5, 5, 40, 30);
    line.GetBoundingRect(rect, 1.0);
    EXPECT_NEAR(rect.right - rect.left, 0.0001, 1e-9);

    HmRECT dev;
    line.GetCachedBoundingRect(&dev, 0, 0, 1.0);
    EXPECT_EQ(dev.right, dev.left + 1);
    EXPECT_EQ(dev.bottom, 35);
}

TEST_F(PartGeometryTest, CacheIsReusedUntilInvalidated)
{
    CHmPart part = MakePart(HM_PT_RECTANGLE, 10.4, 20.5, 100, 50);
    CHmDPoint plan[4];
    const HmPOINT* dev = part.GetCachedRect(0, 0, 2.0, plan);
    EXPECT_EQ(dev[0].x, 21); // 20.8
    EXPECT_EQ(dev[0].y, 41);
    EXPECT_EQ(dev[2].x, 221);
    EXPECT_EQ(dev[2].y, 141);

    // Another offset at the same zoom shifts the corners without recomputing
    // them: a moved but not invalidated object still shows its old place.
    part.m_dPosX = 500;
    dev = part.GetCachedRect(-10.5, 3.0, 2.0, plan);
    EXPECT_EQ(dev[0].x, 10); // 20.8 - 10.5 = 10.3
    EXPECT_EQ(dev[0].y, 44);
    EXPECT_NEAR(plan[0].x, 10.3, 1e-9);

    // Negative halves round away from zero.
    dev = part.GetCachedRect(-21.3, 0.0, 2.0);
    EXPECT_EQ(dev[0].x, -1); // -0.5

    part.InvalidateCache();
    dev = part.GetCachedRect(0, 0, 2.0);
    EXPECT_EQ(dev[0].x, 1000);

    // Dropping every object's corners at once (a new zoom) leaves this one's
    // and its measured extent stale without visiting it: it is asked afresh.
    part.m_dPosX = 700;
    part.m_CachedDrawnExtent.zoom = 2.0;
    EXPECT_TRUE(part.HasCachedCorners());
    CHmPart::DropAllCachedCorners();
    EXPECT_FALSE(part.HasCachedCorners());
    dev = part.GetCachedRect(0, 0, 2.0);
    EXPECT_EQ(dev[0].x, 1400);
    EXPECT_EQ(part.m_CachedDrawnExtent.zoom, 0.0);
    EXPECT_TRUE(part.HasCachedCorners());
}

TEST_F(PartGeometryTest, InvalidateReachesEveryNestedLevel)
{
    // Deeper than any recursion cap: clearing the cache must still reach the bottom.
    const int depth = CHmPart::kMaxSubPartDepth + 20;
    CHmPart root = MakePart(HM_PT_COMPLEX, 0, 0, 100, 100);
    CHmPart* level = &root;
    for (int i = 0; i < depth; ++i)
    {
        level->m_SubParts.push_back(MakePart(HM_PT_COMPLEX, 0, 0, 1000, 1000));
        level = &level->m_SubParts.back();
        level->m_dCachedZoom = 3.0;
    }
    root.InvalidateCache();
    level = &root;
    for (int i = 0; i < depth; ++i)
    {
        level = &level->m_SubParts.back();
        ASSERT_EQ(level->m_dCachedZoom, 0.0) << "level " << i + 1;
    }
}

TEST_F(PartGeometryTest, DrawingRectangleCoversDoorSwingAndThickness)
{
    // A door 80 wide at zoom 1 swings within about 160 x 160 around its centre.
    CHmPart door = MakePart(HM_PT_DOOR, 100, 100, 80, 3);
    HmRECT rect;
    door.GetCachedDrawingRect(&rect, 0, 0, 1.0);
    EXPECT_EQ(rect.left, 60);
    EXPECT_EQ(rect.top, 60);
    EXPECT_EQ(rect.right, 220);
    EXPECT_EQ(rect.bottom, 220);

    CHmPart thick = MakePart(HM_PT_RECTANGLE, 0, 0, 100, 50);
    thick.m_dThickness = 4.6;
    thick.GetCachedDrawingRect(&rect, 0, 0, 1.0);
    EXPECT_EQ(rect.left, -5);
    EXPECT_EQ(rect.bottom, 55);

    // Absurd sizes stay inside the device range instead of overflowing.
    CHmPart huge = MakePart(HM_PT_DOOR, 0, 0, 1e30, 3);
    huge.GetCachedDrawingRect(&rect, 0, 0, 1.0);
    EXPECT_LE(rect.left, rect.right);
}

// ---- Hit tests ------------------------------------------------------------------------

TEST_F(PartGeometryTest, HitTestFollowsEachShape)
{
    CHmPart rotated = MakePart(HM_PT_RECTANGLE, 10, 20, 100, 50, 90);
    CHmPart ellipse = MakePart(HM_PT_ELLIPSE, 0, 0, 100, 50);
    CHmPart triangle = MakePart(HM_PT_TRIANGLE, 0, 0, 100, 100);
    CHmPart line = MakePart(HM_PT_LINE, 0, 0, 100, 100);
    CHmPart polygon = MakePart(HM_PT_POLYGON, 0, 0, 100, 100);
    polygon.m_Polygon.m_Points = {{0, 0}, {1000, 0}, {0, 1000}}; // upper-left half
    CHmPart polyline = MakePart(HM_PT_POLYLINE, 0, 0, 100, 100);
    polyline.m_Polygon.m_Points = {{0, 500}, {1000, 500}};
    CHmPart angle = MakePart(HM_PT_ANGLE, 0, 0, 100, 100);
    angle.m_dAngle = 90; // vertex at (0, 100), arms to (100, 100) and (0, 0)

    struct Case
    {
        const char* what;
        CHmPart* part;
        double x, y;
        bool hit;
    } cases[] = {
        {"rotated inside", &rotated, -20, 60, true},
        {"rotated, inside the unrotated box only", &rotated, 50, 40, false},
        {"ellipse centre", &ellipse, 50, 25, true},
        {"ellipse bounding corner", &ellipse, 2, 2, false},
        {"triangle upper left", &triangle, 20, 20, true},
        {"triangle lower right", &triangle, 80, 80, false},
        {"line near its segment", &line, 1, 50, true},
        {"line in its box but off the segment", &line, 50, 50, false},
        {"polygon inside", &polygon, 20, 20, true},
        {"polygon outside", &polygon, 80, 80, false},
        {"polyline on the line", &polyline, 50, 51, true},
        {"polyline off the line", &polyline, 50, 80, false},
        {"angle arm", &angle, 50, 99, true},
        {"angle inside, off the arms", &angle, 50, 50, false},
        {"outside any box", &rotated, 500, 500, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.part->PtInPart(c.x, c.y, 1.0, false, 2.0), c.hit) << c.what;

    // The plain form tests every shape as its rectangle.
    EXPECT_TRUE(ellipse.PtInPart(2, 2, 1.0, true, 2.0));
    // Device coordinates are divided by the zoom.
    EXPECT_TRUE(ellipse.PtInPart(100, 50, 2.0, false, 1.0));
    EXPECT_FALSE(ellipse.PtInPart(4, 4, 2.0, false, 1.0));
}

TEST_F(PartGeometryTest, TiltedTriangleAndPolygonCountAsRectangles)
{
    // Turned over by 180 degrees (height 0): the footprint is the 100 x 100
    // square above corner 0, and its lower right part, outside the flat
    // shape, is hit as well.
    CHmPart triangle = MakePart(HM_PT_TRIANGLE, 0, 0, 100, 100);
    CHmPart polygon = MakePart(HM_PT_POLYGON, 0, 0, 100, 100);
    polygon.m_Polygon.m_Points = {{0, 0}, {1000, 0}, {0, 1000}};
    for (CHmPart* part : {&triangle, &polygon})
    {
        EXPECT_FALSE(part->PtInPart(80, 80, 1.0, false, 1.0));
        part->m_dZHeight = 0;
        part->m_dRotation3D = 180;
        EXPECT_TRUE(part->PtInPart(80, -20, 1.0, false, 1.0)) << part->m_nType;
        EXPECT_FALSE(part->PtInPart(80, 20, 1.0, false, 1.0)) << part->m_nType;
    }
}

TEST_F(PartGeometryTest, ComplexObjectTestsItsSubObjectsInItsFrame)
{
    CHmPart group = MakePart(HM_PT_COMPLEX, 100, 100, 200, 100);
    group.m_dZHeight = 100;
    // Right half of the group: x 500..1000 of the frame, y 0..500 (the whole length).
    group.m_SubParts.push_back(MakePart(HM_PT_RECTANGLE, 500, 0, 500, 500));
    EXPECT_TRUE(group.PtInPart(250, 150, 1.0, false, 1.0));
    EXPECT_FALSE(group.PtInPart(150, 150, 1.0, false, 1.0));

    // A tilted sub-object's footprint uses its height in the plan frame:
    // ZHeight 1000 of the owner's 100 is 100, which is 500 frame units.
    CHmPart tilted = MakePart(HM_PT_COMPLEX, 0, 0, 200, 300);
    tilted.m_dZHeight = 100;
    CHmPart board = MakePart(HM_PT_RECTANGLE, 0, 0, 1000, 10);
    board.m_dZHeight = 1000;
    board.m_dRotation3D = 90;
    tilted.m_SubParts.push_back(board);
    EXPECT_TRUE(tilted.PtInPart(50, 90, 1.0, false, 0.5));
    EXPECT_FALSE(tilted.PtInPart(50, 110, 1.0, false, 0.5));
    EXPECT_EQ(tilted.m_SubParts[0].m_dZHeight, 1000.0);
}

TEST_F(PartGeometryTest, HitTestStopsAtTheNestingCap)
{
    auto makeChain = [](int depth) {
        CHmPart inner = MakePart(HM_PT_RECTANGLE, 0, 0, 1000, 1000);
        for (int i = 0; i < depth; ++i)
        {
            CHmPart outer = MakePart(HM_PT_COMPLEX, 0, 0, 1000, 1000);
            outer.m_SubParts.push_back(std::move(inner));
            inner = std::move(outer);
        }
        inner.m_dWidth = 100;
        inner.m_dHeight = 100;
        return inner;
    };
    CHmPart shallow = makeChain(5);
    EXPECT_TRUE(shallow.PtInPart(50, 50, 1.0, false, 1.0));
    CHmPart deep = makeChain(CHmPart::kMaxSubPartDepth + 5);
    EXPECT_FALSE(deep.PtInPart(50, 50, 1.0, false, 1.0));
}
