// The wall set of a floor: its section, whole-set values, queries at a
// point, the basic room, splitting and snap segment ids.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/MyIniFile.h"
#include "support/TestHost.h"
#include "walls/FloorPlan.h"
#include "walls/Walls.h"

namespace
{
// Drives a wall set directly and compares the results with values worked out by hand. Walls enter
// a set one at a time, as a basic rectangle, or from section text, and the tests then read them
// back through the set's public members. The section tests go from file or string reader to set,
// and once from set to writer to reader to a second set. The snap tests run the id pass with and
// without a floor plan, and check the larger random case against a slow pairwise calculation kept
// beside it.
void ExpectPoint(const CHmDPoint& p, double x, double y, double tol = 1e-9)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

// The new wall already belongs to the set when its values are filled in, so the set sees them
// without a further call. The returned pointer is meant for immediate use, before another wall is
// added.
CHmWall* AddWall(CHmRoomWalls& set, double x1, double y1, double x2, double y2, double thickness = 10,
                 double h1 = 250, double h2 = 250)
{
    CHmWall* w = set.GetNewWall(nullptr);
    w->Set(x1, y1, x2, y2, 1, thickness, h1, h2, true, false);
    return w;
}

// Returns void because the ASSERT macros need it. A failed assertion leaves this helper only, so
// the calling test goes on with a set that has read nothing and fails at its own counts.
void ReadSection(CHmIniFileReader& reader, CHmRoomWalls& set)
{
    // Sections before ours (the clipboard header of a string writer) are skipped.
    bool more = reader.Start();
    // Passing null reads past a section without handing its keys to anyone. The loop ends at the
    // wanted name or when no section is left, and the assertion below tells the two apart.
    while (more && !(reader.m_sSectionName == "RoomWalls"))
        more = reader.ReadSection(nullptr);
    ASSERT_TRUE(more);
    reader.ReadSection(&set);
}
} // namespace

TEST(RoomWallsSection, OddRecordsAreReadAsTheFloorExpects)
{
    CHmTestHost host;
    CHmIniFileReader reader(CHmString(VELLOMAR_TEST_DATA "/walls-section-odd-records.ini"), 65001);
    ASSERT_TRUE(reader.IsOpened());
    CHmRoomWalls set;
    // Both values must be in place before the read: the flag starts as true so that its clearing
    // can be seen, and 260 is what a record without heights has to receive.
    set.m_bBasicRect = true;
    set.m_nDefaultWallZHeight = 260;
    ReadSection(reader, set);

    // The wall before Count is dropped, the degenerate Wall03 too: Wall04
    // becomes wall 3.
    ASSERT_EQ(set.GetWallCount(), 4);
    EXPECT_FALSE(set.m_bBasicRect);
    ExpectPoint(set.m_Walls[0].m_End, 500, 0);
    ExpectPoint(set.m_Walls[3].m_Start, 500, 0);  // ends ordered on reading
    EXPECT_EQ(set.m_Walls[3].m_nAlignment, 0);     // 2 turned with the swap
    // A record without heights takes the floor's default height.
    EXPECT_DOUBLE_EQ(set.m_Walls[2].m_dStartZHeight, 260);
    EXPECT_DOUBLE_EQ(set.m_Walls[2].m_dEndZHeight, 260);
    // The zero-width and the empty polygon opening are dropped.
    ASSERT_EQ(set.GetHoleCount(), 1);
    ExpectPoint(set.m_Holes[0].m_Pos, 100, 100);
    ASSERT_EQ(set.m_Appearances.size(), 3u);

    // Wall 0 uses appearance 0, wall 1 appearance 2: 1 goes, 2 becomes 1.
    set.RemoveUnusedAppearances();
    ASSERT_EQ(set.m_Appearances.size(), 2u);
    EXPECT_EQ(set.m_Walls[0].m_nAppear1, 0);
    EXPECT_EQ(set.m_Walls[1].m_nAppear2, 1);
    // The count alone would not show which entry was erased; the colour shows that the one now at
    // index 1 is the former entry 2.
    EXPECT_EQ(set.m_Appearances[1].m_Material1.m_nColor, 0x00FF00u);
}

