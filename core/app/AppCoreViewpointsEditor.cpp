// The viewpoints editor's operations that reach the core: its start (which
// gives an empty set its start viewpoint), the pointer and the keys in the
// plan view's coordinates, the pointer tools, the floor a selection goes to
// and the closing keys.

#include <cmath>

#include "app/AppCore.h"
#include "app/PlanInput.h"
#include "document/VEProject.h"
#include "document/Viewpoints.h"
#include "editors/ViewpointsEditor.h"
#include "foundation/CommandCodes.h"
#include "foundation/Options.h"
#include "graphics/SelSymbol.h"

namespace
{
// These are bits that can be combined. The mouse code tests a single bit, while the key code
// compares the whole value, so Alt together with Shift is not taken for Alt.
enum : unsigned
{
    kShift = 1,
    kCtrl = 2,
    kAlt = 4,
};
} // namespace

bool CHmViewpointsEditor::Activate()
{
    // When the base class returns true, the tool, drag and selection state below is left as it is.
    if (IHmSpecialEditor::Activate())
        return true;
    m_nMouseOperation = MouseOp_None;
    m_nDragItem = -1;
    m_nSelectedItem = -1;
    m_bDragMoved = false;
    BeginEditing();
    // The start viewpoint goes into the live project only, so a cancel gives
    // back the empty set.
    if (m_pProject)
        HM_GetCore()->Init3DViewpoints(&m_pProject->m_Viewpoints);
    return true;
}

// Returns true only when the viewpoint was handed to the editor, which is opened first if no
// editor is active.
bool CHmAppCore::AddViewpointThroughEditor(const CHmViewpoint& viewpoint)
{
    CHmViewpointsEditor* editor = m_pViewpointsEditor;
    if (!editor)
        return false;
    if (!editor->IsActive())
    {
        // Another editor's work is not closed behind the user's back.
        if (m_pActiveEditor)
            return false;
        if (!ActivateViewpointsEditor(true, false))
            return false;
    }
    editor->AddItem(viewpoint);
    return true;
}

// Expects pixels with the view's margins already taken off, which both callers do before the call.
int CHmViewpointsEditor::IsOverSymbol(double x, double y, EMouseOperation& operation, EHmEventSource source)
{
    return HitTest(x, y, operation, source, HM_GetCore()->m_dZoom);
}

// An index without a viewpoint, such as -1, clears the selection. The view, toolbar and list are
// still refreshed then, but the floor stays.
void CHmViewpointsEditor::SelectItem(int index)
{
    if (index == m_nSelectedItem)
        return;
    m_nSelectedItem = index;
    CHmViewpoint* vp = GetViewpoint(index);
    // The selected viewpoint may lie on another floor, so the view follows it there before it is
    // drawn.
    if (vp && vp->m_nFloor != m_pProject->m_nCurrentFloor)
        HM_GetCore()->GoToFloor(vp->m_nFloor);
    g_pAppHelper->DrawRoom(nullptr);
    g_pAppHelper->RebuildContextToolbar();
    g_pAppHelper->UpdateViewpointsList(m_nSelectedItem);
}

void CHmViewpointsEditor::ShowProperties()
{
    const CHmViewpoint* vp = GetViewpoint(m_nSelectedItem);
    if (!vp)
        return;
    const CHmAppCore* core = HM_GetCore();
    // Goes from plan to view coordinates: a position of 250 at zoom 0.5 with a margin of 20 gives
    // 145. The mouse handlers do the reverse.
    const int x = static_cast<int>(vp->m_Position.x * core->m_dZoom) + core->m_nLeftMarginPix;
    const int y = static_cast<int>(vp->m_Position.y * core->m_dZoom) + core->m_nTopMarginPix;
    HmRECT anchor{x, y, x + 1, y + 1};
    // A copy: the dialog's confirmation replaces the list's entry.
    const CHmViewpoint shown = *vp;
    g_pAppHelper->ViewpointPropDlgShow(shown, &anchor);
}

bool CHmViewpointsEditor::OnMainToolbarButtonAction(EHmMainToolbarButtonCode code)
{
    CHmAppCore* core = HM_GetCore();
    switch (code)
    {
    case HmCmd_SelectionTool:
        m_nMouseOperation = MouseOp_None;
        core->CheckMouseStateToolbarButtons(HmCmd_SelectionTool);
        return true;
    case HmCmd_AddAttachment:
        m_nMouseOperation = MouseOp_Add;
        core->CheckMouseStateToolbarButtons(HmCmd_AddAttachment);
        g_pAppHelper->RefreshMainViewCursor();
        return true;
    case HmCmd_CtxRemove:
        // The command counts as handled even when nothing is selected.
        if (GetViewpoint(m_nSelectedItem))
            RemoveItem(m_nSelectedItem);
        return true;
    case HmCmd_Properties:
        ShowProperties();
        return true;
    case HmCmd_PopupBringForward:
        SwapItem(m_nSelectedItem, true);
        return true;
    case HmCmd_PopupSendBackward:
        SwapItem(m_nSelectedItem, false);
        return true;
    default:
        return false;
    }
}

