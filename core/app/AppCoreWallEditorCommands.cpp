// The wall editor's answers to commands, keys, the double click and the
// interaction bar, and which toolbar buttons it shows with which captions.

#include <algorithm>
#include <cmath>

#include "app/AppCore.h"
#include "app/PlanInput.h"
#include "document/Floor.h"
#include "document/UndoManager.h"
#include "document/VEProject.h"
#include "editors/WallEditor.h"
#include "foundation/ALocalize.h"
#include "foundation/Units.h"
#include "graphics/SelSymbol.h"
#include "walls/FloorPlan.h"

namespace
{
// Turns button codes, keys and double clicks into changes of the editor's state. Keys such as
// Delete and Alt+Enter are routed through the toolbar codes, so both ways in share one handler;
// Escape ends a gesture by sending a synthetic release to the ordinary mouse handler.
// m_nMouseOperation decides what an input means, and m_nSelectionKind decides how the numbers in
// m_Selection are read: as wall or opening indices, or as handle indices into m_WallSelection. The
// two selection fields therefore have to change together.
EHmMainToolbarButtonCode Command(int code)
{
    return static_cast<EHmMainToolbarButtonCode>(code);
}

// The toolbar button shown pressed for each mouse operation.
int PressedToolFor(int operation)
{
    // Only the waiting tools have a button of their own. Drags and half-drawn shapes fall through
    // to 39, the same code that sets the operation to rtNone.
    switch (operation)
    {
    case CHmWallEditor::rtNewWall: return 40;
    case CHmWallEditor::rtNewWallPolygon: return 41;
    case CHmWallEditor::rtNewHole: return 42;
    case CHmWallEditor::rtNewEllipseHole: return 43;
    case CHmWallEditor::rtNewPolygonHole: return 44;
    default: return 39;
    }
}

CHmString WallDlgText(int item, const char* english)
{
    CHmLocalize* loc = HM_GetLoc();
    return loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eWallPropertiesDlg], item, english);
}
} // namespace

bool CHmWallEditor::OnMouseOperationChanged(EResizeType operation)
{
    if (!m_pProject)
        return false;
    // The operation is stored and the old tool's temporary lines are deleted before Repaint, so
    // the rebuilt view already matches the new tool.
    m_nMouseOperation = operation;
    DeleteTempDimLines(LiveFloor(), false);
    Repaint();
    HM_GetCore()->CheckMouseStateToolbarButtons(Command(PressedToolFor(operation)));
    g_pAppHelper->EnableWallEditorToolbarButtons(false);
    return true;
}

bool CHmWallEditor::OnMainToolbarButtonAction(EHmMainToolbarButtonCode code)
{
    CHmFloor* floor = LiveFloor();
    switch (static_cast<int>(code))
    {
    case 39:
        return OnMouseOperationChanged(rtNone);
    case 40:
    case 41:
    case 42:
    case 43:
    case 44:
    {
        // The order must follow codes 40 to 44, because the code minus 40 is the index: 42 gives
        // kTools[2], rtNewHole. PressedToolFor holds the reverse mapping, so a new tool has to be
        // added in both places.
        static const EResizeType kTools[] = {rtNewWall, rtNewWallPolygon, rtNewHole, rtNewEllipseHole,
                                             rtNewPolygonHole};
        if (ClearTouchSelection())
            RedrawAndReport();
        return OnMouseOperationChanged(kTools[static_cast<int>(code) - 40]);
    }
    case 46:
        if (ClearTouchSelection())
            RedrawAndReport();
        OnMenuNumericalEditor();
        return true;
    case 96:
        if (!floor)
            return false;
        m_Selection.clear();
        for (int i = 0; i < floor->m_Walls.GetWallCount(); ++i)
            m_Selection.push_back(i);
        // On a floor without walls the kind becomes rtNone, so that an empty list never carries a
        // selection kind.
        m_nSelectionKind = m_Selection.empty() ? rtNone : rtWall;
        RedrawAndReport();
        return true;
    case 97:
        if (!ClearTouchSelection())
            return false;
        RedrawAndReport();
        return true;
    case 131:
        return OnPopupWallRemove();
    case 148:
        OnPopupWallAddControlPoint();
        return true;
    case 53:
    case 54:
    case 127:
        OnPopupBkgScanShow1Click();
        return true;
    case 128:
        OnPopupBkgScanLoadImage1Click(CHmString());
        return true;
    case 129:
        OnPopupBkgScanCalibrate1Click();
        return true;
    case 130:
        OnPopupBkgScanRemove1Click();
        return true;
    case 137:
        return OnPopupWallProperties();
    case 149:
        // The loop walks a copy, so a call that alters m_Selection cannot invalidate the
        // iteration.
        for (int wall : std::vector<int>(m_Selection))
            HM_GetCore()->DimensionOneWall(wall);
        return true;
    default:
        return false;
    }
}

