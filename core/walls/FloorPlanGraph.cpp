// Building the plan graph from the walls and splitting the edges where they
// cross. The rules are those of a plain pass over every pair of edges in list
// order (the list growing as edges are split); the look-ups below only skip
// pairs and vertices that cannot match, so the graph comes out the same, in
// the same order, without the pass costing the square of the wall count.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "walls/FloorPlan.h"
#include "walls/Walls.h"

namespace
{
// How many edges join each pair of vertices (either way round), for "is
// there an edge joining a and b" without scanning the list. One flat table
// of pairs answers with one probe; a list per vertex in a node-based map
// cost an allocation per vertex and cache misses per look-up.
class CEdgeAdjacency
{
public:
    void Add(const CHmPlanEdge* e) { Change(e->m_pFirst, e->m_pSecond, 1); }
    void Remove(const CHmPlanEdge* e) { Change(e->m_pFirst, e->m_pSecond, -1); }
    bool Joined(const CHmPlanVertex* a, const CHmPlanVertex* b) const
    {
        if (m_Slots.empty())
            return false;
        const Key k = MakeKey(a, b);
        for (size_t s = SlotOf(k); m_Slots[s].used; s = (s + 1) & m_nMask)
            if (m_Slots[s].key.lo == k.lo && m_Slots[s].key.hi == k.hi)
                return m_Slots[s].count > 0;
        return false;
    }

private:
    struct Key
    {
        uintptr_t lo = 0, hi = 0;
    };
    struct Slot
    {
        Key key;
        int count = 0;
        bool used = false;
    };

    static Key MakeKey(const CHmPlanVertex* a, const CHmPlanVertex* b)
    {
        const uintptr_t x = reinterpret_cast<uintptr_t>(a), y = reinterpret_cast<uintptr_t>(b);
        return x < y ? Key{x, y} : Key{y, x};
    }
    size_t SlotOf(const Key& k) const
    {
        const uint64_t h = (static_cast<uint64_t>(k.lo) * 0x9E3779B97F4A7C15ull) ^
                           (static_cast<uint64_t>(k.hi) * 0xC2B2AE3D27D4EB4Full);
        return static_cast<size_t>(h ^ (h >> 29)) & m_nMask;
    }
    void Change(const CHmPlanVertex* a, const CHmPlanVertex* b, int delta)
    {
        if (2 * (m_nUsed + 1) > m_Slots.size())
            Grow();
        const Key k = MakeKey(a, b);
        size_t s = SlotOf(k);
        while (m_Slots[s].used && !(m_Slots[s].key.lo == k.lo && m_Slots[s].key.hi == k.hi))
            s = (s + 1) & m_nMask;
        if (!m_Slots[s].used)
        {
            m_Slots[s].used = true;
            m_Slots[s].key = k;
            ++m_nUsed;
        }
        m_Slots[s].count += delta;
    }
    void Grow()
    {
        std::vector<Slot> old;
        old.swap(m_Slots);
        m_Slots.assign(old.empty() ? 64 : 2 * old.size(), Slot());
        m_nMask = m_Slots.size() - 1;
        m_nUsed = 0;
        for (const Slot& o : old)
        {
            if (!o.used || o.count == 0)
                continue;  // a pair no edge joins any more
            size_t s = SlotOf(o.key);
            while (m_Slots[s].used)
                s = (s + 1) & m_nMask;
            m_Slots[s] = o;
            ++m_nUsed;
        }
    }

    std::vector<Slot> m_Slots;
    size_t m_nMask = 0;
    size_t m_nUsed = 0;
};

// Edges by the grid cells their boxes cover. A box is widened by more than
// the crossing test's tolerance, so two edges the test would call crossing
// always share a cell. Entries left behind when an edge shrinks are filtered
// by the edge's current box.
class CEdgeGrid
{
public:
    static constexpr int64_t kMaxCellsPerEdge = 4096;

    explicit CEdgeGrid(double cell) : m_dCell(cell) {}