TEST(RoomWallsSection, RoundTripThroughTheWriter)
{
    CHmRoomWalls set;
    set.SetAsBasicRect(500, 300, 20, 250);
    // The index refers to the appearance pushed just below, so the reference is valid by the time
    // the set is saved.
    set.m_Walls[2].m_nAppear1 = 0;
    CHmAppearance ap;
    ap.m_Material1.m_nColor = 0x123456;
    set.m_Appearances.push_back(ap);
    CHmHoleInFloor hole;
    hole.LoadFromString(CHmString("Ellipse|10|20|30|40|15|"));
    set.m_Holes.push_back(hole);
    for (int i = 0; i < 97; ++i)  // key numbers grow past two digits
        AddWall(set, i * 10, 1000, i * 10 + 10, 1000);

    CHmStringWriter writer;
    ASSERT_TRUE(set.SaveToFile(&writer, CHmString("RoomWalls")));
    const CHmString text = writer.GetString();
    // The rectangle gives 4 walls and the loop 97, so 101 walls are numbered from Wall00 to
    // Wall100.
    EXPECT_GE(text.Find("Count=101"), 0);
    // The leading line break ties the match to the start of a line. Start, end, alignment 0,
    // thickness 20 and the two heights of 250 follow from the basic rectangle of 500 by 300.
    EXPECT_GE(text.Find("\nWall00=0|0|500|0|0|20|250|250|-1|-1|"), 0);
    EXPECT_GE(text.Find("\nWall100="), 0);
    EXPECT_GE(text.Find("\nHole00=Ellipse|10|20|30|40|15|"), 0);
    EXPECT_GE(text.Find("\nAppear00="), 0);

    CHmStringReader reader(text);
    CHmRoomWalls back;
    ReadSection(reader, back);
    ASSERT_EQ(back.GetWallCount(), set.GetWallCount());
    // Walls are compared by their record text, so the demand is that a second save would write the
    // same records.
    for (int i = 0; i < set.GetWallCount(); ++i)
        EXPECT_STREQ(back.m_Walls[i].SaveToString().c_str(), set.m_Walls[i].SaveToString().c_str()) << i;
    ASSERT_EQ(back.GetHoleCount(), 1);
    EXPECT_STREQ(back.m_Holes[0].SaveToString().c_str(), "Ellipse|10|20|30|40|15|");
    ASSERT_EQ(back.m_Appearances.size(), 1u);
    EXPECT_TRUE(back.m_Appearances[0] == ap);
}

// A whole-set value is the common one, or -1 when walls differ. A zero is passed over only while
// no other thickness has been seen: 0, 10, 10 gives 10, but 10, 0 counts as mixed.
TEST(RoomWallsValues, ThicknessHeightAndFillStyle)
{
    struct SCase
    {
        std::vector<double> thickness;
        double expected;
    };
    for (const SCase& c : {SCase{{}, 0}, SCase{{0, 10, 10}, 10}, SCase{{10, 0}, -1}, SCase{{10, 10, 12}, -1}})
    {
        CHmRoomWalls set;
        for (size_t i = 0; i < c.thickness.size(); ++i)
            AddWall(set, 0, i * 10.0, 100, i * 10.0, c.thickness[i]);
        EXPECT_DOUBLE_EQ(set.GetWallThickness(), c.expected);
    }

    struct SHeights
    {
        std::vector<std::pair<double, double>> heights;
        double expected;
        double max;
    };
    // The two queries answer differently for an empty set: the common height is 0, since -1 there
    // means mixed, while the maximum is -1. In the third case the end height 100 of the
    // passed-over wall does not make the set mixed either.
    const SHeights heights[] = {
        {{}, 0, -1},
        {{{250, 200}}, -1, 250},
        {{{0, 100}, {250, 250}, {250, 250}}, 250, 250},  // a leading 0 start is passed over
        {{{250, 250}, {250, 260}}, -1, 260},
    };
    for (const SHeights& c : heights)
    {
        CHmRoomWalls set;
        for (size_t i = 0; i < c.heights.size(); ++i)
            AddWall(set, 0, i * 10.0, 100, i * 10.0, 10, c.heights[i].first, c.heights[i].second);
        EXPECT_DOUBLE_EQ(set.GetWallZHeight(), c.expected);
        EXPECT_DOUBLE_EQ(set.GetMaxWallZHeight(), c.max);
    }

    CHmRoomWalls set;
    EXPECT_EQ(set.GetWallFillStyle(), 0);
    // Style 25 occurs three times and still must not be the answer. Styles 2 and 3 tie with two
    // walls each, and 2 is expected, being both the lower and the first one met.
    for (unsigned style : {2u, 3u, 3u, 2u, 25u, 25u, 25u})
        AddWall(set, 0, 0, 100, 0)->m_nFillStyle = style;
    EXPECT_EQ(set.GetWallFillStyle(), 2);

    CHmDRect dims;
    EXPECT_TRUE(set.GetRoomDims(dims));
    CHmRoomWalls none;
    EXPECT_FALSE(none.GetRoomDims(dims));
}

