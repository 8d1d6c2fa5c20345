// What the wall editor draws over and under the plan: the neighbouring
// floor's walls faded, the floor's other objects greyed on request, the wall
// centre lines, the outline of a polygonal opening being drawn with its side
// lengths, the marks of the selection, the lines to the control points of
// curved walls, and the handles.

#include <cmath>
#include <vector>

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "editors/WallEditor.h"
#include "foundation/Options.h"
#include "graphics/ADrawingDC.h"
#include "graphics/SelSymbol.h"
#include "objects/Parts.h"
#include "walls/FloorPlan.h"

namespace
{
constexpr unsigned kCentreLine = 0x101010;
constexpr unsigned kSelection = 0x3232FF;
constexpr unsigned kControlLine = 0x404040;
constexpr unsigned char kNeighbourAlpha = 80;
enum : unsigned
{
    kSolid = 0,
    kDashed = 1,
    kDotted = 2,
    kDashDot = 3,
};

// The offset is added after the conversion to device units, so moving the view by whole pixels
// shifts every point by the same amount and lines keep their shape. At zoom 2 with dx 5, an x of
// 10.7 becomes 21.4, is cut to 21 and lands on 26.
HmPOINT Truncated(const CHmDPoint& p, double zoom, int dx, int dy)
{
    return HmPOINT{HmTruncToDevice(p.x * zoom) + dx, HmTruncToDevice(p.y * zoom) + dy};
}

// The centre line: a Bezier through both control points for a curved wall.
// Straight ones are gathered in `straight` (drawn by the caller in order).
void DrawCentreLine(CHmDC* dc, const CHmWall& wall, double zoom, int dx, int dy, std::vector<HmPOINT>* straight)
{
    CHmDPoint first, second;
    // A wall marked as curved whose control points can't be had falls through and is drawn as a
    // straight line.
    if (wall.m_bCurved && wall.GetBezierControlPoints(&first, &second))
    {
        // The straight lines gathered so far go out before the curve, so the walls are painted in
        // the order of the list. Clearing the list keeps them from being drawn a second time by
        // the next flush.
        if (straight && !straight->empty())
        {
            dc->Lines(straight->data(), static_cast<int>(straight->size() / 2));
            straight->clear();
        }
        const HmPOINT points[4] = {Truncated(wall.m_Start, zoom, dx, dy), Truncated(first, zoom, dx, dy),
                                   Truncated(second, zoom, dx, dy), Truncated(wall.m_End, zoom, dx, dy)};
        dc->PolyBezier(points, 4);
        return;
    }
    // Without a list to gather into, as for the neighbouring floor, the line is drawn at once with
    // the pen now selected.
    if (!straight)
    {
        dc->Line(Truncated(wall.m_Start, zoom, dx, dy), Truncated(wall.m_End, zoom, dx, dy));
        return;
    }
    // Two points go in per wall, which is why the number of lines is half the size of the list.
    straight->push_back(Truncated(wall.m_Start, zoom, dx, dy));
    straight->push_back(Truncated(wall.m_End, zoom, dx, dy));
}
} // namespace

