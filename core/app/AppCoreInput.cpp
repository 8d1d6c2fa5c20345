// Pointer and key input on the plan: presses, moves, releases, double
// clicks and keys, the interaction state they drive, the cursor and the
// arrow-key nudges. Every event is offered to the active editor first.

#include <cmath>

#include "app/AppCore.h"
#include "document/UndoManager.h"
#include "document/VEProject.h"
#include "editors/SpecialEditorInterface.h"
#include "foundation/ALocalize.h"
#include "foundation/Options.h"
#include "graphics/SelSymbol.h"
#include "walls/FloorPlan.h"

namespace {

// Hit tests and band corners work in whole device pixels while the pointer arrives as doubles, so
// both go through this one conversion and agree about which pixel was meant.
int Trunc(double v)
{
    return HmTruncToDevice(v);
}

EHmMainToolbarButtonCode Command(int code)
{
    return static_cast<EHmMainToolbarButtonCode>(code);
}

// Takes a plain int because cursor codes come from three sources: the named constants, the active
// editor's GetMouseCursor and m_Selection.IsOverSymbol. All three must share one numbering.
void SetCursor(int cursor)
{
    g_pAppHelper->SetMainViewCursor(static_cast<EHmMouseCursor>(cursor));
}

} // namespace

// Acts on touch input only and leaves the position alone when either zoom is not positive, which
// also keeps the divisions valid. With m_dZoom 4 and m_dRoundingZoom 1, r is 0.25: a touch at x =
// 103 goes into DblRoundx as 25.75, and the result is multiplied by 4 to get back to view pixels.
void CHmAppCore::MainViewRoundMousePos(double& x, double& y, EHmEventSource source) const
{
    if (source != HmEvent_Touch || !(m_dZoom > 0.0) || !(m_dRoundingZoom > 0.0))
        return;
    const double r = m_dRoundingZoom / m_dZoom;
    x = DblRoundx(x * r) / r;
    y = DblRoundx(y * r) / r;
}

// Strips the pixel margin, then divides by the zoom to get plan units. The project's own margins
// count as inside, edges included. With a 50 pixel left margin and zoom 2, x = 40 gives X = -5,
// which is inside if m_Margins.left is at least 5.
bool CHmAppCore::IsMousePosInProject(double x, double y) const
{
    if (!m_pProject || !(m_dZoom > 0.0))
        return false;
    const CHmProject& p = *m_pProject;
    const double X = (x - m_nLeftMarginPix) / m_dZoom;
    const double Y = (y - m_nTopMarginPix) / m_dZoom;
    return -p.m_Margins.left <= X && X <= p.m_dWidth + p.m_Margins.right && -p.m_Margins.top <= Y &&
           Y <= p.m_dHeight + p.m_Margins.bottom;
}