    static CHmDRect BoxOf(const CHmPlanEdge* e)
    {
        const double x1 = e->m_pFirst->x, y1 = e->m_pFirst->y;
        const double x2 = e->m_pSecond->x, y2 = e->m_pSecond->y;
        const double len = std::hypot(x2 - x1, y2 - y1);
        const double m = 1e-6 * len + 1e-6;
        return CHmDRect(std::min(x1, x2) - m, std::min(y1, y2) - m, std::max(x1, x2) + m, std::max(y1, y2) + m);
    }

    // An edge that was split lies within its box before: its entries stay
    // where they are, and only the box they are judged by shrinks.
    void Shrink(int idx, const CHmPlanEdge* e) { m_Boxes[static_cast<size_t>(idx)] = BoxOf(e); }
    const CHmDRect& BoxAt(int idx) const { return m_Boxes[static_cast<size_t>(idx)]; }

    static bool Overlaps(const CHmDRect& a, const CHmDRect& b)
    {
        return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
    }

    void Insert(int idx, const CHmPlanEdge* e)
    {
        const CHmDRect box = BoxOf(e);
        if (static_cast<size_t>(idx) >= m_Boxes.size())
            m_Boxes.resize(static_cast<size_t>(idx) + 1);
        m_Boxes[static_cast<size_t>(idx)] = box;
        if (idx <= m_nLast)
            m_bAscending = false;
        m_nLast = idx;
        int64_t x0, y0, x1, y1;
        if (!Range(box, x0, y0, x1, y1))
        {
            m_Wide.push_back(idx);
            return;
        }
        for (int64_t cx = x0; cx <= x1; ++cx)
            for (int64_t cy = y0; cy <= y1; ++cy)
                m_Cells[Key(cx, cy)].push_back(idx);
    }

