// Region polygons (along the wall faces, through the wall lines, and the
// floor left after cutting the openings) and the room definitions that carry
// the user's settings from one detection to the next.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <tuple>
#include <unordered_map>

#include "walls/FloorPlan.h"
#include "walls/PlanGraphWalls.h"
#include "walls/Walls.h"

namespace
{
// Wall id of a polygon point from sub-wall j of a wall: the wall in the low
// 16 bits, the sub-wall above. Unsigned, so that no index can overflow into
// the sign.
int SubWallId(int wall, int j)
{
    return static_cast<int>((static_cast<uint32_t>(wall) & 0xFFFFu) | (static_cast<uint32_t>(j) << 16));
}

// An edge runs against its wall when it starts at the lexicographically
// greater end; walls themselves always run from the smaller end.
bool RunsAgainst(const CHmPlanVertex* from, const CHmPlanVertex* to)
{
    return from->x > to->x || (from->x == to->x && from->y > to->y);
}

// The face corners an edge uses at its start and end: rooms keep the face on
// their own (right) side, outer regions the outside face.
void FaceCorners(const CHmWall& w, bool outer, bool against, CHmDPoint& start, CHmDPoint& end)
{
    if (!outer)
    {
        start = against ? w.m_Pt[4] : w.m_Pt[1];
        end = against ? w.m_Pt[5] : w.m_Pt[2];
    }
    else
    {
        start = against ? w.m_Pt[2] : w.m_Pt[5];
        end = against ? w.m_Pt[1] : w.m_Pt[4];
    }
}

bool IsStraight(const CHmWall& w)
{
    return !w.m_bCurved && w.m_SubWalls.empty();
}

// The wall editor cuts every wall where another meets or crosses it, but a
// file from elsewhere may hold a wall that runs on through such a junction.
// The plan still splits its line there; the wall's joint-cut corners, though,
// belong to its real ends, and the walls ending at the junction were never
// joined to it. At such a vertex the corners are taken from the walls as they
// would be if cut there: each edge at the vertex becomes its piece of wall,
// and the pieces are joined as the wall set joins walls, in the order the
// cut walls would have (the cut keeps a wall's first piece in its slot and
// appends the others in edge order), since joints depend on that order.
class CJunctionCorners
{
public:
    explicit CJunctionCorners(const CHmRoomWalls* walls) : m_pWalls(walls) {}

    // The wall whose corners at 'at' edge (a, b) on wall index 'wall' uses:
    // the wall itself, or its joined piece when a wall runs through 'at'.
    const CHmWall* WallAt(const CHmPlanVertex* at, const CHmPlanVertex* a, const CHmPlanVertex* b, int wall)
    {
        const SJunction* j = Junction(at);
        if (j)
            for (size_t p = 0; p < j->edges.size(); ++p)
            {
                const CHmPlanEdge* e = j->edges[p];
                if (e->m_nWall == wall &&
                    ((e->m_pFirst == a && e->m_pSecond == b) || (e->m_pFirst == b && e->m_pSecond == a)))
                    return &j->pieces[p];
            }
        return m_pWalls->SafeGetWall(wall);
    }

private:
    struct SJunction
    {
        std::vector<const CHmPlanEdge*> edges;
        std::vector<CHmWall> pieces;  // parallel to edges
    };

    bool RunsThrough(const CHmPlanVertex* v) const
    {
        const CHmDPoint at = v->GetPoint();
        for (const CHmPlanEdge* e : v->m_Edges)
        {
            const CHmWall* w = e ? m_pWalls->SafeGetWall(e->m_nWall) : nullptr;
            if (w && IsStraight(*w) && !(w->m_Start == at) && !(w->m_End == at))
                return true;
        }
        return false;
    }

    // Null where every wall at the vertex ends there, the usual case.
    const SJunction* Junction(const CHmPlanVertex* v)
    {
        if (!v || !RunsThrough(v))
            return nullptr;
        auto [it, added] = m_Junctions.try_emplace(v);
        if (added)
            Build(v, it->second);
        return &it->second;
    }

