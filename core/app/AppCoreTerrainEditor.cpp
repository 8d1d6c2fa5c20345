// The terrain editor's operations that reach the core: its start (which
// takes the current floor's objects, rooms and floor surface off the live
// plan), the pointer and the keys in the plan view's coordinates, the pointer
// tools and the closing keys.

#include <cmath>

#include "app/AppCore.h"
#include "app/PlanInput.h"
#include "document/Floor.h"
#include "document/UndoManager.h"
#include "document/VEProject.h"
#include "editors/TerrainEditor.h"
#include "foundation/CommandCodes.h"
#include "foundation/Options.h"
#include "foundation/Units.h"
#include "graphics/SelSymbol.h"
#include "walls/FloorPlan.h"
#include "walls/Terrain.h"

namespace
{
// Edits the project's terrain points with the pointer, the arrow keys and toolbar commands, on a
// floor emptied when the editor starts. A press picks a mode in m_nMouseOperation (new point, move
// or rubber band), moves act on that mode, and EndPointer finishes it. Pointer positions arrive in
// view pixels with the plan's margins included; the margins are subtracted for hit tests, and
// dividing by the zoom then gives plan units. The selection is a list of indices into the
// terrain's points, so it has to follow changes to that list. Each edit made here takes its undo
// step before it touches a point.
enum : unsigned
{
    kShift = 1,
    kCtrl = 2,
};
} // namespace

// When the base class returns true, the start ends there and neither the pointer state nor the
// floor is touched.
bool CHmTerrainEditor::Activate()
{
    if (IHmSpecialEditor::Activate())
        return true;
    m_nDragPoint = -1;
    m_SelectedPoints.clear();
    m_nMouseOperation = MouseOp_None;
    m_bDragMoved = false;
    // Comes before the floor is emptied below, while its objects and rooms are still there to be
    // backed up.
    BeginEditing();
    // The terrain is edited on the bare floor: the backup keeps what is taken
    // off here and gives it back when the editor closes.
    if (m_pProject)
        if (CHmFloor* floor = m_pProject->GetFloor())
        {
            floor->m_Parts.clear();
            floor->m_nPartCount = 0;
            floor->m_FloorPlanDef.Reset();
            floor->m_FloorAppear = CHmAppearance();
        }
    return true;
}

// Expects view pixels with the margins already subtracted; a negative result means that no point
// was hit.
int CHmTerrainEditor::IsOverSymbol(double x, double y, EHmEventSource source)
{
    return HitTest(x, y, source, HM_GetCore()->m_dZoom);
}

// Merges the selected points into one set of values for the dialog. A coordinate that is not the
// same in all of them becomes kHmDblDiffers.
void CHmTerrainEditor::ShowPointProperties()
{
    if (m_SelectedPoints.empty() || !m_pProject)
        return;
    CHmPlanVertex vertex;
    double z = 0.0;
    bool first = true;
    for (const int i : m_SelectedPoints)
    {
        const CHm3DPoint* p = GetPoint(i);
        if (!p)
            continue;
        if (first)
        {
            vertex.x = p->x;
            vertex.y = p->y;
            z = p->z;
            first = false;
            continue;
        }
        // Once a coordinate is marked as differing it stays so, because the marker is tested
        // first. For x values 100, 250 and 100, the second point sets the marker and the third
        // cannot take it back.
        if (vertex.x != kHmDblDiffers && std::fabs(vertex.x - p->x) >= 1e-7)
            vertex.x = kHmDblDiffers;
        if (vertex.y != kHmDblDiffers && std::fabs(vertex.y - p->y) >= 1e-7)
            vertex.y = kHmDblDiffers;
        if (z != kHmDblDiffers && std::fabs(z - p->z) >= 1e-7)
            z = kHmDblDiffers;
    }
    // Still true when no selected index led to a point; there is nothing to show then.
    if (first)
        return;
    const CHmAppCore* core = HM_GetCore();
    const CHm3DPoint* p = GetPoint(m_SelectedPoints.front());
    // The dialog is anchored to a one-pixel rectangle at the first selected point, in view pixels:
    // x = 200 at zoom 0.5 with a left margin of 30 gives 130.
    const int px = p ? static_cast<int>(p->x * core->m_dZoom) + core->m_nLeftMarginPix : 0;
    const int py = p ? static_cast<int>(p->y * core->m_dZoom) + core->m_nTopMarginPix : 0;
    HmRECT anchor{px, py, px + 1, py + 1};
    g_pAppHelper->WallVertexPropDlgShow(vertex, z, CHmUnits::GetUnitText(m_pProject->m_nUnit), &anchor);
}

