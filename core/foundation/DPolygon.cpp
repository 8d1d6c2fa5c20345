/*
 * Measures, tests, transforms and stores a polygon whose edge i runs from vertex i to the next,
 * the last one back to the first unless the caller says open. Edges may be curves: one flag per
 * edge marks them, and their control points are packed as pairs in edge order, with no gaps for
 * straight edges. Walks over the outline therefore carry a running pair index from edge 0, while
 * queries for a single edge count the flags before it. Curves are flattened into chords, 16 for
 * areas and lengths, 6 for distances and 4 for the inside test. Nothing is cached, so each measure
 * follows the current points.
 */
#include "foundation/DPolygon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "foundation/PolygonRay.h"
#include "foundation/TraceLog.h"

// A polygon with a NaN or infinite coordinate has no meaningful area or inside:
// the measures answer 0, (0, 0) and "outside" for it, and the bounding box
// covers its finite vertices only, instead of letting NaN spread into room
// statistics or making point tests depend on the order of comparisons.

namespace
{
constexpr double kEps = 1e-7;

// An index past the end reads as a straight edge, so flag lists shorter than the vertex list may
// be passed.
bool FlagAt(const std::vector<bool>& flags, unsigned long i)
{
    return i < flags.size() && flags[i];
}

bool IsFinitePoint(const CHmDPoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// The curve parameter of chord k of m, formed in single precision as stored
// polygons have always been flattened.
double ChordParam(int k, int m)
{
    // Chord m of m gets exactly 1, so the last chord runs to the end of the curve.
    return static_cast<double>(static_cast<float>(k) / static_cast<float>(m));
}

CHmDPoint CurvePoint(const CHmDPoint& p0, const CHmDPoint& c0, const CHmDPoint& c1, const CHmDPoint& p1, double t)
{
    CHmDPoint r;
    GetBezierInterpolation(r, p0, c0, c1, p1, t);
    return r;
}

void ExtendBox(CHmDRect& box, bool& bHaveBox, const CHmDPoint& p)
{
    if (!IsFinitePoint(p))
        return;
    // The first finite point sets the box. Without the flag the starting zeros would count as a
    // point, and an outline between 100 and 200 would get a box from 0.
    if (!bHaveBox) {
        box.left = box.right = p.x;
        box.top = box.bottom = p.y;
        bHaveBox = true;
        return;
    }
    box.left = std::min(box.left, p.x);
    box.right = std::max(box.right, p.x);
    box.top = std::min(box.top, p.y);
    box.bottom = std::max(box.bottom, p.y);
}

// Skips one occurrence of c at the cursor.
void SkipChar(const char*& p, char c)
{
    // A missing c is no error, so the reader accepts text with a separator left out.
    if (*p == c)
        ++p;
}

void AppendNumber(std::string& s, double d)
{
    const CHmString text = DblSave(d);
    s.append(text.c_str());
}
} // namespace

// ---------------------------------------------------------------------------
// Structure and bookkeeping

void CHmDPolygon::Zero()
{
    m_Points.clear();
    m_Bezier.clear();
    m_BezierControlPoints.clear();
    m_EdgeWalls.clear();
    m_iKind = KIND_UNSPECIFIED;
}

bool CHmDPolygon::IsBezierEdge(unsigned long i, unsigned long nFlagsNeeded) const
{
    // A list of any other length counts as no flags at all, which makes the edge straight.
    return m_Bezier.size() == nFlagsNeeded && FlagAt(m_Bezier, i);
}

// Index of the first control point of edge i's pair, which is twice the number of curve flags
// before i: flags 1, 0, 1 give 2 for edge 2. The answer is also 0 for a straight edge, so the flag
// has to be checked first.
unsigned long CHmDPolygon::GetBezierSegmentIdx(unsigned long i, bool open) const
{
    const unsigned long n = m_Points.size();
    const unsigned long nEdges = (open && n > 0) ? n - 1 : n;
    if (m_Bezier.size() < nEdges || !FlagAt(m_Bezier, i) || i == 0)
        return 0;
    unsigned long nSet = 0;
    for (unsigned long k = 0; k < i && k < m_Bezier.size(); ++k)
        if (m_Bezier[k])
            ++nSet;
    return 2 * nSet;
}

// Fills c0 and c1 for curve edge i, from the stored pair at pairIdx or else computed from the
// neighbouring vertices. A walk calls it for curve edges only and in edge order, starting with
// pairIdx 0; a call for a straight edge would use up the pair of a later curve.
void CHmDPolygon::GetBezControlPoints(const CHmDPoint** ppStart, const CHmDPoint** ppEnd, CHmDPoint& c0,
                                      CHmDPoint& c1, unsigned long& pairIdx, unsigned long i, unsigned long n,
                                      bool open) const
{
    const CHmDPoint& start = m_Points[i];
    const CHmDPoint& end = m_Points[(i + 1) % n];
    if (ppStart)
        *ppStart = &start;
    if (ppEnd)
        *ppEnd = &end;

    // Once the pairs run out pairIdx stays put, so the remaining curves of the walk are computed
    // as well.
    if (pairIdx + 1 < m_BezierControlPoints.size()) {
        c0 = m_BezierControlPoints[pairIdx];
        c1 = m_BezierControlPoints[pairIdx + 1];
        pairIdx += 2;
        return;
    }

    // The open ends of a polyline pass the end vertex itself as neighbour, so
    // the control point there coincides with the vertex.
    const CHmDPoint* pPrev = &start;
    bool bPrevBezier = false;
    if (!open || i > 0) {
        // Adding n before the modulo keeps the unsigned index from wrapping below zero: edge 0 of
        // a closed polygon with 5 vertices gets vertex 4.
        const unsigned long iPrev = (i + n - 1) % n;
        pPrev = &m_Points[iPrev];
        bPrevBezier = FlagAt(m_Bezier, iPrev);
        // The last edge of a polyline has no following vertex; (i + 2) % n would wrap round to the
        // start.
        if (open && i + 2 >= n) {
            GetBezierControlPoint(c0, c1, *pPrev, start, end, end, bPrevBezier, false);
            return;
        }
    } else if (n == 2) {
        // The single edge of a two-point polyline has no neighbour on either side, so each end
        // stands in for its own.
        GetBezierControlPoint(c0, c1, start, start, end, end, false, false);
        return;
    }
    const CHmDPoint& next = m_Points[(i + 2) % n];
    GetBezierControlPoint(c0, c1, *pPrev, start, end, next, bPrevBezier, FlagAt(m_Bezier, (i + 1) % n));
}

// Appends the flag and the stored pair of src's edge i, but not the vertex, which is the caller's
// to add. Calls must follow the order of the new edges, because pairs are found by counting flags.
// A src without one flag per vertex adds nothing.
void CHmDPolygon::PushBackBezierSegment(const CHmDPolygon& src, unsigned long i)
{
    if (src.m_Bezier.size() != src.m_Points.size() || i >= src.m_Bezier.size())
        return;
    const bool bBezier = src.m_Bezier[i];
    m_Bezier.push_back(bBezier);
    if (!bBezier)
        return;
    const unsigned long idx = src.GetBezierSegmentIdx(i, false);
    // A curve without a stored pair keeps its flag; its control points are then computed on use.
    if (idx + 1 < src.m_BezierControlPoints.size()) {
        m_BezierControlPoints.push_back(src.m_BezierControlPoints[idx]);
        m_BezierControlPoints.push_back(src.m_BezierControlPoints[idx + 1]);
    }
}

int CHmDPolygon::IsEdgeOnWall(int i, bool& bError) const
{
    // Without one entry per vertex the list cannot be matched to the edges. bError tells this case
    // from a value read from the list, which is returned unchecked.
    if (m_EdgeWalls.size() != m_Points.size() || i < 0 || static_cast<size_t>(i) >= m_EdgeWalls.size()) {
        bError = true;
        return -1;
    }
    bError = false;
    return m_EdgeWalls[static_cast<size_t>(i)];
}

bool CHmDPolygon::PtIsPolygonVert(const CHmDPoint& pt) const
{
    return std::any_of(m_Points.begin(), m_Points.end(), [&](const CHmDPoint& v) { return v == pt; });
}

bool CHmDPolygon::RemoveDuplicates()
{
    const size_t n = m_Points.size();
    if (n == 0)
        return false;

    std::vector<bool> keep(n);
    bool bAnyKept = false;
    for (size_t i = 0; i < n; ++i) {
        // The last vertex is compared with the first, so A B C A loses its closing A. Within a run
        // the last vertex stays, and with it the flag, pair and wall of the edge that leaves the
        // run for the next distinct point.
        keep[i] = !(m_Points[i] == m_Points[(i + 1) % n]);
        bAnyKept = bAnyKept || keep[i];
    }
    // All vertices equal: each equals its successor, yet the point itself is
    // data; keep the last of the run instead of emptying the polygon.
    if (!bAnyKept)
        keep[n - 1] = true;

    const bool bFlags = m_Bezier.size() == n;
    const bool bWalls = m_EdgeWalls.size() == n;
    std::vector<CHmDPoint> points;
    std::vector<bool> flags;
    std::vector<CHmDPoint> pairs;
    std::vector<int> walls;
    size_t pairIdx = 0;
    for (size_t i = 0; i < n; ++i) {
        // Worked out for dropped vertices too: their pair must still be stepped over below, or the
        // curves after them would get the wrong control points.
        const bool bPair = bFlags && m_Bezier[i] && pairIdx + 1 < m_BezierControlPoints.size();
        if (keep[i]) {
            points.push_back(m_Points[i]);
            if (bFlags)
                flags.push_back(m_Bezier[i]);
            if (bPair) {
                pairs.push_back(m_BezierControlPoints[pairIdx]);
                pairs.push_back(m_BezierControlPoints[pairIdx + 1]);
            }
            if (bWalls)
                walls.push_back(m_EdgeWalls[i]);
        }
        if (bPair)
            pairIdx += 2;
    }
    m_Points.swap(points);
    m_Bezier.swap(flags);
    m_BezierControlPoints.swap(pairs);
    // A flag or wall list that did not match the vertex count has not been copied, so it comes out
    // empty here; without flags the pairs go too.
    m_EdgeWalls.swap(walls);
    // Tells whether an area can still be enclosed, not whether anything was removed.
    return m_Points.size() >= 3;
}

// Control points count as well, since a single NaN among them would spoil any sum taken along
// their curve.
bool CHmDPolygon::IsFinite() const
{
    return std::all_of(m_Points.begin(), m_Points.end(), IsFinitePoint)
           && std::all_of(m_BezierControlPoints.begin(), m_BezierControlPoints.end(), IsFinitePoint);
}

// ---------------------------------------------------------------------------
// Measures and queries

double CHmDPolygon::GetArea(bool* pbNegative) const
{
    const unsigned long n = m_Points.size();
    // *pbNegative is not written on this path, so a caller that reads it sets it beforehand, as
    // GetCentroid does.
    if (n < 3)
        return 0.0;
    if (!IsFinite()) {
        if (pbNegative)
            *pbNegative = false;
        return 0.0;
    }
    // Twice the signed area, summed edge by edge. The rectangle (0,0), (4,0), (4,2), (0,2) gives 0
    // + 8 + 8 + 0 = 16, so area 8; in the opposite order the sum is -16 and *pbNegative becomes
    // true.
    double dSum = 0.0;
    unsigned long pairIdx = 0;
    for (unsigned long i = 0; i < n; ++i) {
        const CHmDPoint& a = m_Points[i];
        const CHmDPoint& b = m_Points[i + 1 < n ? i + 1 : 0];
        if (IsBezierEdge(i, n)) {
            CHmDPoint c0, c1;
            GetBezControlPoints(nullptr, nullptr, c0, c1, pairIdx, i, n, false);
            CHmDPoint prev = a;
            for (int k = 1; k <= 16; ++k) {
                const CHmDPoint cur = CurvePoint(a, c0, c1, b, ChordParam(k, 16));
                // Each chord adds the same cross product as a straight edge, so the flattened
                // curve simply acts as 16 short edges.
                dSum += prev.x * cur.y - cur.x * prev.y;
                prev = cur;
            }
        } else {
            dSum += a.x * b.y - b.x * a.y;
        }
    }
    if (pbNegative)
        *pbNegative = dSum < 0.0;
    return std::fabs(dSum) / 2.0;
}

CHmDPoint CHmDPolygon::GetCentroid() const
{
    CHmDPoint result(0.0, 0.0);
    const size_t n = m_Points.size();
    if (n < 3)
        return result;
    bool bNegative = false;
    double dArea = GetArea(&bNegative);
    // Keeps the divisions below away from zero. Written as a negation so that a NaN area, for
    // which the comparison is false, leaves here too.
    if (!(dArea >= 1e-7))
        return result;
    double cx = 0.0, cy = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const CHmDPoint& a = m_Points[i];
        const CHmDPoint& b = m_Points[i + 1 < n ? i + 1 : 0];
        const double d = a.x * b.y - a.y * b.x;
        // For the rectangle (0,0), (4,0), (4,2), (0,2) the sums become cx = 96 and cy = 48;
        // divided by 6 * 8 they give the centre (2, 1).
        cx += (a.x + b.x) * d;
        cy += (a.y + b.y) * d;
    }
    // cx and cy carry the sign of the running direction but GetArea returns the absolute value.
    // Without the sign, a polygon of negative direction would get its centroid mirrored through
    // the origin.
    if (bNegative)
        dArea = -dArea;
    result.x = cx / (6.0 * dArea);
    result.y = cy / (6.0 * dArea);
    return result;
}