    void Build(const CHmPlanVertex* v, SJunction& j) const
    {
        struct SPiece
        {
            bool appended;
            int wall;
            int edge;
            const CHmPlanEdge* e;
        };
        std::vector<SPiece> order;
        order.reserve(v->m_Edges.size());
        for (const CHmPlanEdge* e : v->m_Edges)
        {
            const CHmWall* w = e && e->m_pFirst && e->m_pSecond ? m_pWalls->SafeGetWall(e->m_nWall) : nullptr;
            if (!w)
                continue;
            // A wall's first edge starts where the wall starts; the cut
            // leaves that piece in the wall's slot. A curved wall is not cut.
            const bool appended = IsStraight(*w) && !(e->m_pFirst->GetPoint() == w->m_Start);
            order.push_back(SPiece{appended, e->m_nWall, e->m_nIndex, e});
        }
        std::sort(order.begin(), order.end(), [](const SPiece& p, const SPiece& q) {
            return std::tie(p.appended, p.wall, p.edge) < std::tie(q.appended, q.wall, q.edge);
        });
        j.edges.reserve(order.size());
        j.pieces.reserve(order.size());
        for (const SPiece& p : order)
        {
            const CHmWall& w = *m_pWalls->SafeGetWall(p.wall);
            j.edges.push_back(p.e);
            j.pieces.push_back(IsStraight(w) ? HM_WallPiece(w, p.e->m_pFirst->GetPoint(), p.e->m_pSecond->GetPoint())
                                             : w);
        }
        for (CHmWall& w : j.pieces)
            w.ResetIntersections();
        for (size_t a = 0; a < j.pieces.size(); ++a)
            if (j.pieces[a].m_bVisible)
                for (size_t b = a + 1; b < j.pieces.size(); ++b)
                    if (j.pieces[b].m_bVisible)
                        j.pieces[a].CalculateIntersection(&j.pieces[b], false);
        for (CHmWall& w : j.pieces)
            w.FinishIntersections();
    }

    const CHmRoomWalls* m_pWalls;
    std::unordered_map<const CHmPlanVertex*, SJunction> m_Junctions;  // nodes: entries stay put
};

void PushPoint(CHmDPolygon& poly, const CHmDPoint& p, int id)
{
    poly.m_Points.push_back(p);
    poly.m_EdgeWalls.push_back(id);
}
// A piece of wall walked out and back shows up at two neighbouring positions
// (the list is cyclic); every position with its key goes, and again until no
// such pair is left. Removing positions never parts two neighbours, so the
// pieces that go do not depend on the order in which they are found: a queue
// of found keys over a linked list does it in one pass instead of a rescan
// per key, which on a long outline would be quadratic.
void RemoveSpurPositions(std::vector<const CHmPlanVertex*>& verts, std::vector<int>& wallsOf,
                         const std::vector<int>& keys)
{
    const size_t n = keys.size();
    if (n == 0)
        return;
    std::vector<size_t> prev(n), next(n);
    std::vector<bool> alive(n, true);
    std::unordered_map<int, std::vector<size_t>> positions;
    for (size_t k = 0; k < n; ++k)
    {
        prev[k] = (k + n - 1) % n;
        next[k] = (k + 1) % n;
        positions[keys[k]].push_back(k);
    }
    std::vector<int> queue;
    for (size_t k = 0; k < n; ++k)
        if (keys[k] == keys[prev[k]])
            queue.push_back(keys[k]);
    size_t left = n;
    std::vector<size_t> junctions;
    for (size_t q = 0; q < queue.size() && left > 0; ++q)
    {
        auto it = positions.find(queue[q]);
        if (it == positions.end())
            continue;  // already gone
        junctions.clear();
        for (size_t k : it->second)
        {
            alive[k] = false;
            next[prev[k]] = next[k];
            prev[next[k]] = prev[k];
            junctions.push_back(prev[k]);
            --left;
        }
        positions.erase(it);
        for (size_t r : junctions)
            if (left > 0 && alive[r] && keys[r] == keys[next[r]])
                queue.push_back(keys[r]);
    }
    size_t keep = 0;
    for (size_t k = 0; k < n; ++k)
        if (alive[k])
        {
            verts[keep] = verts[k];
            wallsOf[keep] = wallsOf[k];
            ++keep;
        }
    verts.resize(keep);
    wallsOf.resize(keep);
}
} // namespace