// A curved wall keeps a list of sub-walls with heights and fill styles of their own, so a change
// to the whole set has to be written to each of them as well as to the wall.
TEST(RoomWallsValues, SetHeightAndFillStyleReachCurvedSubWalls)
{
    CHmRoomWalls set;
    CHmWall* w = set.GetNewWall(nullptr);
    w->Set(0, 0, 100, 0, 1, 10, 200, 200, true, true);
    set.SetWallZHeight(300);
    EXPECT_DOUBLE_EQ(set.m_Walls[0].m_SubWalls[7].m_dEndZHeight, 300);
    // Assigning the field changes the outer wall alone, so the loop below brings the sub-walls to
    // the same starting style before the change is tried.
    set.m_Walls[0].m_nFillStyle = 2;
    for (CHmWall& sub : set.m_Walls[0].m_SubWalls)
        sub.m_nFillStyle = 2;
    // The old style comes first and the new one second; walls and sub-walls that had 2 must end
    // with 6.
    set.ChangeWallFillStyle(HmFillHorizontal, HmFillCross);
    EXPECT_EQ(set.m_Walls[0].m_nFillStyle, 6u);
    EXPECT_EQ(set.m_Walls[0].m_SubWalls[0].m_nFillStyle, 6u);
}

// Both walls are 50 from the point along their centre line, less half the thickness of 10, which
// gives 45. Only the wanted direction of 90 can then decide, so the expected index follows the
// vertical wall wherever it stands in the list.
TEST(RoomWallsQueries, NearestWallTiesAndHits)
{
    // Two walls at the same distance from (50, 50): a later wall of the wanted
    // direction wins the tie, and an earlier one keeps it.
    for (bool wantedFirst : {false, true})
    {
        CHmRoomWalls set;
        if (wantedFirst)
        {
            AddWall(set, 100, 0, 100, 100);  // direction 90, distance 45
            AddWall(set, 0, 0, 100, 0);      // direction 0, distance 45
        }
        else
        {
            AddWall(set, 0, 0, 100, 0);
            AddWall(set, 100, 0, 100, 100);
        }
        // Starts outside the range 0 to 1, so a position that was never written would show. The
        // nearest point of the vertical wall is (100, 50), halfway along it, hence 0.5.
        double t = -1;
        const int want = wantedFirst ? 0 : 1;
        EXPECT_EQ(set.GetNearestWall(50, 50, &t, 90), want);
        EXPECT_DOUBLE_EQ(t, 0.5);
        EXPECT_EQ(set.GetNearestWallEx(50, 50, &t, 90, 50, 50), want);
    }
    CHmRoomWalls none;
    EXPECT_EQ(none.GetNearestWall(0, 0, nullptr, 0), -1);

    CHmRoomWalls set;
    set.SetAsBasicRect(500, 300, 20, 250);
    CHmHoleInFloor hole;
    hole.LoadFromString(CHmString("Rectangle|100|100|50|50|0|"));
    set.m_Holes.push_back(hole);
    set.RebuildWalls();
    // The cursor is given in scaled units: (500, -20) at scale 2 is (250, -10) on the plan. That
    // is the middle of the 20 thick top wall, whose body lies outside the room, at negative y.
    EXPECT_EQ(set.GetWallUnderCursor(250 * 2, -10 * 2, 2.0), 0);
    EXPECT_EQ(set.GetWallUnderCursor(250, 150, 1.0), -1);
    EXPECT_EQ(set.FindHoleFromPoint(120, 120, 1.0), 0);
    // This point is far from every wall and lies only in the hole, so holes count as a hit here
    // too.
    EXPECT_TRUE(set.IsMouseOverWalls(120, 120, 1.0));
    EXPECT_TRUE(set.IsMouseOverWalls(-10, 150, 1.0));
    EXPECT_FALSE(set.IsMouseOverWalls(250, 150, 1.0));
}