// Merges the selected items into one temporary item and hands it to the dialog that fits the
// selection kind, with a screen rectangle to anchor it. Nothing in the project is changed here.
// True means the command was handled, even when no dialog opened because the items could not be
// found.
bool CHmWallEditor::OnPopupWallProperties()
{
    CHmFloor* floor = LiveFloor();
    if (!floor || !m_pProject || m_Selection.empty())
        return false;
    CHmAppCore* core = HM_GetCore();
    const double zoom = Zoom();
    const CHmString unitText = CHmUnits::GetUnitText(std::clamp(m_pProject->m_nUnit, 0, CHmUnits::kUnitCount - 1));
    // Converts a plan point to a one-pixel screen rectangle. At zoom 2 with a left margin of 30, x
    // = 100 gives left 230 and right 231.
    auto anchorAt = [&](const CHmDPoint& point) {
        const int x = HmRoundToDevice(point.x * zoom) + core->m_nLeftMarginPix;
        const int y = HmRoundToDevice(point.y * zoom) + core->m_nTopMarginPix;
        return HmRECT{x, y, x + 1, y + 1};
    };
    const int first = GetFirstTouchSelection();
    // What the selected items do not share shows as differing and is kept
    // for each of them.
    auto merge = [](double& value, double other) {
        // Once a value has become kDiffers it stays so. Widths 10, 12, 10 differ at the second
        // item, and the third must not be compared with the marker. Gaps below 1e-7 count as
        // equal.
        if (value != kDiffers && std::fabs(value - other) >= 1e-7)
            value = kDiffers;
    };
    // The first selected item first, then the others in their order.
    std::vector<int> items{first};
    for (int index : m_Selection)
        if (index != first)
            items.push_back(index);
    switch (m_nSelectionKind)
    {
    case rtVertex:
    {
        CHmPlanVertex shown;
        bool haveVertex = false, haveHeight = false;
        double height = kDiffers;
        HmRECT anchor{};
        for (int index : items)
        {
            // For this kind the selection holds handle indices, and the handle's owner is the
            // index of the plan vertex. A stale index is skipped rather than ending the loop.
            const CHmSelSymbol* handle = m_WallSelection.SafeGetSymbol(index);
            const CHmPlanVertex* vertex =
                handle && m_pFloorPlan ? m_pFloorPlan->SafeGetVertex(handle->m_nOwner) : nullptr;
            if (!vertex)
                continue;
            if (!haveVertex)
            {
                shown.x = vertex->x;
                shown.y = vertex->y;
                anchor = anchorAt(vertex->GetPoint());
                haveVertex = true;
            }
            else
            {
                merge(shown.x, vertex->x);
                merge(shown.y, vertex->y);
            }
            for (const CHmPlanEdge* e : vertex->m_Edges)
                if (const CHmWall* w = e ? floor->m_Walls.SafeGetWall(e->m_nWall) : nullptr)
                {
                    // A wall has a height at each end. The start height is taken when the wall's
                    // start matches the vertex exactly, otherwise the end height. A corner where
                    // one wall ends at 250 and the next starts at 300 therefore shows as
                    // differing.
                    const double h = w->m_Start.x == vertex->x && w->m_Start.y == vertex->y ? w->m_dStartZHeight
                                                                                          : w->m_dEndZHeight;
                    if (!haveHeight)
                        height = h;
                    else
                        merge(height, h);
                    haveHeight = true;
                }
        }
        // A height is found only by way of a vertex, so haveHeight also guarantees that shown and
        // anchor have been filled.
        if (haveHeight)
            g_pAppHelper->WallVertexPropDlgShow(shown, height, unitText, &anchor);
        return true;
    }
    case rtWall:
    {
        const CHmWall* wall = floor->m_Walls.SafeGetWall(first);
        if (!wall)
            return true;
        HmRECT anchor = anchorAt(wall->m_Start);
        const HmRECT end = anchorAt(wall->m_End);
        // The anchor is the box around both ends, whichever way the wall was drawn: a start at x =
        // 230 and an end at x = 130 give left 130 and right 231.
        anchor = HmRECT{std::min(anchor.left, end.left), std::min(anchor.top, end.top),
                        std::max(anchor.right, end.right), std::max(anchor.bottom, end.bottom)};
        CHmWall shown = *wall;
        for (int index : m_Selection)
            if (const CHmWall* other = floor->m_Walls.SafeGetWall(index); other && other != wall)
            {
                merge(shown.m_Start.x, other->m_Start.x);
                merge(shown.m_Start.y, other->m_Start.y);
                merge(shown.m_End.x, other->m_End.x);
                merge(shown.m_End.y, other->m_End.y);
                merge(shown.m_dThickness, other->m_dThickness);
                merge(shown.m_dOffset, other->m_dOffset);
                merge(shown.m_dStartZHeight, other->m_dStartZHeight);
                merge(shown.m_dEndZHeight, other->m_dEndZHeight);
                if (shown.m_nAlignment != other->m_nAlignment)
                    shown.m_nAlignment = static_cast<int>(kDiffers);
                // The marker goes through int first because a negative double has no defined
                // conversion to unsigned, while int to unsigned wraps. Code that tests for the
                // marker has to make the same two casts.
                if (shown.m_nLineStyle != other->m_nLineStyle)
                    shown.m_nLineStyle = static_cast<unsigned>(static_cast<int>(kDiffers));
                if (shown.m_nFillStyle != other->m_nFillStyle)
                    shown.m_nFillStyle = static_cast<unsigned>(static_cast<int>(kDiffers));
            }
        g_pAppHelper->WallEdgePropDlgShow(shown, unitText, floor->m_nWallsColor, &anchor);
        return true;
    }
    case rtHole:
    {
        const CHmHoleInFloor* hole = floor->m_Walls.SafeGetHole(first);
        if (!hole)
            return true;
        HmRECT anchor = anchorAt(hole->m_Pos);
        CHmHoleInFloor shown = *hole;
        for (int index : items)
            if (const CHmHoleInFloor* other = floor->m_Walls.SafeGetHole(index); other && other != hole)
            {
                merge(shown.m_Pos.x, other->m_Pos.x);
                merge(shown.m_Pos.y, other->m_Pos.y);
                merge(shown.m_dWidth, other->m_dWidth);
                merge(shown.m_dHeight, other->m_dHeight);
                merge(shown.m_dAngle, other->m_dAngle);
            }
        g_pAppHelper->WallHolePropDlgShow(shown, unitText, &anchor);
        return true;
    }
    case rtHolePoint:
    {
        CHmPlanVertex shown;
        bool havePoint = false;
        HmRECT anchor{};
        for (int index : items)
        {
            const CHmSelSymbol* handle = m_WallSelection.SafeGetSymbol(index);
            const CHmHoleInFloor* hole = handle ? floor->m_Walls.SafeGetHole(handle->m_nOwner) : nullptr;
            // A non-null hole implies a non-null handle, so the handle may be read after the first
            // test. The index check must come before the access to m_Points below.
            if (!hole || handle->m_nSubIndex < 0 ||
                handle->m_nSubIndex >= static_cast<int>(hole->m_Polygon.m_Points.size()))
                continue;
            const CHmDPoint& point = hole->m_Polygon.m_Points[static_cast<size_t>(handle->m_nSubIndex)];
            if (!havePoint)
            {
                shown.x = point.x;
                shown.y = point.y;
                anchor = anchorAt(point);
                havePoint = true;
                continue;
            }
            merge(shown.x, point.x);
            merge(shown.y, point.y);
        }
        // An opening's outline point borrows the vertex dialog. It has no wall height, so
        // kNoHeight is passed instead of a merged value.
        if (havePoint)
            g_pAppHelper->WallVertexPropDlgShow(shown, kNoHeight, unitText, &anchor);
        return true;
    }
    default:
        return false;
    }
}

