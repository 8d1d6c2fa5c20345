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
// Sets the index of the side of the edge's wall that faces the region;
// nothing for an invalid region, edge or wall.
void HM_SetRegionWallAppearance(CHmRoomWalls& walls, const CHmFloorRegion& region, unsigned long edge, int index);
// Files of version 499 and older kept wall looks per room only. This cuts the
// walls where the room plan has vertices on them (so that each wall side
// borders at most one room), gives each side that faces a room that room's
// wall appearance and outerDefault to every side still without one, then
// sorts the walls and rebuilds their joints and snap segments. buildPlan
// traces the plan of the walls as they are at the moment of the call.
void HM_AssignRegionColorsToWalls(CHmRoomWalls& walls, const CHmAppearance& outerDefault,
                                  const std::function<void(CHmFloorPlan&)>& buildPlan);

// Every side facing the region that has no valid appearance, or one equal to
// old (when given), takes the region's wall appearance.
void HM_ChangeRegionAppearances(CHmRoomWalls& walls, const CHmFloorRegion& region, const CHmAppearance* old);
// Sides without an appearance take one from their region: a side of the same
// straight run first, then the last other side of the region that has one,
// then the region's own wall appearance. Rooms go before outer regions.
// Appearances no side uses any more are dropped and the sides renumbered.
void HM_FillMissingWallAppearances(CHmRoomWalls& walls, const CHmFloorPlan& plan);