CHmFloorRegion::CHmFloorRegion()
{
    m_FloorAppearance.m_Material1.m_nColor = 0xFFFFFF;
    m_CeilingAppearance.m_Material1.m_nColor = 0xFFFFFF;
    m_WallAppearance.m_Material1.m_nColor = 0xFFFFFF;
}

int CHmFloorRegion::GetEdgeWall(int k) const
{
    return k >= 0 && k < static_cast<int>(m_EdgeWalls.size()) ? m_EdgeWalls[static_cast<size_t>(k)] : -1;
}

void CHmFloorRegion::CalcInnerPoly(CHmDPolygon& perEdge, CHmDPolygon& allCorners, const CHmRoomWalls* walls) const
{
    perEdge.Zero();
    allCorners.Zero();
    const int n = static_cast<int>(m_Vertices.size());
    if (!walls || n == 0)
    {
        perEdge.m_iKind = allCorners.m_iKind = CHmDPolygon::KIND_OUTLINE;
        return;
    }
    std::vector<bool> against(static_cast<size_t>(n));
    bool anyCurved = false;
    for (int k = 0; k < n; ++k)
    {
        against[static_cast<size_t>(k)] = RunsAgainst(m_Vertices[static_cast<size_t>(k)],
                                                      m_Vertices[static_cast<size_t>((k + 1) % n)]);
        const CHmWall* w = walls->SafeGetWall(GetEdgeWall(k));
        if (w && w->m_bCurved)
            anyCurved = true;
    }
    CJunctionCorners junctions(walls);
    for (int k = 0; k < n; ++k)
    {
        const int wi = GetEdgeWall(k);
        const int wi2 = GetEdgeWall((k + 1) % n);
        const CHmWall* w = walls->SafeGetWall(wi);
        const CHmWall* w2 = walls->SafeGetWall(wi2);
        if (!w || !w2)
            continue;
        const CHmPlanVertex* from = m_Vertices[static_cast<size_t>(k)];
        const CHmPlanVertex* to = m_Vertices[static_cast<size_t>((k + 1) % n)];
        bool sameWall = w == w2;
        const bool against_k = against[static_cast<size_t>(k)];
        if (!w->m_bCurved || w->m_SubWalls.empty())
        {
            // Collinear walls of different thickness: their faces do not meet
            // in one corner, so the step between them needs the end corner too.
            const bool brk = std::abs(w->m_dAngle - w2->m_dAngle) < 1e-7 &&
                             std::abs(w->m_dThickness - w2->m_dThickness) >= 1e-7 && !w->m_bCurved &&
                             !w2->m_bCurved;
            // The walk turns round at the far end of a piece of wall; two
            // pieces of a wall that runs on through a junction only follow
            // each other.
            if (sameWall && m_Vertices[static_cast<size_t>((k + 2) % n)] != from)
                sameWall = false;
            CHmDPoint start, end, unused;
            FaceCorners(*junctions.WallAt(from, from, to, wi), m_bOuter, against_k, start, unused);
            const int id = w->m_bVisible ? wi : -1;
            PushPoint(allCorners, start, id);
            if (brk || sameWall)
            {
                FaceCorners(*junctions.WallAt(to, from, to, wi), m_bOuter, against_k, unused, end);
                PushPoint(allCorners, end, -1);
            }
            PushPoint(perEdge, start, id);
            if (anyCurved)
                perEdge.m_Bezier.push_back(false);
            continue;
        }
        // A curved wall ending at a junction is joined there to the pieces
        // of the wall that runs through.
        const CHmWall& curve = *junctions.WallAt(from, from, to, wi);
        const int count = static_cast<int>(curve.m_SubWalls.size());
        for (int step = 0; step < count; ++step)
        {
            const int j = against_k ? count - 1 - step : step;
            const CHmWall& sub = curve.m_SubWalls[static_cast<size_t>(j)];
            const bool reversed = j < static_cast<int>(curve.m_SubWallReversed.size()) &&
                                  curve.m_SubWallReversed[static_cast<size_t>(j)];
            CHmDPoint start, end;
            FaceCorners(sub, m_bOuter, against_k != reversed, start, end);
            const int id = w->m_bVisible ? SubWallId(wi, j) : -1;
            PushPoint(allCorners, start, id);
            if (sameWall)
                PushPoint(allCorners, end, -1);
            if (step == 0)
            {
                PushPoint(perEdge, start, id);
                perEdge.m_Bezier.push_back(true);
                CHmDPoint c1, c2;
                w->GetBezierControlPoints(&c1, &c2);
                perEdge.m_BezierControlPoints.push_back(against_k ? c2 : c1);
                perEdge.m_BezierControlPoints.push_back(against_k ? c1 : c2);
            }
        }
    }
    perEdge.m_iKind = CHmDPolygon::KIND_OUTLINE;
    allCorners.m_iKind = CHmDPolygon::KIND_OUTLINE;
}