void CHmWallEditor::OnMenuNumericalEditor()
{
    // The desktop keeps the callback's default, which shows nothing; the
    // command is not offered there (it is not among the visible buttons).
    if (!m_pProject)
        return;
    // The dialog edits the live project itself, so the undo step is the
    // state from before it, kept until it is known to be confirmed.
    CHmProject before;
    m_pProject->CopyTo(&before);
    const CHmDRect extentBefore = m_pProject->GetUnionWallBoundRect();
    if (g_pAppHelper->WallNumericalDlgShowModal(m_pProject) != HM_DLG_OK)
        return;
    // The copy is pushed directly instead of through CatchUndoStep, which would record the live
    // project as the dialog has already changed it. A cancelled dialog has returned above and
    // leaves no undo step.
    if (m_pUndoManager)
        m_pUndoManager->AddToUndoList(&before);
    m_bCatchUndoStep = true;
    m_bModified = true;
    m_bUnsavedChanges = true;
    g_pAppHelper->EnableUndoButtons();
    // Taken before AdjustRoomSpace, so the comparison below tells whether the dialog's edit
    // changed the walls' extent, whatever the adjustment does afterwards.
    const CHmDRect extent = m_pProject->GetUnionWallBoundRect();
    AdjustRoomSpace(m_pProject, extent, false);
    if (m_pFloorPlan)
        m_pFloorPlan->CreatePlan(m_pProject->GetFloor(), m_pProject->m_nUnit);
    g_pAppHelper->UpdateProjectUI(extent != extentBefore, false);
    // Handles are collected from the floor plan, so the plan must have been rebuilt first. The
    // selection is dropped because its indices may no longer name the same items.
    CollectHandles();
    m_nSelectionKind = rtNone;
    m_Selection.clear();
    g_pAppHelper->DrawRoom(nullptr);
}

