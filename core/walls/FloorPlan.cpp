#include "walls/FloorPlan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numeric>
#include <queue>
#include <unordered_map>

#include "walls/Walls.h"

// ---- Vertices and edges ---------------------------------------------------------

void CHmPlanVertex::AddEdge(CHmPlanEdge* e, double angle)
{
    // Whole degrees only: nearly parallel edges then keep their insertion
    // order, which the tracing relies on being repeatable.
    double whole = std::fmod(std::trunc(angle) + 360.0, 360.0);
    if (whole < 0.0)
        whole += 360.0;
    if (!std::isfinite(whole))
        whole = 0.0;
    size_t pos = 0;
    while (pos < m_Angles.size() && !(m_Angles[pos] > whole))
        ++pos;
    m_Edges.insert(m_Edges.begin() + static_cast<std::ptrdiff_t>(pos), e);
    m_Angles.insert(m_Angles.begin() + static_cast<std::ptrdiff_t>(pos), whole);
    ++m_nDegree;
}

CHmPlanEdge* CHmPlanVertex::GetNextEdge(const CHmPlanEdge* e, bool backwards, bool skipUsed) const
{
    const int n = static_cast<int>(m_Edges.size());
    int i = -1;
    for (int k = 0; k < n; ++k)
        if (m_Edges[k] == e)
        {
            i = k;
            break;
        }
    if (i < 0)
        return nullptr;
    if (!skipUsed)
        return m_Edges[backwards ? (i - 1 + n) % n : (i + 1) % n];
    for (int step = 1; step <= n; ++step)
    {
        CHmPlanEdge* c = m_Edges[backwards ? ((i - step) % n + n) % n : (i + step) % n];
        if (!c->IsUsed(this, !backwards))
            return c;
    }
    return nullptr;
}

bool CHmPlanEdge::IsUsed(const CHmPlanVertex* from, bool outerRule) const
{
    if (!from)
        return !m_bRightFree && !m_bLeftFree;
    const bool right = (from == m_pFirst) != outerRule;
    return right ? !m_bRightFree : !m_bLeftFree;
}

CHmPlanVertex* CHmPlanEdge::GetNextVert(const CHmPlanVertex* from, bool outerRule)
{
    const bool right = (from == m_pFirst) != outerRule;
    if (right)
        m_bRightFree = false;
    else
        m_bLeftFree = false;
    return GetOtherVert(from);
}

// ---- Plan lifecycle -----------------------------------------------------------------

CHmFloorPlan::~CHmFloorPlan()
{
    Reset();
}

CHmFloorPlan::CHmFloorPlan(const CHmFloorPlan& other)
{
    CopyFrom(other);
}

CHmFloorPlan& CHmFloorPlan::operator=(const CHmFloorPlan& other)
{
    if (this != &other)
    {
        Reset();
        CopyFrom(other);
    }
    return *this;
}

void CHmFloorPlan::CopyFrom(const CHmFloorPlan& other)
{
    std::unordered_map<const CHmPlanVertex*, CHmPlanVertex*> vmap;
    std::unordered_map<const CHmPlanEdge*, CHmPlanEdge*> emap;
    m_Vertices.reserve(other.m_Vertices.size());
    for (const CHmPlanVertex* v : other.m_Vertices)
    {
        auto* c = new CHmPlanVertex(*v);
        vmap[v] = c;
        m_VertexIndex.Add(c->x, c->y, static_cast<int>(m_Vertices.size()));
        m_Vertices.push_back(c);
    }
    auto mapV = [&](CHmPlanVertex* v) -> CHmPlanVertex* {
        auto it = vmap.find(v);
        return it == vmap.end() ? nullptr : it->second;
    };
    m_Edges.reserve(other.m_Edges.size());
    for (const CHmPlanEdge* e : other.m_Edges)
    {
        auto* c = new CHmPlanEdge(*e);
        c->m_pFirst = mapV(e->m_pFirst);
        c->m_pSecond = mapV(e->m_pSecond);
        emap[e] = c;
        m_Edges.push_back(c);
    }
    for (CHmPlanVertex* v : m_Vertices)
        for (CHmPlanEdge*& e : v->m_Edges)
        {
            auto it = emap.find(e);
            e = it == emap.end() ? nullptr : it->second;
        }
    m_Rooms = other.m_Rooms;
    m_OuterRegions = other.m_OuterRegions;
    for (auto* list : {&m_Rooms, &m_OuterRegions})
        for (CHmFloorRegion& r : *list)
            for (CHmPlanVertex*& v : r.m_Vertices)
                v = mapV(v);
    m_nComponentCount = other.m_nComponentCount;
}

