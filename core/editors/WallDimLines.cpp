// Dimension lines that measure walls: ordinary dimension-line objects of the
// floor, laid along a wall and coloured for the room they lie in.

#include <cmath>

#include "editors/WallEditor.h"

#include "document/Floor.h"
#include "foundation/Options.h"
#include "foundation/Units.h"
#include "graphics/GdiMinus.h"
#include "objects/Parts.h"
#include "walls/FloorPlan.h"
#include "walls/Walls.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

} // namespace

double CHmWallEditor::GetDefaultMeasLineWidth(double baseZoom, int unit)
{
    const CHmOptions* options = HM_GetOptions();
    // In centimetres the option is in pixels at 100 %.
    if (options->nDefMeasLineWidthUnit == 1)
        return baseZoom > 0.0 ? options->dDefMeasLineWidth / baseZoom : options->dDefMeasLineWidth;
    return CHmUnits::ConvertLength(options->dDefMeasLineWidth,
                                   static_cast<CHmUnits::EUnit>(options->nDefMeasLineWidthUnit),
                                   static_cast<CHmUnits::EUnit>(unit));
}

int CHmWallEditor::AddDimLine(CHmFloor* floor, const CHmString& caption, int wall, int kind, double baseZoom,
                              int unit)
{
    if (!floor)
        return -1;
    int index = -1;
    CHmPart* line = floor->GetNewObject(&index, true);
    line->m_nType = 10;
    line->m_sCaption = caption;
    line->m_nAttachedWall = wall;
    line->m_nAppTag = kind;
    line->m_dWidth = GetDefaultMeasLineWidth(baseZoom, unit);
    line->m_clLineColor = 0;
    if (const CHmWall* w = floor->m_Walls.SafeGetWall(wall))
        line->m_dWallRotation = w->m_dAngle;
    line->m_bUsed = true;
    for (int i = 0; i < floor->m_Layers.GetLayerCount(); ++i)
        if (floor->m_Layers.IsLayerVisible(i))
            line->m_nLayer = i;
    return index;
}

void CHmWallEditor::RepositionDimLine(CHmPart* line, CHmFloor* floor, CHmFloorPlan* plan, bool referenceSide,
                                      bool innerEdge)
{
    if (!line || !floor)
        return;
    CHmWall* wall = floor->m_Walls.SafeGetWall(line->m_nAttachedWall);
    if (!wall)
        return;
    const double a = wall->m_dAngle;
    line->m_dHeight = wall->m_dLength;
    double rotation = std::fmod(a - 90.0, 360.0);
    if (rotation < 0.0)
        rotation += 360.0;
    line->m_dRotation = rotation;
    CHmDPoint start = wall->m_Start;
    if (innerEdge && plan)
    {
        CHmDPoint first, second;
        if (plan->FindInnerEdgeForWall(line->m_nAttachedWall, wall, &first, &second))
        {
            start = first;
            line->m_dHeight = first.Distance(second);
        }
    }
    const double w = line->m_dWidth;
    const double t = wall->m_dThickness;
    double d = 0.0;
    switch (wall->m_nAlignment)
    {
    case CHmWall::ALIGN_SIDE_B:
        d = referenceSide ? 1.25 * w : -t - 0.25 * w;
        break;
    case CHmWall::ALIGN_CENTER:
        d = 0.5 * t + w;
        break;
    case CHmWall::ALIGN_SIDE_A:
        d = referenceSide ? -0.25 * w : t + 1.25 * w;
        break;
    default:
        d = 0.0;
        break;
    }
    const double rad = a * kPi / 180.0;
    line->m_dPosX = start.x - std::sin(rad) * d;
    line->m_dPosY = start.y + std::cos(rad) * d;
    line->InvalidateCache();
    UpdateDimLineColor(line, floor, plan);
}

void CHmWallEditor::UpdateDimLineColor(CHmPart* line, CHmFloor*, CHmFloorPlan* plan)
{
    if (!line)
        return;
    CHmDPoint corners[4];
    line->GetRect(corners, 1.0);
    const CHmDPoint centre((corners[0].x + corners[2].x) / 2.0, (corners[0].y + corners[2].y) / 2.0);
    unsigned colour = 0;
    if (plan)
        for (const CHmFloorRegion& room : plan->m_Rooms)
            if (room.PtInRegion(centre))
            {
                if (GMGetIntensity(room.m_FloorAppearance.m_Material1.m_nColor) <= 60)
                    colour = 0xFFFFFF;
                break;
            }
    line->m_clLineColor = colour;
    line->m_clTextColor = colour;
}
