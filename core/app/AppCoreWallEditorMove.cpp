// Moving the wall network through its plan graph: a vertex with the wall
// ends joined at it, a straight run of walls across its direction or freely,
// a control point of a curved wall, a floor opening and an outline point of a
// polygonal opening. Every step keeps wall ends, plan vertices and room
// definitions together and rounds coordinates to the project's sub-units.

#include <algorithm>
#include <cmath>
#include <set>

#include "app/AppCore.h"
#include "app/PlanInput.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "editors/WallEditor.h"
#include "foundation/TraceLog.h"
#include "graphics/SelSymbol.h"
#include "objects/Parts.h"
#include "walls/FloorPlan.h"

namespace
{
constexpr double kPi = 3.14159265358979323846;
// Tolerance under which a sideways drag, a change of hole size or angle, or a shift of an outline
// point counts as no change.
constexpr double kEps = 1e-7;

// Exact at whole quarter turns, so that an axis-parallel wall moved across
// keeps its other coordinate to the last bit.
void SinCosDegrees(double degrees, double& s, double& c)
{
    double a = std::fmod(degrees, 360.0);
    // std::fmod keeps the sign of its first argument, so negative angles are lifted into the
    // positive turn before the exact comparisons below: -90 becomes 270 and yields s = -1, c = 0.
    if (a < 0.0)
        a += 360.0;
    if (a == 0.0)
        s = 0.0, c = 1.0;
    else if (a == 90.0)
        s = 1.0, c = 0.0;
    else if (a == 180.0)
        s = 0.0, c = -1.0;
    else if (a == 270.0)
        s = -1.0, c = 0.0;
    else
    {
        s = std::sin(a * kPi / 180.0);
        c = std::cos(a * kPi / 180.0);
    }
}

// Checked before coordinates are written, because moves are additions: once a NaN or infinity got
// into a wall end or vertex, no later offset could bring the value back.
bool IsFinite(double a, double b)
{
    return std::isfinite(a) && std::isfinite(b);
}
} // namespace