void CHmFloorPlan::Reset()
{
    m_Rooms.clear();
    m_OuterRegions.clear();
    for (CHmPlanEdge* e : m_Edges)
        delete e;
    for (CHmPlanVertex* v : m_Vertices)
        delete v;
    m_Edges.clear();
    m_Vertices.clear();
    m_VertexIndex.Clear();
    m_nComponentCount = 0;
}

void CHmFloorPlan::CreatePlan(const SHmFloorPlanSource& floor, int unit)
{
    Reset();
    FindWallIntersections(floor.pWalls);
    MarkComponents();
    FindRegions(floor, unit);
    MatchRegions(floor.pDefinitions);
    RemoveHolesFromRegions(floor.pWalls);
}

void CHmFloorPlan::CreateRoomOutlines(const SHmFloorPlanSource& floor)
{
    Reset();
    FindWallIntersections(floor.pWalls);
    MarkComponents();
    FindRegions(floor, -1, true);
}

// ---- Look-ups ---------------------------------------------------------------------

CHmPlanVertex* CHmFloorPlan::FindVertex(const std::vector<CHmPlanVertex*>& vertices, double x, double y)
{
    for (CHmPlanVertex* v : vertices)
        if (std::abs(v->x - x) < 1e-7 && std::abs(v->y - y) < 1e-7)
            return v;
    return nullptr;
}

CHmPlanVertex* CHmFloorPlan::FindVertex(double x, double y) const
{
    const int idx = m_VertexIndex.Find(x, y, [this](int i) { return m_Vertices[i]->GetPoint(); });
    return idx < 0 ? nullptr : m_Vertices[idx];
}

CHmPlanVertex* CHmFloorPlan::AddVertex(std::vector<CHmPlanVertex*>& vertices, double x, double y)
{
    const bool own = &vertices == &m_Vertices;
    if (CHmPlanVertex* found = own ? FindVertex(x, y) : FindVertex(vertices, x, y))
        return found;
    auto* v = new CHmPlanVertex(x, y);
    if (own)
        m_VertexIndex.Add(x, y, static_cast<int>(vertices.size()));
    vertices.push_back(v);
    return v;
}

CHmPlanEdge* CHmFloorPlan::FindEdge(const std::vector<CHmPlanEdge*>& edges, const CHmPlanVertex* a,
                                    const CHmPlanVertex* b)
{
    for (CHmPlanEdge* e : edges)
        if ((e->m_pFirst == a && e->m_pSecond == b) || (e->m_pFirst == b && e->m_pSecond == a))
            return e;
    return nullptr;
}

CHmPlanVertex* CHmFloorPlan::SafeGetVertex(int i) const
{
    return i >= 0 && i < static_cast<int>(m_Vertices.size()) ? m_Vertices[i] : nullptr;
}

CHmPlanEdge* CHmFloorPlan::SafeGetEdge(int i) const
{
    return i >= 0 && i < static_cast<int>(m_Edges.size()) ? m_Edges[i] : nullptr;
}

CHmFloorRegion* CHmFloorPlan::SafeGetRegion(int i)
{
    return i >= 0 && i < static_cast<int>(m_Rooms.size()) ? &m_Rooms[i] : nullptr;
}

CHmFloorRegion* CHmFloorPlan::SafeGetOuterRegion(int i)
{
    return i >= 0 && i < static_cast<int>(m_OuterRegions.size()) ? &m_OuterRegions[i] : nullptr;
}

int CHmFloorPlan::GetEdgeIdx(const CHmPlanEdge* e) const
{
    for (size_t i = 0; i < m_Edges.size(); ++i)
        if (m_Edges[i] == e)
            return static_cast<int>(i);
    return -1;
}

// ---- Connected groups ---------------------------------------------------------------

void CHmFloorPlan::MarkComponents()
{
    int id = 0;
    for (CHmPlanVertex* v : m_Vertices)
        if (v->m_nComponent == -1)
            CompSearch(v, id++);
    m_nComponentCount = id;
}

void CHmFloorPlan::CompSearch(CHmPlanVertex* v, int id)
{
    // A group is as large as the walls that touch each other; recursion per
    // vertex would run out of stack on a big floor.
    if (!v)
        return;
    std::vector<CHmPlanVertex*> stack;
    v->m_nComponent = id;
    stack.push_back(v);
    while (!stack.empty())
    {
        CHmPlanVertex* cur = stack.back();
        stack.pop_back();
        for (CHmPlanEdge* e : cur->m_Edges)
        {
            if (!e)
                continue;
            for (CHmPlanVertex* w : {e->m_pFirst, e->m_pSecond})
                if (w && w->m_nComponent == -1)
                {
                    w->m_nComponent = id;
                    stack.push_back(w);
                }
        }
    }
}