bool CHmTerrainEditor::OnMainToolbarButtonAction(EHmMainToolbarButtonCode code)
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
    case HmCmd_ClearAnnotations:
        if (m_pProject)
        {
            CatchUndoStep(true);
            m_pProject->m_Terrain.m_Points.clear();
        }
        // The selected indices would otherwise refer to points that were just removed.
        SelectItem(-1, false);
        return true;
    case HmCmd_SelectAll:
        m_SelectedPoints.clear();
        if (m_pProject)
            for (int i = 0; i < m_pProject->m_Terrain.GetPointCount(); ++i)
                m_SelectedPoints.push_back(i);
        g_pAppHelper->DrawRoom(nullptr);
        g_pAppHelper->AfterSelectionChanged();
        return true;
    case HmCmd_Deselect:
        m_SelectedPoints.clear();
        g_pAppHelper->DrawRoom(nullptr);
        g_pAppHelper->AfterSelectionChanged();
        return true;
    case HmCmd_CtxRemove:
        RemoveSelectedItems();
        return true;
    case HmCmd_Properties:
        ShowPointProperties();
        return true;
    default:
        return false;
    }
}

bool CHmTerrainEditor::OnMouseDown(EHmMouseButton button, unsigned flags, double x, double y, EHmEventSource source,
                                   bool& letCore)
{
    letCore = false;
    CHmAppCore* core = HM_GetCore();
    if (!m_pProject)
        return false;
    m_nDragPoint = -1;
    // Kept with the margins included, since IsMousePosInProject below is asked with the position
    // as it arrived.
    const double deviceX = x;
    const double deviceY = y;
    x -= core->m_nLeftMarginPix;
    y -= core->m_nTopMarginPix;
    const double zoom = core->m_dZoom;
    int hit = IsOverSymbol(x, y, source);
    if (g_pAppHelper->IsTouchPanning())
    {
        if (m_SelectedPoints.empty())
            return false;
        // During touch panning the first selected point counts as hit wherever the pointer is;
        // without a selection the press is not handled here.
        hit = m_SelectedPoints.front();
    }
    if (button == 2)
    {
        // A miss passes -1 on as well, and the menu opens only if something is selected
        // afterwards.
        SelectItem(hit, false);
        if (!m_SelectedPoints.empty())
            g_pAppHelper->ShowWallEditorPopupMenu();
        return true;
    }
    if (button != 1)
        return false;
    if (m_nMouseOperation == MouseOp_Add)
    {
        if (!core->IsMousePosInProject(deviceX, deviceY))
            return false;
        CatchUndoStep(true);
        // Placed at the precision the length fields show, as a dragged point
        // is: its dialog then shows the point as it is stored.
        CHmDPoint at(x / zoom, y / zoom);
        m_pProject->SubUnitCorrection(&at, eHmDblPlain);
        auto& points = m_pProject->m_Terrain.m_Points;
        points.push_back(CHm3DPoint(at.x, at.y, 0.0));
        // Counts as moved from the start: the first pointer move then skips the drag threshold and
        // does not take a second undo step, and EndPointer marks the terrain as modified even if
        // the point is never dragged.
        m_bDragMoved = true;
        m_nMouseOperation = MouseOp_NewPoint;
        m_nDragPoint = static_cast<int>(points.size()) - 1;
        m_DragStartPoint = points.back();
        m_PressPos = CHmDPoint(x, y);
        SelectItem(m_nDragPoint, false);
        return true;
    }
    if (hit < 0)
    {
        // Source 1 does not start a rubber band on empty ground; the press only resets the
        // selection and is reported as not handled.
        if (source == 1)
        {
            SelectItem(-1, false);
            return false;
        }
        m_nMouseOperation = MouseOp_RubberBand;
        m_PressPos = CHmDPoint(x, y);
        m_bDragMoved = false;
        return true;
    }
    const bool selected = IsItemSelected(hit);
    // With bMoveNonSelected off, a press on an unselected point selects it but leaves m_nDragPoint
    // at -1.
    if (HM_GetOptions()->bMoveNonSelected || selected)
        m_nDragPoint = hit;
    if (flags == kShift || flags == kCtrl)
    {
        if (selected)
        {
            RemoveFromSelection(hit);
            // The pressed point has just left the selection, so the drag passes to the first point
            // that remains, or to none.
            if (m_nDragPoint == hit)
                m_nDragPoint = m_SelectedPoints.empty() ? -1 : m_SelectedPoints.front();
        }
        else
            SelectItem(hit, true);
    }
    else if (!selected)
        SelectItem(hit, false);
    if (const CHm3DPoint* p = GetPoint(m_nDragPoint))
    {
        m_nMouseOperation = MouseOp_Move;
        m_PressPos = CHmDPoint(x, y);
        // The position before the drag, from which moves of source 1 are measured.
        m_DragStartPoint = CHmDPoint(p->x, p->y);
    }
    m_bDragMoved = false;
    return true;
}