// Returns true when the press was used here. Positions arrive in view pixels, and the margins come
// off before any test or conversion.
bool CHmViewpointsEditor::OnMouseDown(EHmMouseButton button, unsigned, double x, double y, EHmEventSource source,
                                      bool& letCore)
{
    letCore = false;
    CHmAppCore* core = HM_GetCore();
    if (!m_pProject)
        return false;
    x -= core->m_nLeftMarginPix;
    y -= core->m_nTopMarginPix;
    const double zoom = core->m_dZoom;
    if (m_nMouseOperation == MouseOp_Add && button == 1)
    {
        m_DragStartPoint = CHmDPoint(x / zoom, y / zoom);
        CHmViewpoint vp{CHmString()};
        vp.m_Position = m_DragStartPoint;
        vp.m_nFloor = m_pProject->m_nCurrentFloor;
        AddItem(vp);
        core->CheckMouseStateToolbarButtons(HmCmd_SelectionTool);
        m_nMouseOperation = MouseOp_Move;
        // Takes the last entry of the list, so this relies on AddItem putting the new viewpoint at
        // the end.
        m_nDragItem = static_cast<int>(m_pProject->m_Viewpoints.m_Viewpoints.size()) - 1;
        m_PressPos = CHmDPoint(x, y);
        // The drag counts as already begun: a move that follows takes no undo step of its own, and
        // the release marks the set as modified even if the pointer stood still.
        m_bDragMoved = true;
        return true;
    }
    EMouseOperation operation = MouseOp_None;
    int hit = IsOverSymbol(x, y, operation, source);
    // While touch panning, a press anywhere moves the selected viewpoint unless it hits a rotation
    // handle. Without a selection the press is refused.
    if (g_pAppHelper->IsTouchPanning() && operation != MouseOp_Rotate)
    {
        if (!GetViewpoint(m_nSelectedItem))
            return false;
        hit = m_nSelectedItem;
        operation = MouseOp_Move;
    }
    m_nDragItem = -1;
    if (button == 2)
    {
        // The secondary button selects what lies under it, or clears the selection, and the menu
        // opens only over a viewpoint.
        SelectItem(hit);
        if (GetViewpoint(m_nSelectedItem))
            g_pAppHelper->ShowWallEditorPopupMenu();
        return true;
    }
    if (button != 1)
        return false;
    bool result = false;
    // Must be decided before SelectItem changes the selection. With the option off, the first
    // press on a viewpoint only selects it and a second one can drag it.
    if (hit >= 0 && (HM_GetOptions()->bMoveNonSelected || hit == m_nSelectedItem))
    {
        m_nDragItem = hit;
        result = true;
    }
    SelectItem(hit);
    if (const CHmViewpoint* vp = GetViewpoint(m_nDragItem))
    {
        m_nMouseOperation = operation;
        // Both the press and the viewpoint's own position are kept, so that a drag can be measured
        // from them without the symbol jumping.
        m_PressPos = CHmDPoint(x, y);
        m_DragStartPoint = vp->m_Position;
    }
    m_bDragMoved = false;
    return result;
}

void CHmViewpointsEditor::EndDrag()
{
    m_nMouseOperation = MouseOp_None;
    m_nDragItem = -1;
    // A press and release without real movement leaves the set unmodified.
    if (m_bDragMoved)
    {
        m_bModified = true;
        m_bDragMoved = false;
    }
}