// Moves one vertex and drags along the ends of the walls that meet there. Edges listed in
// m_MovedEdges are passed over, because MoveWallFreely shifts their walls as a whole and would
// otherwise move them twice. The move made can differ from dx, dy through snapping and sub-unit
// correction, so a caller that needs the real offset must compare the vertex before and after.
void CHmWallEditor::MovePlanEdges(CHmPlanVertex* vertex, double dx, double dy, bool snapToNeighbours,
                                  bool addTempDimLines)
{
    CHmFloor* floor = LiveFloor();
    if (!vertex || !floor || !IsFinite(dx, dy))
        return;
    const double zoom = Zoom();
    // The test for a non-negative index is needed because a null edge is looked up as -1, which
    // must not count as a listed edge.
    auto moved = [this](const CHmPlanEdge* e) {
        return std::find(m_MovedEdges.begin(), m_MovedEdges.end(), e ? e->m_nIndex : -1) != m_MovedEdges.end() &&
               e && e->m_nIndex >= 0;
    };
    if (snapToNeighbours)
        for (CHmPlanEdge* e : vertex->m_Edges)
        {
            if (!e || moved(e))
                continue;
            const CHmPlanVertex* n = e->GetOtherVert(vertex);
            // Distances are compared in pixels, so the catch range looks the same at each zoom.
            // With the vertex at x = 100, dx = 48, a neighbour at x = 150 and zoom 2, the gap is 4
            // pixels; if that is within ResizeSnap, dx becomes 50. The axes snap independently,
            // and a later neighbour is tested against the dx already adjusted by an earlier one.
            if (std::fabs(dx + vertex->x - n->x) * zoom <= CHmHitDist::ResizeSnap())
                dx = n->x - vertex->x;
            if (std::fabs(dy + vertex->y - n->y) * zoom <= CHmHitDist::ResizeSnap())
                dy = n->y - vertex->y;
        }
    int added = 0;
    int lastWall = -1;
    for (CHmPlanEdge* e : vertex->m_Edges)
    {
        if (!e || moved(e))
            continue;
        CHmWall* wall = floor->m_Walls.SafeGetWall(e->m_nWall);
        if (!wall)
            continue;
        // Ends are matched to the vertex by exact equality, not by a tolerance. This works only
        // while both hold identical coordinates, which is why wall ends and vertex go through the
        // same offset and the same SubUnitCorrection.
        const bool atStart = wall->m_Start.x == vertex->x && wall->m_Start.y == vertex->y;
        const bool atEnd = wall->m_End.x == vertex->x && wall->m_End.y == vertex->y;
        // A wall of zero length has both ends on the vertex, so the direction of the move picks
        // one: dx = 3 pulls out m_End, dx = -3 pulls out m_Start. If neither end matches, the wall
        // is only recalculated.
        CHmDPoint* end = nullptr;
        if (atEnd && !atStart)
            end = &wall->m_End;
        else if (atStart && !atEnd)
            end = &wall->m_Start;
        else if (atStart && atEnd)
            end = dx > 0.0 || (dx == 0.0 && dy > 0.0) ? &wall->m_End : &wall->m_Start;
        if (end)
        {
            end->Offset(dx, dy);
            m_pProject->SubUnitCorrection(end->x, end->y, eHmDblPlain);
        }
        wall->RecalculateProperites();
        if (addTempDimLines)
        {
            m_TempDimLines.push_back(
                AddDimLine(floor, "~", e->m_nWall, -1, m_pProject->m_dBaseZoom, m_pProject->m_nUnit));
            ++added;
            lastWall = e->m_nWall;
        }
    }
    // The angle is added only when exactly one wall got a length line, and it is tied to that
    // wall.
    if (addTempDimLines && added == 1)
        m_TempDimLines.push_back(AddDimAngle(floor, "~", lastWall, -1));
    // The vertex moves last, since the loop above finds the wall ends by comparing them with its
    // old position.
    vertex->x += dx;
    vertex->y += dy;
    m_pProject->SubUnitCorrection(vertex->x, vertex->y, eHmDblPlain);
}

// Prepares a wall drag: stores the positions of the edge's two vertices and fills m_MovedEdges
// with the edge and the straight run that continues it on both sides. It must run before
// MoveWallFreely, which moves just the edges in that list. A null edge or a missing plan leaves
// the list empty.
void CHmWallEditor::BeginEdgeResizing(CHmPlanEdge* edge)
{
    m_MovedEdges.clear();
    if (!edge || !m_pFloorPlan)
        return;
    m_ptStart = edge->m_pFirst->GetPoint();
    m_ptStart2 = edge->m_pSecond->GetPoint();
    m_MovedEdges.push_back(m_pFloorPlan->GetEdgeIdx(edge));
    auto listed = [this](int index) {
        return std::find(m_MovedEdges.begin(), m_MovedEdges.end(), index) != m_MovedEdges.end();
    };
    for (CHmPlanVertex* from : {edge->m_pFirst, edge->m_pSecond})
    {
        CHmPlanVertex* v = from;
        // A run never holds more edges than the plan: the walk ends.
        for (size_t guard = 0; v && guard < m_pFloorPlan->m_Edges.size(); ++guard)
        {
            CHmPlanEdge* next = nullptr;
            for (CHmPlanEdge* e : v->m_Edges)
            {
                // Angles are compared exactly, so a slightly bent continuation ends the run and
                // its wall is stretched at the joint instead of being carried along.
                if (!e || e->m_dAngle != edge->m_dAngle)
                    continue;
                const int index = m_pFloorPlan->GetEdgeIdx(e);
                // Skipping edges already in the list keeps the walk from turning back over the
                // edge it came by, and from circling.
                if (index < 0 || listed(index))
                    continue;
                next = e;
                break;
            }
            if (!next)
                break;
            m_MovedEdges.push_back(m_pFloorPlan->GetEdgeIdx(next));
            v = next->GetOtherVert(v);
        }
    }
}

