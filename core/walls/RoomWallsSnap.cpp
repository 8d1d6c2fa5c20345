// Snap segment ids: walls with equal ids form one straight run along which
// wall objects may slide across the joints.

#include "walls/Walls.h"

#include "walls/FloorPlan.h"

#include <cmath>
#include <algorithm>
#include <cstdint>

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

    std::vector<int> earlier;
    for (int i = 0; i < GetWallCount(); ++i)
    {
        CHmWall& wi = m_Walls[i];
        if (wi.m_nSnapSegment != 0 || !wi.m_bVisible || wi.m_bCurved)
            continue;
        bool matched = false;
        for (int j : earlier)
        {
            const CHmWall& wj = m_Walls[j];
            if ((wj.m_End == wi.m_Start || wj.m_Start == wi.m_End) && std::fabs(wj.m_dAngle - wi.m_dAngle) < 1e-7 &&
                std::fabs(wj.m_dThickness - wi.m_dThickness) < 1e-7)
            {
                wi.m_nSnapSegment = wj.m_nSnapSegment;
                matched = true;
            }
        }
        earlier.push_back(i);
        if (!matched)
            wi.m_nSnapSegment = i;
    }
}
