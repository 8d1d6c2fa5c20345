// Floor openings: record, corners and outline, hit test, transforms and the
// screen cache.

#include <gtest/gtest.h>

#include <clocale>

#include "walls/Walls.h"

namespace
{
void ExpectPoint(const CHmDPoint& p, double x, double y, double tol = 1e-9)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

CHmHoleInFloor Load(const char* record)
{
    CHmHoleInFloor h;
    h.LoadFromString(CHmString(record));
    return h;
}
} // namespace

TEST(HoleInFloor, RecordRoundTrip)
{
    const char* records[] = {
        "Rectangle|10|20|100|50|0|",
        "Ellipse|-5.5|0|30|20|45|",
        "Door|1|2|3|4|5|",  // other type ids survive as rectangles
    };
    for (const char* r : records)
        EXPECT_STREQ(Load(r).SaveToString().c_str(), r);

    CHmHoleInFloor poly;
    poly.m_nType = CHmHoleInFloor::TYPE_POLYGON;
    poly.m_Polygon.m_Points = {CHmDPoint(0, 0), CHmDPoint(40, 0), CHmDPoint(40, 30)};
    const CHmString text = poly.SaveToString();
    EXPECT_TRUE(text.StartsWith("Polygon|"));
    const CHmHoleInFloor back = Load(text.c_str());
    EXPECT_EQ(back.m_nType, CHmHoleInFloor::TYPE_POLYGON);
    ASSERT_EQ(back.m_Polygon.m_Points.size(), 3u);
    ExpectPoint(back.m_Polygon.m_Points[2], 40, 30);
}

TEST(HoleInFloor, BrokenRecordsKeepTheValues)
{
    CHmHoleInFloor h = Load("Rectangle|10|20|100|50|0|");
    h.LoadFromString(CHmString("no bar at all"));
    EXPECT_DOUBLE_EQ(h.m_dWidth, 100);
    // Numbers read up to the first one that cannot be read.
    h.LoadFromString(CHmString("Ellipse|1|2|x|9|9|"));
    EXPECT_EQ(h.m_nType, CHmHoleInFloor::TYPE_ELLIPSE);
    ExpectPoint(h.m_Pos, 1, 2);
    EXPECT_DOUBLE_EQ(h.m_dWidth, 100);
    EXPECT_DOUBLE_EQ(h.m_dHeight, 50);
    // An unknown name reads as a rectangle.
    EXPECT_EQ(Load("Trapezoid|0|0|1|1|0|").m_nType, CHmHoleInFloor::TYPE_RECTANGLE);
}

TEST(HoleInFloor, ReadingDoesNotDependOnTheCLocale)
{
    // A desktop locale with a decimal comma must not change what the file says.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    const CHmHoleInFloor h = Load("Rectangle|10.5|20.25|100|50|0|");
    std::setlocale(LC_NUMERIC, saved.c_str());
    ExpectPoint(h.m_Pos, 10.5, 20.25);
}

TEST(HoleInFloor, CornersOutlineAndArea)
{
    CHmHoleInFloor h = Load("Rectangle|10|20|100|50|0|");
    CHmDPoint c[4];
    h.GetRect(c, 1.0);
    ExpectPoint(c[0], 10, 20);
    ExpectPoint(c[1], 110, 20);
    ExpectPoint(c[2], 110, 70);
    ExpectPoint(c[3], 10, 70);

    CHmDPolygon out;
    out.m_Points = {CHmDPoint(1, 1)};
    out.m_EdgeWalls = {3};
    h.GetHolePolygon(out);
    ASSERT_EQ(out.m_Points.size(), 4u);
    ExpectPoint(out.m_Points[0], 10, 70);
    ExpectPoint(out.m_Points[1], 110, 70);
    ExpectPoint(out.m_Points[2], 110, 20);
    ExpectPoint(out.m_Points[3], 10, 20);
    EXPECT_EQ(out.m_iKind, CHmDPolygon::KIND_HOLE);
    EXPECT_TRUE(out.m_EdgeWalls.empty());
    bool negative = false;
    EXPECT_NEAR(out.GetArea(&negative), 5000, 1e-9);
    EXPECT_TRUE(negative);

    CHmHoleInFloor e = Load("Ellipse|0|0|100|50|0|");
    e.GetHolePolygon(out);
    ASSERT_EQ(out.m_Points.size(), 128u);
    ExpectPoint(out.m_Points[0], 100, 25);
    ExpectPoint(out.m_Points[32], 50, 0);
    EXPECT_NEAR(out.GetArea(&negative), 3.14159265358979 * 50 * 25, 5);
    EXPECT_TRUE(negative);

    CHmHoleInFloor other = Load("Door|0|0|10|10|0|");
    other.GetHolePolygon(out);
    EXPECT_TRUE(out.m_Points.empty());
}

