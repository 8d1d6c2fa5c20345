// Grouping the selection into one complex object and taking it apart again,
// duplicating the selection and removing objects. A group keeps its members
// in a frame where its width is 1000 units on both plan axes (so the frame
// keeps the proportions) and its height 1000 in height.

#include <cmath>

#include "app/AppCore.h"
#include "document/UndoManager.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "graphics/GroupColors.h"
#include "walls/PartTypeNames.h"

namespace {

// Turns selected parts into one complex part and back, and duplicates or deletes parts on the
// current floor. Grouping converts the members from floor coordinates to the frame of this size,
// and ungrouping applies the reverse with the group's present size, position and rotation.
// Deleting a selection or a type only clears m_bUsed, so the indexes of other parts stay valid,
// while ungrouping and deleting everything replace or empty the list. The methods catch an undo
// state before they change parts and set the selection again afterwards.
constexpr double kFrame = 1000.0;
// Sizes up to this count as zero, which keeps them out of the divisions.
constexpr double kTiny = 1e-7;

// Lock values are single bits of m_nLocked, so they are tested and cleared by mask and can be set
// together.
constexpr int kLockPosition = 1;
constexpr int kLockUngroupPassword = 4;

}  // namespace

// The group takes the slot and layer of its lowest-numbered member. Selected parts that cannot be
// grouped are passed over.
void CHmAppCore::GroupSelectedObjects()
{
    CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr;
    if (!floor || m_nFirstSelected == -1)
        return;
    m_nInterActionState = HmInterAction_None;
    // FinalizeGroupingSelectedObjects relies on this state to take a rejected group back.
    CatchUndoRoom(true);

    std::vector<int> members;
    CHmDRect box;
    double zmin = 0.0;
    double zmax = 0.0;
    for (int i = 0; i < floor->GetPartCount(); ++i)
    {
        const CHmPart& part = floor->m_Parts[i];
        if (!part.m_bUsed || !part.m_bSelected || !part.HasCap(HM_CAP_GROUPABLE))
            continue;
        CHmDRect r;
        part.GetBoundingRect(r, 1.0);
        // The first member sets the box and the heights outright. Starting from the zeros would
        // stretch a group standing at height 500 down to the floor.
        if (members.empty())
        {
            box = r;
            zmin = part.m_dPosZ;
            zmax = part.m_dPosZ + part.m_dZHeight;
        }
        else
        {
            box.UnionRect(box, r);
            zmin = std::min(zmin, part.m_dPosZ);
            zmax = std::max(zmax, part.m_dPosZ + part.m_dZHeight);
        }
        members.push_back(i);
    }
    if (members.empty())
        return;

    CHmPart group;
    group.m_nType = HM_PT_COMPLEX;
    group.m_dPosX = box.left;
    group.m_dPosY = box.top;
    group.m_dPosZ = zmin;
    group.m_dWidth = box.right - box.left;
    group.m_dHeight = box.bottom - box.top;
    group.m_dZHeight = zmax - zmin;
    // Size and position are corrected before the scale and the members' offsets are worked out, so
    // the members are measured against the values the group really keeps.
    m_pProject->SubUnitCorrection(group.m_dWidth, group.m_dHeight, eHmDblInches);
    m_pProject->SubUnitCorrection(group.m_dPosX, group.m_dPosY, eHmDblPlain);
    const int slot = members.front();
    group.m_nLayer = floor->m_Parts[slot].m_nLayer;

    // A group of zero width has no frame to hold its members in.
    const double scale = std::fabs(group.m_dWidth) > kTiny ? kFrame / group.m_dWidth : 0.0;
    const bool withHeight = group.m_dZHeight > kTiny;
    CHmGroupColorMerger merger;
    for (int index : members)
    {
        CHmPart& member = floor->m_Parts[index];
        // A part without outline or fill passes a marker or null instead, so its unused colour is
        // not offered as one of the group's.
        merger.AddItem(member.HasCap(HM_CAP_OUTLINE) ? member.m_clLineColor : HM_COLOR_DIFFERS,
                       member.HasCap(HM_CAP_FILL) ? &member.m_AppearFill : nullptr, member.m_clTextColor,
                       static_cast<EHmLineStyle>(member.m_nLineStyle));
        member.m_bSelected = false;
        if (scale != 0.0)
        {
            // For a group 2000 wide the scale is 0.5: a member 300 from the left edge and 400 wide
            // gets position 150 and width 200. Plan heights use the same scale, so a group 2000 by
            // 1000 fills 1000 by 500 of the frame.
            member.m_dPosX = (member.m_dPosX - group.m_dPosX) * scale;
            member.m_dPosY = (member.m_dPosY - group.m_dPosY) * scale;
            member.m_dWidth *= scale;
            member.m_dHeight *= scale;
            member.m_dThickness *= scale;
        }
        if (withHeight)
        {
            // Height has a scale of its own: in a group 2500 high, a member 500 above the base
            // lands at 200.
            member.m_dPosZ = (member.m_dPosZ - group.m_dPosZ) * kFrame / group.m_dZHeight;
            member.m_dZHeight = member.m_dZHeight * kFrame / group.m_dZHeight;
        }
        member.InvalidateCache();
        // The copy is made before the member is marked unused, so the sub-part in the group
        // remains marked as used.
        group.m_SubParts.push_back(member);
        member.m_bUsed = false;
    }

    group.m_bUsed = true;
    group.InvalidateCache();
    // Done only after the loop, because this slot held the first member until it was copied.
    floor->m_Parts[slot] = std::move(group);
    m_nFirstSelected = -1;
    merger.m_nPartIndex = slot;
    const bool open = merger.DetermineSelection();
    // Applied before the dialog opens, so the group has its merged look even when no dialog is
    // needed.
    merger.ApplyResultToPart();
    SetSelection(slot, true);
    // The dialog gets a pointer to a local object, which is gone when this method returns.
    if (open)
        g_pAppHelper->GroupColorShowModal(&merger);
}

