#pragma once

// The wall editor. Only the operations that the floor's loader and its
// statistics call live here so far; the interactive editor joins them.

class CHmFloor;
class CHmFloorRegion;
class CHmRoomWalls;

class CHmWallEditor
{
public:
    // Files of version 499 and older kept wall looks per room only. This cuts
    // the floor's walls where the room plan has vertices on them (so that each
    // wall side borders at most one room), gives each side that faces a room
    // that room's wall appearance and the floor's outer-wall default to every
    // side still without one, then sorts the walls and rebuilds their joints
    // and snap segments.
    static void AssignRegionColorsToWalls(CHmFloor* floor);
    // The appearance index of the side of the edge's wall that faces the
    // region; -1 when the region, the edge or its wall does not exist.
    static int GetRegionWallAppearance(CHmRoomWalls* walls, const CHmFloorRegion* region, unsigned long edge);
    // Which side of the edge's wall faces the region: 1 side A (the wall's
    // second appearance), 0 side B (its first), -1 when invalid.
    static int GetRegionWallSide(const CHmRoomWalls* walls, const CHmFloorRegion* region, unsigned long edge);
};