void CHmFloorRegion::TransformToSimplePolygon(CHmDPolygon& out, const CHmRoomWalls* walls, double height,
                                              bool* skipped) const
{
    if (skipped)
        *skipped = false;
    std::vector<const CHmPlanVertex*> verts(m_Vertices.begin(), m_Vertices.end());
    std::vector<int> wallsOf(verts.size());
    for (size_t k = 0; k < verts.size(); ++k)
        wallsOf[k] = GetEdgeWall(static_cast<int>(k));

    out.Zero();
    if (!walls)
        return;
    // A spur is one piece of wall walked out and back. Where a wall runs on
    // through a junction its pieces follow each other without being a spur,
    // so positions are told apart by their edge, not only by their wall: the
    // positions sorted by (wall, edge) and numbered.
    struct SPosition
    {
        int wall;
        const CHmPlanVertex* a;
        const CHmPlanVertex* b;
        size_t k;
    };
    const size_t count = verts.size();
    std::vector<SPosition> byEdge(count);
    for (size_t k = 0; k < count; ++k)
    {
        const CHmWall* w = walls->SafeGetWall(wallsOf[k]);
        SPosition p{wallsOf[k], nullptr, nullptr, k};
        if (w && IsStraight(*w))
        {
            p.a = verts[k];
            p.b = verts[(k + 1) % count];
            if (std::less<const CHmPlanVertex*>()(p.b, p.a))
                std::swap(p.a, p.b);
        }
        byEdge[k] = p;
    }
    const auto less = [](const SPosition& p, const SPosition& q) {
        const std::less<const CHmPlanVertex*> before;
        if (p.wall != q.wall)
            return p.wall < q.wall;
        if (p.a != q.a)
            return before(p.a, q.a);
        return before(p.b, q.b);
    };
    std::sort(byEdge.begin(), byEdge.end(), less);
    std::vector<int> keys(count);
    int key = -1;
    for (size_t i = 0; i < count; ++i)
    {
        if (i == 0 || less(byEdge[i - 1], byEdge[i]))
            ++key;
        keys[byEdge[i].k] = key;
    }
    RemoveSpurPositions(verts, wallsOf, keys);

    const size_t n = verts.size();
    for (size_t k = 0; k < n; ++k)
    {
        const CHmWall* w = walls->SafeGetWall(wallsOf[k]);
        if (!w)
            continue;
        const bool onLevel = height < 0.0 || (std::abs(w->m_dStartZHeight - height) < 1e-7 &&
                                              std::abs(w->m_dEndZHeight - height) < 1e-7);
        if (!onLevel)
        {
            if (skipped)
                *skipped = true;
            continue;
        }
        PushPoint(out, verts[k]->GetPoint(), w->m_bVisible ? wallsOf[k] : -1);
        if (!w->m_bCurved || w->m_SubWalls.empty())
            continue;
        // The curve points between this vertex and the next, in walking
        // order: a reversed sub-wall has its ends the other way round.
        const bool against = RunsAgainst(verts[k], verts[(k + 1) % n]);
        const int count = static_cast<int>(w->m_SubWalls.size());
        for (int step = 0; step < count; ++step)
        {
            const int j = against ? count - 1 - step : step;
            const CHmWall& sub = w->m_SubWalls[static_cast<size_t>(j)];
            const bool reversed = j < static_cast<int>(w->m_SubWallReversed.size()) &&
                                  w->m_SubWallReversed[static_cast<size_t>(j)];
            const CHmDPoint& p = against ? (reversed ? sub.m_End : sub.m_Start) : (reversed ? sub.m_Start : sub.m_End);
            PushPoint(out, p, w->m_bVisible ? SubWallId(wallsOf[k], j) : -1);
        }
    }
}