// A false ok undoes the grouping and clears the redo history, so the rejected group cannot be
// brought back by redo.
void CHmAppCore::FinalizeGroupingSelectedObjects(bool ok)
{
    if (!ok)
    {
        MakeUndo();
        if (m_pUndoManager)
            m_pUndoManager->ClearRedoHistory();
        g_pAppHelper->EnableUndoButtons();
    }
    g_pAppHelper->DrawRoom(nullptr);
}

// Returns false, with nothing changed, unless the first selected part is a used group whose
// password lock is absent or already checked.
bool CHmAppCore::UngroupSelectedObject(bool passwordChecked)
{
    CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr;
    CHmPart* selected = floor ? floor->SafeGetPart(m_nFirstSelected) : nullptr;
    if (!selected || !selected->m_bUsed || selected->m_nType != HM_PT_COMPLEX)
        return false;
    // A disabled button is not the only way here: keys and scripts reach this
    // too, so the lock is honoured where the group is taken apart.
    if ((selected->m_nLocked & kLockUngroupPassword) && !passwordChecked)
        return false;
    CatchUndoRoom(true);

    const int slot = m_nFirstSelected;
    // The list is built anew as parts before the group, its members, then parts after it, so the
    // members take the group's place in the order. Unused parts are dropped on the way.
    std::vector<CHmPart> parts;
    parts.reserve(floor->m_Parts.size() + selected->m_SubParts.size());
    for (int i = 0; i < slot; ++i)
        if (floor->m_Parts[i].m_bUsed)
            parts.push_back(std::move(floor->m_Parts[i]));

    CHmPart& group = floor->m_Parts[slot];
    // The setting is forced on while the members are restored and put back after the loop; leaving
    // in between would lose the user's choice.
    const bool savedSubUnitMoves = m_pProject->m_bSubUnitMoves;
    m_pProject->m_bSubUnitMoves = true;
    // Runs before the loop, so what the group passes down is already in the sub-parts when they
    // are moved out.
    group.SetPropertiesToSubParts();
    const double radians = group.m_dRotation * M_PI / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double w = group.m_dWidth / kFrame;
    const double zh = group.m_dZHeight;
    for (CHmPart& sub : group.m_SubParts)
    {
        const double x = sub.m_dPosX;
        const double y = sub.m_dPosY;
        // Turns the offset about the group's position, then scales it. For a group at 100, 200
        // that is 2000 wide and turned by 90 degrees, a member at 150, 0 lands at 100, 500.
        sub.m_dPosX = (c * x - s * y) * w + group.m_dPosX;
        sub.m_dPosY = (s * x + c * y) * w + group.m_dPosY;
        sub.m_dPosZ = sub.m_dPosZ * zh / kFrame + group.m_dPosZ;
        sub.m_dWidth *= w;
        sub.m_dHeight *= w;
        sub.m_dThickness *= w;
        // Grouping left the heights of a flat group unscaled, so they are left alone here too;
        // multiplying would turn them into zero.
        if (zh > kTiny)
            sub.m_dZHeight = sub.m_dZHeight * zh / kFrame;
        sub.m_dRotation += group.m_dRotation;
        m_pProject->SubUnitCorrection(sub.m_dPosX, sub.m_dPosY, eHmDblPlain);
        m_pProject->SubUnitCorrection(sub.m_dWidth, sub.m_dHeight, eHmDblInches);
        m_pProject->SubUnitCorrection(sub.m_dPosZ, sub.m_dZHeight, eHmDblInches);
        m_pProject->SubUnitCorrection(sub.m_dThickness, eHmDblInches);
        // Comes after the corrections, which could themselves leave a size of zero.
        if (std::fabs(sub.m_dWidth) < kTiny)
            sub.m_dWidth = 1.0;
        if (std::fabs(sub.m_dHeight) < kTiny)
            sub.m_dHeight = 1.0;
        sub.m_bUsed = true;
        sub.m_bSelected = false;
        sub.m_nLayer = group.m_nLayer;
        // A nested group keeps its ID; plain parts no longer belong to any.
        if (sub.m_nType != HM_PT_COMPLEX)
            sub.m_nGroupID = 0;
        sub.InvalidateCache();
        parts.push_back(std::move(sub));
    }
    m_pProject->m_bSubUnitMoves = savedSubUnitMoves;
    group.m_SubParts.clear();
    group.m_bUsed = false;
    group.m_bSelected = false;

    for (int i = slot + 1; i < floor->GetPartCount(); ++i)
        if (floor->m_Parts[i].m_bUsed)
            parts.push_back(std::move(floor->m_Parts[i]));
    // This frees the old vector, so group and selected must not be used below. The count has to
    // follow the new size.
    floor->m_Parts = std::move(parts);
    floor->m_nPartCount = static_cast<int>(floor->m_Parts.size());

    // The old index refers to the list just replaced.
    m_nFirstSelected = -1;
    ClearSelection(false);
    OnSelectionChange();
    g_pAppHelper->OnPartListingChange();
    g_pAppHelper->DrawRoom(nullptr);
    return true;
}

