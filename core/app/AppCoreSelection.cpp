// Selection: which objects of the current floor are selected, the object
// under a point, and what follows every change (handles, the GUI, the home
// panel's picker).

#include "app/AppCore.h"
#include "document/PartGrid.h"
#include "document/VEProject.h"

#include <vector>

namespace {

CHmFloor* CurrentFloor(CHmProject* project)
{
    return project ? project->GetFloor() : nullptr;
}

bool IsSelectedSlot(const CHmPart* part)
{
    return part && part->m_bUsed && part->m_bSelected;
}

} // namespace

int CHmAppCore::FindPartFromPoint(int x, int y, EHmEventSource source, bool preferSelected)
{
    CHmFloor* floor = CurrentFloor(m_pProject);
    if (!floor)
        return -1;
    const bool sideView = IsSideEditorActive();
    if (source == HmEvent_Touch)
        preferSelected = false;
    int best = -1;
    int bestLayer = -1;
    // Every step of the wheel and the pointer asks for the object under the
    // pointer: the floor's index hands over the objects near it instead of
    // all of them. An object is hit within its rectangle and a handle's reach
    // around it, which lies within its drawing rectangle grown by that reach
    // (with a margin for rounding); what its caption draws past it is no hit,
    // so the thousands of captioned objects whose text could reach the point
    // are not tried. The side view's footprints are others, and there every
    // object is tried.
    std::vector<int> near;
    const bool indexed = !sideView && PlanCachesEnabled() && m_dZoom > 0.0;
    if (indexed)
    {
        floor->GetPartGrid()->QueryPoint(x / m_dZoom, y / m_dZoom, HM_PointHitReach(m_dZoom), near);
    }
    const int count = indexed ? static_cast<int>(near.size()) : floor->GetPartCount();
    // From the last drawn (the topmost) down.
    for (int k = count - 1; k >= 0; --k)
    {
        const int i = indexed ? near[static_cast<size_t>(k)] : k;
        CHmPart* part = floor->SafeGetPart(i);
        if (!part || !part->m_bUsed || !floor->m_Layers.IsLayerVisible(part->m_nLayer))
            continue;
        const bool higher = part->m_nLayer > bestLayer;
        if (!higher && !(preferSelected && part->m_bSelected))
            continue;
        if (!part->PtInPart(x, y, m_dZoom, sideView, -1))
            continue;
        if (preferSelected && part->m_bSelected)
            return i;
        best = i;
        bestLayer = part->m_nLayer;
    }
    return best;
}

void CHmAppCore::PartSelectionCollect()
{
    m_Selection.Collect(CurrentFloor(m_pProject), m_dZoom);
}

int CHmAppCore::GetFirstSelected() const
{
    CHmFloor* floor = CurrentFloor(m_pProject);
    if (!floor)
        return -1;
    for (int i = 0; i < floor->GetPartCount(); ++i)
        if (IsSelectedSlot(floor->SafeGetPart(i)))
            return i;
    return -1;
}

CHmPart* CHmAppCore::IsMultiSelection()
{
    CHmFloor* floor = CurrentFloor(m_pProject);
    if (!floor || m_nFirstSelected == -1)
        return nullptr;
    CHmPart* candidate = nullptr;
    int count = 0;
    for (CHmPart& part : floor->m_Parts)
    {
        if (!IsSelectedSlot(&part))
            continue;
        ++count;
        // Labels stand for the group only when nothing else is selected.
        if (!candidate || candidate->m_nType == 20)
            candidate = &part;
        if (count >= 2 && candidate->m_nType != 20)
            return candidate;
    }
    return count >= 2 ? candidate : nullptr;
}