// Shifts the run in m_MovedEdges by the offset and returns the position reached minus the position
// asked for. Rounding makes the two differ; DragWallStep keeps the difference and subtracts it
// from the next step, so slow drags are not swallowed. Unusable input returns a zero rest and
// changes nothing.
CHmDPoint CHmWallEditor::MoveWallFreely(CHmPlanEdge* edge, const CHmDPoint& offset, bool addTempDimLines)
{
    CHmFloor* floor = LiveFloor();
    if (!edge || !floor || !m_pFloorPlan || !IsFinite(offset.x, offset.y))
        return CHmDPoint(0.0, 0.0);
    CHmAppCore* core = HM_GetCore();
    double a = offset.x, b = offset.y;
    const CHmDPoint before = edge->m_pFirst->GetPoint();
    const double r = core->m_dRoundingZoom;
    // With r below 1 the wall lands on a grid of 1/r units, but only if it is axis-parallel, and
    // only across its direction. Example for a vertical edge: r = 0.25, x = 10, a = 3 gives 13 *
    // 0.25 = 3.25; rounded to 3 this is x = 12, so a becomes 2 and the returned rest is -1.
    if (r > 0.0 && r < 1.0)
    {
        double s = 0.0, c = 0.0;
        SinCosDegrees(edge->m_dAngle, s, c);
        if (c == 0.0)
            a = DblRoundx((before.x + a) * r) / r - before.x;
        else if (s == 0.0)
            b = DblRoundx((before.y + b) * r) / r - before.y;
    }
    // Neighbouring edges of the run share a vertex, and the set makes sure it is moved once rather
    // than once per edge.
    std::set<const CHmPlanVertex*> visited;
    std::vector<int> walls;
    for (int index : m_MovedEdges)
    {
        CHmPlanEdge* e = m_pFloorPlan->SafeGetEdge(index);
        if (!e)
        {
            HmTrace("Error in CHmWallEditor::MoveWallFreely: Resizing edge with unknown idx\n");
            continue;
        }
        for (CHmPlanVertex* v : {e->m_pFirst, e->m_pSecond})
            if (visited.insert(v).second)
                MovePlanEdges(v, a, b, false, addTempDimLines);
        // Several edges can belong to one wall, so wall indices are collected without duplicates;
        // otherwise the loop below would offset that wall once per edge.
        if (std::find(walls.begin(), walls.end(), e->m_nWall) == walls.end())
            walls.push_back(e->m_nWall);
    }
    for (int index : walls)
        if (CHmWall* wall = floor->m_Walls.SafeGetWall(index))
        {
            wall->m_Start.Offset(a, b);
            wall->m_End.Offset(a, b);
            m_pProject->SubUnitCorrection(wall->m_Start.x, wall->m_Start.y, eHmDblPlain);
            m_pProject->SubUnitCorrection(wall->m_End.x, wall->m_End.y, eHmDblPlain);
            wall->RecalculateProperites();
        }
    // The stored definition is written only after vertices and walls have both moved, so that it
    // describes the finished step.
    floor->m_FloorPlanDef = m_pFloorPlan->Save();
    RepositionDimLines(floor, m_pFloorPlan, true, false);
    AdjustRoomSpace(m_pProject, m_pProject->GetUnionWallBoundRect(), false);
    return edge->m_pFirst->GetPoint() - (before + CHmDPoint(offset.x, offset.y));
}

// Turns the signed distance into an offset along the edge's normal (-sin, cos): at angle 0 a
// distance of 5 gives (0, 5), at 90 it gives (-5, 0). DragWallStep projects onto the same normal,
// so the two signs must be kept in agreement.
CHmDPoint CHmWallEditor::MoveWallPerpendicular(CHmPlanEdge* edge, double distance, bool addTempDimLines)
{
    if (!edge)
        return CHmDPoint(0.0, 0.0);
    double s = 0.0, c = 0.0;
    SinCosDegrees(edge->m_dAngle, s, c);
    return MoveWallFreely(edge, CHmDPoint(-distance * s, distance * c), addTempDimLines);
}

