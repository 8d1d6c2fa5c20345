#pragma once

// Which wall side faces which room, and the old files' step that turns room
// wall colours into wall-side colours. The wall editor offers these under its
// own names; the floor's loader and statistics call them directly.

#include <functional>

class CHmAppearance;
class CHmFloorPlan;
class CHmFloorRegion;
class CHmRoomWalls;

// Which side of the edge's wall faces the region: 1 side A (the wall's second
// appearance), 0 side B (its first), -1 when invalid.
int HM_GetRegionWallSide(const CHmRoomWalls* walls, const CHmFloorRegion* region, unsigned long edge);
// The appearance index of the side of the edge's wall that faces the region;
// -1 when the region, the edge or its wall does not exist.
int HM_GetRegionWallAppearance(CHmRoomWalls* walls, const CHmFloorRegion* region, unsigned long edge);
// Files of version 499 and older kept wall looks per room only. This cuts the
// walls where the room plan has vertices on them (so that each wall side
// borders at most one room), gives each side that faces a room that room's
// wall appearance and outerDefault to every side still without one, then
// sorts the walls and rebuilds their joints and snap segments. buildPlan
// traces the plan of the walls as they are at the moment of the call.
void HM_AssignRegionColorsToWalls(CHmRoomWalls& walls, const CHmAppearance& outerDefault,
                                  const std::function<void(CHmFloorPlan&)>& buildPlan);