TEST(RoomWallsEdit, BasicRectAndSplitting)
{
    CHmRoomWalls set;
    // A leftover wall, there to show that building the rectangle replaces the content: the count
    // must be 4, not 5.
    AddWall(set, 7, 7, 8, 8);
    set.SetAsBasicRect(500, 300, 20, 250);
    ASSERT_EQ(set.GetWallCount(), 4);
    EXPECT_TRUE(set.m_bBasicRect);
    // The walls do not run round the room in a loop: two run towards growing x and two towards
    // growing y. The alignment therefore has to alternate between 0 and 2 to keep each wall's
    // thickness outside the 500 by 300 area.
    const int align[4] = {0, 2, 2, 0};
    const double ends[4][4] = {{0, 0, 500, 0}, {0, 0, 0, 300}, {0, 300, 500, 300}, {500, 0, 500, 300}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(set.m_Walls[i].m_nAlignment, align[i]);
        ExpectPoint(set.m_Walls[i].m_Start, ends[i][0], ends[i][1]);
        ExpectPoint(set.m_Walls[i].m_End, ends[i][2], ends[i][3]);
        EXPECT_DOUBLE_EQ(set.m_Walls[i].m_dEndZHeight, 250);
    }

    CHmRoomWalls s;
    AddWall(s, 0, 0, 100, 0, 10, 200, 300);
    // A quarter of the way along gives x = 25 and the height 200 + 0.25 * (300 - 200) = 225. Both
    // parts must get that height at the cut, or the sloping top would show a step.
    s.SplitWallAtPoint(0, 0.25, nullptr);
    ASSERT_EQ(s.GetWallCount(), 2);
    ExpectPoint(s.m_Walls[0].m_End, 25, 0);
    EXPECT_DOUBLE_EQ(s.m_Walls[0].m_dEndZHeight, 225);
    ExpectPoint(s.m_Walls[1].m_Start, 25, 0);
    ExpectPoint(s.m_Walls[1].m_End, 100, 0);
    EXPECT_DOUBLE_EQ(s.m_Walls[1].m_dStartZHeight, 225);
    EXPECT_DOUBLE_EQ(s.m_Walls[1].m_dEndZHeight, 300);
    s.SplitWallAtPoint(5, 0.5, nullptr);  // no such wall
    EXPECT_EQ(s.GetWallCount(), 2);

    // A curved wall split in the middle keeps its curve in both halves.
    CHmRoomWalls c;
    CHmWall* arch = c.GetNewWall(nullptr);
    arch->Set(0, 0, 100, 0, 1, 10, 250, 250, true, true);
    const CHmDPoint c1(20, 40), c2(80, 40);
    arch->SetBezierControlPoints(&c1, &c2);
    // These values are taken before the split because it turns wall 0 into the first half. For a
    // cubic curve with these control points the middle is (50, 30).
    const CHmDPoint mid = arch->GetPointOnWall(0.5);
    const CHmDPoint quarter = arch->GetPointOnWall(0.25);
    const double length = arch->GetBezierLength();
    c.SplitWallAtPoint(0, 0.5, nullptr);
    ASSERT_EQ(c.GetWallCount(), 2);
    ExpectPoint(c.m_Walls[0].m_End, mid.x, mid.y, 1e-9);
    // Cutting a Bezier curve at 0.5 halves its parameter range, so 0.5 on the first half is 0.25
    // on the whole curve.
    ExpectPoint(c.m_Walls[0].GetPointOnWall(0.5), quarter.x, quarter.y, 1e-9);
    EXPECT_NEAR(c.m_Walls[0].GetBezierLength() + c.m_Walls[1].GetBezierLength(),
                length, 0.1);  // finer chords, slightly longer

    // Removing shifts the later walls down.
    c.Remove(0);
    ASSERT_EQ(c.GetWallCount(), 1);
    ExpectPoint(c.m_Walls[0].m_Start, mid.x, mid.y, 1e-9);
    // An index past the end leaves the set as it is.
    c.Remove(3);
    EXPECT_EQ(c.GetWallCount(), 1);
}