// ---- Tracing ----------------------------------------------------------------------

int CHmFloorPlan::NextSegmentId(const CHmRoomWalls* walls, const CHmPlanEdge* e, const CHmPlanEdge* prev,
                                int prevId)
{
    if (e == prev || e->m_dAngle != prev->m_dAngle)
        return prevId + 1;
    const CHmWall* a = walls ? walls->SafeGetWall(prev->m_nWall) : nullptr;
    const CHmWall* b = walls ? walls->SafeGetWall(e->m_nWall) : nullptr;
    if (!a || !b)
        return prevId;
    if (a->m_dThickness != b->m_dThickness || a->m_bVisible != b->m_bVisible || a->m_bCurved || b->m_bCurved)
        return prevId + 1;
    return prevId;
}

namespace
{
// Smallest y, then smallest x, exact comparisons.
bool IsHigherUp(const CHmPlanVertex* a, const CHmPlanVertex* b)
{
    return a->y < b->y || (a->y == b->y && a->x < b->x);
}

// Pointer to index with open addressing. The room tracing looks up an edge
// at every step; a node-based map costs a cache miss or two per look-up,
// which on a large floor is most of the tracing.
class CPointerIndex
{
public:
    explicit CPointerIndex(size_t count)
    {
        size_t cap = 16;
        int bits = 4;
        while (cap < 2 * count + 1)
        {
            cap <<= 1;
            ++bits;
        }
        m_Keys.assign(cap, nullptr);
        m_Values.assign(cap, -1);
        m_nShift = 64 - bits;
        m_nMask = cap - 1;
    }
    // The table never holds more than the count it was made for; a later
    // value for the same pointer replaces the earlier one.
    void Set(const void* p, int value)
    {
        size_t s = Slot(p);
        while (m_Keys[s] && m_Keys[s] != p)
            s = (s + 1) & m_nMask;
        m_Keys[s] = p;
        m_Values[s] = value;
    }
    int Find(const void* p) const
    {
        for (size_t s = Slot(p); m_Keys[s]; s = (s + 1) & m_nMask)
            if (m_Keys[s] == p)
                return m_Values[s];
        return -1;
    }

private:
    size_t Slot(const void* p) const
    {
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(p) * 0x9E3779B97F4A7C15ull) >> m_nShift);
    }

    std::vector<const void*> m_Keys;
    std::vector<int> m_Values;
    int m_nShift = 60;
    size_t m_nMask = 15;
};

// Position of a start candidate for the heap; a point that is not a number
// would break the heap's order, so it goes last instead.
double HeapCoord(double d)
{
    return std::isnan(d) ? std::numeric_limits<double>::infinity() : d;
}
} // namespace

