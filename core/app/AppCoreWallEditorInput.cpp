// The wall editor's pointer input: selecting walls, vertices, openings and
// control points, dragging them, drawing new walls, chains and openings, the
// popup menu on the right button, the rubber band and the cursor.

#include <algorithm>
#include <cmath>

#include "app/AppCore.h"
#include "app/PlanInput.h"
#include "document/Floor.h"
#include "document/UndoManager.h"
#include "document/VEProject.h"
#include "editors/WallEditor.h"
#include "foundation/ALocalize.h"
#include "graphics/SelSymbol.h"
#include "objects/Parts.h"
#include "walls/FloorPlan.h"

namespace
{
bool IsFinitePoint(const CHmDPoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool IsWaitingTool(int operation)
{
    // The states in which a tool has been picked but its first point is not yet set. The press
    // turns each of them into its drawing state.
    return operation == CHmWallEditor::rtNewWall || operation == CHmWallEditor::rtNewWallPolygon ||
           operation == CHmWallEditor::rtNewHole || operation == CHmWallEditor::rtNewEllipseHole ||
           operation == CHmWallEditor::rtNewPolygonHole;
}

CHmString CommandCaption(int code)
{
    return HM_GetCore()->GetMainToolbarButtonHint(static_cast<EHmMainToolbarButtonCode>(code), false);
}
} // namespace

// ---- Press ------------------------------------------------------------------------

bool CHmWallEditor::OnMouseDown(EHmMouseButton button, unsigned flags, double x, double y, EHmEventSource source,
                                bool&)
{
    // Returning true means the press was used here; false passes it on. The tests run from the
    // special to the general: right button, shapes being drawn, calibration, handles, waiting
    // tools, then openings and walls.
    if (m_bNewRoomMode)
        return true;
    CHmFloor* floor = LiveFloor();
    if (!m_pProject || !m_pFloorPlan || !floor)
        return true;
    CHmAppCore* core = HM_GetCore();
    const double zoom = Zoom();
    // From here on p is in pixels of the plan. Dividing it by the zoom gives plan units, which is
    // what walls and outlines are stored in.
    CHmDPoint p = ToPlanPixels(x, y);
    if (!IsFinitePoint(p))
        return true;
    // Nothing is held at the start of a press. While calibrating, m_nMovedEdge serves as a flag
    // and 1 means that the picture is being dragged.
    m_nMovedEdge = -1;
    m_nEditedHole = -1;
    DeleteTempDimLines(floor, true);
    CHmRoomWalls& walls = floor->m_Walls;
    // A press that changes the selection reports it; a touch tap only selects.
    auto tapSelects = [&](EResizeType kind, int item) {
        // False when the item was selected already, and the caller goes on to start the drag. With
        // the mouse, one press selects and drags; with touch, the first tap selects and a second
        // press is needed to drag.
        if (!SetTouchSelection(kind, item, flags))
            return false;
        RedrawAndReport();
        return source == HmEvent_Touch;
    };

    // The menu is for the idle editor. While something is being drawn, the right button has other
    // uses further down.
    if (button == HmMouse_Right && m_nMouseOperation == rtNone)
    {
        // This test also leaves behind the handle that GetResizingSymbol returns, so it has to
        // come first.
        if (m_WallSelection.IsOverSymbol(p.x, p.y) != 0)
        {
            const CHmSelSymbol* handle = m_WallSelection.GetResizingSymbol();
            if (!handle)
            {
                if (ClearTouchSelection())
                    RedrawAndReport();
                return true;
            }
            const int index = m_WallSelection.GetResizingSymbolIdx();
            bool popup = true;
            switch (handle->m_nKind)
            {
            case CHmSelSymbol::eKindPlanVertex: SetTouchSelection(rtVertex, index, flags); break;
            case CHmSelSymbol::eKindHoleVertex: SetTouchSelection(rtHolePoint, index, flags); break;
            // A control point has no menu of its own, so its wall is selected instead.
            case CHmSelSymbol::eKindCurveControl: SetTouchSelection(rtWall, handle->m_nOwner, flags); break;
            // Other handles, such as those of an opening's frame, show no menu here; the press
            // goes on to the wall and opening tests below.
            default: popup = false; break;
            }
            if (popup)
            {
                RedrawAndReport();
                g_pAppHelper->ShowWallEditorPopupMenu();
                return true;
            }
        }
        bool snapped = false;
        int wall = -1;
        // The menu point is the place on the wall nearest the press as snapped, not the press
        // itself. For an opening, below, the raw point is kept.
        m_ptPopup = GetSnappedWallPoint(floor, p, snapped, nullptr, &wall, nullptr);
        if (snapped && walls.SafeGetWall(wall))
        {
            SetTouchSelection(rtWall, wall, flags);
            RedrawAndReport();
            g_pAppHelper->ShowWallEditorPopupMenu();
            return true;
        }
        const int hole = walls.FindHoleFromPoint(p.x, p.y, zoom);
        if (hole >= 0)
        {
            m_ptPopup = p;
            SetTouchSelection(rtHole, hole, flags);
            RedrawAndReport();
            g_pAppHelper->ShowWallEditorPopupMenu();
            return true;
        }
    }

    // While a wall is drawn, a press only moves its free end. The wall is made on release, by
    // FinishNewElement.
    if (m_nMouseOperation == rtNewWallPolygonDraw)
    {
        g_pAppHelper->ShowInterActionView(true, CommandCaption(41));
        // A press without a move before it still ends the rubber line where
        // it was pressed.
        bool unused = true;
        OnMouseMove(flags, x, y, source, unused);
        return true;
    }
    if (m_nMouseOperation == rtNewWallDraw)
    {
        bool unused = true;
        OnMouseMove(flags, x, y, source, unused);
        return true;
    }
    if (m_nMouseOperation == rtNewPolygonHoleDraw)
    {
        g_pAppHelper->ShowInterActionView(true, CommandCaption(44));
        bool overHandle = false, snapped = false;
        CHmDPoint point = CandidatePoint(p, overHandle, snapped);
        if (!ClampNewPoint(point))
            return true;
        m_ptPress = point;
        std::vector<CHmDPoint>& points = m_NewHolePolygon.m_Points;
        // The last point of the outline follows the pointer. Adding another one fixes it and gives
        // the pointer a new one: A, B pressed on becomes A, B, B', and B' moves from now on.
        if (button == HmMouse_Left)
            points.push_back(point / zoom);
        else if (points.size() > 2)
        {
            // The right button drops the moving point and lets the last fixed one follow the
            // pointer in its place: A, B, C becomes A, C. At two points nothing is taken away, so
            // the first corner stays.
            points.pop_back();
            points.back() = point / zoom;
        }
        g_pAppHelper->DrawRoom(nullptr);
        return true;
    }
    if (m_nMouseOperation == rtScanCalibration)
    {
        if (button != HmMouse_Left)
            return true;
        // The reference line and its handles are the core's objects: a press
        // on them goes on to the core, which stretches or moves the line.
        // Elsewhere on the picture the picture itself is dragged.
        if (IsOverCalibrationPicture(p, source))
        {
            m_nMovedEdge = 1;
            m_ptPress = p;
            return true;
        }
        if (ClearTouchSelection())
            RedrawAndReport();
        return false;
    }
    if (button != HmMouse_Left)
    {
        if (ClearTouchSelection())
            RedrawAndReport();
        return false;
    }

    const bool panning = g_pAppHelper->IsTouchPanning();
    if (m_nMouseOperation == rtNone)
    {
        const CHmSelSymbol* handle = nullptr;
        // While the view is being panned by touch, the handle selected before is dragged, wherever
        // the finger went down. Otherwise the handle has to be under the pointer.
        if (panning && (m_nSelectionKind == rtVertex || m_nSelectionKind == rtHolePoint ||
                        m_nSelectionKind == rtBezierPoint))
            handle = m_WallSelection.GetResizingSymbol();
        else
        {
            m_WallSelection.IsOverSymbol(p.x, p.y);
            if (m_WallSelection.TestStartResizing(p.x, p.y, source))
                handle = m_WallSelection.GetResizingSymbol();
        }
        if (handle)
        {
            const int index = m_WallSelection.GetResizingSymbolIdx();
            EResizeType operation = rtNone;
            int item = index;
            switch (handle->m_nKind)
            {
            case CHmSelSymbol::eKindPlanVertex: operation = rtVertex; break;
            case CHmSelSymbol::eKindCurveControl: operation = rtBezierPoint; break;
            case CHmSelSymbol::eKindHoleHandle:
                operation = rtHole;
                // The selection keeps an opening by its own index, while vertices, outline points
                // and control points are kept by the number of their handle.
                item = handle->m_nOwner;
                break;
            case CHmSelSymbol::eKindHoleVertex: operation = rtHolePoint; break;
            default: return false;
            }
            if (tapSelects(operation, item))
                return true;
            m_nMouseOperation = operation;
            m_bTempDimLines = false;
            m_WallSelection.StartResizing(p.x, p.y);
            m_ptPress = m_WallSelection.GetResizingStart();
            // No undo step yet. StepPointerDrag takes it when the pointer has moved far enough, so
            // a plain click leaves the history alone.
            m_bDragMoved = false;
            switch (operation)
            {
            case rtHolePoint:
                if (const CHmHoleInFloor* hole = walls.SafeGetHole(handle->m_nOwner))
                    if (handle->m_nSubIndex >= 0 &&
                        handle->m_nSubIndex < static_cast<int>(hole->m_Polygon.m_Points.size()))
                        m_ptStart = hole->m_Polygon.m_Points[static_cast<size_t>(handle->m_nSubIndex)];
                // m_ptStart is where the dragged point lay at the press, in plan units, while
                // m_ptPress is in pixels.
                break;
            case rtVertex:
                if (const CHmPlanVertex* v = m_pFloorPlan->SafeGetVertex(handle->m_nOwner))
                    m_ptStart = v->GetPoint();
                break;
            case rtBezierPoint:
                if (const CHmWall* w = walls.SafeGetWall(handle->m_nOwner))
                {
                    CHmDPoint first, second;
                    w->GetBezierControlPoints(&first, &second);
                    // Sub-index 1 is the first control point, the one tied to the wall's start.
                    m_ptStart = handle->m_nSubIndex == 1 ? first : second;
                }
                break;
            case rtHole:
                // An opening is dragged through both sets of handles, and OnMouseUp ends both.
                m_HoleSelection.StartResizing(p.x, p.y);
                break;
            default:
                break;
            }
            return true;
        }
    }

    if (IsWaitingTool(m_nMouseOperation))
    {
        m_bTempDimLines = false;
        bool overHandle = false, snapped = false;
        CHmDPoint point = CandidatePoint(p, overHandle, snapped);
        // If the point is refused, the press is used up but the tool stays picked and waits for
        // another one.
        if (!ClampNewPoint(point))
            return true;
        m_ptPress = point;
        // The same point in plan units: at zoom 2, a press at (200, 100) starts at (100, 50).
        m_ptStart = point / zoom;
        switch (m_nMouseOperation)
        {
        case rtNewWall:
            m_nMouseOperation = rtNewWallDraw;
            m_bNewWallChain = true;
            break;
        case rtNewWallPolygon:
            m_nMouseOperation = rtNewWallPolygonDraw;
            m_bNewWallChain = true;
            break;
        case rtNewHole: m_nMouseOperation = rtNewHoleDraw; break;
        case rtNewEllipseHole: m_nMouseOperation = rtNewEllipseHoleDraw; break;
        case rtNewPolygonHole:
        {
            m_nMouseOperation = rtNewPolygonHoleDraw;
            m_NewHolePolygon.Zero();
            // The first corner goes in twice: one stays where it is, the other follows the
            // pointer.
            m_NewHolePolygon.m_Points.push_back(m_ptStart);
            m_NewHolePolygon.m_Points.push_back(m_ptStart);
            Repaint();
            CHmLocalize* loc = HM_GetLoc();
            g_pAppHelper->SetMainViewStatusMessage(
                loc->LocalizeMessage(96, "Use Esc or double click to finish the polygon.") + " " +
                loc->LocalizeMessage(128, "Right click to remove last point.") + " " +
                loc->LocalizeMessage(94, "Use Shift to rotate the object in 45deg multiples."));
            break;
        }
        default: break;
        }
        return true;
    }

    if (m_nMouseOperation == rtNone)
    {
        // Openings are tried before walls, so where both are under the pointer a left press takes
        // the opening.
        m_nEditedHole = walls.FindHoleFromPoint(p.x, p.y, zoom);
        if (panning && m_nSelectionKind == rtHole)
            m_nEditedHole = GetFirstTouchSelection();
        CHmHoleInFloor* hole = walls.SafeGetHole(m_nEditedHole);
        if (!hole)
        {
            m_nEditedHole = -1;
            bool snapped = false;
            // Only the answer whether a wall is near is used; the wall itself is looked up below.
            GetSnappedWallPoint(floor, p, snapped, nullptr, nullptr, nullptr);
            const bool panWall = panning && m_nSelectionKind == rtWall;
            if (!snapped && !panWall)
            {
                if (m_nSelectionKind != rtNone && ClearTouchSelection())
                    RedrawAndReport();
                return false;
            }
            const int wall =
                panWall ? GetFirstTouchSelection() : walls.GetNearestWall(p.x / zoom, p.y / zoom, nullptr, 0.0);
            m_nMovedEdge = -1;
            // A drag moves an edge of the plan, and edges are not numbered like walls, so the edge
            // that belongs to the wall is looked up. This comes before the selection changes, so
            // that a wall without an edge changes nothing.
            for (size_t i = 0; i < m_pFloorPlan->m_Edges.size(); ++i)
                if (m_pFloorPlan->m_Edges[i]->m_nWall == wall)
                {
                    m_nMovedEdge = static_cast<int>(i);
                    break;
                }
            if (m_nMovedEdge < 0)
                return false;
            if (tapSelects(rtWall, wall))
                return true;
            m_bDragMoved = false;
            m_nMouseOperation = rtWall;
            m_ptPress = p;
            return true;
        }
        int segment = -1;
        // A press within 8 pixels of a polygon's outline adds a corner there and drags it straight
        // away. The distance is compared in plan units, so at zoom 2 it is 4.
        if (hole->m_nType == CHmHoleInFloor::TYPE_POLYGON &&
            hole->m_Polygon.PtOnPolygonLine(p / zoom, 8.0 / zoom, &segment) && segment >= 0)
        {
            // The outline changes on the press itself, so the undo step can't wait for the first
            // movement as it does for other drags.
            CatchUndoStep(true);
            CHmDPolygon& outline = hole->m_Polygon;
            CHmDPoint point = p / zoom;
            m_pProject->SubUnitCorrection(point.x, point.y, eHmDblPlain);
            // Segment i lies between points i and i + 1, so the new point goes in at i + 1. On the
            // closing segment that is the end of the list.
            const size_t at = static_cast<size_t>(segment) + 1;
            outline.m_Points.insert(outline.m_Points.begin() + static_cast<std::ptrdiff_t>(at), point);
            // The points are already one longer, so a list that matched them before is now one
            // short. The new point takes over the flag of the side it splits, and both halves stay
            // curved or straight alike.
            if (outline.m_Bezier.size() + 1 == outline.m_Points.size() && static_cast<size_t>(segment) < outline.m_Bezier.size())
                outline.m_Bezier.insert(outline.m_Bezier.begin() + static_cast<std::ptrdiff_t>(at),
                                        static_cast<bool>(outline.m_Bezier[static_cast<size_t>(segment)]));
            // The new entry starts as -1, which is no wall's index, while the other sides keep
            // theirs.
            if (outline.m_EdgeWalls.size() + 1 == outline.m_Points.size())
                outline.m_EdgeWalls.insert(outline.m_EdgeWalls.begin() + static_cast<std::ptrdiff_t>(at), -1);
            hole->InvalidateCache();
            // Called although the zoom is the same, because the search below has to find a handle
            // for the new point.
            OnZoomChanged();
            m_nMouseOperation = rtHolePoint;
            m_ptStart = point;
            if (m_WallSelection.IsOverSymbol(p.x, p.y) != 0)
                SetTouchSelection(rtHolePoint, m_WallSelection.GetResizingSymbolIdx(), 0);
            m_WallSelection.StartResizing(p.x, p.y);
            m_ptPress = m_WallSelection.GetResizingStart();
            m_bTempDimLines = false;
            // Marks the drag as begun, so StepPointerDrag doesn't wait for the minimum distance or
            // take a second undo step.
            m_bDragMoved = true;
            g_pAppHelper->DrawRoom(nullptr);
            return true;
        }
        if (tapSelects(rtHole, m_nEditedHole))
            return true;
        m_nMouseOperation = rtHole;
        m_WallSelection.StartResizing(p.x, p.y);
        m_HoleSelection.StartResizing(p.x, p.y);
        m_bTempDimLines = false;
        m_bDragMoved = false;
        m_ptPress = m_WallSelection.GetResizingStart();
        // For a polygon the first corner stands for the whole opening as the place where the drag
        // began.
        if (hole->m_nType == CHmHoleInFloor::TYPE_POLYGON && !hole->m_Polygon.m_Points.empty())
            m_ptStart = hole->m_Polygon.m_Points.front();
        return true;
    }

    if (ClearTouchSelection())
        RedrawAndReport();
    (void)core;
    return false;
}

// ---- Move -------------------------------------------------------------------------

bool CHmWallEditor::StepPointerDrag(unsigned flags, CHmDPoint p, EHmEventSource source)
{
    const bool left = g_pAppHelper->GetKeyState(HmKey_LeftButton);
    if (m_nMouseOperation == rtVertex || m_nMouseOperation == rtWall || m_nMouseOperation == rtBezierPoint)
    {
        if (!left)
        {
            // The button came up outside the view: the drag is taken back.
            if (m_bDragMoved)
            {
                // The undo step taken at the start of the drag brings the old plan back, and
                // clearing the redo history keeps the abandoned drag from being repeated.
                MakeUndo();
                if (m_pUndoManager)
                    m_pUndoManager->ClearRedoHistory();
                // With no step left to undo, the plan counts as unmodified again.
                m_bModified = m_pUndoManager && m_pUndoManager->CanUndo();
                m_bDragMoved = false;
            }
            // For a vertex or a wall, m_bDragMoved is false by now, so the release just ends the
            // drag and collects the handles without splitting or rebuilding walls.
            OnMouseUp(HmMouse_Left, 0, p.x, p.y, source);
            g_pAppHelper->RefreshMainViewCursor();
            return true;
        }
        if (!m_bDragMoved)
        {
            // Small trembling of the pointer is no drag. Up to here nothing has been changed.
            if (p.Distance(m_ptPress) < CHmHitDist::ResizeMin())
                return true;
            // Has to come before the first change to the walls, so that undoing restores the state
            // at the press.
            CatchUndoStep(true);
            if (m_nMouseOperation == rtWall && m_pFloorPlan)
                BeginEdgeResizing(m_pFloorPlan->SafeGetEdge(m_nMovedEdge));
            if (m_nMouseOperation == rtVertex)
                if (const CHmSelSymbol* handle = m_WallSelection.GetResizingSymbol())
                    if (const CHmPlanVertex* v = m_pFloorPlan->SafeGetVertex(handle->m_nOwner))
                        m_ptStart = v->GetPoint();
            // ReleaseDrag compares this with the extent at the end of the drag.
            m_rcWallsAtStart = m_pProject->GetUnionWallBoundRect();
            m_bDragMoved = true;
            m_ptMoveRest.Zero();
            m_ptAxisLock = m_ptPress;
            g_pAppHelper->SetMainViewStatusMessage(
                HM_GetLoc()->LocalizeMessage(118, "Use Shift to move object only horizontally or vertically."));
        }
        // The axis with the larger distance from the press wins. From (100, 100), a pointer at
        // (130, 110) is taken as (130, 100). It is judged anew at every move, so the direction can
        // still change during the drag.
        if (flags & HM_KEY_SHIFT)
        {
            if (std::fabs(p.y - m_ptAxisLock.y) > std::fabs(p.x - m_ptAxisLock.x))
                p.x = m_ptAxisLock.x;
            else
                p.y = m_ptAxisLock.y;
        }
        if (m_nMouseOperation == rtWall)
            DragWallStep(p);
        else if (m_nMouseOperation == rtVertex)
            DragVertexStep(p, source);
        else
            DragBezierStep(p, source);
        return true;
    }
    // Openings and their outline points.
    if (!m_bDragMoved)
    {
        if (p.Distance(m_ptPress) < CHmHitDist::ResizeMin())
            return true;
        // Taken once, at the first real movement, for openings and outline points alike.
        CatchUndoStep(true);
        m_bDragMoved = true;
    }
    if (m_nMouseOperation == rtHole)
        return DragHoleStep(flags, p, source);
    DragHolePointStep(flags, p);
    return true;
}

void CHmWallEditor::HoverWaitingState(const CHmDPoint& p)
{
    CHmAppCore* core = HM_GetCore();
    CHmFloor* floor = LiveFloor();
    bool overHandle = false, snapped = false;
    const CHmDPoint candidate = CandidatePoint(p, overHandle, snapped);
    // Over a handle the new point would join an existing one, so no dimension lines are shown,
    // just the mark.
    if (overHandle)
    {
        DeleteTempDimLines(floor, false);
        g_pAppHelper->DrawRoom(nullptr);
    }
    else if (snapped)
    {
        int wall = -1;
        bool s = false;
        // CandidatePoint gives the snapped point but not the wall, so the wall is asked for here.
        // The dimension lines then show how the wall would be divided at that point.
        GetSnappedWallPoint(floor, p, s, nullptr, &wall, nullptr);
        AddSplitWallDimLines(floor, m_pFloorPlan, wall, m_pProject->m_dBaseZoom, m_pProject->m_nUnit, candidate);
        g_pAppHelper->DrawRoom(nullptr);
    }
    else
    {
        DeleteTempDimLines(floor, false);
        g_pAppHelper->DrawRoom(nullptr);
        // On free ground there is nothing to snap to, so no mark is drawn.
        return;
    }
    // Comes after DrawRoom, which would otherwise paint over the mark. The margins turn pixels of
    // the plan into pixels of the view.
    g_pAppHelper->DrawMainViewSymbol(static_cast<int>(candidate.x) + core->m_nLeftMarginPix,
                                     static_cast<int>(candidate.y) + core->m_nTopMarginPix, 0x80FF80, 0);
}

bool CHmWallEditor::OnMouseMove(unsigned flags, double x, double y, EHmEventSource source, bool&)
{
    if (m_bNewRoomMode)
        return false;
    CHmFloor* floor = LiveFloor();
    if (!m_pProject || !m_pFloorPlan || !floor)
        return true;
    CHmDPoint p = ToPlanPixels(x, y);
    if (!IsFinitePoint(p))
        return true;
    const bool left = g_pAppHelper->GetKeyState(HmKey_LeftButton);
    // Any movement between two clicks lifts the block on the double click.
    m_bIgnoreDblClick = false;

    switch (m_nMouseOperation)
    {
    case rtVertex:
    case rtWall:
    case rtBezierPoint:
    case rtHole:
    case rtHolePoint:
        return StepPointerDrag(flags, p, source);
    case rtNewWall:
    case rtNewWallPolygon:
    case rtNewHole:
    case rtNewEllipseHole:
    case rtNewPolygonHole:
        if (!ClampNewPoint(p))
            return false;
        HoverWaitingState(p);
        // Hovering changes nothing in the plan, so the move counts as not used.
        return false;
    case rtNewWallDraw:
    case rtNewWallPolygonDraw:
    {
        if (!ClampNewPoint(p))
            return true;
        bool overHandle = false, snapped = false;
        // Handles come first, then walls, and on free ground the point may line up with the
        // coordinates of vertices further away.
        CHmDPoint candidate = CandidatePoint(p, overHandle, snapped);
        bool snappedX = false, snappedY = false;
        if (overHandle)
            snappedX = snappedY = true;
        else if (snapped)
        {
            // Only an axis that the snapping moved is held. For a pointer at (100, 50) snapped to
            // (100, 48), y is held and x stays free.
            snappedX = std::fabs(candidate.x - p.x) >= 1e-7;
            snappedY = std::fabs(candidate.y - p.y) >= 1e-7;
        }
        else
            candidate = GetSnappedPointToFarVertexCoord(m_pFloorPlan, p, snappedX, snappedY);
        DrawUpdateNewWallLine(flags, candidate.x, candidate.y, snappedX, snappedY);
        return true;
    }
    case rtNewHoleDraw:
    case rtNewEllipseHoleDraw:
    {
        if (!left)
        {
            // The button came up unseen, so the tool goes back to waiting before the release is
            // handled. OnMouseUp then clears the temporary shape and its dimension lines and
            // creates nothing.
            m_nMouseOperation = m_nMouseOperation == rtNewHoleDraw ? rtNewHole : rtNewEllipseHole;
            OnMouseUp(HmMouse_Left, 0, p.x, p.y, source);
            g_pAppHelper->DrawRoom(nullptr);
            return true;
        }
        if (!ClampNewPoint(p))
            return true;
        bool overHandle = false, snapped = false;
        const CHmDPoint candidate = CandidatePoint(p, overHandle, snapped);
        DrawUpdateNewHoleRect(flags, candidate.x, candidate.y, snapped);
        return true;
    }
    case rtNewPolygonHoleDraw:
        if (ClampNewPoint(p))
            UpdatePolygonHoleRubber(flags, p);
        return true;
    case rtScanCalibration:
    {
        // Without the picture in hand the move is passed on, since the reference line may be the
        // thing being dragged.
        if (m_nMovedEdge != 1)
            return false;
        // A release lost outside the view ends the drag where it is, so the
        // picture does not stick to the pointer.
        if (!left)
        {
            m_nMovedEdge = -1;
            g_pAppHelper->RefreshMainViewCursor();
            return true;
        }
        CHmPart& scan = HM_GetCore()->m_BkgScanPart;
        const double zoom = Zoom();
        const CHmDPoint step = (p - m_ptPress) / zoom;
        scan.m_dPosX += step.x;
        scan.m_dPosY += step.y;
        scan.InvalidateCache();
        // The step is measured from the previous move and not from the press, so the start has to
        // follow the pointer. At zoom 2, a move of 10 pixels shifts the picture by 5 units.
        m_ptPress = p;
        g_pAppHelper->DrawRoom(nullptr);
        return true;
    }
    default:
        return false;
    }
}

bool CHmWallEditor::IsOverCalibrationPicture(const CHmDPoint& p, EHmEventSource source)
{
    CHmAppCore* core = HM_GetCore();
    CHmPart& scan = core->m_BkgScanPart;
    // The handles of the core's own selection go before the picture.
    if (!scan.m_pPicture || core->m_Selection.IsOverSymbol(p.x, p.y) != 0)
        return false;
    const int hit = core->FindPartFromPoint(static_cast<int>(p.x), static_cast<int>(p.y), source, false);
    // The reference line is the floor's first object while calibrating.
    return hit != 0 && scan.PtInPart(p.x, p.y, Zoom(), false, -1);
}

// ---- Release ----------------------------------------------------------------------

bool CHmWallEditor::ReleaseDrag()
{
    CHmAppCore* core = HM_GetCore();
    CHmFloor* floor = LiveFloor();
    const double zoom = Zoom();
    const bool vertexDrag = m_nMouseOperation == rtVertex;
    // Without movement nothing was dropped anywhere, so no wall is split.
    if (vertexDrag && m_bDragMoved)
    {
        const CHmSelSymbol* handle = m_WallSelection.GetResizingSymbol();
        if (!handle)
            return true;
        CHmPlanVertex* vertex = m_pFloorPlan->SafeGetVertex(handle->m_nOwner);
        if (!vertex)
        {
            m_nMouseOperation = rtNone;
            return true;
        }
        // Where the vertex is now, in pixels. It is also used at the end to find the vertex again.
        m_ptPress = vertex->GetPoint() * zoom;
        // The wall it was dropped on, never one of its own: those meet it
        // at their ends and would win every tie.
        bool snapped = false;
        int wall = -1;
        double t = 0.0;
        GetSnappedWallPoint(floor, m_ptPress, snapped, vertex, &wall, &t);
        // The wall is split only strictly between its ends: t 0.4 splits it, while 0 or 1 would
        // leave a piece without length.
        if (snapped && 1e-7 < t && t - 1.0 <= -1e-7)
            floor->m_Walls.SplitWallAtPoint(wall, t, nullptr);
    }
    m_MovedEdges.clear();
    m_WallSelection.EndResizing();
    m_nMouseOperation = rtNone;
    // A click without movement changed no walls, so collecting the handles is enough.
    if (!m_bDragMoved)
    {
        CollectHandles();
        return true;
    }
    m_bDragMoved = false;
    const CHmDRect extent = m_pProject->GetUnionWallBoundRect();
    const bool extentChanged = extent != m_rcWallsAtStart;
    if (extentChanged)
        AdjustRoomSpace(m_pProject, extent, true);
    floor->m_Walls.m_bBasicRect = false;
    // First the walls, then the plan from them, then the splitting, which needs the plan, and last
    // the handles, which refer to the final plan. Handles collected earlier could point to the
    // wrong vertices.
    floor->m_Walls.RebuildWalls();
    m_pFloorPlan->CreatePlan(floor, m_pProject->m_nUnit);
    core->RebuildRoom();
    g_pAppHelper->UpdateProjectUI(extentChanged, false);
    SplitWallsToEdges(floor, m_pFloorPlan, true);
    CollectHandles();
    g_pAppHelper->RefreshMainViewCursor();
    g_pAppHelper->SetMainViewStatusMessage(CHmString());
    if (m_nSelectionKind == rtVertex)
    {
        const CHmDPoint at = m_ptPress;
        // Rebuilding may have renumbered vertices and handles, so the old selection can't be
        // trusted. The vertex is searched for where it was dropped, and if no handle is found
        // there the selection is cleared.
        m_WallSelection.IsOverSymbol(at.x, at.y);
        if (m_WallSelection.TestStartResizing(at.x, at.y, HmEvent_Mouse))
            SetTouchSelection(rtVertex, m_WallSelection.GetResizingSymbolIdx(), 0);
        else
            ClearTouchSelection();
    }
    Repaint();
    return true;
}

bool CHmWallEditor::OnMouseUp(EHmMouseButton button, unsigned, double, double, EHmEventSource source)
{
    if (m_bNewRoomMode)
        return false;
    CHmFloor* floor = LiveFloor();
    if (!m_pProject || !m_pFloorPlan || !floor)
        return true;
    // The right button counts only while a chain of walls is being drawn, where its release is
    // passed on to FinishNewElement.
    if (button != HmMouse_Left && !(button == HmMouse_Right && m_nMouseOperation == rtNewWallPolygonDraw))
        return false;
    CHmAppCore* core = HM_GetCore();
    // The temporary shape goes on every release that gets this far, even if the switch below does
    // nothing. OnMouseMove relies on this when it drops an unfinished opening.
    core->m_nTempShapeKind = 0;
    if (m_bTempDimLines)
        DeleteTempDimLines(floor, false);

    switch (m_nMouseOperation)
    {
    case rtNone:
        return false;
    case rtVertex:
    case rtWall:
        return ReleaseDrag();
    case rtHole:
    case rtHolePoint:
    case rtBezierPoint:
        // These drags need no splitting of walls, so they end here and not in ReleaseDrag. The
        // plan and the room are rebuilt even if nothing moved.
        m_WallSelection.EndResizing();
        m_HoleSelection.EndResizing();
        m_nMouseOperation = rtNone;
        m_bDragMoved = false;
        floor->m_Walls.RebuildWalls();
        m_pFloorPlan->CreatePlan(floor, m_pProject->m_nUnit);
        core->RebuildRoom();
        CollectHandles();
        g_pAppHelper->RefreshMainViewCursor();
        Repaint();
        return true;
    case rtNewWallDraw:
    case rtNewWallPolygonDraw:
    case rtNewHoleDraw:
    case rtNewEllipseHoleDraw:
        // The second argument tells that the right button ended the drawing.
        FinishNewElement(source, button == HmMouse_Right);
        return true;
    case rtScanCalibration:
        if (m_nMovedEdge != 1)
            return false;
        m_nMovedEdge = -1;
        return true;
    // The outline of a polygonal opening grows on presses, so letting the button go does nothing
    // to it.
    default:
        return false;
    }
}

// ---- Rubber band and cursor -------------------------------------------------------

bool CHmWallEditor::OnRectSelect(HmRECT* rect)
{
    if (!rect)
        return false;
    // The band may have been drawn towards the left or upwards. A copy is put in order, so the
    // caller's rectangle stays as it was: left 90 and right 40 become 40 and 90.
    HmRECT band = *rect;
    if (band.left > band.right)
        std::swap(band.left, band.right);
    if (band.top > band.bottom)
        std::swap(band.top, band.bottom);
    std::vector<int> found;
    for (size_t i = 0; i < m_WallSelection.m_Symbols.size(); ++i)
    {
        const CHmSelSymbol& s = m_WallSelection.m_Symbols[i];
        // Only vertices of the plan are caught. What is kept is the number of the handle, as
        // everywhere for rtVertex.
        if (s.m_nKind == CHmSelSymbol::eKindPlanVertex && HmPtInRect(&band, s.m_Pos.x, s.m_Pos.y))
            found.push_back(static_cast<int>(i));
    }
    // An empty band leaves the old selection as it is.
    if (found.empty())
        return false;
    ClearTouchSelection();
    // The whole list is set in one go, after the old selection was cleared, and reported once.
    m_nSelectionKind = rtVertex;
    m_Selection = found;
    RedrawAndReport();
    return true;
}

EHmMouseCursor CHmWallEditor::GetMouseCursor(unsigned, double x, double y)
{
    const int op = m_nMouseOperation;
    // Relies on the order of the operations in their enum: all the new-element states must lie
    // between these two.
    if (op >= rtNewWall && op <= rtNewPolygonHoleDraw)
        return HmCursor_Drawing;
    const CHmDPoint p = ToPlanPixels(x, y);
    if (op == rtScanCalibration)
    {
        if (m_nMovedEdge == 1)
            return HmCursor_Move;
        // There is no event to ask here, so the kind of pointer is taken from the device.
        const EHmEventSource source = g_pAppHelper->IsTouchOnlyDevice() ? HmEvent_Touch : HmEvent_Mouse;
        return IsOverCalibrationPicture(p, source) ? HmCursor_Move : HmCursor_Arrow;
    }
    // While a wall is dragged the cursor follows the angle of its edge, even when the pointer
    // passes over a handle.
    if (op == rtWall && m_nMovedEdge >= 0)
    {
        const CHmPlanEdge* edge = m_pFloorPlan ? m_pFloorPlan->SafeGetEdge(m_nMovedEdge) : nullptr;
        return edge ? GetWallCursor(edge->m_dAngle) : HmCursor_SizeVertical;
    }
    if (op != rtWall)
    {
        // Zero means no handle. Otherwise the handle's own cursor goes before those of openings
        // and walls.
        const EHmMouseCursor over = m_WallSelection.IsOverSymbol(p.x, p.y);
        if (over != 0)
            return over;
    }
    if (op == rtHole)
        return HmCursor_Move;
    if (op == rtHolePoint)
        return HmCursor_Drawing;
    CHmFloor* floor = LiveFloor();
    if (!floor)
        return HmCursor_Arrow;
    const double zoom = Zoom();
    // Walls are asked before openings here, so near a wall its cursor is shown.
    if (CanBeSnappedWallPoint(floor, p))
    {
        const int wall = floor->m_Walls.GetNearestWall(p.x / zoom, p.y / zoom, nullptr, 0.0);
        const CHmWall* w = floor->m_Walls.SafeGetWall(wall);
        return w ? GetWallCursor(w->m_dAngle) : HmCursor_SizeVertical;
    }
    const int holeIndex = floor->m_Walls.FindHoleFromPoint(p.x, p.y, zoom);
    if (const CHmHoleInFloor* hole = floor->m_Walls.SafeGetHole(holeIndex))
        return hole->m_nType == CHmHoleInFloor::TYPE_POLYGON && hole->m_Polygon.PtOnPolygonLine(p / zoom, 8.0 / zoom)
                   ? HmCursor_Drawing
                   : HmCursor_Move;
    return HmCursor_Arrow;
}
