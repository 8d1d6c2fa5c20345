/*
 * Links the wall editor to the code that keeps wall appearances in step with the rooms. Most
 * methods check their pointers and pass the work to HM_ functions or to the floor.
 * UpdateWallAppearances chooses between a full assignment and filling gaps.
 */
#include "editors/WallEditor.h"

#include "document/Floor.h"
#include "walls/FloorPlan.h"
#include "walls/RegionWallColors.h"
#include "walls/Walls.h"

int CHmWallEditor::GetRegionWallSide(const CHmRoomWalls* walls, const CHmFloorRegion* region, unsigned long edge)
{
    return HM_GetRegionWallSide(walls, region, edge);
}

int CHmWallEditor::GetRegionWallAppearance(CHmRoomWalls* walls, const CHmFloorRegion* region, unsigned long edge)
{
    return HM_GetRegionWallAppearance(walls, region, edge);
}

bool CHmWallEditor::AssignRegionColorsToWalls(CHmFloor* floor)
{
    if (floor)
        floor->AssignRegionColorsToWalls();
    return true;
}

CHmAppearance* CHmWallEditor::GetRegionWallAppearancePtr(CHmRoomWalls* walls, const CHmFloorRegion* region,
                                                         unsigned long edge)
{
    // The lookup runs before the null test, so it also receives a null walls. The returned pointer
    // leads into m_Appearances and is lost when that vector grows.
    const int index = HM_GetRegionWallAppearance(walls, region, edge);
    if (!walls || index < 0 || index >= static_cast<int>(walls->m_Appearances.size()))
        return nullptr;
    return &walls->m_Appearances[static_cast<size_t>(index)];
}

void CHmWallEditor::SetRegionWallAppearance(CHmRoomWalls* walls, const CHmFloorRegion* region, unsigned long edge,
                                            int index)
{
    if (walls && region)
        HM_SetRegionWallAppearance(*walls, *region, edge, index);
}

bool CHmWallEditor::ChangeRegionAppearances(CHmFloor* floor, CHmFloorRegion* region, CHmAppearance* old)
{
    if (floor && region)
        HM_ChangeRegionAppearances(floor->m_Walls, *region, old);
    // True is returned even when nothing was done, so it does not report a change.
    return true;
}

bool CHmWallEditor::UpdateWallAppearances(CHmFloor* floor, CHmFloorPlan* plan)
{
    if (!floor || !plan)
        return false;
    // An empty table calls for the full assignment, which can cut walls; the plan is therefore
    // created again from the new walls.
    if (floor->m_Walls.m_Appearances.empty())
    {
        AssignRegionColorsToWalls(floor);
        plan->CreatePlan(floor, -1);
        return true;
    }
    HM_FillMissingWallAppearances(floor->m_Walls, *plan);
    return false;
}