    // Edges after 'after' whose current box meets the box, ascending, once each.
    void Query(const CHmDRect& box, int after, std::vector<int>& out) const
    {
        out.clear();
        auto take = [&](int idx) {
            if (idx > after && Overlaps(box, m_Boxes[static_cast<size_t>(idx)]))
                out.push_back(idx);
        };
        // Lists hold their edges in ascending order while the edges come in
        // that order (as the plan's do): the edges up to 'after', most of a
        // cell's once the pass has gone by, are skipped without a look.
        auto takeAll = [&](const std::vector<int>& list) {
            auto from = m_bAscending ? std::upper_bound(list.begin(), list.end(), after) : list.begin();
            for (; from != list.end(); ++from)
                take(*from);
        };
        takeAll(m_Wide);
        int64_t x0, y0, x1, y1;
        if (Range(box, x0, y0, x1, y1))
        {
            for (int64_t cx = x0; cx <= x1; ++cx)
                for (int64_t cy = y0; cy <= y1; ++cy)
                {
                    auto it = m_Cells.find(Key(cx, cy));
                    if (it != m_Cells.end())
                        takeAll(it->second);
                }
        }
        else
        {
            // A query box too wide for cells: every edge is a candidate.
            for (size_t idx = 0; idx < m_Boxes.size(); ++idx)
                take(static_cast<int>(idx));
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }

private:
    bool Range(const CHmDRect& box, int64_t& x0, int64_t& y0, int64_t& x1, int64_t& y1) const
    {
        const double fx0 = std::floor(box.left / m_dCell), fx1 = std::floor(box.right / m_dCell);
        const double fy0 = std::floor(box.top / m_dCell), fy1 = std::floor(box.bottom / m_dCell);
        // Also false for NaN.
        if (!(std::abs(fx0) < 1e12 && std::abs(fx1) < 1e12 && std::abs(fy0) < 1e12 && std::abs(fy1) < 1e12))
            return false;
        x0 = static_cast<int64_t>(fx0);
        x1 = static_cast<int64_t>(fx1);
        y0 = static_cast<int64_t>(fy0);
        y1 = static_cast<int64_t>(fy1);
        return (x1 - x0 + 1) * (y1 - y0 + 1) <= kMaxCellsPerEdge;
    }
    static uint64_t Key(int64_t cx, int64_t cy)
    {
        const uint64_t ux = static_cast<uint64_t>(cx);
        const uint64_t uy = static_cast<uint64_t>(cy);
        return ux * 0x9E3779B97F4A7C15ull ^ (uy + 0x632BE59BD9B4E019ull + (ux << 6) + (ux >> 2));
    }

    double m_dCell;
    std::unordered_map<uint64_t, std::vector<int>> m_Cells;
    std::vector<int> m_Wide;  // edges too long or not finite for cells
    std::vector<CHmDRect> m_Boxes;
    int m_nLast = -1;           // the edge inserted last
    bool m_bAscending = true;   // every edge inserted after those before it
};

// About the mean edge length, but no more than three times the spacing the
// edges would have if spread evenly over their bounds (each side taken as at
// least that length), so that a few long walls across the floor do not put
// every edge into one cell. The spacing is of the area rather than of its
// longer side: a floor twice as tall as it is wide, with the same walls per
// area, gets the same cells, and its graph costs as much per edge.
double ChooseCellSize(const std::vector<CHmPlanEdge*>& edges)
{
    double sum = 0.0;
    size_t n = 0;
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    for (const CHmPlanEdge* e : edges)
    {
        const CHmPlanVertex* a = e->m_pFirst;
        const CHmPlanVertex* b = e->m_pSecond;
        const double len = std::hypot(b->x - a->x, b->y - a->y);
        if (!std::isfinite(len))
            continue;
        if (n == 0)
        {
            minX = maxX = a->x;
            minY = maxY = a->y;
        }
        minX = std::min({minX, a->x, b->x});
        maxX = std::max({maxX, a->x, b->x});
        minY = std::min({minY, a->y, b->y});
        maxY = std::max({maxY, a->y, b->y});
        sum += len;
        ++n;
    }
    if (n == 0)
        return 1.0;
    double cell = sum / static_cast<double>(n);
    const double area = std::max(maxX - minX, cell) * std::max(maxY - minY, cell);
    const double spread = 3.0 * std::sqrt(area / static_cast<double>(n));
    if (spread > 0.0)
        cell = std::min(cell, spread);
    return std::isfinite(cell) && cell > 1e-3 ? cell : 1e-3;
}
} // namespace

void CHmFloorPlan::FindWallIntersections(const CHmRoomWalls* walls)
{
    if (!walls)
        return;
    CEdgeAdjacency adjacency;
    m_VertexIndex.Reserve(2 * walls->m_Walls.size());
    for (size_t i = 0; i < walls->m_Walls.size(); ++i)
    {
        const CHmWall& w = walls->m_Walls[i];
        if (!(w.m_dLength > 0.0))
            continue;
        CHmPlanVertex* a = AddVertex(m_Vertices, w.m_Start.x, w.m_Start.y);
        CHmPlanVertex* b = AddVertex(m_Vertices, w.m_End.x, w.m_End.y);
        if (a == b || adjacency.Joined(a, b))
            continue;
        auto* e = new CHmPlanEdge(a, b, w.m_dAngle, static_cast<int>(i));
        adjacency.Add(e);
        m_Edges.push_back(e);
    }
    CreatePlanarGraph(m_Vertices, m_Edges);
    for (size_t k = 0; k < m_Edges.size(); ++k)
    {
        CHmPlanEdge* e = m_Edges[k];
        e->m_nIndex = static_cast<int>(k);
        e->m_pFirst->AddEdge(e, e->m_dAngle);
        e->m_pSecond->AddEdge(e, e->m_dAngle + 180.0);
    }
}

bool CHmFloorPlan::EdgeCrossing(const CHmDPoint& p1, const CHmDPoint& p2, const CHmDPoint& p3, const CHmDPoint& p4,
                                CHmDPoint& x)
{
    double t = 0.0, u = 0.0;
    if (!DblFindInter(p1, p2, p3, p4, t, u))
        return false;
    if (!(-1e-7 < t && t - 1.0 < 1e-7 && -1e-7 < u && u - 1.0 < 1e-7))
        return false;
    x = p1 * (1.0 - t) + p2 * t;
    DblRound2(x.x);
    DblRound2(x.y);
    return true;
}

int CHmFloorPlan::CreatePlanarGraph(std::vector<CHmPlanVertex*>& vertices, std::vector<CHmPlanEdge*>& edges)
{
    CEdgeAdjacency adjacency;
    CEdgeGrid grid(ChooseCellSize(edges));
    for (size_t i = 0; i < edges.size(); ++i)
    {
        adjacency.Add(edges[i]);
        grid.Insert(static_cast<int>(i), edges[i]);
    }

    // Splits edge idx at w: the piece from w to its old second vertex is
    // appended, the edge itself now ends at w.
    auto split = [&](int idx, CHmPlanVertex* w) {
        CHmPlanEdge* e = edges[static_cast<size_t>(idx)];
        auto* piece = new CHmPlanEdge(w, e->m_pSecond, e->m_dAngle, e->m_nWall);
        const int pieceIdx = static_cast<int>(edges.size());
        edges.push_back(piece);
        adjacency.Add(piece);
        grid.Insert(pieceIdx, piece);
        adjacency.Remove(e);
        e->m_pSecond = w;
        adjacency.Add(e);
        grid.Shrink(idx, e);
    };

    // The edges after i whose boxes meet i's, ascending. A split only
    // shrinks boxes and appends pieces, so after one the candidates still to
    // come are those left whose boxes still meet i's, and then the new pieces
    // that do: what a fresh look-up in the grid would give, without one.
    int crossings = 0;
    std::vector<int> cands, kept;
    for (size_t i = 0; i < edges.size(); ++i)
    {
        const int ii = static_cast<int>(i);
        grid.Query(CEdgeGrid::BoxOf(edges[i]), ii, cands);
        size_t ci = 0;
        size_t known = edges.size();  // edges the candidates were chosen from
        bool dirty = false;
        for (;;)
        {
            if (dirty)
            {
                const CHmDRect box = CEdgeGrid::BoxOf(edges[i]);
                kept.clear();
                for (size_t k = ci; k < cands.size(); ++k)
                    if (CEdgeGrid::Overlaps(box, grid.BoxAt(cands[k])))
                        kept.push_back(cands[k]);
                for (size_t k = known; k < edges.size(); ++k)
                    if (CEdgeGrid::Overlaps(box, grid.BoxAt(static_cast<int>(k))))
                        kept.push_back(static_cast<int>(k));
                known = edges.size();
                cands.swap(kept);
                ci = 0;
                dirty = false;
            }
            if (ci >= cands.size())
                break;
            const int j = cands[ci++];
            CHmPlanEdge* ei = edges[i];
            CHmPlanEdge* ej = edges[static_cast<size_t>(j)];
            const CHmDPoint p1 = ei->m_pFirst->GetPoint(), p2 = ei->m_pSecond->GetPoint();
            const CHmDPoint p3 = ej->m_pFirst->GetPoint(), p4 = ej->m_pSecond->GetPoint();
            CHmDPoint x;
            if (!EdgeCrossing(p1, p2, p3, p4, x))
                continue;
            ++crossings;
            // The crossing's vertex, found or made once for both edges: a
            // second look-up would find the same one.
            CHmPlanVertex* w = nullptr;
            if (x != p1 && x != p2)
            {
                w = AddVertex(vertices, x.x, x.y);
                if (w != ei->m_pFirst && w != ei->m_pSecond && !adjacency.Joined(w, ei->m_pSecond))
                {
                    split(ii, w);
                    dirty = true;
                }
            }
            if (x != p3 && x != p4)
            {
                if (!w)
                    w = AddVertex(vertices, x.x, x.y);
                if (w != ej->m_pFirst && w != ej->m_pSecond && !adjacency.Joined(w, ej->m_pSecond))
                {
                    split(j, w);
                    dirty = true;
                }
            }
        }
    }
    return crossings;
}