bool CHmTerrainEditor::OnMouseMove(unsigned flags, double x, double y, EHmEventSource source, bool& showHover)
{
    showHover = false;
    if (m_nMouseOperation != MouseOp_NewPoint && m_nMouseOperation != MouseOp_RubberBand &&
        m_nMouseOperation != MouseOp_Move)
        return false;
    // The button may have been released without this editor being told; the operation is then
    // finished here instead of following a pointer with no button down.
    if (!g_pAppHelper->GetKeyState(HmKey_LeftButton))
    {
        OnMouseUp(static_cast<EHmMouseButton>(1), flags, x, y, source);
        return true;
    }
    CHmAppCore* core = HM_GetCore();
    const double zoom = core->m_dZoom;
    const int left = core->m_nLeftMarginPix;
    const int top = core->m_nTopMarginPix;
    x -= left;
    y -= top;
    if (m_nMouseOperation == MouseOp_RubberBand)
    {
        CHmDRect band(m_PressPos.x, m_PressPos.y, x, y);
        band.NormalizeRect();
        CHmDRect dirty = band;
        // The band's previous outline has to be repainted too, or it would remain on screen where
        // the band has shrunk. The stored shape is in plan units, so it is scaled back to pixels
        // for the union.
        if (core->m_nTempShapeKind == 2)
        {
            CHmDRect previous = core->m_TempShape * zoom;
            previous.NormalizeRect();
            dirty.UnionRect(dirty, previous);
        }
        core->m_TempShape = band / zoom;
        core->m_nTempShapeKind = 2;
        m_bDragMoved = true;
        dirty.OffsetRect(left, top);
        dirty.InflateRect(10.0, 10.0);
        g_pAppHelper->DrawRoom(dirty);
        return true;
    }
    CHm3DPoint* drag = GetPoint(m_nDragPoint);
    if (!drag)
        return false;
    if (!m_bDragMoved)
    {
        // Small movements do not count as a drag, so a plain click on a point neither shifts it
        // nor takes an undo step.
        if (!CHmAppCore::IsDragStarted(m_PressPos, x, y))
            return true;
        m_bDragMoved = true;
        CatchUndoStep(true);
        // Looked up again after the undo step instead of relying on the pointer fetched before it.
        drag = GetPoint(m_nDragPoint);
    }
    // For source 1 the point moves by the distance travelled since the press; otherwise it jumps
    // to the pointer. At zoom 2, with a press at 100, the pointer now at 150 and the point
    // starting at 48, that gives 48 + 25 = 73 against 75.
    CHmDPoint position = source == 1 ? m_DragStartPoint + (CHmDPoint(x, y) - m_PressPos) / zoom
                                     : CHmDPoint(x / zoom, y / zoom);
    // Must be taken before the dragged point is overwritten, since the other selected points are
    // shifted by the same amount below.
    const CHmDPoint delta = position - CHmDPoint(drag->x, drag->y);
    CHmDRect dirty(drag->x, drag->y, drag->x, drag->y);
    m_pProject->SubUnitCorrection(&position, eHmDblPlain);
    drag->x = position.x;
    drag->y = position.y;
    dirty.UnionRect(dirty, CHmDPoint(drag->x, drag->y));
    for (const int i : m_SelectedPoints)
    {
        CHm3DPoint* p = GetPoint(i);
        // The dragged point already has its new position and would otherwise be moved twice.
        if (!p || i == m_nDragPoint)
            continue;
        dirty.UnionRect(dirty, CHmDPoint(p->x, p->y));
        CHmDPoint moved = CHmDPoint(p->x, p->y) + delta;
        m_pProject->SubUnitCorrection(&moved, eHmDblPlain);
        p->x = moved.x;
        p->y = moved.y;
        dirty.UnionRect(dirty, moved);
    }
    // The area covers old and new positions in plan units; scaling and adding the margins turn it
    // into view pixels for the redraw.
    dirty = dirty * zoom;
    dirty.OffsetRect(left, top);
    // The height label stands to the right of the cross.
    dirty.InflateRect(10.0, 10.0, 80.0, 20.0);
    g_pAppHelper->DrawRoom(dirty);
    return true;
}

