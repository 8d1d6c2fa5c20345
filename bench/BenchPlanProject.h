#pragma once

// The benchmarks' large plan: a floor of 10,000 objects of varied kinds on a
// plan that fills a 1920 x 1080 picture at zoom 1, made once in the core's
// project. With `side` 2 the plan is four such plans side by side (40,000
// objects), for the redraw's growth with what exists beside what is shown.
// Furnished, half its objects are what a furnished flat holds beside the
// shapes: library pieces of the symbol families, doors and windows over
// walls, groups of three shapes and angles (the plan view's benchmark).

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "support/GroupMembers.h"

constexpr int kHmBenchPlanObjects = 10000;
constexpr int kHmBenchPlanWidth = 1920, kHmBenchPlanHeight = 1080;

// The benchmark plan's object `i` of a kind, in its place of the plan's
// grid in the tile at (tileX, tileY).
inline CHmPart* HM_BenchNewObject(CHmFloor* floor, int type, int i, double tileX, double tileY)
{
    const int cols = 125;
    const double cell = (kHmBenchPlanWidth - 120.0) / cols;
    CHmPart* p = floor->GetNewObject(nullptr, true);
    p->m_bUsed = true;
    p->m_nType = static_cast<int16_t>(type);
    p->m_dPosX = tileX + (i % cols) * cell + 1;
    p->m_dPosY = tileY + ((i / cols) * 11) % (kHmBenchPlanHeight - 140) + 1;
    p->m_dWidth = 8 + (i * 7) % 6;
    p->m_dHeight = 6 + (i * 5) % 5;
    p->m_dRotation = (i * 37) % 360;
    p->m_clLineColor = 0x202020;
    p->SetFillColor(0x3366CC + (i % 200));
    p->m_sCaption = (i % 3 == 0) ? "~" : "Desk";
    return p;
}

inline CHmAppCore* HM_BenchPlanProject(int side = 1, bool furnished = false)
{
    CHmAppCore* core = HM_GetCore();
    CHmProject* project = core->m_pProject;
    const double planW = kHmBenchPlanWidth - 120, planH = kHmBenchPlanHeight - 120;
    project->m_dWidth = planW * side;
    project->m_dHeight = planH * side;
    CHmFloor* floor = project->GetFloor();
    floor->Reset(project);
    core->m_dZoom = 1.0;
    core->RebuildRoom();
    core->UpdateFloorPlan();
    const int objects = kHmBenchPlanObjects * side * side;
    if (floor->GetPartCount() == objects)
        return core;
    floor->m_Parts.clear();
    floor->m_nPartCount = 0;
    const int shapes[] = {HM_PT_RECTANGLE, HM_PT_CIRCLE, HM_PT_ELLIPSE, HM_PT_HEXAGON, HM_PT_LINE,
                          HM_PT_MEASLINE,  HM_PT_TABLE,  HM_PT_LABEL,   HM_PT_POLYGON, HM_PT_ARROW};
    const int furnishings[] = {HM_PT_RECTANGLE,     HM_PT_LIBRARYOBJECT, HM_PT_CIRCLE,  HM_PT_DOOR,
                               HM_PT_ELLIPSE,       HM_PT_LIBRARYOBJECT, HM_PT_HEXAGON, HM_PT_WINDOW,
                               HM_PT_LINE,          HM_PT_COMPLEX,       HM_PT_MEASLINE, HM_PT_LIBRARYOBJECT,
                               HM_PT_TABLE,         HM_PT_ANGLE,         HM_PT_LABEL,    HM_PT_LIBRARYOBJECT,
                               HM_PT_POLYGON,       HM_PT_DOOR,          HM_PT_ARROW,    HM_PT_LIBRARYOBJECT};
    const int libraryIds[] = {20, 45, 66, 100, 131, 150, 197, 205, 230, 250, 290, 801};
    const int* types = furnished ? furnishings : shapes;
    const int nTypes = furnished ? static_cast<int>(sizeof furnishings / sizeof furnishings[0])
                                 : static_cast<int>(sizeof shapes / sizeof shapes[0]);
    if (furnished)
        for (int t = 0; t < side; ++t)
            for (int row = 1; row <= 4; ++row)
            {
                // Walls across the plan for the doors and windows.
                CHmWall wall;
                const double y = t * planH + planH * row / 5.0;
                wall.Set(10, y, planW * side - 10, y, 0, 12, 250, 250, true, false);
                floor->m_Walls.m_Walls.push_back(wall);
            }
    for (int i = 0; i < objects; ++i)
    {
        const int tile = i / kHmBenchPlanObjects;
        const double tileX = (tile % side) * planW, tileY = (tile / side) * planH;
        CHmPart* p = HM_BenchNewObject(floor, types[i % nTypes], i, tileX, tileY);
        if (p->m_nType == HM_PT_POLYGON)
            p->m_Polygon.m_Points = {CHmDPoint(0, 0), CHmDPoint(1000, 200), CHmDPoint(800, 1000), CHmDPoint(100, 700)};
        if (p->m_nType == HM_PT_TABLE)
            p->SetTableRowsCols(2, 2);
        if (p->m_nType == HM_PT_LIBRARYOBJECT)
            p->m_nLibObjID = libraryIds[(i / nTypes) % 12];
        if (p->m_nType == HM_PT_DOOR || p->m_nType == HM_PT_WINDOW)
        {
            p->m_nSubType = static_cast<int16_t>(i % 4);
            p->m_dZHeight = 200;
        }
        if (p->m_nType == HM_PT_COMPLEX)
            HM_AddGroupMembers(*p);
    }
    if (furnished)
    {
        core->RebuildRoom();
        core->UpdateFloorPlan();
    }
    return core;
}
