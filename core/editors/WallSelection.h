#pragma once

// The handles of the wall editor: one on every vertex of the floor's wall
// graph, coloured by how many walls meet there; resize and rotation handles
// of rectangular floor openings and vertex handles of polygon openings; the
// two control points of every curved wall. The set only collects and picks
// handles; the wall editor applies the drags itself.

#include "objects/PartSel.h"

class CHmFloor;
class CHmFloorPlan;

class CHmWallSelection : public CHmSelectionHolder
{
public:
    CHmWallSelection() = default;

    // Rebuilds all handles from the floor's walls and openings and the plan's vertices.
    void Collect(CHmFloor* floor, CHmFloorPlan* plan, double zoom);
    // Draws the handles as DrawToHdc does, each run of plain circles of one
    // colour in one call, which a context may draw faster.
    void Draw(CHmDC* dc, int dx, int dy) const;
    // The editor applies the drags; this set changes nothing.
    bool OnMouseMove(CHmFloor* floor, double x, double y, double zoom, EHmEventSource source) { return false; }
};
