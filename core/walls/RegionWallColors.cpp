#include "walls/RegionWallColors.h"

#include "walls/FloorPlan.h"
#include "walls/Walls.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
// Cuts every straight wall at the plan vertices that lie inside it, so that
// afterwards one wall is one plan edge. The first piece keeps the wall's
// index, the others are appended; heights follow the wall's slope.
void SplitWallsAtPlanVertices(CHmRoomWalls& walls, const CHmFloorPlan& plan)
{
    const int count = walls.GetWallCount();
    std::vector<std::vector<CHmDPoint>> onWall(static_cast<size_t>(count));
    for (const CHmPlanEdge* e : plan.m_Edges)
        if (e && e->m_nWall >= 0 && e->m_nWall < count)
        {
            onWall[static_cast<size_t>(e->m_nWall)].push_back(e->m_pFirst->GetPoint());
            onWall[static_cast<size_t>(e->m_nWall)].push_back(e->m_pSecond->GetPoint());
        }
    for (int i = 0; i < count; ++i)
    {
        const CHmWall& w = walls.m_Walls[static_cast<size_t>(i)];
        // The plan follows a curved wall only by its chord: a vertex there is
        // not a point of the curve, so cutting it would bend the wall.
        if (w.m_bCurved || w.m_Start == w.m_End)
            continue;
        std::vector<std::pair<double, CHmDPoint>> cuts;
        for (const CHmDPoint& p : onWall[static_cast<size_t>(i)])
        {
            if (p == w.m_Start || p == w.m_End)
                continue;
            const double t = (p.x - w.m_Start.x) * w.m_dProjX + (p.y - w.m_Start.y) * w.m_dProjY;
            if (t > 0.0 && t < 1.0)
                cuts.emplace_back(t, p);
        }
        // Farthest first: each cut then lies on what is left of wall i.
        std::sort(cuts.begin(), cuts.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        cuts.erase(
            std::unique(cuts.begin(), cuts.end(), [](const auto& a, const auto& b) { return a.second == b.second; }),
            cuts.end());
        double end = 1.0; // where wall i now ends, as a fraction of the uncut wall
        for (const auto& [t, p] : cuts)
        {
            walls.SplitWallAtPoint(i, t / end, &p);
            end = t;
        }
    }
}

void SetSideAppearance(CHmRoomWalls& walls, const CHmFloorRegion& region, unsigned long edge, int index)
{
    const int side = HM_GetRegionWallSide(&walls, &region, edge);
    CHmWall* wall = walls.SafeGetWall(region.GetEdgeWall(static_cast<int>(edge)));
    if (side < 0 || !wall)
        return;
    (side == 1 ? wall->m_nAppear2 : wall->m_nAppear1) = index;
}

// Exact comparisons: walls equal in all three keys keep no particular order.
void SortWalls(CHmRoomWalls& walls)
{
    std::sort(walls.m_Walls.begin(), walls.m_Walls.end(),
              [](const CHmWall& a, const CHmWall& b)
              {
                  if (a.m_Start.y != b.m_Start.y)
                      return a.m_Start.y < b.m_Start.y;
                  if (a.m_Start.x != b.m_Start.x)
                      return a.m_Start.x < b.m_Start.x;
                  return a.m_End.y < b.m_End.y;
              });
}
} // namespace

int HM_GetRegionWallSide(const CHmRoomWalls* walls, const CHmFloorRegion* region, unsigned long edge)
{
    if (!walls || !region || region->m_Vertices.size() < 2 || edge >= region->m_Vertices.size())
        return -1;
    const CHmWall* wall = walls->SafeGetWall(region->GetEdgeWall(static_cast<int>(edge)));
    const CHmPlanVertex* a = region->m_Vertices[edge];
    const CHmPlanVertex* b = region->m_Vertices[(edge + 1) % region->m_Vertices.size()];
    if (!wall || !a || !b)
        return -1;
    // Room boundaries keep the room on their right, outer boundaries keep the
    // outside on their left; side A lies right of a wall's own direction. The
    // direction is compared rather than the wall's start with the vertex, so
    // that a wall not yet cut at the plan's vertices answers too.
    const double dot =
        (b->x - a->x) * (wall->m_End.x - wall->m_Start.x) + (b->y - a->y) * (wall->m_End.y - wall->m_Start.y);
    const bool along = dot > 0.0;
    return along != region->m_bOuter ? 1 : 0;
}

int HM_GetRegionWallAppearance(CHmRoomWalls* walls, const CHmFloorRegion* region, unsigned long edge)
{
    const int side = HM_GetRegionWallSide(walls, region, edge);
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
    SplitWallsAtPlanVertices(walls, plan);
    buildPlan(plan);

    for (const CHmFloorRegion& room : plan.m_Rooms)
    {
        const int look = walls.AddFindAppearance(&room.m_WallAppearance);
        for (unsigned long e = 0; e < room.m_Vertices.size(); ++e)
            SetSideAppearance(walls, room, e, look);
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
    SortWalls(walls);
    walls.RebuildWalls();
    // Sorting renumbered the walls: the snap segments follow a plan of the
    // sorted walls.
    buildPlan(plan);
    walls.ResetSnapSegments(&plan);
}