double CHmDPolygon::GetSegmentLength(unsigned long i) const
{
    const unsigned long n = m_Points.size();
    if (n < 2 || i >= n)
        return 0.0;
    const CHmDPoint& a = m_Points[i];
    const CHmDPoint& b = m_Points[(i + 1) % n];
    if (!IsBezierEdge(i, n))
        return a.Distance(b);
    // No walk has led up to this edge, so its pair index is counted from the flags.
    unsigned long pairIdx = GetBezierSegmentIdx(i, false);
    CHmDPoint c0, c1;
    GetBezControlPoints(nullptr, nullptr, c0, c1, pairIdx, i, n, false);
    double dLength = 0.0;
    CHmDPoint prev = a;
    for (int k = 1; k <= 16; ++k) {
        const CHmDPoint cur = CurvePoint(a, c0, c1, b, ChordParam(k, 16));
        dLength += prev.Distance(cur);
        prev = cur;
    }
    return dLength;
}

// Length of the outline as if stretched by sx and sy, without changing the polygon. The square
// (0,0), (2,0), (2,2), (0,2) with factors 1 and 3 gives 2 + 6 + 2 + 6 = 16, and 10 when open, as
// the closing edge drops out.
double CHmDPolygon::GetPerimeter(bool open, double sx, double sy) const
{
    const unsigned long n = m_Points.size();
    if (n < 2)
        return 0.0;
    const unsigned long nEdges = open ? n - 1 : n;
    // An open polyline may carry one flag per edge or one per vertex; both are long enough.
    const bool bFlags = m_Bezier.size() >= nEdges;
    auto scaled = [sx, sy](const CHmDPoint& p) { return CHmDPoint(p.x * sx, p.y * sy); };
    double dLength = 0.0;
    unsigned long pairIdx = 0;
    for (unsigned long i = 0; i < nEdges; ++i) {
        const CHmDPoint& a = m_Points[i];
        const CHmDPoint& b = m_Points[i + 1 < n ? i + 1 : 0];
        if (bFlags && m_Bezier[i]) {
            CHmDPoint c0, c1;
            GetBezControlPoints(nullptr, nullptr, c0, c1, pairIdx, i, n, open);
            CHmDPoint prev = scaled(a);
            for (int k = 1; k <= 16; ++k) {
                // Scaled after the curve point is found, because the control points are in
                // unscaled coordinates.
                const CHmDPoint cur = scaled(CurvePoint(a, c0, c1, b, ChordParam(k, 16)));
                dLength += prev.Distance(cur);
                prev = cur;
            }
        } else {
            dLength += scaled(a).Distance(scaled(b));
        }
    }
    return dLength;
}

