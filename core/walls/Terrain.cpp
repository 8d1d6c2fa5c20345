/*
 * Holds the scattered ground points in one list, moves them to and from text, and turns them into
 * heights and a triangulated ground. InterpolateZ and BuildGroundMesh both lay out a list of
 * points with a parallel list of known flags and pass them to InterpolateZCoords, which
 * triangulates the control points, blends heights inside the triangles and copies the nearest
 * known height elsewhere. BuildGroundMesh also runs a separate triangulation, of the rectangle
 * less the outlines, for the faces. Indexes into m_Points serve as vertex numbers within a height
 * query, so the list must not change during one. Loading keeps repeated positions, and the height
 * code copes with them itself, so RemoveDuplicates need not run first.
 */
#include "walls/Terrain.h"

#include "foundation/TraceLog.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace {

const double kSamePosition = 1e-7;

// Compares each axis separately and ignores height. The relation does not chain: x values 0,
// 0.8e-7 and 1.6e-7 match pairwise in sequence, yet the first and last do not match.
bool SamePlanPosition(const CHmDPoint& a, const CHmDPoint& b)
{
    return std::fabs(a.x - b.x) <= kSamePosition && std::fabs(a.y - b.y) <= kSamePosition;
}

bool point_less(const CHmDPoint& a, const CHmDPoint& b)
{
    return a.x < b.x || (a.x == b.x && a.y < b.y);
}

// Twice the signed area of the triangle o, a, b: positive when the path turns counter-clockwise in
// x-right, y-up axes, zero when the three are collinear. For (0,0), (1,0), (0,1) it gives 1.
double cross(const CHmDPoint& o, const CHmDPoint& a, const CHmDPoint& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

int sign(double v)
{
    return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0);
}

// Inside or on the border: a point on an edge shared by two triangles lies
// on the line between two control points and takes its height from them.
bool insideTriangle(const CHmDPoint& a, const CHmDPoint& b, const CHmDPoint& c, double x, double y)
{
    const CHmDPoint p(x, y);
    const int s1 = sign(cross(p, a, b));
    const int s2 = sign(cross(p, b, c));
    const int s3 = sign(cross(p, c, a));
    // Accepts both turning directions, because the corners may come in either order. A zero counts
    // for both sides, which is what lets border points in.
    return (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
}

// Each weight is the area of the triangle formed by the point and the two other corners, divided
// by the whole area. With corners (0,0), (4,0), (0,4) and the point (1,1), d is 16 and the weights
// are 0.5, 0.25 and 0.25. The absolute values make this independent of the turning direction, but
// the weights add up to 1 only for a point inside or on the border, so insideTriangle has to come
// first.
bool toBarycentric(const CHmDPoint& a, const CHmDPoint& b, const CHmDPoint& c, double x, double y, double& wA,
                   double& wB, double& wC)
{
    const double d = (a.x - b.x) * (a.y - c.y) - (a.y - b.y) * (a.x - c.x);
    if (d == 0.0)
        return false;
    const double ad = std::fabs(d);
    wA = std::fabs((b.x - x) * (c.y - y) - (b.y - y) * (c.x - x)) / ad;
    wB = std::fabs((c.x - x) * (a.y - y) - (c.y - y) * (a.x - x)) / ad;
    wC = std::fabs((a.x - x) * (b.y - y) - (a.y - y) * (b.x - x)) / ad;
    return true;
}

// Convex hull by the monotone chain, as indexes into the points; collinear
// boundary points are not hull vertices.
std::vector<int> StrictConvexHull(const std::vector<CHmDPoint>& points, const std::vector<int>& candidates)
{
    std::vector<int> sorted(candidates);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](int a, int b) { return point_less(points[a], points[b]); });
    if (sorted.size() < 3)
        return sorted;
    std::vector<int> hull;
    auto push = [&](int next) {
        // Drops the last vertex while it makes no strict left turn; the "or equal" part is what
        // removes collinear points.
        while (hull.size() >= 2 && cross(points[hull[hull.size() - 2]], points[hull.back()], points[next]) <= 0.0)
            hull.pop_back();
        hull.push_back(next);
    };
    for (int i : sorted)
        push(i);
    // Marks the end of the lower chain. The way back must not pop below it, or finished lower
    // vertices would be lost.
    const size_t lower = hull.size();
    // Starts at the second last point, since the last one already ends the lower chain. If all
    // points are collinear, the result shrinks to the two extreme ones, which callers recognise by
    // a size below three.
    for (int k = static_cast<int>(sorted.size()) - 2; k >= 0; --k)
    {
        const int next = sorted[k];
        while (hull.size() > lower && cross(points[hull[hull.size() - 2]], points[hull.back()], points[next]) <= 0.0)
            hull.pop_back();
        hull.push_back(next);
    }
    hull.pop_back(); // repeats the first vertex
    return hull;
}

