// Plan points, rectangles and trapezoids, and the device rectangles they are
// finally drawn in.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/Decimal.h"

namespace
{

// Two coordinates count as equal while they differ by less than 1e-7 in either direction. 5e-8
// passes and exactly 1e-7 already fails, so the limit itself is excluded. The limit is absolute
// and does not grow with the size of the coordinate, as the case at 1e6 shows.
TEST(GeometryPoints, EqualityToleratesLessThanATenMillionth)
{
    struct Case
    {
        CHmDPoint a, b;
        bool equal;
    } const cases[] = {
        {{0, 0}, {5e-8, -5e-8}, true},
        {{0, 0}, {1e-7, 0}, false},
        {{0, 0}, {0, -1e-7}, false},
        {{1e6, -3}, {1e6 + 5e-8, -3}, true},
        {{1, 2}, {1, 2.5}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.b.x << ", " << c.b.y);
        // The operators and IsZero() on the difference have to share one tolerance; changing it in
        // a single place makes these three disagree.
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
        EXPECT_EQ((c.a - c.b).IsZero(), c.equal);
    }
}

TEST(GeometryPoints, DeviceConversionRoundsHalfAwayFromZeroAndSaturates)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double x, y;
        int32_t dx, dy;
    } const cases[] = {
        {2.5, -2.5, 3, -3},
        {-0.4, 0.4, 0, 0},
        {1.49, -1.51, 1, -2},
        {0.0, -0.0, 0, 0},
        {1e12, -1e12, INT32_MAX, INT32_MIN},
        {nan, std::numeric_limits<double>::infinity(), 0, INT32_MAX},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        const CHmDPoint p(c.x, c.y);
        // The implicit conversion hands out a pointer to storage that belongs to the point, so the
        // pointer is good only while p lives.
        const HmPOINT* d = p;
        EXPECT_EQ(d->x, c.dx);
        EXPECT_EQ(d->y, c.dy);

        // The opposite corner is mirrored, so the rectangle is inverted for positive input. Left
        // still comes out as 3 for 2.5, which shows that converting does not swap the sides.
        const CHmDRect r(c.x, c.y, -c.x, -c.y);
        const HmRECT* dr = r;
        EXPECT_EQ(dr->left, c.dx);
        EXPECT_EQ(dr->top, c.dy);
    }
    // The cache is rewritten at every conversion and travels with copies.
    CHmDPoint p(1, 1);
    const HmPOINT* d = p;
    p.Set(7.6, -7.6);
    // Set() leaves the device copy alone, so the old pointer reads 1 until the next conversion
    // writes 8 and -8 into the same storage.
    EXPECT_EQ(d->x, 1);
    const HmPOINT* again = p;
    EXPECT_EQ(again, d);
    EXPECT_EQ(d->x, 8);
    EXPECT_EQ(d->y, -8);
}

