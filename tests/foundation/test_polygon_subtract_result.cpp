// The hole cut must give exactly the pieces it always gave, to the last bit
// of every point, however its search is sped up: a wavy outline of 2,000
// vertices with holes inside, across its edge, touching it at a vertex and
// along an edge, apart from it, and overlapping each other. The fingerprint
// was recorded from the plain all-pairs search. The cut's outline edge index
// and its pruned search for the slit are also checked against the passes over
// all edges and all pairs on random outlines and holes, many of them on a
// coarse grid so that vertices and edges coincide and distances tie. The
// index of the outline's rows that RemoveHoles carries from hole to hole is
// checked on many holes of every kind on one outline, where a wrong turn or
// renumbering of the index after a slit or a cut would show.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

#include "foundation/DPolygon.h"
#include "foundation/PolygonSubtract.h"

namespace
{

CHmDPolygon WavyOutline(int vertices)
{
    CHmDPolygon poly;
    for (int i = 0; i < vertices; ++i) {
        const double a = 2 * std::numbers::pi * i / vertices;
        const double r = 1000 + 20 * std::sin(a * 37);
        poly.m_Points.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    poly.m_iKind = CHmDPolygon::KIND_OUTLINE;
    return poly;
}

CHmDPolygon Square(double cx, double cy, double h)
{
    CHmDPolygon hole;
    hole.m_Points = {{cx - h, cy - h}, {cx - h, cy + h}, {cx + h, cy + h}, {cx + h, cy - h}};
    hole.m_iKind = CHmDPolygon::KIND_HOLE;
    return hole;
}

std::vector<CHmDPolygon> Holes(const CHmDPolygon& outline)
{
    std::vector<CHmDPolygon> holes;
    for (int i = 0; i < 40; ++i)
        holes.push_back(Square(-450 + (i % 8) * 130, -350 + (i / 8) * 170, 25));
    for (int i = 0; i < 10; ++i) {
        const double a = 2 * std::numbers::pi * (i + 0.5) / 10;
        holes.push_back(Square(1000 * std::cos(a), 1000 * std::sin(a), 40));
    }
    // A hole with a vertex on an outline vertex, one along an outline edge,
    // one far outside, two overlapping ones and random triangles.
    const CHmDPoint v = outline.m_Points[100];
    const CHmDPoint w = outline.m_Points[101];
    CHmDPolygon atVertex;
    atVertex.m_Points = {v, v + CHmDPoint(-30, 5), v + CHmDPoint(-25, -30)};
    holes.push_back(atVertex);
    CHmDPolygon alongEdge;
    alongEdge.m_Points = {v, w, (v + w) / 2.0 - CHmDPoint(10, 10)};
    holes.push_back(alongEdge);
    holes.push_back(Square(5000, 5000, 10));
    holes.push_back(Square(300, 300, 30));
    holes.push_back(Square(320, 310, 30));
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> pos(-1100, 1100), size(5, 60);
    for (int i = 0; i < 30; ++i) {
        const double x = pos(rng), y = pos(rng), s = size(rng);
        CHmDPolygon t;
        t.m_Points = {{x, y}, {x, y + s}, {x + s, y + s / 2}};
        holes.push_back(t);
    }
    return holes;
}

uint64_t Mix(uint64_t h, uint64_t v)
{
    return (h ^ v) * 0x100000001B3ULL;
}

uint64_t Bits(double d)
{
    uint64_t u = 0;
    std::memcpy(&u, &d, sizeof u);
    return u;
}

uint64_t Fingerprint(const std::vector<CHmDPolygon>& pieces)
{
    uint64_t h = 0xCBF29CE484222325ULL;
    h = Mix(h, pieces.size());
    for (const CHmDPolygon& p : pieces) {
        h = Mix(h, p.m_Points.size());
        for (const CHmDPoint& q : p.m_Points)
            h = Mix(Mix(h, Bits(q.x)), Bits(q.y));
        for (int e : p.m_EdgeWalls)
            h = Mix(h, static_cast<uint64_t>(static_cast<int64_t>(e)));
        for (bool b : p.m_Bezier)
            h = Mix(h, b ? 1 : 2);
        h = Mix(h, static_cast<uint64_t>(p.m_iKind));
    }
    return h;
}

} // namespace

TEST(PolygonSubtractResult, PiecesOfALargeOutlineStayExactlyAsRecorded)
{
    const CHmDPolygon outline = WavyOutline(2000);
    std::vector<CHmDPolygon> holes = Holes(outline);
    const std::vector<CHmDPolygon> pieces = CHmDPolygon::RemoveHoles({outline}, holes);
    ASSERT_FALSE(pieces.empty());
    double area = 0;
    for (const CHmDPolygon& p : pieces)
        area += p.GetArea();
    EXPECT_GT(area, 2.9e6);
    EXPECT_EQ(Fingerprint(pieces), 13602938717668083523ULL);
}

namespace
{
// A star-shaped outline of random radii, its vertices on a grid of step 10
// when bGrid; sometimes with wall indices and a repeated vertex.
CHmDPolygon RandomOutline(std::mt19937& rng, bool bGrid)
{
    std::uniform_int_distribution<int> count(3, 300);
    std::uniform_real_distribution<double> radius(200, 1000);
    const int n = count(rng);
    CHmDPolygon poly;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        double x = radius(rng) * std::cos(a), y = radius(rng) * std::sin(a);
        if (bGrid) {
            x = std::round(x / 10) * 10;
            y = std::round(y / 10) * 10;
        }
        poly.m_Points.emplace_back(x, y);
    }
    if (rng() % 3 == 0)
        poly.m_Points.insert(poly.m_Points.begin() + static_cast<long>(rng() % poly.m_Points.size()),
                             poly.m_Points[rng() % poly.m_Points.size()]);
    if (rng() % 2 == 0)
        for (size_t i = 0; i < poly.m_Points.size(); ++i)
            poly.m_EdgeWalls.push_back(static_cast<int>(i % 7) - 1);
    poly.m_iKind = CHmDPolygon::KIND_OUTLINE;
    poly.m_iTag = 4;
    return poly;
}

// Clockwise triangles and squares anywhere around the outline, at its
// vertices and along its edges, and now and then one of no area.
CHmDPolygon RandomHole(std::mt19937& rng, const CHmDPolygon& outline, bool bGrid)
{
    std::uniform_real_distribution<double> pos(-1100, 1100), size(5, 150);
    CHmDPoint c(pos(rng), pos(rng));
    const size_t n = outline.m_Points.size();
    const CHmDPoint& v = outline.m_Points[rng() % n];
    switch (rng() % 4) {
    case 0:
        c = v;
        break;
    case 1:
        c = (v + outline.m_Points[(rng() % n)]) / 2.0;
        break;
    default:
        break;
    }
    double s = size(rng);
    if (bGrid) {
        c = CHmDPoint(std::round(c.x / 10) * 10, std::round(c.y / 10) * 10);
        s = std::round(s / 10) * 10 + 10;
    }
    CHmDPolygon hole;
    switch (rng() % 4) {
    case 0:
        hole.m_Points = {c, c + CHmDPoint(s, 0), c + CHmDPoint(2 * s, 0)};
        break;
    case 1:
        hole.m_Points = {c, c + CHmDPoint(0, s), c + CHmDPoint(s, s / 2)};
        break;
    default:
        hole.m_Points = {c, c + CHmDPoint(0, s), c + CHmDPoint(s, s), c + CHmDPoint(s, 0)};
        break;
    }
    hole.m_iKind = CHmDPolygon::KIND_HOLE;
    return hole;
}

// The full scan taken hole by hole, in RemoveHoles' order.
std::vector<CHmDPolygon> FullScanInTurn(const CHmDPolygon& outline, const std::vector<CHmDPolygon>& holes)
{
    std::vector<CHmDPolygon> pieces{outline};
    for (const CHmDPolygon& hole : holes) {
        std::vector<CHmDPolygon> next;
        for (const CHmDPolygon& p : pieces)
            for (CHmDPolygon& q : HM_RemoveHoleFullScan(p, hole))
                next.push_back(std::move(q));
        pieces = std::move(next);
    }
    return pieces;
}

CHmDPolygon Rect(double l, double t, double r, double b)
{
    CHmDPolygon hole;
    hole.m_Points = {{l, t}, {l, b}, {r, b}, {r, t}};
    hole.m_iKind = CHmDPolygon::KIND_HOLE;
    return hole;
}
} // namespace