// ---- Toolbar ----------------------------------------------------------------------

bool CHmWallEditor::IsMainToolbarButtonVisible(EHmMainToolbarButtonCode code)
{
    const int c = static_cast<int>(code);
    switch (c)
    {
    case 5: return !m_bNewRoomMode;
    case 7:
    case 15:
    case 16:
    case 18:
    case 19:
    case 28:
    case 30:
    case 31:
    case 32:
    case 33:
    case 54:
    case 55:
    case 95:
    case 96:
        return true;
    case 94: return m_nSelectionKind == rtWall && !g_pAppHelper->IsTouchInterface();
    // Either kind of selection is enough: parts counted by the core or items held by this editor.
    case 97: return HM_GetCore()->GetSelCount() > 0 || m_nSelectionKind != rtNone;
    default: return c >= 39 && c <= 45;
    }
}

// Answers for the editor's own selection kinds. With anything else selected useCoreRule is set to
// true, and the returned false is then not a verdict on the button.
bool CHmWallEditor::IsContextToolbarButtonVisible(EHmMainToolbarButtonCode code, bool& useCoreRule)
{
    useCoreRule = false;
    const int c = static_cast<int>(code);
    const bool desktop = !g_pAppHelper->IsTouchInterface();
    switch (m_nSelectionKind)
    {
    case rtVertex:
    {
        const CHmPlanVertex* vertex =
            m_pFloorPlan ? m_pFloorPlan->SafeGetVertex(m_WallSelection.GetResizingPartNo()) : nullptr;
        if (m_WallSelection.GetResizingPartNo() < 0)
            return false;
        if (c == 135 || c == 137)
            return true;
        // A single vertex can be removed only where at most two edges meet. A junction of three
        // walls hides the button when selected alone, but a selection of several vertices shows it
        // regardless of their edges.
        if (c == 131)
            return (vertex && vertex->m_Edges.size() <= 2) || m_Selection.size() > 1;
        return false;
    }
    case rtWall: return c == 131 || c == 135 || c == 137 || c == 148 || c == 149 || (c == 141 && desktop);
    case rtHole:
        if (c == 137)
        {
            CHmFloor* floor = LiveFloor();
            // One opening that is not a polygon is enough to offer the properties. A selection of
            // polygons alone hides them, in line with the double click, which refuses polygons
            // too.
            for (int i : m_Selection)
                if (const CHmHoleInFloor* h = floor ? floor->m_Walls.SafeGetHole(i) : nullptr)
                    if (h->m_nType != CHmHoleInFloor::TYPE_POLYGON)
                        return true;
            return false;
        }
        return c == 131 || c == 135 || (c == 141 && desktop);
    case rtHolePoint: return c == 131 || c == 135 || c == 137;
    default:
        useCoreRule = true;
        return false;
    }
}