// Handles a press in a fixed order: running modes first, then the active editor, then resize
// symbols, then objects, then empty plan. The result tells whether the press was used. The
// optional capture flag starts as true and is cleared where no drag can follow, so a new branch
// that ends its work on the press should clear it too.
bool CHmAppCore::MainViewMouseDown(EHmMouseButton button, unsigned flags, double x, double y, EHmEventSource source,
                                   bool* capture)
{
    MainViewRoundMousePos(x, y, source);
    if (capture)
        *capture = true;
    // An object being placed already follows the pointer with no button held, so the press is
    // swallowed and MainViewMouseUp ends the placing.
    if (m_nInterActionState == HmInterAction_NewObject)
        return true;
    m_bDragMoved = false;
    // Any press stops the scroller. A middle press does nothing more, while another button carries
    // on below with its usual work, the state now being None.
    if (m_nInterActionState == HmInterAction_Scroller)
    {
        m_nInterActionState = HmInterAction_None;
        g_pAppHelper->DrawRoom(nullptr);
        if (button == HmMouse_Middle)
            return true;
    }
    else if (button == HmMouse_Middle)
    {
        // The scroller starts only from the idle state and only when at least one scroll bar is
        // showing. A middle press is consumed either way, so the active editor does not get it.
        if (m_nInterActionState != HmInterAction_None)
            return true;
        if (g_pAppHelper->IsMainViewScrollBarVisible(true) || g_pAppHelper->IsMainViewScrollBarVisible(false))
            m_nInterActionState = HmInterAction_Scroller;
        return true;
    }
    // In add-more mode a left press counts as if Ctrl were held. The changed flags in f, not the
    // caller's, go to the editor and to the nested move calls.
    unsigned f = flags;
    if (m_bAddMoreMode && button == HmMouse_Left)
        f |= HM_KEY_CTRL;

    switch (m_nInterActionState)
    {
    case HmInterAction_MeasureArmed:
        m_nInterActionState = HmInterAction_Measuring;
        // While measuring, the stored press point still includes the view margins, unlike the one
        // stored further down for selecting and dragging. The Measuring branch of MainViewMouseUp
        // compares it with an x and y that include them too.
        m_dPointerX = m_dGrabOffsetX = x;
        m_dPointerY = m_dGrabOffsetY = y;
        MainViewMouseMove(f, x, y, source);
        return true;
    case HmInterAction_Measuring:
        // The state is reset before the nested move, because MainViewMouseMove would otherwise
        // draw the measuring line once more. A length of -1 means there is nothing to keep, and a
        // button other than the left ends the measuring without creating a line.
        m_nInterActionState = HmInterAction_None;
        m_nTempShapeKind = 0;
        MainViewMouseMove(f, x, y, source);
        g_pAppHelper->StartEndMeasuring(false);
        if (m_dMeasuredLength != -1.0 && button == HmMouse_Left)
            CreateMeasLine();
        return true;
    case HmInterAction_FormatPainter:
    case HmInterAction_FormatPainterRepeat:
    {
        const int hit = FindPartFromPoint(Trunc(x - m_nLeftMarginPix), Trunc(y - m_nTopMarginPix), source, false);
        if (hit != -1)
            ApplyFormatPainterToObject(hit);
        // The single-use painter ends even when the press hit no object, whereas the repeating one
        // stays on until it is switched off, for instance by Escape.
        if (m_nInterActionState == HmInterAction_FormatPainter)
            ActivateFormatPainter(false, false);
        if (capture)
            *capture = false;
        return true;
    }
    default:
        break;
    }

    if (m_pActiveEditor)
    {
        // The editor has two answers. If it used the press, or clears letCore, the selection is
        // dropped and its result returned. Only an unused press with letCore still true goes on to
        // the selection code. The editor gets the position with the margins still in it.
        bool letCore = true;
        const bool used = m_pActiveEditor->OnMouseDown(button, f, x, y, source, letCore);
        if (used || !letCore)
        {
            ClearSelection(true);
            return used;
        }
    }

    // From here on x and y are pixels from the plan's corner, not yet divided by the zoom. The
    // nested calls to MainViewMouseMove therefore add the margins again, since that method removes
    // them itself.
    m_dPointerX = x - m_nLeftMarginPix;
    m_dPointerY = y - m_nTopMarginPix;
    x = m_dPointerX;
    y = m_dPointerY;
    const bool panning = g_pAppHelper->IsTouchPanning();
    CHmFloor* floor = m_pProject->GetFloor();

    // The state has to be set before the nested move, so that the move takes its band branch. If
    // the left button is already up by then, that same branch ends the band at once through
    // MainViewMouseUp.
    auto startAddBand = [&]() {
        m_nInterActionState = HmInterAction_RectSelectAdd;
        m_dGrabOffsetX = x;
        m_dGrabOffsetY = y;
        MainViewMouseMove(f, x + m_nLeftMarginPix, y + m_nTopMarginPix, source);
        return true;
    };

    int target = -1;
    if (button == HmMouse_Left)
    {
        // Each left press in this mode opens an adding band, even on top of an object. A plain
        // click still works, because MainViewMouseUp applies an adding band that never moved.
        if (m_bAddMoreMode)
            return startAddBand();
        if (panning)
        {
            // Resizing by touch takes two steps: a tap on a symbol stores it in m_nTouchSymbol,
            // and a later panning press resizes with it wherever the finger lands. With no symbol
            // stored, panning takes the first selected object as its target, again without looking
            // at what lies under the finger.
            if (m_Selection.m_nTouchSymbol != -1)
            {
                m_Selection.SetMovingSymbol(m_Selection.m_nTouchSymbol);
                m_Selection.StartResizing(x, y);
                m_nInterActionState = HmInterAction_Resizing;
                g_pAppHelper->RefreshMainViewStatusBar();
                return true;
            }
            if (f & HM_KEY_CTRL)
                return startAddBand();
            target = m_nFirstSelected;
        }
        else
        {
            const int symbol = m_Selection.IsOverSymbol(x, y);
            if (source == HmEvent_Touch)
            {
                if (symbol != 0)
                {
                    m_Selection.m_nTouchSymbol = m_Selection.GetResizingSymbolIdx();
                    g_pAppHelper->DrawRoom(nullptr);
                    return true;
                }
                // A tap away from the symbols forgets the stored one, otherwise the next pan would
                // resize instead of moving the selection. The tap then goes on to pick an object
                // as usual.
                if (m_Selection.m_nTouchSymbol != -1)
                {
                    m_Selection.m_nTouchSymbol = -1;
                    g_pAppHelper->DrawRoom(nullptr);
                }
            }
            else if (symbol != 0)
            {
                m_Selection.StartResizing(x, y);
                m_nInterActionState = HmInterAction_Resizing;
                g_pAppHelper->RefreshMainViewStatusBar();
                return true;
            }
            if (f & HM_KEY_CTRL)
                return startAddBand();
            target = FindPartFromPoint(Trunc(x), Trunc(y), source, false);
        }
    }
    else
        target = panning ? m_nFirstSelected : FindPartFromPoint(Trunc(x), Trunc(y), source, false);

    CHmPart* part = floor->SafeGetPart(target);
    if (target == -1 || !part)
    {
        ClearSelection(true);
        if (button == HmMouse_Left)
        {
            // A touch on empty plan clears the selection but starts no band, and false reports the
            // press as unused.
            if (source == HmEvent_Touch && !m_bAddMoreMode)
                return false;
            m_bDragMoved = false;
            m_nInterActionState = HmInterAction_RectSelect;
            m_dGrabOffsetX = x;
            m_dGrabOffsetY = y;
            MainViewMouseMove(f, x + m_nLeftMarginPix, y + m_nTopMarginPix, source);
            return true;
        }
        if (button == HmMouse_Right && !IsEditorActive(HmEditor_Side) && !IsEditorActive(HmEditor_Wall))
            g_pAppHelper->ShowPopupMenuForObject(-1);
        return false;
    }
    // In the side editor, parts with a negative m_nAppTag can be neither selected nor dragged. The
    // press still counts as used, so it does not clear the selection either. Double clicks and the
    // cursor apply the same test.
    if (IsSideEditorActive() && part->m_nAppTag < 0)
        return true;

    const bool positionLocked = (part->m_nLocked & 1) != 0;
    // Stores how far, in pixels, the press lies from the object's origin, so that MoveDraggedPart
    // can work back from the pointer. With the object at 100, zoom 2 and a press at 230, the
    // offset is 30; when the pointer reaches 250 the new position is (250 - 30) / 2 = 110. The
    // index must name an existing part, as it is used unchecked.
    auto startDrag = [&](int index) {
        CHmPart* p = floor->SafeGetPart(index);
        m_nDraggedPart = index;
        ++m_nSelectionDragSerial;
        m_dGrabOffsetX = x - p->m_dPosX * m_dZoom;
        m_dGrabOffsetY = y - p->m_dPosY * m_dZoom;
        g_pAppHelper->SetMainViewStatusMessage(
            HM_GetLoc()->LocalizeMessage(118, CHmString("Use Shift to move object only horizontally or vertically.")));
        return true;
    };
    // Pressed on an object that this press selected.
    auto newlySelected = [&]() {
        if (button == HmMouse_Right)
        {
            g_pAppHelper->ShowPopupMenuForObject(target);
            return true;
        }
        if (button != HmMouse_Left)
            return true;
        // Unless bMoveNonSelected is set, the first press only selects and a second press is
        // needed to drag. Bit 0 of m_nLocked prevents the drag but not the selecting.
        if (positionLocked || !HM_GetOptions()->bMoveNonSelected)
            return true;
        return startDrag(target);
    };
    // Pressed on an object that was selected already.
    auto alreadySelected = [&](int index) {
        CHmPart* p = floor->SafeGetPart(index);
        if (button == HmMouse_Right)
        {
            g_pAppHelper->ShowPopupMenuForObject(index);
            return true;
        }
        if (button != HmMouse_Left)
            return true;
        CHmPart* cellObject = nullptr;
        // A press on a cell that holds an object opens that object's properties, and only when the
        // part was selected beforehand. Capture is given up because no drag follows.
        if (p->m_nType == 18 && p->GetTableCellAtPos(CHmDPoint(x, y), nullptr, nullptr, &cellObject) && cellObject)
        {
            ShowProperties(cellObject);
            if (capture)
                *capture = false;
            return true;
        }
        if (p->m_nLocked & 1)
            return true;
        return startDrag(index);
    };

    // These keys toggle the object in the selection. A left press gets here with Shift only, since
    // Ctrl has already turned it into an adding band; Ctrl matters here for the other buttons.
    if (f & (HM_KEY_SHIFT | HM_KEY_CTRL))
    {
        if (part->m_bSelected)
        {
            RemoveFromSelection(target, true);
            return true;
        }
        AddToSelection(target, true);
        return newlySelected();
    }
    if (part->m_bSelected)
        return alreadySelected(target);
    if (m_nFirstSelected == -1 || source == HmEvent_Touch)
    {
        SetSelection(target, true);
        return newlySelected();
    }
    // The first hit test found an unselected object although something is selected. This second
    // one, with its last argument true, looks for a selected object at the same point, so a
    // selection partly covered by another object can still be dragged.
    const int preferred = FindPartFromPoint(Trunc(x), Trunc(y), source, true);
    if (preferred == target || preferred == -1)
    {
        SetSelection(target, true);
        return newlySelected();
    }
    // A selected object lies under the pointer too: it is the one meant.
    target = preferred;
    return alreadySelected(preferred);
}

