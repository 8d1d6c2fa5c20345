// Dimension lines that measure walls: ordinary dimension-line objects of the
// floor, laid along a wall and coloured for the room they lie in.

#include <algorithm>
#include <cmath>

#include "editors/WallEditor.h"

#include "document/Floor.h"
#include "document/VEProject.h"
#include "foundation/CoreState.h"
#include "foundation/Options.h"
#include "foundation/Units.h"
#include "graphics/GdiMinus.h"
#include "objects/Parts.h"
#include "walls/FloorPlan.h"
#include "walls/Walls.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Lengths below this are treated as zero: dividing by them would write
// infinities or NaN into the project.
constexpr double kTinyLength = 1e-7;

// Both overloads round in place through the current project's SubUnitCorrection; without a project
// the value stays as it was.
void RoundToProject(CHmDPoint& point)
{
    if (const CHmProject* project = HM_GetCoreState()->m_pProject)
        project->SubUnitCorrection(point.x, point.y, eHmDblPlain);
}

void RoundToProject(double& value)
{
    if (const CHmProject* project = HM_GetCoreState()->m_pProject)
        project->SubUnitCorrection(value, eHmDblPlain);
}

// The end of a dimension line: its start moved by its length along its own
// y axis.
CHmDPoint DimLineEnd(const CHmPart& line)
{
    // RepositionDimLine stores the wall's angle less 90 degrees as the line's rotation; that
    // quarter turn makes the line's y axis run along the wall.
    CHmDPoint along(0.0, line.m_dHeight);
    along.Rotate(line.m_dRotation);
    return CHmDPoint(line.m_dPosX, line.m_dPosY) + along;
}

// A new dimension object of the wall, appended on the floor's last visible
// layer; null without a floor.
CHmPart* AddWallLinkedPart(CHmFloor* floor, int type, const CHmString& caption, int wall, int kind, int& index)
{
    index = -1;
    if (!floor)
        return nullptr;
    // The pointer holds only until the next append to the floor's objects; the index is what a
    // caller can keep.
    CHmPart* part = floor->GetNewObject(&index, true);
    part->m_nType = static_cast<int16_t>(type);
    part->m_sCaption = caption;
    part->m_nAttachedWall = wall;
    part->m_nAppTag = kind;
    part->m_clLineColor = 0;
    if (const CHmWall* w = floor->m_Walls.SafeGetWall(wall))
        part->m_dWallRotation = w->m_dAngle;
    part->m_bUsed = true;
    // There is no break, so a later visible layer replaces an earlier one: of layers 0 to 3 with 3
    // hidden, layer 2 is taken. When none is visible, the layer set by GetNewObject stays.
    for (int i = 0; i < floor->m_Layers.GetLayerCount(); ++i)
        if (floor->m_Layers.IsLayerVisible(i))
            part->m_nLayer = i;
    return part;
}

} // namespace

double CHmWallEditor::GetDefaultMeasLineWidth(double baseZoom, int unit)
{
    // With unit setting 1 the option is divided by the zoom, so a width of 4 at baseZoom 2 gives
    // 2. A zoom near zero or negative leaves the option undivided. Other settings go through
    // ConvertLength and ignore the zoom.
    const CHmOptions* options = HM_GetOptions();
    // In centimetres the option is in pixels at 100 %.
    if (options->nDefMeasLineWidthUnit == 1)
        return baseZoom >= kTinyLength ? options->dDefMeasLineWidth / baseZoom : options->dDefMeasLineWidth;
    return CHmUnits::ConvertLength(options->dDefMeasLineWidth,
                                   static_cast<CHmUnits::EUnit>(options->nDefMeasLineWidthUnit),
                                   static_cast<CHmUnits::EUnit>(unit));
}

int CHmWallEditor::AddDimLine(CHmFloor* floor, const CHmString& caption, int wall, int kind, double baseZoom,
                              int unit)
{
    int index = -1;
    // Only the width is set here, and it has to come first: RepositionDimLine derives the distance
    // from the wall from it. Without a floor no line is made and -1 is returned.
    if (CHmPart* line = AddWallLinkedPart(floor, 10, caption, wall, kind, index))
        line->m_dWidth = GetDefaultMeasLineWidth(baseZoom, unit);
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
    // fmod keeps the sign of its first operand, so a wall at 30 degrees gives -60 here and 300
    // after the correction.
    double rotation = std::fmod(a - 90.0, 360.0);
    if (rotation < 0.0)
        rotation += 360.0;
    line->m_dRotation = rotation;
    CHmDPoint start = wall->m_Start;
    if (innerEdge && plan)
    {
        CHmDPoint first, second;
        // When a room edge is found, its first point and its length replace those of the wall, so
        // the line measures the edge seen from the room. Otherwise the wall's own start and length
        // stay.
        if (plan->FindInnerEdgeForWall(line->m_nAttachedWall, wall, &first, &second))
        {
            start = first;
            line->m_dHeight = first.Distance(second);
        }
    }
    const double w = line->m_dWidth;
    const double t = wall->m_dThickness;
    double d = 0.0;
    // d is the signed distance from the start point along the wall's normal. With thickness 20 and
    // line width 4, side B gives 5 or -21, side A gives -1 or 25, the first value being for
    // referenceSide. A centred wall gives 14 whatever referenceSide says.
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
    // The normal is (-sin, cos) of the wall's angle, so for a wall at 0 degrees a positive d moves
    // the line towards larger y only.
    line->m_dPosX = start.x - std::sin(rad) * d;
    line->m_dPosY = start.y + std::cos(rad) * d;
    // The colour is chosen from the line's rectangle, so it comes last, after the position, length
    // and rotation are set and the cache is dropped.
    line->InvalidateCache();
    UpdateDimLineColor(line, floor, plan);
}