// The hull with the points lying on its edges kept as boundary vertices, in
// order along each edge: handed to the triangulation as interior points they
// would lie on the boundary, which is no valid input.
std::vector<int> ConvexHull(const std::vector<CHmDPoint>& points, const std::vector<int>& candidates)
{
    const std::vector<int> strict = StrictConvexHull(points, candidates);
    if (strict.size() < 3)
        return strict;
    std::vector<int> hull;
    for (size_t e = 0; e < strict.size(); ++e)
    {
        const CHmDPoint& a = points[strict[e]];
        const CHmDPoint& b = points[strict[(e + 1) % strict.size()]];
        hull.push_back(strict[e]);
        std::vector<std::pair<double, int>> on;
        // Not zero, because two neighbouring strict hull vertices are different positions; the
        // division below relies on it.
        const double len2 = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
        for (int i : candidates)
        {
            if (std::find(strict.begin(), strict.end(), i) != strict.end())
                continue;
            const CHmDPoint& p = points[i];
            // An exact test: a point even slightly off the edge is not put into the boundary and
            // remains for the caller to treat as interior.
            if (cross(a, b, p) != 0.0)
                continue;
            // Position along the edge as a fraction: for a = (0,0), b = (4,0) and p = (1,0) it is
            // 4 / 16 = 0.25. Sorting by it keeps the boundary from doubling back on itself.
            const double t = ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / len2;
            if (t > 0.0 && t < 1.0)
                on.emplace_back(t, i);
        }
        std::sort(on.begin(), on.end());
        for (const auto& o : on)
            hull.push_back(o.second);
    }
    return hull;
}

// The C syntax of "%lf", whatever numeric locale the process runs in.
bool ReadCNumber(const char*& cursor, double& value)
{
    // Created once, at the first call, and kept for the life of the process. Under a locale with a
    // decimal comma, plain strtod would stop at the point in "1.5" and return 1.
    static locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    char* end = nullptr;
    value = strtod_l(cursor, &end, cLocale);
    // No characters consumed means no number; the cursor then stays where it was. Infinities and
    // NaN do count as numbers, so a loaded point may be non-finite, and the height and mesh code
    // checks for that.
    if (end == cursor)
        return false;
    cursor = end;
    return true;
}

// Expects x~y~z with the separator directly after each of the first two numbers, so "1~2" and "1
// ~2~3" are refused. Text after the third number is ignored. The point is written only when all
// three numbers were read.
bool ParsePointPiece(const CHmString& piece, CHm3DPoint& point)
{
    const char* cursor = piece.c_str();
    double v[3];
    for (int i = 0; i < 3; ++i)
    {
        if (i > 0)
        {
            if (*cursor != '~')
                return false;
            ++cursor;
        }
        if (!ReadCNumber(cursor, v[i]))
            return false;
    }
    point = CHm3DPoint(v[0], v[1], v[2]);
    return true;
}

} // namespace

CHmTerrain::CHmTerrain() = default;

CHmTerrain::~CHmTerrain() = default;

void CHmTerrain::Reset()
{
    m_Points.clear();
}

// The pointer leads into the vector's storage, so it must not be held across anything that adds
// points, reloads them or removes duplicates.
CHm3DPoint* CHmTerrain::SafeGetPoint(int i)
{
    return i >= 0 && i < GetPointCount() ? &m_Points[static_cast<size_t>(i)] : nullptr;
}

const CHm3DPoint* CHmTerrain::SafeGetPoint(int i) const
{
    return i >= 0 && i < GetPointCount() ? &m_Points[static_cast<size_t>(i)] : nullptr;
}

void CHmTerrain::Move(double dx, double dy, double dz)
{
    for (CHm3DPoint& p : m_Points)
        p.Offset3D(dx, dy, dz);
}

void CHmTerrain::Scale(double sx, double sy, double sz)
{
    for (CHm3DPoint& p : m_Points)
        p.Scale3D(sx, sy, sz);
}

