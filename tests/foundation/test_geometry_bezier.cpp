// Straight segments and cubic Bezier segments: intersection, distance,
// evaluation, splitting and smooth control points.

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/Decimal.h"

namespace
{

TEST(GeometryBezier, LineIntersection)
{
    struct Case
    {
        const char* what;
        CHmDPoint p1, p2, p3, p4;
        bool found;
        double s, t;
    } const cases[] = {
        {"cross in the middle", {0, 0}, {10, 0}, {5, -5}, {5, 5}, true, 0.5, 0.5},
        {"vertical first line", {0, 0}, {0, 10}, {-5, 5}, {5, 5}, true, 0.5, 0.5},
        {"beyond both ends, unclamped", {0, 0}, {1, 0}, {3, 1}, {3, 2}, true, 3.0, -1.0},
        {"slanted", {0, 0}, {10, 10}, {0, 10}, {10, 0}, true, 0.5, 0.5},
        {"parallel", {0, 0}, {10, 0}, {0, 1}, {10, 1}, false, 0, 0},
        {"collinear", {0, 0}, {10, 0}, {2, 0}, {5, 0}, false, 0, 0},
        {"first segment is a point", {3, 3}, {3, 3}, {0, 0}, {5, 5}, false, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        double s = -99, t = -99;
        EXPECT_EQ(DblFindInter(c.p1, c.p2, c.p3, c.p4, s, t), c.found);
        if (c.found)
        {
            EXPECT_NEAR(s, c.s, 1e-12);
            EXPECT_NEAR(t, c.t, 1e-12);
        }
        else
        {
            EXPECT_EQ(s, -99); // untouched
        }

        // The same on device points, where the inputs are whole numbers.
        const HmPOINT q1{int(c.p1.x), int(c.p1.y)}, q2{int(c.p2.x), int(c.p2.y)};
        const HmPOINT q3{int(c.p3.x), int(c.p3.y)}, q4{int(c.p4.x), int(c.p4.y)};
        double si = -99, ti = -99;
        EXPECT_EQ(DblFindInter(q1, q2, q3, q4, si, ti), c.found);
        if (c.found)
        {
            EXPECT_NEAR(si, c.s, 1e-12);
        }
    }
}

TEST(GeometryBezier, DistanceToSegment)
{
    struct Case
    {
        CHmDPoint a, b, p;
        double dist;
        bool writesT;
        double t;
    } const cases[] = {
        {{0, 0}, {10, 0}, {5, 3}, 3.0, true, 0.5},
        {{0, 0}, {10, 0}, {-4, 3}, 5.0, true, -0.4},
        {{0, 0}, {10, 0}, {13, -4}, 5.0, true, 1.3},
        {{0, 0}, {10, 10}, {0, 10}, std::sqrt(50.0), true, 0.5},
        {{1, 1}, {1, 1}, {4, 5}, 5.0, false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.y);
        double t = 77;
        EXPECT_NEAR(DblGetDistFromLine(c.a, c.b, c.p, t), c.dist, 1e-12);
        EXPECT_NEAR(t, c.writesT ? c.t : 77, 1e-12);
    }
}

TEST(GeometryBezier, EvaluationEndsAndStraightCurves)
{
    const CHmDPoint p0(1, 2), c0(4, 9), c1(7, -3), p1(10, 2);
    CHmDPoint out;
    GetBezierInterpolation(out, p0, c0, c1, p1, 0.0);
    EXPECT_EQ(out, p0);
    GetBezierInterpolation(out, p0, c0, c1, p1, 1.0);
    EXPECT_EQ(out, p1);
    GetBezierInterpolation(out, CHmDPoint(0, 0), CHmDPoint(0, 0), CHmDPoint(10, 0), CHmDPoint(10, 0), 0.5);
    EXPECT_EQ(out, CHmDPoint(5, 0));

    struct Case
    {
        CHmDPoint end;
        double angle;
    } const directions[] = {{{10, 0}, 0}, {{0, 10}, 90}, {{-10, 0}, 180}, {{0, -10}, -90}};
    for (const auto& d : directions)
    {
        SCOPED_TRACE(d.angle);
        const CHmDPoint a = CHmDPoint(0, 0), e = d.end;
        EXPECT_NEAR(GetBezierInterpolationAngle(a, a + (e - a) / 3.0, a + (e - a) * (2.0 / 3.0), e, 0.3), d.angle,
                    1e-9);
    }
}

TEST(GeometryBezier, SplitHalvesTraceTheOriginalCurve)
{
    const CHmDPoint p0(0, 0), c0(2, 8), c1(9, 9), p1(12, -1);
    for (double t : {0.1, 0.5, 0.77})
    {
        SCOPED_TRACE(t);
        CHmDPoint a0, a1, m, b0, b1;
        SplitBezierCurve(a0, a1, m, b0, b1, p0, c0, c1, p1, t);
        CHmDPoint at;
        GetBezierInterpolation(at, p0, c0, c1, p1, t);
        EXPECT_EQ(m, at);
        for (double u : {0.0, 0.25, 0.6, 1.0})
        {
            CHmDPoint whole, part;
            GetBezierInterpolation(whole, p0, c0, c1, p1, u * t);
            GetBezierInterpolation(part, p0, a0, a1, m, u);
            EXPECT_NEAR(whole.Distance(part), 0.0, 1e-9);
            GetBezierInterpolation(whole, p0, c0, c1, p1, t + u * (1 - t));
            GetBezierInterpolation(part, m, b0, b1, p1, u);
            EXPECT_NEAR(whole.Distance(part), 0.0, 1e-9);
        }
    }

    // Splitting a curve into its own control points (as a polygon does when
    // it inserts a vertex) gives the same halves.
    CHmDPoint q0 = c0, q1 = c1, mid, r0, r1;
    SplitBezierCurve(q0, q1, mid, r0, r1, p0, q0, q1, p1, 0.5);
    CHmDPoint e0, e1, emid, f0, f1;
    SplitBezierCurve(e0, e1, emid, f0, f1, p0, c0, c1, p1, 0.5);
    EXPECT_EQ(q0, e0);
    EXPECT_EQ(q1, e1);
    EXPECT_EQ(r0, f0);
    EXPECT_EQ(r1, f1);
}

TEST(GeometryBezier, ParameterAcrossFromAChordPoint)
{
    const CHmDPoint p0(0, 0), p1(30, 0);
    // Controls on the chord at a third and two thirds: the parameter is t.
    for (double t : {0.0, 0.2, 0.5, 0.9, 1.0})
        EXPECT_NEAR(GetBezierParamForTAtLine(p0, CHmDPoint(10, 0), CHmDPoint(20, 0), p1, t), t, 1e-12);
    // Outside (0, 1) t comes back unchanged whatever the curve.
    EXPECT_EQ(GetBezierParamForTAtLine(p0, CHmDPoint(0, 9), CHmDPoint(3, 9), p1, -0.5), -0.5);

    // A bulging, unevenly parametrised curve: four steps bring the curve
    // point much closer to the line across the chord than the start was.
    const CHmDPoint c0(6, 8), c1(18, 8);
    for (double t : {0.25, 0.5, 0.75})
    {
        SCOPED_TRACE(t);
        const double u = GetBezierParamForTAtLine(p0, c0, c1, p1, t);
        CHmDPoint start, found;
        GetBezierInterpolation(start, p0, c0, c1, p1, t);
        GetBezierInterpolation(found, p0, c0, c1, p1, u);
        EXPECT_LT(std::fabs(found.x - 30 * t), 0.01 * std::fabs(start.x - 30 * t));
    }
}

TEST(GeometryBezier, SmoothControlPointsFromNeighbours)
{
    CHmDPoint c0, c1;
    // Straight neighbours on one line: handles continue them by half the edge.
    GetBezierControlPoint(c0, c1, CHmDPoint(-10, 0), CHmDPoint(0, 0), CHmDPoint(10, 0), CHmDPoint(20, 0), false,
                          false);
    EXPECT_EQ(c0, CHmDPoint(5, 0));
    EXPECT_EQ(c1, CHmDPoint(5, 0));

    // Open ends pass the end vertex itself as neighbour: the handle sits on it.
    GetBezierControlPoint(c0, c1, CHmDPoint(0, 0), CHmDPoint(0, 0), CHmDPoint(10, 0), CHmDPoint(10, 0), false,
                          false);
    EXPECT_EQ(c0, CHmDPoint(0, 0));
    EXPECT_EQ(c1, CHmDPoint(10, 0));

    // Curved neighbours: the tangent at p0 runs parallel to the line between
    // the two edges' midpoints, shortened by this edge's share of the length.
    const CHmDPoint prev(0, 10), p0(0, 0), p1(10, 0), next(10, 10);
    GetBezierControlPoint(c0, c1, prev, p0, p1, next, true, true);
    const CHmDPoint e = (prev + p0) / 2.0, m = (p0 + p1) / 2.0, f = (p1 + next) / 2.0;
    EXPECT_EQ(c0, p0 + (m - e) * (10.0 / 20.0) / 2.0);
    EXPECT_EQ(c1, p1 - (f - m) * (10.0 / 20.0) / 2.0);
    EXPECT_NEAR((c0 - p0).CrossProduct(m - e), 0.0, 1e-12);
}

TEST(GeometryBezier, IntegerControlPointsAddAHalfAndTruncate)
{
    HmPOINT c0, c1;
    // Handles at 2.5: plus a half gives 3.
    GetBezierControlPoint(c0, c1, HmPOINT{-5, 0}, HmPOINT{0, 0}, HmPOINT{5, 0}, HmPOINT{10, 0}, false, false);
    EXPECT_EQ(c0.x, 3);
    EXPECT_EQ(c1.x, 3);
    // Mirrored, -2.5 plus a half truncates towards zero to -2, not -3.
    GetBezierControlPoint(c0, c1, HmPOINT{5, 0}, HmPOINT{0, 0}, HmPOINT{-5, 0}, HmPOINT{-10, 0}, false, false);
    EXPECT_EQ(c0.x, -2);
    EXPECT_EQ(c1.x, -2);
    EXPECT_EQ(c0.y, 0);
}

TEST(GeometryBezier, BilinearPointInQuadrilateral)
{
    const CHmDPoint q0(0, 0), q1(10, 0), q2(14, 8), q3(-2, 6);
    struct Case
    {
        double u, v;
        CHmDPoint expected;
    } const cases[] = {
        {0, 0, q0}, {1, 0, q1}, {1, 1, q2}, {0, 1, q3}, {0.5, 0, {5, 0}}, {0.5, 1, {6, 7}}, {0.5, 0.5, {5.5, 3.5}},
    };
    for (const auto& c : cases)
    {
        CHmDPoint out;
        DblGetPointInRect(out, q0, q1, q2, q3, c.u, c.v);
        EXPECT_EQ(out, c.expected) << c.u << ", " << c.v;
    }
}

} // namespace
