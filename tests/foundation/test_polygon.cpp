#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

#include "foundation/DPolygon.h"

namespace
{
CHmDPolygon MakePolygon(const std::vector<CHmDPoint>& points)
{
    CHmDPolygon poly;
    poly.m_Points = points;
    return poly;
}

CHmDPolygon Square10()
{
    return MakePolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
}

// Bernstein form, independent of the de Casteljau code under test.
CHmDPoint Cubic(const CHmDPoint& p0, const CHmDPoint& c0, const CHmDPoint& c1, const CHmDPoint& p1, double t)
{
    const double s = 1.0 - t;
    return CHmDPoint(s * s * s * p0.x + 3 * s * s * t * c0.x + 3 * s * t * t * c1.x + t * t * t * p1.x,
                     s * s * s * p0.y + 3 * s * s * t * c0.y + 3 * s * t * t * c1.y + t * t * t * p1.y);
}

void ExpectPoints(const std::vector<CHmDPoint>& actual, const std::vector<CHmDPoint>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << "point " << i;
    }
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
} // namespace

// ---------------------------------------------------------------------------
// Text form

TEST(PolygonText, WritesTheDocumentedForm)
{
    CHmDPolygon poly = MakePolygon({{0, 0}, {100, 0}, {100, 50}});
    poly.m_iKind = CHmDPolygon::KIND_OUTLINE;
    poly.m_Bezier = {false, true, false};
    poly.m_BezierControlPoints = {{110, 10}, {110, 40}};
    // The pair of edge 1 stands in the field of vertex 0: storage order, not position.
    EXPECT_EQ(poly.SaveToString(), CHmString("3|2|0;0;0;110;10;110;40|100;0;1;|100;50;0;|"));
}

TEST(PolygonText, RoundTripsEveryMember)
{
    struct Case
    {
        const char* sWhat;
        CHmDPolygon poly;
    };
    std::vector<Case> cases;
    {
        CHmDPolygon p = MakePolygon({{0, 0}, {100, 0}, {100, 50}});
        p.m_Bezier = {false, true, false};
        p.m_BezierControlPoints = {{110, 10}, {110, 40}};
        cases.push_back({"one curve, pair stored compactly", p});
    }
    {
        CHmDPolygon p = MakePolygon({{-1.5, 2.25}, {3.125, -4}, {7, 8.5}, {0.0625, -12345678.5}});
        p.m_iKind = CHmDPolygon::KIND_HOLE;
        p.m_Bezier = {true, false, true, true};
        p.m_BezierControlPoints = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}};
        cases.push_back({"negative and fractional numbers, several curves", p});
    }
    {
        CHmDPolygon p = MakePolygon({{0, 0}, {1, 0}, {1, 1}});
        p.m_Bezier = {true, true, true}; // pairs computed, none stored
        cases.push_back({"curves without stored pairs", p});
    }
    cases.push_back({"single vertex", MakePolygon({{5, 6}})});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.sWhat);
        const CHmString text = c.poly.SaveToString();
        CHmDPolygon back;
        ASSERT_TRUE(back.LoadFromString(text));
        ExpectPoints(back.m_Points, c.poly.m_Points);
        ExpectPoints(back.m_BezierControlPoints, c.poly.m_BezierControlPoints);
        std::vector<bool> expectedFlags = c.poly.m_Bezier;
        expectedFlags.resize(c.poly.m_Points.size(), false);
        EXPECT_EQ(back.m_Bezier, expectedFlags);
        EXPECT_EQ(back.m_iKind, c.poly.m_iKind);
        EXPECT_EQ(back.SaveToString(), text);
    }
}