CHmDRect CHmDPolygon::GetBoundingRect() const
{
    // Stays all zero when the polygon is empty or has no finite point.
    CHmDRect box(0.0, 0.0, 0.0, 0.0);
    bool bHaveBox = false;
    const unsigned long n = m_Points.size();
    for (const CHmDPoint& p : m_Points)
        ExtendBox(box, bHaveBox, p);
    if (m_Bezier.size() != n)
        return box;
    unsigned long pairIdx = 0;
    for (unsigned long i = 0; i < n; ++i) {
        if (!m_Bezier[i])
            continue;
        CHmDPoint c0, c1;
        GetBezControlPoints(nullptr, nullptr, c0, c1, pairIdx, i, n, false);
        const CHmDPoint& a = m_Points[i];
        const CHmDPoint& b = m_Points[i + 1 < n ? i + 1 : 0];
        // Samples on the curve rather than its control points, which may lie well outside it and
        // would make the box too large.
        ExtendBox(box, bHaveBox, CurvePoint(a, c0, c1, b, 0.25));
        ExtendBox(box, bHaveBox, CurvePoint(a, c0, c1, b, 0.5));
        ExtendBox(box, bHaveBox, CurvePoint(a, c0, c1, b, 0.75));
    }
    return box;
}

// Point at parameter t of edge i, where 0 is its start and 1 its end. An edge that does not exist
// gives the first vertex, and an empty polygon the origin.
CHmDPoint CHmDPolygon::GetPointOnLine(int i, double t, bool open) const
{
    const long n = static_cast<long>(m_Points.size());
    if (n == 0)
        return CHmDPoint(0.0, 0.0);
    const long nEdges = open ? n - 1 : n;
    if (i < 0 || i >= nEdges)
        return m_Points[0];
    const unsigned long ui = static_cast<unsigned long>(i);
    const CHmDPoint& a = m_Points[ui];
    const CHmDPoint& b = m_Points[(ui + 1) % static_cast<unsigned long>(n)];
    if (m_Bezier.size() >= static_cast<unsigned long>(nEdges) && m_Bezier[ui]) {
        unsigned long pairIdx = GetBezierSegmentIdx(ui, open);
        CHmDPoint c0, c1;
        GetBezControlPoints(nullptr, nullptr, c0, c1, pairIdx, ui, static_cast<unsigned long>(n), open);
        return CurvePoint(a, c0, c1, b, static_cast<double>(static_cast<float>(t)));
    }
    // From (0,0) to (4,2), t = 0.25 gives (1, 0.5). t is not clamped, so values outside 0 to 1 lie
    // on the line beyond the edge.
    return a * (1.0 - t) + b * t;
}