bool CHmWallEditor::GetMainToolbarButtonHint(EHmMainToolbarButtonCode code, CHmString& hint, bool)
{
    // For codes and selection kinds without a caption here the result is false and hint is left
    // untouched.
    const int c = static_cast<int>(code);
    if (c != 131 && c != 137)
        return false;
    switch (m_nSelectionKind)
    {
    case rtVertex:
    case rtHolePoint:
        hint = c == 131 ? WallDlgText(3, "Remove Control Point") : WallDlgText(4, "Control Point Properties");
        break;
    case rtWall: hint = c == 131 ? WallDlgText(2, "Remove Wall") : WallDlgText(1, "Wall Properties"); break;
    case rtHole:
        hint = c == 131 ? WallDlgText(8, "Remove Floor Opening") : WallDlgText(7, "Floor Opening Properties");
        break;
    default: return false;
    }
    if (c == 137 && !g_pAppHelper->IsTouchOnlyDevice())
        hint += "...";
    return true;
}

// ---- Keys -------------------------------------------------------------------------

bool CHmWallEditor::OnKeyDown(EHmKey key, unsigned flags)
{
    CHmAppCore* core = HM_GetCore();
    const int op = m_nMouseOperation;
    // These are the states with nothing half drawn or dragged. rtNewPolygonHole is left out
    // because Escape must not close the editor from it; Ctrl+Enter adds it back by name.
    const bool idleOrWaiting = op == rtNone || op == rtNewWall || op == rtNewWallPolygon || op == rtNewHole ||
                               op == rtNewEllipseHole;
    if (key == HmKey_Escape)
    {
        // While a measurement is armed or running the key is reported as not handled, so the wall
        // editor neither closes nor ends a drawing on it.
        if (core->m_nInterActionState == HmInterAction_MeasureArmed ||
            core->m_nInterActionState == HmInterAction_Measuring)
            return false;
        // New Polygonal Floor Opening keeps the editor open on Escape before
        // its first point, as it does during its outline; the Selection Tool,
        // Accept and Discard still leave.
        if (idleOrWaiting)
        {
            if (QueryCanClose())
                core->ActivateWallEditor(false, true, false);
        }
        else if (op == rtNewWallDraw)
        {
            // The operation goes back to waiting before the synthetic release, so the mouse
            // handler does not see a wall in progress. The wall tool stays armed, and a second
            // Escape then asks to leave.
            m_nMouseOperation = rtNewWall;
            OnMouseUp(HmMouse_Left, 0, 0.0, 0.0, HmEvent_Synthetic);
            g_pAppHelper->DrawRoom(nullptr);
        }
        else if (op == rtNewWallPolygonDraw || op == rtNewHoleDraw || op == rtNewEllipseHoleDraw)
        {
            // Unlike the single wall, these shapes also give up their tool: the operation becomes
            // rtNone before the release, and button 39 is activated at the end.
            m_nMouseOperation = rtNone;
            OnMouseUp(HmMouse_Left, 0, 0.0, 0.0, HmEvent_Synthetic);
            g_pAppHelper->DrawRoom(nullptr);
            g_pAppHelper->ShowInterActionView(false, CHmString());
            core->DoMainToolbarButtonAction(Command(39));
        }
        else if (op == rtNewPolygonHoleDraw)
            OnDblClick(0.0, 0.0);
        else if (op == rtVertex || op == rtWall)
        {
            const bool moved = m_bDragMoved;
            // The release must not keep the drag: it is taken back below.
            m_bDragMoved = false;
            OnMouseUp(HmMouse_Left, 0, 0.0, 0.0, HmEvent_Synthetic);
            if (moved)
            {
                // The drag is taken back through the undo history, and the redo history is then
                // cleared so that Redo cannot bring the cancelled drag back.
                MakeUndo();
                if (m_pUndoManager)
                    m_pUndoManager->ClearRedoHistory();
                // If the cancelled drag was the only step, nothing is left to undo and the editor
                // counts as unmodified again.
                m_bModified = m_pUndoManager && m_pUndoManager->CanUndo();
                g_pAppHelper->EnableUndoButtons();
                g_pAppHelper->UpdateProjectUI(false, false);
                g_pAppHelper->SetMainViewStatusMessage(CHmString());
                Repaint();
            }
            g_pAppHelper->RefreshMainViewCursor();
        }
        else if (op == rtHole || op == rtHolePoint || op == rtBezierPoint)
        {
            // Their release may have been lost outside the view; Escape ends
            // the drag where it is, so the next Escape can leave the editor.
            OnMouseUp(HmMouse_Left, 0, 0.0, 0.0, HmEvent_Synthetic);
            g_pAppHelper->RefreshMainViewCursor();
        }
        return true;
    }
    if (key == HmKey_Enter)
    {
        // The flags are compared as a whole, so Ctrl together with Shift does not accept. In the
        // middle of a drawing or drag Ctrl+Enter is still consumed, but does nothing.
        if (flags == HM_KEY_CTRL)
        {
            if (idleOrWaiting || op == rtNewPolygonHole)
                core->ActivateWallEditor(false, false, false);
            return true;
        }
        if (flags == HM_KEY_ALT && !m_Selection.empty())
            return OnMainToolbarButtonAction(Command(137));
        return false;
    }
    if (key == HmKey_Delete && !m_Selection.empty())
        return OnMainToolbarButtonAction(Command(131));
    return false;
}