void CHmTerrain::Rotate(int angle)
{
    // The project turns the plan by quarter turns; take those exactly so that
    // points keep their positions to the last bit.
    double c = 0.0;
    double s = 0.0;
    // Brings negative and large angles into 0..359, as the remainder of a negative number is
    // negative in C++: -90 becomes 270, and so does -450.
    const int quarter = ((angle % 360) + 360) % 360;
    switch (quarter)
    {
    case 0: c = 1.0; s = 0.0; break;
    case 90: c = 0.0; s = 1.0; break;
    case 180: c = -1.0; s = 0.0; break;
    case 270: c = 0.0; s = -1.0; break;
    default:
    {
        const double a = angle * 3.141592653589793 / 180.0;
        c = std::cos(a);
        s = std::sin(a);
    }
    }
    for (CHm3DPoint& p : m_Points)
    {
        // Both old coordinates are copied first, because the new y still needs the old x after p.x
        // has been overwritten.
        const double x = p.x;
        const double y = p.y;
        p.x = c * x - s * y;
        p.y = s * x + c * y;
    }
}

void CHmTerrain::Mirror(bool topBottom)
{
    for (CHm3DPoint& p : m_Points)
    {
        if (topBottom)
            p.y = -p.y;
        else
            p.x = -p.x;
    }
}

void CHmTerrain::SaveToFile(CHmIniWriter* writer, const CHmString& section)
{
    if (m_Points.empty())
        return;
    CHmString text;
    // Every point, including the last, ends with a bar; OnReadIniValue splits on the bar and
    // ParsePointPiece on the tilde, so the separators must change together.
    for (const CHm3DPoint& p : m_Points)
        text += DblSave(p.x) + "~" + DblSave(p.y) + "~" + DblSave(p.z) + "|";
    writer->StartSection(section);
    writer->WriteString("Points", text);
}

bool CHmTerrain::OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader)
{
    if (key != CHmString("Points"))
        return false;
    CHmStringTokenizerUtf8 pieces(value, '|');
    while (pieces.IsNextToken())
    {
        CHm3DPoint point;
        // A piece that does not parse is skipped and the rest are still read; the key counts as
        // handled either way.
        if (ParsePointPiece(pieces.GetNextToken(), point))
            m_Points.push_back(point);
    }
    return true;
}

void CHmTerrain::RemoveDuplicates()
{
    std::vector<CHm3DPoint> kept;
    kept.reserve(m_Points.size());
    for (const CHm3DPoint& p : m_Points)
    {
        // Compares with the kept points only, in list order, so the first height at a position
        // wins even if later ones differ. The cost grows with the square of the number of points.
        const bool seen = std::any_of(kept.begin(), kept.end(),
                                      [&](const CHm3DPoint& k) { return SamePlanPosition(k, p); });
        if (!seen)
            kept.push_back(p);
    }
    m_Points.swap(kept);
}

bool CHmTerrain::InterpolateZ(const CHmDPoint& p, double& z) const
{
    if (m_Points.empty())
        return false;
    // A query on a control point returns that point's own height, without triangulating or
    // rounding.
    for (const CHm3DPoint& c : m_Points)
        if (SamePlanPosition(c, p))
        {
            z = c.z;
            return true;
        }
    std::vector<CHm3DPoint> list;
    std::vector<bool> known;
    list.reserve(m_Points.size() + 1);
    // The query point is entry 0 and the control points follow as known entries, giving a query
    // outside the triangulation something to take its height from. The entry starts with the
    // caller's z, which therefore remains if nothing gets filled in.
    list.emplace_back(p.x, p.y, z);
    known.push_back(false);
    for (const CHm3DPoint& c : m_Points)
    {
        list.push_back(c);
        known.push_back(true);
    }
    InterpolateZCoords(list, known);
    z = list.front().z;
    return true;
}