// The lookup goes by content and appends only what it does not find, so asking for the first
// appearance again returns 0 and the list stays at two entries.
TEST(RoomWallsEdit, AppearanceLookup)
{
    CHmRoomWalls set;
    CHmAppearance a, b;
    b.m_Material1.m_nColor = 0x0000FF;
    EXPECT_EQ(set.AddFindAppearance(&a), 0);
    EXPECT_EQ(set.AddFindAppearance(&b), 1);
    EXPECT_EQ(set.AddFindAppearance(&a), 0);
    EXPECT_EQ(set.m_Appearances.size(), 2u);
    EXPECT_EQ(set.SafeGetAppear(2), nullptr);
    EXPECT_EQ(set.SafeGetWall(-1), nullptr);
    // With no walls every appearance is unused.
    set.RemoveUnusedAppearances();
    EXPECT_TRUE(set.m_Appearances.empty());
}

TEST(RoomWallsSnap, FreeWallsShareIdsAlongStraightRuns)
{
    CHmRoomWalls set;
    AddWall(set, 0, 0, 100, 0);
    AddWall(set, 100, 0, 200, 0);
    AddWall(set, 200, 0, 300, 0);
    AddWall(set, 300, 0, 300, 100);   // turns a corner: its own id
    AddWall(set, 300, 100, 300, 200, 20);  // continues, but thicker
    // Without a plan there are no room ids, and each visible straight wall starts from its own
    // index. Wall 1 takes 0 from wall 0, and wall 2 takes the same 0 through wall 1.
    set.ResetSnapSegments(nullptr);
    EXPECT_EQ(set.m_Walls[0].m_nSnapSegment, 0);
    EXPECT_EQ(set.m_Walls[1].m_nSnapSegment, 0);
    EXPECT_EQ(set.m_Walls[2].m_nSnapSegment, 0);
    EXPECT_EQ(set.m_Walls[3].m_nSnapSegment, 3);
    EXPECT_EQ(set.m_Walls[4].m_nSnapSegment, 4);
}

TEST(RoomWallsSnap, RoomIdsMixAcrossTwoRoomsAndWrapAround)
{
    // Enough walls that mixing two room ids passes 32 bits: the result must
    // wrap (as unsigned arithmetic does), not overflow.
    CHmRoomWalls set;
    set.m_Walls.resize(70000);
    for (CHmWall& w : set.m_Walls)
        w.m_bVisible = false;  // keep the free-wall pass out of it
    CHmFloorPlan plan;
    plan.m_Rooms.resize(2);
    plan.m_Rooms[0].m_EdgeWalls = {5, 6};
    plan.m_Rooms[0].m_SegmentIds = {1, 1};
    // Edge -1 has no wall behind it, so its segment id 3 must not reach any wall.
    plan.m_Rooms[1].m_EdgeWalls = {5, -1};
    plan.m_Rooms[1].m_SegmentIds = {2, 3};
    set.ResetSnapSegments(&plan);

    // With n = 70000 the ids are 70001 for room 0 and 140003 for room 1. Wall 5 borders both:
    // 70001 + 140003 * 140002 = 19600770007, which wraps to 2420900823. That is negative as a
    // signed int, hence the casts in the comparisons.
    const uint32_t n = 70000, m = 2 * (n + 1);
    const uint32_t first = 0 * (n + 1) + 1 + n;
    const uint32_t second = 1 * (n + 1) + 2 + n;
    EXPECT_EQ(static_cast<uint32_t>(set.m_Walls[6].m_nSnapSegment), first);
    EXPECT_EQ(static_cast<uint32_t>(set.m_Walls[5].m_nSnapSegment), first + second * m);
    EXPECT_NE(set.m_Walls[5].m_nSnapSegment, set.m_Walls[6].m_nSnapSegment);
    EXPECT_EQ(set.m_Walls[0].m_nSnapSegment, 0);
}

// The walls are visible here, so the free-wall rule would give the first two id 0. The expected 7
// shows that the room's id takes precedence.
TEST(RoomWallsSnap, WallsOfOneRoomAlongOneStraightRunShareTheirId)
{
    CHmRoomWalls set;
    AddWall(set, 0, 0, 100, 0);
    AddWall(set, 100, 0, 200, 0);
    AddWall(set, 200, 0, 200, 100);
    CHmFloorPlan plan;
    plan.m_Rooms.resize(1);
    plan.m_Rooms[0].m_EdgeWalls = {0, 1, 2};
    plan.m_Rooms[0].m_SegmentIds = {4, 4, 5};
    set.ResetSnapSegments(&plan);
    EXPECT_EQ(set.m_Walls[0].m_nSnapSegment, set.m_Walls[1].m_nSnapSegment);
    EXPECT_EQ(set.m_Walls[0].m_nSnapSegment, 4 + 3);  // room 0: segment id + wall count
    EXPECT_NE(set.m_Walls[2].m_nSnapSegment, set.m_Walls[0].m_nSnapSegment);
}