TEST(HoleInFloor, PolygonOutlinesComeOutWithOneOrientation)
{
    const std::vector<CHmDPoint> pts = {CHmDPoint(0, 0), CHmDPoint(100, 0), CHmDPoint(100, 50), CHmDPoint(0, 50)};
    CHmHoleInFloor a, b;
    a.m_nType = b.m_nType = CHmHoleInFloor::TYPE_POLYGON;
    a.m_Polygon.m_Points = pts;
    b.m_Polygon.m_Points.assign(pts.rbegin(), pts.rend());
    bool negA = false, negB = false;
    a.m_Polygon.GetArea(&negA);
    b.m_Polygon.GetArea(&negB);
    ASSERT_NE(negA, negB);
    CHmHoleInFloor& positive = negA ? b : a;
    const std::vector<CHmDPoint> before = positive.m_Polygon.m_Points;

    CHmDPolygon outA, outB;
    a.GetHolePolygon(outA);
    b.GetHolePolygon(outB);
    bool nA = false, nB = false;
    outA.GetArea(&nA);
    outB.GetArea(&nB);
    EXPECT_TRUE(nA);
    EXPECT_TRUE(nB);
    // The positive one had its stored outline turned round for good.
    ASSERT_EQ(positive.m_Polygon.m_Points.size(), 4u);
    ExpectPoint(positive.m_Polygon.m_Points[0], before[3].x, before[3].y);
    bool nowNegative = false;
    positive.m_Polygon.GetArea(&nowNegative);
    EXPECT_TRUE(nowNegative);
}

TEST(HoleInFloor, ReversingACurvedOutlineKeepsItsCurves)
{
    CHmHoleInFloor h;
    h.m_nType = CHmHoleInFloor::TYPE_POLYGON;
    h.m_Polygon.m_Points = {CHmDPoint(0, 0), CHmDPoint(100, 0), CHmDPoint(100, 50), CHmDPoint(0, 50)};
    bool neg = false;
    h.m_Polygon.GetArea(&neg);
    if (neg)
        std::reverse(h.m_Polygon.m_Points.begin(), h.m_Polygon.m_Points.end());
    // Edge 1 (100,0)-(100,50) bulges outwards.
    h.m_Polygon.m_Bezier = {false, true, false, false};
    h.m_Polygon.m_BezierControlPoints = {CHmDPoint(130, 10), CHmDPoint(130, 40)};
    const double areaBefore = h.m_Polygon.GetArea();

    CHmDPolygon out;
    h.GetHolePolygon(out);
    EXPECT_TRUE(out.m_Bezier.empty());  // the cutting gets plain vertices
    ASSERT_EQ(h.m_Polygon.m_Bezier.size(), 4u);
    EXPECT_NEAR(h.m_Polygon.GetArea(&neg), areaBefore, 1e-6);
    EXPECT_TRUE(neg);
    // The curved edge now runs (100,50)-(100,0) with its controls swapped.
    const CHmString text = h.m_Polygon.SaveToString();
    CHmDPolygon again;
    ASSERT_TRUE(again.LoadFromString(text));
    EXPECT_NEAR(again.GetArea(), areaBefore, 1e-6);
}

TEST(HoleInFloor, HitTest)
{
    struct SCase
    {
        const char* record;
        double x, y;
        bool inside;
    };
    const SCase cases[] = {
        {"Rectangle|10|20|100|50|0|", 10, 20, true},
        {"Rectangle|10|20|100|50|0|", 110, 45, false},  // far edges are outside
        {"Rectangle|10|20|100|50|0|", 109.9, 69.9, true},
        {"Ellipse|10|20|100|50|0|", 12, 22, false},
        {"Ellipse|10|20|100|50|0|", 60, 45, true},
        {"Rectangle|0|0|100|50|90|", -25, 50, true},  // turned: extends to -x
        {"Rectangle|0|0|100|50|90|", 25, 50, false},
    };
    for (const SCase& c : cases)
    {
        const CHmHoleInFloor h = Load(c.record);
        EXPECT_EQ(h.PtInHole(c.x * 2, c.y * 2, 2.0), c.inside) << c.record << " " << c.x << "," << c.y;
    }
}

TEST(HoleInFloor, TransformsAndScreenCache)
{
    CHmHoleInFloor m = Load("Rectangle|10|20|100|50|0|");
    m.Mirror(false);
    ExpectPoint(m.m_Pos, -110, 20);
    EXPECT_DOUBLE_EQ(m.m_dAngle, 0);

    CHmHoleInFloor r = Load("Rectangle|10|0|100|50|0|");
    r.Rotate(90);
    ExpectPoint(r.m_Pos, 0, 10, 1e-9);
    EXPECT_DOUBLE_EQ(r.m_dAngle, 90);
    r.Rotate(-180);
    EXPECT_DOUBLE_EQ(r.m_dAngle, 270);

    CHmHoleInFloor s = Load("Rectangle|10|20|100|50|0|");
    s.Scale(0.333, 2, 5);
    EXPECT_DOUBLE_EQ(s.m_dWidth, 33.3);
    EXPECT_DOUBLE_EQ(s.m_dHeight, 100);

    CHmHoleInFloor c = Load("Rectangle|10|20|100|50|0|");
    const HmPOINT* p = c.GetCachedRect(5, 5, 2.0);
    EXPECT_EQ(p[0].x, 25);
    EXPECT_EQ(p[2].y, 145);
    c.Move(10, 0);
    p = c.GetCachedRect(5, 5, 2.0);
    EXPECT_EQ(p[0].x, 45);
    // A direct change is seen only after InvalidateCache.
    c.m_Pos.x = 0;
    EXPECT_EQ(c.GetCachedRect(5, 5, 2.0)[0].x, 45);
    c.InvalidateCache();
    EXPECT_EQ(c.GetCachedRect(5, 5, 2.0)[0].x, 5);
}