// Expects the pointer in plan pixels without margins and moves the whole selection by the step of
// the dragged part. If that part has gone, the drag is ended through MainViewMouseUp, which wants
// the margins back.
bool CHmAppCore::MoveDraggedPart(unsigned f, double px, double py, bool)
{
    CHmFloor* floor = m_pProject->GetFloor();
    CHmPart* part = floor->SafeGetPart(m_nDraggedPart);
    if (!part)
    {
        MainViewMouseUp(HmMouse_Left, f, px + m_nLeftMarginPix, py + m_nTopMarginPix, HmEvent_Mouse);
        return true;
    }
    double nx = (px - m_dGrabOffsetX) / m_dZoom;
    double ny = (py - m_dGrabOffsetY) / m_dZoom;
    m_pProject->SubUnitCorrection(nx, ny, eHmDblPlain);
    const bool differs = CHmDPoint(nx, ny) != CHmDPoint(part->m_dPosX, part->m_dPosY);
    if (!m_bDragMoved)
    {
        // A drag starts only after more than 6 screen pixels, so a shaky click does not shift the
        // object. The distance is scaled by the zoom: at zoom 2 a shift of 3 units is exactly 6
        // pixels and is ignored, while 4 units make 8 and start the drag. After that, any change
        // of position counts.
        const double travel = std::hypot(part->m_dPosX - nx, part->m_dPosY - ny) * m_dZoom;
        if (!(travel > 6.0) || !differs)
            return true;
        m_bDragMoved = true;
        ++m_nSelectionDragSerial;
        HmRECT r;
        part->GetCachedDrawingRect(&r, m_nLeftMarginPix, m_nTopMarginPix, m_dZoom);
        g_pAppHelper->ScrollViewToEnsureRectVisible(CHmDRect(r.left, r.top, r.right, r.bottom));
    }
    else if (!differs)
        return true;
    // The selection's old place is collected before the move and its new place after it; leaving
    // out either would keep stale pixels on the plan.
    HmRECT dirty;
    AddObjectToDirtyRect(&dirty, part, true);
    AddSelectionToDirtyRect(&dirty);
    double dx = nx - part->m_dPosX;
    double dy = ny - part->m_dPosY;
    if (!(f & HM_KEY_ALT))
        SnapMovingSelectionToWalls(dx, dy);
    // Tested after snapping, so a step with nothing left on both axes costs neither an undo
    // snapshot nor a redraw.
    if (std::abs(dx) >= 1e-7 || std::abs(dy) >= 1e-7)
    {
        // The drag's own steps keep what the drag keeps.
        const int serial = m_nSelectionDragSerial;
        // Must come before MoveSelection, so that the snapshot holds the positions from before the
        // move; cancelling with Escape goes back to it.
        CatchUndoRoom(false);
        m_nSelectionDragSerial = serial;
        MoveSelection(dx, dy, &dirty);
        PartSelectionCollect();
        AddSelectionToDirtyRect(&dirty);
        UpdateTempDimLines(&dirty);
        g_pAppHelper->DrawRoom(&dirty);
    }
    return true;
}