bool CHmWallEditor::OnKeyUp(EHmKey key, unsigned)
{
    return key != HmKey_Shift;
}

// Nudges the selected items by one step and rebuilds the plan. A run of presses on the same item
// shares one undo step.
bool CHmWallEditor::OnKeyArrowsPressed(EHmKey key, unsigned flags)
{
    CHmFloor* floor = LiveFloor();
    if (m_Selection.empty() || !m_pProject || !floor || !m_pFloorPlan)
        return false;
    CHmAppCore* core = HM_GetCore();
    const double r = core->m_dRoundingZoom > 0.0 ? core->m_dRoundingZoom : Zoom();
    // The step shrinks as the zoom grows: at 2 it is 0.5 plan units, or 2.5 with Shift.
    double step = 1.0 / r;
    if (flags & HM_KEY_SHIFT)
        step *= 5.0;
    double dx = 0.0, dy = 0.0;
    switch (key)
    {
    case HmKey_Left: dx = -step; break;
    case HmKey_Right: dx = step; break;
    case HmKey_Up: dy = -step; break;
    case HmKey_Down: dy = step; break;
    default: break;
    }
    // The state is recorded only when the kind or the first item has changed since the last press.
    // CatchUndoStep resets both markers, so they must be set after it; for the same reason another
    // edit in between makes the next press start a new step.
    if (m_nSelectionKind != m_nArrowUndoKind || GetFirstTouchSelection() != m_nArrowUndoItem)
    {
        CatchUndoStep(true);
        m_nArrowUndoKind = m_nSelectionKind;
        m_nArrowUndoItem = GetFirstTouchSelection();
    }
    const CHmDRect extentBefore = m_pProject->GetUnionWallBoundRect();
    bool moved = false;
    std::vector<CHmDPoint> newPositions;
    switch (m_nSelectionKind)
    {
    case rtVertex:
        for (int index : m_Selection)
            if (const CHmSelSymbol* s = m_WallSelection.SafeGetSymbol(index))
                if (CHmPlanVertex* v = m_pFloorPlan->SafeGetVertex(s->m_nOwner))
                {
                    MovePlanEdges(v, dx, dy, false, false);
                    // The new positions are kept because FinishPlanEdit may renumber the handles,
                    // after which the old indices could select other vertices.
                    newPositions.push_back(v->GetPoint());
                    moved = true;
                }
        break;
    case rtWall:
    {
        for (int wall : m_Selection)
        {
            CHmPlanEdge* edge = nullptr;
            for (CHmPlanEdge* e : m_pFloorPlan->m_Edges)
                if (e->m_nWall == wall)
                {
                    edge = e;
                    break;
                }
            if (!edge)
                continue;
            BeginEdgeResizing(edge);
            // Only one of dx and dy is non-zero, so both axes fold into a single signed distance:
            // with a step of 0.5, Right and Up give -0.5, Left and Down give 0.5. The loop stops
            // after the first selected wall that has an edge, so the others are not moved by
            // themselves.
            MoveWallPerpendicular(edge, dy - dx, false);
            m_MovedEdges.clear();
            moved = true;
            break;
        }
        if (!moved)
            return false;
        break;
    }
    case rtHole:
        for (int index : m_Selection)
            if (CHmHoleInFloor* h = floor->m_Walls.SafeGetHole(index))
            {
                h->m_Pos.Offset(dx, dy);
                h->InvalidateCache();
                moved = true;
            }
        break;
    case rtHolePoint:
        // The handle's owner is the opening and its sub-index the outline point. Both are checked,
        // because a handle may outlast the point it was made for.
        for (int index : m_Selection)
            if (const CHmSelSymbol* s = m_WallSelection.SafeGetSymbol(index))
                if (CHmHoleInFloor* h = floor->m_Walls.SafeGetHole(s->m_nOwner))
                    if (s->m_nSubIndex >= 0 && s->m_nSubIndex < static_cast<int>(h->m_Polygon.m_Points.size()))
                    {
                        h->m_Polygon.m_Points[static_cast<size_t>(s->m_nSubIndex)].Offset(dx, dy);
                        h->InvalidateCache();
                        moved = true;
                    }
        break;
    default: return false;
    }
    if (!moved)
        return false;
    FinishPlanEdit(extentBefore);
    if (m_nSelectionKind == rtVertex)
    {
        const double zoom = Zoom();
        bool firstOne = true;
        for (const CHmDPoint& at : newPositions)
        {
            // Each moved vertex is found again by its position, scaled to pixels as the handles
            // expect. The first replaces the selection and the rest are added as if Ctrl were
            // held.
            m_WallSelection.IsOverSymbol(at.x * zoom, at.y * zoom);
            const int handle = m_WallSelection.GetResizingSymbolIdx();
            if (handle < 0)
                continue;
            SetTouchSelection(rtVertex, handle, firstOne ? 0u : static_cast<unsigned>(HM_KEY_CTRL));
            // The marker follows the handle's new index; otherwise the next press would look like
            // another item and open a new undo step.
            if (firstOne)
                m_nArrowUndoItem = handle;
            firstOne = false;
        }
    }
    return true;
}