TEST(PolygonText, ReadsOddAndBrokenTexts)
{
    struct Case
    {
        const char* sText;
        bool bResult;
        size_t nPoints;
        int iKind;
        size_t nControlPoints;
    } cases[] = {
        {"0|0|", false, 0, 0, 0},
        {"3|1|0;0;0;|1;0;0;|1;1;0;", true, 3, 1, 0}, // no final bar
        {"x", false, 0, 0, 0},
        {"2||1;2;0;|3;4;0;|", true, 2, 0, 0},            // missing kind stays 0
        {"2|x|1;2;0;|", false, 0, 0, 0},                  // unreadable kind stops the reader
        {"3|0|1;2;0;|3;", true, 1, 0, 0},                 // cut off inside a vertex
        {"3|0|1;2;1;5;6;7|", true, 1, 0, 1},              // half a pair: no pair formed
        {"1|0|1;2;1;5;6;7;8 9;10;0;|", true, 2, 0, 2},    // vertex after a pair without bar
        {"2000000000|0|1;2;0;|", true, 1, 0, 0},          // a huge count only reserves
        {"-5|0|1;2;0;|3;4;0;|5;6;0;|", true, 3, 0, 0},    // count does not limit the vertices
        {"3|2| 1 ; 2 ;0;|", true, 1, 2, 0},               // blanks around numbers
        {"3|2|1e5;2;0;|", false, 0, 2, 0},                // exponent stops the reader
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sText);
        CHmDPolygon poly = MakePolygon({{9, 9}, {8, 8}, {7, 7}, {6, 6}});
        poly.m_iKind = 7;
        poly.m_EdgeWalls = {1, 2, 3, 4};
        poly.m_iTag = 42;
        EXPECT_EQ(poly.LoadFromString(CHmString(c.sText)), c.bResult);
        EXPECT_EQ(poly.m_Points.size(), c.nPoints);
        EXPECT_EQ(poly.m_iKind, c.iKind);
        EXPECT_EQ(poly.m_BezierControlPoints.size(), c.nControlPoints);
        // Owners keep edge walls and tag outside the text.
        EXPECT_EQ(poly.m_EdgeWalls.size(), 4u);
        EXPECT_EQ(poly.m_iTag, 42);
    }

    CHmDPolygon untouched = Square10();
    untouched.m_iKind = 2;
    EXPECT_FALSE(untouched.LoadFromString(CHmString()));
    EXPECT_EQ(untouched.m_Points.size(), 4u);
    EXPECT_EQ(untouched.m_iKind, 2);
}

// ---------------------------------------------------------------------------
// Area and centroid