bool CHmDPolygon::PtInPolygon(const CHmDPoint& pt) const
{
    const unsigned long n = m_Points.size();
    if (n < 3 || !IsFinite())
        return false;
    const bool bFlags = m_Bezier.size() == n;
    CHmDRect box;
    if (bFlags) {
        // With curves the box must include their bulges, or points inside a bulge would be turned
        // away below.
        box = GetBoundingRect();
    } else {
        // Straight edges only: the box is that of the vertices, all finite.
        box = CHmDRect(m_Points[0].x, m_Points[0].y, m_Points[0].x, m_Points[0].y);
        for (const CHmDPoint& v : m_Points) {
            box.left = std::min(box.left, v.x);
            box.right = std::max(box.right, v.x);
            box.top = std::min(box.top, v.y);
            box.bottom = std::max(box.bottom, v.y);
        }
    }
    if (!box.PtInRect(pt))
        return false;

    // A horizontal ray to the right, out past the box (HM_RayCrossesPiece).
    // Counting a vertex on the ray as lying below it counts a ray through a
    // vertex once where the outline crosses the ray there and not at all where
    // it only touches it (a peak, or a notch whose bottom lies on the ray);
    // deduplicating crossings by their edge parameters gets the second case
    // wrong. It also needs no line intersection, whose parallel test would
    // drop very short pieces.
    const double dRayLength = (box.right + 50.0) - pt.x;
    int nCount = 0;
    auto testPiece = [&](const CHmDPoint& a, const CHmDPoint& b) {
        if (HM_RayCrossesPiece(a, b, pt, dRayLength))
            ++nCount;
    };

    unsigned long pairIdx = 0;
    for (unsigned long i = 0; i < n; ++i) {
        const CHmDPoint& a = m_Points[i];
        const CHmDPoint& b = m_Points[i + 1 < n ? i + 1 : 0];
        if (bFlags && m_Bezier[i]) {
            CHmDPoint c0, c1;
            GetBezControlPoints(nullptr, nullptr, c0, c1, pairIdx, i, n, false);
            CHmDPoint prev = a;
            // Curves are tested as four chords, so a point between a curve and its chord is judged
            // by the chord.
            for (int k = 1; k <= 4; ++k) {
                const CHmDPoint cur = CurvePoint(a, c0, c1, b, ChordParam(k, 4));
                testPiece(prev, cur);
                prev = cur;
            }
        } else {
            testPiece(a, b);
        }
    }
    // An odd number of crossings means inside. From the gap of a U the ray crosses both sides of
    // the right arm, which makes 2, so outside.
    return (nCount % 2) == 1;
}

