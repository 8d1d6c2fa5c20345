// The rooms dialog as the core serves it: opening it, taking its edited copy
// of the project back as one undo step, and its two pictures (the plan
// overview of the current floor and the unfolded walls of one room).

#include <algorithm>
#include <cmath>

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "editors/WallEditor.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/DPolygon.h"
#include "foundation/Units.h"
#include "foundation/UserNumbers.h"
#include "graphics/ADrawingDC.h"
#include "graphics/GdiMinus.h"
#include "graphics/Materials.h"
#include "graphics/PicBuf.h"
#include "objects/Parts.h"
#include "walls/FloorPlan.h"
#include "walls/PartTypeNames.h"
#include "walls/Walls.h"

namespace {

constexpr unsigned kRed = 0x0000FF;
constexpr unsigned kDarkGrey = 0x404040;
constexpr unsigned kOutline = 0x505050;
// A marker rather than a colour to paint with: DrawRoomMngSideView compares holeColour with it and
// then fills holes with the gradient background.
constexpr unsigned kGradientHole = 0xEEFFFFFE;
constexpr int kPenSolid = 0;
constexpr int kPenNone = 5;
constexpr int kBrushSolid = 0;
constexpr int kBrushHollow = 1;
constexpr double kEps = 1e-7;
constexpr int kHoleLibId = 106;

// Halves go up on both sides of zero: 2.5 becomes 3 and -2.5 becomes -2. A plain cast would
// instead pull negative coordinates toward zero.
int Round(double v)
{
    return static_cast<int>(std::floor(v + 0.5));
}

HmPOINT Pt(const CHmDPoint& p)
{
    return HmPOINT{Round(p.x), Round(p.y)};
}

// Rooms first, then the outer regions.
CHmFloorRegion* RegionByIndex(CHmFloorPlan* plan, int index)
{
    // With 4 rooms, index 5 is the outer region 1. The result points into the plan's own vectors,
    // so it must not be kept once the plan is rebuilt. A null plan or an index out of range gives
    // null.
    if (!plan || index < 0)
        return nullptr;
    const int rooms = static_cast<int>(plan->m_Rooms.size());
    if (index < rooms)
        return &plan->m_Rooms[static_cast<size_t>(index)];
    index -= rooms;
    if (index < static_cast<int>(plan->m_OuterRegions.size()))
        return &plan->m_OuterRegions[static_cast<size_t>(index)];
    return nullptr;
}

// Device points of the region's inner polygon with its curves.
struct SRegionPolygon
{
    SRegionPolygon(CHmFloorRegion& region, int ox, int oy, double zoom)
    {
        points = region.GetPolygon(count, ox, oy, zoom, CHmFloorRegion::POLY_INNER, &flags, &controls,
                                   &controlCount);
    }
    int count = 0;
    HmPOINT* points = nullptr;
    std::vector<bool> flags;
    HmPOINT* controls = nullptr;
    unsigned controlCount = 0;
};

// The middle of the wall segment's run along the region and the normal of
// 5 pixels on its inner side; false when the segment has no edge.
bool SegmentAnchor(const CHmFloorRegion& region, const SRegionPolygon& polygon, int segment, CHmDPoint& m,
                   CHmDPoint& n)
{
    // Edge k is taken to start at point k, so the two counts have to agree before the segment ids
    // can index the points.
    const int edges = static_cast<int>(region.m_SegmentIds.size());
    if (polygon.count != edges || edges == 0)
        return false;
    int first = -1, last = -1;
    for (int k = 0; k < edges; ++k)
        if (region.m_SegmentIds[static_cast<size_t>(k)] == segment)
        {
            if (first < 0)
                first = k;
            last = k;
        }
    if (first < 0)
        return false;
    const CHmDPoint a(polygon.points[first].x, polygon.points[first].y);
    // An edge ends where the next one starts, and the modulo closes the ring: of 4 edges, the last
    // ends at point 0.
    const HmPOINT& end = polygon.points[(last + 1) % edges];
    const CHmDPoint b(end.x, end.y);
    m = (a + b) / 2.0;
    // The run's direction turned by a quarter. From (0,0) to (10,0) it gives (0,10), scaled below
    // to (0,5); an outer region flips it to (0,-5). A run shorter than kEps has no direction and
    // is refused before the division.
    n = CHmDPoint(a.y - b.y, b.x - a.x);
    const double length = n.Length();
    if (length < kEps)
        return false;
    n = n * (5.0 / length);
    if (region.m_bOuter)
        n = -n;
    return true;
}

// The brush for an appearance: its tile picture where the context draws
// textures, else its colour. True when a texture brush was selected (the
// picture is then released by the caller after drawing).
CHmPicBuf* SelectAppearanceBrush(CHmDC* dc, CHmAppearance& appearance, double s, int tm, bool& holds)
{
    // The caller passes the returned tile and holds on to ReleaseAppearanceBrush after drawing.
    // Null means that a solid brush is selected. A tile without width is released here if it was
    // held, and the colour is used in its place.
    holds = false;
    if (dc->m_bQuality)
        if (CHmPicBuf* tile = appearance.GetTilePicture(holds, false))
        {
            if (tile->m_nWidth > 0)
            {
                const bool doubled = appearance.m_nPattern == CHmAppearance::PATTERN_CHECKERED ||
                                     appearance.m_nPattern == CHmAppearance::PATTERN_RUNNING_BOND;
                // A tile 30 units wide with a picture of 60 pixels at s = 2 is drawn at scale 1,
                // since 60 pixels then cover 30 units. The two doubled patterns take their scale
                // from s alone, whatever the picture's width.
                const double scale =
                    doubled ? 2.0 * s : s * appearance.m_dTileWidth / static_cast<double>(tile->m_nWidth);
                dc->SelectTextureBrush(scale, -appearance.m_nLayoutAngle, 0, tm, tile);
                return tile;
            }
            if (holds)
                tile->Release();
            holds = false;
        }
    dc->SelectBrush(kBrushSolid, appearance.m_Material1.m_nColor);
    return nullptr;
}

void ReleaseAppearanceBrush(CHmDC* dc, CHmPicBuf* tile, bool holds)
{
    // The counterpart of SelectAppearanceBrush, to be called once the shape is drawn. A null tile
    // stands for the solid brush, which is undone; a tile is released only if holds says that a
    // reference was taken.
    if (!tile)
        dc->SelectOldBrush();
    if (tile && holds)
        tile->Release();
}

// The wall's height at a plan point, linear along the wall.
double WallHeightAt(const CHmWall& wall, const CHmDPoint& p)
{
    // For a wall rising from 200 to 300 over a length of 400, a point 100 from its start gives
    // 225. A wall of almost no length uses its start height, which avoids the division.
    const double f = wall.m_dLength >= kEps ? wall.m_Start.Distance(p) / wall.m_dLength : 0.0;
    return wall.m_dStartZHeight + (wall.m_dEndZHeight - wall.m_dStartZHeight) * f;
}

} // namespace

