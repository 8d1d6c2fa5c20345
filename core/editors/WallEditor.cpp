#include "editors/WallEditor.h"

#include "document/Floor.h"
#include "walls/FloorPlan.h"
#include "walls/RegionWallColors.h"

int CHmWallEditor::GetRegionWallSide(const CHmRoomWalls* walls, const CHmFloorRegion* region, unsigned long edge)
{
    return HM_GetRegionWallSide(walls, region, edge);
}

int CHmWallEditor::GetRegionWallAppearance(CHmRoomWalls* walls, const CHmFloorRegion* region, unsigned long edge)
{
    return HM_GetRegionWallAppearance(walls, region, edge);
}

void CHmWallEditor::AssignRegionColorsToWalls(CHmFloor* floor)
{
    if (floor)
        floor->AssignRegionColorsToWalls();
}
