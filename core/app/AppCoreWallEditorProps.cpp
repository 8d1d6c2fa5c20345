// The wall editor's property dialogs write back here: the values typed for a
// control point, a wall or a floor opening go into every selected item of
// that kind as one undo step, a value marked as differing keeping each
// item's own.

#include <cmath>

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "editors/WallEditor.h"
#include "graphics/SelSymbol.h"
#include "walls/FloorPlan.h"

namespace
{
// Typed values reach the selected items field by field: a number that carries the marker or is not
// finite is skipped, the rest overwrite. Edits that can move walls measure the wall bounds first,
// move plan vertices through MovePlanEdges and end in FinishPlanEdit, which rebuilds walls, plan
// and handles in that order. Edits of openings leave the plan alone and refresh just handles and
// drawing. What an index in m_Selection means depends on m_nSelectionKind: a handle symbol for
// vertices and opening corners, the wall or opening itself otherwise.
constexpr double kEps = 1e-7;

bool Given(double value)
{
    return value != CHmWallEditor::kDiffers;
}

bool Given(unsigned value)
{
    // The value goes back to int, so that a marker stored through int into an unsigned field
    // compares equal again.
    return static_cast<int>(value) != static_cast<int>(CHmWallEditor::kDiffers);
}

bool Given(int value)
{
    return value != static_cast<int>(CHmWallEditor::kDiffers);
}

bool Finite(const CHmDPoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}
} // namespace

// After control points or walls moved: the plan grows to the walls, the
// rooms keep their names through the rebuild and the walls split again at
// the plan's vertices.
void CHmWallEditor::FinishPlanEdit(const CHmDRect& extentBefore)
{
    CHmFloor* floor = LiveFloor();
    // extentBefore has to be measured before the first item moves; taken later, it would equal
    // this rectangle and the room space would not be adjusted.
    const CHmDRect extent = m_pProject->GetUnionWallBoundRect();
    const bool extentChanged = extent != extentBefore;
    if (extentChanged)
        AdjustRoomSpace(m_pProject, extent, true);
    floor->m_Walls.m_bBasicRect = false;
    // Saved after the vertices have moved and before CreatePlan builds the plan anew from the
    // walls.
    floor->m_FloorPlanDef = m_pFloorPlan->Save();
    g_pAppHelper->UpdateProjectUI(extentChanged, false);
    floor->m_Walls.RebuildWalls();
    m_pFloorPlan->CreatePlan(floor, m_pProject->m_nUnit);
    SplitWallsToEdges(floor, m_pFloorPlan, true);
    // Handles are collected after the split, which may itself have rebuilt walls and plan, so that
    // their indices fit the final state.
    CollectHandles();
    g_pAppHelper->DrawRoom(nullptr);
}

// Serves two kinds of selection: plan vertices, which are moved together with the walls meeting
// there, and corners of floor openings, which are simply overwritten. The height counts for
// vertices alone.
void CHmWallEditor::FinalizeWallVertexPropDlg(CHmPlanVertex* values, double height)
{
    CHmFloor* floor = LiveFloor();
    if (!values || !floor || !m_pFloorPlan || m_Selection.empty())
        return;
    const CHmDRect extentBefore = m_pProject->GetUnionWallBoundRect();
    CatchUndoStep(true);
    if (m_nSelectionKind == rtVertex)
    {
        // Handles name vertices by index, and moving one rebuilds nothing,
        // so the vertices are looked up once before any of them moves.
        std::vector<CHmPlanVertex*> vertices;
        for (int index : m_Selection)
            if (const CHmSelSymbol* s = m_WallSelection.SafeGetSymbol(index))
                if (CHmPlanVertex* v = m_pFloorPlan->SafeGetVertex(s->m_nOwner))
                    vertices.push_back(v);
        for (CHmPlanVertex* v : vertices)
        {
            // A coordinate that is not given becomes a shift of zero. With the vertex at x 100 and
            // 120 typed, dx is 20; with y marked as differing, dy is 0 and the vertex keeps its
            // own y.
            const double dx = Given(values->x) && std::isfinite(values->x) ? values->x - v->x : 0.0;
            const double dy = Given(values->y) && std::isfinite(values->y) ? values->y - v->y : 0.0;
            if (std::fabs(dx) >= kEps || std::fabs(dy) >= kEps)
                MovePlanEdges(v, dx, dy, false, false);
            if (!Given(height) || height == kNoHeight || !std::isfinite(height))
                continue;
            for (const CHmPlanEdge* e : v->m_Edges)
                if (CHmWall* w = e ? floor->m_Walls.SafeGetWall(e->m_nWall) : nullptr)
                {
                    // Which end of the wall meets the vertex is told by exact equality with the
                    // position after the move, so it relies on the move having carried the wall's
                    // end to the very same coordinates. No match at the start means the height
                    // goes to the end.
                    if (w->m_Start.x == v->x && w->m_Start.y == v->y)
                        w->m_dStartZHeight = height;
                    else
                        w->m_dEndZHeight = height;
                }
        }
        FinishPlanEdit(extentBefore);
        return;
    }
    if (m_nSelectionKind != rtHolePoint)
        return;
    for (int index : m_Selection)
        if (const CHmSelSymbol* s = m_WallSelection.SafeGetSymbol(index))
            if (CHmHoleInFloor* h = floor->m_Walls.SafeGetHole(s->m_nOwner))
                if (s->m_nSubIndex >= 0 && s->m_nSubIndex < static_cast<int>(h->m_Polygon.m_Points.size()))
                {
                    CHmDPoint& point = h->m_Polygon.m_Points[static_cast<size_t>(s->m_nSubIndex)];
                    if (Given(values->x) && std::isfinite(values->x))
                        point.x = values->x;
                    if (Given(values->y) && std::isfinite(values->y))
                        point.y = values->y;
                    h->InvalidateCache();
                }
    // Corners of an opening do not change the wall bounds, so the extent counts as unchanged and
    // the plan is not rebuilt.
    g_pAppHelper->UpdateProjectUI(false, false);
    CollectHandles();
    g_pAppHelper->DrawRoom(nullptr);
}