void CHmFloorPlan::FindRegions(const SHmFloorPlanSource& floor, int unit, bool outlinesOnly)
{
    const CHmRoomWalls* walls = floor.pWalls;
    CHmFloorRegion scratch;

    auto startWalk = [&](CHmPlanVertex* start, CHmPlanEdge* e0) {
        scratch.m_Vertices.clear();
        scratch.m_EdgeWalls.clear();
        scratch.m_SegmentIds.clear();
        scratch.m_Vertices.push_back(start);
        scratch.m_EdgeWalls.push_back(e0->m_nWall);
        scratch.m_SegmentIds.push_back(0);
    };

    // Phase 1: the outside of every connected group. One pass finds each
    // group's top-left vertex; the first in list order wins a full tie.
    std::vector<CHmPlanVertex*> topOf(static_cast<size_t>(std::max(m_nComponentCount, 0)), nullptr);
    for (CHmPlanVertex* v : m_Vertices)
    {
        if (v->m_nComponent < 0 || v->m_nComponent >= m_nComponentCount)
            continue;
        CHmPlanVertex*& best = topOf[static_cast<size_t>(v->m_nComponent)];
        if (!best || IsHigherUp(v, best))
            best = v;
    }
    m_OuterRegions.reserve(m_OuterRegions.size() +
                           static_cast<size_t>(std::count_if(topOf.begin(), topOf.end(), [](const CHmPlanVertex* v) {
                               return v && v->m_nDegree != 0 && !v->m_Edges.empty();
                           })));
    for (CHmPlanVertex* start : topOf)
    {
        if (!start || start->m_nDegree == 0 || start->m_Edges.empty())
            continue;
        CHmPlanEdge* e0 = start->m_Edges.front();
        startWalk(start, e0);
        CHmPlanVertex* next = e0->GetNextVert(start, true);
        CHmPlanEdge* prev = e0;
        int steps = 1;
        for (;;)
        {
            scratch.m_Vertices.push_back(next);
            CHmPlanEdge* e = next->GetNextEdge(prev, false, true);
            if (!e)
                break;
            scratch.m_EdgeWalls.push_back(e->m_nWall);
            scratch.m_SegmentIds.push_back(NextSegmentId(walls, e, prev, scratch.m_SegmentIds.back()));
            next = e->GetNextVert(next, true);
            prev = e;
            ++steps;
            if (e == e0 || next == start)
                break;
        }
        if (steps <= 2)
            continue;
        CHmFloorRegion region;
        region.m_Vertices = scratch.m_Vertices;
        region.m_EdgeWalls = scratch.m_EdgeWalls;
        region.m_SegmentIds = scratch.m_SegmentIds;
        region.m_bOuter = true;
        if (!outlinesOnly)
        {
            region.m_CeilingAppearance = floor.CeilingAppear;
            region.m_WallAppearance = floor.WallExtAppear;
            region.CalculateInnerVertices(walls);
        }
        m_OuterRegions.push_back(std::move(region));
    }

    // Phase 2: what every new room starts with.
    CHmFloorRegion tmpl;
    tmpl.m_bOuter = false;
    tmpl.m_FloorAppearance = floor.FloorAppear;
    tmpl.m_CeilingAppearance = floor.CeilingAppear;
    tmpl.m_WallAppearance = floor.Walls3DAppear;
    if (unit >= 0)
    {
        tmpl.m_BaseMolding.SetDefaultSizeForUnit(unit);
        tmpl.m_CrownMolding.SetDefaultSizeForUnit(unit);
    }

    // Phase 3: the rooms, each started from the top-left free edge side. The
    // heap holds every edge's current start candidate (a stale entry is
    // dropped when it comes up), so that each start costs a logarithm instead
    // of a pass over all edges; ties go to the lower edge index as in a scan.
    // An entry is one integer: the rank of the candidate's position among all
    // edge ends (smallest y, then x; equal positions share a rank) above the
    // edge index, which orders the heap exactly as the positions would while
    // keeping it small enough to stay in cache on a large floor.
    const size_t edgeCount = m_Edges.size();
    // An edge knows its place in the list once the graph is built; a table
    // of the edges is made only should one not.
    bool indexed = true;
    for (size_t i = 0; i < edgeCount && indexed; ++i)
        indexed = m_Edges[i]->m_nIndex == static_cast<int>(i);
    CPointerIndex edgeIdx(indexed ? 0 : edgeCount);
    if (!indexed)
        for (size_t i = 0; i < edgeCount; ++i)
            edgeIdx.Set(m_Edges[i], static_cast<int>(i));

    // The ranks, from the edges' ends sorted by their positions themselves:
    // a sort through pointers to the vertices, with a table to find each
    // vertex once, missed the cache at every step on a large floor.
    std::vector<uint32_t> firstRank(edgeCount), secondRank(edgeCount);
    {
        struct SEnd
        {
            double y, x;
            uint32_t slot;  // twice the edge, and one more for its second end
        };
        std::vector<SEnd> ends;
        ends.reserve(2 * edgeCount);
        for (size_t i = 0; i < edgeCount; ++i)
        {
            const CHmPlanVertex* a = m_Edges[i]->m_pFirst;
            const CHmPlanVertex* b = m_Edges[i]->m_pSecond;
            ends.push_back(SEnd{HeapCoord(a->y), HeapCoord(a->x), static_cast<uint32_t>(2 * i)});
            ends.push_back(SEnd{HeapCoord(b->y), HeapCoord(b->x), static_cast<uint32_t>(2 * i + 1)});
        }
        auto before = [](const SEnd& a, const SEnd& b) { return a.y < b.y || (a.y == b.y && a.x < b.x); };
        std::sort(ends.begin(), ends.end(), before);
        uint32_t rank = 0;
        for (size_t k = 0; k < ends.size(); ++k)
        {
            if (k > 0 && before(ends[k - 1], ends[k]))
                ++rank;
            const size_t edge = ends[k].slot / 2;
            (ends[k].slot % 2 ? secondRank : firstRank)[edge] = rank;
        }
    }

    // Rank of the edge's current candidate, or none when both sides are taken.
    auto candidateRank = [&](size_t idx, uint64_t& rank) {
        const CHmPlanEdge* e = m_Edges[idx];
        if (e->IsUsed(nullptr, false))
            return false;
        rank = e->m_bRightFree ? firstRank[idx] : secondRank[idx];
        return true;
    };
    std::vector<uint64_t> entries;
    entries.reserve(2 * edgeCount);
    std::priority_queue<uint64_t, std::vector<uint64_t>, std::greater<uint64_t>> heap(std::greater<uint64_t>(),
                                                                                      std::move(entries));
    auto push = [&](size_t idx) {
        uint64_t rank = 0;
        if (candidateRank(idx, rank))
            heap.push((rank << 32) | idx);
    };
    for (size_t i = 0; i < edgeCount; ++i)
        push(i);
    auto taken = [&](CHmPlanEdge* e) {
        const int idx = indexed ? e->m_nIndex : edgeIdx.Find(e);
        if (idx >= 0)
            push(static_cast<size_t>(idx));
    };

    // Euler's formula bounds the number of inner faces; rooms are copied
    // whole when the list grows, which on a large floor costs more than the
    // tracing.
    {
        const long long bound = static_cast<long long>(edgeCount) - static_cast<long long>(m_Vertices.size()) +
                                static_cast<long long>(m_nComponentCount);
        if (bound > 0)
            m_Rooms.reserve(m_Rooms.size() + static_cast<size_t>(std::min<long long>(bound, 1 << 24)));
    }

    CHmDPolygon trace;
    while (!heap.empty())
    {
        const uint64_t top = heap.top();
        heap.pop();
        const size_t idx = static_cast<size_t>(top & 0xFFFFFFFFull);
        uint64_t rank = 0;
        if (!candidateRank(idx, rank) || rank != (top >> 32))
            continue;  // stale
        CHmPlanEdge* e0 = m_Edges[idx];
        CHmPlanVertex* start = e0->m_bRightFree ? e0->m_pFirst : e0->m_pSecond;

        startWalk(start, e0);
        trace.Zero();
        trace.m_Points.push_back(start->GetPoint());
        CHmPlanVertex* next = e0->GetNextVert(start, false);
        taken(e0);
        CHmPlanEdge* prev = e0;
        int steps = 1;
        for (;;)
        {
            scratch.m_Vertices.push_back(next);
            trace.m_Points.push_back(next->GetPoint());
            CHmPlanEdge* e = next->GetNextEdge(prev, true, true);
            if (!e)
                break;
            scratch.m_EdgeWalls.push_back(e->m_nWall);
            scratch.m_SegmentIds.push_back(NextSegmentId(walls, e, prev, scratch.m_SegmentIds.back()));
            next = e->GetNextVert(next, false);
            taken(e);
            prev = e;
            ++steps;
            if (next == start)
                break;
        }
        if (steps > 2 && trace.GetArea() > 1e-5)
        {
            if (outlinesOnly)
                m_Rooms.emplace_back();
            else
                m_Rooms.push_back(tmpl);
            CHmFloorRegion& room = m_Rooms.back();
            room.m_Vertices = scratch.m_Vertices;
            room.m_EdgeWalls = scratch.m_EdgeWalls;
            room.m_SegmentIds = scratch.m_SegmentIds;
            if (!outlinesOnly)
                room.CalculateInnerVertices(walls);
        }
    }
}

// ---- Plan queries -------------------------------------------------------------------

double CHmFloorPlan::GetArea() const
{
    double sum = 0.0;
    for (const CHmFloorRegion& r : m_Rooms)
        sum += r.m_InnerPolygon.GetArea();
    return sum;
}

double CHmFloorPlan::GetOuterArea() const
{
    double sum = 0.0;
    for (const CHmFloorRegion& r : m_OuterRegions)
        sum += r.m_OutlinePolygon.GetArea();
    return sum;
}

int CHmFloorPlan::FindRegion(const CHmDPoint& pt) const
{
    int best = -1;
    double bestArea = 0.0;
    for (size_t i = 0; i < m_Rooms.size(); ++i)
    {
        if (!m_Rooms[i].PtInRegion(pt))
            continue;
        const double area = m_Rooms[i].GetAreaWithoutHoles();
        if (best < 0 || area < bestArea)
        {
            best = static_cast<int>(i);
            bestArea = area;
        }
    }
    return best;
}