CHmDRect CHmAppCore::GetSelectedObjectsBBox()
{
    CHmDRect box(0, 0, 0, 0);
    CHmFloor* floor = CurrentFloor(m_pProject);
    if (!floor)
        return box;
    bool first = true;
    for (CHmPart& part : floor->m_Parts)
    {
        if (!IsSelectedSlot(&part))
            continue;
        CHmDRect r;
        part.GetBoundingRect(r, 1.0);
        if (first)
            box = r;
        else
            box.UnionRect(box, r);
        first = false;
    }
    return box;
}

void CHmAppCore::LockSelectedObjects(int setBits, int clearBits)
{
    CHmFloor* floor = CurrentFloor(m_pProject);
    if (!floor || m_nFirstSelected == -1)
        return;
    CatchUndoRoom(true);
    for (CHmPart& part : floor->m_Parts)
        if (IsSelectedSlot(&part))
            part.m_nLocked = (part.m_nLocked & ~clearBits) | setBits;
    PartSelectionCollect();
    g_pAppHelper->DrawRoom(nullptr);
    g_pAppHelper->RebuildContextToolbar();
}

void CHmAppCore::OnSelectionChange()
{
    PartSelectionCollect();
    m_Selection.m_nTouchSymbol = -1;
    g_pAppHelper->AfterSelectionChanged();
    if (m_nFirstSelected >= 0)
        SetHomeScreenEditPicker(1, m_nFirstSelected);
    else
        SetHomeScreenEditPicker(0, -1);
}

void CHmAppCore::ClearSelection(bool notify)
{
    m_nArrowUndoItem = -1;
    if (m_nFirstSelected == -1 && GetSelCount() == 0)
        return;
    m_nFirstSelected = -1;
    if (CHmFloor* floor = CurrentFloor(m_pProject))
        for (CHmPart& part : floor->m_Parts)
            part.m_bSelected = false;
    if (notify)
    {
        OnSelectionChange();
        g_pAppHelper->DrawRoom(nullptr);
    }
}

void CHmAppCore::SetSelection(int index, bool redraw)
{
    m_nArrowUndoItem = -1;
    if (index == m_nFirstSelected && GetSelCount() == 1)
    {
        OnSelectionChange();
        return;
    }
    ClearSelection(false);
    CHmFloor* floor = CurrentFloor(m_pProject);
    CHmPart* part = floor ? floor->SafeGetPart(index) : nullptr;
    if (part)
    {
        part->m_bSelected = true;
        m_nFirstSelected = index;
    }
    else
        m_nFirstSelected = GetFirstSelected();
    OnSelectionChange();
    if (redraw)
        g_pAppHelper->DrawRoom(nullptr);
}

void CHmAppCore::AddToSelection(int index, bool redraw)
{
    m_nArrowUndoItem = -1;
    if (index == m_nFirstSelected)
    {
        OnSelectionChange();
        return;
    }
    m_nFirstSelected = index;
    CHmFloor* floor = CurrentFloor(m_pProject);
    if (CHmPart* part = floor ? floor->SafeGetPart(index) : nullptr)
        part->m_bSelected = true;
    OnSelectionChange();
    if (redraw)
        g_pAppHelper->DrawRoom(nullptr);
}

void CHmAppCore::RemoveFromSelection(int index, bool redraw)
{
    m_nArrowUndoItem = -1;
    CHmFloor* floor = CurrentFloor(m_pProject);
    if (CHmPart* part = floor ? floor->SafeGetPart(index) : nullptr)
        part->m_bSelected = false;
    if (index == m_nFirstSelected)
        m_nFirstSelected = GetFirstSelected();
    OnSelectionChange();
    if (redraw)
        g_pAppHelper->DrawRoom(nullptr);
}

