#pragma once

// The wall benchmarks' floor: rows of short separate walls, 100 per row, so
// that nothing crosses and the editor's activation has nothing to cut, with
// the wall editor open on it at zoom 1.

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "editors/WallEditor.h"
#include "walls/FloorPlan.h"

inline void HM_BenchWallFloor(CHmAppCore* core, int walls)
{
    if (core->GetActiveEditor())
        core->DeactivateActiveEditor(true, true);
    CHmProject* project = core->m_pProject;
    CHmFloor* floor = project->GetFloor();
    floor->m_Parts.clear();
    floor->m_nPartCount = 0;
    floor->m_Walls.m_Walls.clear();
    floor->m_Walls.m_bBasicRect = false;
    for (int i = 0; i < walls; ++i)
    {
        const double x = (i % 100) * 50.0, y = (i / 100) * 40.0;
        floor->m_Walls.GetNewWall(nullptr)->Set(x, y, x + 40.0, y, 1, 10, 265, 265, true, false);
    }
    project->m_dWidth = 5000.0;
    project->m_dHeight = (walls / 100 + 1) * 40.0;
    floor->m_Walls.RebuildWalls();
    core->m_dZoom = 1.0;
    core->m_bMainWndReady = true;
    core->RebuildRoom();
    core->m_pFloorPlan->CreatePlan(floor, project->m_nUnit);
    core->ActivateWallEditor(true, false, false);
}
