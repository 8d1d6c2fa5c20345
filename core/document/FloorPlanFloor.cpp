// The entries that take a floor of the project: they only gather what the
// plan reads of it.

#include "walls/FloorPlan.h"

#include "document/Floor.h"
#include "walls/RegionWallColors.h"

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
        if (floor && (outer || surface == CHmFloorRegion::SURFACE_WALLS))
            HM_ChangeRegionAppearances(floor->m_Walls, r, &from);
    }
}