bool CHmDPolygon::PtInPolygonIncludeVert(const CHmDPoint& pt) const
{
    // The vertex test comes first because the ray count alone does not promise "inside" for a
    // point on the outline. It also lets the vertices of a shape with fewer than three points
    // match.
    return PtIsPolygonVert(pt) || PtInPolygon(pt);
}

// Finds the edge nearest to pt among those within dMaxDist and reports it in *piEdge, or -1 when
// there is none. On equal distances the lower edge index wins.
bool CHmDPolygon::PtOnPolygonLine(const CHmDPoint& pt, double dMaxDist, int* piEdge, bool open) const
{
    const unsigned long n = m_Points.size();
    if (n == 1) {
        // Edge 0 is reported here whether or not pt is near, so the return value decides.
        if (piEdge)
            *piEdge = 0;
        return m_Points[0].Distance(pt) < dMaxDist;
    }
    int iBest = -1;
    double dBest = 0.0;
    if (n >= 2) {
        const unsigned long nEdges = open ? n - 1 : n;
        const bool bFlags = m_Bezier.size() >= nEdges;
        unsigned long pairIdx = 0;
        for (unsigned long i = 0; i < nEdges; ++i) {
            const CHmDPoint& a = m_Points[i];
            const CHmDPoint& b = m_Points[i + 1 < n ? i + 1 : 0];
            double dDist = 0.0;
            bool bCandidate = false;
            if (bFlags && m_Bezier[i]) {
                CHmDPoint c0, c1;
                GetBezControlPoints(nullptr, nullptr, c0, c1, pairIdx, i, n, open);
                CHmDPoint prev = a;
                bool bFirst = true;
                for (int k = 1; k <= 6; ++k) {
                    const CHmDPoint cur = CurvePoint(a, c0, c1, b, ChordParam(k, 6));
                    double t = 0.0;
                    const double d = DblGetDistFromLine(prev, cur, pt, t);
                    if (bFirst || d < dDist)
                        dDist = d;
                    bFirst = false;
                    prev = cur;
                }
                // No check on t here, unlike for straight edges: a point near either end of the
                // curve counts as on it.
                bCandidate = dDist <= dMaxDist;
            } else {
                // A zero-length edge leaves t alone; -1 keeps it from being
                // a candidate (its ends are vertices, found by PtIsPolygonVert).
                double t = -1.0;
                dDist = DblGetDistFromLine(a, b, pt, t);
                // Only points beside the edge qualify, not those level with or beyond its ends,
                // which would otherwise match through the distance alone.
                bCandidate = t > 0.0 && t < 1.0 && dDist <= dMaxDist;
            }
            if (bCandidate && (iBest < 0 || dDist < dBest)) {
                iBest = static_cast<int>(i);
                dBest = dDist;
            }
        }
    }
    if (piEdge)
        *piEdge = iBest;
    return iBest >= 0;
}

