/*
 * Cuts rectangular holes out of a 10 by 10 square and checks the resulting pieces by vertex order,
 * area, tag and wall entries. Small builders make the polygons; the single-hole tests pass them to
 * RemoveHoleNew, the multi-hole tests to RemoveHoles, which also reorders the caller's list of
 * holes. The last test works one level lower, on the vertex records of CHmPolyInfo and their
 * indices. Winding matters throughout: outline and holes run in opposite directions, and the
 * expected vertex lists depend on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "foundation/DPolygon.h"
#include "foundation/PolygonSubtract.h"

namespace
{
CHmDPolygon MakePolygon(const std::vector<CHmDPoint>& points, int iKind = 0, int iTag = -1)
{
    CHmDPolygon poly;
    poly.m_Points = points;
    poly.m_iKind = iKind;
    poly.m_iTag = iTag;
    return poly;
}

// The outline runs with a positive shoelace sum, the holes against it.
CHmDPolygon Square10()
{
    return MakePolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, CHmDPolygon::KIND_OUTLINE, 17);
}

// Starts at (l, t) and goes to (l, b) first, which makes the shoelace sum negative: for 8, 2, 12,
// 8 it is -48, an area of 24 run against the outline. The first vertex is also what the hole
// ordering compares.
CHmDPolygon HoleRect(double l, double t, double r, double b)
{
    return MakePolygon({{l, t}, {l, b}, {r, b}, {r, t}}, CHmDPolygon::KIND_HOLE);
}

// Compares from a fixed start, so the same ring begun at another vertex fails. The ASSERT leaves
// only this helper, but it keeps the loop from reading past a shorter result.
void ExpectPoints(const std::vector<CHmDPoint>& actual, const std::vector<CHmDPoint>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(actual[i], expected[i]) << "point " << i << ": " << actual[i].x << ", " << actual[i].y;
}

double TotalArea(const std::vector<CHmDPolygon>& pieces)
{
    double d = 0;
    for (const CHmDPolygon& p : pieces)
        d += p.GetArea();
    return d;
}
} // namespace

TEST(PolygonSubtract, HoleAcrossTheRightEdge)
{
    // The hole is 4 wide but only its part from x = 8 to 10 lies in the square, so 2 * 6 is lost.
    // The notch follows the hole's own direction, (8, 2) before (8, 8), between the two crossings
    // at (10, 2) and (10, 8).
    const std::vector<CHmDPolygon> pieces = CHmDPolygon::RemoveHoleNew(Square10(), HoleRect(8, 2, 12, 8));
    ASSERT_EQ(pieces.size(), 1u);
    ExpectPoints(pieces[0].m_Points, {{0, 0}, {10, 0}, {10, 2}, {8, 2}, {8, 8}, {10, 8}, {10, 10}, {0, 10}});
    EXPECT_DOUBLE_EQ(pieces[0].GetArea(), 100 - 2 * 6);
    EXPECT_EQ(pieces[0].m_iKind, CHmDPolygon::KIND_OUTLINE);
    EXPECT_EQ(pieces[0].m_iTag, 17);
    EXPECT_TRUE(pieces[0].m_Bezier.empty());
}

TEST(PolygonSubtract, PiecesAndAreasOfTypicalCuts)
{
    // Areas follow from the overlap with the square. The corner loses 3 * 3, giving 91; the middle
    // band leaves two pieces of 4 * 10, giving 80; the band from y = 6 upwards takes 10 * 4,
    // giving 60. A hole that covers the outline gives an empty list, not an empty polygon.
    struct Case
    {
        const char* sWhat;
        CHmDPolygon hole;
        size_t nPieces;
        double dArea;
    } cases[] = {
        {"notch in the right edge", HoleRect(8, 2, 12, 8), 1, 88},
        {"corner cut off", HoleRect(7, 7, 13, 13), 1, 91},
        {"band through the middle splits the outline", HoleRect(4, -1, 6, 11), 2, 80},
        {"band on the edge line, reaching out", HoleRect(-2, 6, 12, 12), 1, 60},
        {"hole outside", HoleRect(20, 20, 30, 30), 1, 100},
        {"hole beside, touching the edge from outside", HoleRect(10, 2, 14, 8), 1, 100},
        {"outline within the hole", HoleRect(-1, -1, 11, 11), 0, 0},
        {"hole equal to the outline", HoleRect(0, 0, 10, 10), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sWhat);
        const std::vector<CHmDPolygon> pieces = CHmDPolygon::RemoveHoleNew(Square10(), c.hole);
        EXPECT_EQ(pieces.size(), c.nPieces);
        EXPECT_NEAR(TotalArea(pieces), c.dArea, 1e-9);
        for (const CHmDPolygon& p : pieces)
            EXPECT_EQ(p.m_iTag, 17);
    }
}

TEST(PolygonSubtract, HoleInsideJoinsByASlit)
{
    CHmDPolygon outline = Square10();
    outline.m_EdgeWalls = {0, 1, 2, 3};
    const std::vector<CHmDPolygon> pieces = CHmDPolygon::RemoveHoleNew(outline, HoleRect(6, 6, 8, 8));
    ASSERT_EQ(pieces.size(), 1u);
    const CHmDPolygon& d = pieces[0];
    // Outline from its vertex nearest the hole all the way round, then the
    // hole from its nearest vertex all the way round.
    ExpectPoints(d.m_Points, {{10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10},
                              {8, 8}, {8, 6}, {6, 6}, {6, 8}, {8, 8}});
    // The walls are rotated with the vertices: the ring starts at vertex 2, so the entries run 2,
    // 3, 0, 1. The repeated (10, 10) repeats its 2, and the five hole vertices hold -1, meaning no
    // outline wall.
    EXPECT_EQ(d.m_EdgeWalls, (std::vector<int>{2, 3, 0, 1, 2, -1, -1, -1, -1, -1}));
    // The slit between (10, 10) and (8, 8) is walked once in each direction, so it encloses
    // nothing and only the 2 * 2 hole is missing.
    EXPECT_NEAR(d.GetArea(), 100 - 4, 1e-9);
    EXPECT_TRUE(d.PtInPolygon(CHmDPoint(2, 2)));
    EXPECT_FALSE(d.PtInPolygon(CHmDPoint(7, 7)));
}

TEST(PolygonSubtract, EdgeWallsTravelWithTheOutlineEdges)
{
    CHmDPolygon outline = Square10();
    // Values that differ from the edge indices show that entries are carried over rather than
    // numbered anew. Edge 1 is split by the notch, so its 6 appears twice, at (10, 0) and again at
    // (10, 8).
    outline.m_EdgeWalls = {5, 6, 7, 8};
    const std::vector<CHmDPolygon> pieces = CHmDPolygon::RemoveHoleNew(outline, HoleRect(8, 2, 12, 8));
    ASSERT_EQ(pieces.size(), 1u);
    // (0,0) (10,0) | (10,2) (8,2) (8,8) along the hole | (10,8) (10,10) (0,10):
    // each entry stands for the edge that starts at its vertex.
    EXPECT_EQ(pieces[0].m_EdgeWalls, (std::vector<int>{5, 6, -1, -1, -1, 6, 7, 8}));
}

TEST(PolygonSubtract, DegenerateInputGivesTheCleanedOutline)
{
    // The doubled (10, 0) is there to be removed: five vertices go in and four are expected back,
    // though nothing is cut.
    const CHmDPolygon outline = MakePolygon({{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}, 2, 3);
    // Two points, four equal points and no points: none of them encloses an area, so each must
    // leave the outline whole.
    const std::vector<CHmDPolygon> holes[] = {
        {MakePolygon({{1, 1}, {2, 2}})},
        {MakePolygon({{1, 1}, {1, 1}, {1, 1}, {1, 1}})},
        {CHmDPolygon()},
    };
    for (const std::vector<CHmDPolygon>& hole : holes) {
        const std::vector<CHmDPolygon> pieces = CHmDPolygon::RemoveHoleNew(outline, hole[0]);
        ASSERT_EQ(pieces.size(), 1u);
        ExpectPoints(pieces[0].m_Points, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
        EXPECT_EQ(pieces[0].m_iTag, 3);
    }
    // A degenerate outline stays as it is, cleaned.
    const std::vector<CHmDPolygon> flat = CHmDPolygon::RemoveHoleNew(MakePolygon({{0, 0}, {1, 0}}), HoleRect(0, 0, 1, 1));
    // A two-point outline still comes back as one piece, so a caller can tell it from an outline
    // swallowed by its hole, which gives no pieces.
    ASSERT_EQ(flat.size(), 1u);
    EXPECT_EQ(flat[0].m_Points.size(), 2u);
}

TEST(PolygonSubtract, NonFiniteInputLeavesTheOutline)
{
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    CHmDPolygon badHole = HoleRect(2, 2, 4, 4);
    // One bad coordinate makes the whole hole ignored: the full area of 100 remains.
    badHole.m_Points[1].x = kNaN;
    std::vector<CHmDPolygon> pieces = CHmDPolygon::RemoveHoleNew(Square10(), badHole);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_DOUBLE_EQ(pieces[0].GetArea(), 100);

    CHmDPolygon badOutline = Square10();
    badOutline.m_Points[2].y = kNaN;
    pieces = CHmDPolygon::RemoveHoleNew(badOutline, HoleRect(2, 2, 4, 4));
    ASSERT_EQ(pieces.size(), 1u);
    // NaN compares unequal even to itself, so only the vertex count can be checked for this
    // outline.
    EXPECT_EQ(pieces[0].m_Points.size(), 4u);
}

TEST(PolygonSubtract, SeveralHolesInTurn)
{
    std::vector<CHmDPolygon> holes = {
        HoleRect(5, 1, 6, 2),
        HoleRect(5, 0, 6, 0.5), // first vertex (5, 0): cut first
        HoleRect(4, 9, 4.5, 9.5),
    };
    // Keep the first vertices as the order test needs them.
    holes[0].m_Points = {{5, 1}, {5, 2}, {6, 2}, {6, 1}};
    holes[1].m_Points = {{5, 0}, {5, 0.5}, {6, 0.5}, {6, 0}};
    holes[2].m_Points = {{4, 9}, {4, 9.5}, {4.5, 9.5}, {4.5, 9}};
    const std::vector<CHmDPolygon> pieces = CHmDPolygon::RemoveHoles({Square10()}, holes);

    // The call sorts the caller's own list by first vertex, x before y: x = 4 comes ahead of both
    // x = 5, and among those y = 0 ahead of y = 1. Code that keeps indices into the list must not
    // rely on them afterwards.
    ASSERT_EQ(holes.size(), 3u);
    EXPECT_EQ(holes[0].m_Points[0], CHmDPoint(4, 9));
    EXPECT_EQ(holes[1].m_Points[0], CHmDPoint(5, 0));
    EXPECT_EQ(holes[2].m_Points[0], CHmDPoint(5, 1));
    // The holes measure 0.5 * 0.5, 1 * 0.5 and 1 * 1, which leaves 98.25.
    EXPECT_NEAR(TotalArea(pieces), 100 - 0.25 - 0.5 - 1, 1e-9);
    EXPECT_EQ(pieces.size(), 1u); // a notch, then two holes joined by slits

    std::vector<CHmDPolygon> none;
    EXPECT_EQ(CHmDPolygon::RemoveHoles({Square10()}, none).size(), 1u);

    // A hole without vertices does nothing and sorts last.
    std::vector<CHmDPolygon> withEmpty = {CHmDPolygon(), HoleRect(1, 1, 2, 2)};
    const std::vector<CHmDPolygon> cut = CHmDPolygon::RemoveHoles({Square10()}, withEmpty);
    // The empty polygon moved from index 0 to 1, so the ordering has to cope with a hole that has
    // no first vertex.
    EXPECT_TRUE(withEmpty[1].m_Points.empty());
    EXPECT_NEAR(TotalArea(cut), 99, 1e-9);
}

TEST(PolygonSubtract, HoleOrderIsStableAndBounded)
{
    EXPECT_TRUE(hm_sort_poly_x(HoleRect(4, 9, 5, 10), HoleRect(5, 0, 6, 1)));
    EXPECT_FALSE(hm_sort_poly_x(HoleRect(5, 0, 6, 1), HoleRect(4, 9, 5, 10)));
    // Within 1e-7 in x the y decides.
    CHmDPolygon a = HoleRect(5, 3, 6, 4), b = HoleRect(5, 1, 6, 2);
    a.m_Points[0].x = 5 + 5e-8;
    EXPECT_TRUE(hm_sort_poly_x(b, a));

    // Holes whose x differ by less than the tolerance, in a chain, give an
    // order that is not transitive; sorting them must still terminate and
    // keep every hole.
    std::vector<CHmDPolygon> holes;
    // Neighbours are 0.6e-7 apart in x and fall under the tolerance, while i and i + 2 are 1.2e-7
    // apart and do not. std::sort requires a strict weak ordering, which such a comparison does
    // not provide.
    for (int i = 0; i < 40; ++i) {
        CHmDPolygon h = HoleRect(1, 1, 1.5, 1.5);
        for (CHmDPoint& p : h.m_Points)
            p.Offset(i * 0.6e-7, (i % 7) * 0.01 + (i / 7) * 2);
        // The tag identifies the hole after sorting; forty distinct tags in a list of forty prove
        // none was lost or doubled.
        h.m_iTag = i;
        holes.push_back(h);
    }
    CHmDPolygon::RemoveHoles({Square10()}, holes);
    std::vector<bool> seen(40, false);
    for (const CHmDPolygon& h : holes)
        seen[static_cast<size_t>(h.m_iTag)] = true;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 40);
}

TEST(PolygonSubtract, RecordBookkeeping)
{
    // The results below follow one rule: true means a record was put in the middle and later ones
    // moved up, false means an existing record was reused or one was appended. Either way idx
    // names the record.
    CHmPolyInfo info(Square10());
    ASSERT_EQ(info.m_Verts.size(), 4u);
    int idx = -1;
    // Same point as vertex 1 (edge 1, parameter 0).
    EXPECT_FALSE(info.InsertPoint(CHmDPoint(10, 0), 1, 0.0, &idx));
    EXPECT_EQ(idx, 1);
    // Between vertex 1 and vertex 2.
    EXPECT_TRUE(info.InsertPoint(CHmDPoint(10, 5), 1, 0.5, &idx));
    EXPECT_EQ(idx, 2);
    // Parameter 0.2 sorts ahead of 0.5 on the same edge, so this point takes index 2 and pushes
    // (10, 5) to 3.
    EXPECT_TRUE(info.InsertPoint(CHmDPoint(10, 2), 1, 0.2, &idx));
    EXPECT_EQ(idx, 2);
    // On the last edge, past every record: appended.
    EXPECT_FALSE(info.InsertPoint(CHmDPoint(0, 5), 3, 0.5, &idx));
    EXPECT_EQ(idx, 6);
    ASSERT_EQ(info.m_Verts.size(), 7u);
    EXPECT_DOUBLE_EQ(info.m_Verts[3].m_dParam, 0.5);

    info.m_Verts[0].m_bOuter = true;
    info.MarkCross(0, 4);
    EXPECT_FALSE(info.m_Verts[0].m_bOuter);
    info.MarkCross(1, 2);
    // Moves stored cross indices up after an insertion at 3: the 4 becomes 5, while the 2 lies
    // below and stays.
    info.ShiftCrossIndices(3);
    EXPECT_EQ(info.m_Verts[0].m_iCross, 5);
    EXPECT_EQ(info.m_Verts[1].m_iCross, 2);

    // Two corners lie at x = 8 inside and two at x = 12 outside, so the hole is neither completely
    // inner nor completely outer. The flags must be marked before either question is asked.
    CHmPolyInfo hole(HoleRect(8, 2, 12, 8));
    hole.MarkOuterVertices(Square10());
    EXPECT_FALSE(hole.m_Verts[0].m_bOuter); // (8, 2) inside
    EXPECT_TRUE(hole.m_Verts[2].m_bOuter);  // (12, 8) outside
    EXPECT_FALSE(hole.IsCompletelyInner());
    EXPECT_FALSE(hole.IsCompletelyOuter());
    CHmPolyInfo touching(HoleRect(10, 2, 14, 8));
    touching.MarkOuterVertices(Square10());
    EXPECT_TRUE(touching.m_Verts[0].m_bOnBoundary);
    // Vertices on the edge x = 10 do not count as inside; otherwise a hole that merely touches
    // would be cut.
    EXPECT_TRUE(touching.IsCompletelyOuter());
}