bool CHmAppCore::MainViewMouseMove(unsigned flags, double x, double y, EHmEventSource source)
{
    if (!m_bMainWndReady || !m_pProject)
        return false;
    MainViewRoundMousePos(x, y, source);
    unsigned f = flags;
    if (m_bAddMoreMode)
        f |= HM_KEY_CTRL;
    if (m_nInterActionState == HmInterAction_Measuring)
        DrawMeasureLine(f, Trunc(x), Trunc(y));
    else if (m_nInterActionState == HmInterAction_Scroller)
        return true;

    // The button is asked for directly instead of being read from flags. If it is up although a
    // band, resize or drag is still running, the release was not handled, and the branches below
    // call MainViewMouseUp themselves.
    const bool left = g_pAppHelper->GetKeyState(HmKey_LeftButton);
    double px = x - m_nLeftMarginPix;
    double py = y - m_nTopMarginPix;
    bool result = false;

    if (m_nInterActionState == HmInterAction_RectSelect || m_nInterActionState == HmInterAction_RectSelectAdd)
    {
        if (left)
        {
            if (!m_bDragMoved)
            {
                const double ddx = px - m_dPointerX;
                const double ddy = py - m_dPointerY;
                // The squared distance is compared, so the limit is about 2.4 pixels: 2 across and
                // 1 down gives 5 and is still a click, 2 and 2 gives 8 and is a band. Once set,
                // the flag stays set even if the pointer returns to its start.
                m_bDragMoved = ddx * ddx + ddy * ddy > 6.0;
            }
            if (m_bDragMoved)
                DrawSelectionRect(Trunc(px), Trunc(py));
        }
        else
            MainViewMouseUp(HmMouse_Left, f, x, y, source);
        return true;
    }
    if (m_nInterActionState == HmInterAction_Resizing)
    {
        if (left)
        {
            // Any move during a resize counts as a change, which makes the release run the undo
            // and parts-listing steps in MainViewMouseUp.
            m_bDragMoved = true;
            CatchUndoRoom(false);
            HmRECT dirty = HmRectMake(0, 0, 0, 0);
            if (m_Selection.OnMouseMove(m_pProject->GetFloor(), px, py, m_dZoom, f, source, &dirty))
                g_pAppHelper->DrawRoom(&dirty);
        }
        else
            MainViewMouseUp(HmMouse_Left, f, x, y, source);
        return true;
    }

    bool showHover = true;
    if (m_pActiveEditor)
        result = m_pActiveEditor->OnMouseMove(f, x, y, source, showHover);

    if (m_nDraggedPart != -1)
    {
        if (!left && m_nInterActionState != HmInterAction_NewObject)
        {
            MainViewMouseUp(HmMouse_Left, f, x, y, source);
            result = true;
        }
        else
        {
            // The axis with the larger travel from the press point stays free, so 30 right and 10
            // down moves horizontally only. Equal travel also goes horizontal. The choice is made
            // afresh on each move, so the axis can switch during a drag.
            if (f & HM_KEY_SHIFT)
            {
                // Along one axis from the press point.
                if (std::abs(py - m_dPointerY) > std::abs(px - m_dPointerX))
                    px = m_dPointerX;
                else
                    py = m_dPointerY;
            }
            if (!m_pProject->GetFloor()->SafeGetPart(m_nDraggedPart))
            {
                MainViewMouseUp(HmMouse_Left, f, x, y, source);
                return true;
            }
            MoveDraggedPart(f, px, py, left);
            result = true;
        }
    }

    if (source == HmEvent_Touch)
        return result;
    g_pAppHelper->RefreshMainViewStatusBar();
    // Returns the part under the pointer as well as setting the cursor, which saves the tooltip a
    // second hit test. During a drag the text stays empty, so the tooltip is cleared.
    const int over = RefreshMainViewCursor(f, Trunc(px + m_nLeftMarginPix), Trunc(py + m_nTopMarginPix));
    if (showHover)
    {
        CHmString text;
        CHmFloor* floor = m_pProject->GetFloor();
        if (m_nDraggedPart == -1)
            if (const CHmPart* part = floor->SafeGetPart(over))
                text = part->GetToolTipText(floor);
        g_pAppHelper->SetMainViewTooltip(text);
    }
    return result;
}

