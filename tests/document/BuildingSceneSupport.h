#pragma once

// The two-rooms project of the building tests and a scene written from it in
// the order the scene writer uses: prototypes, the ground, then per floor
// the room floors, the two wall bands, the ceilings and the objects.

#include <string>

#include "BuildingX3dSupport.h"
#include "document/VEProject.h"
#include "walls/FloorPlan.h"
#include "walls/Terrain.h"

namespace vellomar_building_test
{

inline CHmString TwoRoomsFixture() { return CHmString(VELLOMAR_TEST_DATA) + "/project-two-rooms.vep"; }

// What the core does after opening a project: joints rebuilt, objects
// snapped to their walls again (neither is stored).
inline void PrepareOpened(CHmProject& project)
{
    project.RebuildAllFloorsWalls();
    for (CHmFloor* floor : project.m_Floors) {
        CHmFloorPlan plan;
        plan.CreatePlan(floor, project.m_nUnit);
        floor->ResetWallSnapSegments(&plan);
        floor->ResnapAllParts(&plan);
    }
}

// The body of the scene (no X3D header).
inline std::string BuildingSceneBody(CHmProject& project, SHm3DExportPars pars)
{
    MemoryScene protos, body;
    pars.pFile = protos.File();
    for (CHmFloor* floor : project.m_Floors)
        for (CHmPart& part : floor->m_Parts)
            if (part.m_bUsed)
                part.WriteVRMLProto(&pars);
    pars.pFile = body.File();
    std::vector<double> bases;
    for (size_t i = 0; i < project.m_Floors.size(); ++i)
        bases.push_back(project.GetFloorZOffset(static_cast<int>(i)) * pars.dScale);
    const double top =
        (project.GetFloorZOffset(static_cast<int>(project.m_Floors.size()) - 1) +
         project.m_Floors.back()->m_Walls.GetMaxWallZHeight()) * pars.dScale;
    project.m_Terrain.ExportToVRML(&pars, &project, bases, top);
    for (size_t i = 0; i < project.m_Floors.size(); ++i) {
        CHmFloor* floor = project.m_Floors[i];
        CHmFloorPlan plan;
        plan.CreatePlan(floor, project.m_nUnit);
        CHmWrlProtosGenerator::WriteText(&pars, CHmString().sprintf("<Transform translation=\"0 %.3f 0\">\n", bases[i]));
        plan.ExportFloorToVRML(&pars, floor);
        floor->m_Walls.ExportToVRML(&pars, floor, true, false, floor->m_dFloorThickness, 0, true, true);
        floor->m_Walls.ExportToVRML(&pars, floor, true, false, floor->m_dFloorThickness, 0, true, false);
        CHmRoomWalls* above = i + 1 < project.m_Floors.size() ? &project.m_Floors[i + 1]->m_Walls : nullptr;
        plan.ExportCeilingToVRML(&pars, floor, above);
        for (CHmPart& part : floor->m_Parts)
            if (part.m_bUsed)
                part.ExportToVRML(&pars, &floor->m_Walls, nullptr, 0, 0);
        CHmWrlProtosGenerator::WriteText(&pars, "</Transform>\n");
    }
    return protos.Text() + body.Text();
}

} // namespace vellomar_building_test