namespace
{
// The rule the ids follow, wall against every earlier wall: the oracle for
// the indexed search.
std::vector<int> SnapIdsByEveryPair(const CHmRoomWalls& set)
{
    std::vector<int> ids(set.m_Walls.size(), 0);
    std::vector<int> earlier;
    for (size_t i = 0; i < set.m_Walls.size(); ++i)
    {
        const CHmWall& wi = set.m_Walls[i];
        // Hidden and curved walls keep 0 and stay out of the earlier list, so no other wall can
        // inherit from them.
        if (!wi.m_bVisible || wi.m_bCurved)
            continue;
        int id = static_cast<int>(i);
        for (int j : earlier)
        {
            const CHmWall& wj = set.m_Walls[static_cast<size_t>(j)];
            // Only an end meeting a start joins two walls; two ends or two starts at one point do
            // not. There is no break after a match, so the last matching earlier wall decides.
            if ((wj.m_End == wi.m_Start || wj.m_Start == wi.m_End) && std::fabs(wj.m_dAngle - wi.m_dAngle) < 1e-7 &&
                std::fabs(wj.m_dThickness - wi.m_dThickness) < 1e-7)
                id = ids[static_cast<size_t>(j)];
        }
        ids[i] = id;
        earlier.push_back(static_cast<int>(i));
    }
    return ids;
}
} // namespace

TEST(RoomWallsSnap, IndexedEndsGiveTheIdsOfTheAllPairsRuleForEndsEqualWithinTheTolerance)
{
    // Walls on a coarse grid in both directions and any order, some ends
    // moved by less than the points' tolerance, some by more, some far out.
    CHmRoomWalls set;
    // The fixed seed makes each run build the same walls. Unsigned wrap-around is part of the
    // generator, and the shift drops the low bits, which repeat after short periods with a
    // power-of-two modulus.
    uint32_t seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    const double nudges[] = {0.0, 0.0, 4e-8, -9e-8, 2e-7};
    for (int n = 0; n < 3000; ++n)
    {
        const double x = static_cast<double>(next() % 12) * 100.0, y = static_cast<double>(next() % 12) * 100.0;
        const bool across = next() % 2 == 0;
        const double nudge = nudges[next() % 5];
        // At 1e12 neighbouring doubles are about 1e-4 apart, so the nudges vanish. Divided into
        // steps of 1e-7 the coordinate gives 1e19, beyond a signed 64-bit integer, which an index
        // built on such steps has to cope with.
        const double far = next() % 50 == 0 ? 1e12 : 0.0;
        // Only the start is moved; the end stays on the grid, so a far wall reaches from 1e12 back
        // to its grid point.
        AddWall(set, x + nudge + far, y, across ? x + 100 : x, across ? y : y + 100, next() % 7 == 0 ? 20 : 10);
    }
    set.m_Walls[17].m_bVisible = false;
    const std::vector<int> expected = SnapIdsByEveryPair(set);
    set.ResetSnapSegments(nullptr);
    for (size_t i = 0; i < set.m_Walls.size(); ++i)
        ASSERT_EQ(set.m_Walls[i].m_nSnapSegment, expected[i]) << "wall " << i;
}

// Each wall gets 0 from the one before it, down the whole chain. Comparing all pairs would take
// about 5 billion steps. The ends meet exactly, as these whole numbers have no rounding in a
// double.
TEST(RoomWallsSnap, AHundredThousandWallsInOneStraightRunShareOneId)
{
    CHmRoomWalls set;
    for (int i = 0; i < 100000; ++i)
        AddWall(set, i * 10.0, 0, i * 10.0 + 10.0, 0);
    set.ResetSnapSegments(nullptr);
    for (const CHmWall& wall : set.m_Walls)
        ASSERT_EQ(wall.m_nSnapSegment, 0);
}
