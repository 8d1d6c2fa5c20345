// The entries that take a floor of the project: they only gather what the
// plan reads of it.

#include "walls/FloorPlan.h"

#include "document/Floor.h"

void CHmFloorPlan::CreatePlan(CHmFloor* floor, int unit)
{
    if (!floor)
    {
        Reset();
        return;
    }
    SHmFloorPlanSource source;
    floor->FillPlanSource(source);
    CreatePlan(source, unit);
}

void CHmFloorPlan::UpdateAllRegionPolygons(CHmFloor* floor)
{
    if (floor)
        UpdateAllRegionPolygons(&floor->m_Walls);
}

// ---- Surfaces of all rooms ----------------------------------------------------------

namespace
{
// The appearance slot of the side of the edge's wall that faces the region.
// Rooms lie right of their boundary on the screen, the outside of an outer
// region left of it; side A of a wall lies right of its own direction.
int& FacingSide(CHmWall& wall, const CHmPlanVertex* a, const CHmPlanVertex* b, bool outer)
{
    const double along = (b->x - a->x) * wall.m_dCos + (b->y - a->y) * wall.m_dSin;
    const bool sideA = (along > 0.0) != outer;
    return sideA ? wall.m_nAppear2 : wall.m_nAppear1;
}

// Every wall side facing the region that had no appearance or the old one
// takes the region's wall appearance. This is what the wall editor does when
// a region's walls change; it lives here until the editor offers it.
void ChangeFacingWallSides(CHmFloor* floor, const CHmFloorRegion& region, const CHmAppearance& oldApp)
{
    if (!floor)
        return;
    CHmRoomWalls& walls = floor->m_Walls;
    const size_t n = region.m_Vertices.size();
    for (size_t k = 0; k < n; ++k)
    {
        CHmWall* wall = walls.SafeGetWall(region.GetEdgeWall(static_cast<int>(k)));
        const CHmPlanVertex* a = region.m_Vertices[k];
        const CHmPlanVertex* b = region.m_Vertices[(k + 1) % n];
        if (!wall || !a || !b)
            continue;
        int& slot = FacingSide(*wall, a, b, region.m_bOuter);
        const bool none = slot < 0 || slot >= static_cast<int>(walls.m_Appearances.size());
        if (none || walls.m_Appearances[static_cast<size_t>(slot)] == oldApp)
            slot = walls.AddFindAppearance(&region.m_WallAppearance);
    }
}
} // namespace

void CHmFloorPlan::ChangeSurfaceAppearace(CHmFloor* floor, CHmAppearance* newApp, CHmAppearance* oldApp,
                                          CHmFloorRegion::ESurface surface)
{
    if (!newApp || !oldApp)
        return;
    // Both may point into a region of this plan: compare and copy from copies.
    const CHmAppearance from = *oldApp;
    const CHmAppearance to = *newApp;
    const bool outer = surface == CHmFloorRegion::SURFACE_OUTER_WALLS;
    for (CHmFloorRegion& r : outer ? m_OuterRegions : m_Rooms)
    {
        CHmAppearance& look = r.GetSurfaceAppearance(surface);
        if (look != from)
            continue;
        look = to;
        if (outer || surface == CHmFloorRegion::SURFACE_WALLS)
            ChangeFacingWallSides(floor, r, from);
    }
}