// Finishes whatever the press began. It is also called without a real release, from moves that
// find the button up and from the Enter key, so it relies on the stored state and not on a
// matching press.
bool CHmAppCore::MainViewMouseUp(EHmMouseButton button, unsigned flags, double x, double y, EHmEventSource source)
{
    MainViewRoundMousePos(x, y, source);
    if (!m_pProject)
        return false;
    CHmFloor* floor = m_pProject->GetFloor();
    if (m_nInterActionState == HmInterAction_RectSelect || m_nInterActionState == HmInterAction_RectSelectAdd)
    {
        m_nTempShapeKind = 0;
        HmRECT band = HmRectMake(Trunc(m_dPointerX), Trunc(m_dPointerY), Trunc(x - m_nLeftMarginPix),
                                 Trunc(y - m_nTopMarginPix));
        // An adding band is applied even if it did not move, which lets a single click add an
        // object. The active editor may claim the band first; otherwise a plain band replaces the
        // selection and an adding one extends it.
        if (m_bDragMoved || m_nInterActionState == HmInterAction_RectSelectAdd)
        {
            if (!(m_pActiveEditor && m_pActiveEditor->OnRectSelect(&band)))
            {
                if (m_nInterActionState == HmInterAction_RectSelect)
                    SetSelection(band, true, true);
                else
                    AddToSelection(band, false, true);
            }
        }
        else if (!IsEditorActive(HmEditor_PageLayout))
        {
            // A plain click on empty plan points the home panel at the room.
            const int room = m_pFloorPlan && m_dZoom > 0.0
                                 ? m_pFloorPlan->FindRegion(CHmDPoint(m_dPointerX / m_dZoom, m_dPointerY / m_dZoom))
                                 : -1;
            if (room >= 0)
                SetHomeScreenEditPicker(3, room);
            else
                SetHomeScreenEditPicker(0, -1);
        }
        m_nInterActionState = HmInterAction_None;
        m_bDragMoved = false;
        return true;
    }
    if (m_nInterActionState == HmInterAction_DroppedLibObject)
    {
        // Has to run before m_nDraggedPart is reset below, as that index tells which object was
        // dropped.
        if (m_nDraggedPart != -1)
            g_pAppHelper->OnNewObjectAdded(m_nDraggedPart);
        m_nInterActionState = HmInterAction_None;
    }
    if (m_nDraggedPart != -1)
    {
        g_pAppHelper->SetMainViewStatusMessage(CHmString());
        m_nDraggedPart = -1;
    }
    // Only an interaction that moved something reaches the undo and parts-listing calls, so a
    // plain click on an object leaves both alone.
    if (m_bDragMoved)
    {
        if (m_bTempDimensions)
        {
            DeleteTempDimLines();
            g_pAppHelper->DrawRoom(nullptr);
        }
        CatchUndoRoom(true);
        g_pAppHelper->OnPartListingChange();
        m_bDragMoved = false;
    }
    unsigned f = flags;
    if (m_bAddMoreMode && button == HmMouse_Left)
        f |= HM_KEY_CTRL;
    if (m_nInterActionState == HmInterAction_NewObject)
        m_nInterActionState = HmInterAction_None;
    else if (m_nInterActionState == HmInterAction_Resizing)
    {
        m_Selection.EndResizing();
        m_nInterActionState = HmInterAction_None;
        // The symbols are collected again because the resize changed the bounds they were placed
        // on.
        m_Selection.Collect(floor, m_dZoom);
        g_pAppHelper->RefreshMainViewStatusBar();
        g_pAppHelper->OnPartListingChange();
        g_pAppHelper->DrawRoom(nullptr);
        return true;
    }
    else if (m_nInterActionState == HmInterAction_Measuring)
    {
        m_nTempShapeKind = 0;
        // Allows measuring in one stroke: a release more than 30 pixels from the stored point acts
        // as the second press. After a shorter one, such as an ordinary click, measuring goes on
        // until the next press.
        if (std::hypot(x - m_dPointerX, y - m_dPointerY) > 30.0)
            MainViewMouseDown(button, f, x, y, source, nullptr);
        return true;
    }
    if (m_pActiveEditor)
        return m_pActiveEditor->OnMouseUp(button, f, x, y, source);
    return true;
}

