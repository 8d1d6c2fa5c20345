// Transient marks on the plan: the measuring line with its 45-degree snap,
// the rubber band, the middle-button scroll marker, and the two temporary
// dimension lines that show the clear distances of a door or window dragged
// along its wall.

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "editors/WallEditor.h"
#include "foundation/ALocalize.h"
#include "foundation/Units.h"
#include "graphics/SelSymbol.h"
#include "walls/FloorPlan.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Ordered corners whichever way the drag goes: from (50, 40) to (10, 90) gives left 10, top 40,
// right 50, bottom 90.
HmRECT SpanRect(double x1, double y1, double x2, double y2)
{
    HmRECT r = HmRectMake(HmTruncToDevice(x1), HmTruncToDevice(y1), HmTruncToDevice(x2), HmTruncToDevice(y2));
    HmNormalizeRect(&r);
    return r;
}

// The bit matches the tag 2 that UpdateTempDimLines gives its lines; deleted lines do not count.
bool IsTempDimLine(const CHmPart& part)
{
    return part.m_bUsed && part.m_nType == 10 && (part.m_nAppTag & 0x2) != 0;
}

} // namespace

bool CHmAppCore::IsTempDimensionLine(const CHmPart& part)
{
    return IsTempDimLine(part);
}

// The line runs from the fixed point in m_dPointerX and m_dPointerY to the pointer. m_dGrabOffsetX
// and m_dGrabOffsetY hold the end drawn last, and are needed to clear it before they are replaced.
void CHmAppCore::DrawMeasureLine(unsigned flags, int x, int y)
{
    const CHmDPoint anchor(m_dPointerX, m_dPointerY);
    // The answer to this call decides who draws: the helper itself, or the plan's own redraw with
    // a temporary shape further down.
    const bool guiDraws =
        g_pAppHelper->DrawMainViewMeasureLine(anchor, CHmDPoint(m_dGrabOffsetX, m_dGrabOffsetY), true);
    const HmRECT oldRect = SpanRect(anchor.x, anchor.y, m_dGrabOffsetX, m_dGrabOffsetY);

    CHmDPoint end(x, y);
    if (flags & HM_KEY_SHIFT)
    {
        const int dx = HmTruncToDevice(x - anchor.x);
        const int dy = HmTruncToDevice(y - anchor.y);
        const double len = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
        // Without a length there is no direction, and the division below would be by zero.
        if (len == 0.0)
            end = anchor;
        else
        {
            // Clockwise from straight up, in whole degrees.
            const double arg = std::clamp(-dy / len, -1.0, 1.0);
            // acos covers only 0 to 180 degrees, so points left of the anchor are mirrored. For dx
            // 100 and dy -90 the angle is 48.
            int angle = static_cast<int>(std::acos(arg) * 180.0 / kPi);
            if (dx < 0)
                angle = 360 - angle;
            // Adding 22 before the whole-number division picks the nearest step: 23 to 67 give 45.
            // An angle of 340 gives 360, which the remainder turns into 0.
            const int snapped = ((angle + 22) / 45 * 45) % 360;
            double length = len;
            // On an axis the line ends level with the pointer: dx 100 and dy 10 give a length of
            // 100, not 100.5. Diagonals keep the full distance.
            if (snapped == 90 || snapped == 270)
                length = std::abs(dx);
            else if (snapped == 0 || snapped == 180)
                length = std::abs(dy);
            const double rad = snapped * kPi / 180.0;
            end.x = anchor.x + std::sin(rad) * length;
            end.y = anchor.y - std::cos(rad) * length;
            DblRound(end.x);
            DblRound(end.y);
        }
    }
    else
    {
        // A small wobble off an axis still gives a straight line.
        if (std::abs(x - anchor.x) < CHmHitDist::ResizeMin())
            end.x = anchor.x;
        if (std::abs(y - anchor.y) < CHmHitDist::ResizeMin())
            end.y = anchor.y;
    }
    m_dGrabOffsetX = end.x;
    m_dGrabOffsetY = end.y;

    if (guiDraws)
        g_pAppHelper->DrawMainViewMeasureLine(anchor, end, false);
    else if (m_dZoom > 0.0)
    {
        m_nTempShapeKind = 1;
        // Pixels of the view become plan units: 250 with a margin of 50 at zoom 2 is 100.
        m_TempShape.SetRect((anchor.x - m_nLeftMarginPix) / m_dZoom, (anchor.y - m_nTopMarginPix) / m_dZoom,
                            (end.x - m_nLeftMarginPix) / m_dZoom, (end.y - m_nTopMarginPix) / m_dZoom);
        const HmRECT newRect = SpanRect(anchor.x, anchor.y, end.x, end.y);
        HmRECT dirty;
        // The old area must be repainted as well, or the previous line would remain on screen.
        HmUnionRect(&dirty, &oldRect, &newRect);
        g_pAppHelper->DrawRoom(&dirty);
    }
    m_dMeasuredLength = m_dZoom > 0.0 ? anchor.Distance(end) / m_dZoom : 0.0;

    CHmLocalize* loc = HM_GetLoc();
    // The unit is used as an index into wsUnitText below, so it is held within the table.
    const int unit = m_pProject ? std::clamp(m_pProject->m_nUnit, 0, CHmUnits::kUnitCount - 1) : 1;
    CHmString text = loc->LocalizeMessage(42, CHmString("Measurement"));
    text += ": ";
    text += HM_DblFormat(DblRound2x(m_dMeasuredLength), eHmDblFeetInchesGlyphs);
    text += CHmUnits::wsUnitText[unit];
    text += " -- ";
    text += loc->LocalizeMessage(93, CHmString("Use Shift to draw horizontal or vertical line."));
    g_pAppHelper->SetMainViewStatusMessage(text);
}