void CHmAppCore::AddToSelection(HmRECT& rect, bool touching, bool redraw)
{
    if (std::abs(rect.right - rect.left) <= 1 && std::abs(rect.bottom - rect.top) <= 1)
    {
        // A click rather than a band toggles the object under it.
        const int hit = FindPartFromPoint(rect.left, rect.top, HmEvent_Mouse, false);
        if (hit == -1)
            return;
        CHmPart* part = CurrentFloor(m_pProject)->SafeGetPart(hit);
        if (part->m_bSelected)
            RemoveFromSelection(hit, true);
        else
            AddToSelection(hit, true);
        return;
    }
    if (g_pAppHelper->IsTouchOnlyDevice())
        touching = true;
    HmNormalizeRect(&rect);
    if (CHmFloor* floor = CurrentFloor(m_pProject))
        for (int i = 0; i < floor->GetPartCount(); ++i)
        {
            CHmPart* part = floor->SafeGetPart(i);
            if (!part->m_bUsed || !floor->m_Layers.IsLayerVisible(part->m_nLayer))
                continue;
            HmRECT b;
            part->GetCachedBoundingRect(&b, 0, 0, m_dZoom);
            HmRECT meet;
            const bool intersects = HmIntersectRect(&meet, &b, &rect);
            const bool inside = meet.left == b.left && meet.top == b.top && meet.right == b.right &&
                                meet.bottom == b.bottom;
            if (touching ? intersects : inside)
            {
                part->m_bSelected = true;
                m_nFirstSelected = i;
            }
        }
    OnSelectionChange();
    if (redraw)
        g_pAppHelper->DrawRoom(nullptr);
}

void CHmAppCore::SetSelection(HmRECT& rect, bool touching, bool redraw)
{
    ClearSelection(false);
    AddToSelection(rect, touching, redraw);
}

void CHmAppCore::SelectAllObjects()
{
    if (CHmFloor* floor = CurrentFloor(m_pProject))
        for (int i = 0; i < floor->GetPartCount(); ++i)
        {
            CHmPart* part = floor->SafeGetPart(i);
            if (part->m_bUsed && floor->m_Layers.IsLayerVisible(part->m_nLayer) && !part->m_bSnapToWall)
            {
                part->m_bSelected = true;
                m_nFirstSelected = i;
            }
        }
    OnSelectionChange();
    g_pAppHelper->DrawRoom(nullptr);
}

namespace {

// The colour an object is matched by: its fill, or its line where it has no
// fill or the fill means no colour.
unsigned MatchColour(const CHmPart& part)
{
    const unsigned fill = part.GetFillColor();
    if ((fill >> 24) == 0xEF || !part.HasCap(11))
        return part.m_clLineColor;
    return fill;
}

} // namespace

void CHmAppCore::SelectObjectsWithSameColor()
{
    CHmFloor* floor = CurrentFloor(m_pProject);
    CHmPart* reference = floor ? floor->SafeGetPart(m_nFirstSelected) : nullptr;
    if (m_nInterActionState != HmInterAction_None || !reference)
        return;
    const unsigned colour = MatchColour(*reference);
    for (CHmPart& part : floor->m_Parts)
        if (part.m_bUsed && floor->m_Layers.IsLayerVisible(part.m_nLayer) && MatchColour(part) == colour)
            part.m_bSelected = true;
    OnSelectionChange();
    g_pAppHelper->DrawRoom(nullptr);
}

void CHmAppCore::SelectObjectsWithSameType()
{
    CHmFloor* floor = CurrentFloor(m_pProject);
    CHmPart* reference = floor ? floor->SafeGetPart(m_nFirstSelected) : nullptr;
    if (m_nInterActionState != HmInterAction_None || !reference)
        return;
    // A complex object is unique: it matches nothing, not even itself again.
    const int type = reference->m_nType == 22 ? -1 : reference->m_nType;
    const int libId = reference->m_nLibObjID;
    for (CHmPart& part : floor->m_Parts)
        if (part.m_bUsed && floor->m_Layers.IsLayerVisible(part.m_nLayer) && part.m_nType == type &&
            part.m_nLibObjID == libId)
            part.m_bSelected = true;
    OnSelectionChange();
    g_pAppHelper->DrawRoom(nullptr);
}
