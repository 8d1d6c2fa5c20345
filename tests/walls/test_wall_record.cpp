// One wall: its record, the ordering of its ends, its side lines, distances,
// curves and transforms.

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/Options.h"
#include "walls/Walls.h"

namespace
{
// The tolerance is absolute and applies to each coordinate on its own. A mismatch is reported
// without ending the test, so the checks after it still run.
void ExpectPoint(const CHmDPoint& p, double x, double y, double tol = 1e-9)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

// The wall goes through Set, so its ends may come back in the other order. Offset and side
// appearances are not parameters here: a test that needs them sets them on the returned wall.
CHmWall MakeWall(double x1, double y1, double x2, double y2, int alignment, double thickness, double h1 = 250,
                 double h2 = 250, bool visible = true, bool curved = false)
{
    CHmWall w;
    w.Set(x1, y1, x2, y2, alignment, thickness, h1, h2, visible, curved);
    return w;
}
} // namespace

TEST(WallRecord, ReadsAndResavesRecords)
{
    struct SCase
    {
        const char* record;
        const char* resaved;
    };
    // On a swap the two control pairs change places and each angle gains 180 without being
    // wrapped: 0.2 at 10 and 0.4 at 170 become 0.4 at 350 and 0.2 at 190, and 180 becomes 360. The
    // offset turns into thickness minus offset, 10 - 2.5 = 7.5. An end height of -1 means not set
    // and is saved as the start height, 250 in the first case.
    const SCase cases[] = {
        // Reversed ends: heights, alignment, control values and offset follow the swap.
        {"10|0|0|0|1|20|250|-1|-1|-1|0|0|1|0|0.3|0|0.3|180|0|",
         "0|0|10|0|1|20|250|250|-1|-1|0|0|1|0|0.3|360|0.3|180|20|"},
        // A swap turns alignment 0 into 2 and exchanges the side appearances.
        {"100|50|0|50|0|10|200|300|1|4|2|3|1|0|0.2|10|0.4|170|2.5|",
         "0|50|100|50|2|10|300|200|4|1|2|3|1|0|0.4|350|0.2|190|7.5|"},
        // Ordered ends stay; an invisible curved wall keeps its flags.
        {"0|0|0|10|3|12.5|240|260|0|1|1|5|0|1|0.3|0|0.3|180|4|",
         "0|0|0|10|3|12.5|240|260|0|1|1|5|0|1|0.3|0|0.3|180|4|"},
        // Fields beyond the 19th are ignored.
        {"0|0|5|0|1|10|100|100|-1|-1|0|0|1|0|0.3|0|0.3|180|0|99|98|",
         "0|0|5|0|1|10|100|100|-1|-1|0|0|1|0|0.3|0|0.3|180|0|"},
    };
    for (const SCase& c : cases)
    {
        CHmWall w;
        w.LoadFromString(CHmString(c.record));
        EXPECT_STREQ(w.SaveToString().c_str(), c.resaved) << c.record;
    }
}

TEST(WallRecord, ShortAndBrokenRecordsKeepDefaults)
{
    // The wall set gives a wall its default height before reading.
    CHmWall w;
    // The record below stops after the thickness, so both heights must be in place before it is
    // read.
    w.m_dStartZHeight = w.m_dEndZHeight = 260;
    w.LoadFromString(CHmString("0|0|100|0|1|10|"));
    EXPECT_DOUBLE_EQ(w.m_dStartZHeight, 260);
    EXPECT_DOUBLE_EQ(w.m_dEndZHeight, 260);  // unset end height becomes the start height
    EXPECT_EQ(w.m_nAppear1, -1);
    EXPECT_TRUE(w.m_bVisible);
    EXPECT_FALSE(w.m_bCurved);

    CHmWall bad;
    // Each unreadable field falls back by itself: the coordinates to 0, the alignment to 1 and the
    // appearances to -1, while the readable 10 and 250 still count. With abc and x both read as 0,
    // the two ends coincide.
    bad.LoadFromString(CHmString("abc|0|x|0|q|10|250|-1|z|z|"));
    ExpectPoint(bad.m_Start, 0, 0);
    ExpectPoint(bad.m_End, 0, 0);
    EXPECT_EQ(bad.m_nAlignment, 1);
    EXPECT_EQ(bad.m_nAppear1, -1);
    EXPECT_EQ(bad.m_nAppear2, -1);
    EXPECT_DOUBLE_EQ(bad.m_dEndZHeight, 250);
    EXPECT_DOUBLE_EQ(bad.m_dLength, 1.0);  // coinciding ends stay a valid wall
    EXPECT_DOUBLE_EQ(bad.m_dAngle, 0.0);

    CHmWall empty;
    empty.LoadFromString(CHmString(""));
    EXPECT_DOUBLE_EQ(empty.m_dEndZHeight, empty.m_dStartZHeight);
}