void CHmWallEditor::FinalizeWallEdgePropDlg(CHmWall* values, int visibleFlag, int curvedFlag)
{
    CHmFloor* floor = LiveFloor();
    if (!values || !floor || !m_pFloorPlan || m_Selection.empty() || m_nSelectionKind != rtWall)
        return;
    const CHmDRect extentBefore = m_pProject->GetUnionWallBoundRect();
    CatchUndoStep(true);
    // The ends are taken as a whole or not at all: a single coordinate that differs among the
    // walls leaves both ends of each wall in place, while the other fields still apply.
    const bool endsGiven = Given(values->m_Start.x) && Given(values->m_Start.y) && Given(values->m_End.x) &&
                           Given(values->m_End.y) && Finite(values->m_Start) && Finite(values->m_End);
    // An end left where it is is not moved at all: a move, even by nothing,
    // puts the vertex on the project's sub-unit steps.
    auto MoveVertexBy = [this](CHmPlanVertex* v, const CHmDPoint& target) {
        const double dx = target.x - v->x, dy = target.y - v->y;
        if (std::fabs(dx) >= kEps || std::fabs(dy) >= kEps)
            MovePlanEdges(v, dx, dy, false, false);
    };
    for (int index : m_Selection)
    {
        CHmWall* wall = floor->m_Walls.SafeGetWall(index);
        if (!wall)
            continue;
        if (endsGiven)
        {
            // Typed in reverse order, each typed end goes to the nearer end
            // of the wall, so the wall is not turned round.
            CHmDPoint toStart = values->m_Start, toEnd = values->m_End;
            // Compares the total way for both pairings. For a wall from (0,0) to (100,0) with
            // (100,0) typed as start and (0,0) as end, the sums are 200 and 0, so the typed ends
            // are swapped.
            if (toStart.Distance(wall->m_Start) + toEnd.Distance(wall->m_End) >
                toEnd.Distance(wall->m_Start) + toStart.Distance(wall->m_End))
                std::swap(toStart, toEnd);
            // Moving the vertex at one end takes the neighbours' ends along.
            if (CHmPlanVertex* v = m_pFloorPlan->FindVertex(wall->m_Start.x, wall->m_Start.y))
            {
                MoveVertexBy(v, toStart);
                // The vertex may have landed on a sub-unit step beside the typed point. Its real
                // position is read back, or the wall's end would part from the neighbours moved
                // with it.
                toStart = v->GetPoint();
            }
            if (CHmPlanVertex* v = m_pFloorPlan->FindVertex(wall->m_End.x, wall->m_End.y))
            {
                MoveVertexBy(v, toEnd);
                toEnd = v->GetPoint();
            }
            // Where the plan has no vertex at an end, the typed point is stored as it is.
            wall->m_Start = toStart;
            wall->m_End = toEnd;
        }
        if (Given(values->m_dThickness) && std::isfinite(values->m_dThickness) && values->m_dThickness >= 0.0)
            wall->m_dThickness = values->m_dThickness;
        if (Given(values->m_dOffset) && std::isfinite(values->m_dOffset))
            wall->m_dOffset = values->m_dOffset;
        if (Given(values->m_dStartZHeight) && std::isfinite(values->m_dStartZHeight))
            wall->m_dStartZHeight = values->m_dStartZHeight;
        if (Given(values->m_dEndZHeight) && std::isfinite(values->m_dEndZHeight))
            wall->m_dEndZHeight = values->m_dEndZHeight;
        if (Given(values->m_nAlignment))
            wall->m_nAlignment = values->m_nAlignment;
        if (Given(values->m_nLineStyle))
            wall->m_nLineStyle = values->m_nLineStyle;
        if (Given(values->m_nFillStyle))
            wall->m_nFillStyle = values->m_nFillStyle;
        // A bool has no room for a marker, so both flags arrive as separate ints: kDiffersFlag
        // keeps the wall's own, 0 clears, any other number sets.
        if (visibleFlag != kDiffersFlag)
            wall->m_bVisible = visibleFlag != 0;
        if (curvedFlag != kDiffersFlag)
            wall->m_bCurved = curvedFlag != 0;
        // The next wall drawn is made like the one last edited.
        floor->m_dWallThickness = wall->m_dThickness;
        // Written on each pass, so the last valid wall in the selection decides.
        floor->m_dWallZHeight = wall->m_dStartZHeight;
        m_nNewWallAlign = wall->m_nAlignment;
        wall->RecalculateProperites();
    }
    FinishPlanEdit(extentBefore);
}