void CHmAppCore::ShowRoomsTuningDialog(int room)
{
    if (!m_pProject || !m_pFloorPlan)
        return;
    CHmFloor* floor = m_pProject->GetFloor();
    // The appearances are brought up to date before the dialog opens, and the parts are snapped
    // again only when that changed something.
    if (CHmWallEditor::UpdateWallAppearances(floor, m_pFloorPlan))
        floor->ResnapAllParts(m_pFloorPlan);
    // The dialog gets a room or -1. An index past the rooms, which RegionByIndex would take for an
    // outer region, becomes -1.
    if (room >= static_cast<int>(m_pFloorPlan->m_Rooms.size()))
        room = -1;
    g_pAppHelper->RoomsTuningShowModal(room, m_pFloorPlan);
}

void CHmAppCore::FinalizeRoomsTuningDialog(CHmProject* edited, int room)
{
    if (!m_pProject || !edited || edited == m_pProject)
        return;
    // The undo step has to be caught before CopyTo overwrites the project, or it would hold the
    // edited state.
    CatchUndoRoom(true);
    const int current = m_pProject->m_nCurrentFloor;
    edited->CopyTo(m_pProject);
    // The copy brings its own current floor, so the user's is put back, limited to the floors that
    // now exist: floor 2 of a project left with two floors becomes 1.
    m_pProject->m_nCurrentFloor = std::clamp(current, 0, std::max(0, static_cast<int>(m_pProject->GetFloorCount()) - 1));
    // The caller's copy is emptied here, so it must not be read after this call.
    edited->Reset();
    m_pProject->m_bModified = true;
    // The plan is derived from the walls just copied in, so it is rebuilt before the room is
    // redrawn and the picker reads it.
    UpdateFloorPlan();
    g_pAppHelper->DrawRoom(nullptr);
    if ((m_nHomePickerWidget == 0 || m_nHomePickerWidget == 3) && room >= 0)
        SetHomeScreenEditPicker(3, room);
}