// Works only when no interaction is running. The editor is asked first, and the hit test then
// favours a selected object, as in the second test of a press.
bool CHmAppCore::MainViewMouseDblClick(double x, double y)
{
    if (m_nInterActionState != HmInterAction_None || !m_pProject)
        return false;
    if (m_pActiveEditor && m_pActiveEditor->OnDblClick(x, y))
        return true;
    const int hit = FindPartFromPoint(Trunc(x - m_nLeftMarginPix), Trunc(y - m_nTopMarginPix), HmEvent_Mouse, true);
    CHmPart* part = m_pProject->GetFloor()->SafeGetPart(hit);
    if (!part)
        return false;
    if (IsSideEditorActive() && part->m_nAppTag < 0)
        return false;
    ShowProperties(part);
    return true;
}

// The keys pass through three stages: the active editor, keys handled regardless of the selection,
// and shortcuts that need one. The shortcuts flag skips the middle stages. False means the key was
// not used. Modifiers are compared for equality, so an extra one defeats the shortcut.
bool CHmAppCore::MainViewKeyDown(EHmKey key, unsigned flags)
{
    const bool selection = m_nFirstSelected != -1;
    // Relies on the four arrow codes being consecutive, with Left first and Down last.
    const bool arrow = key >= HmKey_Left && key <= HmKey_Down;
    bool shortcuts = false;
    if (m_pActiveEditor)
    {
        if (arrow)
        {
            if (m_pActiveEditor->OnKeyArrowsPressed(key, flags) || m_pActiveEditor->OnKeyDown(key, flags))
                return true;
            if (!selection)
                return false;
            shortcuts = true;
        }
        else if (m_pActiveEditor->OnKeyDown(key, flags))
            return true;
    }
    if (!shortcuts)
    {
        if (key == 'F' && flags == HM_KEY_SHIFT)
        {
            HM_GetOptions()->bConvertFeetInEdit = !HM_GetOptions()->bConvertFeetInEdit;
            g_pAppHelper->DrawRoom(nullptr);
            g_pAppHelper->RefreshMainViewStatusBar();
            g_pAppHelper->OnPartListingChange();
            return true;
        }
        if (key == HmKey_F8)
        {
            if (!m_pActiveEditor)
            {
                DoMainToolbarButtonAction(Command(22), 0);
                return true;
            }
            if (!selection)
                return false;
            shortcuts = true;
        }
    }
    if (!shortcuts)
    {
        if (key == HmKey_Escape)
        {
            MainViewKeyEscPressed();
            return true;
        }
        if (!selection)
            return false;
        if (key == HmKey_Delete && flags == 0)
        {
            DoMainToolbarButtonAction(Command(131), 0);
            return true;
        }
        if (key == HmKey_Enter && flags == HM_KEY_ALT)
        {
            DoMainToolbarButtonAction(Command(137), 0);
            return true;
        }
        if (key == HmKey_Enter && flags == 0)
        {
            // Enter stands in for a button release. The position 0, 0 does not move a dragged
            // object, because ending a drag leaves it where the last move put it.
            MainViewMouseUp(HmMouse_Left, 0, 0, 0, HmEvent_Synthetic);
            g_pAppHelper->RefreshMainViewCursor();
            return true;
        }
    }
    if (key == 'L' && flags == HM_KEY_CTRL)
        DoMainToolbarButtonAction(Command(153), 0);
    else if (key == 'R' && flags == HM_KEY_CTRL)
        DoMainToolbarButtonAction(Command(154), 0);
    else if (key == 'D' && flags == HM_KEY_SHIFT)
        DoMainToolbarButtonAction(Command(142), 0);
    else if (key == 'G' && flags == HM_KEY_CTRL)
    {
        if (GetSelCount() < 2)
            return false;
        DoMainToolbarButtonAction(Command(132), 0);
    }
    else if (arrow)
        MainViewKeyArrowsPressed(key, flags);
    else
        return false;
    return true;
}