// Changes the length of the measured wall by a distance, either by moving the whole of another
// wall or, with endOnly, by moving just one corner. It works on region 0 of the plan alone and
// returns false, before touching anything, if a wall is not on that region's outline or the
// distance is not finite.
bool CHmWallEditor::MoveWallPerpendicular(int movedWall, double distance, int measuredWall, bool endOnly)
{
    CHmFloor* floor = LiveFloor();
    const CHmFloorRegion* room = m_pFloorPlan ? m_pFloorPlan->SafeGetRegion(0) : nullptr;
    if (!floor || !room || !std::isfinite(distance))
        return false;
    const CHmWall* moved = floor->m_Walls.SafeGetWall(movedWall);
    const CHmWall* measured = floor->m_Walls.SafeGetWall(measuredWall);
    const std::vector<int>& edgeWalls = room->m_EdgeWalls;
    const int n = static_cast<int>(room->m_Vertices.size());
    // Finds the last outline position that belongs to the wall, or -1. Position k stands for the
    // side from vertex k to vertex k + 1, wrapping at the end, which is why p and q must also be
    // below the vertex count.
    auto lastAt = [&](int wall) {
        for (int k = static_cast<int>(edgeWalls.size()) - 1; k >= 0; --k)
            if (edgeWalls[static_cast<size_t>(k)] == wall)
                return k;
        return -1;
    };
    const int p = lastAt(movedWall), q = lastAt(measuredWall);
    if (!moved || !measured || p < 0 || q < 0 || p >= n || q >= n)
        return false;
    CHmPlanVertex* r1 = room->m_Vertices[static_cast<size_t>(p)];
    CHmPlanVertex* r2 = room->m_Vertices[static_cast<size_t>((p + 1) % n)];
    // Fixes an order that does not depend on the outline's direction: r1 is the vertex with the
    // larger x, or the larger y when x is equal. The sign of the cross product below relies on it.
    if (r2->x > r1->x || (r2->x == r1->x && r2->y > r1->y))
        std::swap(r1, r2);
    CHmPlanVertex* m1 = room->m_Vertices[static_cast<size_t>(q)];
    CHmPlanVertex* m2 = room->m_Vertices[static_cast<size_t>((q + 1) % n)];
    // When the two walls meet in a corner, m2 ends up as that shared corner and m1 as the far end
    // of the measured wall.
    if (r1 != m2 && r2 != m2)
        std::swap(m1, m2);
    // Rounds to three decimals with halves going up, so 1.23456 becomes 1.235.
    auto thousandths = [](double v) { return std::floor(v * 1000.0 + 0.5) / 1000.0; };
    std::vector<CHmPlanVertex*> moving;
    CHmDPoint offset;
    double s = 0.0, c = 0.0;
    if (endOnly)
    {
        // The sign depends on which end of the measured wall is the moving corner. For a wall at
        // angle 0 with m2 at its end and distance 10, e is -10, s is -1 and c is 0, giving the
        // offset (10, 0): the corner moves outward and the wall grows.
        const double e = m2->x == measured->m_Start.x && m2->y == measured->m_Start.y ? distance : -distance;
        SinCosDegrees(measured->m_dAngle - 90.0, s, c);
        offset = CHmDPoint(thousandths(e * s), thousandths(-e * c));
        moving = {m2};
    }
    else
    {
        // The sign tells on which side of the moved wall the far end m1 lies. With r2 = (0, 0), r1
        // = (10, 0) and m1 = (0, 5) the product is 50, so d = -distance and, at angle 0, the
        // offset is (0, -distance), away from m1. Zero means m1 is in line with the moved wall, so
        // there is no side to move away from.
        const double cross = (r1->x - r2->x) * (m1->y - r2->y) - (r1->y - r2->y) * (m1->x - r2->x);
        if (cross == 0.0)
            return false;
        const double d = cross > 0.0 ? -distance : distance;
        SinCosDegrees(moved->m_dAngle, s, c);
        offset = CHmDPoint(thousandths(-d * s), thousandths(d * c));
        moving = {r1, r2};
    }
    for (CHmPlanVertex* v : moving)
    {
        for (CHmPlanEdge* e : v->m_Edges)
        {
            CHmWall* wall = e ? floor->m_Walls.SafeGetWall(e->m_nWall) : nullptr;
            if (!wall)
                continue;
            // As in MovePlanEdges, the ends must be compared before the vertex itself is shifted
            // below. Ends and vertex start equal and receive the same offset, so they remain
            // exactly equal without a correction step.
            const bool atStart = wall->m_Start.x == v->x && wall->m_Start.y == v->y;
            const bool atEnd = wall->m_End.x == v->x && wall->m_End.y == v->y;
            if (atStart && atEnd)
                (offset.x > 0.0 || (offset.x == 0.0 && offset.y > 0.0) ? wall->m_End : wall->m_Start) += offset;
            else if (atStart)
                wall->m_Start += offset;
            else if (atEnd)
                wall->m_End += offset;
            wall->RecalculateProperites();
        }
        v->x += offset.x;
        v->y += offset.y;
    }
    RepositionDimLines(floor, m_pFloorPlan, true, false);
    AdjustRoomSpace(m_pProject, m_pProject->GetUnionWallBoundRect(), true);
    return true;
}

