#include "foundation/PolygonSubtract.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "foundation/PolygonRay.h"

namespace
{
constexpr double kEps = 1e-7;
// A point this close to the other polygon's edges counts as on its boundary.
constexpr double kBoundaryDist = 0.001;

bool InOpenUnitRange(double v)
{
    return v > -kEps && v < 1.0 + kEps;
}

// The box of a polygon's vertices. Only a polygon without curved edges lies
// within it, so only for such one does a point outside the box prove anything.
struct SBox
{
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
};

SBox VertexBox(const CHmDPolygon& poly)
{
    if (poly.m_Points.empty())
        return SBox{};
    // In locals, which the compiler keeps in registers.
    double left = poly.m_Points[0].x, right = left;
    double top = poly.m_Points[0].y, bottom = top;
    for (const CHmDPoint& p : poly.m_Points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return SBox{left, top, right, bottom};
}

bool HasCurvedEdge(const CHmDPolygon& poly)
{
    return std::find(poly.m_Bezier.begin(), poly.m_Bezier.end(), true) != poly.m_Bezier.end();
}

// Not written as a negated inside test, so that a NaN is never "outside".
bool OutsideBox(const CHmDPoint& p, const SBox& box, double margin)
{
    return p.x < box.left - margin || p.x > box.right + margin || p.y < box.top - margin ||
           p.y > box.bottom + margin;
}

// How far an outline edge's box may stay clear of the hole's box and still
// meet one of its edges within the intersection's parameter tolerance at
// both ends, generously.
double CrossingMargin(double holeExtent, const CHmDPoint& a0, const CHmDPoint& a1)
{
    return 1e-6 * (1.0 + holeExtent + std::fabs(a1.x - a0.x) + std::fabs(a1.y - a0.y));
}

// CHmDPoint::operator==, which allows 1e-7 in each coordinate; points 1e-6
// apart or more are told apart here without the call.
bool SamePoint(const CHmDPoint& p, const CHmDPoint& q)
{
    return std::fabs(p.x - q.x) < 1e-6 && std::fabs(p.y - q.y) < 1e-6 && p == q;
}

// Curve data or per-edge lists that RemoveDuplicates drops or rebuilds
// (answered "yes" whenever in doubt).
bool HasListsToRebuild(const CHmDPolygon& poly)
{
    const size_t n = poly.m_Points.size();
    return (!poly.m_Bezier.empty() && poly.m_Bezier.size() != n) || !poly.m_BezierControlPoints.empty() ||
           (!poly.m_EdgeWalls.empty() && poly.m_EdgeWalls.size() != n);
}

// Whether RemoveDuplicates would change the polygon: a vertex equal to its
// successor, or lists it rebuilds. On "no", bFinite tells whether the polygon
// is finite (IsFinite).
bool HasDuplicatesToRemove(const CHmDPolygon& poly, bool& bFinite)
{
    const size_t n = poly.m_Points.size();
    bFinite = true;
    if (n == 0)
        return false;
    if (HasListsToRebuild(poly))
        return true;
    const std::vector<CHmDPoint>& pts = poly.m_Points;
    for (size_t i = 0; i < n; ++i) {
        if (SamePoint(pts[i], pts[i + 1 < n ? i + 1 : 0]))
            return true;
        bFinite = bFinite && std::isfinite(pts[i].x) && std::isfinite(pts[i].y);
    }
    return false;
}

// Calls visit(i), ascending, for each i below n whose flag fill(flags) set
// to 1 (it sets all n to 0 or 1). The fill is meant to be a loop without
// branches, which the compiler puts in vector lanes; few flags are set, so
// they are then read eight at a time.
template <class Fill, class Visit>
void ForEachFlagged(size_t n, const Fill& fill, const Visit& visit)
{
    const size_t nWords = (n + 7) / 8;
    std::vector<uint64_t> words(nWords, 0);
    unsigned char* flags = reinterpret_cast<unsigned char*>(words.data());
    fill(flags);
    for (size_t w = 0; w < nWords; ++w) {
        if (words[w] == 0)
            continue;
        for (size_t i = w * 8; i < std::min(n, w * 8 + 8); ++i)
            if (flags[i])
                visit(i);
    }
}

// The outline's edges and vertices by rows of y, kept from one hole to the
// next with the facts, so that a hole asks only the rows it reaches instead
// of a pass over the whole outline. An edge is in every row its ends' y span.
// Rows are found by a rounding that keeps the order of y, and ends outside
// the rows go into the first or last, so any item reaching a range of y is
// in its rows. The rows hold lasting numbers of the vertices (and of the
// edges they start), mapped to their index in the outline, so that turning
// the outline to start elsewhere renumbers one array, not the rows.
class COutlineRows
{
public:
    COutlineRows(const CHmDPolygon& poly, const SBox& box)
    {
        const std::vector<CHmDPoint>& pts = poly.m_Points;
        const size_t n = pts.size();
        m_nRows = static_cast<int>(std::clamp<size_t>(n / 4, 1, 4096));
        m_dTop = box.top;
        const double dHeight = box.bottom - box.top;
        m_dScale = dHeight > 0.0 ? m_nRows / dHeight : 0.0;
        // The rows as one array each, counted first and then filled.
        const size_t nRows = static_cast<size_t>(m_nRows);
        m_EdgeStart.assign(nRows + 1, 0);
        m_VertexStart.assign(nRows + 1, 0);
        std::vector<int> edgeRows(2 * n);
        for (size_t i = 0; i < n; ++i) {
            const double y0 = pts[i].y, y1 = pts[i + 1 < n ? i + 1 : 0].y;
            const int r0 = Row(std::min(y0, y1)), r1 = Row(std::max(y0, y1));
            edgeRows[2 * i] = r0;
            edgeRows[2 * i + 1] = r1;
            for (int r = r0; r <= r1; ++r)
                ++m_EdgeStart[static_cast<size_t>(r) + 1];
            ++m_VertexStart[static_cast<size_t>(Row(y0)) + 1];
        }
        for (size_t r = 0; r < nRows; ++r) {
            m_EdgeStart[r + 1] += m_EdgeStart[r];
            m_VertexStart[r + 1] += m_VertexStart[r];
        }
        m_EdgeIds.resize(static_cast<size_t>(m_EdgeStart[nRows]));
        m_VertexIds.resize(n);
        std::vector<int> edgeFill(m_EdgeStart.begin(), m_EdgeStart.end() - 1);
        std::vector<int> vertexFill(m_VertexStart.begin(), m_VertexStart.end() - 1);
        for (size_t i = 0; i < n; ++i) {
            for (int r = edgeRows[2 * i]; r <= edgeRows[2 * i + 1]; ++r)
                m_EdgeIds[static_cast<size_t>(edgeFill[static_cast<size_t>(r)]++)] = static_cast<int>(i);
            m_VertexIds[static_cast<size_t>(vertexFill[static_cast<size_t>(Row(pts[i].y))]++)] = static_cast<int>(i);
        }
        m_Index.resize(n);
        for (size_t i = 0; i < n; ++i)
            m_Index[i] = static_cast<int>(i);
        m_EdgeExtra.resize(nRows);
        m_VertexExtra.resize(nRows);
        m_Seen.assign(n, 0);
    }

    // Enters the edges and vertices from index iFrom to the polygon's end.
    void Add(const CHmDPolygon& poly, size_t iFrom)
    {
        const std::vector<CHmDPoint>& pts = poly.m_Points;
        const size_t n = pts.size();
        for (size_t i = iFrom; i < n; ++i)
            Enter(pts[i], pts[i + 1 < n ? i + 1 : 0], i);
        m_Seen.resize(m_Index.size(), 0);
    }

    // Enters the edges and vertices whose flag in kept is 0.
    void Add(const CHmDPolygon& poly, const std::vector<unsigned char>& kept)
    {
        const std::vector<CHmDPoint>& pts = poly.m_Points;
        const size_t n = pts.size();
        for (size_t i = 0; i < n; ++i)
            if (!kept[i])
                Enter(pts[i], pts[i + 1 < n ? i + 1 : 0], i);
        m_Seen.resize(m_Index.size(), 0);
    }

    // The indices after the polygon was replaced by one whose vertex
    // newIndex[i] is the old vertex i with its edge, or none for -1.
    void Renumber(const std::vector<int>& newIndex)
    {
        for (int& i : m_Index)
            if (i >= 0)
                i = newIndex[static_cast<size_t>(i)];
    }

    // The indices after the polygon was turned to start at its vertex f of n.
    void Rotate(int f, int n)
    {
        // Without branches, so that it runs in vector lanes.
        for (int& i : m_Index) {
            int j = i - f;
            j += j < 0 ? n : 0;
            i = i < 0 ? i : j;
        }
    }

    // Calls visit(i) once for every edge i with an end in [lo, hi] of y or
    // spanning it (and perhaps others), in no particular order.
    template <class Visit>
    void ForEdges(double lo, double hi, const Visit& visit)
    {
        if (++m_iStamp == 0) {
            std::fill(m_Seen.begin(), m_Seen.end(), 0);
            m_iStamp = 1;
        }
        const auto once = [&](int id) {
            const int i = m_Index[static_cast<size_t>(id)];
            if (i >= 0 && m_Seen[static_cast<size_t>(id)] != m_iStamp) {
                m_Seen[static_cast<size_t>(id)] = m_iStamp;
                visit(i);
            }
        };
        ForRows(lo, hi, m_EdgeStart, m_EdgeIds, m_EdgeExtra, once);
    }

    // Calls visit(i) for every vertex i with y in [lo, hi] (and perhaps
    // others), in no particular order.
    template <class Visit>
    void ForVertices(double lo, double hi, const Visit& visit) const
    {
        ForRows(lo, hi, m_VertexStart, m_VertexIds, m_VertexExtra, [&](int id) {
            const int i = m_Index[static_cast<size_t>(id)];
            if (i >= 0)
                visit(i);
        });
    }

private:
    void Enter(const CHmDPoint& p, const CHmDPoint& next, size_t i)
    {
        const int id = static_cast<int>(m_Index.size());
        m_Index.push_back(static_cast<int>(i));
        const int r0 = Row(std::min(p.y, next.y)), r1 = Row(std::max(p.y, next.y));
        for (int r = r0; r <= r1; ++r)
            m_EdgeExtra[static_cast<size_t>(r)].push_back(id);
        m_VertexExtra[static_cast<size_t>(Row(p.y))].push_back(id);
    }

    int Row(double y) const
    {
        const double d = (y - m_dTop) * m_dScale;
        // Also NaN and infinities into the first or last row.
        if (!(d >= 0.0))
            return 0;
        return d >= m_nRows - 1 ? m_nRows - 1 : static_cast<int>(d);
    }

    template <class Visit>
    void ForRows(double lo, double hi, const std::vector<int>& start, const std::vector<int>& ids,
                 const std::vector<std::vector<int>>& extra, const Visit& visit) const
    {
        for (int r = Row(lo), rEnd = Row(hi); r <= rEnd; ++r) {
            const size_t row = static_cast<size_t>(r);
            for (int k = start[row]; k < start[row + 1]; ++k)
                visit(ids[static_cast<size_t>(k)]);
            for (int id : extra[row])
                visit(id);
        }
    }

    int m_nRows = 1;
    double m_dTop = 0.0;
    double m_dScale = 0.0;
    std::vector<int> m_EdgeStart, m_EdgeIds, m_VertexStart, m_VertexIds;
    std::vector<std::vector<int>> m_EdgeExtra, m_VertexExtra; // added after the rows were made
    std::vector<int> m_Index;                                 // lasting number to index, -1 when gone
    std::vector<uint32_t> m_Seen;
    uint32_t m_iStamp = 0;
};

// What the cut learnt about an outline that it made or left alone and that
// the next hole asks about again: straight, finite, free of duplicates and of
// lists to rebuild, with this box of its vertices. Carried from one hole to
// the next, it spares the next cut that part of its pass over the outline.
struct SOutlineFacts
{
    bool bKnown = false;
    SBox box;
    // The outline's rows, made on the first hole that finds the other facts
    // known; shared by the copies of these facts that one cut passes round.
    std::shared_ptr<COutlineRows> rows;
};

// What the cut asks the outline about points of the hole, answered from the
// outline's edges that reach the hole's band of y, found in one pass, or from
// its rows those that also reach the hole's box; so a large outline is not
// scanned again for every point of every hole. The answers are those of the
// polygon's own tests, edge for edge. A curved outline (its tests flatten the
// curves), or a point outside the band, gets the polygon's own tests.
class COutlineEdges
{
public:
    COutlineEdges(const CHmDPolygon& outline, const SBox& holeBox, bool bIndexed, const SOutlineFacts* pFacts = nullptr)
        : m_Outline(outline), m_HoleBox(holeBox), m_bIndexed(bIndexed && !HasCurvedEdge(outline))
    {
        const std::vector<CHmDPoint>& pts = outline.m_Points;
        const size_t n = pts.size();
        if (m_bIndexed && n > 0 && pFacts && pFacts->bKnown) {
            m_Box = pFacts->box;
            m_pRows = pFacts->rows;
            if (!m_pRows)
                m_pRows = std::make_shared<COutlineRows>(outline, m_Box);
            FindBand(pts, holeBox);
            return;
        }
        if (!m_bIndexed || n == 0 || HasListsToRebuild(outline)) {
            m_Edges.reserve(n);
            for (size_t i = 0; i < n; ++i)
                m_Edges.push_back(static_cast<int>(i));
            m_bIndexed = false;
            m_bDuplicates = HasDuplicatesToRemove(outline, m_bFinite);
            return;
        }
        // Wider than both the crossing search's margin and the boundary
        // distance, with room for rounding.
        const double holeExtent = (holeBox.right - holeBox.left) + (holeBox.bottom - holeBox.top);
        const double pad = 2e-6 * (1.0 + holeExtent) + 4.0 * kBoundaryDist;
        const double bandTop = holeBox.top - pad, bandBottom = holeBox.bottom + pad;
        // One pass for the band, the outline's box, its finiteness and
        // whether RemoveDuplicates may change it, without branches: edge
        // indices are written at the end of the list and kept or not.
        m_Edges.resize(n);
        int* pEdges = m_Edges.data();
        size_t nEdges = 0;
        double left = pts[0].x, right = left, top = pts[0].y, bottom = top;
        bool bFinite = true, bNear = false;
        for (size_t i = 0; i < n; ++i) {
            const CHmDPoint& a0 = pts[i];
            const CHmDPoint& a1 = pts[i + 1 < n ? i + 1 : 0];
            left = std::min(left, a0.x);
            right = std::max(right, a0.x);
            top = std::min(top, a0.y);
            bottom = std::max(bottom, a0.y);
            bFinite &= std::isfinite(a0.x) & std::isfinite(a0.y);
            const double dx = std::fabs(a1.x - a0.x), dy = std::fabs(a1.y - a0.y);
            bNear |= (dx < 1e-6) & (dy < 1e-6);
            const double margin = 2e-6 * (dx + dy);
            const double lo = std::min(a0.y, a1.y), hi = std::max(a0.y, a1.y);
            pEdges[nEdges] = static_cast<int>(i);
            nEdges += static_cast<size_t>((hi >= bandTop - margin) & (lo <= bandBottom + margin));
        }
        m_Edges.resize(nEdges);
        m_Box = SBox{left, top, right, bottom};
        m_bFinite = bFinite;
        // Only vertices this close together can be equal (SamePoint).
        m_bDuplicates = false;
        if (bNear)
            for (size_t i = 0; i < n && !m_bDuplicates; ++i)
                m_bDuplicates = SamePoint(pts[i], pts[i + 1 < n ? i + 1 : 0]);
        // Rows for the holes to come, when there are any to ask.
        if (pFacts && !m_bDuplicates && m_bFinite)
            m_pRows = std::make_shared<COutlineRows>(outline, m_Box);
    }

    // Whether RemoveDuplicates would change the outline; if not, whether
    // it is finite.
    bool HasDuplicates() const { return m_bDuplicates; }
    bool IsFinite() const { return m_bFinite; }

    // The facts a later hole may be given about this outline, when the band
    // pass found them all.
    SOutlineFacts Facts() const
    {
        SOutlineFacts facts;
        facts.bKnown = m_bIndexed && !m_bDuplicates && m_bFinite;
        facts.box = m_Box;
        if (facts.bKnown)
            facts.rows = m_pRows;
        return facts;
    }

    // The edges that can cross the hole or come near its points, ascending.
    const std::vector<int>& Edges() const { return m_Edges; }

    // Whether the edges are those near the hole, not all of them. A vertex
    // that starts none of them lies clear of the hole's box.
    bool IsBand() const { return m_bIndexed; }

    // The outline's rows, when its facts were known.
    COutlineRows* Rows() const { return m_pRows.get(); }

    // On an edge or at a vertex of the outline.
    bool OnBoundary(const CHmDPoint& pt) const
    {
        if (!InBand(pt) || (m_pRows && !(pt.x >= m_HoleBox.left && pt.x <= m_HoleBox.right)))
            return m_Outline.PtOnPolygonLine(pt, kBoundaryDist, nullptr, false) || m_Outline.PtIsPolygonVert(pt);
        const std::vector<CHmDPoint>& pts = m_Outline.m_Points;
        const size_t n = pts.size();
        // A point this far beyond an edge's box is farther from the edge than
        // the boundary distance, rounding of the distance included.
        const double dClear = 2.0 * kBoundaryDist + 1e-9 * (1.0 + std::fabs(pt.x) + std::fabs(pt.y));
        for (int e : m_Edges) {
            const size_t i = static_cast<size_t>(e);
            const CHmDPoint& a = pts[i];
            const CHmDPoint& b = pts[i + 1 < n ? i + 1 : 0];
            const double m = dClear + 1e-9 * (std::fabs(a.x) + std::fabs(a.y));
            if (pt.x < std::min(a.x, b.x) - m || pt.x > std::max(a.x, b.x) + m || pt.y < std::min(a.y, b.y) - m ||
                pt.y > std::max(a.y, b.y) + m)
                continue;
            double t = -1.0;
            const double dDist = DblGetDistFromLine(a, b, pt, t);
            if (t > 0.0 && t < 1.0 && dDist <= kBoundaryDist)
                return true;
        }
        // Every vertex starts an edge, and one equal to the point starts an
        // edge of the band.
        for (int e : m_Edges)
            if (SamePoint(pts[static_cast<size_t>(e)], pt))
                return true;
        return false;
    }

    bool Inside(const CHmDPoint& pt) const
    {
        if (!InBand(pt))
            return m_Outline.PtInPolygon(pt);
        if (!(m_Box.left <= pt.x && pt.x <= m_Box.right && m_Box.top <= pt.y && pt.y <= m_Box.bottom))
            return false;
        // The same ray as CHmDPolygon::PtInPolygon; an edge that the ray
        // meets spans the point's y, so it is in the band.
        const std::vector<CHmDPoint>& pts = m_Outline.m_Points;
        const size_t n = pts.size();
        const double dRayLength = (m_Box.right + 50.0) - pt.x;
        int nCount = 0;
        const auto count = [&](int e) {
            const size_t i = static_cast<size_t>(e);
            if (HM_RayCrossesPiece(pts[i], pts[i + 1 < n ? i + 1 : 0], pt, dRayLength))
                ++nCount;
        };
        // The edges near the hole are not all that the ray meets; the rows
        // at the point's y hold those.
        if (m_pRows)
            m_pRows->ForEdges(pt.y, pt.y, count);
        else
            for (int e : m_Edges)
                count(e);
        return (nCount % 2) == 1;
    }

private:
    // For an outline whose other facts are known, from its rows: the band's
    // edges that also reach the hole's box widened as much in x. Every edge
    // that can cross the hole or come near one of its points is among them;
    // a vertex that starts none of them lies clear of the hole's box.
    void FindBand(const std::vector<CHmDPoint>& pts, const SBox& holeBox)
    {
        const size_t n = pts.size();
        const double holeExtent = (holeBox.right - holeBox.left) + (holeBox.bottom - holeBox.top);
        const double pad = 2e-6 * (1.0 + holeExtent) + 4.0 * kBoundaryDist;
        const double bandTop = holeBox.top - pad, bandBottom = holeBox.bottom + pad;
        // The full pass's test in y, and the same in x.
        const double bandLeft = holeBox.left - pad, bandRight = holeBox.right + pad;
        const auto test = [&](const CHmDPoint& a0, const CHmDPoint& a1) {
            const double dx = std::fabs(a1.x - a0.x), dy = std::fabs(a1.y - a0.y);
            const double margin = 2e-6 * (dx + dy);
            const double top = bandTop - margin, bottom = bandBottom + margin;
            const double left = bandLeft - margin, right = bandRight + margin;
            return std::max(a0.y, a1.y) >= top && std::min(a0.y, a1.y) <= bottom && std::max(a0.x, a1.x) >= left &&
                   std::min(a0.x, a1.x) <= right;
        };
        // No edge's margin is wider than this, as no edge is longer than the
        // outline's box is wide and high.
        const double dReach = 4e-6 * (1.0 + (m_Box.right - m_Box.left) + (m_Box.bottom - m_Box.top));
        m_pRows->ForEdges(bandTop - dReach, bandBottom + dReach, [&](int e) {
            const size_t i = static_cast<size_t>(e);
            if (test(pts[i], pts[i + 1 < n ? i + 1 : 0]))
                m_Edges.push_back(e);
        });
        std::sort(m_Edges.begin(), m_Edges.end());
    }

    // Points of the hole lie in its box; others (a degenerate hole's
    // centroid) are asked of the whole outline.
    bool InBand(const CHmDPoint& pt) const
    {
        return m_bIndexed && pt.y >= m_HoleBox.top && pt.y <= m_HoleBox.bottom;
    }

    const CHmDPolygon& m_Outline;
    SBox m_HoleBox;
    bool m_bIndexed;
    bool m_bDuplicates = false;
    bool m_bFinite = true;
    SBox m_Box;
    std::shared_ptr<COutlineRows> m_pRows;
    std::vector<int> m_Edges;
};

// The squared distance from p to the nearest point of the box. When the box
// is that of some vertices, none of them is nearer to p, in floating point
// too: the box's sides are vertex coordinates and rounding keeps the order.
double BoxDistance2(const CHmDPoint& p, const SBox& box)
{
    const double dx = std::max(std::max(box.left - p.x, p.x - box.right), 0.0);
    const double dy = std::max(std::max(box.top - p.y, p.y - box.bottom), 0.0);
    return dx * dx + dy * dy;
}

// Joins a hole lying wholly inside the outline to it by a slit of zero width
// between their closest vertices, so that a plain triangulator can fill it.
// With bPrune false the search tries every pair, as the reference does.
CHmDPolygon KeyholeMerge(const CHmDPolygon& a, const CHmDPolygon& b, const CHmDPolygon& original,
                         const std::vector<int>& nearby, bool bPrune, const COutlineRows* pRows, size_t& f)
{
    const size_t nA = a.m_Points.size();
    const size_t nB = b.m_Points.size();
    // CHmDPoint::Distance2, written out: this is the cut's inner loop.
    auto dist2 = [&](size_t i, size_t j) {
        const double dx = a.m_Points[i].x - b.m_Points[j].x;
        const double dy = a.m_Points[i].y - b.m_Points[j].y;
        return dx * dx + dy * dy;
    };
    // The closest pair is the first in (i, j) order at the least distance. An
    // outline vertex farther from the hole's box than some pair's distance,
    // or than the best so far, can neither be it nor tie with it, so it is
    // passed over; which pair is found stays the same. The nearby vertices
    // give a first such distance.
    const SBox holeBox = VertexBox(b);
    double dBound = std::numeric_limits<double>::infinity();
    if (bPrune)
        for (int i : nearby) {
            // In a local, which stays in a register.
            double d = dBound;
            for (size_t j = 0; j < nB; ++j)
                d = std::min(d, dist2(static_cast<size_t>(i), j));
            dBound = d;
        }
    // The vertex nearest the hole's box in the rows around it, those ever
    // farther out until there is one, gives a first distance too.
    for (double dOut = 1.0 + (holeBox.right - holeBox.left) + (holeBox.bottom - holeBox.top);
         bPrune && pRows && nA > 0; dOut *= 4.0) {
        int iNearest = -1;
        double dNearest = std::numeric_limits<double>::infinity();
        pRows->ForVertices(holeBox.top - dOut, holeBox.bottom + dOut, [&](int i) {
            const double d = BoxDistance2(a.m_Points[static_cast<size_t>(i)], holeBox);
            if (d < dNearest || iNearest < 0) {
                dNearest = d;
                iNearest = i;
            }
        });
        if (iNearest >= 0) {
            for (size_t j = 0; j < nB; ++j)
                dBound = std::min(dBound, dist2(static_cast<size_t>(iNearest), j));
            break;
        }
    }

    f = 0;
    size_t e = 0;
    double dBest = 0.0;
    bool bFirst = true;
    const auto tryVertex = [&](size_t i) {
        for (size_t j = 0; j < nB; ++j) {
            const double d = dist2(i, j);
            if (bFirst || d < dBest) {
                dBest = d;
                f = i;
                e = j;
                bFirst = false;
            }
        }
    };
    if (bPrune && pRows) {
        // Only the rows within dBound of the hole's box; the vertices
        // tried, and their order, are those of the pass below.
        const double dReach =
            std::sqrt(dBound) * (1.0 + 1e-9) + 1e-9 * (1.0 + std::fabs(holeBox.top) + std::fabs(holeBox.bottom));
        std::vector<int> tried;
        pRows->ForVertices(holeBox.top - dReach, holeBox.bottom + dReach, [&](int i) {
            if (BoxDistance2(a.m_Points[static_cast<size_t>(i)], holeBox) <= dBound)
                tried.push_back(i);
        });
        std::sort(tried.begin(), tried.end());
        for (int i : tried)
            tryVertex(static_cast<size_t>(i));
    } else if (bPrune) {
        // A vertex within dBound of the hole's box is tried; one nearer the
        // box than the best so far but farther than a pair already tried
        // would not be taken either, so trying all such is the same. The
        // test runs without branches, flags read eight at a time.
        const CHmDPoint* pts = a.m_Points.data();
        const auto fill = [&](unsigned char* flags) {
            for (size_t i = 0; i < nA; ++i)
                flags[i] = static_cast<unsigned char>(BoxDistance2(pts[i], holeBox) <= dBound);
        };
        ForEachFlagged(nA, fill, tryVertex);
    }
    if (!bPrune)
        for (size_t i = 0; i < nA; ++i)
            tryVertex(i);

    CHmDPolygon d;
    d.m_iKind = original.m_iKind;
    d.m_iTag = original.m_iTag;
    const bool bFlagsA = a.m_Bezier.size() == nA;
    const bool bFlagsB = b.m_Bezier.size() == nB;
    d.m_Points.reserve(nA + nB + 2);
    d.m_EdgeWalls.reserve(nA + nB + 2);
    if (!bFlagsA) {
        // The loops below without curve flags, as whole ranges: the outline
        // from f round to f again, then the hole from e round to e.
        const auto rotated = [](auto& out, const auto& in, size_t from) {
            const auto mid = in.begin() + static_cast<std::ptrdiff_t>(from);
            out.insert(out.end(), mid, in.end());
            out.insert(out.end(), in.begin(), mid + 1);
        };
        rotated(d.m_Points, a.m_Points, f);
        if (a.m_EdgeWalls.size() == nA)
            rotated(d.m_EdgeWalls, a.m_EdgeWalls, f);
        else
            d.m_EdgeWalls.insert(d.m_EdgeWalls.end(), nA + 1, -1);
        rotated(d.m_Points, b.m_Points, e);
        d.m_EdgeWalls.insert(d.m_EdgeWalls.end(), nB + 1, -1);
        return d;
    }
    bool bError = false;
    for (size_t k = 0; k <= nA; ++k) {
        const size_t i = (f + k) % nA;
        d.m_Points.push_back(a.m_Points[i]);
        d.m_EdgeWalls.push_back(a.IsEdgeOnWall(static_cast<int>(i), bError));
        if (bFlagsA) {
            if (k < nA)
                d.PushBackBezierSegment(a, i);
            else
                d.m_Bezier.push_back(false);
        }
    }
    for (size_t k = 0; k <= nB; ++k) {
        const size_t j = (e + k) % nB;
        d.m_Points.push_back(b.m_Points[j]);
        d.m_EdgeWalls.push_back(-1);
        if (bFlagsA) {
            if (k < nB && bFlagsB)
                d.PushBackBezierSegment(b, j);
            else
                d.m_Bezier.push_back(false);
        }
    }
    return d;
}
} // namespace

// ---------------------------------------------------------------------------

CHmPolyInfo::CHmPolyInfo(const CHmDPolygon& poly)
{
    // Room for the usual few crossings and midpoints; more simply grow it.
    m_Verts.reserve(poly.m_Points.size() + 32);
    m_Verts.resize(poly.m_Points.size());
    for (size_t i = 0; i < poly.m_Points.size(); ++i) {
        m_Verts[i].m_Point = poly.m_Points[i];
        m_Verts[i].m_iEdge = static_cast<int>(i);
    }
}

namespace
{
// Where a point lies against another polygon: on its boundary, outside it,
// or (neither) inside. Built once per polygon asked about.
// A stretch of the outline walked whole: iCount vertices from iFirst on, put
// into the piece from its index iAt on.
struct SRunPlacement
{
    int iFirst = 0;
    int nCount = 0;
    size_t iAt = 0;
};

class CSideTest
{
public:
    explicit CSideTest(const CHmDPolygon& other)
        : m_Other(other), m_bBoxed(!other.m_Points.empty() && !HasCurvedEdge(other)),
          m_Box(m_bBoxed ? VertexBox(other) : SBox{})
    {
    }