void CHmWallEditor::OnDrawBackground(CHmDC* dc, double zoom, int dx, int dy, const HmRECT* clip, int flags,
                                     EHmBackgroundDrawStage stage)
{
    if (!dc || m_bNewRoomMode || !m_pProject)
        return;
    // A negative index means that no neighbour is shown. The walls below are drawn before the
    // stage is tested, so they don't depend on it, unlike the objects further down.
    if (CHmFloor* neighbour = m_nNeighbourFloor >= 0 ? m_pProject->GetSafeFloor(m_nNeighbourFloor) : nullptr)
    {
        const unsigned c = neighbour->m_nWallsColor;
        dc->SelectPen(kDotted, 0, c, kNeighbourAlpha);
        dc->SelectBrush(1, c);
        for (const CHmWall& wall : neighbour->m_Walls.m_Walls)
        {
            wall.Draw(dc, c, c, kNeighbourAlpha, dx, dy, zoom);
            // The dashed pen for the centre line is laid over the dotted one and taken off again
            // for each wall, so the next wall's outline is dotted once more. Every SelectPen here
            // needs its SelectOldPen.
            dc->SelectPen(kDashed, 0, c, kNeighbourAlpha);
            DrawCentreLine(dc, wall, zoom, dx, dy, nullptr);
            dc->SelectOldPen();
        }
        dc->SelectOldBrush();
        dc->SelectOldPen();
    }
    // The clip is required because the loop below tests each object against it.
    if (stage != BkgStageBeforeObjects || !HM_GetOptions()->bWallEditShowObjects ||
        m_nMouseOperation == rtScanCalibration || !clip)
        return;
    // The objects come from the floor of the backup project, along with its fonts and unit, and
    // not from the live floor whose walls are being edited.
    CHmFloor* floor = m_BackupProject.GetFloor();
    if (!floor)
        return;
    // The colour mode belongs to the drawing context and outlives this call, so it is kept here
    // and put back at the end. A return added in between would leave later drawing faded.
    const int mode = dc->m_nColorMode;
    dc->m_nColorMode = CHmDC::ColorModeFaded;
    dc->SelectFont(HM_GetCore()->m_bPrinting ? m_BackupProject.m_CaptionPrintFont : m_BackupProject.m_CaptionFont);
    // The parts are run through once per layer, so that a higher layer is painted over a lower one
    // whatever the order of the parts.
    for (int layer = 0; layer < floor->m_Layers.GetLayerCount(); ++layer)
    {
        if (!floor->m_Layers.IsLayerVisible(layer))
            continue;
        for (int i = 0; i < floor->GetPartCount(); ++i)
        {
            CHmPart* part = floor->SafeGetPart(i);
            if (!part || !part->m_bUsed || part->m_nLayer != layer || (part->m_nType == 10 && part->m_nAppTag != 1))
                continue;
            HmRECT r;
            part->GetCachedDrawingRect(&r, dx, dy, zoom);
            // The margin of 10 keeps parts just outside the clip. A rectangle ending at x 95
            // beside a clip starting at 100 grows to 105 and is still drawn.
            HmInflateRect(&r, 10, 10);
            HmRECT meet;
            if (!HmIntersectRect(&meet, &r, clip) || (r.right - r.left <= 1 && r.bottom - r.top <= 1))
                continue;
            part->DrawToHdc(dc, floor, m_BackupProject.m_nUnit, dx, dy, zoom, flags, 0, 1.0);
        }
    }
    dc->SelectOldFont();
    dc->m_nColorMode = mode;
}