void CHmFloorRegion::CalculateInnerVertices(const CHmRoomWalls* walls)
{
    m_InnerPolygon.Zero();
    m_OutlinePolygon.Zero();
    m_NoHolesPolygons.clear();
    if (m_Vertices.size() <= 2)
        return;
    if (m_bOuter)
    {
        CalcInnerPoly(m_InnerPolygon, m_OutlinePolygon, walls);
        CHmDPolygon simple;
        TransformToSimplePolygon(simple, walls, -1.0, nullptr);
        simple.m_iKind = CHmDPolygon::KIND_OUTLINE;
        m_NoHolesPolygons.push_back(std::move(simple));
        return;
    }
    CHmDPolygon allCorners;
    CalcInnerPoly(m_InnerPolygon, allCorners, walls);
    m_NoHolesPolygons.push_back(std::move(allCorners));
    m_OutlinePolygon = m_InnerPolygon;
}

// ---- Floor openings ---------------------------------------------------------------

void CHmFloorRegion::CalculateWithoutHoles(const CHmDPolygon& floorPolygon, const std::vector<CHmDPolygon>& holes,
                                           std::vector<CHmDPolygon>& pieces)
{
    if (floorPolygon.m_iKind != CHmDPolygon::KIND_OUTLINE)
        return;
    pieces.assign(1, floorPolygon);
    for (const CHmDPolygon& hole : holes)
        if (hole.m_iKind == CHmDPolygon::KIND_HOLE && !hole.m_Points.empty())
            pieces = CHmDPolygon::RemoveHole(pieces, hole);
    for (CHmDPolygon& piece : pieces)
        for (CHmDPoint& p : piece.m_Points)
        {
            DblRound2(p.x);
            DblRound2(p.y);
        }
}

void CHmFloorRegion::CalculateWithoutHoles(const std::vector<CHmDPolygon>& holes)
{
    if (m_NoHolesPolygons.empty())
        return;
    const CHmDPolygon first = m_NoHolesPolygons.front();
    CalculateWithoutHoles(first, holes, m_NoHolesPolygons);
}

void CHmFloorPlan::RemoveHolesFromRegions(CHmRoomWalls* walls)
{
    if (!walls)
        return;
    std::vector<CHmDPolygon> holes;
    walls->GetHolePolygonList(holes);
    if (holes.empty())
        return;
    for (CHmFloorRegion& r : m_Rooms)
        r.CalculateWithoutHoles(holes);
    for (CHmFloorRegion& r : m_OuterRegions)
        r.CalculateWithoutHoles(holes);
}

void CHmFloorPlan::UpdateAllRegionPolygons(CHmRoomWalls* walls)
{
    for (CHmFloorRegion& r : m_Rooms)
        r.CalculateInnerVertices(walls);
    for (CHmFloorRegion& r : m_OuterRegions)
        r.CalculateInnerVertices(walls);
    RemoveHolesFromRegions(walls);
}