    void Classify(const CHmDPoint& pt, bool& bOnBoundary, bool& bOuter) const
    {
        // A point well outside the box of a polygon of straight edges is
        // neither near its edges, nor one of its vertices, nor inside it: the
        // tests below would only say so after a pass over all its edges.
        if (m_bBoxed && OutsideBox(pt, m_Box, 2.0 * kBoundaryDist)) {
            bOnBoundary = false;
            bOuter = true;
            return;
        }
        bOnBoundary = m_Other.PtOnPolygonLine(pt, kBoundaryDist, nullptr, false) || m_Other.PtIsPolygonVert(pt);
        bOuter = !bOnBoundary && !m_Other.PtInPolygon(pt);
    }

private:
    const CHmDPolygon& m_Other;
    bool m_bBoxed;
    SBox m_Box;
};

// CHmPolyInfo's IsCompletelyInner and IsCompletelyOuter of the polygon's
// vertices against the other, without making the records.
struct SVertexSides
{
    bool bCompletelyInner = true;
    bool bCompletelyOuter = true;
};

SVertexSides VertexSides(const CHmDPolygon& poly, const CHmDPolygon& other)
{
    const CSideTest test(other);
    SVertexSides sides;
    for (const CHmDPoint& p : poly.m_Points) {
        bool bOnBoundary = false, bOuter = false;
        test.Classify(p, bOnBoundary, bOuter);
        sides.bCompletelyInner = sides.bCompletelyInner && !bOuter;
        sides.bCompletelyOuter = sides.bCompletelyOuter && (bOuter || bOnBoundary);
    }
    return sides;
}

// The same for the outline against a hole of straight edges, asking only the
// vertices that start an edge of the outline's band: any other lies clear of
// the hole's box, so outside the hole.
SVertexSides VertexSides(const CHmDPolygon& poly, const CHmDPolygon& hole, const COutlineEdges& edges)
{
    if (!edges.IsBand() || hole.m_Points.empty() || HasCurvedEdge(hole))
        return VertexSides(poly, hole);
    const CSideTest test(hole);
    SVertexSides sides;
    sides.bCompletelyInner = edges.Edges().size() == poly.m_Points.size();
    for (int e : edges.Edges()) {
        bool bOnBoundary = false, bOuter = false;
        test.Classify(poly.m_Points[static_cast<size_t>(e)], bOnBoundary, bOuter);
        sides.bCompletelyInner = sides.bCompletelyInner && !bOuter;
        sides.bCompletelyOuter = sides.bCompletelyOuter && (bOuter || bOnBoundary);
    }
    return sides;
}
} // namespace

void CHmPolyInfo::MarkOuterVertices(const CHmDPolygon& other)
{
    const CSideTest test(other);
    for (CHmVert& v : m_Verts)
        test.Classify(v.m_Point, v.m_bOnBoundary, v.m_bOuter);
}

bool CHmPolyInfo::IsCompletelyInner() const
{
    for (const CHmVert& v : m_Verts)
        if (v.m_bOuter)
            return false;
    return true;
}

bool CHmPolyInfo::IsCompletelyOuter() const
{
    for (const CHmVert& v : m_Verts)
        if (!v.m_bOuter && !v.m_bOnBoundary)
            return false;
    return true;
}

bool CHmPolyInfo::InsertPoint(const CHmDPoint& pt, int iEdge, double dParam, int* piIndex)
{
    CHmVert v;
    v.m_Point = pt;
    v.m_iEdge = iEdge;
    v.m_dParam = dParam;
    for (size_t i = 0; i < m_Verts.size(); ++i) {
        const CHmVert& r = m_Verts[i];
        if (r.m_iEdge == iEdge && std::fabs(r.m_dParam - dParam) < kEps) {
            if (piIndex)
                *piIndex = static_cast<int>(i);
            return false;
        }
        if ((r.m_iEdge == iEdge && r.m_dParam > dParam + kEps) || r.m_iEdge == iEdge + 1) {
            m_Verts.insert(m_Verts.begin() + static_cast<std::ptrdiff_t>(i), v);
            if (piIndex)
                *piIndex = static_cast<int>(i);
            return true;
        }
    }
    m_Verts.push_back(v);
    if (piIndex)
        *piIndex = static_cast<int>(m_Verts.size() - 1);
    return false;
}

void CHmPolyInfo::MarkCross(int i, int j)
{
    if (i < 0 || static_cast<size_t>(i) >= m_Verts.size())
        return;
    m_Verts[static_cast<size_t>(i)].m_iCross = j;
    if (j != -1)
        m_Verts[static_cast<size_t>(i)].m_bOuter = false;
}

void CHmPolyInfo::ShiftCrossIndices(int iFrom)
{
    for (CHmVert& v : m_Verts)
        if (v.m_iCross >= iFrom)
            ++v.m_iCross;
}

// ---------------------------------------------------------------------------

namespace
{
// The polygon as RemoveDuplicates leaves it, copied into spare only when that
// changes it: most outlines are large and already clean. Also tells whether
// it is finite, found on the same pass.
const CHmDPolygon& WithoutDuplicates(const CHmDPolygon& poly, CHmDPolygon& spare, bool& bFinite)
{
    if (!HasDuplicatesToRemove(poly, bFinite))
        return poly;
    spare = poly;
    spare.RemoveDuplicates();
    bFinite = spare.IsFinite();
    return spare;
}

// The facts of the outline with a hole taken in by a slit: new adjacent
// vertices are the slit's ends and the hole's own.
SOutlineFacts MergedFacts(const SOutlineFacts& outer, const CHmDPolygon& hole, const SBox& holeBox,
                          const CHmDPolygon& merged)
{
    SOutlineFacts facts;
    if (!outer.bKnown || !merged.m_Bezier.empty() || !merged.m_BezierControlPoints.empty() ||
        merged.m_EdgeWalls.size() != merged.m_Points.size())
        return facts;
    const std::vector<CHmDPoint>& pts = hole.m_Points;
    const size_t nB = pts.size();
    for (size_t j = 0; j < nB; ++j)
        if (SamePoint(pts[j], pts[j + 1 < nB ? j + 1 : 0]))
            return facts;
    const size_t nA = merged.m_Points.size() - nB - 2;
    if (SamePoint(merged.m_Points[nA], merged.m_Points[nA + 1]) ||
        SamePoint(merged.m_Points.back(), merged.m_Points[0]))
        return facts;
    facts.bKnown = true;
    facts.rows = outer.rows;
    facts.box = SBox{std::min(outer.box.left, holeBox.left), std::min(outer.box.top, holeBox.top),
                     std::max(outer.box.right, holeBox.right), std::max(outer.box.bottom, holeBox.bottom)};
    return facts;
}

// The facts of the one piece a cut left, made of stretches of the outline
// (their vertices and edges as they were) and points near the hole, and the
// outline's rows renumbered for it: a vertex that ends a stretch or is not
// in one is entered again, as its edge may be new.
SOutlineFacts CutFacts(const SOutlineFacts& outer, const CHmDPolygon& piece, const std::vector<SRunPlacement>& placed,
                       size_t nOuter)
{
    SOutlineFacts facts;
    if (!outer.bKnown || !outer.rows)
        return facts;
    const std::vector<CHmDPoint>& pts = piece.m_Points;
    const size_t n = pts.size();
    std::vector<int> newIndex(nOuter, -1);
    std::vector<unsigned char> kept(n, 0);
    for (const SRunPlacement& run : placed)
        for (int k = 0; k + 1 < run.nCount; ++k) {
            newIndex[static_cast<size_t>(run.iFirst + k)] = static_cast<int>(run.iAt) + k;
            kept[run.iAt + static_cast<size_t>(k)] = 1;
        }
    // Pairs within a stretch were the outline's, which had no duplicates.
    for (size_t i = 0; i < n; ++i) {
        if (kept[i])
            continue;
        if (SamePoint(pts[i], pts[i + 1 < n ? i + 1 : 0]) || !std::isfinite(pts[i].x) || !std::isfinite(pts[i].y))
            return facts;
    }
    outer.rows->Renumber(newIndex);
    outer.rows->Add(piece, kept);
    facts.bKnown = true;
    facts.box = VertexBox(piece);
    facts.rows = outer.rows;
    return facts;
}

// With pFacts, the outline's facts come in (when known) and those of the one
// polygon returned go out; *pbUnchanged tells that it is the outline itself.
std::vector<CHmDPolygon> CutHole(const CHmDPolygon& outline, const CHmDPolygon& hole, bool bIndexed,
                                 SOutlineFacts* pFacts = nullptr, bool* pbUnchanged = nullptr)
{
    const SOutlineFacts factsIn = pFacts ? *pFacts : SOutlineFacts{};
    if (pFacts)
        *pFacts = SOutlineFacts{};
    if (pbUnchanged)
        *pbUnchanged = false;
    CHmDPolygon aCleaned, bCleaned;
    bool bFiniteB = false;
    const CHmDPolygon& b = WithoutDuplicates(hole, bCleaned, bFiniteB);
    const SBox holeBox = VertexBox(b);
    // The outline's band is found on the pass that tells whether the outline
    // needs RemoveDuplicates; it is found again in the rare case it does.
    std::optional<COutlineEdges> scan(std::in_place, outline, holeBox, bIndexed, pFacts ? &factsIn : nullptr);
    const CHmDPolygon* pA = &outline;
    bool bFiniteA = scan->IsFinite();
    if (scan->HasDuplicates()) {
        aCleaned = outline;
        aCleaned.RemoveDuplicates();
        bFiniteA = aCleaned.IsFinite();
        scan.emplace(aCleaned, holeBox, bIndexed);
        pA = &aCleaned;
    }
    const CHmDPolygon& a = *pA;
    const COutlineEdges& edges = *scan;
    // The outline returned as it is, its facts kept for the next hole.
    const auto unchanged = [&]() {
        if (pFacts)
            *pFacts = edges.Facts();
        // The caller keeps its own outline rather than a copy.
        if (pbUnchanged && pA == &outline) {
            *pbUnchanged = true;
            return std::vector<CHmDPolygon>{};
        }
        return std::vector<CHmDPolygon>{a};
    };

    // Degenerate input, NaN coordinates included, leaves the outline whole.
    if (a.m_Points.size() < 3 || b.m_Points.size() < 3 || !bFiniteA || !bFiniteB)
        return {a};

    // The outline's vertices against the hole, without the records that only
    // a cut across the outline's edges needs.
    const SVertexSides sidesA = VertexSides(a, b, edges);
    if (sidesA.bCompletelyInner)
        return {};
    CHmPolyInfo pb(b);
    for (CHmPolyInfo::CHmVert& v : pb.m_Verts) {
        v.m_bOnBoundary = edges.OnBoundary(v.m_Point);
        v.m_bOuter = !v.m_bOnBoundary && !edges.Inside(v.m_Point);
    }
    const bool bApart = sidesA.bCompletelyOuter && pb.IsCompletelyOuter() && !edges.Inside(b.GetCentroid());

    const int nA = static_cast<int>(a.m_Points.size());
    const int nB = static_cast<int>(b.m_Points.size());
    // An outline edge whose box stays clear of the hole's box crosses none of
    // its edges; the crossings are taken in the same order either way.
    const double holeExtent = (holeBox.right - holeBox.left) + (holeBox.bottom - holeBox.top);
    auto missesHoleBox = [&](const CHmDPoint& a0, const CHmDPoint& a1) {
        const double margin = CrossingMargin(holeExtent, a0, a1);
        return std::max(a0.x, a1.x) < holeBox.left - margin || std::min(a0.x, a1.x) > holeBox.right + margin ||
               std::max(a0.y, a1.y) < holeBox.top - margin || std::min(a0.y, a1.y) > holeBox.bottom + margin;
    };
    auto crossing = [&](int i, int j, double& s, double& t) {
        const CHmDPoint& a0 = a.m_Points[static_cast<size_t>(i)];
        const CHmDPoint& a1 = a.m_Points[static_cast<size_t>((i + 1) % nA)];
        const CHmDPoint& b0 = b.m_Points[static_cast<size_t>(j)];
        const CHmDPoint& b1 = b.m_Points[static_cast<size_t>((j + 1) % nB)];
        return DblFindInter(a0, a1, b0, b1, s, t) && InOpenUnitRange(s) && InOpenUnitRange(t);
    };

    // Without a crossing, the outline stays whole or takes the hole in by a
    // slit; the records are made only for a cut.
    bool bAnyCrossing = false;
    for (int i : edges.Edges()) {
        if (missesHoleBox(a.m_Points[static_cast<size_t>(i)], a.m_Points[static_cast<size_t>((i + 1) % nA)]))
            continue;
        for (int j = 0; j < nB && !bAnyCrossing; ++j) {
            double s = 0.0, t = 0.0;
            bAnyCrossing = crossing(i, j, s, t);
        }
        if (bAnyCrossing)
            break;
    }
    if (!bAnyCrossing) {
        if (!bApart && edges.Inside(b.m_Points[0])) {
            // Not as a braced list, which would copy the merged outline.
            std::vector<CHmDPolygon> merged;
            size_t f = 0;
            merged.push_back(KeyholeMerge(a, b, outline, edges.Edges(), bIndexed, edges.Rows(), f));
            if (pFacts) {
                *pFacts = MergedFacts(edges.Facts(), b, holeBox, merged[0]);
                // The rows follow the outline turned to start at the slit,
                // with the slit and the hole's edges and vertices added.
                if (pFacts->bKnown && pFacts->rows) {
                    pFacts->rows->Rotate(static_cast<int>(f), static_cast<int>(a.m_Points.size()));
                    pFacts->rows->Add(merged[0], a.m_Points.size());
                }
            }
            return merged;
        }
        return unchanged();
    }

    // The records of the outline; with bRuns, a stretch of vertices that
    // neither start nor end an edge near the hole is one record of all of
    // them: outer, with no crossing on its edges, it is walked through
    // whole. Nothing comes back when a walk would stop inside such a
    // stretch (a piece growing past its limit); the cut is then made with
    // one record a vertex.
    const CHmPolyInfo pbClassified = pb;
    // Where the stretches walked whole went in the one piece kept, if one.
    std::vector<SRunPlacement> placed, placedInPiece;
    const auto cutRecords = [&](bool bRuns) -> std::optional<std::vector<CHmDPolygon>> {
        CHmPolyInfo pb = pbClassified;
        CHmPolyInfo pa;
        size_t nHidden = 0; // vertices within runs past their first
        if (bRuns) {
            std::vector<int> singles;
            singles.reserve(2 * edges.Edges().size());
            for (int e : edges.Edges()) {
                singles.push_back(e);
                singles.push_back(e + 1 == nA ? 0 : e + 1);
            }
            std::sort(singles.begin(), singles.end());
            singles.erase(std::unique(singles.begin(), singles.end()), singles.end());
            const auto addRun = [&](int i0, int i1) {
                if (i0 > i1)
                    return;
                CHmPolyInfo::CHmVert v;
                v.m_Point = a.m_Points[static_cast<size_t>(i0)];
                v.m_iEdge = i0;
                v.m_bOuter = true;
                v.m_nRun = i1 - i0 + 1;
                pa.m_Verts.push_back(v);
                nHidden += static_cast<size_t>(i1 - i0);
            };
            const CSideTest test(b);
            pa.m_Verts.reserve(2 * singles.size() + 32);
            int iNext = 0;
            for (int i : singles) {
                addRun(iNext, i - 1);
                CHmPolyInfo::CHmVert v;
                v.m_Point = a.m_Points[static_cast<size_t>(i)];
                v.m_iEdge = i;
                test.Classify(v.m_Point, v.m_bOnBoundary, v.m_bOuter);
                pa.m_Verts.push_back(v);
                iNext = i + 1;
            }
            addRun(iNext, nA - 1);
        } else {
            pa = CHmPolyInfo(a);
            pa.MarkOuterVertices(b);
        }
        for (int i : edges.Edges()) {
            const CHmDPoint& a0 = a.m_Points[static_cast<size_t>(i)];
            const CHmDPoint& a1 = a.m_Points[static_cast<size_t>((i + 1) % nA)];
            if (missesHoleBox(a0, a1))
                continue;
            for (int j = 0; j < nB; ++j) {
                double s = 0.0, t = 0.0;
                if (!crossing(i, j, s, t))
                    continue;
                const CHmDPoint x = a0 * (1.0 - s) + a1 * s;
                // A crossing at the end of an edge belongs to the next edge.
                int iEdgeA = i, iEdgeB = j;
                if (std::fabs(s - 1.0) < kEps) {
                    iEdgeA = (i + 1) % nA;
                    s = 0.0;
                }
                if (std::fabs(t - 1.0) < kEps) {
                    iEdgeB = (j + 1) % nB;
                    t = 0.0;
                }
                int ia = -1, ib = -1;
                if (pa.InsertPoint(x, iEdgeA, s, &ia)) {
                    pa.m_Verts[static_cast<size_t>(ia)].m_bOnBoundary = true;
                    pb.ShiftCrossIndices(ia);
                }
                if (pb.InsertPoint(x, iEdgeB, t, &ib)) {
                    pb.m_Verts[static_cast<size_t>(ib)].m_bOnBoundary = true;
                    pa.ShiftCrossIndices(ib);
                }
                pa.MarkCross(ia, ib);
                pb.MarkCross(ib, ia);
            }
        }

        if (bApart && pb.m_Verts.size() == static_cast<size_t>(nB))
            return unchanged();

        // Between two crossings on one edge the outline may leave the hole; give
        // such a stretch an outer point so that a piece can start there.
        for (size_t i = 0; i + 1 < pa.m_Verts.size(); ++i) {
            const CHmPolyInfo::CHmVert p = pa.m_Verts[i];
            const CHmPolyInfo::CHmVert q = pa.m_Verts[i + 1];
            if (p.m_iEdge != q.m_iEdge || p.m_iCross == -1 || q.m_iCross == -1 || !(p.m_dParam > kEps))
                continue;
            const CHmDPoint mid = (p.m_Point + q.m_Point) / 2.0;
            // A midpoint on the hole's boundary (the two polygons share a stretch
            // of edge) is not outside the hole; starting a piece there would give
            // a piece of no area.
            if (b.PtInPolygonIncludeVert(mid) || b.PtOnPolygonLine(mid, kBoundaryDist, nullptr, false))
                continue;
            int im = -1;
            if (pa.InsertPoint(mid, p.m_iEdge, (p.m_dParam + q.m_dParam) / 2.0, &im)) {
                pa.m_Verts[static_cast<size_t>(im)].m_bOuter = true;
                pb.ShiftCrossIndices(im);
            }
        }

        std::vector<CHmDPolygon> result;
        const int nRecA = static_cast<int>(pa.m_Verts.size());
        const int nRecB = static_cast<int>(pb.m_Verts.size());
        // When the crossings do not pair up as expected a walk could run on; a
        // piece cannot honestly hold more points than both sequences together.
        const size_t nLimit = static_cast<size_t>(nRecA + nRecB) + nHidden;
        // IsEdgeOnWall and the steps round each sequence, without a call or a
        // division for every point of a piece.
        const bool bWallsA = a.m_EdgeWalls.size() == a.m_Points.size();
        const auto wallOf = [&](int iEdge) {
            return bWallsA && iEdge >= 0 && iEdge < nA ? a.m_EdgeWalls[static_cast<size_t>(iEdge)] : -1;
        };
        const auto stepA = [nRecA](int i) { return i + 1 == nRecA ? 0 : i + 1; };
        const auto stepB = [nRecB](int i) { return i + 1 == nRecB ? 0 : i + 1; };
        for (;;) {
            int iStart = -1;
            for (int i = 0; i < nRecA; ++i)
                if (pa.m_Verts[static_cast<size_t>(i)].m_bOuter && !pa.m_Verts[static_cast<size_t>(i)].m_bVisited) {
                    iStart = i;
                    break;
                }
            if (iStart < 0)
                break;

            CHmDPolygon d;
            placedInPiece.clear();
            d.m_iKind = outline.m_iKind;
            d.m_iTag = outline.m_iTag;
            d.m_Points.reserve(static_cast<size_t>(nRecA) + nHidden);
            d.m_EdgeWalls.reserve(static_cast<size_t>(nRecA) + nHidden);
            int cur = iStart;
            for (;;) {
                CHmPolyInfo::CHmVert& rc = pa.m_Verts[static_cast<size_t>(cur)];
                if (rc.m_nRun > 1) {
                    if (d.m_Points.size() + static_cast<size_t>(rc.m_nRun) - 1 > nLimit)
                        return std::nullopt;
                    placedInPiece.push_back(SRunPlacement{rc.m_iEdge, rc.m_nRun, d.m_Points.size()});
                    const auto from = static_cast<std::ptrdiff_t>(rc.m_iEdge);
                    const auto to = from + rc.m_nRun;
                    d.m_Points.insert(d.m_Points.end(), a.m_Points.begin() + from, a.m_Points.begin() + to);
                    if (bWallsA)
                        d.m_EdgeWalls.insert(d.m_EdgeWalls.end(), a.m_EdgeWalls.begin() + from,
                                             a.m_EdgeWalls.begin() + to);
                    else
                        d.m_EdgeWalls.insert(d.m_EdgeWalls.end(), static_cast<size_t>(rc.m_nRun), -1);
                } else {
                    d.m_Points.push_back(rc.m_Point);
                    d.m_EdgeWalls.push_back(wallOf(rc.m_iEdge));
                }
                rc.m_bVisited = true;

                const int next = stepA(cur);
                if (next == iStart || d.m_Points.size() > nLimit)
                    break;
                const int m = pa.m_Verts[static_cast<size_t>(next)].m_iCross;
                if (m != -1) {
                    const CHmPolyInfo::CHmVert& afterM = pb.m_Verts[static_cast<size_t>(stepB(m))];
                    if (!afterM.m_bOuter && (afterM.m_iCross == -1 || afterM.m_iCross != stepA(next))) {
                        // Follow the hole's boundary until it leads back out.
                        int k = m;
                        int iResume = next;
                        for (;;) {
                            d.m_Points.push_back(pb.m_Verts[static_cast<size_t>(k)].m_Point);
                            d.m_EdgeWalls.push_back(-1);
                            k = stepB(k);
                            if (k == m || d.m_Points.size() > nLimit)
                                break;
                            const int v = pb.m_Verts[static_cast<size_t>(k)].m_iCross;
                            if (v != -1) {
                                const CHmPolyInfo::CHmVert& afterV = pa.m_Verts[static_cast<size_t>(stepA(v))];
                                if (afterV.m_bOuter && (afterV.m_iCross == -1 || afterV.m_iCross != stepB(k))) {
                                    iResume = v;
                                    break;
                                }
                            }
                        }
                        cur = iResume;
                        continue;
                    }
                }
                cur = next;
            }
            if (d.m_Points.size() >= 3)
            {
                result.push_back(std::move(d));
                placed = placedInPiece;
            }
        }
        return result;
    };
    std::optional<std::vector<CHmDPolygon>> pieces = cutRecords(bIndexed && edges.IsBand() && !HasCurvedEdge(b));
    if (pieces && pFacts && pieces->size() == 1 && !placed.empty())
        *pFacts = CutFacts(edges.Facts(), (*pieces)[0], placed, a.m_Points.size());
    if (!pieces)
        pieces = cutRecords(false);
    return std::move(*pieces);
}

} // namespace

std::vector<CHmDPolygon> CHmDPolygon::RemoveHoleNew(const CHmDPolygon& outline, const CHmDPolygon& hole)
{
    return CutHole(outline, hole, true);
}

std::vector<CHmDPolygon> HM_RemoveHoleFullScan(const CHmDPolygon& outline, const CHmDPolygon& hole)
{
    return CutHole(outline, hole, false);
}

std::vector<CHmDPolygon> CHmDPolygon::RemoveHole(const CHmDPolygon& outline, const CHmDPolygon& hole)
{
    return RemoveHoleNew(outline, hole);
}

std::vector<CHmDPolygon> CHmDPolygon::RemoveHole(const std::vector<CHmDPolygon>& polys, const CHmDPolygon& hole)
{
    if (hole.m_Points.empty())
        return polys;
    std::vector<CHmDPolygon> result;
    for (const CHmDPolygon& poly : polys) {
        std::vector<CHmDPolygon> pieces = RemoveHoleNew(poly, hole);
        for (CHmDPolygon& piece : pieces)
            result.push_back(std::move(piece));
    }
    return result;
}

std::vector<CHmDPolygon> CHmDPolygon::RemoveHoles(const std::vector<CHmDPolygon>& polys,
                                                  std::vector<CHmDPolygon>& holes)
{
    if (holes.empty())
        return polys;

    // The order compares x within a tolerance, which is not a strict weak
    // order (a can precede b and b precede a); std::stable_sort may then read
    // out of range. A guarded insertion sort stays stable and in bounds with
    // any answers, and the number of holes of one surface is small.
    for (size_t i = 1; i < holes.size(); ++i)
        for (size_t j = i; j > 0 && hm_sort_poly_x(holes[j], holes[j - 1]); --j)
            std::swap(holes[j], holes[j - 1]);

    // Each piece carries what the last cut learnt about it, and a piece that
    // a hole leaves alone is kept, not copied.
    std::vector<CHmDPolygon> pieces = polys;
    std::vector<SOutlineFacts> facts(pieces.size());
    std::vector<CHmDPolygon> next;
    std::vector<SOutlineFacts> nextFacts;
    for (const CHmDPolygon& hole : holes) {
        if (hole.m_Points.empty())
            continue;
        next.clear();
        nextFacts.clear();
        for (size_t i = 0; i < pieces.size(); ++i) {
            SOutlineFacts f = facts[i];
            bool bUnchanged = false;
            std::vector<CHmDPolygon> cut = CutHole(pieces[i], hole, true, &f, &bUnchanged);
            if (bUnchanged) {
                next.push_back(std::move(pieces[i]));
                nextFacts.push_back(f);
                continue;
            }
            for (CHmDPolygon& piece : cut) {
                next.push_back(std::move(piece));
                nextFacts.push_back(cut.size() == 1 ? f : SOutlineFacts{});
            }
        }
        pieces.swap(next);
        facts.swap(nextFacts);
    }
    return pieces;
}

bool hm_sort_poly_x(const CHmDPolygon& a, const CHmDPolygon& b)
{
    if (a.m_Points.empty())
        return false;
    if (b.m_Points.empty())
        return true;
    const CHmDPoint& pa = a.m_Points[0];
    const CHmDPoint& pb = b.m_Points[0];
    if (pa.x < pb.x)
        return true;
    return std::fabs(pa.x - pb.x) < 1e-7 && pa.y < pb.y;
}