// ---- Double click and the interaction bar -----------------------------------------

bool CHmWallEditor::OnDblClick(double x, double y)
{
    if (m_bNewRoomMode)
        return false;
    // The flag swallows a single double click and is cleared at once, so the next one works
    // normally.
    if (m_bIgnoreDblClick)
    {
        m_bIgnoreDblClick = false;
        return true;
    }
    // A double click closes a run of walls by the same path as releasing the right button.
    if (m_nMouseOperation == rtNewWallPolygonDraw)
        return OnMouseUp(HmMouse_Right, 0, x, y, HmEvent_Mouse);
    if (m_nMouseOperation == rtNewPolygonHoleDraw)
    {
        FinishPolygonHole();
        return true;
    }
    CHmFloor* floor = LiveFloor();
    if (!floor)
        return false;
    const CHmDPoint p = ToPlanPixels(x, y);
    // Handles are tested before walls, because a corner also lies on its walls and would otherwise
    // open the wall's properties.
    if (m_WallSelection.IsOverSymbol(p.x, p.y) != 0)
        if (const CHmSelSymbol* handle = m_WallSelection.GetResizingSymbol())
            if (handle->m_nCode == CHmSelSymbol::eCentre)
            {
                SetTouchSelection(rtVertex, m_WallSelection.GetResizingSymbolIdx(), 0);
                OnPopupWallProperties();
                return true;
            }
    bool snapped = false;
    int wall = -1;
    m_ptPopup = GetSnappedWallPoint(floor, p, snapped, nullptr, &wall, nullptr);
    if (snapped)
        SetTouchSelection(rtWall, wall, 0);
    else
    {
        const double zoom = Zoom();
        const int index = floor->m_Walls.FindHoleFromPoint(p.x, p.y, zoom);
        const CHmHoleInFloor* hole = floor->m_Walls.SafeGetHole(index);
        // Returning here leaves the current selection as it was, since SetTouchSelection has not
        // been called yet.
        if (!hole || hole->m_nType == CHmHoleInFloor::TYPE_POLYGON)
            return false;
        SetTouchSelection(rtHole, index, 0);
    }
    OnPopupWallProperties();
    return true;
}

bool CHmWallEditor::OnInterActionFinish(bool)
{
    // Finishing a wall outline takes the Escape path, which ends the drawing and returns to button
    // 39.
    if (m_nMouseOperation == rtNewWallPolygonDraw)
        OnKeyDown(HmKey_Escape, 0);
    else if (m_nMouseOperation == rtNewPolygonHoleDraw)
    {
        bool unused = true;
        // The press goes first, while the outline is still open; the double click then reaches
        // FinishPolygonHole only if the operation is still rtNewPolygonHoleDraw. The last argument
        // merely receives a result that is not needed here.
        OnMouseDown(HmMouse_Left, 0, 0.0, 0.0, HmEvent_Touch, unused);
        OnDblClick(0.0, 0.0);
    }
    g_pAppHelper->ShowInterActionView(false, CHmString());
    return true;
}
