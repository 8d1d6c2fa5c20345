#pragma once

// The wall editor. Only the two operations that the floor's loader and its
// statistics call live here so far; the interactive editor joins them.

class CHmFloor;
class CHmFloorRegion;
class CHmRoomWalls;

class CHmWallEditor
{
public:
    // Gives each wall side that faces a room that room's wall appearance and
    // the floor's outer-wall default to every other side, then rebuilds the
    // walls. Files of version 499 and older kept wall looks per room only.
    static void AssignRegionColorsToWalls(CHmFloor* floor);
    // The appearance index of the side of the edge's wall that faces the
    // room; -1 when the edge or its wall does not exist.
    static int GetRegionWallAppearance(CHmRoomWalls* walls, const CHmFloorRegion* room, unsigned long edge);
    // 1 when side A of the edge's wall faces the room, 0 for side B, -1 when invalid.
    static int GetRegionWallSide(const CHmRoomWalls* walls, const CHmFloorRegion* room, unsigned long edge);
};
