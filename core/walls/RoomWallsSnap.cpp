// Snap segment ids: walls with equal ids form one straight run along which
// wall objects may slide across the joints.

#include "walls/Walls.h"

#include "walls/FloorPlan.h"

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace
{
// Wall ends by the cell of the points' equality tolerance that they lie in:
// two points equal within it lie in the same cell or in neighbouring ones.
// Ends too far out to number their cell are kept apart and always tried.
class CWallEndIndex
{
public:
    void Add(const CHmDPoint& p, int wall)
    {
        int64_t cx = 0, cy = 0;
        if (Cell(p, cx, cy))
            m_Cells[Key(cx, cy)].push_back(wall);
        else if (std::isfinite(p.x) && std::isfinite(p.y))
            m_Far.push_back(wall);
    }
    // Latest first: f answers true when it needs no earlier wall of the list.
    template <class F> void ForEachNear(const CHmDPoint& p, F&& f) const
    {
        Latest(m_Far, f);
        int64_t cx = 0, cy = 0;
        if (!Cell(p, cx, cy))
            return;
        for (int64_t dx = -1; dx <= 1; ++dx)
            for (int64_t dy = -1; dy <= 1; ++dy)
            {
                const auto found = m_Cells.find(Key(cx + dx, cy + dy));
                if (found != m_Cells.end())
                    Latest(found->second, f);
            }
    }

private:
    template <class F> static void Latest(const std::vector<int>& walls, F& f)
    {
        for (auto it = walls.rbegin(); it != walls.rend(); ++it)
            if (f(*it))
                return;
    }
    static constexpr double kCell = 1e-7; // the tolerance of CHmDPoint's equality
    static constexpr double kFar = 1e11;  // beyond this a cell number would not fit
    static bool Cell(const CHmDPoint& p, int64_t& cx, int64_t& cy)
    {
        if (!(std::fabs(p.x) < kFar) || !(std::fabs(p.y) < kFar))
            return false;
        cx = static_cast<int64_t>(std::floor(p.x / kCell));
        cy = static_cast<int64_t>(std::floor(p.y / kCell));
        return true;
    }
    static uint64_t Key(int64_t cx, int64_t cy)
    {
        // Cell numbers stay below 2^61 in size; mixed into one word, a rare
        // collision only puts another cell's walls among those tried.
        return static_cast<uint64_t>(cx) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(cy);
    }
    std::unordered_map<uint64_t, std::vector<int>> m_Cells;
    std::vector<int> m_Far;
};
} // namespace

void CHmRoomWalls::ResetSnapSegments(CHmFloorPlan* plan)
{
    for (CHmWall& w : m_Walls)
        w.m_nSnapSegment = 0;

    // A wall between two rooms gets an id mixed from both rooms' ids. The
    // mixing is meant to wrap around 32 bits, so it is done unsigned.
    if (plan)
    {
        const uint32_t n = static_cast<uint32_t>(m_Walls.size());
        const uint32_t rooms = static_cast<uint32_t>(plan->m_Rooms.size());
        const uint32_t m = rooms * (n + 1u);
        for (uint32_t r = 0; r < rooms; ++r)
        {
            const CHmFloorRegion& room = plan->m_Rooms[r];
            const size_t edges = std::min(room.m_EdgeWalls.size(), room.m_SegmentIds.size());
            for (size_t k = 0; k < edges; ++k)
            {
                CHmWall* w = SafeGetWall(room.m_EdgeWalls[k]);
                if (!w)
                    continue;
                const uint32_t id = r * (n + 1u) + static_cast<uint32_t>(room.m_SegmentIds[k]) + n;
                const uint32_t old = static_cast<uint32_t>(w->m_nSnapSegment);
                w->m_nSnapSegment = static_cast<int>(old == 0u ? id : old + id * m);
            }
        }
    }

    // A wall runs on from an earlier one that ends where it starts or starts
    // where it ends, with the same direction and thickness; of several, the
    // latest counts. The earlier walls' ends are looked up by position.
    CWallEndIndex ends, starts;
    for (int i = 0; i < GetWallCount(); ++i)
    {
        CHmWall& wi = m_Walls[i];
        if (wi.m_nSnapSegment != 0 || !wi.m_bVisible || wi.m_bCurved)
            continue;
        int latest = -1;
        // True once the wall is found or is no later than the one found.
        auto consider = [&](int j, const CHmDPoint& end, const CHmDPoint& at) {
            if (j <= latest)
                return true;
            const CHmWall& wj = m_Walls[j];
            if (end == at && std::fabs(wj.m_dAngle - wi.m_dAngle) < 1e-7 &&
                std::fabs(wj.m_dThickness - wi.m_dThickness) < 1e-7)
            {
                latest = j;
                return true;
            }
            return false;
        };
        ends.ForEachNear(wi.m_Start, [&](int j) { return consider(j, m_Walls[j].m_End, wi.m_Start); });
        starts.ForEachNear(wi.m_End, [&](int j) { return consider(j, m_Walls[j].m_Start, wi.m_End); });
        wi.m_nSnapSegment = latest >= 0 ? m_Walls[latest].m_nSnapSegment : i;
        ends.Add(wi.m_End, i);
        starts.Add(wi.m_Start, i);
    }
}