TEST(PolygonSubtractResult, EdgeIndexGivesThePiecesOfTheFullScanOnRandomShapes)
{
    std::mt19937 rng(26);
    for (int round = 0; round < 300; ++round) {
        const bool bGrid = round % 2 == 0;
        const CHmDPolygon outline = RandomOutline(rng, bGrid);
        std::vector<CHmDPolygon> indexed{outline}, scanned{outline};
        for (int k = 0; k < 8; ++k) {
            const CHmDPolygon hole = RandomHole(rng, outline, bGrid);
            std::vector<CHmDPolygon> nextIndexed, nextScanned;
            for (const CHmDPolygon& p : indexed)
                for (CHmDPolygon& q : CHmDPolygon::RemoveHoleNew(p, hole))
                    nextIndexed.push_back(std::move(q));
            for (const CHmDPolygon& p : scanned)
                for (CHmDPolygon& q : HM_RemoveHoleFullScan(p, hole))
                    nextScanned.push_back(std::move(q));
            ASSERT_EQ(Fingerprint(nextIndexed), Fingerprint(nextScanned)) << "round " << round << " hole " << k;
            indexed = std::move(nextIndexed);
            scanned = std::move(nextScanned);
            // Holes that cross a jagged outline many times can leave a
            // growing heap of overlapping pieces; enough to compare.
            size_t nPoints = 0;
            for (const CHmDPolygon& p : indexed)
                nPoints += p.m_Points.size();
            if (nPoints > 5000)
                break;
        }
    }
}