void CHmWallEditor::OnDraw(CHmDC* dc, double zoom, int dx, int dy)
{
    CHmFloor* floor = LiveFloor();
    if (!dc || m_bNewRoomMode || m_nMouseOperation == rtScanCalibration || !floor)
        return;
    CHmRoomWalls& walls = floor->m_Walls;
    // This pen stays selected for the centre lines and the outline of a new opening, until the
    // SelectOldPen before the selection marks.
    dc->SelectPen(kSolid, 1, kCentreLine);
    std::vector<HmPOINT> straight;
    straight.reserve(walls.m_Walls.size() * 2);
    for (const CHmWall& wall : walls.m_Walls)
        DrawCentreLine(dc, wall, zoom, dx, dy, &straight);
    // Draws the straight walls that came after the last curved one, or all of them if no wall is
    // curved.
    dc->Lines(straight.data(), static_cast<int>(straight.size() / 2));

    const std::vector<CHmDPoint>& drawn = m_NewHolePolygon.m_Points;
    if (m_nMouseOperation == rtNewPolygonHoleDraw && !drawn.empty())
    {
        std::vector<HmPOINT> screen;
        for (const CHmDPoint& q : drawn)
            screen.push_back(HmPOINT{HmRoundToDevice(q.x * zoom) + dx, HmRoundToDevice(q.y * zoom) + dy});
        dc->Polyline(screen.data(), static_cast<int>(screen.size()));
    }

    // Side lengths of the outline being drawn or reshaped.
    const CHmDPolygon* outline = nullptr;
    std::vector<int> sides;
    if (m_nMouseOperation == rtNewPolygonHoleDraw && drawn.size() >= 2)
    {
        outline = &m_NewHolePolygon;
        // The last point follows the pointer, so the side being drawn starts one point before it.
        // With 4 points that is side 2, from point 2 to point 3.
        sides.push_back(static_cast<int>(drawn.size()) - 2);
    }
    else if (m_nMouseOperation == rtHolePoint)
        if (const CHmSelSymbol* handle = m_WallSelection.GetResizingSymbol())
            if (const CHmHoleInFloor* hole = walls.SafeGetHole(handle->m_nOwner))
            {
                const int n = static_cast<int>(hole->m_Polygon.m_Points.size());
                // The handle may refer to a point the outline no longer has, so its index is
                // checked before it is used.
                if (n >= 2 && handle->m_nSubIndex >= 0 && handle->m_nSubIndex < n)
                {
                    outline = &hole->m_Polygon;
                    // Side i runs from point i to point i + 1, so a dragged point touches the side
                    // of its own number and the one before. Adding n keeps the index from going
                    // negative: point 0 of 4 gives sides 0 and 3.
                    sides = {handle->m_nSubIndex, (handle->m_nSubIndex + n - 1) % n};
                }
            }
    if (outline)
    {
        // A copy, so the smaller size doesn't change the project's caption font.
        CHmFont font = m_pProject->m_CaptionFont;
        font.m_dSize = 8.0;
        dc->SelectFont(font);
        const std::vector<CHmDPoint>& points = outline->m_Points;
        const int n = static_cast<int>(points.size());
        for (int i : sides)
        {
            const CHmDPoint& a = points[static_cast<size_t>(i)];
            const CHmDPoint& b = points[static_cast<size_t>((i + 1) % n)];
            const int ax = HmTruncToDevice(a.x * zoom + dx + 0.5), ay = HmTruncToDevice(a.y * zoom + dy + 0.5);
            const int bx = HmTruncToDevice(b.x * zoom + dx + 0.5), by = HmTruncToDevice(b.y * zoom + dy + 0.5);
            const double ex = bx - ax, ey = by - ay;
            const double length = std::sqrt(ex * ex + ey * ey);
            // Sides under 5 pixels get no label, and this also keeps the divisions by the length
            // below away from zero.
            if (length < 5.0)
                continue;
            const int mx = (ax + bx) / 2, my = (ay + by) / 2;
            const double side = outline->m_iKind == 2 ? -1.0 : 1.0;
            // The label is set 20 pixels off the middle of the side, at a right angle to it. For a
            // side from (0, 0) to (100, 0) that is (50, 20), or (50, -20) when the outline's kind
            // is 2 and the direction is turned round.
            const int x = HmTruncToDevice(mx - side * 20.0 * ey / length);
            const int y = HmTruncToDevice(my + side * 20.0 * ex / length);
            // The pixel length served only to place the label; the number shown is the distance in
            // plan units.
            dc->TextOut(CHmString(DblRound2x(a.Distance(b))), x, y, 0x25, 0);
        }
        dc->SelectOldFont();
    }
    dc->SelectOldPen();

    // What the indexes in m_Selection mean depends on the kind: handles for vertices, outline
    // points and control points, walls for rtWall, openings for rtHole.
    switch (m_nSelectionKind)
    {
    case rtVertex:
    case rtHolePoint:
    case rtBezierPoint:
        for (int index : m_Selection)
            if (const CHmSelSymbol* s = m_WallSelection.SafeGetSymbol(index))
                CHmSelSymbol::DrawTouchCircle(dc, s->m_Pos.x + dx, s->m_Pos.y + dy);
        break;
    case rtWall:
        for (int index : m_Selection)
            if (const CHmWall* wall = walls.SafeGetWall(index))
            {
                dc->SelectPen(kDashDot, 0, kSelection);
                wall->DrawSelectionAround(dc, dx, dy, zoom);
                dc->SelectOldPen();
            }
        break;
    case rtHole:
        for (int index : m_Selection)
            if (CHmHoleInFloor* hole = walls.SafeGetHole(index))
            {
                dc->SelectPen(kDashDot, 0, kSelection);
                const HmPOINT* corners = hole->GetCachedRect(dx, dy, zoom);
                // Four points give three sides; the line after it closes the rectangle from the
                // first corner to the last.
                dc->Polyline(corners, 4);
                dc->Line(corners[0], corners[3]);
                dc->SelectOldPen();
            }
        break;
    default:
        break;
    }

    for (const CHmSelSymbol& s : m_WallSelection.m_Symbols)
    {
        if (s.m_nKind != CHmSelSymbol::eKindCurveControl)
            continue;
        const CHmWall* wall = walls.SafeGetWall(s.m_nOwner);
        if (!wall)
            continue;
        dc->SelectPen(kSolid, 1, kControlLine);
        // Sub-index 1 is the control point that belongs to the start of the wall, any other
        // belongs to its end. The handle's position is already in pixels and needs only the
        // offset.
        const CHmDPoint& end = s.m_nSubIndex == 1 ? wall->m_Start : wall->m_End;
        dc->Line(Truncated(end, zoom, dx, dy), HmPOINT{s.m_Pos.x + dx, s.m_Pos.y + dy});
        dc->SelectOldPen();
    }
    // The handles come last, so that no line drawn above covers them.
    m_WallSelection.Draw(dc, dx, dy);
}
