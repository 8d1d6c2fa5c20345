// The attachment editor's operations that need the plan view's zoom and
// margins, which belong to the core: dropping, moving and turning pins, the
// cursor and the closing keys.

#include "app/AppCore.h"

#include <cmath>

#include "app/PlanInput.h"
#include "document/VEProject.h"
#include "editors/AttachmentEditor.h"
#include "editors/ViewpointsEditor.h"
#include "graphics/SelSymbol.h"

// Places, drags and turns the project's attachment pins on the plan. Mouse positions arrive in
// view pixels, while a pin's position is stored in plan units, so margins come off first and the
// zoom is divided out. A press hit-tests the pins and records which one was hit and whether it is
// to be moved or rotated. Moves then change that pin directly in the project once the pointer has
// gone far enough, and the release clears the operation and marks the editor modified. A drop
// enters the same move state by itself.
void CHmAttachmentEditor::OnObrDragDrop(double x, double y)
{
    CHmAppCore* core = HM_GetCore();
    if (!IsValidIndex(m_nSelectedItem) || !core->IsMousePosInProject(x, y))
        return;
    CHmAttachments::CHmAttachItem& item = m_pProject->m_Attachments.m_Items[static_cast<size_t>(m_nSelectedItem)];
    m_nDragItem = m_nSelectedItem;
    m_nMouseOperation = MouseOp_Move;
    item.m_nFloor = m_pProject->m_nCurrentFloor;
    // With a left margin of 50 and a zoom of 2, a drop at x = 250 stores 100.
    item.m_Position = CHmDPoint((x - core->m_nLeftMarginPix) / core->m_dZoom, (y - core->m_nTopMarginPix) / core->m_dZoom);
    // Pinning changes what is saved, so an accepted editor must report it.
    m_bModified = true;
    g_pAppHelper->DrawRoom(nullptr);
}

bool CHmAttachmentEditor::OnMouseDown(EHmMouseButton button, unsigned, double x, double y, EHmEventSource,
                                      bool& letCore)
{
    letCore = false;
    // Other buttons are reported as handled but leave the drag state untouched.
    if (button != 1)
        return true;
    const CHmAppCore* core = HM_GetCore();
    x -= core->m_nLeftMarginPix;
    y -= core->m_nTopMarginPix;
    EMouseOperation operation = MouseOp_None;
    m_nDragItem = IsOverSymbol(x, y, operation, core->m_dZoom);
    if (m_nDragItem >= 0)
    {
        m_nMouseOperation = operation;
        g_pAppHelper->AttachmentSelectItem(m_nDragItem);
    }
    m_bDragMoved = false;
    // Kept without margins, because OnMouseMove takes them off before it measures the distance
    // from here.
    m_PressPos = CHmDPoint(x, y);
    return true;
}

bool CHmAttachmentEditor::OnMouseMove(unsigned flags, double x, double y, EHmEventSource source, bool& showHover)
{
    showHover = false;
    if (m_nMouseOperation != MouseOp_Move && m_nMouseOperation != MouseOp_Rotate)
        return true;
    // A release that never reached the editor is caught here: with the left button up, the drag
    // ends as if OnMouseUp had been called.
    if (!g_pAppHelper->GetKeyState(HmKey_LeftButton))
        return OnMouseUp(static_cast<EHmMouseButton>(1), flags, x, y, source);
    if (!IsValidIndex(m_nDragItem))
        return true;
    const CHmAppCore* core = HM_GetCore();
    const double zoom = core->m_dZoom;
    x -= core->m_nLeftMarginPix;
    y -= core->m_nTopMarginPix;
    if (!m_bDragMoved)
    {
        // Until the pointer passes the drag threshold the pin stays put, so a plain click selects
        // it without shifting it or marking a change.
        if (!CHmAppCore::IsDragStarted(m_PressPos, x, y))
            return true;
        m_bDragMoved = true;
    }
    CHmAttachments::CHmAttachItem& item = m_pProject->m_Attachments.m_Items[static_cast<size_t>(m_nDragItem)];
    // The old position is needed for the repaint, which must cover the place the pin left as well
    // as the one it reached.
    const CHmDPoint before = item.m_Position;
    if (m_nMouseOperation == MouseOp_Move)
        item.m_Position = CHmDPoint(x / zoom, y / zoom);
    else
        item.m_dAngle = CHmViewpointsEditor::HeadingFromDrag(item.m_Position.x * zoom, item.m_Position.y * zoom, x, y,
                                                             flags & 1);
    // The area is built in plan units and only then scaled and shifted into view pixels. A pin
    // moved from x = 100 to 110 gives 72 to 138, which is 144 to 276 at zoom 2 before the margin.
    CHmDRect dirty(before.x - 28.0, before.y - 28.0, before.x + 28.0, before.y + 28.0);
    dirty.UnionRect(dirty, CHmDRect(item.m_Position.x - 28.0, item.m_Position.y - 28.0, item.m_Position.x + 28.0,
                                    item.m_Position.y + 28.0));
    dirty = dirty * zoom;
    dirty.OffsetRect(core->m_nLeftMarginPix, core->m_nTopMarginPix);
    // The pin reaches 32 pixels ahead of its anchor at every zoom.
    dirty.InflateRect(34.0, 34.0);
    g_pAppHelper->DrawRoom(dirty);
    return true;
}

bool CHmAttachmentEditor::OnMouseUp(EHmMouseButton, unsigned, double, double, EHmEventSource)
{
    m_nMouseOperation = MouseOp_None;
    m_nDragItem = -1;
    // Only a drag that passed the threshold counts as an edit.
    if (m_bDragMoved)
        m_bModified = true;
    m_bDragMoved = false;
    return true;
}

EHmMouseCursor CHmAttachmentEditor::GetMouseCursor(unsigned, double x, double y)
{
    if (m_nMouseOperation == MouseOp_Move)
        return HmCursor_Move;
    const CHmAppCore* core = HM_GetCore();
    EMouseOperation operation = MouseOp_None;
    // The returned index is not needed; the operation set by the hit test picks the cursor.
    IsOverSymbol(x - core->m_nLeftMarginPix, y - core->m_nTopMarginPix, operation, core->m_dZoom);
    if (operation == MouseOp_Move)
        return HmCursor_Move;
    if (operation == MouseOp_Rotate)
        return static_cast<EHmMouseCursor>(14);
    return HmCursor_Arrow2;
}

bool CHmAttachmentEditor::OnKeyDown(EHmKey key, unsigned flags)
{
    HM_GetCore()->CloseEditorByKey(key, flags);
    return true;
}