// ---- Region queries ---------------------------------------------------------------

double CHmFloorRegion::GetAreaWithoutHoles() const
{
    double sum = 0.0;
    for (const CHmDPolygon& p : m_NoHolesPolygons)
        sum += p.GetArea();
    return sum;
}

bool CHmFloorRegion::PtInRegion(const CHmDPoint& pt) const
{
    return m_InnerPolygon.PtInPolygon(pt);
}

CHmDRect CHmFloorRegion::GetInnerBoundingRect() const
{
    return m_InnerPolygon.GetBoundingRect();
}

CHmDPoint CHmFloorRegion::GetInnerNoHolesCentroid(CHmDRect* rect) const
{
    const CHmDPolygon& poly = m_NoHolesPolygons.size() == 1 ? m_NoHolesPolygons.front() : m_InnerPolygon;
    if (rect)
        *rect = poly.GetBoundingRect();
    return poly.GetCentroid();
}

CHmDRect CHmFloorRegion::GetBoundingRect() const
{
    CHmDRect r(DBL_MAX, DBL_MAX, -DBL_MAX, -DBL_MAX);
    for (const CHmPlanVertex* v : m_Vertices)
    {
        r.left = std::min(r.left, v->x);
        r.top = std::min(r.top, v->y);
        r.right = std::max(r.right, v->x);
        r.bottom = std::max(r.bottom, v->y);
    }
    return r;
}

CHmPlanVertex* CHmFloorRegion::SafeGetVertex(int i) const
{
    return i >= 0 && i < static_cast<int>(m_Vertices.size()) ? m_Vertices[static_cast<size_t>(i)] : nullptr;
}

bool CHmFloorRegion::ContainsEdge(const CHmDPoint& a, const CHmDPoint& b) const
{
    const size_t n = m_Vertices.size();
    for (size_t k = 0; k < n; ++k)
    {
        const CHmPlanVertex* v = m_Vertices[k];
        const CHmPlanVertex* w = m_Vertices[(k + 1) % n];
        if (v->x == a.x && v->y == a.y && w->x == b.x && w->y == b.y)
            return true;
    }
    return false;
}

bool CHmFloorRegion::ContainsEdge(int wall) const
{
    for (int w : m_EdgeWalls)
        if (w == wall)
            return true;
    return false;
}

bool CHmFloorRegion::operator==(const CHmFloorRegion& other) const
{
    if (other.m_Vertices.size() < 2)
        return false;
    return ContainsEdge(other.m_Vertices[0]->GetPoint(), other.m_Vertices[1]->GetPoint());
}

void CHmFloorRegion::CopyFrom(const CHmFloorRegion& other)
{
    m_sName = other.m_sName;
    m_nReserved = other.m_nReserved;
    m_bOuter = other.m_bOuter;
    m_FloorAppearance = other.m_FloorAppearance;
    m_CeilingAppearance = other.m_CeilingAppearance;
    m_WallAppearance = other.m_WallAppearance;
}

const CHmAppearance& CHmFloorRegion::GetSurfaceAppearance(int surface) const
{
    switch (surface)
    {
    case SURFACE_CEILING:
        return m_CeilingAppearance;
    case SURFACE_WALLS:
    case SURFACE_OUTER_WALLS:
        return m_WallAppearance;
    default:
        return m_FloorAppearance;
    }
}

CHmAppearance& CHmFloorRegion::GetSurfaceAppearance(int surface)
{
    return const_cast<CHmAppearance&>(static_cast<const CHmFloorRegion*>(this)->GetSurfaceAppearance(surface));
}

// ---- Room definitions ---------------------------------------------------------------

bool CHmFloorRegion::SaveToItem(CHmFloorPlanDef::CFloorPlanItem* item) const
{
    if (!item || m_Vertices.size() < 2)
        return false;
    item->m_FirstPoint = m_Vertices[0]->GetPoint();
    item->m_SecondPoint = m_Vertices[1]->GetPoint();
    item->m_bOuter = m_bOuter;
    item->m_sName = m_sName;
    item->m_FloorAppearance = m_FloorAppearance;
    item->m_CeilingAppearance = m_CeilingAppearance;
    item->m_WallsAppearance = m_WallAppearance;
    item->m_nReserved = m_nReserved;
    item->m_BaseMolding = m_BaseMolding;
    item->m_CrownMolding = m_CrownMolding;
    return true;
}