// Unlike the measuring line, the band's corners are stored without the margins: these are added
// for the view and not subtracted for the temporary shape.
void CHmAppCore::DrawSelectionRect(int x, int y)
{
    const double mL = m_nLeftMarginPix;
    const double mT = m_nTopMarginPix;
    // Taken before the stored corner is replaced, as the old band has to be cleared too.
    const HmRECT oldRect = SpanRect(m_dPointerX + mL, m_dPointerY + mT, m_dGrabOffsetX + mL, m_dGrabOffsetY + mT);
    const bool guiDraws = g_pAppHelper->DrawMainViewMeasureRect(
        CHmDRect(oldRect.left, oldRect.top, oldRect.right, oldRect.bottom), true);
    m_dGrabOffsetX = x;
    m_dGrabOffsetY = y;
    const HmRECT newRect = SpanRect(m_dPointerX + mL, m_dPointerY + mT, m_dGrabOffsetX + mL, m_dGrabOffsetY + mT);
    g_pAppHelper->DrawMainViewMeasureRect(CHmDRect(newRect.left, newRect.top, newRect.right, newRect.bottom), true);
    if (guiDraws || !(m_dZoom > 0.0))
        return;
    m_nTempShapeKind = 2;
    m_TempShape.SetRect(m_dPointerX / m_dZoom, m_dPointerY / m_dZoom, m_dGrabOffsetX / m_dZoom,
                        m_dGrabOffsetY / m_dZoom);
    HmRECT dirty;
    HmUnionRect(&dirty, &oldRect, &newRect);
    g_pAppHelper->DrawRoom(&dirty);
}

