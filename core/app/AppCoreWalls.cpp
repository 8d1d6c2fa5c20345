// The wall editor's plan-graph operations: the wall work is the walls
// floor's; rebuilding the rooms afterwards needs the core.

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "editors/WallEditor.h"
#include "walls/FloorPlan.h"
#include "walls/PlanGraphWalls.h"

// The splitting, connecting and sorting are done by the HM_ functions on the floor's walls; these
// methods guard the input and, on request, bring the rest up to date in a fixed order: walls, then
// the plan made from them, then the core's rooms. Splitting and connecting return false and
// rebuild nothing when no wall changed.
bool CHmWallEditor::SplitWallsToEdges(CHmFloor* floor, CHmFloorPlan* plan, bool rebuild)
{
    if (!floor || !plan || floor->m_Walls.m_Walls.empty() || plan->m_Edges.empty())
        return false;
    const bool changed = HM_SplitWallsToEdges(floor->m_Walls, *plan);
    if (rebuild && changed)
    {
        floor->m_Walls.RebuildWalls();
        plan->CreatePlan(floor, -1);
        HM_GetCore()->RebuildRoom();
    }
    return changed;
}

bool CHmWallEditor::ConnectEdgesToWalls(CHmFloor* floor, CHmFloorPlan* plan, bool rebuild, int degree,
                                        std::vector<CHmDPoint>* points)
{
    if (!floor || !plan || floor->m_Walls.m_Walls.empty() || plan->m_Edges.empty())
        return false;
    if (!HM_ConnectEdgesToWalls(floor->m_Walls, *plan, degree, points))
        return false;
    if (rebuild)
    {
        floor->m_Walls.RebuildWalls();
        // Sorted without a rebuild of its own, as the plan is created right after from the sorted
        // walls.
        SortWalls(floor, plan, false);
        plan->CreatePlan(floor, -1);
        HM_GetCore()->RebuildRoom();
    }
    return true;
}

void CHmWallEditor::SortWalls(CHmFloor* floor, CHmFloorPlan* plan, bool rebuild)
{
    if (!floor)
        return;
    HM_SortWalls(floor->m_Walls);
    if (rebuild && plan)
    {
        plan->CreatePlan(floor, -1);
        CHmAppCore* core = HM_GetCore();
        // Rooms are rebuilt only if this is the current floor of the core's project.
        if (core->m_pProject && core->m_pProject->GetFloor() == floor)
            core->RebuildRoom();
    }
}