bool CHmAppCore::MainViewKeyUp(EHmKey key, unsigned flags)
{
    if (m_pActiveEditor && m_pActiveEditor->OnKeyUp(key, flags))
        return true;
    // While Ctrl is held the cursor shows selecting, so its release has to restore the one that
    // fits the place.
    if (key == HmKey_Ctrl)
    {
        g_pAppHelper->RefreshMainViewCursor();
        return true;
    }
    return false;
}

void CHmAppCore::MainViewKeyArrowsPressed(EHmKey key, unsigned flags)
{
    if (m_pActiveEditor && m_pActiveEditor->OnKeyArrowsPressed(key, flags))
        return;
    if (m_nFirstSelected == -1 || !m_pProject)
        return;
    if (flags & HM_KEY_ALT)
    {
        switch (key)
        {
        case HmKey_Left: AlignSelectedObjects(1); break;
        case HmKey_Up: AlignSelectedObjects(4); break;
        case HmKey_Right: AlignSelectedObjects(3); break;
        case HmKey_Down: AlignSelectedObjects(6); break;
        default: break;
        }
        return;
    }
    // One unit per press, five with Shift; the zoom rules below may then rescale it.
    const double step = (flags & HM_KEY_SHIFT) ? 5.0 : 1.0;
    double dx = 0.0;
    double dy = 0.0;
    switch (key)
    {
    case HmKey_Left: dx = -step; break;
    case HmKey_Right: dx = step; break;
    case HmKey_Up: dy = -step; break;
    case HmKey_Down: dy = step; break;
    default: return;
    }
    // Repeated nudges of one selection are one undo step.
    if (m_nFirstSelected != m_nArrowUndoItem)
    {
        // Taken before the move, so it records the old positions. The marker is the index of the
        // first selected object, and while that stays the same further nudges take no new
        // snapshot.
        CatchUndoRoom(true);
        m_nArrowUndoItem = m_nFirstSelected;
    }
    const CHmProject& project = *m_pProject;
    if (flags & HM_KEY_CTRL)
    {
        // With Ctrl the step shrinks as the rounding zoom grows: at 4, a step of 1 becomes 0.25.
        // Where the project does not allow sub-unit moves that is raised to 1 again, with its sign
        // kept, while the Shift step of 1.25 passes unchanged to SubUnitCorrection.
        if (m_dRoundingZoom > 0.0)
        {
            dx /= m_dRoundingZoom;
            dy /= m_dRoundingZoom;
        }
        if (!project.m_bSubUnitMoves)
        {
            if (dx != 0.0 && std::abs(dx) < 1.0)
                dx = dx < 0 ? -1.0 : 1.0;
            if (dy != 0.0 && std::abs(dy) < 1.0)
                dy = dy < 0 ? -1.0 : 1.0;
        }
    }
    else if (project.m_dBaseZoom < 1.0 && project.m_dBaseZoom >= m_dZoom && project.m_dBaseZoom > 0.0)
    {
        // On a plan shown at or below a base zoom under 1, one unit would be less than a pixel.
        // Dividing by a base zoom of 0.5 makes the step 2 units, exactly one pixel at that zoom.
        dx /= project.m_dBaseZoom;
        dy /= project.m_dBaseZoom;
    }
    project.SubUnitCorrection(dx, dy, eHmDblPlain);
    HmRECT dirty = HmRectMake(0, 0, 0, 0);
    if (CHmPart* first = m_pProject->GetFloor()->SafeGetPart(m_nFirstSelected))
        AddObjectToDirtyRect(&dirty, first, true);
    AddSelectionToDirtyRect(&dirty);
    MoveSelection(dx, dy, &dirty);
    AddSelectionToDirtyRect(&dirty);
    g_pAppHelper->OnPartListingChange();
    g_pAppHelper->DrawRoom(&dirty);
}