void CHmTerrain::InterpolateZCoords(std::vector<CHm3DPoint>& points, std::vector<bool>& known) const
{
    const size_t entries = std::min(points.size(), known.size());

    // One vertex per plan position: the triangulation must not see the same
    // position twice, and the first control point there gives the height.
    std::vector<CHmDPoint> vertices;
    // Vertices keeps every control point, so that its indexes match m_Points, while distinct lists
    // the ones that take part. Compacting vertices would make the triangles below read heights
    // from the wrong points.
    std::vector<int> distinct;
    vertices.reserve(m_Points.size());
    for (size_t i = 0; i < m_Points.size(); ++i)
    {
        const CHm3DPoint& p = m_Points[i];
        // One non-finite control point stops the whole call before anything is changed, the
        // nearest-height step included.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
        {
            HmTrace("Terrain triangulation abandoned: control point %d is not a finite position\n",
                    static_cast<int>(i));
            return;
        }
        vertices.emplace_back(p.x, p.y);
        const bool seen = std::any_of(distinct.begin(), distinct.end(),
                                      [&](int k) { return SamePlanPosition(vertices[k], p); });
        if (!seen)
            distinct.push_back(static_cast<int>(i));
    }

    const std::vector<int> hull = ConvexHull(vertices, distinct);
    // Fewer than three hull vertices (one or two positions, or all on one
    // line) span no triangle: every height then comes from the nearest point.
    if (hull.size() >= 3)
    {
        std::vector<int> interior;
        // Each distinct point is handed over once, either as boundary or as interior.
        for (int i : distinct)
            if (std::find(hull.begin(), hull.end(), i) == hull.end())
                interior.push_back(i);
        std::vector<HmTerrainTriangle> triangles;
        if (!HM_TriangulateRegion(vertices, hull, {}, interior, triangles))
            return;

        for (size_t e = 0; e < entries; ++e)
        {
            if (known[e])
                continue;
            const double x = points[e].x;
            const double y = points[e].y;
            for (const HmTerrainTriangle& t : triangles)
            {
                const CHm3DPoint& a = m_Points[static_cast<size_t>(t[0])];
                const CHm3DPoint& b = m_Points[static_cast<size_t>(t[1])];
                const CHm3DPoint& c = m_Points[static_cast<size_t>(t[2])];
                if (!insideTriangle(a, b, c, x, y))
                    continue;
                double wA = 0.0;
                double wB = 0.0;
                double wC = 0.0;
                if (toBarycentric(a, b, c, x, y, wA, wB, wC))
                {
                    points[e].z = wA * a.z + wB * b.z + wC * c.z;
                    known[e] = true;
                }
                // The first triangle containing the point settles it. Were that triangle without
                // area, the entry would stay unknown and be filled by the nearest-height step
                // below.
                break;
            }
        }
    }

    // Nearest known entry; the entries filled here do not serve later ones.
    std::vector<size_t> sources;
    // Sources are the entries the caller marked known plus those just interpolated. An outlying
    // corner of the ground can thus take its height from a nearby outline vertex.
    for (size_t e = 0; e < entries; ++e)
        if (known[e])
            sources.push_back(e);
    if (sources.empty())
        return;
    for (size_t e = 0; e < entries; ++e)
    {
        if (known[e])
            continue;
        size_t best = sources.front();
        double bestDistance = points[e].Distance2(points[best]);
        for (size_t s : sources)
        {
            const double d = points[e].Distance2(points[s]);
            // Strictly nearer, so of several equally near sources the one with the lowest index
            // wins and the result is repeatable.
            if (d < bestDistance)
            {
                bestDistance = d;
                best = s;
            }
        }
        points[e].z = points[best].z;
    }
}