// ---- Drag steps (p in plan pixels) --------------------------------------------------

void CHmWallEditor::DragWallStep(const CHmDPoint& p)
{
    CHmFloor* floor = LiveFloor();
    CHmPlanEdge* edge = m_pFloorPlan ? m_pFloorPlan->SafeGetEdge(m_nMovedEdge) : nullptr;
    if (!edge || !floor)
        return;
    const double zoom = Zoom();
    // Travel since the last applied step in plan units, minus the rest that step left over. With a
    // rest of -1, one unit is added to the new travel.
    CHmDPoint r = (p - m_ptPress) / zoom - m_ptMoveRest;
    const double theta = edge->m_dAngle;
    const bool undefined = theta == -19182.0 || theta == -19181.0;
    int whole = static_cast<int>(std::trunc(theta));
    // Brings the whole degrees into 0 to 359, so that negative angles take part too: -90 becomes
    // 270 and counts as a quarter turn. Fractions are dropped first, so 90.4 is also treated as
    // one.
    whole = ((whole % 360) + 360) % 360;
    const bool addLines = !m_bTempDimLines;
    if (undefined || whole % 90 != 0)
    {
        if (r.IsZero())
            return;
        m_ptMoveRest = MoveWallFreely(edge, r, addLines);
    }
    else
    {
        double s = 0.0, c = 0.0;
        SinCosDegrees(-theta, s, c);
        // Keeps only the part of the drag across the wall; movement along it is ignored. At 90
        // degrees r = (3, 7) gives -3, which MoveWallPerpendicular turns back into the offset (3,
        // 0).
        const double across = r.x * s + r.y * c;
        // Returning here leaves m_ptPress and the rest untouched, so tiny movements add up until a
        // step is large enough to apply.
        if (std::fabs(across) < kEps)
            return;
        m_ptMoveRest = MoveWallPerpendicular(edge, across, addLines);
    }
    CollectHandles();
    floor->m_Walls.RebuildWalls();
    m_pFloorPlan->UpdateAllRegionPolygons(floor);
    RepositionDimLines(floor, m_pFloorPlan, true, true);
    m_bTempDimLines = true;
    Repaint();
    // Each wall step is measured from the previous one, unlike the vertex and hole drags, which
    // measure from the original press.
    m_ptPress = p;
}