// Backs out of one thing per key press: a running tool first, then a drag, then the selection, and
// last the home panel's picker.
void CHmAppCore::MainViewKeyEscPressed()
{
    switch (m_nInterActionState)
    {
    case HmInterAction_MeasureArmed:
    case HmInterAction_Measuring:
        g_pAppHelper->StartEndMeasuring(false);
        m_nTempShapeKind = 0;
        return;
    case HmInterAction_NewObject:
        // The object being placed is the current selection, so cancelling deletes the selected
        // objects.
        m_nInterActionState = HmInterAction_None;
        DeleteSelectedObjects();
        return;
    case HmInterAction_FormatPainter:
    case HmInterAction_FormatPainterRepeat:
        ActivateFormatPainter(false, false);
        return;
    default:
        break;
    }
    if (m_nInterActionState == HmInterAction_None && m_nDraggedPart >= 0)
    {
        // A drag that has not yet passed its starting distance has changed nothing, so there is
        // nothing to take back.
        if (!m_bDragMoved)
            return;
        // The drag is cancelled: back to the snapshot of its first step,
        // with nothing left to redo.
        m_nDraggedPart = -1;
        // With both drag markers cleared before the undo, the button release that still follows
        // finds no drag and adds no undo step for it.
        m_bDragMoved = false;
        g_pAppHelper->SetMainViewStatusMessage(CHmString());
        if (m_bTempDimensions)
            DeleteTempDimLines();
        MakeUndo();
        if (m_pUndoManager)
            m_pUndoManager->ClearRedoHistory();
        g_pAppHelper->EnableUndoButtons();
        return;
    }
    if (m_nDraggedPart < 0)
    {
        if (m_nFirstSelected != -1)
            ClearSelection(true);
        else if (m_nHomePickerWidget != 0 || m_nHomePickerItem != -1)
            SetHomeScreenEditPicker(0, -1);
    }
}

// Sets the cursor by priority: running mode, active editor, Ctrl, format painter, resize symbol,
// then the object. Returns the object's index only in that last case and -1 otherwise, so callers
// get no tooltip target while something else decides the cursor. The x and y passed in include the
// margins.
int CHmAppCore::RefreshMainViewCursor(unsigned flags, int x, int y)
{
    const double px = x - m_nLeftMarginPix;
    const double py = y - m_nTopMarginPix;
    switch (m_nInterActionState)
    {
    case HmInterAction_NewObject:
    case HmInterAction_MeasureArmed:
    case HmInterAction_Measuring:
        SetCursor(HmCursor_Drawing);
        return -1;
    case HmInterAction_Resizing:
        SetCursor(m_Selection.IsOverSymbol(px, py));
        return -1;
    case HmInterAction_Scroller:
    {
        const bool h = g_pAppHelper->IsMainViewScrollBarVisible(true);
        const bool v = g_pAppHelper->IsMainViewScrollBarVisible(false);
        SetCursor(h && v ? HmCursor_Move : h ? HmCursor_SizeHorizontal : HmCursor_SizeVertical);
        return -1;
    }
    default:
        break;
    }
    if (m_pActiveEditor)
    {
        const int c = m_pActiveEditor->GetMouseCursor(flags, x, y);
        // The value 1 means the editor leaves the choice to the code below; any other value is
        // final.
        if (c != 1)
        {
            SetCursor(c);
            return -1;
        }
    }
    if (m_nInterActionState == HmInterAction_RectSelectAdd || (flags & HM_KEY_CTRL))
    {
        SetCursor(m_nFirstSelected != -1 ? HmCursor_SelectAdd : HmCursor_Select);
        return -1;
    }
    if (m_nInterActionState == HmInterAction_FormatPainter ||
        m_nInterActionState == HmInterAction_FormatPainterRepeat)
    {
        SetCursor(HmCursor_FormatPainter);
        return -1;
    }
    // Zero means no symbol is under the pointer; any other value is used directly as the cursor
    // code.
    const int symbol = m_Selection.IsOverSymbol(px, py);
    if (symbol != 0)
    {
        SetCursor(symbol);
        return -1;
    }
    CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr;
    if (!floor)
        return -1;
    // During a drag the dragged part decides the cursor without a hit test, so it does not flicker
    // when other objects pass under the pointer.
    int index = m_nDraggedPart;
    if (index == -1)
    {
        index = FindPartFromPoint(Trunc(px), Trunc(py), HmEvent_Mouse, false);
        if (index == -1)
        {
            SetCursor(HmCursor_Arrow);
            return -1;
        }
    }
    CHmPart* part = floor->SafeGetPart(index);
    if (!part)
    {
        SetCursor(HmCursor_Arrow);
        return -1;
    }
    if (m_nDraggedPart == -1 && IsSideEditorActive() && part->m_nAppTag < 0)
    {
        SetCursor(HmCursor_Arrow);
        return -1;
    }
    // Checked before the lock, so the cells of a selected but locked part still show the text
    // cursor.
    if (part->m_bSelected && part->m_nType == 18 &&
        part->GetTableCellAtPos(CHmDPoint(px, py), nullptr, nullptr, nullptr))
        SetCursor(HmCursor_TextBeam);
    else if (part->m_nLocked & 1)
        SetCursor(HmCursor_Locked);
    else
        SetCursor(HmCursor_Move);
    return index;
}