// ---------------------------------------------------------------------------
// Transformations

void CHmDPolygon::Offset(double dx, double dy)
{
    for (CHmDPoint& p : m_Points)
        p.Offset(dx, dy);
    // Control points are stored as absolute positions, so they have to follow each change of the
    // vertices or the curves would be bent out of shape.
    for (CHmDPoint& p : m_BezierControlPoints)
        p.Offset(dx, dy);
}

void CHmDPolygon::Scale(double sx, double sy)
{
    for (CHmDPoint& p : m_Points)
        p.Scale(sx, sy);
    for (CHmDPoint& p : m_BezierControlPoints)
        p.Scale(sx, sy);
}

void CHmDPolygon::Rotate(double dAngle, bool bAboutCentre)
{
    CHmDPoint centre(0.0, 0.0);
    // Taken once before any point moves; the box changes as the points turn, and vertices and
    // control points must share one centre.
    if (bAboutCentre)
        centre = GetBoundingRect().CenterPoint();
    auto turn = [&](CHmDPoint& p) {
        p -= centre;
        p.Rotate(dAngle);
        p += centre;
    };
    std::for_each(m_Points.begin(), m_Points.end(), turn);
    std::for_each(m_BezierControlPoints.begin(), m_BezierControlPoints.end(), turn);
}