TEST(WallRecord, NewWallTakesFillStyleFromSettings)
{
    // The wall picks up the fill style while it is constructed, so the option has to be set first.
    // The options outlive this test, hence the reset at the end.
    HM_GetOptions()->nDefWallFillStyle = 4;
    CHmWall w;
    EXPECT_EQ(w.m_nFillStyle, 4u);
    HM_ResetOptions();
}

TEST(WallGeometry, EndOrderingAndDirection)
{
    struct SCase
    {
        double x1, y1, x2, y2;
        bool swapped;
        double angle;
    };
    // Ends are ordered by x, then by y when x is equal, which keeps the direction above -90 and up
    // to 90 degrees. From (10,10) to (0,20) the ends swap, and the wall then runs from (0,20) to
    // (10,10) at -45.
    const SCase cases[] = {
        {0, 0, 0, 10, false, 90},
        {0, 10, 0, 0, true, 90},
        {10, 0, 0, 0, true, 0},
        {0, 0, 10, -10, false, -45},
        {10, 10, 0, 20, true, -45},
    };
    for (const SCase& c : cases)
    {
        CHmWall w;
        EXPECT_EQ(w.Set(c.x1, c.y1, c.x2, c.y2, 1, 10, 0, 0, true, false), c.swapped);
        EXPECT_NEAR(w.m_dAngle, c.angle, 1e-9);
        EXPECT_TRUE(w.m_Start.x < w.m_End.x || (w.m_Start.x == w.m_End.x && w.m_Start.y <= w.m_End.y));
    }
}

TEST(WallGeometry, SideLinesByAlignment)
{
    struct SCase
    {
        int alignment;
        double offset;
        double thickness;
        double sideAy, sideBy;  // wall along +x: side A lies at +y
    };
    // Side B lies one thickness below side A. For alignment 3 the offset places side A, so offset
    // 5 and thickness 20 give 5 and 5 - 20 = -15.
    const SCase cases[] = {
        {0, 0, 20, 0, -20},
        {1, 0, 20, 10, -10},
        {2, 0, 20, 20, 0},
        {3, 5, 20, 5, -15},
        {3, 5, 0, 0, 0},  // custom with no thickness: centred
    };
    for (const SCase& c : cases)
    {
        CHmWall w;
        // Set works out the side lines, so the offset must be there before the call.
        w.m_dOffset = c.offset;
        w.Set(0, 0, 100, 0, c.alignment, c.thickness, 0, 0, true, false);
        ExpectPoint(w.m_SideAStart, 0, c.sideAy);
        ExpectPoint(w.m_SideAEnd, 100, c.sideAy);
        ExpectPoint(w.m_SideBStart, 0, c.sideBy);
        ExpectPoint(w.m_SideBEnd, 100, c.sideBy);
    }
    // An invisible wall has both side lines on its own line, whatever its thickness.
    CHmWall hidden = MakeWall(0, 0, 100, 0, 1, 20, 250, 250, false);
    ExpectPoint(hidden.m_SideAStart, 0, 0);
    ExpectPoint(hidden.m_SideBEnd, 100, 0);
}