bool CHmViewpointsEditor::OnMouseMove(unsigned flags, double x, double y, EHmEventSource source, bool& showHover)
{
    showHover = false;
    if (m_nMouseOperation != MouseOp_Move && m_nMouseOperation != MouseOp_Rotate)
        return false;
    // The release may never have reached this editor, so a move with the button up ends the drag.
    if (!g_pAppHelper->GetKeyState(HmKey_LeftButton))
    {
        EndDrag();
        return true;
    }
    CHmViewpoint* vp = GetViewpoint(m_nDragItem);
    if (!vp)
        return false;
    CHmAppCore* core = HM_GetCore();
    const double zoom = core->m_dZoom;
    x -= core->m_nLeftMarginPix;
    y -= core->m_nTopMarginPix;
    if (!m_bDragMoved)
    {
        // Movement too small to count as a drag is swallowed, which keeps a slightly shaky click
        // from shifting the viewpoint.
        if (!CHmAppCore::IsDragStarted(m_PressPos, x, y))
            return true;
        m_bDragMoved = true;
        // The undo step is taken once per drag, before the first change. The pointer is fetched
        // again afterwards rather than trusted to have outlived the step.
        CatchUndoStep(true);
        vp = GetViewpoint(m_nDragItem);
    }
    const int left = core->m_nLeftMarginPix;
    const int top = core->m_nTopMarginPix;
    // The box is taken before the change and united with the one after it, so that the old place
    // is repainted too.
    CHmDRect dirty = GetViewDirtyBox(m_nDragItem, zoom, left, top);
    if (m_nMouseOperation == MouseOp_Move)
    {
        // One source moves by the distance from the press, the others put the viewpoint under the
        // pointer. With start 100, press 50, pointer 70 and zoom 2, the first gives 110 and the
        // second 35.
        CHmDPoint position = source == 1 ? m_DragStartPoint + (CHmDPoint(x, y) - m_PressPos) / zoom
                                         : CHmDPoint(x / zoom, y / zoom);
        m_pProject->SubUnitCorrection(&position, eHmDblPlain);
        vp->m_Position = position;
        // The path lines to the neighbours move with it.
        for (const int neighbour : {m_nDragItem - 1, m_nDragItem + 1})
            if (GetViewpoint(neighbour))
                dirty.UnionRect(dirty, GetViewDirtyBox(neighbour, zoom, left, top));
    }
    else
        vp->m_dHeading = HeadingFromDrag(vp->m_Position.x * zoom, vp->m_Position.y * zoom, x, y, flags & kShift);
    dirty.UnionRect(dirty, GetViewDirtyBox(m_nDragItem, zoom, left, top));
    dirty.InflateRect(30.0, 30.0);  // the camera picture and the handles
    g_pAppHelper->DrawRoom(dirty);
    return true;
}

bool CHmViewpointsEditor::OnMouseUp(EHmMouseButton, unsigned, double, double, EHmEventSource)
{
    EndDrag();
    return true;
}

EHmMouseCursor CHmViewpointsEditor::GetMouseCursor(unsigned, double x, double y)
{
    // A chosen tool or a running drag fixes the cursor. Only when idle does the symbol under the
    // pointer decide.
    switch (m_nMouseOperation)
    {
    case MouseOp_Add:
        return static_cast<EHmMouseCursor>(10);
    case MouseOp_Move:
        return HmCursor_Move;
    case MouseOp_Rotate:
        return static_cast<EHmMouseCursor>(14);
    default:
        break;
    }
    const CHmAppCore* core = HM_GetCore();
    EMouseOperation operation = MouseOp_None;
    IsOverSymbol(x - core->m_nLeftMarginPix, y - core->m_nTopMarginPix, operation, static_cast<EHmEventSource>(0));
    if (operation == MouseOp_Move)
        return HmCursor_Move;
    if (operation == MouseOp_Rotate)
        return static_cast<EHmMouseCursor>(14);
    return HmCursor_Arrow2;
}

bool CHmViewpointsEditor::OnKeyArrowsPressed(EHmKey key, unsigned flags)
{
    CHmViewpoint* vp = GetViewpoint(m_nSelectedItem);
    if (!vp)
        return true;
    const CHmDPoint offset = HM_GetCore()->EditorArrowOffset(key, flags);
    // A run of nudges on the same viewpoint forms one undo step, taken before the first of them.
    // Nudging another viewpoint starts a new one.
    if (m_nSelectedItem != m_nArrowUndoItem)
    {
        CatchUndoStep(true);
        m_nArrowUndoItem = m_nSelectedItem;
        vp = GetViewpoint(m_nSelectedItem);
    }
    vp->m_Position = vp->m_Position + offset;
    m_bModified = true;
    g_pAppHelper->DrawRoom(nullptr);
    return true;
}

bool CHmViewpointsEditor::OnKeyDown(EHmKey key, unsigned flags)
{
    // The closing keys come first, as they may end the editing and leave nothing to act on.
    if (HM_GetCore()->CloseEditorByKey(key, flags))
        return true;
    if (key == HmKey_Enter && flags == kAlt && GetViewpoint(m_nSelectedItem))
        ShowProperties();
    else if (key == HmKey_Delete && GetViewpoint(m_nSelectedItem))
        RemoveItem(m_nSelectedItem);
    // Every key counts as handled while this editor is active, including those it has no use for.
    return true;
}
