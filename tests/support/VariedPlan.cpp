/*
 * Builds test plans by plain arithmetic on each object's index, with no random numbers, so the
 * same arguments set the same values on each run. HM_FillVariedPlan sets the plan's size and
 * resets the floor before it adds objects. HM_AddVariedFurnishings reads that size and adds walls
 * and parts to the floor as it stands, so it has to come second. Both finish by rebuilding the
 * rooms and updating the floor plan.
 */
#include "support/VariedPlan.h"
#include "support/GroupMembers.h"

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "objects/Parts.h"

#include <algorithm>
#include <cmath>

void HM_FillVariedPlan(CHmAppCore* core, int width, int height, int count, bool everyKind)
{
    CHmProject* project = core->m_pProject;
    project->m_dWidth = width - 120;
    project->m_dHeight = height - 120;
    CHmFloor* floor = project->GetFloor();
    floor->Reset(project);
    // The order counts: without everyKind the first twelve entries are used, which leaves out the
    // last three. A kind added in front of them would change the smaller plan too.
    const int types[] = {HM_PT_RECTANGLE, HM_PT_CIRCLE,   HM_PT_ELLIPSE, HM_PT_HEXAGON,      HM_PT_LINE,
                         HM_PT_MEASLINE,  HM_PT_TABLE,    HM_PT_LABEL,   HM_PT_POLYGON,      HM_PT_ARROW,
                         HM_PT_ANGLE,     HM_PT_TRIANGLE, HM_PT_OCTAGON, HM_PT_ENTRTRIANGLE, HM_PT_POLYLINE};
    const int nTypes = everyKind ? static_cast<int>(sizeof types / sizeof types[0]) : 12;
    const char* const captions[] = {"~", "Desk", "A caption far too long for its box", "Shelf\nwith two lines", "",
                                    "%WIDTH% x %LENGTH%"};
    const int nCaptions = everyKind ? static_cast<int>(sizeof captions / sizeof captions[0]) : 5;
    for (int i = 0; i < count; ++i)
    {
        CHmPart* p = floor->GetNewObject(nullptr, true);
        p->m_bUsed = true;
        p->m_nType = static_cast<int16_t>(types[i % nTypes]);
        // Thirty objects to a row: object 31 stands in column 1 of row 1, at x 27 and y 21, or y
        // 24 without everyKind.
        p->m_dPosX = (i % 30) * 26.0 + 1;
        p->m_dPosY = (i / 30) * (everyKind ? 20.0 : 23.0) + 1;
        p->m_dWidth = 6 + (i * 7) % 40;
        p->m_dHeight = 5 + (i * 5) % 30;
        // Every fourth object stays upright; the others turn by steps of 37 wrapped at 360, so
        // object 10 gets 10.
        p->m_dRotation = (i % 4 == 0) ? 0 : (i * 37) % 360;
        p->m_clLineColor = 0x202020;
        // The sum carries: from i % 200 = 52 on, the low byte 0xCC runs over into the middle one,
        // giving 0x336700.
        p->SetFillColor(0x3366CC + (i % 200));
        p->m_clTextColor = 0x101010;
        p->m_sCaption = captions[i % nCaptions];
        if (p->m_nType == HM_PT_POLYGON)
            p->m_Polygon.m_Points = {CHmDPoint(0, 0), CHmDPoint(1000, 200), CHmDPoint(800, 1000), CHmDPoint(100, 700)};
        if (p->m_nType == HM_PT_TABLE)
            p->SetTableRowsCols(2, 2);
    }
    core->RebuildRoom();
    core->UpdateFloorPlan();
}

void HM_AddVariedFurnishings(CHmAppCore* core, int count)
{
    CHmProject* project = core->m_pProject;
    CHmFloor* floor = project->GetFloor();
    const double w = project->m_dWidth, h = project->m_dHeight;
    // Walls across the plan for the doors and windows to sit in.
    for (int row = 1; row <= 3; ++row)
    {
        CHmWall wall;
        // On a plan 480 high the walls lie at 120, 240 and 360.
        const double y = h * row / 4.0;
        wall.Set(10, y, w - 10, y, 0, 12, 250, 250, true, false);
        floor->m_Walls.m_Walls.push_back(wall);
    }
    const int kinds[] = {HM_PT_DOOR, HM_PT_WINDOW, HM_PT_LIBRARYOBJECT, HM_PT_COMPLEX, HM_PT_ANGLE,
                         HM_PT_LIBRARYOBJECT, HM_PT_COMPASS, HM_PT_LIBRARYOBJECT};
    const int libraryIds[] = {20, 45, 66, 100, 131, 150, 197, 205, 230, 250, 290, 801};
    const char* const captions[] = {"Door", "", "Armchair with a long caption", "Group", "~"};
    const int nKinds = static_cast<int>(sizeof kinds / sizeof kinds[0]);
    const int nIds = static_cast<int>(sizeof libraryIds / sizeof libraryIds[0]);
    for (int i = 0; i < count; ++i)
    {
        CHmPart* p = floor->GetNewObject(nullptr, true);
        p->m_bUsed = true;
        p->m_nType = static_cast<int16_t>(kinds[i % nKinds]);
        // Wraps steps of 53 into the plan: at width 680, object 12 gives 643, which wraps at 620
        // to 23, so x is 28. The floor of 1.0 keeps the divisor above zero on a tiny plan, where
        // fmod would give NaN.
        p->m_dPosX = std::fmod(i * 53.0 + 7, std::max(w - 60, 1.0)) + 5;
        p->m_dPosY = std::fmod(i * 37.0 + 3, std::max(h - 60, 1.0)) + 5;
        p->m_dWidth = 20 + (i * 7) % 40;
        p->m_dHeight = 12 + (i * 5) % 30;
        p->m_dZHeight = 80 + (i * 11) % 120;
        p->m_dRotation = (i % 3 == 0) ? 0 : (i * 41) % 360;
        p->m_clLineColor = 0x303030;
        p->SetFillColor(0x66AA33 + (i % 100));
        p->m_clTextColor = 0x101010;
        p->m_sCaption = captions[i % 5];
        // Picked by the object's own index, not by a count of library pieces: object 2 gets 66,
        // object 5 gets 150.
        if (p->m_nType == HM_PT_LIBRARYOBJECT)
            p->m_nLibObjID = libraryIds[i % nIds];
        if (p->m_nType == HM_PT_DOOR || p->m_nType == HM_PT_WINDOW)
        {
            p->m_nSubType = i % 4;
            p->m_dThickness = 4;
            p->m_bDoorframe = i % 2 == 0;
        }
        if (p->m_nType == HM_PT_COMPLEX)
            HM_AddGroupMembers(*p);
    }
    core->RebuildRoom();
    core->UpdateFloorPlan();
}
