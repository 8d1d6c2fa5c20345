/*
 * Finds which side of a wall faces a region of the plan and reads or writes the appearance index
 * kept for that side. Recolouring, filling gaps and converting room colours all work edge by edge
 * around a region on top of that side look-up. The indexes point into the wall set's shared
 * appearance table, which grows through AddFindAppearance. A plan must match the walls by index,
 * so the conversion has it traced again after cutting and after sorting.
 */
#include "walls/RegionWallColors.h"

#include "walls/FloorPlan.h"
#include "walls/PlanGraphWalls.h"
#include "walls/Walls.h"

#include <algorithm>
#include <utility>
#include <vector>

int HM_GetRegionWallSide(const CHmRoomWalls* walls, const CHmFloorRegion* region, unsigned long edge)
{
    if (!walls || !region || region->m_Vertices.size() < 2 || edge >= region->m_Vertices.size())
        return -1;
    const CHmWall* wall = walls->SafeGetWall(region->GetEdgeWall(static_cast<int>(edge)));
    const CHmPlanVertex* a = region->m_Vertices[edge];
    // The last edge closes the ring: with four vertices, edge 3 runs from vertex 3 back to vertex
    // 0.
    const CHmPlanVertex* b = region->m_Vertices[(edge + 1) % region->m_Vertices.size()];
    if (!wall || !a || !b)
        return -1;
    // Room boundaries keep the room on their right, outer boundaries keep the
    // outside on their left; side A lies right of a wall's own direction. The
    // direction is compared rather than the wall's start with the vertex, so
    // that a wall not yet cut at the plan's vertices answers too.
    const double dot = (b->x - a->x) * (wall->m_End.x - wall->m_Start.x) +
                       (b->y - a->y) * (wall->m_End.y - wall->m_Start.y);
    // A room edge from (0, 0) to (100, 0) on a wall drawn the same way gives dot 10000, so the
    // room lies on side A and the result is 1. An outer region walking the same way gets 0.
    const bool along = dot > 0.0;
    return along != region->m_bOuter ? 1 : 0;
}

int HM_GetRegionWallAppearance(CHmRoomWalls* walls, const CHmFloorRegion* region, unsigned long edge)
{
    const int side = HM_GetRegionWallSide(walls, region, edge);
    // A valid side also proves that the region and the wall exist, so the wall is used below
    // without another test. The index returned can itself be negative, so a caller that must tell
    // a bare side from an invalid edge asks for the side too.
    if (side < 0)
        return -1;
    const CHmWall* wall = walls->SafeGetWall(region->GetEdgeWall(static_cast<int>(edge)));
    return side == 1 ? wall->m_nAppear2 : wall->m_nAppear1;
}

void HM_AssignRegionColorsToWalls(CHmRoomWalls& walls, const CHmAppearance& outerDefault,
                                   const std::function<void(CHmFloorPlan&)>& buildPlan)
{
    if (walls.m_Walls.empty())
        return;
    CHmFloorPlan plan;
    buildPlan(plan);
    HM_SplitWallsToEdges(walls, plan);
    // Cutting appends and drops walls, so the first plan's wall indexes no longer fit; colours
    // written through it would land on other walls.
    buildPlan(plan);

    for (const CHmFloorRegion& room : plan.m_Rooms)
    {
        const int look = walls.AddFindAppearance(&room.m_WallAppearance);
        for (unsigned long e = 0; e < room.m_Vertices.size(); ++e)
            HM_SetRegionWallAppearance(walls, room, e, look);
    }
    const bool sideWithout = std::any_of(walls.m_Walls.begin(), walls.m_Walls.end(),
                                         [](const CHmWall& w) { return w.m_nAppear1 < 0 || w.m_nAppear2 < 0; });
    if (sideWithout)
    {
        const int outside = walls.AddFindAppearance(&outerDefault);
        for (CHmWall& w : walls.m_Walls)
        {
            if (w.m_nAppear1 < 0)
                w.m_nAppear1 = outside;
            if (w.m_nAppear2 < 0)
                w.m_nAppear2 = outside;
        }
    }

    walls.RemoveUnusedAppearances();
    HM_SortWalls(walls);
    walls.RebuildWalls();
    // Sorting renumbered the walls: the snap segments follow a plan of the
    // sorted walls.
    buildPlan(plan);
    walls.ResetSnapSegments(&plan);
}

