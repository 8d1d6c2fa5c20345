#pragma once

// Keeping a floor's walls in step with its plan graph: while walls are edited
// every wall is cut at the plan vertices on it, so that one wall is one plan
// edge; collinear neighbours are joined again where walls are removed or a
// floor is copied. The wall editor offers these under its own names with the
// rebuilding of the plan and rooms around them.

#include <vector>

#include "foundation/Decimal.h"

class CHmFloorPlan;
class CHmRoomWalls;
class CHmWall;

// The piece of a straight wall between two points of its line, as
// HM_SplitWallsToEdges makes it: ends ordered as walls keep them, heights
// following the wall's slope, joints left unset.
CHmWall HM_WallPiece(const CHmWall& wall, CHmDPoint a, CHmDPoint b);

// Cuts each straight wall into the pieces the plan's edges make of it (the
// first piece keeps the wall's index, the others are appended, heights follow
// the uncut wall's slope) and drops walls of zero length. The plan must have
// been built from these walls. True when anything changed.
bool HM_SplitWallsToEdges(CHmRoomWalls& walls, const CHmFloorPlan& plan);

// Joins pairs of walls that meet at a plan vertex in one straight line (within
// one degree) with the same thickness, alignment, offset, side looks and one
// slope of heights. degree > 0 takes only vertices with exactly that many
// edges; points, when given, only vertices at those positions. The plan's
// edges are moved onto the joined wall, but its wall indexes are stale
// afterwards. True when a pair was joined.
bool HM_ConnectEdgesToWalls(CHmRoomWalls& walls, CHmFloorPlan& plan, int degree,
                            const std::vector<CHmDPoint>* points);

// Canonical order: by start y, then start x, then end y (not stable).
void HM_SortWalls(CHmRoomWalls& walls);