TEST(WallGeometry, DistanceFromWallTiesGoToSideB)
{
    // The sides lie at y = 1 and y = -1, and distances come back multiplied by 10000. At y = 1.5
    // side A is 0.5 away, giving 5000. A point on the centre line is 1 from either side, so it
    // gets 10000 and not 0. From (103,-5) to side B's end (100,-1) it is 3 across and 4 up, so 5,
    // giving 50000.
    CHmWall w = MakeWall(0, 0, 100, 0, 1, 2);
    double t = -1;
    EXPECT_DOUBLE_EQ(w.GetDistFromWall(50, 1.5, t), 5000);
    EXPECT_DOUBLE_EQ(t, 0.5);
    EXPECT_DOUBLE_EQ(w.GetDistFromWall(50, 0, t), 10000);
    EXPECT_DOUBLE_EQ(t, 0.5);
    // Beyond the end: the distance to the side line's end, t clamped.
    EXPECT_DOUBLE_EQ(w.GetDistFromWall(103, -5, t), 50000);
    EXPECT_DOUBLE_EQ(t, 1.0);
}

TEST(WallGeometry, PointOnLineAndHeights)
{
    const CHmDPoint p(3, 4);
    double t = 0, v = 0;
    // Both line ends are the same point, so there is no length to divide by. The parameter becomes
    // the plain x difference, 10 - 3 = 7, while the foot stays on the point itself.
    const CHmDPoint foot = CHmWall::GetPointOnLine(&p, &p, 10, 7, &t, &v);
    EXPECT_DOUBLE_EQ(t, 7);  // treated as a horizontal line of unit parameter
    ExpectPoint(foot, 3, 4);

    const CHmDPoint a(0, 0), b(3, 0);
    const CHmDPoint f2 = CHmWall::GetPointOnLine(&a, &b, 1, 5, &t, nullptr);
    EXPECT_NEAR(t, 1.0 / 3.0, 1e-12);
    EXPECT_DOUBLE_EQ(f2.x, 1.0);  // rounded to 5 decimals

    CHmWall w = MakeWall(0, 0, 100, 0, 1, 10, 200, 300);
    EXPECT_DOUBLE_EQ(w.GetZHeightAtPos(0, 0), 200);
    EXPECT_DOUBLE_EQ(w.GetZHeightAtPos(100, 0), 300);
    // A quarter of the way along, the height is 200 + 0.25 * 100 = 225.
    EXPECT_DOUBLE_EQ(w.GetZHeightAtPos(25, 0), 225);
    EXPECT_NE(w.GetZHeightAtPos(1e-9, 0), 200);  // exact match only
    EXPECT_DOUBLE_EQ(w.GetMaxZHeight(), 300);
}

TEST(WallCurve, StraightControlValuesGiveSubWallsOnTheEndLine)
{
    CHmWall w = MakeWall(0, 0, 100, 0, 1, 10, 200, 300, true, true);
    ASSERT_EQ(w.m_SubWalls.size(), 16u);
    ASSERT_EQ(w.m_SubWallReversed.size(), 16u);
    for (const CHmWall& sub : w.m_SubWalls)
    {
        EXPECT_NEAR(sub.m_Start.y, 0, 1e-9);
        EXPECT_NEAR(sub.m_End.y, 0, 1e-9);
        EXPECT_EQ(sub.m_nAppear1, -1);
    }
    EXPECT_NEAR(w.GetBezierLength(), 100, 1e-9);
    EXPECT_DOUBLE_EQ(w.m_SubWalls.front().m_dStartZHeight, 200);
    // The rise of 100 is spread over 16 pieces, 6.25 each, so the first ends at 206.25 and the
    // last starts at 293.75.
    EXPECT_DOUBLE_EQ(w.m_SubWalls.front().m_dEndZHeight, 206.25);
    EXPECT_DOUBLE_EQ(w.m_SubWalls.back().m_dStartZHeight, 293.75);
    EXPECT_DOUBLE_EQ(w.m_SubWalls.back().m_dEndZHeight, 300);

    CHmDPoint c1, c2;
    ASSERT_TRUE(w.GetBezierControlPoints(&c1, &c2));
    // The control lengths are fractions of the wall's length: 0.3 * 100 puts one point 30 past the
    // start and the other 30 before the end.
    ExpectPoint(c1, 30, 0);
    ExpectPoint(c2, 70, 0);

    CHmWall straight = MakeWall(0, 0, 100, 0, 1, 10);
    // A recognisable value, to show that a straight wall leaves the output alone.
    c1 = CHmDPoint(7, 7);
    EXPECT_FALSE(straight.GetBezierControlPoints(&c1, nullptr));
    ExpectPoint(c1, 7, 7);  // untouched
    EXPECT_TRUE(straight.m_SubWalls.empty());
}