// Moves the vertex behind the dragged handle to the pointer and, if vertices are selected, takes
// the other selected ones along. Snapping applies to the dragged vertex alone.
void CHmWallEditor::DragVertexStep(CHmDPoint p, EHmEventSource source)
{
    CHmFloor* floor = LiveFloor();
    const CHmSelSymbol* handle = m_WallSelection.GetResizingSymbol();
    CHmPlanVertex* vertex = handle && m_pFloorPlan ? m_pFloorPlan->SafeGetVertex(handle->m_nOwner) : nullptr;
    if (!vertex || !floor)
        return;
    const double zoom = Zoom();
    // On touch the vertex follows the finger's travel instead of jumping under it. With m_ptStart
    // = (100, 50), zoom 2, a press at (210, 108) and the finger now at (230, 108), p becomes (220,
    // 100).
    if (source == HmEvent_Touch)
        p = m_ptStart * zoom + (p - m_ptPress);
    bool snapped = false;
    // A vertex with a single edge is a loose wall end: it first lines up with the wall's other end
    // in x or y, and may then catch on another wall.
    if (vertex->m_Edges.size() == 1 && vertex->m_Edges[0])
    {
        const CHmPlanVertex* other = vertex->m_Edges[0]->GetOtherVert(vertex);
        if (std::fabs(p.x - other->x * zoom) <= CHmHitDist::ResizeSnap())
            p.x = other->x * zoom;
        if (std::fabs(p.y - other->y * zoom) <= CHmHitDist::ResizeSnap())
            p.y = other->y * zoom;
        p = GetSnappedWallPoint(floor, p, snapped, vertex, nullptr, nullptr);
    }
    CHmDPoint d = p / zoom - vertex->GetPoint();
    // After a catch the target is recomputed from the wall's own geometry through the parameter t,
    // instead of being derived from the snapped pixel position.
    if (snapped)
    {
        double t = 0.0;
        const int wall = GetNearestSnapWall(floor, p.x / zoom, p.y / zoom, &t, vertex);
        if (const CHmWall* w = floor->m_Walls.SafeGetWall(wall))
            d = w->GetPointOnWall(t) - vertex->GetPoint();
    }
    if (d.IsZero() || !IsFinite(d.x, d.y))
        return;
    const CHmDPoint before = vertex->GetPoint();
    MovePlanEdges(vertex, d.x, d.y, true, !m_bTempDimLines);
    if (m_nSelectionKind == rtVertex)
    {
        // The others follow the move actually made, which may differ from d after snapping and
        // rounding. Using d would let the selection drift apart.
        const CHmDPoint made = vertex->GetPoint() - before;
        const int dragged = m_WallSelection.GetResizingSymbolIdx();
        for (int index : m_Selection)
        {
            if (index == dragged)
                continue;
            const CHmSelSymbol* s = m_WallSelection.SafeGetSymbol(index);
            CHmPlanVertex* v = s ? m_pFloorPlan->SafeGetVertex(s->m_nOwner) : nullptr;
            // The dragged vertex is excluded here as well, since another selected handle with the
            // same owner would move it a second time.
            if (v && v != vertex)
                MovePlanEdges(v, made.x, made.y, false, false);
        }
    }
    floor->m_FloorPlanDef = m_pFloorPlan->Save();
    CollectHandles();
    m_pFloorPlan->UpdateAllRegionPolygons(floor);
    floor->m_Walls.RebuildWalls();
    RepositionTempDimLines(floor, m_pFloorPlan, true, false);
    m_bTempDimLines = true;
    Repaint();
}