// The copies become the selection. On touch-only devices they are set down a little aside;
// elsewhere they hang on the pointer until the user fixes them.
void CHmAppCore::DuplicateSelectedObjects()
{
    CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr;
    if (!floor || m_nFirstSelected == -1)
        return;
    CatchUndoRoom(false);

    const bool sideEditor = IsSideEditorActive();
    // The count is taken once: the copies are appended as selected parts, and a growing limit
    // would duplicate them again without end.
    const int before = floor->GetPartCount();
    CHmDRect box;
    bool any = false;
    for (int i = 0; i < before; ++i)
    {
        CHmPart* source = &floor->m_Parts[i];
        if (!source->m_bUsed || !source->m_bSelected || !source->HasCap(HM_CAP_DUPLICATE) ||
            (sideEditor && source->m_nType == HM_PT_COMPLEX))
            continue;
        int index = -1;
        // Copied to a local before GetNewObject, since the append may move the vector and leave
        // source dangling.
        CHmPart copy = *source;
        CHmPart* target = floor->GetNewObject(&index, true);
        *target = std::move(copy);
        source = &floor->m_Parts[i];  // the append may have moved the vector
        target = &floor->m_Parts[index];
        // Only the position lock is lifted, because the copy must be movable; a lock value of 5
        // becomes 4.
        target->m_nLocked &= ~kLockPosition;
        target->m_nAppTag = 0;
        target->m_nSnapRegion = -1;
        target->m_bUsed = true;
        target->m_bSelected = true;
        source->m_bSelected = false;
        if (i == m_nFirstSelected)
            m_nFirstSelected = index;
        CHmDRect r;
        target->GetBoundingRect(r, 1.0);
        if (!any)
            box = r;
        else
            box.UnionRect(box, r);
        any = true;
    }
    if (!any)
        return;
    PartSelectionCollect();

    const double cx = (box.left + box.right) / 2.0;
    const double cy = (box.top + box.bottom) / 2.0;
    // The box is in plan units and the pointer in pixels, hence the zoom.
    m_dPointerX = cx * m_dZoom;
    m_dPointerY = cy * m_dZoom;
    if (g_pAppHelper->IsTouchOnlyDevice())
    {
        // Both axes shift by a tenth of the width plus a twentieth of the height: a box 400 by 200
        // moves by 50.
        double dx = (box.bottom - box.top) / 10.0 * 0.5 + (box.right - box.left) / 10.0;
        double dy = dx;
        m_pProject->SubUnitCorrection(dx, dy, eHmDblPlain);
        MoveSelection(dx, dy, nullptr);
    }
    else
    {
        double mx = 0.0;
        double my = 0.0;
        g_pAppHelper->GetCurrentMousePos(mx, my);
        // Brings the centre of the box under the mouse, whose position is converted from pixels to
        // plan units first.
        double dx = mx / m_dZoom - cx;
        double dy = my / m_dZoom - cy;
        m_pProject->SubUnitCorrection(dx, dy, eHmDblPlain);
        MoveSelection(dx, dy, nullptr);
        m_nDraggedPart = m_nFirstSelected;
        ++m_nSelectionDragSerial;
        if (const CHmPart* first = floor->SafeGetPart(m_nFirstSelected))
        {
            // Measured after the move, so the offset fits the place where the copies now are. It
            // is kept in pixels.
            m_dGrabOffsetX = mx - first->m_dPosX * m_dZoom;
            m_dGrabOffsetY = my - first->m_dPosY * m_dZoom;
            m_pProject->SubUnitCorrection(m_dGrabOffsetX, m_dGrabOffsetY, eHmDblPlain);
        }
        m_bDragMoved = true;
        m_nInterActionState = HmInterAction_NewObject;
        g_pAppHelper->SetMainViewCursor(static_cast<EHmMouseCursor>(10));
        g_pAppHelper->SetMainViewStatusMessage(
            HM_GetLoc()->LocalizeMessage(121, CHmString("Click or press Enter to fix the object.")));
    }
    OnSelectionChange();
    g_pAppHelper->DrawRoom(nullptr);
}