bool CHmTerrain::BuildGroundMesh(const CHmDPoint corners[4], const std::vector<CHmDPolygon>& holes, double groundZ,
                                 std::mt19937& jitter, SHmGroundMesh& mesh) const
{
    mesh = SHmGroundMesh();
    std::vector<CHmDPoint> vertices(corners, corners + 4);
    const std::vector<int> boundary{0, 1, 2, 3};

    // Outlines without repeated vertices; a hole of fewer than three is none.
    std::vector<CHmDPolygon> clean;
    for (const CHmDPolygon& h : holes)
    {
        CHmDPolygon c;
        for (const CHmDPoint& p : h.m_Points)
        {
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                continue;
            if (!c.m_Points.empty() && SamePlanPosition(c.m_Points.back(), p))
                continue;
            c.m_Points.push_back(p);
        }
        // Removes a closing vertex that repeats the first: a square given as five points becomes
        // four.
        while (c.m_Points.size() > 1 && SamePlanPosition(c.m_Points.back(), c.m_Points.front()))
            c.m_Points.pop_back();
        if (c.m_Points.size() >= 3 && c.GetArea() > 0.0)
            clean.push_back(c);
    }
    // A hole inside a bigger one (a courtyard building) is ground already cut away.
    std::vector<bool> nested(clean.size(), false);
    for (size_t i = 0; i < clean.size(); ++i)
        for (size_t j = 0; j < clean.size() && !nested[i]; ++j)
            if (i != j && !nested[j] && clean[j].GetArea() > clean[i].GetArea() &&
                clean[j].PtInPolygonIncludeVert(clean[i].m_Points.front()))
                nested[i] = true;

    std::vector<std::vector<int>> holeRings;
    std::vector<CHmDPolygon> kept;
    for (size_t i = 0; i < clean.size(); ++i)
    {
        if (nested[i])
            continue;
        CHmDPolygon shifted;
        std::vector<int> ring;
        for (const CHmDPoint& p : clean[i].m_Points)
        {
            // Two draws per vertex, each giving 0 to 0.0099; a draw ending in 37 shifts by 0.0037.
            // Separate statements fix the order of the draws, so the same generator state and
            // input give the same mesh.
            const double dx = static_cast<double>(jitter() % 100) / 10000.0;
            const double dy = static_cast<double>(jitter() % 100) / 10000.0;
            const CHmDPoint q(p.x + dx, p.y + dy);
            ring.push_back(static_cast<int>(vertices.size()));
            vertices.push_back(q);
            shifted.m_Points.push_back(q);
        }
        holeRings.push_back(ring);
        kept.push_back(shifted);
    }

    // Control points inside the rectangle, off every hole, each position once.
    std::vector<int> interior;
    // Corners 0 and 2 must be opposite ones of an axis-parallel rectangle; min and max make their
    // order irrelevant.
    const double left = std::min(corners[0].x, corners[2].x), right = std::max(corners[0].x, corners[2].x);
    const double top = std::min(corners[0].y, corners[2].y), bottom = std::max(corners[0].y, corners[2].y);
    for (size_t k = 0; k < m_Points.size(); ++k)
    {
        const CHm3DPoint& c = m_Points[k];
        if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z))
            continue;
        // Strict on all sides, because a point on the rectangle's border would not be an interior
        // point for the triangulation.
        if (!(c.x > left && c.x < right && c.y > top && c.y < bottom))
            continue;
        const CHmDPoint p(c.x, c.y);
        // Vertices already contains the corners, the shifted outlines and the control points
        // accepted so far, so this one test also drops repeated control points.
        bool drop = std::any_of(vertices.begin(), vertices.end(),
                                [&](const CHmDPoint& v) { return SamePlanPosition(v, p); });
        // Within the jitter of a rim counts as on it.
        for (const CHmDPolygon& h : kept)
            drop = drop || h.PtInPolygonIncludeVert(p) || h.PtOnPolygonLine(p, 0.02);
        if (drop)
            continue;
        // The index is taken before the vertex is appended. Interior and controlIndex grow
        // together, and the height step below pairs them by position.
        interior.push_back(static_cast<int>(vertices.size()));
        mesh.controlIndex.push_back(static_cast<int>(k));
        vertices.push_back(p);
    }

    std::vector<HmTerrainTriangle> triangles;
    if (!HM_TriangulateRegion(vertices, boundary, holeRings, interior, triangles))
    {
        HmTrace("Ground triangulation failed: the ground is written flat\n");
        // The control indexes were collected before the triangulation, so the mesh is emptied
        // again to leave no partial result.
        mesh = SHmGroundMesh();
        return false;
    }
    // Counter-clockwise in x-right, y-up axes is clockwise seen from above in
    // the scene: the faces are written the other way round.
    for (const HmTerrainTriangle& t : triangles)
        mesh.triangles.push_back({t[0], t[2], t[1]});

    std::vector<CHm3DPoint> points;
    std::vector<bool> known;
    for (const CHmDPoint& v : vertices)
    {
        // Heights start at 0, so for a terrain without points, where there is no source to fill
        // from, every vertex ends up exactly at groundZ.
        points.emplace_back(v.x, v.y, 0.0);
        known.push_back(false);
    }
    for (size_t i = 0; i < interior.size(); ++i)
    {
        const size_t at = static_cast<size_t>(interior[i]);
        points[at].z = m_Points[static_cast<size_t>(mesh.controlIndex[i])].z;
        known[at] = true;
    }
    InterpolateZCoords(points, known);
    // The ground level is added once, after every height is in terrain terms.
    for (CHm3DPoint& p : points)
        p.z += groundZ;
    // The points are in the same order as the vertices given to the triangulation, so the triangle
    // indexes stay valid.
    mesh.vertices.swap(points);
    return true;
}
