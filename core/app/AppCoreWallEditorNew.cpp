// The wall editor's drawing tools: snapping a pointer onto walls, plan
// vertices and the coordinates of far vertices; the rubber line of a new wall
// with its temporary dimensions, the rubber rectangle of a new opening and
// the outline of a polygonal one; and the walls and openings made when the
// pointer is released or the polygon is finished.

#include <algorithm>
#include <cmath>

#include "app/AppCore.h"
#include "app/PlanInput.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "editors/WallEditor.h"
#include "foundation/ALocalize.h"
#include "graphics/SelSymbol.h"
#include "objects/Parts.h"
#include "walls/FloorPlan.h"

namespace
{
constexpr double kPi = 3.14159265358979323846;
// Used in two ways here: as the margin that keeps a wall parameter t off the ends 0 and 1, and as
// the shortest distance in plan units that may serve as a divisor.
constexpr double kEps = 1e-7;
// Room beyond the sheet (plan units) for a plan that has no size yet.
constexpr double kMinRoomToGrow = 100.0;

EHmMainToolbarButtonCode Command(int code)
{
    return static_cast<EHmMainToolbarButtonCode>(code);
}

bool IsFinite(const CHmDPoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Changes p in place. Without a project the point is left as it was.
void SubUnit(CHmProject* project, CHmDPoint& p)
{
    if (project)
        project->SubUnitCorrection(p.x, p.y, eHmDblPlain);
}

// acos(-dy / L) in whole degrees: 0 up the screen, 180 down.
int UpAngle(const CHmDPoint& d, double length)
{
    // Rounding can push the ratio slightly past 1 or -1, where acos gives NaN and the cast to int
    // would be undefined, hence the two early returns. The caller must rule out a length of 0.
    // Left and right give the same angle, so callers look at the sign of d.x themselves. For d =
    // (3, -4) and length 5, c is 0.8 and the result is 36, cut down from 36.87.
    const double c = -d.y / length;
    if (c < -1.0)
        return 180;
    if (c > 1.0)
        return 0;
    return static_cast<int>(std::acos(c) * 180.0 / kPi);
}
// The temporary x and y dimensions of a rubber line or rectangle from s to
// e: both start at s, each as long as its side and shown only when it has a
// length, turned to point along its side and set off by its width so that
// it lies outside the shape.
void PlaceTempLines(CHmPart& lineX, CHmPart& lineY, const CHmDPoint& s, const CHmDPoint& e)
{
    // For s = (0, 0) and e = (200, -100) the x line gets length 200, rotation 270 and a y position
    // raised by its own width, while the y line gets length 100, rotation 180 and no offset. With
    // e to the lower right it is the y line that is shifted and the x line stays at s, so the two
    // are not pushed out at the same corner.
    for (CHmPart* line : {&lineX, &lineY})
    {
        line->m_dPosX = s.x;
        line->m_dPosY = s.y;
    }
    lineX.m_dHeight = std::fabs(e.x - s.x);
    lineY.m_dHeight = std::fabs(e.y - s.y);
    lineX.m_bUsed = lineX.m_dHeight > 0.0;
    lineY.m_bUsed = lineY.m_dHeight > 0.0;
    lineX.m_dRotation = e.x > s.x ? 270.0 : 90.0;
    if (e.x > s.x && e.y < s.y)
        lineX.m_dPosY += lineX.m_dWidth;
    else if (e.x <= s.x && e.y > s.y)
        lineX.m_dPosY -= lineX.m_dWidth;
    lineY.m_dRotation = e.y > s.y ? 0.0 : 180.0;
    if (e.y > s.y && e.x > s.x)
        lineY.m_dPosX -= lineY.m_dWidth;
    else if (e.y <= s.y && e.x < s.x)
        lineY.m_dPosX += lineY.m_dWidth;
    lineX.InvalidateCache();
    lineY.InvalidateCache();
}
} // namespace

// ---- Snapping ---------------------------------------------------------------------

int CHmWallEditor::GetNearestSnapWall(CHmFloor* floor, double x, double y, double* t, CHmPlanVertex* vertex)
{
    // Returns the index of the wall nearest to a point in plan units, or -1 when no wall
    // qualifies; in that case t is not written. A given vertex leaves out walls that belong to it,
    // since a vertex being placed would otherwise find its own wall at distance 0.
    if (!floor)
        return -1;
    const CHmRoomWalls& walls = floor->m_Walls;
    // With a single edge, the wall to skip is known by its index. If that edge is null the value
    // stays -1, which matches no wall, so none is skipped.
    const int ownWall = vertex && vertex->m_Edges.size() == 1 && vertex->m_Edges[0] ? vertex->m_Edges[0]->m_nWall : -1;
    int best = -1;
    double bestKey = 0.0;
    double bestT = 0.0;
    for (int i = 0; i < walls.GetWallCount(); ++i)
    {
        const CHmWall& wall = walls.m_Walls[static_cast<size_t>(i)];
        if (vertex)
        {
            // A vertex with a single edge skips that edge's wall alone. Otherwise a wall is
            // skipped when one of its ends has exactly the vertex's coordinates; there is no
            // tolerance, so an end that differs in the last digit still takes part.
            if (vertex->m_Edges.size() == 1 ? i == ownWall
                                            : ((wall.m_Start.x == vertex->x && wall.m_Start.y == vertex->y) ||
                                               (wall.m_End.x == vertex->x && wall.m_End.y == vertex->y)))
                continue;
        }
        double u = 0.0;
        const double d = wall.GetDistFromLine(nullptr, nullptr, x, y, u);
        // Distances are compared in steps of 1/10000 unit, so rounding noise does not decide
        // between walls that meet at a point. Distances of 5.00001 and 5.00003 both give the key
        // 50000, and because the test below is strict, the wall with the lower index is kept.
        const double key = std::floor(d * 10000.0 + 0.5);
        if (best < 0 || key < bestKey)
        {
            best = i;
            bestKey = key;
            bestT = u;
        }
    }
    if (best >= 0 && t)
        *t = bestT;
    return best;
}

// Takes and returns a point in zoomed screen coordinates, while the walls are searched in plan
// units. At zoom 2 the point (210, 100) is looked up as (105, 50); a wall point found at (100, 50)
// comes back as (200, 100), and its distance of 10 is what is held against the snap limit.
CHmDPoint CHmWallEditor::GetSnappedWallPoint(CHmFloor* floor, const CHmDPoint& p, bool& snapped,
                                             CHmPlanVertex* vertex, int* wall, double* t)
{
    if (wall)
        *wall = -1;
    if (t)
        *t = 0.0;
    snapped = false;
    if (!floor || !IsFinite(p))
        return p;
    const double zoom = HM_GetCore()->m_dZoom > 0.0 ? HM_GetCore()->m_dZoom : 1.0;
    double u = 0.0;
    const int nearest = GetNearestSnapWall(floor, p.x / zoom, p.y / zoom, &u, vertex);
    const CHmWall* w = floor->m_Walls.SafeGetWall(nearest);
    if (!w)
        return p;
    // The nearest wall and its t are handed out before the distance is tested, so they are filled
    // in even when the wall is too far away to snap to. Callers have to check snapped before they
    // use them.
    if (wall)
        *wall = nearest;
    if (t)
        *t = u;
    const CHmDPoint on = w->GetPointOnWall(u) * zoom;
    if (on.Distance(p) <= CHmHitDist::WallSnap())
    {
        snapped = true;
        return on;
    }
    return p;
}

bool CHmWallEditor::CanBeSnappedWallPoint(CHmFloor* floor, const CHmDPoint& p)
{
    bool snapped = false;
    GetSnappedWallPoint(floor, p, snapped, nullptr, nullptr, nullptr);
    return snapped;
}

// The two axes are handled apart, so x may come from one vertex and y from another. With a limit
// of 5 and vertices at (100, 40) and (300, 200), the point (102, 197) becomes (100, 200).
// Distances are measured from p, not from the partly snapped result, and when several vertices are
// in reach the last one in the list sets the coordinate.
CHmDPoint CHmWallEditor::GetSnappedPointToFarVertexCoord(CHmFloorPlan* plan, const CHmDPoint& p, bool& snappedX,
                                                         bool& snappedY)
{
    snappedX = snappedY = false;
    CHmDPoint result = p;
    if (!plan)
        return result;
    const double zoom = HM_GetCore()->m_dZoom > 0.0 ? HM_GetCore()->m_dZoom : 1.0;
    const double limit = CHmHitDist::ResizeSnap();
    for (const CHmPlanVertex* v : plan->m_Vertices)
    {
        const double vx = v->x * zoom, vy = v->y * zoom;
        if (std::fabs(p.x - vx) <= limit)
        {
            result.x = vx;
            snappedX = true;
        }
        if (std::fabs(p.y - vy) <= limit)
        {
            result.y = vy;
            snappedY = true;
        }
    }
    return result;
}

CHmDPoint CHmWallEditor::CandidatePoint(const CHmDPoint& p, bool& overHandle, bool& snapped)
{
    overHandle = false;
    snapped = false;
    // A handle under the pointer takes precedence over the walls. Its position is returned
    // unscaled, as it is already in the same screen coordinates as p.
    if (m_WallSelection.IsOverSymbol(p.x, p.y) == HmCursor_Move)
        if (const CHmSelSymbol* s = m_WallSelection.GetResizingSymbol())
        {
            overHandle = true;
            snapped = true;
            return CHmDPoint(s->m_Pos);
        }
    return GetSnappedWallPoint(LiveFloor(), p, snapped, nullptr, nullptr, nullptr);
}

bool CHmWallEditor::ClampNewPoint(CHmDPoint& p) const
{
    // A false result means that p was not changed and must not be used for a new element.
    if (!IsFinite(p) || !m_pProject)
        return false;
    const double zoom = Zoom();
    const CHmProject& project = *m_pProject;
    // The plan grows with its walls, so a point may lie beyond the sheet,
    // but not farther than the sheet is large: a pointer beyond that stays
    // on the border, so a slip or a wild value cannot throw a wall far away.
    const double room = std::max({project.m_dWidth, project.m_dHeight, kMinRoomToGrow});
    // The limits are scaled to screen coordinates because p is. A sheet of 500 by 300 without
    // margins at zoom 2 has a room of 500, so x is held between -1000 and 2000 and y between -1000
    // and 1600.
    const double left = (-project.m_Margins.left - room) * zoom, top = (-project.m_Margins.top - room) * zoom;
    const double right = (project.m_dWidth + project.m_Margins.right + room) * zoom;
    const double bottom = (project.m_dHeight + project.m_Margins.bottom + room) * zoom;
    // One infinite or NaN limit makes the whole sum non-finite, so a single test covers all four.
    if (!std::isfinite(left + top + right + bottom))
        return false;
    p.x = std::min(std::max(p.x, left), right);
    p.y = std::min(std::max(p.y, top), bottom);
    return true;
}

// ---- Rubber shapes ----------------------------------------------------------------

void CHmWallEditor::DrawUpdateNewWallLine(unsigned flags, double x, double y, bool snappedX, bool snappedY)
{
    CHmAppCore* core = HM_GetCore();
    CHmFloor* floor = LiveFloor();
    if (!floor)
        return;
    const double zoom = Zoom();
    const CHmDPoint previous = m_ptPress;
    // The two ends are kept in different units: m_ptPress in zoomed screen coordinates, m_ptStart
    // in plan units. FinishNewElement relies on this and scales just the start.
    m_ptPress.Set(x, y);
    CHmDPoint e(x / zoom, y / zoom);
    const CHmDPoint s = m_ptStart;
    if (flags & HM_KEY_SHIFT)
    {
        const CHmDPoint d = e - s;
        const double length = d.Length();
        // Shift pressed with the pointer still on the start: there is no direction yet, and
        // UpAngle would divide by zero.
        if (length == 0.0)
            e.x = s.x;
        else
        {
            const int a = UpAngle(d, length);
            // Rounds the direction to the nearest multiple of 45 degrees, clockwise from up. 742
            // is two full turns, which keep the number positive, plus 22 for rounding. An angle of
            // 30 to the right gives 772 / 45 = 17, which is 765 and so 45; the same angle to the
            // left gives 712 / 45 = 15, which is 675 and so 315.
            const int n = d.x < 0.0 ? (742 - a) / 45 : (a + 742) / 45;
            const int g = (n * 45) % 360;
            bool general = false;
            if (g == 90 || g == 270)
                e.y = s.y;
            else if (g == 0 || g == 180)
                e.x = s.x;
            else if (g == 45 || g == 225)
            {
                // On a diagonal, a coordinate that was snapped is kept and the other one is worked
                // out from it, so the wall meets the snapped line and still runs at 45 degrees.
                // From s = (0, 0), an end of (90, -100) with y snapped becomes (100, -100). If
                // both are snapped, y is the one kept.
                if (snappedY)
                    e.x = s.x - d.y;
                else if (snappedX)
                    e.y = s.y - d.x;
                else
                    general = true;
            }
            else if (snappedY)
                e.x = s.x + d.y;
            else if (snappedX)
                e.y = s.y + d.x;
            else
                general = true;
            if (general)
            {
                // With nothing to hold on to, the line is turned to the rounded angle and keeps
                // its length. Sine goes to x and minus cosine to y because 0 points up and y grows
                // downwards.
                const double r = g * kPi / 180.0;
                e = s + CHmDPoint(std::sin(r), -std::cos(r)) * length;
            }
        }
    }
    else
    {
        // Without Shift the end is drawn level with the start when it is close to it, but an axis
        // already snapped to a far vertex is left alone.
        const double limit = CHmHitDist::ResizeSnap();
        if (!snappedX && std::fabs(x - s.x * zoom) <= limit)
            e.x = s.x;
        if (!snappedY && std::fabs(y - s.y * zoom) <= limit)
            e.y = s.y;
    }
    // Stores the adjusted end instead of the raw pointer, so that releasing the button builds the
    // wall that was shown. If this equals the end of the last call and the dimensions exist, there
    // is nothing to redraw.
    m_ptPress = e * zoom;
    if (m_ptPress == previous && m_bTempDimLines)
        return;

    // A wall uses three temporary parts and an opening two, so another count means they were left
    // by the other tool and have to be made again.
    if (m_bTempDimLines && m_TempDimLines.size() != 3)
        DeleteTempDimLines(floor, false);
    if (!m_bTempDimLines)
    {
        bool snapped = false;
        int wall = -1;
        const CHmDPoint at = GetSnappedWallPoint(floor, s * zoom, snapped, nullptr, &wall, nullptr);
        // The angle is attached to an existing wall only if the start lies on it to within 0.001.
        // Being within snapping distance is not enough.
        const int reference = snapped && at.Distance(s * zoom) <= 0.001 ? wall : -1;
        const double baseZoom = m_pProject->m_dBaseZoom;
        const int unit = m_pProject->m_nUnit;
        m_TempDimLines.resize(3);
        m_TempDimLines[0] = AddDimLine(floor, "x: ~", -1, 0, baseZoom, unit);
        m_TempDimLines[1] = AddDimLine(floor, "y: ~", -1, 1, baseZoom, unit);
        m_TempDimLines[2] = AddDimAngle(floor, "~", reference, 0);
        m_bTempDimLines = true;
    }
    SubUnit(m_pProject, e);
    SubUnit(m_pProject, m_ptStart);
    const CHmDPoint start = m_ptStart;

    CHmPart* lineX = floor->SafeGetPart(m_TempDimLines[0]);
    CHmPart* lineY = floor->SafeGetPart(m_TempDimLines[1]);
    CHmPart* angle = floor->SafeGetPart(m_TempDimLines[2]);
    if (!lineX || !lineY || !angle)
        return;
    PlaceTempLines(*lineX, *lineY, start, e);

    // The second arm of the angle is horizontal unless a wall is attached. Then it follows that
    // wall from the start towards its other end, as far as the new line is long: start (0, 0),
    // other end (200, 0) and e = (30, 40) give a length of 50 and the reference (50, 0).
    CHmDPoint reference(e.x, start.y);
    if (const CHmWall* w = floor->m_Walls.SafeGetWall(angle->m_nAttachedWall))
    {
        CHmDPoint other = start == w->m_End ? w->m_Start : w->m_End;
        const double toOther = other.Distance(start);
        if (toOther > kEps)
            reference = start + (other - start) * (e.Distance(start) / toOther);
    }
    CHmDPoint vertex = start, second = e;
    angle->SetAnglePartPoints(vertex, reference, second, 0, false);
    // Hides the angle at multiples of 90. It is cut to whole degrees first, so 90.6 is hidden as
    // well.
    angle->m_bUsed = static_cast<int>(angle->m_dAngle) % 90 != 0;
    angle->InvalidateCache();

    // Must be set before DrawRoom so that the redraw has the current shape. The corners are in
    // plan units and unsorted, running from start to end. Kind 1 is the line of a wall; the
    // opening tool uses 2 for a rectangle and 3 for an ellipse.
    core->m_TempShape = CHmDRect(start.x, start.y, e.x, e.y);
    core->m_nTempShapeKind = 1;
    g_pAppHelper->DrawRoom(nullptr);

    CHmLocalize* loc = HM_GetLoc();
    CHmString status;
    if (m_nMouseOperation == rtNewWallPolygonDraw)
        status = loc->LocalizeMessage(96, "Use Esc or double click to finish the polygon.") + " ";
    status += loc->LocalizeMessage(93, "Use Shift to draw horizontal or vertical line.");
    g_pAppHelper->SetMainViewStatusMessage(status);
}

void CHmWallEditor::DrawUpdateNewHoleRect(unsigned, double x, double y, bool showMark)
{
    CHmAppCore* core = HM_GetCore();
    CHmFloor* floor = LiveFloor();
    if (!floor)
        return;
    m_ptPress.Set(x, y);
    if (m_bTempDimLines && m_TempDimLines.size() != 2)
        DeleteTempDimLines(floor, false);
    if (!m_bTempDimLines)
    {
        const double baseZoom = m_pProject->m_dBaseZoom;
        const int unit = m_pProject->m_nUnit;
        const int first = AddDimLine(floor, "x: ~", -1, 0, baseZoom, unit);
        const int second = AddDimLine(floor, "y: ~", -1, 1, baseZoom, unit);
        m_TempDimLines = {first, second};
        m_bTempDimLines = true;
    }
    // A copy is corrected here, so m_ptStart keeps its value; the wall line above corrects
    // m_ptStart itself.
    CHmDPoint s = m_ptStart;
    CHmDPoint e = m_ptPress / Zoom();
    SubUnit(m_pProject, s);
    SubUnit(m_pProject, e);
    CHmPart* lineX = floor->SafeGetPart(m_TempDimLines[0]);
    CHmPart* lineY = floor->SafeGetPart(m_TempDimLines[1]);
    if (!lineX || !lineY)
        return;
    PlaceTempLines(*lineX, *lineY, s, e);
    core->m_TempShape = CHmDRect(s.x, s.y, e.x, e.y);
    core->m_nTempShapeKind = m_nMouseOperation == rtNewEllipseHoleDraw ? 3 : 2;
    g_pAppHelper->DrawRoom(nullptr);
    if (showMark)
        g_pAppHelper->DrawMainViewSymbol(static_cast<int>(m_ptPress.x) + core->m_nLeftMarginPix,
                                         static_cast<int>(m_ptPress.y) + core->m_nTopMarginPix, 0x80FF80, 0);
}

void CHmWallEditor::UpdatePolygonHoleRubber(unsigned flags, const CHmDPoint& p)
{
    // The last point of the polygon is the loose one that follows the pointer, and the one before
    // it is the last fixed corner. With fewer than two points there is no side to stretch.
    std::vector<CHmDPoint>& points = m_NewHolePolygon.m_Points;
    if (points.size() < 2)
        return;
    const double zoom = Zoom();
    const double limit = CHmHitDist::ResizeSnap();
    CHmDPoint q = p / zoom;
    const CHmDPoint first = points.front();
    const CHmDPoint fixed = points[points.size() - 2];
    // Lines the loose point up with the first corner, which helps to close the shape squarely, and
    // then with the last fixed one. The fixed corner is tested second, so it decides when both are
    // in reach.
    for (const CHmDPoint& to : {first, fixed})
    {
        if (std::fabs(q.x - to.x) * zoom <= limit)
            q.x = to.x;
        if (std::fabs(q.y - to.y) * zoom <= limit)
            q.y = to.y;
    }
    if (flags & HM_KEY_SHIFT)
    {
        const CHmDPoint d = q - fixed;
        const double length = d.Length();
        int a = length == 0.0 ? 0 : UpAngle(d, length);
        if (d.x < 0.0)
            a = -a;
        // Rounds to steps of 22.5 degrees, negative to the left, then cuts to whole degrees. For d
        // = (60, -50) the angle is 50, which gives step 2 and 45 degrees; the larger side, 60,
        // becomes the new length, so the point lands about (42.4, -42.4) from the fixed corner.
        const int angle = static_cast<int>(std::floor((a + 11.25) / 22.5) * 22.5);
        const double m = std::max(std::fabs(d.x), std::fabs(d.y));
        const double r = angle * kPi / 180.0;
        q = CHmDPoint(fixed.x + m * std::sin(r), fixed.y - m * std::cos(r));
    }
    SubUnit(m_pProject, q);
    points.back() = q;
    g_pAppHelper->DrawRoom(nullptr);
}

// ---- New walls and openings -------------------------------------------------------

bool CHmWallEditor::SetBestWallAlignForNewWall(CHmFloor* floor, int wall)
{
    // Lets a wall that continues another in the same direction take over its alignment and
    // thickness. The start is tried before the end and the first match wins. FinishNewElement
    // calls this before it recreates the floor plan, so the vertices searched are those from
    // before the new wall.
    if (!floor || !m_pFloorPlan)
        return false;
    CHmWall* w = floor->m_Walls.SafeGetWall(wall);
    if (!w)
        return false;
    for (const CHmDPoint& end : {w->m_Start, w->m_End})
    {
        const CHmPlanVertex* v = m_pFloorPlan->FindVertex(end.x, end.y);
        if (!v)
            continue;
        for (const CHmPlanEdge* e : v->m_Edges)
        {
            const CHmWall* other = e ? floor->m_Walls.SafeGetWall(e->m_nWall) : nullptr;
            // The angles must be exactly equal, so a neighbour at even a slightly different angle
            // is passed over.
            if (!other || other == w || other->m_dAngle != w->m_dAngle)
                continue;
            w->m_nAlignment = other->m_nAlignment;
            w->m_dThickness = other->m_dThickness;
            return true;
        }
    }
    return false;
}

void CHmWallEditor::EndNewTool()
{
    // Leaves the tool when the two ends give no usable element. No undo step has been taken by
    // then and the floor is unchanged.
    m_bIgnoreDblClick = true;
    g_pAppHelper->SetMainViewStatusMessage(CHmString());
    m_nMouseOperation = rtNone;
    HM_GetCore()->DoMainToolbarButtonAction(Command(39));
    g_pAppHelper->ShowInterActionView(false, CHmString());
}

// Both ends are resolved to plan points first, then checked, and only then is the undo step taken
// and the wall or opening added. After that the walls, the plan, the room and the handles are
// brought up to date in this order.
void CHmWallEditor::FinishNewElement(EHmEventSource source, bool rightButton)
{
    CHmAppCore* core = HM_GetCore();
    CHmFloor* floor = LiveFloor();
    if (!floor)
        return;
    const double zoom = Zoom();
    const double height = floor->m_dWallZHeight;
    CHmRoomWalls& walls = floor->m_Walls;

    // One end of the new element: a vertex handle under it gives the
    // vertex's place, else it snaps onto a wall.
    auto resolve = [&](const CHmDPoint& pixels, int& wall, double& t, double& h) {
        wall = -1;
        t = 0.0;
        h = height;
        CHmDPoint point;
        bool snapped = false;
        const CHmSelSymbol* handle = nullptr;
        if (m_WallSelection.IsOverSymbol(pixels.x, pixels.y) != 0)
            handle = m_WallSelection.GetResizingSymbol();
        const CHmPlanVertex* vertex = handle && handle->m_nKind == CHmSelSymbol::eKindPlanVertex && m_pFloorPlan
                                          ? m_pFloorPlan->SafeGetVertex(handle->m_nOwner)
                                          : nullptr;
        if (vertex)
        {
            point = vertex->GetPoint();
            wall = walls.GetNearestWall(point.x, point.y, &t, handle->m_dAngle);
            snapped = true;
        }
        else
        {
            point = GetSnappedWallPoint(floor, pixels, snapped, nullptr, &wall, &t) / zoom;
            // GetSnappedWallPoint also reports a wall that is out of reach; without this reset
            // that wall would be split later on.
            if (!snapped)
                wall = -1;
        }
        if (snapped)
            if (const CHmWall* w = walls.SafeGetWall(wall))
            {
                // Moves the point exactly onto the wall and takes the height there, so the new
                // wall meets a sloping one at the right level. With t = 0.25 between heights of
                // 240 and 280 this gives 250.
                point = w->GetPointOnWall(t);
                h = (1.0 - t) * w->m_dStartZHeight + t * w->m_dEndZHeight;
            }
        SubUnit(m_pProject, point);
        return point;
    };
    int startWall = -1, endWall = -1;
    double startT = 0.0, endT = 0.0, startH = height, endH = height;
    const CHmDPoint s = resolve(m_ptStart * zoom, startWall, startT, startH);
    const CHmDPoint e = resolve(m_ptPress, endWall, endT, endH);
    const bool newWall = m_nMouseOperation == rtNewWallDraw || m_nMouseOperation == rtNewWallPolygonDraw;

    if (s == e || !IsFinite(s) || !IsFinite(e))
    {
        // In a chain, the first release without a length just clears the flag and the tool stays
        // active; the next one ends it.
        if (newWall && m_bNewWallChain)
        {
            m_bNewWallChain = false;
            return;
        }
        EndNewTool();
        return;
    }
    // Has to be read before anything is added, as it is compared with the extent afterwards to
    // tell whether the drawing has grown.
    const CHmDRect extentBefore = m_pProject->GetUnionWallBoundRect();
    CatchUndoStep(true);
    if (newWall)
    {
        int index = -1;
        CHmWall* wall = walls.GetNewWall(&index);
        wall->Set(s.x, s.y, e.x, e.y, m_nNewWallAlign, floor->m_dWallThickness, startH, endH, true, false);
        if (SetBestWallAlignForNewWall(floor, index))
        {
            // The matched alignment is remembered for the walls drawn next. Alignment and
            // thickness were changed after Set, so the values derived from them must be worked out
            // again.
            CHmWall* w = walls.SafeGetWall(index);
            m_nNewWallAlign = w->m_nAlignment;
            w->RecalculateProperites();
        }
        walls.SafeGetWall(index)->m_nFillStyle = static_cast<unsigned>(walls.GetWallFillStyle());
        // Splitting appends pieces: the new wall keeps its index.
        // A split at a wall's very end would leave a piece of no length.
        auto inside = [](double t) { return t > kEps && t < 1.0 - kEps; };
        if (walls.SafeGetWall(startWall) && startWall != index && inside(startT))
            walls.SplitWallAtPoint(startWall, startT, &s);
        if (walls.SafeGetWall(endWall) && endWall != index && endWall != startWall && inside(endT))
            walls.SplitWallAtPoint(endWall, endT, &e);
        else if (walls.SafeGetWall(endWall) && endWall == startWall)
        {
            // Both ends on one wall: the second split looks the piece up again.
            double t = 0.0;
            const int piece = GetNearestSnapWall(floor, e.x, e.y, &t, nullptr);
            if (piece >= 0 && piece != index && t > kEps && t < 1.0 - kEps)
                walls.SplitWallAtPoint(piece, t, &e);
        }
        const CHmDRect extentAfter = m_pProject->GetUnionWallBoundRect();
        if (extentAfter != extentBefore)
            AdjustRoomSpace(m_pProject, extentAfter, true);
        walls.m_bBasicRect = false;
        if (source == HmEvent_Touch)
            m_nSelectionKind = rtNone;
    }
    else
    {
        CHmHoleInFloor hole;
        hole.m_nType = m_nMouseOperation == rtNewEllipseHoleDraw ? CHmHoleInFloor::TYPE_ELLIPSE
                                                                 : CHmHoleInFloor::TYPE_RECTANGLE;
        // The pointer may be dragged in any direction, so the corner with the smaller coordinates
        // becomes the position. From (300, 200) to (100, 250) gives position (100, 200), width 200
        // and height 50.
        hole.m_Pos.Set(std::min(s.x, e.x), std::min(s.y, e.y));
        hole.m_dWidth = std::fabs(e.x - s.x);
        hole.m_dHeight = std::fabs(e.y - s.y);
        hole.m_dAngle = 0.0;
        walls.m_Holes.push_back(hole);
        walls.m_bBasicRect = false;
        m_Selection.assign(1, walls.GetHoleCount() - 1);
        m_nSelectionKind = rtHole;
    }
    const bool extentChanged = m_pProject->GetUnionWallBoundRect() != extentBefore;
    walls.RebuildWalls();
    if (m_pFloorPlan)
    {
        m_pFloorPlan->CreatePlan(floor, m_pProject->m_nUnit);
        SplitWallsToEdges(floor, m_pFloorPlan, true);
    }
    core->RebuildRoom();
    g_pAppHelper->UpdateProjectUI(extentChanged, false);
    // Vertex handles refer to plan vertices by index, so they can be collected only after
    // CreatePlan has made the new ones.
    CollectHandles();

    // While a polygon of walls is drawn, the end of this wall becomes the start of the next,
    // already in the plan units m_ptStart needs. The right button skips this and closes the tool
    // below.
    if (m_nMouseOperation == rtNewWallPolygonDraw && !rightButton)
    {
        m_bNewWallChain = false;
        m_ptStart = e;
        return;
    }
    g_pAppHelper->SetMainViewStatusMessage(CHmString());
    m_nMouseOperation = rtNone;
    core->DoMainToolbarButtonAction(Command(39));
    g_pAppHelper->AfterSelectionChanged();
}

void CHmWallEditor::FinishPolygonHole()
{
    CHmAppCore* core = HM_GetCore();
    CHmFloor* floor = LiveFloor();
    if (floor && !m_NewHolePolygon.m_Points.empty())
    {
        // Drops the loose point that was still following the pointer. At least three fixed corners
        // must remain, so four stored points are the fewest that give an opening.
        m_NewHolePolygon.m_Points.pop_back();
        if (m_NewHolePolygon.m_Bezier.size() > m_NewHolePolygon.m_Points.size())
            m_NewHolePolygon.m_Bezier.resize(m_NewHolePolygon.m_Points.size());
        if (m_NewHolePolygon.m_Points.size() >= 3 && m_NewHolePolygon.RemoveDuplicates() &&
            m_NewHolePolygon.IsFinite())
        {
            // Taken after the polygon has passed its checks, so a rejected outline leaves no undo
            // step behind.
            CatchUndoStep(true);
            CHmHoleInFloor hole;
            hole.m_nType = CHmHoleInFloor::TYPE_POLYGON;
            hole.m_Polygon = m_NewHolePolygon;
            floor->m_Walls.m_Holes.push_back(hole);
            floor->m_Walls.m_bBasicRect = false;
            if (m_pFloorPlan)
                m_pFloorPlan->CreatePlan(floor, m_pProject->m_nUnit);
            core->RebuildRoom();
            CollectHandles();
            m_Selection.assign(1, floor->m_Walls.GetHoleCount() - 1);
            m_nSelectionKind = rtHole;
        }
    }
    // Reached for accepted and rejected outlines alike, so the next polygon starts empty. The
    // opening has received its outline before this point.
    m_NewHolePolygon.m_Points.clear();
    m_NewHolePolygon.m_Bezier.clear();
    m_nMouseOperation = rtNone;
    Repaint();
    g_pAppHelper->RefreshMainViewCursor();
    g_pAppHelper->SetMainViewStatusMessage(CHmString());
    core->DoMainToolbarButtonAction(Command(39));
    g_pAppHelper->AfterSelectionChanged();
}