void CHmAppCore::DeleteSelectedObjects()
{
    CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr;
    if (!floor || m_nFirstSelected == -1)
        return;
    // Counted before the loop clears any flags, so the rule for locked parts sees the selection as
    // the user made it.
    const int count = GetSelCount();
    CatchUndoRoom(true);
    for (CHmPart& part : floor->m_Parts)
    {
        if (!part.m_bUsed || !part.m_bSelected || part.m_nType == HM_PT_PAGEAREA)
            continue;
        // A lone locked object goes when asked for by itself; in a wider
        // selection the lock keeps it.
        if (count >= 2 && (part.m_nLocked & kLockPosition))
            continue;
        part.m_bUsed = false;
        part.m_bSelected = false;
    }
    // The deleted parts may be copies still hanging on the pointer, so placing them ends too.
    if (m_nInterActionState == HmInterAction_NewObject)
        m_nInterActionState = HmInterAction_None;
    // Searched anew instead of set to -1, because locked parts that were kept are still selected.
    m_nFirstSelected = GetFirstSelected();
    m_nDraggedPart = -1;
    PartSelectionCollect();
    OnSelectionChange();
    g_pAppHelper->DrawRoom(nullptr);
    RefreshMainViewCursor(0, static_cast<int>(m_dPointerX), static_cast<int>(m_dPointerY));
}

// Empties the list outright, regardless of type or lock.
void CHmAppCore::DeleteAllObjects()
{
    CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr;
    if (!floor)
        return;
    CatchUndoRoom(true);
    floor->m_Parts.clear();
    floor->m_nPartCount = 0;
    ClearSelection(false);
    g_pAppHelper->OnPartListingChange();
    m_nDraggedPart = -1;
    g_pAppHelper->DrawRoom(nullptr);
}

// Ignores locks and the selection when choosing parts. If any part is deleted, the whole selection
// is cleared, including parts of other types.
void CHmAppCore::DeleteAllObjectsOfType(int type)
{
    CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr;
    if (!floor)
        return;
    bool any = false;
    for (CHmPart& part : floor->m_Parts)
    {
        if (!part.m_bUsed || part.m_nType != type)
            continue;
        // Caught at the first match, still before any change, so a call that finds nothing adds no
        // undo step.
        if (!any)
            CatchUndoRoom(true);
        any = true;
        part.m_bUsed = false;
        part.m_bSelected = false;
    }
    if (!any)
        return;
    ClearSelection(false);
    PartSelectionCollect();
    m_nDraggedPart = -1;
    g_pAppHelper->DrawRoom(nullptr);
}

void CHmAppCore::DeleteAllLabels()
{
    DeleteAllObjectsOfType(HM_PT_LABEL);
}

void CHmAppCore::DeleteAllDimensionLines()
{
    DeleteAllObjectsOfType(HM_PT_MEASLINE);
}