void CHmAppCore::DrawRoomMngOverview(CHmDC* dc, CHmProject* project, CHmFloorPlan* plan, int selRoom,
                                     int selSegment, int unit, int ox, int oy, double zoom, int hotRoom,
                                     int hotSegment)
{
    if (!dc || !project || !plan)
        return;
    CHmFloor* floor = project->GetFloor();
    dc->SelectPen(kPenSolid, 1, floor->m_nWallsColor);
    plan->DrawRegions(dc, ox, oy, zoom, HM_DRAWFLAG_FLOOR_TEXTURES);
    dc->SelectOldPen();

    dc->SelectBrush(kBrushSolid, floor->m_nWallsColor);
    for (int i = 0; i < floor->m_Walls.GetWallCount(); ++i)
        floor->m_Walls.SafeGetWall(i)->Draw(dc, floor->m_nWallsColor, floor->m_nWallsContour, 255, ox, oy, zoom);
    dc->SelectOldBrush();

    dc->SelectFont(project->m_CaptionFont);
    // Areas scale with the square of the length ratio. With calibrations of 1 for the project and
    // 100 for the display unit, the ratio is 0.01 and an area of 120000 is shown as 12.
    const double ratio = CHmUnits::GetUnitCal(project->m_nUnit) / CHmUnits::GetUnitCal(unit);
    const double factor = ratio * ratio;
    CHmLocalize* loc = HM_GetLoc();
    const CHmString roomWord = loc->LocalizeDlgString(loc->GetDlgIndex("RoomMngDlg"), 9, "Room");
    for (size_t i = 0; i < plan->m_Rooms.size(); ++i)
    {
        const CHmFloorRegion& room = plan->m_Rooms[i];
        CHmString label = room.m_sName.IsEmpty() ? roomWord + " " + CHmString(static_cast<int>(i) + 1) : room.m_sName;
        bool negative = false;
        // The area line is added only for a polygon of at least three points whose area is not
        // flagged negative; other rooms show just their name or number.
        const double area = room.m_InnerPolygon.GetArea(&negative);
        if (room.m_InnerPolygon.m_Points.size() >= 3 && !negative)
            label += "\n" + HM_DblFormatAreaValue(area * factor, unit);
        // Dark floors, with an intensity up to 100, get white text and lighter ones black.
        const unsigned colour = GMGetIntensity(room.m_FloorAppearance.m_Material1.m_nColor) <= 100 ? 0xFFFFFF : 0;

        CHmDRect bounds;
        const CHmDPoint c = room.GetInnerNoHolesCentroid(&bounds);
        // The box takes the distance to the nearer side in each direction, so it stays centred on
        // the centroid. Bounds from 0 to 100 with the centroid at 30 give a box from 0 to 60.
        const double halfWidth = std::min(std::fabs(bounds.right - c.x), std::fabs(c.x - bounds.left));
        const double halfHeight = std::min(std::fabs(c.y - bounds.top), std::fabs(bounds.bottom - c.y));
        const double left = (c.x - halfWidth) * zoom + ox, right = (c.x + halfWidth) * zoom + ox;
        const double top = (c.y - halfHeight) * zoom + oy, bottom = (c.y + halfHeight) * zoom + oy;
        // This first DrawText serves to measure: the size is read back from the rectangle it
        // changed. The label is then drawn only if the room's box is wider than the text and more
        // than twice as high.
        HmRECT text{0, 0, 1000, 1000};
        dc->DrawText(label, text, 0x405, colour, false);
        const int textWidth = text.right - text.left;
        const int textHeight = text.bottom - text.top;
        // A label that does not fit its room is left out.
        if (right - left <= textWidth || bottom - top <= 2.0 * textHeight)
            continue;
        HmRECT box{Round(left), Round(top), Round(right), Round(bottom)};
        dc->DrawText(label, box, 0x8005, colour, false);
    }
    dc->SelectOldFont();

    CHmFloorRegion* selected = RegionByIndex(plan, selRoom);
    if (selected)
    {
        SRegionPolygon polygon(*selected, ox, oy, zoom);
        dc->SelectPen(kPenSolid, 1, kRed);
        dc->SelectBrush(kBrushHollow, 0);
        GMDrawBezierPolygon(*dc, polygon.points, polygon.count, &polygon.flags, polygon.controls,
                            polygon.controlCount, false);
        dc->SelectOldBrush();
        dc->SelectOldPen();
        CHmDPoint m, n;
        if (selSegment != -1 && SegmentAnchor(*selected, polygon, selSegment, m, n))
        {
            const CHmDPoint across(-n.y, n.x);
            // A notched arrow head with its tip on the wall. For m = (0,0) and n = (0,5) the
            // points are (0,0), (-5,10), (0,5) and (5,10), and the shaft runs out to (0,30).
            HmPOINT head[4] = {Pt(m), Pt(m + n * 2.0 + across), Pt(m + n), Pt(m + n * 2.0 - across)};
            // The wider grey pass comes first and the narrower red one covers its middle, which
            // leaves a dark rim that shows on any floor colour.
            for (const auto& [colour, width] : {std::pair<unsigned, int>{kDarkGrey, 3}, {kRed, 2}})
            {
                dc->SelectPen(kPenSolid, width, colour);
                dc->SelectBrush(kBrushSolid, kRed);
                dc->Line(Pt(m + n * 6.0), Pt(m));
                dc->Polygon(head, 4);
                dc->SelectOldBrush();
                dc->SelectOldPen();
            }
        }
    }

    // The hot segment gets a dot of 8 pixels across, centred 5 pixels off the wall's edge. It is
    // drawn last, so it stays visible over the selection's arrow.
    if (CHmFloorRegion* hot = RegionByIndex(plan, hotRoom); hot && hotSegment != -1)
    {
        SRegionPolygon polygon(*hot, ox, oy, zoom);
        CHmDPoint m, n;
        if (SegmentAnchor(*hot, polygon, hotSegment, m, n))
        {
            const HmPOINT centre = Pt(m + n);
            for (const auto& [colour, width] : {std::pair<unsigned, int>{kDarkGrey, 3}, {kRed, 2}})
            {
                dc->SelectPen(kPenSolid, width, colour);
                dc->SelectBrush(kBrushSolid, kRed);
                dc->Ellipse(centre.x - 4, centre.y - 4, centre.x + 4, centre.y + 4);
                dc->SelectOldBrush();
                dc->SelectOldPen();
            }
        }
    }
}

