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