void CHmDPolygon::Mirror(bool bAxisX, bool bInBox)
{
    if (m_Points.size() < 3)
        return;
    // Measured before the flip, so all points are reflected against the same box. An empty box,
    // like fewer than three vertices, leaves points and kind as they were.
    const CHmDRect box = GetBoundingRect();
    if (box.IsRectEmpty())
        return;
    auto flip = [&](CHmDPoint& p) {
        // bAxisX picks a different coordinate in each mode. Inside the box it swaps left and
        // right: with a box from 10 to 30, x = 12 becomes 28 and the box stays in place. Otherwise
        // it reflects about the x axis, so y changes sign.
        if (bInBox) {
            if (bAxisX)
                p.x = box.left + box.right - p.x;
            else
                p.y = box.top + box.bottom - p.y;
        } else {
            if (bAxisX)
                p.y = -p.y;
            else
                p.x = -p.x;
        }
    };
    std::for_each(m_Points.begin(), m_Points.end(), flip);
    std::for_each(m_BezierControlPoints.begin(), m_BezierControlPoints.end(), flip);
    // A reflection reverses the direction in which the vertices run, so outline and hole trade
    // places; another kind stays.
    if (m_iKind == KIND_HOLE)
        m_iKind = KIND_OUTLINE;
    else if (m_iKind == KIND_OUTLINE)
        m_iKind = KIND_HOLE;
}

// ---------------------------------------------------------------------------
// Text form

CHmString CHmDPolygon::SaveToString() const
{
    // The text is the vertex count, the kind and then one field per vertex, each part closed by
    // "|". A field reads x;y;flag; and may go on with the four numbers of a control point pair.
    // The wall list is not part of it.
    std::string s;
    s.reserve(m_Points.size() * 24 + 16);
    s += std::to_string(m_Points.size());
    s += '|';
    s += std::to_string(m_iKind);
    s += '|';
    for (size_t i = 0; i < m_Points.size(); ++i) {
        AppendNumber(s, m_Points[i].x);
        s += ';';
        AppendNumber(s, m_Points[i].y);
        s += ';';
        s += FlagAt(m_Bezier, i) ? "1;" : "0;";
        // Pairs go out in storage order, the k-th in the field of the k-th
        // vertex: the reader appends them in the order met.
        if (m_BezierControlPoints.size() > 2 * i + 1) {
            // With flags 0, 1, 0 the one pair stands in the first vertex's field although it
            // belongs to the second edge; counting flags matches them again after loading.
            const CHmDPoint& c0 = m_BezierControlPoints[2 * i];
            const CHmDPoint& c1 = m_BezierControlPoints[2 * i + 1];
            AppendNumber(s, c0.x);
            s += ';';
            AppendNumber(s, c0.y);
            s += ';';
            AppendNumber(s, c1.x);
            s += ';';
            AppendNumber(s, c1.y);
        }
        s += '|';
    }
    return CHmString(std::move(s));
}