void CHmWallEditor::UpdateDimLineColor(CHmPart* line, CHmFloor*, CHmFloorPlan* plan)
{
    if (!line)
        return;
    CHmDPoint corners[4];
    // Opposite corners are averaged, which gives the centre of the rectangle at any rotation.
    line->GetRect(corners, 1.0);
    const CHmDPoint centre((corners[0].x + corners[2].x) / 2.0, (corners[0].y + corners[2].y) / 2.0);
    // Black remains when there is no plan or the centre lies in no room. The first room that
    // contains the centre decides, and later rooms are not asked.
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

int CHmWallEditor::AddDimAngle(CHmFloor* floor, const CHmString& caption, int wall, int kind)
{
    int index = -1;
    if (CHmPart* angle = AddWallLinkedPart(floor, 14, caption, wall, kind, index))
        angle->m_nSubType = 1;
    return index;
}

int CHmWallEditor::GetDimLine(CHmFloor* floor, const CHmString& caption)
{
    if (!floor)
        return -1;
    for (size_t i = 0; i < floor->m_Parts.size(); ++i)
        if (floor->m_Parts[i].m_sCaption == caption)
            return static_cast<int>(i);
    return -1;
}

void CHmWallEditor::RepositionDimAngle(CHmPart* angle, CHmFloor* floor, CHmFloorPlan* plan)
{
    if (!angle || !floor)
        return;
    const CHmWall* wall = floor->m_Walls.SafeGetWall(angle->m_nAttachedWall);
    if (!wall)
        return;
    CHmDPoint vertex = wall->m_Start;
    // This point lies level with the start and below or above the end, so the angle is the wall's
    // slope. A wall from (0,0) to (100,50) gets (100,0) here and measures about 26.6 degrees.
    CHmDPoint first(wall->m_End.x, wall->m_Start.y);
    CHmDPoint second = wall->m_End;
    angle->SetAnglePartPoints(vertex, first, second, 0, false);
    // The fraction is cut off before the test, so an angle of 90.7 counts as 90 and is put out of
    // use as well, while 26.6 becomes 26 and stays.
    const int degrees = static_cast<int>(std::fabs(angle->m_dAngle));
    angle->m_bUsed = degrees % 90 != 0;
    angle->InvalidateCache();
    UpdateDimLineColor(angle, floor, plan);
}

void CHmWallEditor::RepositionDimLines(CHmFloor* floor, CHmFloorPlan* plan, bool referenceSide, bool innerEdge)
{
    if (!floor)
        return;
    for (CHmPart& part : floor->m_Parts)
    {
        // Slots out of use are passed over, so this call brings no hidden line or angle back.
        if (!part.m_bUsed)
            continue;
        if (part.m_nType == 10)
            RepositionDimLine(&part, floor, plan, referenceSide, innerEdge);
        else if (part.m_nType == 14)
            RepositionDimAngle(&part, floor, plan);
    }
}

void CHmWallEditor::RepositionTempDimLines(CHmFloor* floor, CHmFloorPlan* plan, bool referenceSide,
                                          bool innerEdge)
{
    if (!floor)
        return;
    // Unlike RepositionDimLines, this does not test m_bUsed: a temporary angle hidden while its
    // wall lay along an axis is shown again once a drag turns the wall away from it.
    for (int index : m_TempDimLines)
    {
        CHmPart* part = floor->SafeGetPart(index);
        if (!part)
            continue;
        if (part->m_nType == 10)
            RepositionDimLine(part, floor, plan, referenceSide, innerEdge);
        else if (part->m_nType == 14)
            RepositionDimAngle(part, floor, plan);
    }
}

void CHmWallEditor::DeleteTempDimLines(CHmFloor* floor, bool repaint)
{
    if (floor)
    {
        for (int index : m_TempDimLines)
            if (CHmPart* part = floor->SafeGetPart(index))
                part->m_bUsed = false;
        // The lines are made anew each time the pointer comes to a wall;
        // their slots at the end go with them, so a long session does not
        // pile up empty slots.
        while (!floor->m_Parts.empty() && !floor->m_Parts.back().m_bUsed &&
               std::find(m_TempDimLines.begin(), m_TempDimLines.end(), floor->GetPartCount() - 1) !=
                   m_TempDimLines.end())
        {
            floor->m_Parts.pop_back();
            floor->m_nPartCount = static_cast<int>(floor->m_Parts.size());
        }
    }
    // The list is cleared only now, since the loop above searches it.
    m_TempDimLines.clear();
    if (m_bTempDimLines)
    {
        m_bTempDimLines = false;
        if (repaint)
            Repaint();
    }
}

void CHmWallEditor::DimensionWall(CHmFloor* floor, CHmFloorPlan* plan, int wall, double baseZoom, int unit,
                                  bool withObjects, int kind)
{
    if (!floor || wall < 0)
        return;
    CHmWall* w = floor->m_Walls.SafeGetWall(wall);
    if (!w)
        return;
    const CHmString tilde("~");
    const int overallIndex = AddDimLine(floor, tilde, wall, kind, baseZoom, unit);
    RepositionDimLine(floor->SafeGetPart(overallIndex), floor, plan, false, true);
    if (!withObjects)
        return;

    // Adding lines may move the vector: the overall line is looked up again
    // after every append.
    auto overall = [&]() -> CHmPart& { return floor->m_Parts[static_cast<size_t>(overallIndex)]; };
    const double length = overall().m_dHeight;
    // The overall line's start and end are rounded before the segments are placed between them;
    // its length stays unrounded.
    CHmDPoint start(overall().m_dPosX, overall().m_dPosY);
    RoundToProject(start);
    overall().m_dPosX = start.x;
    overall().m_dPosY = start.y;
    CHmDPoint end = DimLineEnd(overall());
    RoundToProject(end);

    CHmDPoint reference = w->m_Start;
    double startOffset = 0.0;
    CHmDPoint first, second;
    if (plan && plan->FindInnerEdgeForWall(wall, w, &first, &second))
    {
        reference = first;
        // Opening positions are shifted by this offset so that they count from the start of the
        // room edge, as the overall line does.
        startOffset = std::min(first.Distance(w->m_Pt[1]), first.Distance(w->m_Pt[5]));
    }

    std::vector<double> edges;
    for (const CHmPart& part : floor->m_Parts)
    {
        // Only the low 16 bits of m_nAttachedWall are compared, so a value of 0x10003 belongs to
        // wall 3. Dimension lines are left out, the overall line just added among them.
        if (!part.m_bUsed || !part.m_bSnapToWall || part.m_nType == 10 || (part.m_nAttachedWall & 0xFFFF) != wall)
            continue;
        const CHmDRect extent = part.GetWallOpeningRect(&floor->m_Walls, wall, true);
        edges.push_back(extent.left - startOffset);
        edges.push_back(extent.right - startOffset);
    }
    std::sort(edges.begin(), edges.end());
    // The length goes in after the sort so that the last segment closes at the far end. Edges 90
    // and 180 on a length of 400 give segments of 90, 90 and 220; without openings one segment
    // covers the whole length.
    edges.push_back(length);

    const double rotation = overall().m_dRotation;
    // Segments are laid out by their share of the overall length, which a
    // wall of no length does not have.
    if (length >= kTinyLength)
    {
        double previous = 0.0;
        for (double value : edges)
        {
            // Equal edges, as where two openings touch or one begins at 0, would make a segment of
            // no length.
            if (value == previous)
                continue;
            const int index = AddDimLine(floor, tilde, wall, kind, baseZoom, unit);
            // This reference is good for one pass only, as the next AddDimLine may move the
            // vector.
            CHmPart& segment = floor->m_Parts[static_cast<size_t>(index)];
            // For the segment that begins at 90 of 400, f is 0.225, which places it that share of
            // the way from start to end.
            const double f = previous / length;
            segment.m_dPosX = start.x * (1.0 - f) + end.x * f;
            segment.m_dPosY = start.y * (1.0 - f) + end.y * f;
            segment.m_dHeight = value - previous;
            RoundToProject(segment.m_dPosX);
            RoundToProject(segment.m_dPosY);
            RoundToProject(segment.m_dWidth);
            RoundToProject(segment.m_dHeight);
            segment.m_dRotation = rotation;
            segment.InvalidateCache();
            UpdateDimLineColor(&segment, floor, plan);
            // The unrounded edge is carried on, so the rounding of one segment does not add up
            // over the next ones.
            previous = value;
        }
    }

    // The overall line moves one width further out, away from the reference
    // point; a line that stands on that point has no direction to move in and
    // stays where it is.
    CHmPart& line = overall();
    const double distance = start.Distance(reference);
    if (distance >= kTinyLength)
    {
        // The start is pushed out along the ray from the reference point: at distance 5 with width
        // 4 the factor is 1.8 and the new distance 9. Length and rotation stay, so the line shifts
        // parallel to itself and leaves its old place to the segments.
        const CHmDPoint moved = reference + (start - reference) * ((line.m_dWidth + distance) / distance);
        line.m_dPosX = moved.x;
        line.m_dPosY = moved.y;
        line.InvalidateCache();
    }
    UpdateDimLineColor(&line, floor, plan);
}