bool CHmFloorRegion::LoadFromItem(const CHmFloorPlanDef::CFloorPlanItem* item)
{
    if (!item)
        return false;
    m_sName = item->m_sName;
    m_FloorAppearance = item->m_FloorAppearance;
    m_CeilingAppearance = item->m_CeilingAppearance;
    m_WallAppearance = item->m_WallsAppearance;
    m_nReserved = item->m_nReserved;
    m_BaseMolding = item->m_BaseMolding;
    m_CrownMolding = item->m_CrownMolding;
    return true;
}

bool CHmFloorRegion::LoadIfMatches(const CHmFloorPlanDef::CFloorPlanItem* item)
{
    if (!item || item->m_bOuter != m_bOuter || !ContainsEdge(item->m_FirstPoint, item->m_SecondPoint))
        return false;
    return LoadFromItem(item);
}

CHmFloorPlanDef CHmFloorPlan::Save() const
{
    CHmFloorPlanDef defs;
    defs.m_Items.reserve(m_Rooms.size() + m_OuterRegions.size());
    for (const auto* list : {&m_Rooms, &m_OuterRegions})
        for (const CHmFloorRegion& r : *list)
        {
            CHmFloorPlanDef::CFloorPlanItem item;
            if (r.SaveToItem(&item))
                defs.m_Items.push_back(item);
        }
    return defs;
}

void CHmFloorPlan::MatchRegions(const CHmFloorPlanDef* definitions)
{
    if (!definitions || definitions->m_Items.empty())
        return;
    const auto& items = definitions->m_Items;
    // Items by their first point, so that a floor with many rooms does not
    // compare every room with every item. Both tests below want the first
    // item in stored order among those that qualify.
    CHmPlanPointIndex index;
    for (size_t i = 0; i < items.size(); ++i)
        index.Add(items[i].m_FirstPoint.x, items[i].m_FirstPoint.y, static_cast<int>(i));
    std::vector<int> cands;

    for (auto* list : {&m_Rooms, &m_OuterRegions})
        for (CHmFloorRegion& r : *list)
        {
            const size_t n = r.m_Vertices.size();
            // Test 1: the item's two points are consecutive corners, in order.
            int best = -1;
            for (size_t k = 0; k < n; ++k)
            {
                const CHmPlanVertex* v = r.m_Vertices[k];
                const CHmPlanVertex* w = r.m_Vertices[(k + 1) % n];
                cands.clear();
                index.Candidates(v->x, v->y, cands);
                for (int idx : cands)
                {
                    if (best >= 0 && idx >= best)
                        continue;
                    const auto& it = items[static_cast<size_t>(idx)];
                    if (it.m_bOuter == r.m_bOuter && it.m_FirstPoint.x == v->x && it.m_FirstPoint.y == v->y &&
                        it.m_SecondPoint.x == w->x && it.m_SecondPoint.y == w->y)
                        best = idx;
                }
            }
            if (best >= 0)
            {
                r.LoadFromItem(&items[static_cast<size_t>(best)]);
                continue;
            }
            // Test 2: the first corner is where the item's first point is.
            if (n == 0)
                continue;
            const CHmDPoint first = r.m_Vertices[0]->GetPoint();
            cands.clear();
            index.Candidates(first.x, first.y, cands);
            for (int idx : cands)
            {
                if (best >= 0 && idx >= best)
                    continue;
                const auto& it = items[static_cast<size_t>(idx)];
                if (it.m_bOuter == r.m_bOuter && it.m_FirstPoint == first)
                    best = idx;
            }
            if (best >= 0)
                r.LoadFromItem(&items[static_cast<size_t>(best)]);
        }
}