TEST(WallCurve, ControlPointsRoundTripAndArcGeometry)
{
    CHmWall w = MakeWall(0, 0, 100, 0, 1, 10, 250, 250, true, true);
    const CHmDPoint want1(20, 40), want2(80, 40);
    w.SetBezierControlPoints(&want1, &want2);
    CHmDPoint c1, c2;
    ASSERT_TRUE(w.GetBezierControlPoints(&c1, &c2));
    ExpectPoint(c1, 20, 40, 1e-9);
    ExpectPoint(c2, 80, 40, 1e-9);

    // The arch bulges towards +y: its middle lies at 0.75 * 40 = 30.
    ExpectPoint(w.GetPointOnWall(0.5), 50, 30, 1e-9);
    // The arch is symmetric, so its tangent at the middle is parallel to the line between the
    // ends.
    EXPECT_NEAR(w.GetRotationAtPoint(0.5), 0, 1e-9);
    EXPECT_GT(w.GetBezierLength(), 100);

    double t = 0;
    w.GetDistFromWall(50, 30, t);
    EXPECT_NEAR(t, 0.5, 0.01);

    // The last sub-wall's end of side A, whichever way it runs.
    const CHmWall& last = w.m_SubWalls.back();
    // A reversed piece has its ends swapped to keep the end order, which also swaps its sides. The
    // curve's end on side A is then that piece's start on side B.
    const CHmDPoint expected = w.m_SubWallReversed.back() ? last.m_SideBStart : last.m_SideAEnd;
    const CHmDPoint got = w.GetPointOnWallBaseRect(1.0, true);
    ExpectPoint(got, expected.x, expected.y, 1e-9);
}

TEST(WallTransform, MirrorMoveScaleRotate)
{
    CHmWall w = MakeWall(0, 0, 100, 0, 0, 20);
    w.m_nAppear1 = 1;
    w.m_nAppear2 = 2;
    // Mirroring up-down turns the body from y = -20..0 to y = 0..20. The ends keep their order, so
    // the alignment goes from 0 to 2 and the appearances trade sides.
    w.Mirror(true);
    ExpectPoint(w.m_Start, 0, 0);
    ExpectPoint(w.m_End, 100, 0);
    EXPECT_EQ(w.m_nAlignment, 2);
    ExpectPoint(w.m_SideAStart, 0, 20);
    ExpectPoint(w.m_SideBEnd, 100, 0);
    EXPECT_EQ(w.m_nAppear1, 2);
    EXPECT_EQ(w.m_nAppear2, 1);

    // Left-right: the ends swap back into order, which swaps the sides again.
    CHmWall m = MakeWall(0, 0, 100, 0, 0, 20);
    EXPECT_TRUE(m.Mirror(false));
    ExpectPoint(m.m_Start, -100, 0);
    EXPECT_EQ(m.m_nAlignment, 0);

    CHmWall mv = MakeWall(0, 0, 100, 0, 1, 10);
    // The moved ends are rounded to two decimals.
    mv.Move(0.123, 0.456);
    ExpectPoint(mv.m_Start, 0.12, 0.46);

    CHmWall sc = MakeWall(10, 0, 100, 0, 3, 10, 200, 300);
    sc.m_dOffset = 3;
    // The factors are for x, y and height. Thickness and offset double here although the wall runs
    // along x and the y factor is 1; the end height becomes 300 * 0.5 = 150.
    sc.Scale(2, 1, 0.5);
    ExpectPoint(sc.m_Start, 20, 0);
    EXPECT_DOUBLE_EQ(sc.m_dThickness, 20);
    EXPECT_DOUBLE_EQ(sc.m_dOffset, 6);
    EXPECT_DOUBLE_EQ(sc.m_dEndZHeight, 150);

    CHmWall r = MakeWall(0, 0, 100, 0, 1, 10);
    // The turn is about the origin, in degrees, and takes +x to +y.
    r.Rotate(90);
    ExpectPoint(r.m_Start, 0, 0);
    ExpectPoint(r.m_End, 0, 100);
    EXPECT_NEAR(r.m_dAngle, 90, 1e-9);
}