// Draws a half-transparent disc with a dot in its middle, and arrows only for the directions in
// which the view has a scroll bar.
void CHmAppCore::DrawMouseScroller(CHmDC* dc, int x, int y)
{
    if (!dc)
        return;
    dc->SelectPen(0, 1, 0);
    dc->SelectBrush(0, 0xFFFFFF, 0, 128);
    dc->Ellipse(x - 14, y - 14, x + 14, y + 14);
    dc->SelectOldBrush();
    dc->SelectOldPen();

    // This pen and brush serve the dot and the arrows, so they are put back only at the end.
    dc->SelectPen(5, 0, 0);
    dc->SelectBrush(0, 0x808080, 0, 255);
    dc->Ellipse(x - 2, y - 2, x + 3, y + 3);
    if (g_pAppHelper->IsMainViewScrollBarVisible(true))
    {
        const HmPOINT left[3] = {{x - 5, y - 6}, {x - 11, y}, {x - 5, y + 6}};
        const HmPOINT right[3] = {{x + 5, y - 6}, {x + 11, y}, {x + 5, y + 6}};
        dc->Polygon(left, 3);
        dc->Polygon(right, 3);
    }
    if (g_pAppHelper->IsMainViewScrollBarVisible(false))
    {
        const HmPOINT up[3] = {{x - 6, y - 5}, {x, y - 11}, {x + 6, y - 5}};
        const HmPOINT down[3] = {{x - 6, y + 5}, {x, y + 11}, {x + 6, y + 5}};
        dc->Polygon(up, 3);
        dc->Polygon(down, 3);
    }
    dc->SelectOldBrush();
    dc->SelectOldPen();
}