void CHmWallEditor::FinalizeWallHolePropDlg(CHmHoleInFloor* values)
{
    CHmFloor* floor = LiveFloor();
    if (!values || !floor || m_Selection.empty() || m_nSelectionKind != rtHole)
        return;
    CatchUndoStep(true);
    auto set = [](double& field, double value) {
        if (Given(value) && std::isfinite(value))
            field = value;
    };
    for (int index : m_Selection)
        if (CHmHoleInFloor* h = floor->m_Walls.SafeGetHole(index))
        {
            set(h->m_Pos.x, values->m_Pos.x);
            set(h->m_Pos.y, values->m_Pos.y);
            // A size of zero or less is ignored and the opening keeps its own, while position and
            // angle may take any finite value.
            if (values->m_dWidth > 0.0)
                set(h->m_dWidth, values->m_dWidth);
            if (values->m_dHeight > 0.0)
                set(h->m_dHeight, values->m_dHeight);
            set(h->m_dAngle, values->m_dAngle);
            h->InvalidateCache();
        }
    g_pAppHelper->UpdateProjectUI(false, false);
    CollectHandles();
    g_pAppHelper->DrawRoom(nullptr);
}

// Splits a wall in two at a new control point and selects that point. A touch-only device uses the
// middle of the first selected wall (t stays 0.5); elsewhere the wall nearest to the popup
// position is taken, and GetNearestWall supplies t.
void CHmWallEditor::OnPopupWallAddControlPoint()
{
    CHmFloor* floor = LiveFloor();
    if (!floor || !m_pFloorPlan)
        return;
    CHmRoomWalls& walls = floor->m_Walls;
    const double zoom = Zoom();
    int index = -1;
    double t = 0.5;
    if (g_pAppHelper->IsTouchOnlyDevice())
    {
        if (m_nSelectionKind != rtWall || m_Selection.empty())
            return;
        index = m_Selection.front();
    }
    else
        index = walls.GetNearestWall(m_ptPopup.x / zoom, m_ptPopup.y / zoom, &t, 0.0);
    const CHmWall* wall = walls.SafeGetWall(index);
    if (!wall || !std::isfinite(t))
        return;
    CHmDPoint point = wall->GetPointOnWall(t);
    m_pProject->SubUnitCorrection(point.x, point.y, eHmDblPlain);
    // Checked after the correction, which can push a point close to an end right onto it;
    // splitting there would leave a wall without length. The undo step is caught below this test,
    // so a refused point adds none.
    if (point.Distance(wall->m_Start) < kEps || point.Distance(wall->m_End) < kEps || !Finite(point))
        return;
    CatchUndoStep(true);
    // The corrected point goes along with t, since t still describes the place before the
    // correction.
    walls.SplitWallAtPoint(index, t, &point);
    walls.RebuildWalls();
    m_pFloorPlan->CreatePlan(floor, m_pProject->m_nUnit);
    g_pAppHelper->UpdateProjectUI(false, false);
    CollectHandles();
    // The new vertex has no known index, so its handle is found by a hit test at the point's
    // zoomed position, which needs the handles collected just above.
    if (m_WallSelection.IsOverSymbol(point.x * zoom, point.y * zoom) != 0 &&
        m_WallSelection.GetResizingSymbolIdx() >= 0)
        SetTouchSelection(rtVertex, m_WallSelection.GetResizingSymbolIdx(), 0);
    else
        ClearTouchSelection();
    g_pAppHelper->AfterSelectionChanged();
    g_pAppHelper->DrawRoom(nullptr);
}

// Merges the flags of the selected walls: 0 or 1 when they agree, kDiffersFlag when they do not.
// Returns false when no valid wall is selected.
bool CHmWallEditor::GetSelectedWallFlags(int& visible, int& curved) const
{
    visible = curved = -1;
    const CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr;
    if (!floor || m_nSelectionKind != rtWall)
        return false;
    auto merge = [](int& flag, bool value) {
        const int v = value ? 1 : 0;
        // Here -1 means that no wall has been seen yet. Walls with true, then false take the flag
        // from -1 to 1 to kDiffersFlag, which stays put only as long as that constant is not
        // negative and is neither 0 nor 1.
        flag = flag < 0 || flag == v ? v : kDiffersFlag;
    };
    for (int index : m_Selection)
        if (const CHmWall* wall = floor->m_Walls.SafeGetWall(index))
        {
            merge(visible, wall->m_bVisible);
            merge(curved, wall->m_bCurved);
        }
    return visible >= 0;
}