void HM_ChangeRegionAppearances(CHmRoomWalls& walls, const CHmFloorRegion& region, const CHmAppearance* old)
{
    // Copied first: old may be an entry of the table that the look-up grows.
    const bool hasOld = old != nullptr;
    const CHmAppearance from = hasOld ? *old : CHmAppearance();
    int look = -1;
    // Taken before the look-up can add an entry. A side that already got the new index would read
    // as unset on a second visit and simply get the same index again.
    const int count = static_cast<int>(walls.m_Appearances.size());
    for (unsigned long e = 0; e < region.m_Vertices.size(); ++e)
    {
        const int current = HM_GetRegionWallAppearance(&walls, &region, e);
        if (HM_GetRegionWallSide(&walls, &region, e) < 0)
            continue;
        const bool none = current < 0 || current >= count;
        if (!none && !(hasOld && walls.m_Appearances[static_cast<size_t>(current)] == from))
            continue;
        // Looked up at the first side that needs it, so a region with nothing to change adds no
        // entry to the table.
        if (look < 0)
            look = walls.AddFindAppearance(&region.m_WallAppearance);
        HM_SetRegionWallAppearance(walls, region, e, look);
    }
}

void HM_FillMissingWallAppearances(CHmRoomWalls& walls, const CHmFloorPlan& plan)
{
    auto fillRegion = [&walls](const CHmFloorRegion& region) {
        const unsigned long n = region.m_Vertices.size();
        int fallback = -1;
        for (unsigned long j = 0; j < n; ++j)
        {
            if (HM_GetRegionWallSide(&walls, &region, j) < 0 || HM_GetRegionWallAppearance(&walls, &region, j) >= 0)
                continue;
            int chosen = fallback;
            if (chosen < 0)
            {
                int remembered = -1;
                // Sides filled earlier in this walk count as well. With segment ids 0, 0, 1, 1 and
                // appearances -1, 3, 5, -1, edge 0 takes 3 from edge 1, and edge 3 takes 5 from
                // edge 2 although edges 0 and 1 are seen first.
                for (unsigned long k = 0; k < n && chosen < 0; ++k)
                {
                    if (k == j)
                        continue;
                    const int index = HM_GetRegionWallAppearance(&walls, &region, k);
                    if (index < 0)
                        continue;
                    const bool sameRun = j < region.m_SegmentIds.size() && k < region.m_SegmentIds.size() &&
                                         region.m_SegmentIds[j] == region.m_SegmentIds[k];
                    if (sameRun)
                        chosen = index;
                    else
                        remembered = index;
                }
                if (chosen < 0)
                    chosen = remembered;
                // Reached when no other side of the region has an appearance. The result is kept
                // in fallback, so the region's remaining bare edges skip the search.
                if (chosen < 0)
                    chosen = fallback = walls.AddFindAppearance(&region.m_WallAppearance);
            }
            HM_SetRegionWallAppearance(walls, region, j, chosen);
        }
    };
    for (const CHmFloorRegion& room : plan.m_Rooms)
        fillRegion(room);
    for (const CHmFloorRegion& outer : plan.m_OuterRegions)
        fillRegion(outer);
    walls.RemoveUnusedAppearances();
}

void HM_SetRegionWallAppearance(CHmRoomWalls& walls, const CHmFloorRegion& region, unsigned long edge, int index)
{
    const int side = HM_GetRegionWallSide(&walls, &region, edge);
    CHmWall* wall = walls.SafeGetWall(region.GetEdgeWall(static_cast<int>(edge)));
    if (side < 0 || !wall)
        return;
    (side == 1 ? wall->m_nAppear2 : wall->m_nAppear1) = index;
}