void CHmAppCore::DrawRoomMngSideView(CHmDC* dc, CHmProject* project, CHmFloorPlan* plan, int roomIndex,
                                     int selSegment, int w, int h, std::vector<CHmDPolygon>& pieces,
                                     unsigned holeColour)
{
    // The list is cleared before any check, so a caller that keeps it from the last drawing finds
    // it empty when nothing is drawn.
    pieces.clear();
    CHmFloorRegion* room = RegionByIndex(plan, roomIndex);
    if (!dc || !project || !room)
        return;
    CHmFloor* floor = project->GetFloor();
    CHmRoomWalls& walls = floor->m_Walls;
    const double perimeter = room->m_InnerPolygon.GetPerimeter();
    // The height is taken from all walls of the floor, not just this room's, so walls lower than
    // the floor's tallest leave room above them.
    double tallest = 0.0;
    for (const CHmWall& wall : walls.m_Walls)
        tallest = std::max({tallest, wall.m_dStartZHeight, wall.m_dEndZHeight});
    if (walls.GetWallCount() == 0 || !(perimeter > 0.0) || !(tallest > 0.0))
        return;

    // The tightest limit wins. With h 220, tallest 250, w 1020 and perimeter 2000 the limits are
    // 0.8 and 0.5, so s is 0.5 unless the base zoom is smaller. Then tm is 47 and the base line yb
    // is 173.
    const double s = std::min({project->m_dBaseZoom, (h - 20) / tallest, (w - 20) / perimeter});
    const int tm = static_cast<int>((h - tallest * s) * 0.5);
    const int yb = h - tm;
    double x = static_cast<int>((w - perimeter * s) * 0.5);
    const double fullHeight = walls.GetMaxWallZHeight();
    const std::vector<CHmDPoint>& inner = room->m_InnerPolygon.m_Points;
    const size_t corners = inner.size();
    const size_t edges = room->m_EdgeWalls.size();

    // Per stored piece: its edge (for the segment ids) and its device points.
    std::vector<size_t> pieceEdges;
    HmPOINT previousTopRight{0, 0};
    int previousSegment = -1;
    bool havePrevious = false;
    dc->SelectPen(kPenSolid, 0, kOutline);
    for (size_t k = 0; k < edges && corners > 0; ++k)
    {
        // An edge without a wall adds no piece and does not advance x, so later pieces close up. A
        // piece's index can therefore differ from its edge's, which is why pieceEdges is kept
        // beside pieces.
        const CHmWall* wall = walls.SafeGetWall(room->m_EdgeWalls[k]);
        if (!wall)
            continue;
        const CHmDPoint& p0 = inner[k % corners];
        const CHmDPoint& p1 = inner[(k + 1) % corners];
        const double length = p0.Distance(p1);
        const double xl = x, xr = x + length * s;
        x = xr;
        const CHmPlanVertex* v0 = room->SafeGetVertex(static_cast<int>(k));
        const CHmPlanVertex* v1 = room->SafeGetVertex(static_cast<int>((k + 1) % edges));
        // The heights are read at the plan vertices, not at the inner corners, which are set off
        // from them by the wall's thickness. Without a vertex the wall's own end height stands in.
        const double h0 = v0 ? WallHeightAt(*wall, CHmDPoint(v0->x, v0->y)) : wall->m_dStartZHeight;
        const double h1 = v1 ? WallHeightAt(*wall, CHmDPoint(v1->x, v1->y)) : wall->m_dEndZHeight;
        CHmDPolygon piece;
        // The order is bottom left, bottom right, top right, top left, and the drawing below
        // relies on these indices. An invisible wall is flattened onto the base line but keeps its
        // width and its place in the list.
        piece.m_Points = {CHmDPoint(xl, yb), CHmDPoint(xr, yb),
                          CHmDPoint(xr, wall->m_bVisible ? yb - h1 * s : yb),
                          CHmDPoint(xl, wall->m_bVisible ? yb - h0 * s : yb)};
        pieces.push_back(piece);
        pieceEdges.push_back(k);
        HmPOINT q[4];
        for (int i = 0; i < 4; ++i)
            q[i] = Pt(piece.m_Points[static_cast<size_t>(i)]);

        if (wall->m_bVisible)
        {
            CHmAppearance* look = CHmWallEditor::GetRegionWallAppearancePtr(&walls, room, static_cast<unsigned long>(k));
            if (!look)
                look = &room->m_WallAppearance;
            bool holds = false;
            // The fill is drawn without a pen; the outline follows separately, so that pieces of
            // one segment show no line between them.
            dc->SelectPen(kPenNone, 0, kOutline);
            CHmPicBuf* tile = SelectAppearanceBrush(dc, *look, s, tm, holds);
            dc->Polygon(q, 4);
            ReleaseAppearanceBrush(dc, tile, holds);

            // Fills the strip across the whole piece and draws one line along lineY, the edge that
            // faces the open wall. The outline pen is nested in the empty pen selected above and
            // is undone before returning.
            auto molding = [&](CHmDecorativeMolding& m, int top, int bottom, int lineY) {
                CHmPicBuf* mTile = SelectAppearanceBrush(dc, m.m_Appearance, s, tm, holds);
                dc->Rectangle(q[0].x, top, q[1].x, bottom);
                ReleaseAppearanceBrush(dc, mTile, holds);
                dc->SelectPen(kPenSolid, 0, kOutline);
                dc->Line(q[0].x, lineY, q[1].x, lineY);
                dc->SelectOldPen();
            };
            if (room->m_BaseMolding.m_bEnabled)
            {
                const int top = static_cast<int>(yb - room->m_BaseMolding.m_dHeight * s + 0.5);
                molding(room->m_BaseMolding, top, yb, top);
            }
            // The crown is a level strip, so it is left out where the top slopes by even a pixel
            // or where the wall is lower than the floor's highest.
            if (room->m_CrownMolding.m_bEnabled && q[2].y == q[3].y && std::fabs(h0 - fullHeight) <= kEps)
            {
                const int bottom = static_cast<int>(q[3].y + room->m_CrownMolding.m_dHeight * s + 0.5);
                molding(room->m_CrownMolding, q[3].y, bottom, bottom);
            }
            dc->SelectOldPen();
        }

        // Outline: bottom and top, and the left side unless the previous
        // piece continues the same wall segment.
        const int segment = k < room->m_SegmentIds.size() ? room->m_SegmentIds[k] : -1;
        dc->Line(q[0], q[1]);
        dc->Line(q[3], q[2]);
        // Within one segment only a step between the two tops is joined; equal tops get no line at
        // all.
        if (havePrevious && segment == previousSegment)
        {
            if (previousTopRight.x != q[3].x || previousTopRight.y != q[3].y)
                dc->Line(previousTopRight, q[3]);
        }
        else
        {
            // Smaller y is higher on the picture. Between segments the dividing line reaches the
            // higher of the two tops: a previous top at 40 beside one at 60 gives a line up to 40.
            const HmPOINT top = havePrevious && previousTopRight.y < q[3].y ? previousTopRight : q[3];
            dc->Line(q[0], HmPOINT{q[0].x, top.y});
        }
        previousTopRight = q[2];
        previousSegment = segment;
        havePrevious = true;

        // The objects in this wall, seen from the room.
        const bool reversed = p0.x > p1.x || (p0.x == p1.x && p0.y > p1.y);
        for (CHmPart& part : floor->m_Parts)
        {
            if (!part.m_bUsed || !part.m_bSnapToWall || part.m_nAttachedWall == -1 ||
                part.m_nType == HM_PT_MEASLINE)
                continue;
            // m_nAttachedWall packs two values: the wall's index in the low 16 bits and the part's
            // turn in degrees above them. 0x010E0003 is wall 3 with a turn of 270.
            const CHmWall* own = walls.SafeGetWall(part.m_nAttachedWall & 0xFFFF);
            // Walls are matched by snap segment, not by index, so a part attached to one wall is
            // also tried on the other edges of the same segment.
            if (!own || own->m_nSnapSegment != wall->m_nSnapSegment)
                continue;
            const int turn = (part.m_nAttachedWall >> 16) & 0xFFFF;
            // The point projected onto the edge is the part's position for an unturned part, but a
            // corner of its rectangle for doors and turned parts. Which corner a door uses depends
            // on its turn.
            CHmDPoint reference(part.m_dPosX, part.m_dPosY);
            if (part.m_nType == HM_PT_DOOR || turn != 0)
            {
                CHmDPoint rect[4];
                part.GetRect(rect, 1.0);
                if (part.m_nType == HM_PT_DOOR)
                    reference = turn == 180 ? rect[2] : turn == 270 ? rect[0] : rect[3];
                else
                    reference = rect[2];
            }
            double t = 0.0;
            const CHmDPoint onEdge = CHmWall::GetPointOnLine(&p0, &p1, reference.x, reference.y, &t, nullptr);
            // d is the part's left end as seen in the picture, in plan units from the piece's left
            // side. On a reversed edge the projected point is the right end, so the width comes
            // off: t 0.5, length 400 and width 80 give 120.
            double d = t * length;
            if (reversed)
                d -= part.m_dWidth;
            // Drops a part that starts past the edge's right end, or whose projected point is
            // farther from p1 than the edge is long and so lies before p0.
            if (d > length + kEps || onEdge.Distance(p1) > length + kEps)
                continue;
            const int top = Round(yb - (part.m_dPosZ + part.m_dZHeight) * s);
            if (part.m_nLibObjID == kHoleLibId)
            {
                HmRECT hole{Round(d * s + xl), top, Round((d + part.m_dWidth) * s + xl), Round(yb - part.m_dPosZ * s + 1)};
                if (holeColour == kGradientHole)
                {
                    GMDrawGradientBackground(*dc, w, h, &hole, false, false);
                    // The gradient has already filled the hole, so the hollow brush lets the
                    // Rectangle below add just the outline.
                    dc->SelectBrush(kBrushHollow, 0);
                }
                else
                {
                    dc->SelectBrush(kBrushSolid, holeColour);
                }
                dc->Rectangle(hole.left, hole.top, hole.right, hole.bottom);
                dc->SelectOldBrush();
                // A hole is finished here; it has no picture of its own to draw through
                // SubTypeDraw.
                continue;
            }
            part.SubTypeDraw(dc, project->m_nUnit, static_cast<int>(d * s + xl + 0.5),
                             static_cast<int>(yb - (part.m_dPosZ + part.m_dZHeight) * s + 0.5), s, true, reversed);
        }
    }
    // Each piece draws its left side at most, so the strip's right end is closed once after the
    // loop.
    if (havePrevious)
        dc->Line(Pt(pieces.back().m_Points[1]), Pt(pieces.back().m_Points[2]));
    dc->SelectOldPen();

    if (selSegment == -1 || selSegment >= static_cast<int>(pieces.size()))
        return;
    dc->SelectPen(kPenSolid, 3, kRed);
    // The highlight follows the outline's scheme: the left side at the first matching piece, steps
    // between tops inside the run, and the right side after the loop. If no piece matches, first
    // stays true and nothing is closed.
    bool first = true;
    HmPOINT lastTopRight{0, 0}, lastBottomRight{0, 0};
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        const size_t k = pieceEdges[i];
        if (k >= room->m_SegmentIds.size() || room->m_SegmentIds[k] != selSegment)
            continue;
        HmPOINT q[4];
        for (int j = 0; j < 4; ++j)
            q[j] = Pt(pieces[i].m_Points[static_cast<size_t>(j)]);
        dc->Line(q[0], q[1]);
        dc->Line(q[3], q[2]);
        if (first)
            dc->Line(q[0], q[3]);
        else if (lastTopRight.x != q[3].x || lastTopRight.y != q[3].y)
            dc->Line(q[3], lastTopRight);
        first = false;
        lastTopRight = q[2];
        lastBottomRight = q[1];
    }
    if (!first)
        dc->Line(lastBottomRight, lastTopRight);
    dc->SelectOldPen();
}