void CHmTerrainEditor::EndPointer(unsigned flags)
{
    CHmAppCore* core = HM_GetCore();
    const EMouseOperation mode = m_nMouseOperation;
    // Cleared before the dialog and toolbar calls below, so the operation is already over when
    // they run; the rest of the method works from the copy.
    m_nMouseOperation = MouseOp_None;
    if (mode == MouseOp_NewPoint)
        ShowPointProperties();
    if (mode == MouseOp_Add || mode == MouseOp_NewPoint)
        core->CheckMouseStateToolbarButtons(HmCmd_SelectionTool);
    if (mode == MouseOp_RubberBand)
    {
        const CHmDRect band = core->m_TempShape;
        core->m_nTempShapeKind = 0;
        // Without Shift or Ctrl the band replaces the selection; with one of them it adds to it.
        if (flags != kShift && flags != kCtrl)
            m_SelectedPoints.clear();
        // The shape is written only while the pointer moves. After a click without movement it may
        // hold something older, so no points are picked from it.
        if (m_bDragMoved && m_pProject)
        {
            CHmDRect inside = band;
            for (int i = 0; i < m_pProject->m_Terrain.GetPointCount(); ++i)
            {
                const CHm3DPoint* p = GetPoint(i);
                // The check for points already selected keeps an index from entering the list
                // twice.
                if (inside.PtInRect(p->x, p->y) && !IsItemSelected(i))
                    m_SelectedPoints.push_back(i);
            }
        }
        g_pAppHelper->DrawRoom(nullptr);
        g_pAppHelper->AfterSelectionChanged();
    }
    m_nDragPoint = -1;
    if (m_bDragMoved)
    {
        m_bModified = true;
        // Reset last, because the rubber band above still needs to know whether the pointer moved.
        m_bDragMoved = false;
    }
}

bool CHmTerrainEditor::OnMouseUp(EHmMouseButton, unsigned flags, double, double, EHmEventSource)
{
    EndPointer(flags);
    return true;
}

EHmMouseCursor CHmTerrainEditor::GetMouseCursor(unsigned, double x, double y)
{
    if (m_nMouseOperation == MouseOp_Add)
        return static_cast<EHmMouseCursor>(10);
    if (m_nMouseOperation == MouseOp_Move)
        return HmCursor_Move;
    const CHmAppCore* core = HM_GetCore();
    if (IsOverSymbol(x - core->m_nLeftMarginPix, y - core->m_nTopMarginPix, static_cast<EHmEventSource>(0)) >= 0)
        return HmCursor_Move;
    return HmCursor_Arrow2;
}

bool CHmTerrainEditor::OnKeyArrowsPressed(EHmKey key, unsigned flags)
{
    if (m_SelectedPoints.empty())
        return true;
    const CHmDPoint offset = HM_GetCore()->EditorArrowOffset(key, flags);
    // Stays the same while the selection does, so repeated nudges share one undo step: three
    // points with index 7 first give 307 each time.
    const int nudgeKey = static_cast<int>(m_SelectedPoints.size()) * 100 + m_SelectedPoints.front();
    if (nudgeKey != m_nArrowUndoItem)
    {
        CatchUndoStep(true);
        m_nArrowUndoItem = nudgeKey;
    }
    for (const int i : m_SelectedPoints)
        if (CHm3DPoint* p = GetPoint(i))
        {
            p->x += offset.x;
            p->y += offset.y;
        }
    m_bModified = true;
    g_pAppHelper->DrawRoom(nullptr);
    return true;
}

bool CHmTerrainEditor::OnKeyDown(EHmKey key, unsigned flags)
{
    // The core tries the key as a closing key first, and Delete removes points only if it was not
    // taken as one. Every key is reported as handled.
    if (!HM_GetCore()->CloseEditorByKey(key, flags) && key == HmKey_Delete)
        RemoveSelectedItems();
    return true;
}