void CHmWallEditor::DragBezierStep(CHmDPoint p, EHmEventSource source)
{
    CHmFloor* floor = LiveFloor();
    CHmSelSymbol* handle = m_WallSelection.GetResizingSymbol();
    CHmWall* wall = handle && floor ? floor->m_Walls.SafeGetWall(handle->m_nOwner) : nullptr;
    if (!wall)
        return;
    const double zoom = Zoom();
    if (source == HmEvent_Touch)
        p = m_ptStart * zoom + (p - m_ptPress);
    if (!IsFinite(p.x, p.y))
        return;
    // The handle is placed directly because this step does not collect the handles anew. It takes
    // device coordinates, while the control point below is computed from the unconverted p and
    // zoom.
    handle->m_Pos = HmPOINT{HmTruncToDevice(p.x), HmTruncToDevice(p.y)};
    const CHmDPoint point = p / zoom;
    // Sub-index 1 passes the dragged point as the first control point, other values as the second.
    if (handle->m_nSubIndex == 1)
        wall->SetBezierControlPoints(&point, nullptr);
    else
        wall->SetBezierControlPoints(nullptr, &point);
    floor->m_Walls.RebuildWalls();
    if (m_pFloorPlan)
        m_pFloorPlan->UpdateAllRegionPolygons(floor);
    Repaint();
}

// Drags a floor opening. The result is true only on the polygon path; the path for other shapes
// returns false even after a successful change, so it is no sign of success.
bool CHmWallEditor::DragHoleStep(unsigned flags, const CHmDPoint& p, EHmEventSource source)
{
    CHmFloor* floor = LiveFloor();
    if (!floor)
        return false;
    CHmRoomWalls& walls = floor->m_Walls;
    int index = m_nEditedHole;
    int code = CHmSelSymbol::eCentre;
    double angle = 0.0;
    // Without a hole in m_nEditedHole, the dragged handle supplies the hole, the handle code and
    // the angle. Otherwise the drag acts as one on the centre handle.
    if (index < 0)
        if (const CHmSelSymbol* handle = m_WallSelection.GetResizingSymbol())
        {
            index = handle->m_nOwner;
            code = handle->m_nCode;
            angle = handle->m_dAngle;
        }
    CHmHoleInFloor* hole = walls.SafeGetHole(index);
    if (!hole)
        return false;
    const double zoom = Zoom();
    if (hole->m_nType == CHmHoleInFloor::TYPE_POLYGON)
    {
        // The first outline point is the reference for the move, so an empty outline has to leave
        // before front() is called.
        if (hole->m_Polygon.m_Points.empty())
            return true;
        CHmDPoint q = m_ptStart + (p - m_ptPress) / zoom;
        if (flags & HM_KEY_SHIFT)
        {
            // Shift locks the axis with the smaller travel: 12 across and 5 down keeps y at its
            // starting value. Equal travel keeps the horizontal movement.
            if (std::fabs(q.y - m_ptStart.y) > std::fabs(q.x - m_ptStart.x))
                q.x = m_ptStart.x;
            else
                q.y = m_ptStart.y;
        }
        m_pProject->SubUnitCorrection(q.x, q.y, eHmDblPlain);
        // The target comes from the whole travel since the press and the offset from where the
        // first point is now, so rounding does not build up over many steps. This relies on
        // m_ptStart being that point's position at the press.
        const CHmDPoint offset = q - hole->m_Polygon.m_Points.front();
        if (!IsFinite(offset.x, offset.y))
            return true;
        if (m_nSelectionKind == rtHole)
        {
            for (int i : m_Selection)
                if (CHmHoleInFloor* h = walls.SafeGetHole(i))
                {
                    h->Move(offset.x, offset.y);
                    h->InvalidateCache();
                }
        }
        else
        {
            hole->Move(offset.x, offset.y);
            hole->InvalidateCache();
        }
        CollectHandles();
        Repaint();
        return true;
    }
    // MouseMovePart works on a part, so the hole's geometry is copied into a temporary one. The
    // hole itself changes only after the result is accepted and found finite.
    CHmPart shape;
    shape.m_nType = static_cast<int16_t>(hole->m_nType);
    shape.m_dPosX = hole->m_Pos.x;
    shape.m_dPosY = hole->m_Pos.y;
    shape.m_dWidth = hole->m_dWidth;
    shape.m_dHeight = hole->m_dHeight;
    shape.m_dRotation = hole->m_dAngle;
    shape.m_bUsed = true;
    if (m_HoleSelection.MouseMovePart(code, angle, &shape, p.x, p.y, zoom, flags, source))
    {
        if (!IsFinite(shape.m_dPosX, shape.m_dPosY) || !IsFinite(shape.m_dWidth, shape.m_dHeight))
            return false;
        // Unchanged size and angle mean a plain move, which can be applied to all selected holes.
        // A resize or rotation is written to this hole alone.
        const bool sameShape = std::fabs(shape.m_dWidth - hole->m_dWidth) < kEps &&
                               std::fabs(shape.m_dHeight - hole->m_dHeight) < kEps &&
                               std::fabs(shape.m_dRotation - hole->m_dAngle) < kEps;
        if (sameShape && m_nSelectionKind == rtHole)
        {
            const double dx = shape.m_dPosX - hole->m_Pos.x, dy = shape.m_dPosY - hole->m_Pos.y;
            for (int i : m_Selection)
                if (CHmHoleInFloor* h = walls.SafeGetHole(i))
                {
                    h->Move(dx, dy);
                    h->InvalidateCache();
                }
        }
        else
        {
            hole->m_Pos.Set(shape.m_dPosX, shape.m_dPosY);
            hole->m_dWidth = shape.m_dWidth;
            hole->m_dHeight = shape.m_dHeight;
            hole->m_dAngle = shape.m_dRotation;
            hole->InvalidateCache();
        }
    }
    CollectHandles();
    Repaint();
    return false;
}