bool CHmDPolygon::LoadFromString(const CHmString& text)
{
    if (text.IsEmpty())
        return false;
    // Reached for any text that is not empty, so a failed load leaves no old points behind, while
    // an empty text leaves the polygon as it was.
    m_Points.clear();
    m_Bezier.clear();
    m_BezierControlPoints.clear();
    m_iKind = KIND_UNSPECIFIED;

    const char* p = text.c_str();
    int nCount = 0;
    if (!Hm_DblTryParseInt(p, nCount))
        return false;
    SkipChar(p, '|');
    {
        // Parsed through a copy of the cursor: when no kind can be read, p stays where it was and
        // the kind remains unspecified.
        const char* pKind = p;
        int iKind = 0;
        if (Hm_DblTryParseInt(pKind, iKind)) {
            m_iKind = iKind;
            p = pKind;
        }
    }
    SkipChar(p, '|');

    // The count only reserves room. A vertex takes at least six characters of
    // text, so a hostile count cannot make us reserve more than the text holds.
    if (nCount > 0) {
        const size_t nReserve = std::min(static_cast<size_t>(nCount), static_cast<size_t>(text.Length()) / 6 + 1);
        m_Points.reserve(nReserve);
        m_Bezier.reserve(nReserve);
        m_BezierControlPoints.reserve(2 * nReserve);
    }

    // Reads until the text ends or a number fails to parse, and keeps what it has by then. The
    // stated count is not compared with the number of vertices found.
    while (*p != '\0') {
        double x = 0.0, y = 0.0;
        if (!Hm_DblTryParsePlainDouble(p, x))
            break;
        SkipChar(p, ';');
        if (!Hm_DblTryParsePlainDouble(p, y))
            break;
        m_Points.emplace_back(x, y);
        SkipChar(p, ';');
        int iFlag = 0;
        if (!Hm_DblTryParseInt(p, iFlag))
            break;
        // A vertex whose flag could not be read is kept without one, so the flag list may end up
        // shorter than the vertex list; the size checks in the other methods allow for that.
        m_Bezier.push_back(iFlag > 0);
        SkipChar(p, ';');
        // The field ends right after the flag, so this vertex carries no pair.
        if (*p == '|') {
            ++p;
            continue;
        }
        if (*p == '\0')
            break;
        double c[4];
        if (!Hm_DblTryParsePlainDouble(p, c[0]))
            break;
        SkipChar(p, ';');
        if (!Hm_DblTryParsePlainDouble(p, c[1]))
            break;
        // Stored before the second point is read. If the text breaks off in between, a lone
        // control point remains, which the readers' pairIdx + 1 test does not take for a pair.
        m_BezierControlPoints.emplace_back(c[0], c[1]);
        SkipChar(p, ';');
        if (!Hm_DblTryParsePlainDouble(p, c[2]))
            break;
        SkipChar(p, ';');
        if (!Hm_DblTryParsePlainDouble(p, c[3]))
            break;
        m_BezierControlPoints.emplace_back(c[2], c[3]);
        SkipChar(p, '|');
    }
    // One vertex is enough for success; whether the shape encloses an area is left to the
    // measures.
    return !m_Points.empty();
}

// Writes the outline to the trace log as one line of SVG that a browser can draw. Only vertices go
// into it, so curve edges appear straight.
void CHmDPolygon::Trace() const
{
    CHmDRect box(0.0, 0.0, 0.0, 0.0);
    std::string sPoints;
    char buf[128];
    for (const CHmDPoint& p : m_Points) {
        box.UnionRect(box, p);
        std::snprintf(buf, sizeof buf, "%.2f,%.2f ", p.x, p.y);
        sPoints += buf;
    }
    const double w = box.right - box.left;
    const double h = box.bottom - box.top;
    // A box without width has no aspect; draw it square.
    const double dHeight = w > 0.0 ? std::ceil(500.0 * h / w) : 500.0;
    std::snprintf(buf, sizeof buf, "<svg width=\"500\" height=\"%.0f\" viewbox=\"%.2f %.2f %.2f %.2f\">", dHeight,
                  box.left, box.top, w, h);
    std::string sLine = buf;
    sLine += "<polygon points=\"";
    sLine += sPoints;
    sLine += "\" style=\"fill:lime;fill-opacity:0.4;stroke:black\"/></svg>\n";
    HmTrace("%s", sLine.c_str());
}