// RemoveHoles carries what one cut learnt about a piece to the next hole and
// keeps a piece that a hole leaves alone; the pieces must be those of the
// full scan taken hole by hole in the same order.
TEST(PolygonSubtractResult, HolesCutInTurnGiveThePiecesOfTheFullScanOnRandomShapes)
{
    std::mt19937 rng(2626);
    for (int round = 0; round < 200; ++round) {
        const bool bGrid = round % 2 == 0;
        const CHmDPolygon outline = RandomOutline(rng, bGrid);
        std::vector<CHmDPolygon> holes;
        // Few holes that cross the outline: a jagged outline cut by many
        // leaves a heap of overlapping pieces that takes long to compare.
        for (int k = 0; k < 3; ++k)
            holes.push_back(RandomHole(rng, outline, bGrid));
        if (round % 2 == 0)
            for (int k = 0; k < 8; ++k)
                holes.push_back(Square(std::uniform_real_distribution<double>(-500, 500)(rng),
                                       std::uniform_real_distribution<double>(-500, 500)(rng), 20));
        const std::vector<CHmDPolygon> carried = CHmDPolygon::RemoveHoles({outline}, holes);
        // RemoveHoles left the holes in the order it cut them.
        ASSERT_EQ(Fingerprint(carried), Fingerprint(FullScanInTurn(outline, holes))) << "round " << round;
    }
}


// RemoveHoles keeps an index of the outline's rows from one hole to the next,
// turned with each slit and renumbered after each cut. Many holes on one
// outline exercise it: inside (joined by slits, often nearest a vertex of an
// earlier hole, so that distances tie between a slit's two copies of a
// vertex), nested in an earlier hole or around one, across the outline's
// edge, at its vertices, on a slit's line, overlapping, and far outside.
TEST(PolygonSubtractResult, ManyHolesOnOneOutlineGiveThePiecesOfTheFullScan)
{
    std::mt19937 rng(4242);
    for (int round = 0; round < 60; ++round) {
        const bool bGrid = round % 2 == 0;
        CHmDPolygon outline = round % 3 == 0 ? WavyOutline(200 + 100 * (round % 7)) : RandomOutline(rng, bGrid);
        if (round % 4 == 1) {
            outline.m_EdgeWalls.clear();
            for (size_t i = 0; i < outline.m_Points.size(); ++i)
                outline.m_EdgeWalls.push_back(static_cast<int>(i % 5));
        }
        std::vector<CHmDPolygon> holes;
        std::uniform_real_distribution<double> inner(-150, 150);
        for (int k = 0; k < 25; ++k) {
            double x = inner(rng), y = inner(rng);
            if (bGrid) {
                x = std::round(x / 20) * 20;
                y = std::round(y / 20) * 20;
            }
            holes.push_back(Rect(x, y, x + 10, y + 10));
        }
        // Nested: inside the first hole, and one around the second.
        const CHmDPoint c0 = holes[0].m_Points[0], c1 = holes[1].m_Points[0];
        holes.push_back(Rect(c0.x + 2, c0.y + 2, c0.x + 6, c0.y + 6));
        holes.push_back(Rect(c1.x - 5, c1.y - 5, c1.x + 15, c1.y + 15));
        // Along the line between two inner holes, where a slit may run.
        const CHmDPoint c2 = holes[2].m_Points[0], c3 = holes[3].m_Points[0];
        const CHmDPoint mid = (c2 + c3) / 2.0;
        holes.push_back(Rect(mid.x - 1, mid.y - 1, mid.x + 1, mid.y + 1));
        for (int k = 0; k < 4; ++k)
            holes.push_back(RandomHole(rng, outline, bGrid));
        holes.push_back(Rect(4000, 4000, 4010, 4010));
        std::vector<CHmDPolygon> sorted = holes;
        const std::vector<CHmDPolygon> carried = CHmDPolygon::RemoveHoles({outline}, sorted);
        ASSERT_EQ(Fingerprint(carried), Fingerprint(FullScanInTurn(outline, sorted))) << "round " << round;
    }
}

// The benchmark's outline and holes, and the recorded case's other holes,
// with the holes' order varied: the large case the rows are for.
TEST(PolygonSubtractResult, BenchmarkShapesGiveThePiecesOfTheFullScanInAnyOrder)
{
    const CHmDPolygon outline = WavyOutline(2000);
    const std::vector<CHmDPolygon> holes = Holes(outline);
    std::mt19937 rng(7);
    for (int round = 0; round < 3; ++round) {
        // Moving a hole by a whole step keeps the shapes and changes which
        // comes first in RemoveHoles' order.
        std::vector<CHmDPolygon> shuffled = holes;
        for (CHmDPolygon& h : shuffled)
            if (rng() % 3 == 0)
                h.Offset(0.0, 85.0);
        std::vector<CHmDPolygon> sorted = shuffled;
        const std::vector<CHmDPolygon> carried = CHmDPolygon::RemoveHoles({outline}, sorted);
        ASSERT_EQ(Fingerprint(carried), Fingerprint(FullScanInTurn(outline, sorted))) << "round " << round;
    }
}