// Moves one corner of a polygonal opening; the other points stay where they are.
void CHmWallEditor::DragHolePointStep(unsigned flags, const CHmDPoint& p)
{
    CHmFloor* floor = LiveFloor();
    const CHmSelSymbol* handle = m_WallSelection.GetResizingSymbol();
    CHmHoleInFloor* hole = handle && floor ? floor->m_Walls.SafeGetHole(handle->m_nOwner) : nullptr;
    if (!hole)
        return;
    std::vector<CHmDPoint>& points = hole->m_Polygon.m_Points;
    const int n = static_cast<int>(points.size());
    const int i = handle->m_nSubIndex;
    if (i < 0 || i >= n)
        return;
    const double zoom = Zoom();
    CHmDPoint q = m_ptStart + (p - m_ptPress) / zoom;
    m_pProject->SubUnitCorrection(q.x, q.y, eHmDblPlain);
    if (flags & HM_KEY_SHIFT)
    {
        if (std::fabs(q.y - m_ptStart.y) > std::fabs(q.x - m_ptStart.x))
            q.x = m_ptStart.x;
        else
            q.y = m_ptStart.y;
    }
    // The neighbours wrap around the outline: for i = 0 of 4 points they are 3 and 1. Since x and
    // y snap separately, a point can take x from one neighbour and y from the other: with (10, 40)
    // and (80, 5), a point at (10.5, 5.4) can land on (10, 5), a right-angled corner. Snapping
    // comes after the sub-unit correction, so the neighbour's coordinate is taken over exactly.
    for (const CHmDPoint& to : {points[static_cast<size_t>((i + n - 1) % n)], points[static_cast<size_t>((i + 1) % n)]})
    {
        if (std::fabs(q.x - to.x) * zoom <= CHmHitDist::ResizeSnap())
            q.x = to.x;
        if (std::fabs(q.y - to.y) * zoom <= CHmHitDist::ResizeSnap())
            q.y = to.y;
    }
    if (!IsFinite(q.x, q.y) || q.Distance(points[static_cast<size_t>(i)]) <= kEps)
        return;
    points[static_cast<size_t>(i)] = q;
    hole->InvalidateCache();
    CollectHandles();
    Repaint();
}