TEST(PolygonArea, ShoelaceWithOrientation)
{
    struct Case
    {
        const char* sWhat;
        std::vector<CHmDPoint> points;
        double dArea;
        bool bNegative;
        CHmDPoint centroid;
    } cases[] = {
        {"unit square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0, false, {0.5, 0.5}},
        {"unit square reversed", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, 1.0, true, {0.5, 0.5}},
        {"triangle", {{0, 0}, {6, 0}, {0, 6}}, 18.0, false, {2, 2}},
        {"L shape", {{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}}, 12.0, false, {5.0 / 3.0, 5.0 / 3.0}},
        {"offset rectangle reversed", {{2, 5}, {6, 5}, {6, 3}, {2, 3}}, 8.0, true, {4, 4}},
        {"zero-length edges", {{0, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 1.0, false, {0.5, 0.5}},
        // A figure eight: the lobes cancel in the signed sum.
        {"self-crossing bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 0.0, false, {0, 0}},
        // Touches itself at (2, 2): two squares sharing a corner.
        {"self-touching", {{0, 0}, {2, 0}, {2, 2}, {4, 2}, {4, 4}, {2, 4}, {2, 2}, {0, 2}}, 8.0, false, {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sWhat);
        const CHmDPolygon poly = MakePolygon(c.points);
        bool bNegative = !c.bNegative;
        EXPECT_NEAR(poly.GetArea(&bNegative), c.dArea, 1e-12);
        if (c.dArea > 0) {
            EXPECT_EQ(bNegative, c.bNegative);
        }
        const CHmDPoint centroid = poly.GetCentroid();
        EXPECT_NEAR(centroid.x, c.centroid.x, 1e-12);
        EXPECT_NEAR(centroid.y, c.centroid.y, 1e-12);
    }
}

TEST(PolygonArea, TooFewVerticesGiveZeroAndLeaveTheFlag)
{
    for (const std::vector<CHmDPoint>& points :
         {std::vector<CHmDPoint>{}, std::vector<CHmDPoint>{{3, 4}}, std::vector<CHmDPoint>{{0, 0}, {5, 5}}}) {
        const CHmDPolygon poly = MakePolygon(points);
        bool bFlag = true;
        EXPECT_EQ(poly.GetArea(&bFlag), 0.0);
        EXPECT_TRUE(bFlag);
        EXPECT_EQ(poly.GetCentroid(), CHmDPoint(0, 0));
        EXPECT_FALSE(poly.PtInPolygon(CHmDPoint(0, 0)));
    }
}

TEST(PolygonArea, BezierEdgeAddsTheAreaUnderTheCurve)
{
    // Edge 1 of the square bulges out to the right.
    CHmDPolygon poly = Square10();
    poly.m_Bezier = {false, true, false, false};
    const CHmDPoint c0(16, 2), c1(16, 8);
    poly.m_BezierControlPoints = {c0, c1};

    // Reference: the curve cut very finely.
    double dSum = 0;
    CHmDPoint prev(10, 0);
    for (int k = 1; k <= 20000; ++k) {
        const CHmDPoint cur = Cubic({10, 0}, c0, c1, {10, 10}, k / 20000.0);
        dSum += prev.x * cur.y - cur.x * prev.y;
        prev = cur;
    }
    dSum += 10 * 10 - 0 * 10; // (10,10) -> (0,10)
    const double dExpected = std::fabs(dSum) / 2;
    EXPECT_GT(dExpected, 130.0);
    EXPECT_NEAR(poly.GetArea(), dExpected, dExpected * 0.002);

    // Control points on the chord at thirds: the curve is the straight edge.
    poly.m_BezierControlPoints = {{10, 10.0 / 3}, {10, 20.0 / 3}};
    EXPECT_NEAR(poly.GetArea(), 100.0, 1e-9);

    // The centroid ignores curves.
    EXPECT_NEAR(poly.GetCentroid().x, 5.0, 1e-9);
}

// ---------------------------------------------------------------------------
// Point in polygon

TEST(PolygonInside, BoundaryAndVertexCases)
{
    struct Case
    {
        const char* sWhat;
        std::vector<CHmDPoint> points;
        CHmDPoint pt;
        bool bInside;
    } cases[] = {
        {"centre", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {5, 5}, true},
        {"on the right edge", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {10, 5}, true},
        {"on the left edge", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {0, 5}, false},
        {"just left of the box", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {-1e-9, 5}, false},
        {"far outside", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {50, 5}, false},
        // The ray runs through a vertex where the outline crosses it.
        {"ray through a crossing vertex", {{5, 0}, {10, 5}, {5, 10}, {0, 5}}, {2, 5}, true},
        // The ray only touches the outline at a peak.
        {"level with a peak, outside", {{5, 0}, {10, 5}, {5, 10}, {0, 5}}, {2, 1e-12}, false},
        {"level with a peak, exactly", {{5, 0}, {10, 5}, {5, 10}, {0, 5}}, {2, 0}, false},
        // U shape: the ray runs along the bottom of the notch.
        {"level with a notch bottom, left arm",
         {{0, 0}, {10, 0}, {10, 10}, {7, 10}, {7, 3}, {3, 3}, {3, 10}, {0, 10}}, {1, 3}, true},
        {"in the notch", {{0, 0}, {10, 0}, {10, 10}, {7, 10}, {7, 3}, {3, 3}, {3, 10}, {0, 10}}, {5, 6}, false},
        {"right arm", {{0, 0}, {10, 0}, {10, 10}, {7, 10}, {7, 3}, {3, 3}, {3, 10}, {0, 10}}, {8.5, 7}, true},
        {"zero-length edges", {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 10}}, {5, 5}, true},
        {"self-touching, the touch-point row",
         {{0, 0}, {2, 0}, {2, 2}, {4, 2}, {4, 4}, {2, 4}, {2, 2}, {0, 2}}, {3, 2.5}, true},
        {"self-touching, between the lobes",
         {{0, 0}, {2, 0}, {2, 2}, {4, 2}, {4, 4}, {2, 4}, {2, 2}, {0, 2}}, {3, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sWhat);
        EXPECT_EQ(MakePolygon(c.points).PtInPolygon(c.pt), c.bInside);
    }
}

TEST(PolygonInside, FollowsTheCurveOfBezierEdges)
{
    // Every edge a curve with computed control points: the sides bulge out,
    // the top edge reaching y = -0.9375 halfway.
    CHmDPolygon poly = Square10();
    poly.m_Bezier = {true, true, true, true};
    EXPECT_TRUE(poly.PtInPolygon(CHmDPoint(5, -0.5)));
    EXPECT_FALSE(poly.PtInPolygon(CHmDPoint(5, -1.5)));
    EXPECT_NEAR(poly.GetBoundingRect().top, -0.9375, 1e-9);
    EXPECT_GT(poly.GetArea(), 100.0);

    // The same flags without one per vertex mean straight edges.
    poly.m_Bezier = {true, true, true};
    EXPECT_FALSE(poly.PtInPolygon(CHmDPoint(5, -0.5)));
    EXPECT_EQ(poly.GetArea(), 100.0);
}

TEST(PolygonInside, IncludeVertAndOnLine)
{
    const CHmDPolygon sq = Square10();
    EXPECT_TRUE(sq.PtInPolygonIncludeVert(CHmDPoint(0, 0)));
    EXPECT_FALSE(sq.PtInPolygon(CHmDPoint(0, 10)));
    EXPECT_TRUE(sq.PtInPolygonIncludeVert(CHmDPoint(0, 10)));

    struct Case
    {
        const char* sWhat;
        CHmDPoint pt;
        double dMax;
        bool bOpen;
        bool bFound;
        int iEdge;
    } cases[] = {
        {"near the bottom edge", {5, -0.5}, 1.0, false, true, 0},
        {"nearest of two", {9.8, 5}, 1.0, false, true, 1},
        {"too far", {5, 5}, 1.0, false, false, -1},
        {"projection on a vertex selects no edge", {-0.5, -0.5}, 1.0, false, false, -1},
        {"closing edge", {-0.2, 5}, 1.0, false, true, 3},
        {"closing edge left out when open", {-0.2, 5}, 1.0, true, false, -1},
        {"equal distances: earlier edge", {5, 5}, 5.0, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sWhat);
        int iEdge = 99;
        EXPECT_EQ(sq.PtOnPolygonLine(c.pt, c.dMax, &iEdge, c.bOpen), c.bFound);
        EXPECT_EQ(iEdge, c.iEdge);
    }

    // A zero-length edge is never chosen; the real edge after it is.
    const CHmDPolygon dup = MakePolygon({{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}});
    int iEdge = 99;
    EXPECT_TRUE(dup.PtOnPolygonLine(CHmDPoint(10.5, 0.5), 1.0, &iEdge));
    EXPECT_EQ(iEdge, 2);

    int iSingle = 99;
    EXPECT_TRUE(MakePolygon({{1, 1}}).PtOnPolygonLine(CHmDPoint(1.5, 1), 0.6, &iSingle));
    EXPECT_EQ(iSingle, 0);
    EXPECT_FALSE(CHmDPolygon().PtOnPolygonLine(CHmDPoint(0, 0), 1.0, &iSingle));
    EXPECT_EQ(iSingle, -1);

    // A curved edge is measured to the curve, not the chord.
    CHmDPolygon curved = Square10();
    curved.m_Bezier = {true, false, false, false};
    curved.m_BezierControlPoints = {{3, -6}, {7, -6}}; // reaches y = -4.5
    EXPECT_TRUE(curved.PtOnPolygonLine(CHmDPoint(5, -4.4), 0.3, &iEdge));
    EXPECT_EQ(iEdge, 0);
    EXPECT_FALSE(curved.PtOnPolygonLine(CHmDPoint(5, 0), 0.3, &iEdge));
}

// ---------------------------------------------------------------------------
// Lengths, points on edges, bounding box

TEST(PolygonMeasures, LengthsAndPointsOnEdges)
{
    CHmDPolygon poly = MakePolygon({{0, 0}, {3, 0}, {3, 4}});
    EXPECT_DOUBLE_EQ(poly.GetPerimeter(), 12.0);
    EXPECT_DOUBLE_EQ(poly.GetPerimeter(true), 7.0);
    EXPECT_DOUBLE_EQ(poly.GetPerimeter(false, 2.0, 1.0), 6 + 4 + std::sqrt(36.0 + 16.0));
    EXPECT_DOUBLE_EQ(poly.GetSegmentLength(2), 5.0);
    EXPECT_EQ(poly.GetSegmentLength(3), 0.0); // past the end: no edge

    EXPECT_EQ(poly.GetPointOnLine(1, 0.5), CHmDPoint(3, 2));
    EXPECT_EQ(poly.GetPointOnLine(2, 0.5), CHmDPoint(1.5, 2));
    EXPECT_EQ(poly.GetPointOnLine(-1, 0.5), CHmDPoint(0, 0));
    EXPECT_EQ(poly.GetPointOnLine(2, 0.5, true), CHmDPoint(0, 0)); // no closing edge when open
    EXPECT_EQ(CHmDPolygon().GetPointOnLine(0, 0.5), CHmDPoint(0, 0));

    // A bulging curve: measured as 16 chords, close to its true length.
    CHmDPolygon arc = MakePolygon({{0, 0}, {10, 0}});
    arc.m_Bezier = {true, false};
    arc.m_BezierControlPoints = {{0, -20.0 / 3}, {10, -20.0 / 3}};
    double dFine = 0;
    for (int k = 1; k <= 20000; ++k)
        dFine += Cubic({0, 0}, {0, -20.0 / 3}, {10, -20.0 / 3}, {10, 0}, (k - 1) / 20000.0)
                     .Distance(Cubic({0, 0}, {0, -20.0 / 3}, {10, -20.0 / 3}, {10, 0}, k / 20000.0));
    EXPECT_NEAR(arc.GetSegmentLength(0), dFine, dFine * 0.003);
    EXPECT_LT(arc.GetSegmentLength(0), dFine); // chords are never longer than the curve
    EXPECT_NEAR(arc.GetPerimeter(true), arc.GetSegmentLength(0), 1e-9);
    const CHmDPoint top = arc.GetPointOnLine(0, 0.5, true);
    EXPECT_NEAR(top.x, 5, 1e-9);
    EXPECT_NEAR(top.y, -5, 1e-9);

    const CHmDRect box = arc.GetBoundingRect();
    EXPECT_NEAR(box.top, -5.0, 1e-9); // the curve at t = 0.5
    EXPECT_EQ(box.bottom, 0.0);
    EXPECT_EQ(box.left, 0.0);
    EXPECT_EQ(box.right, 10.0);
    EXPECT_EQ(CHmDPolygon().GetBoundingRect(), CHmDRect(0, 0, 0, 0));
}

// ---------------------------------------------------------------------------
// Structure

TEST(PolygonStructure, RemoveDuplicatesKeepsEdgesTogether)
{
    CHmDPolygon poly = MakePolygon({{0, 0}, {0, 0}, {1, 0}, {1, 1}, {0, 0}});
    poly.m_iKind = 2;
    poly.m_iTag = 5;
    EXPECT_TRUE(poly.RemoveDuplicates());
    ExpectPoints(poly.m_Points, {{0, 0}, {1, 0}, {1, 1}});
    EXPECT_EQ(poly.m_iKind, 2);
    EXPECT_EQ(poly.m_iTag, 5);

    // Flags, pairs and walls follow their edges: vertex 1 equals vertex 2, so
    // edge 1 (a curve with the first pair) goes, edge 2's pair stays.
    CHmDPolygon curved = MakePolygon({{0, 0}, {5, 0}, {5, 0}, {5, 5}});
    curved.m_Bezier = {false, true, true, false};
    curved.m_BezierControlPoints = {{1, 1}, {2, 2}, {3, 3}, {4, 4}};
    curved.m_EdgeWalls = {10, 11, 12, 13};
    EXPECT_TRUE(curved.RemoveDuplicates());
    ExpectPoints(curved.m_Points, {{0, 0}, {5, 0}, {5, 5}});
    EXPECT_EQ(curved.m_Bezier, (std::vector<bool>{false, true, false}));
    ExpectPoints(curved.m_BezierControlPoints, {{3, 3}, {4, 4}});
    EXPECT_EQ(curved.m_EdgeWalls, (std::vector<int>{10, 12, 13}));

    // Flags and walls that do not number the vertices are dropped.
    CHmDPolygon partial = MakePolygon({{0, 0}, {1, 0}, {1, 1}});
    partial.m_Bezier = {true};
    partial.m_BezierControlPoints = {{1, 1}, {2, 2}};
    partial.m_EdgeWalls = {1, 2};
    EXPECT_TRUE(partial.RemoveDuplicates());
    EXPECT_TRUE(partial.m_Bezier.empty());
    EXPECT_TRUE(partial.m_BezierControlPoints.empty());
    EXPECT_TRUE(partial.m_EdgeWalls.empty());

    // A polygon of one repeated point keeps that point.
    CHmDPolygon dot = MakePolygon({{3, 3}, {3, 3}, {3, 3}});
    EXPECT_FALSE(dot.RemoveDuplicates());
    ExpectPoints(dot.m_Points, {{3, 3}});
    CHmDPolygon single = MakePolygon({{7, 7}});
    EXPECT_FALSE(single.RemoveDuplicates());
    EXPECT_EQ(single.m_Points.size(), 1u);
}

TEST(PolygonStructure, PairIndexesAndComputedControlPoints)
{
    CHmDPolygon poly = MakePolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    poly.m_Bezier = {true, false, true, true};
    EXPECT_EQ(poly.GetBezierSegmentIdx(0, false), 0u);
    EXPECT_EQ(poly.GetBezierSegmentIdx(1, false), 0u); // straight edge
    EXPECT_EQ(poly.GetBezierSegmentIdx(2, false), 2u);
    EXPECT_EQ(poly.GetBezierSegmentIdx(3, false), 4u);
    poly.m_Bezier = {true, false, true}; // enough for an open polyline only
    EXPECT_EQ(poly.GetBezierSegmentIdx(2, false), 0u);
    EXPECT_EQ(poly.GetBezierSegmentIdx(2, true), 2u);

    // The open ends of a polyline: the control point sits on the end vertex.
    CHmDPolygon line = MakePolygon({{0, 0}, {10, 0}, {20, 10}});
    line.m_Bezier = {true, true};
    const CHmDPoint* pStart = nullptr;
    const CHmDPoint* pEnd = nullptr;
    CHmDPoint c0, c1;
    unsigned long idx = 0;
    line.GetBezControlPoints(&pStart, &pEnd, c0, c1, idx, 0, 3, true);
    EXPECT_EQ(pStart, &line.m_Points[0]);
    EXPECT_EQ(pEnd, &line.m_Points[1]);
    EXPECT_EQ(c0, CHmDPoint(0, 0));
    EXPECT_EQ(idx, 0u);
    line.GetBezControlPoints(&pStart, &pEnd, c0, c1, idx, 1, 3, true);
    EXPECT_EQ(c1, CHmDPoint(20, 10));

    // A stored pair is returned and the running index moves on.
    line.m_BezierControlPoints = {{1, 2}, {3, 4}};
    idx = 0;
    line.GetBezControlPoints(&pStart, &pEnd, c0, c1, idx, 0, 3, true);
    EXPECT_EQ(c0, CHmDPoint(1, 2));
    EXPECT_EQ(c1, CHmDPoint(3, 4));
    EXPECT_EQ(idx, 2u);

    // Copying a curved edge with its stored pair.
    CHmDPolygon copy;
    poly.m_Bezier = {false, true, true, false};
    poly.m_BezierControlPoints = {{5, 5}, {6, 6}, {7, 7}, {8, 8}};
    copy.PushBackBezierSegment(poly, 2);
    EXPECT_EQ(copy.m_Bezier, std::vector<bool>{true});
    ExpectPoints(copy.m_BezierControlPoints, {{7, 7}, {8, 8}});
    EXPECT_TRUE(copy.m_Points.empty());
}

TEST(PolygonStructure, EdgeWalls)
{
    CHmDPolygon poly = MakePolygon({{0, 0}, {1, 0}, {1, 1}});
    bool bError = false;
    EXPECT_EQ(poly.IsEdgeOnWall(0, bError), -1);
    EXPECT_TRUE(bError);
    poly.m_EdgeWalls = {4, -1, 7};
    for (auto [i, iWall, bErr] : {std::tuple{0, 4, false}, {1, -1, false}, {2, 7, false}, {3, -1, true}, {-1, -1, true}}) {
        EXPECT_EQ(poly.IsEdgeOnWall(i, bError), iWall) << i;
        EXPECT_EQ(bError, bErr) << i;
    }
}

// ---------------------------------------------------------------------------
// Transformations

TEST(PolygonTransform, MirrorInBoxAndAboutAxes)
{
    struct Case
    {
        bool bAxisX;
        bool bInBox;
        std::vector<CHmDPoint> expected;
        CHmDPoint expectedControl;
    } cases[] = {
        {true, true, {{10, 0}, {0, 0}, {0, 5}}, {9, 1}},
        {false, true, {{0, 5}, {10, 5}, {10, 0}}, {1, 4}},
        {true, false, {{0, 0}, {10, 0}, {10, -5}}, {1, -1}},
        {false, false, {{0, 0}, {-10, 0}, {-10, 5}}, {-1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "axisX " << c.bAxisX << " inBox " << c.bInBox);
        CHmDPolygon poly = MakePolygon({{0, 0}, {10, 0}, {10, 5}});
        poly.m_iKind = CHmDPolygon::KIND_OUTLINE;
        poly.m_BezierControlPoints = {{1, 1}};
        poly.Mirror(c.bAxisX, c.bInBox);
        ExpectPoints(poly.m_Points, c.expected);
        ExpectPoints(poly.m_BezierControlPoints, {c.expectedControl});
        EXPECT_EQ(poly.m_iKind, CHmDPolygon::KIND_HOLE);
        poly.Mirror(c.bAxisX, c.bInBox);
        EXPECT_EQ(poly.m_iKind, CHmDPolygon::KIND_OUTLINE);
    }

    // A flat polygon has an empty box: nothing happens.
    CHmDPolygon flat = MakePolygon({{0, 0}, {5, 0}, {10, 0}});
    flat.m_iKind = 1;
    flat.Mirror(true, false);
    EXPECT_EQ(flat.m_iKind, 1);
}

TEST(PolygonTransform, OffsetScaleRotateMoveControlPointsToo)
{
    CHmDPolygon poly = MakePolygon({{0, 0}, {4, 0}, {4, 2}});
    poly.m_Bezier = {true, false, false};
    poly.m_BezierControlPoints = {{1, -1}, {3, -1}};

    CHmDPolygon moved = poly;
    moved.Offset(1, 2);
    moved.Scale(2, -1);
    ExpectPoints(moved.m_Points, {{2, -2}, {10, -2}, {10, -4}});
    ExpectPoints(moved.m_BezierControlPoints, {{4, -1}, {8, -1}});

    // A half turn about the box centre maps the box onto itself; the curve's
    // bulge moves from the top to the bottom.
    CHmDPolygon turned = poly;
    const CHmDRect before = poly.GetBoundingRect();
    turned.Rotate(180, true);
    const CHmDPoint centre = before.CenterPoint();
    for (size_t i = 0; i < poly.m_Points.size(); ++i) {
        EXPECT_NEAR(turned.m_Points[i].x, 2 * centre.x - poly.m_Points[i].x, 1e-9);
        EXPECT_NEAR(turned.m_Points[i].y, 2 * centre.y - poly.m_Points[i].y, 1e-9);
    }
    EXPECT_NEAR(turned.m_BezierControlPoints[0].y, 2 * centre.y + 1, 1e-9);
    EXPECT_NEAR(turned.GetArea(), poly.GetArea(), 1e-9);

    CHmDPolygon quarter = MakePolygon({{1, 0}, {2, 0}, {2, 1}});
    quarter.Rotate(90, false);
    ExpectPoints(quarter.m_Points, {{0, 1}, {0, 2}, {-1, 2}});
}

// ---------------------------------------------------------------------------
// Non-finite coordinates

TEST(PolygonNonFinite, MeasuresAreDefined)
{
    for (const CHmDPoint& bad : {CHmDPoint(kNaN, 5), CHmDPoint(5, std::numeric_limits<double>::infinity())}) {
        CHmDPolygon poly = MakePolygon({{0, 0}, {10, 0}, bad, {0, 10}});
        SCOPED_TRACE(testing::Message() << bad.x << "," << bad.y);
        bool bNegative = true;
        EXPECT_EQ(poly.GetArea(&bNegative), 0.0);
        EXPECT_FALSE(bNegative);
        EXPECT_EQ(poly.GetCentroid(), CHmDPoint(0, 0));
        EXPECT_FALSE(poly.PtInPolygon(CHmDPoint(2, 2)));
        EXPECT_FALSE(poly.IsFinite());
        // The box covers the finite vertices.
        EXPECT_EQ(poly.GetBoundingRect(), CHmDRect(0, 0, 10, 10));

        // A NaN control point spoils the curve, not the box.
        CHmDPolygon curved = Square10();
        curved.m_Bezier = {true, false, false, false};
        curved.m_BezierControlPoints = {bad, {5, 5}};
        EXPECT_EQ(curved.GetArea(), 0.0);
        EXPECT_FALSE(curved.PtInPolygon(CHmDPoint(5, 5)));
        EXPECT_EQ(curved.GetBoundingRect(), CHmDRect(0, 0, 10, 10));
    }
    // A NaN query point is outside everything.
    EXPECT_FALSE(Square10().PtInPolygon(CHmDPoint(kNaN, 5)));
    EXPECT_FALSE(Square10().PtOnPolygonLine(CHmDPoint(kNaN, 5), 1.0));

    // The text form cannot hold a NaN: reading stops there, the vertices
    // before it survive.
    CHmDPolygon poly = MakePolygon({{1, 2}, {kNaN, 3}, {4, 5}});
    CHmDPolygon back;
    EXPECT_TRUE(back.LoadFromString(poly.SaveToString()));
    ExpectPoints(back.m_Points, {{1, 2}});
}