// Needs exactly one selected part, and one that is attached to a wall. Measures along that wall
// from the dragged opening to the nearest stop on either side, creating the two lines on the first
// call and moving them on later ones.
void CHmAppCore::UpdateTempDimLines(HmRECT* dirty)
{
    CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr;
    if (!floor || GetSelCount() != 1)
        return;
    CHmPart* part = floor->SafeGetPart(m_nDraggedPart);
    if (!part || !part->m_bUsed || !part->m_bSnapToWall || part->m_nAttachedWall == -1)
        return;
    // The wall's index is in the low 16 bits.
    const int wallIndex = part->m_nAttachedWall & 0xFFFF;
    CHmRoomWalls& walls = floor->m_Walls;
    CHmWall* wall = walls.SafeGetWall(wallIndex);
    if (!wall)
        return;
    const CHmDRect opening = part->GetWallOpeningRect(&walls, wallIndex, true);
    if (opening.IsRectEmpty())
        return;
    // Distances along the wall from its start. They are copied because AddDimLine can move the
    // part list, after which part must not be used.
    const double s = opening.left;
    const double e = opening.right;

    int first = -1;
    int second = -1;
    // The pair exists already, and is found by its tag in list order, so each line keeps its side
    // during the drag.
    if (m_bTempDimensions)
    {
        for (int i = 0; i < floor->GetPartCount(); ++i)
            if (IsTempDimLine(*floor->SafeGetPart(i)))
            {
                if (first == -1)
                    first = i;
                else if (second == -1)
                    second = i;
            }
    }
    else
    {
        first = CHmWallEditor::AddDimLine(floor, "~", wallIndex, 2, m_pProject->m_dBaseZoom, m_pProject->m_nUnit);
        second = CHmWallEditor::AddDimLine(floor, "~", wallIndex, 2, m_pProject->m_dBaseZoom, m_pProject->m_nUnit);
        m_bTempDimensions = true;
    }

    // Stops along the wall: every opening on it and the room's inner faces.
    std::vector<double> stops;
    for (int i = 0; i < floor->GetPartCount(); ++i)
    {
        const CHmPart* other = floor->SafeGetPart(i);
        // Dimension lines are no obstacles. The dragged part is not left out, so its own edges are
        // among the stops too.
        if (!other->m_bUsed || !other->m_bSnapToWall || other->m_nType == 10)
            continue;
        const CHmDRect r = other->GetWallOpeningRect(&walls, wallIndex, false);
        if (r.IsRectEmpty())
            continue;
        stops.push_back(r.left);
        stops.push_back(r.right);
    }
    if (m_pFloorPlan)
        walls.ResetSnapSegments(m_pFloorPlan);
    // Fetched again, now with the snap segment that the reset above may have given it.
    wall = walls.SafeGetWall(wallIndex);
    // Positions are fractions of the wall, 0 at its start and 1 at its end. The limits start
    // reversed so that the first wall found can replace them.
    double smallest = 1.0;
    double largest = 0.0;
    for (int j = 0; j < walls.GetWallCount(); ++j)
    {
        CHmWall* run = walls.SafeGetWall(j);
        // Walls of the same segment count as one run, so the limits may lie outside 0 to 1: a run
        // beginning 100 before a wall of length 400 gives -0.25 and a stop at -100.
        if (run->m_nSnapSegment != wall->m_nSnapSegment)
            continue;
        CHmDPoint a = run->m_Start;
        CHmDPoint b = run->m_End;
        if (m_pFloorPlan)
            m_pFloorPlan->FindInnerEdgeForWall(j, run, &a, &b);
        double t = 0.0;
        CHmWall::GetPointOnLine(&wall->m_Start, &wall->m_End, a.x, a.y, &t, nullptr);
        smallest = std::min(smallest, t);
        CHmWall::GetPointOnLine(&wall->m_Start, &wall->m_End, b.x, b.y, &t, nullptr);
        largest = std::max(largest, t);
    }
    // These two are added in any case, so stops[0] exists even on a wall without openings.
    stops.push_back(smallest * wall->m_dLength);
    stops.push_back(largest * wall->m_dLength);
    std::sort(stops.begin(), stops.end());
    const int n = static_cast<int>(stops.size());

    // Finds the first stop at or past the opening's start. With stops 0, 100, 190, 400 and an
    // opening from 100 to 190, a is 1, and the first line runs from 0 to 100.
    int a = 0;
    if (s > stops[0])
        for (a = 1; a < n - 1 && stops[a] < s; ++a)
        {
        }

    auto place = [&](int index, double length, double offset, bool hide) {
        CHmPart* line = floor->SafeGetPart(index);
        if (!line)
            return;
        // Marked dirty before and after the move, so that both the old and the new place are
        // repainted.
        AddObjectToDirtyRect(dirty, line, false);
        line->m_nAttachedWall = wallIndex;
        // Must run on each call: it sets the line back on the wall, and the offset is then added
        // to that position. Otherwise the offsets would add up during a drag.
        CHmWallEditor::RepositionDimLine(line, floor, m_pFloorPlan, true, false);
        // A hidden line keeps its part with length 0, so the next call can find and show it again.
        if (hide)
            line->m_dHeight = 0.0;
        else
        {
            line->m_dHeight = length;
            CHmDPoint along(0.0, offset);
            along.Rotate(line->m_dRotation);
            line->m_dPosX += along.x;
            line->m_dPosY += along.y;
        }
        m_pProject->SubUnitCorrection(line->m_dPosX, line->m_dPosY, eHmDblPlain);
        m_pProject->SubUnitCorrection(line->m_dWidth, line->m_dHeight, eHmDblInches);
        line->InvalidateCache();
        AddObjectToDirtyRect(dirty, line, false);
    };
    if (0 < a && a < n)
        place(first, stops[a] - stops[a - 1], stops[a - 1], false);
    else
        place(first, 0.0, 0.0, true);
    if (a < n - 1)
    {
        // Looks for the first stop at or past the opening's end. In the example above b becomes 2,
        // and the second line runs from 190 to 400, a length of 210.
        int b = a;
        while (b < n - 2 && stops[b] < e)
            ++b;
        if (stops[b] >= e)
            place(second, stops[b + 1] - stops[b], stops[b], false);
    }
}

void CHmAppCore::DeleteTempDimLines()
{
    if (CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr)
        for (CHmPart& part : floor->m_Parts)
            if (IsTempDimLine(part))
            {
                part.m_bUsed = false;
                part.m_bSelected = false;
            }
    // Makes the next UpdateTempDimLines create a new pair instead of searching for the deleted
    // one.
    m_bTempDimensions = false;
}
