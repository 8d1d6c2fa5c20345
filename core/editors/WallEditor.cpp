#include "editors/WallEditor.h"

#include "document/Floor.h"
#include "walls/FloorPlan.h"
#include "walls/Walls.h"

#include <cmath>

int CHmWallEditor::GetRegionWallSide(const CHmRoomWalls* walls, const CHmFloorRegion* room, unsigned long edge)
{
    if (!walls || !room || room->m_Vertices.size() < 2 || edge >= room->m_Vertices.size())
        return -1;
    const CHmWall* wall = walls->SafeGetWall(room->GetEdgeWall((int)edge));
    if (!wall)
        return -1;
    const CHmPlanVertex* a = room->m_Vertices[edge];
    const CHmPlanVertex* b = room->m_Vertices[(edge + 1) % room->m_Vertices.size()];
    if (!a || !b)
        return -1;
    // A point just beside the middle of the edge, on side A of the wall: when
    // it lies in the room, side A faces the room.
    const CHmDPoint mid((a->x + b->x) / 2.0, (a->y + b->y) / 2.0);
    const double step = std::max(wall->m_dThickness, 0.01);
    const CHmDPoint sideA(mid.x - wall->m_dSin * step, mid.y + wall->m_dCos * step);
    const CHmDPoint sideB(mid.x + wall->m_dSin * step, mid.y - wall->m_dCos * step);
    if (room->PtInRegion(sideA))
        return 1;
    if (room->PtInRegion(sideB))
        return 0;
    return -1;
}

int CHmWallEditor::GetRegionWallAppearance(CHmRoomWalls* walls, const CHmFloorRegion* room, unsigned long edge)
{
    const int side = GetRegionWallSide(walls, room, edge);
    if (side < 0)
        return -1;
    const CHmWall* wall = walls->SafeGetWall(room->GetEdgeWall((int)edge));
    return side == 1 ? wall->m_nAppear2 : wall->m_nAppear1;
}

void CHmWallEditor::AssignRegionColorsToWalls(CHmFloor* floor)
{
    if (!floor || floor->m_Walls.m_Walls.empty())
        return;
    CHmRoomWalls& walls = floor->m_Walls;
    walls.RebuildWalls();
    CHmFloorPlan plan;
    SHmFloorPlanSource source;
    floor->FillPlanSource(source);
    plan.CreatePlan(source, -1);
    const int outside = walls.AddFindAppearance(&floor->m_WallExtAppear);
    for (CHmWall& wall : walls.m_Walls)
    {
        wall.m_nAppear1 = outside;
        wall.m_nAppear2 = outside;
    }
    for (const CHmFloorRegion& room : plan.m_Rooms)
    {
        const int look = walls.AddFindAppearance(&room.m_WallAppearance);
        for (unsigned long e = 0; e < room.m_Vertices.size(); ++e)
        {
            const int side = GetRegionWallSide(&walls, &room, e);
            CHmWall* wall = walls.SafeGetWall(room.GetEdgeWall((int)e));
            if (side < 0 || !wall)
                continue;
            (side == 1 ? wall->m_nAppear2 : wall->m_nAppear1) = look;
        }
    }
    walls.RemoveUnusedAppearances();
    walls.RebuildWalls();
}
