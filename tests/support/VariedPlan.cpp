#include "support/VariedPlan.h"

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "objects/Parts.h"

void HM_FillVariedPlan(CHmAppCore* core, int width, int height, int count, bool everyKind)
{
    CHmProject* project = core->m_pProject;
    project->m_dWidth = width - 120;
    project->m_dHeight = height - 120;
    CHmFloor* floor = project->GetFloor();
    floor->Reset(project);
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
        p->m_dPosX = (i % 30) * 26.0 + 1;
        p->m_dPosY = (i / 30) * (everyKind ? 20.0 : 23.0) + 1;
        p->m_dWidth = 6 + (i * 7) % 40;
        p->m_dHeight = 5 + (i * 5) % 30;
        p->m_dRotation = (i % 4 == 0) ? 0 : (i * 37) % 360;
        p->m_clLineColor = 0x202020;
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