// With y pointing down, up is (0, -1) and gives 0, and right is (1, 0) and gives 90. The zero
// vector has no direction and gives 0.
TEST(GeometryPoints, AngleIsMeasuredClockwiseFromUp)
{
    struct Case
    {
        double x, y, angle;
    } const cases[] = {
        {0, 0, 0},       {0, -1, 0},   {1, 0, 90},      {0, 1, 180},     {-1, 0, 270},
        {1, -1, 45},     {-1, -1, 315}, {-1, -1e-20, 270}, {1e-300, -1, 0}, {-1e-300, -1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        const double a = CHmDPoint(c.x, c.y).Angle();
        EXPECT_NEAR(a, c.angle, 1e-9);
        EXPECT_GE(a, 0.0);
        // The range is half open. For (-1e-300, -1) the angle lies a hair below zero, and adding
        // 360 to it would round to exactly 360.0, so that result has to come back as 0.
        EXPECT_LT(a, 360.0);
    }
}

TEST(GeometryPoints, VectorOperations)
{
    CHmDPoint p(1, 0);
    p.Rotate(90); // y down: clockwise on screen, towards +y
    EXPECT_EQ(p, CHmDPoint(0, 1));

    CHmDPoint tiny(1e-6, 0);
    // A vector as short as 1e-6 is left exactly as it is instead of being scaled to length one.
    tiny.Normalize();
    EXPECT_EQ(tiny.x, 1e-6);
    CHmDPoint v(3, -4);
    v.Normalize();
    EXPECT_EQ(v, CHmDPoint(0.6, -0.8));

    // The sign depends on the operand order: 1 * 4 - 2 * 3 = -2.
    EXPECT_DOUBLE_EQ(CHmDPoint(1, 2).CrossProduct(CHmDPoint(3, 4)), -2.0);
    EXPECT_DOUBLE_EQ(CHmDPoint(1, 2).DotProduct(CHmDPoint(3, 4)), 11.0);
    EXPECT_DOUBLE_EQ(CHmDPoint(1, 1).Distance(CHmDPoint(4, 5)), 5.0);
    EXPECT_DOUBLE_EQ(HmPointDistance(HmPOINT{1, 1}, HmPOINT{4, 5}), 5.0);

    CHm3DPoint q(1, 2, 3);
    q = CHmDPoint(7, 8); // keeps its height
    EXPECT_EQ(q.z, 3.0);
    EXPECT_EQ(q.x, 7.0);
    const CHm3DPoint s = (q + CHm3DPoint(1, 1, 1)) * 2.0;
    EXPECT_EQ(s.z, 8.0);
}

TEST(GeometryRects, PtInRectNormalisesInPlaceAndIncludesEdges)
{
    CHmDRect r(10, 10, 0, 0);
    // Once the corners are swapped, x = 10 lies on the right edge, which counts as inside.
    EXPECT_TRUE(r.PtInRect(10, 5));
    EXPECT_EQ(r, CHmDRect(0, 0, 10, 10));

    CHmDRect inverted(10, 10, 0, 0);
    EXPECT_FALSE(inverted.PtInRect(CHmDPoint(11, 5)));
    EXPECT_EQ(inverted, CHmDRect(0, 0, 10, 10)); // normalised even on a miss

    CHmDRect corner(0, 0, 10, 10);
    const HmPOINT p{0, 10};
    EXPECT_TRUE(corner.PtInRect(&p));

    // The device test neither normalises nor excludes the far edges.
    const HmRECT d = HmRectMake(0, 0, 10, 10);
    EXPECT_TRUE(HmPtInRect(&d, 10, 10));
    EXPECT_FALSE(HmPtInRect(&d, 11, 10));
    // Without normalising, x would have to be at least 10 and at most 0, so no point can be
    // inside.
    const HmRECT dInv = HmRectMake(10, 10, 0, 0);
    EXPECT_FALSE(HmPtInRect(&dInv, 5, 5));
    HmRECT n = dInv;
    HmNormalizeRect(&n);
    EXPECT_TRUE(HmPtInRect(&n, 5, 5));
}

TEST(GeometryRects, ZeroEmptyAndEqualityRules)
{
    EXPECT_TRUE(CHmDRect(-10, -10, -5, -5).IsZero()); // signed test
    EXPECT_FALSE(CHmDRect(0, 0, 1e-6, 0).IsZero());
    EXPECT_TRUE(CHmDRect(0, 0, 1e-8, 1e-8).IsRectEmpty());
    EXPECT_TRUE(CHmDRect(10, 0, 0, 10).IsRectEmpty()); // inverted
    EXPECT_FALSE(CHmDRect(0, 0, 1, 1).IsRectEmpty());
    EXPECT_NE(CHmDRect(0, 0, 1, 1), CHmDRect(0, 0, 1, 1 + 1e-12)); // exact, unlike points
    // Aspect is width over height with its sign kept, 4 / -2 = -2. A zero width is answered with 1
    // rather than 0.
    EXPECT_EQ(CHmDRect(0, 0, 0, 5).Aspect(), 1.0);
    EXPECT_EQ(CHmDRect(0, 0, 4, -2).Aspect(), -2.0);
}

TEST(GeometryRects, IntersectionAndUnion)
{
    CHmDRect r;
    // The larger left and the smaller right are both 10, and a result without width counts as no
    // intersection.
    EXPECT_FALSE(r.IntersectRect(CHmDRect(0, 0, 10, 10), CHmDRect(10, 0, 20, 10))); // shared edge
    EXPECT_EQ(r, CHmDRect(10, 0, 10, 10));
    EXPECT_FALSE(r.IntersectRect(CHmDRect(0, 0, 1, 1), CHmDRect(5, 5, 6, 6)));
    EXPECT_EQ(r, CHmDRect(5, 5, 1, 1)); // stored even when empty
    EXPECT_TRUE(r.IntersectRect(CHmDRect(0, 0, 10, 10), CHmDRect(5, -5, 15, 5)));
    EXPECT_EQ(r, CHmDRect(5, 0, 10, 5));

    r.UnionRect(CHmDRect(0, 0, 0, 0), CHmDRect(5, 5, 6, 6)); // the zero rectangle counts
    EXPECT_EQ(r, CHmDRect(0, 0, 6, 6));
    r.UnionRect(r, CHmDPoint(-1, 9)); // output aliasing an input
    EXPECT_EQ(r, CHmDRect(-1, 0, 6, 9));

    HmRECT a = HmRectMake(0, 0, 10, 10), b = HmRectMake(10, 0, 20, 10), out;
    EXPECT_FALSE(HmIntersectRect(&out, &a, &b));
    // The union gives (0, 0, 20, 10), inflating by 1 and 2 gives (-1, -2, 21, 12), and the offset
    // moves left and right to 9 and 31.
    HmUnionRect(&a, &a, &b);
    EXPECT_EQ(a.right, 20);
    HmInflateRect(&a, 1, 2);
    HmOffsetRect(&a, 10, 0);
    EXPECT_EQ(a.left, 9);
    EXPECT_EQ(a.top, -2);
    EXPECT_EQ(a.right, 31);
    EXPECT_EQ(a.bottom, 12);
}

// Compares exactly and leaves the tag out, so that tests can check separately whether a tag was
// written.
bool SameCoords(const CHmDTriRect& t, double l, double tp, double r, double bl, double br)
{
    return t.left == l && t.top == tp && t.right == r && t.bottomLeft == bl && t.bottomRight == br;
}

TEST(GeometryTrapezoids, VerticalSplit)
{
    const CHmDTriRect t(0, 0, 10, 10, 20, 7);
    CHmDTriRect a, b, c;
    // The bottom edge drops from 10 to 20 over a width of 10, so at the cuts x = 2 and x = 5 it
    // stands at 12 and 15.
    t.XSplit(2, 5, a, b, c);
    EXPECT_TRUE(SameCoords(a, 0, 0, 2, 10, 12));
    EXPECT_TRUE(SameCoords(b, 2, 0, 5, 12, 15));
    EXPECT_TRUE(SameCoords(c, 5, 0, 10, 15, 20));
    EXPECT_EQ(a.tag, 7);
    EXPECT_EQ(c.tag, 7);

    // A trapezoid without width has no slope to interpolate along; the outer pieces get zero
    // coordinates.
    CHmDTriRect line(3, 0, 3, 10, 10, 7);
    a.tag = b.tag = c.tag = 1;
    line.XSplit(3, 3, a, b, c);
    EXPECT_TRUE(SameCoords(a, 0, 0, 0, 0, 0));
    EXPECT_TRUE(SameCoords(c, 0, 0, 0, 0, 0));
    EXPECT_EQ(c.tag, 1); // tags are left alone there
}

// Cutting out the band y1 to y2 leaves up to three pieces: a and b above it, c below. With a
// bottom running from 20 to 30, the band 25 to 28 meets it at x = 5 and x = 8. So a keeps the
// slanted bottom up to x = 5, b is cut flat at 25 from there on, and c starts at x = 8.
TEST(GeometryTrapezoids, BandRemoval)
{
    struct Case
    {
        const char* what;
        CHmDTriRect src;
        double y1, y2;
        CHmDTriRect a, b, c;
    } const cases[] = {
        {"rectangle", {0, 0, 10, 20, 20, 3}, 5, 8, {0, 0, 10, 5, 5}, {}, {0, 8, 10, 20, 20}},
        {"band above both bottoms", {0, 0, 10, 20, 30, 3}, 5, 8, {0, 0, 10, 5, 5}, {}, {0, 8, 10, 20, 30}},
        {"band crossing, bottom falls to the right", {0, 0, 10, 20, 30, 3}, 25, 28,
         {0, 0, 5, 20, 25}, {5, 0, 10, 25, 25}, {8, 28, 10, 28, 30}},
        {"band crossing, bottom rises to the right", {0, 0, 10, 30, 20, 3}, 25, 28,
         {0, 0, 5, 25, 25}, {5, 0, 10, 25, 20}, {0, 28, 2, 30, 28}},
        {"band below the bottom reaches nothing below", {0, 0, 10, 20, 30, 3}, 15, 40,
         {0, 0, 10, 15, 15}, {}, {}},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.what);
        CHmDTriRect a, b, c;
        k.src.YExclude(k.y1, k.y2, a, b, c);
        for (const auto& [got, want] : {std::pair{a, k.a}, std::pair{b, k.b}, std::pair{c, k.c}})
        {
            EXPECT_NEAR(got.left, want.left, 1e-12);
            EXPECT_NEAR(got.top, want.top, 1e-12);
            EXPECT_NEAR(got.right, want.right, 1e-12);
            EXPECT_NEAR(got.bottomLeft, want.bottomLeft, 1e-12);
            EXPECT_NEAR(got.bottomRight, want.bottomRight, 1e-12);
            // Here even the pieces with zero coordinates take the source's tag.
            EXPECT_EQ(got.tag, 3);
        }
    }

    // Entirely below the trapezoid: a is the trapezoid, b and c are zero.
    const CHmDTriRect t(0, 0, 10, 20, 30, 3);
    // b starts with other coordinates and its own tag, to show that the coordinates are cleared
    // while the tag stays 9.
    CHmDTriRect a, b(1, 1, 1, 1, 1, 9), c;
    t.YExclude(35, 40, a, b, c);
    EXPECT_TRUE(SameCoords(a, 0, 0, 10, 20, 30));
    EXPECT_TRUE(SameCoords(b, 0, 0, 0, 0, 0));
    EXPECT_EQ(b.tag, 9);
}

TEST(GeometryTrapezoids, IntersectionAndEmptiness)
{
    CHmDTriRect r;
    EXPECT_TRUE(r.IntersectRect(CHmDTriRect(0, 0, 10, 10, 20), CHmDRect(5, 2, 15, 15)));
    // Each bottom corner is the smaller of the two on its side: 10 against 15 on the left, 20
    // against 15 on the right.
    EXPECT_TRUE(SameCoords(r, 5, 2, 10, 10, 15));
    EXPECT_FALSE(r.IntersectRect(CHmDTriRect(0, 5, 10, 4, 5), CHmDTriRect(0, 0, 10, 10, 10)));
    // Empty means that neither bottom corner lies below the top at 5; one corner at 6 is enough to
    // leave an area.
    EXPECT_TRUE(CHmDTriRect(0, 5, 10, 4, 5).IsEmpty());
    EXPECT_FALSE(CHmDTriRect(0, 5, 10, 4, 6).IsEmpty());
    // The bounding rectangle reaches down to the lower of the two bottom corners, here 9.
    EXPECT_EQ(CHmDTriRect(0, 5, 10, 4, 9).Bounds(), CHmDRect(0, 5, 10, 9));
}

} // namespace
