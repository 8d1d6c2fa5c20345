/*
 * Keeps walls, holes and room definitions in one object and makes plans from them. SetWalls
 * replaces the wall list and normally rebuilds the joints; Build then gives the plan a source that
 * points at the object's own walls and definitions, so a change to either shows in the next Build.
 * HmTestCycle copies a region's vertices out as points that can be compared.
 */
#pragma once

// Building small floors for the room detection tests: walls by their ends,
// joints rebuilt, and the plan made from them.

#include <initializer_list>
#include <vector>

#include "walls/FloorPlan.h"
#include "walls/Walls.h"

struct SHmTestWall
{
    double x1, y1, x2, y2;
    double thickness = 10.0;
    bool visible = true;
};

class CHmTestFloor
{
public:
    CHmRoomWalls walls;
    CHmFloorPlanDef definitions;

    CHmTestFloor() = default;
    CHmTestFloor(std::initializer_list<SHmTestWall> list) { SetWalls(list); }

    void SetWalls(const std::vector<SHmTestWall>& list, bool rebuildJoints = true)
    {
        // Holes and definitions set before stay. AddWall called on its own does not rebuild the
        // joints.
        walls.m_Walls.clear();
        for (const SHmTestWall& w : list)
            AddWall(w);
        if (rebuildJoints)
            walls.RebuildWalls();
    }

    CHmWall* AddWall(const SHmTestWall& w)
    {
        CHmWall* wall = walls.GetNewWall(nullptr);
        wall->Set(w.x1, w.y1, w.x2, w.y2, CHmWall::ALIGN_CENTER, w.thickness, 250.0, 250.0, w.visible, false);
        return wall;
    }

    void AddRectHole(double x, double y, double w, double h)
    {
        CHmHoleInFloor hole;
        hole.m_nType = CHmHoleInFloor::TYPE_RECTANGLE;
        hole.m_Pos = CHmDPoint(x, y);
        hole.m_dWidth = w;
        hole.m_dHeight = h;
        walls.m_Holes.push_back(hole);
    }

    SHmFloorPlanSource Source()
    {
        SHmFloorPlanSource s;
        s.pWalls = &walls;
        s.pDefinitions = &definitions;
        return s;
    }

    void Build(CHmFloorPlan& plan, int unit = -1) { plan.CreatePlan(Source(), unit); }
};

// Centred walls along the four sides of an axis rectangle.
inline std::vector<SHmTestWall> HmTestRectWalls(double x0, double y0, double x1, double y1, double t = 10.0)
{
    // By index: top, right, bottom, left. Bottom and left start at x0 and y0, so the walls do not
    // follow one another round the rectangle.
    return {{x0, y0, x1, y0, t}, {x1, y0, x1, y1, t}, {x0, y1, x1, y1, t}, {x0, y0, x0, y1, t}};
}

inline std::vector<CHmDPoint> HmTestCycle(const CHmFloorRegion& r)
{
    std::vector<CHmDPoint> out;
    for (const CHmPlanVertex* v : r.m_Vertices)
        out.push_back(v->GetPoint());
    return out;
}
