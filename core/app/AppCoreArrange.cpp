// Where the selected objects lie: moving by a vector, snapping a moving
// selection onto the straight walls of its room, the terrain height, quarter
// turns, mirroring, layers, aligning, spacing and the drawing order. Each
// command is one undo step; moving leaves the step to its caller, so that a
// drag or a run of nudges is one.

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/Options.h"
#include "graphics/SelSymbol.h"
#include "walls/FloorPlan.h"

namespace {

// Changes the place, turn, layer or list order of the selected parts of the current floor. The
// commands walk m_Parts, pass over slots that are unused or not selected, and take their undo step
// before the first change. Positions are in plan units, dirty rectangles in pixels. The drawing
// order is the order of m_Parts itself, so those commands build a reordered vector and hand it to
// RearrangeParts, which also renews the indices that the reordering made stale. During a drag,
// m_MovedExtents keeps the measured pixel rectangles from step to step, so that a part need not be
// measured anew each time.
bool IsSelectedSlot(const CHmPart& part)
{
    return part.m_bUsed && part.m_bSelected;
}

bool IsPositionLocked(const CHmPart& part)
{
    // Bit 0 alone holds the position: a value of 3 is locked here, a value of 2 is not.
    return (part.m_nLocked & 1) != 0;
}

// Whether a move changes the part's drawing only by its place: a group's
// members and a table's cells are placed on their own, a caption's variables
// may tell the place.
bool DrawnAlongWithMoves(const CHmPart& part)
{
    return part.m_SubParts.empty() && part.m_nType != HM_PT_COMPLEX && part.m_sCaption.Find('%') < 0;
}

CHmDRect BoundingRect(const CHmPart& part)
{
    // Callers add differences between these rectangles straight to m_dPosX and m_dPosY, so the
    // result has to be in plan units.
    CHmDRect r;
    part.GetBoundingRect(r, 1.0);
    return r;
}

} // namespace

void CHmAppCore::MoveSelection(double dx, double dy, HmRECT* dirty)
{
    // The vector is in plan units. Parts whose position is locked stay behind while the rest of
    // the selection moves.
    CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr;
    if (!floor)
        return;
    // A drag's steps move the same objects by little: where each is drawn
    // follows from where it was first measured.
    const bool follow = dirty && IsDraggingSelection();
    if (follow)
    {
        SHmMovedExtents& kept = m_MovedExtents;
        const int flags = GetPartDrawFlagsFromOptions();
        // The kept rectangles are in pixels, so a new drag or a change of zoom, margins or drawing
        // flags makes them useless and they are dropped together.
        if (kept.serial != m_nSelectionDragSerial || kept.zoom != m_dZoom || kept.ox != m_nLeftMarginPix ||
            kept.oy != m_nTopMarginPix || kept.flags != flags)
        {
            kept = SHmMovedExtents{m_nSelectionDragSerial, m_dZoom, m_nLeftMarginPix, m_nTopMarginPix, flags, {}};
        }
        // An entry is found by the part's slot, so there must be as many entries as parts.
        kept.slots.resize(floor->m_Parts.size());
    }
    for (size_t slot = 0; slot < floor->m_Parts.size(); ++slot)
    {
        CHmPart& part = floor->m_Parts[slot];
        if (!IsSelectedSlot(part) || IsPositionLocked(part))
            continue;
        // Taken before the move, so that the old place is repainted; the second call after the
        // snap adds the new place. Leaving out either one would leave a stale or incomplete
        // picture.
        AddMovedPartToDirtyRect(dirty, part, slot, follow);
        part.m_dPosX += dx;
        part.m_dPosY += dy;
        part.InvalidateCache();
        part.SnapToWall(&floor->m_Walls, part.m_dPosX, part.m_dPosY, false, false, false);
        AddMovedPartToDirtyRect(dirty, part, slot, follow);
    }
    PartSelectionCollect();
}

void CHmAppCore::AddMovedPartToDirtyRect(HmRECT* dirty, CHmPart& part, size_t slot, bool follow)
{
    // Outside a followed drag there is nothing kept to rely on, and the part is added the ordinary
    // way.
    if (!dirty || !follow || slot >= m_MovedExtents.slots.size())
    {
        AddObjectToDirtyRect(dirty, &part, false);
        return;
    }
    HmRECT r;
    if (FollowedPartRect(part, slot, r))
    {
        HmUnionRect(dirty, dirty, &r);
        return;
    }
    r = GetPartDrawnRect(part, m_nLeftMarginPix, m_nTopMarginPix, m_dZoom, GetPartDrawFlagsFromOptions(), nullptr);
    // The place and size are stored with the rectangle, because FollowedPartRect later compares
    // them to decide whether it still holds.
    m_MovedExtents.slots[slot] = SHmMovedExtent{
        true, part.m_dPosX, part.m_dPosY, part.m_dRotation, part.m_dWidth, part.m_dHeight, r, !DrawnAlongWithMoves(part)};
    HmUnionRect(dirty, dirty, &r);
}

bool CHmAppCore::FollowedPartRect(const CHmPart& part, size_t slot, HmRECT& rect) const
{
    // False means that the part has to be measured again. A turn or a change of size, such as a
    // snap to a wall may bring, rules the kept rectangle out.
    if (slot >= m_MovedExtents.slots.size())
        return false;
    const SHmMovedExtent& kept = m_MovedExtents.slots[slot];
    if (!kept.known || kept.rotation != part.m_dRotation || kept.width != part.m_dWidth ||
        kept.height != part.m_dHeight)
        return false;
    // Such a part can use its rectangle only at the very place where it was measured. That still
    // helps in a drag: the rectangle measured after one step serves as the old place of the next,
    // so one measurement a step is enough.
    if (kept.onlyThere || !DrawnAlongWithMoves(part))
    {
        if (!kept.onlyThere || kept.x != part.m_dPosX || kept.y != part.m_dPosY)
            return false;
        rect = kept.rect;
        return true;
    }
    // The shift is counted from the place of measurement, not from the previous step, so rounding
    // does not add up over a long drag.
    const double sx = (part.m_dPosX - kept.x) * m_dZoom;
    const double sy = (part.m_dPosY - kept.y) * m_dZoom;
    // The negated form also turns away NaN, and the limit keeps the casts to int below within
    // range.
    if (!(std::abs(sx) < 1e6 && std::abs(sy) < 1e6))
        return false;
    // Rounded outwards with a pixel to spare: a shift of 2.4 moves the left edge by 1 and the
    // right edge by 4, so the true position lies inside.
    rect = HmRECT{kept.rect.left + static_cast<int>(std::floor(sx)) - 1,
                  kept.rect.top + static_cast<int>(std::floor(sy)) - 1,
                  kept.rect.right + static_cast<int>(std::ceil(sx)) + 1,
                  kept.rect.bottom + static_cast<int>(std::ceil(sy)) + 1};
    return true;
}

void CHmAppCore::SnapMovingSelectionToWalls(double& dx, double& dy)
{
    // Adjusts dx and dy in place and moves nothing itself. On each early return they keep the
    // values the caller passed.
    CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr;
    if (!floor || m_nFirstSelected == -1 || !m_pFloorPlan || !(m_dZoom > 0.0))
        return;
    CHmPart* dragged = floor->SafeGetPart(m_nDraggedPart);
    if (!dragged)
        return;
    CHmDRect box;
    if (GetSelCount() == 1)
        box = BoundingRect(*dragged);
    else
        box = GetSelectedObjectsBBox();
    // The reach is a pixel distance turned into plan units, so it feels the same at each zoom: a
    // WallSnap of 12 at zoom 2 gives 4 / 2 = 2 units.
    const double h = (CHmHitDist::WallSnap() / 3) / m_dZoom;
    // The room is the one under the box where it lies now, before dx and dy are applied.
    const int room = m_pFloorPlan->FindRegion(box.CenterPoint());
    const CHmFloorRegion* region = m_pFloorPlan->SafeGetRegion(room);
    if (!region)
        return;
    const CHmDPolygon& poly = region->m_InnerPolygon;
    const size_t n = poly.m_Points.size();
    if (n == 0)
        return;
    for (size_t k = 1; k <= n; ++k)
    {
        const size_t startIndex = k - 1;
        // Entry k - 1 describes the edge from point k - 1 to the next one. Curved edges offer no
        // straight line to snap to.
        if (startIndex < poly.m_Bezier.size() && poly.m_Bezier[startIndex])
            continue;
        const CHmDPoint& p = poly.m_Points[startIndex];
        // The modulo joins the last point to the first, which closes the outline.
        const CHmDPoint& q = poly.m_Points[k % n];
        // Only upright and level edges snap; a slanting wall matches neither branch.
        if (std::abs(p.x - q.x) < 1e-7)
        {
            const double x = p.x;
            // The wall has to run alongside the moved box; one that merely meets its end does not
            // count.
            if (std::min(p.y, q.y) < box.bottom + dy && std::max(p.y, q.y) > box.top + dy)
            {
                // With the right edge at 100, dx 7, a wall at 108 and a reach of 2, the distance
                // is 1 and dx becomes 8.
                if (std::abs(dx + box.right - x) < h)
                    dx = x - box.right;
                // Works on the dx the line above may have changed. Later walls see the adjusted
                // value too, so the last one within reach decides.
                if (std::abs(dx + box.left - x) < h)
                    dx = x - box.left;
            }
        }
        else if (std::abs(p.y - q.y) < 1e-7)
        {
            const double y = p.y;
            if (std::min(p.x, q.x) < box.right + dx && std::max(p.x, q.x) > box.left + dx)
            {
                if (std::abs(box.bottom + dy - y) < h)
                    dy = y - box.bottom;
                if (std::abs(dy + box.top - y) < h)
                    dy = y - box.top;
            }
        }
    }
}

void CHmAppCore::MoveSelectedObjectsToTerrainLevel()
{
    CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr;
    if (!floor || m_nFirstSelected == -1)
        return;
    CatchUndoRoom(true);
    const double base = m_pProject->GetFloorZOffset(m_pProject->m_nCurrentFloor);
    for (CHmPart& part : floor->m_Parts)
    {
        if (!IsSelectedSlot(part))
            continue;
        double z = 0.0;
        m_pProject->m_Terrain.InterpolateZ(BoundingRect(part).CenterPoint(), z);
        // The height is stored relative to the current floor: ground at 10, terrain 5 above it and
        // a floor offset of 100 give -85. The terrain is read at the centre of the part's
        // rectangle.
        z = m_pProject->m_dGroundPosZ + z - base;
        m_pProject->SubUnitCorrection(z, eHmDblInches);
        part.m_dPosZ = DblRound2x(z);
    }
    g_pAppHelper->OnPartListingChange();
}

void CHmAppCore::RotateSelectedObjects90degRight(double angle)
{
    CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr;
    if (!floor || m_nFirstSelected == -1)
        return;
    CatchUndoRoom(true);
    for (CHmPart& part : floor->m_Parts)
    {
        if (!IsSelectedSlot(part) || !part.HasCap(3))
            continue;
        // A door set into its wall with a mirrored twin turns in place; the
        // re-snap below swaps it for the twin where the turn asks for one.
        if (part.m_bSnapToWall && part.m_nAttachedWall != -1 && angle != 180.0 && part.GetSnapMirrorPartId() != -1)
            part.m_dRotation += angle;
        else
            part.RotateAroundCenter(part.m_dRotation + angle);
        // The snap comes after the turn because it has to judge the part by its new angle.
        part.SnapToWall(&floor->m_Walls, part.m_dPosX, part.m_dPosY, false, true, true);
        part.InvalidateCache();
    }
    PartSelectionCollect();
    g_pAppHelper->OnPartListingChange();
    g_pAppHelper->DrawRoom(nullptr);
}

void CHmAppCore::MirrorSelectedObjects(bool horizontally)
{
    CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr;
    if (!floor || m_nFirstSelected == -1)
        return;
    CatchUndoRoom(true);
    for (CHmPart& part : floor->m_Parts)
        if (IsSelectedSlot(part) && part.HasCap(8))
            part.Mirror(horizontally);
    PartSelectionCollect();
    g_pAppHelper->DrawRoom(nullptr);
}

void CHmAppCore::PlaceSelectedObjectsToLayer(int layer)
{
    CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr;
    if (!floor || m_nFirstSelected == -1)
        return;
    CatchUndoRoom(true);
    for (CHmPart& part : floor->m_Parts)
        if (IsSelectedSlot(part))
            part.m_nLayer = layer;
    // Objects put on a hidden layer would vanish from view at once, so the layer is shown, and the
    // list is refilled only when that changed something.
    if (!floor->m_Layers.IsLayerVisible(layer))
    {
        floor->m_Layers.SetVisible(layer, true);
        g_pAppHelper->RefillLayersList();
    }
    g_pAppHelper->DrawRoom(nullptr);
}

namespace {

// The rectangle aligning and spacing refer to.
enum class EHmAlignReference
{
    Selection,
    Room,
    Drawing,
};

EHmAlignReference AlignReference()
{
    const CHmOptions* options = HM_GetOptions();
    // The room wins when both options are set; with neither, the selection's own box is the
    // reference.
    if (options->bAlignWithRespectToRoom)
        return EHmAlignReference::Room;
    if (options->bAlignWithRespectToDrawing)
        return EHmAlignReference::Drawing;
    return EHmAlignReference::Selection;
}

} // namespace

void CHmAppCore::AlignSelectedObjects(int code)
{
    CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr;
    if (!floor || m_nFirstSelected == -1)
        return;
    // Measured once before the loop, so that moving the first parts does not shift the reference
    // for the later ones.
    const CHmDRect box = GetSelectedObjectsBBox();
    CHmDRect ref = box;
    const CHmProject& project = *m_pProject;
    switch (AlignReference())
    {
    case EHmAlignReference::Room:
    {
        const CHmFloorRegion* room =
            m_pFloorPlan ? m_pFloorPlan->SafeGetRegion(m_pFloorPlan->FindRegion(box.CenterPoint())) : nullptr;
        // With no room under the centre of the selection, the drawing area without its margins
        // stands in.
        ref = room ? room->GetInnerBoundingRect() : CHmDRect(0, 0, project.m_dWidth, project.m_dHeight);
        break;
    }
    case EHmAlignReference::Drawing:
        // The margins reach outwards: a width of 1000 with margins of 50 runs from -50 to 1050.
        ref = CHmDRect(-project.m_Margins.left, -project.m_Margins.top, project.m_dWidth + project.m_Margins.right,
                       project.m_dHeight + project.m_Margins.bottom);
        break;
    case EHmAlignReference::Selection:
        break;
    }
    CatchUndoRoom(true);
    for (CHmPart& part : floor->m_Parts)
    {
        if (!IsSelectedSlot(part) || IsPositionLocked(part))
            continue;
        const CHmDRect b = BoundingRect(part);
        // Codes 1 to 3 act on x and 4 to 6 on y, each moving the part by the gap between its own
        // edge or centre and the reference's. For code 2, a reference of 0 to 100 and a part of 10
        // to 30 give 50 - 20 = 30, so the part ends at 40 to 60.
        switch (code)
        {
        case 1: part.m_dPosX += ref.left - b.left; break;
        case 2: part.m_dPosX += (ref.left + ref.right) / 2 - (b.left + b.right) / 2; break;
        case 3: part.m_dPosX += ref.right - b.right; break;
        case 4: part.m_dPosY += ref.top - b.top; break;
        case 5: part.m_dPosY += (ref.top + ref.bottom) / 2 - (b.top + b.bottom) / 2; break;
        case 6: part.m_dPosY += ref.bottom - b.bottom; break;
        default: break;
        }
        part.InvalidateCache();
    }
    PartSelectionCollect();
    g_pAppHelper->DrawRoom(nullptr);
    g_pAppHelper->OnPartListingChange();
}

void CHmAppCore::SpaceEquallySelectedObjects(int code)
{
    CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr;
    if (!floor || m_nFirstSelected == -1)
        return;
    // Codes 7 and 9 work along x, the others along y. Codes 9 and 10 pack the parts edge to edge,
    // the rest spread them.
    const bool horizontal = code == 7 || code == 9;
    struct SItem
    {
        // Points into the floor's m_Parts, so that vector must not be resized while the items are
        // in use.
        CHmPart* part;
        double key;
        double extent;
    };
    std::vector<SItem> items;
    for (CHmPart& part : floor->m_Parts)
        if (IsSelectedSlot(part))
        {
            const CHmDRect b = BoundingRect(part);
            items.push_back({&part, horizontal ? b.left : b.top, horizontal ? b.Width() : b.Height()});
        }
    // One part has nothing to be spaced against, and the spreading below would divide by a count
    // of zero. No undo step is taken in this case.
    if (items.size() < 2)
        return;
    // Parts that start at the same coordinate keep their slot order.
    std::stable_sort(items.begin(), items.end(), [](const SItem& a, const SItem& b) { return a.key < b.key; });
    auto moveBy = [horizontal](CHmPart& part, double d) {
        if (horizontal)
            part.m_dPosX += d;
        else
            part.m_dPosY += d;
        part.InvalidateCache();
    };

    if (code == 9 || code == 10)
    {
        CatchUndoRoom(true);
        // Each part starts where the one before it ends. Keys 0, 50 and 90 with extents 20, 30 and
        // 10 become 0, 20 and 50.
        double p = items.front().key;
        for (SItem& item : items)
        {
            if (IsPositionLocked(*item.part))
                continue;
            moveBy(*item.part, p - item.key);
            p += item.extent;
        }
    }
    else
    {
        // Without another reference, the range runs between the near edges of the first and last
        // part, so these two stay where they are.
        double lo = items.front().key;
        double hi = items.back().key;
        const CHmProject& project = *m_pProject;
        const EHmAlignReference reference = AlignReference();
        if (reference == EHmAlignReference::Room)
        {
            const CHmDPoint centre = GetSelectedObjectsBBox().CenterPoint();
            const CHmFloorRegion* room =
                m_pFloorPlan ? m_pFloorPlan->SafeGetRegion(m_pFloorPlan->FindRegion(centre)) : nullptr;
            if (room)
            {
                const CHmDRect r = room->GetInnerBoundingRect();
                lo = horizontal ? r.left : r.top;
                hi = horizontal ? r.right : r.bottom;
            }
            else
            {
                lo = 0.0;
                hi = horizontal ? project.m_dWidth : project.m_dHeight;
            }
        }
        else if (reference == EHmAlignReference::Drawing)
        {
            lo = horizontal ? -project.m_Margins.left : -project.m_Margins.top;
            hi = horizontal ? project.m_dWidth + project.m_Margins.right : project.m_dHeight + project.m_Margins.bottom;
        }
        // The range is for near edges, so the last part's extent comes off to make its far edge
        // end on the border. In the selection's own case hi already is a near edge.
        if (reference != EHmAlignReference::Selection)
            hi -= items.back().extent;
        CatchUndoRoom(true);
        const double count = static_cast<double>(items.size() - 1);
        for (size_t k = 0; k < items.size(); ++k)
        {
            if (IsPositionLocked(*items[k].part))
                continue;
            // Near edges are spaced evenly, not the gaps between parts: four parts over a range of
            // 0 to 90 go to 0, 30, 60 and 90.
            const double target = k * (hi - lo) / count + lo;
            moveBy(*items[k].part, target - items[k].key);
        }
    }
    PartSelectionCollect();
    g_pAppHelper->DrawRoom(nullptr);
    g_pAppHelper->OnPartListingChange();
}

// ---- Drawing order ---------------------------------------------------------------

void CHmAppCore::RearrangeParts(std::vector<CHmPart>& parts)
{
    // Needs an open project with a floor; the callers have checked both. The contents of parts are
    // moved away.
    CHmFloor* floor = m_pProject->GetFloor();
    floor->m_Parts = std::move(parts);
    // The count is kept beside the vector and must follow it, since unused slots may have been
    // dropped.
    floor->m_nPartCount = static_cast<int>(floor->m_Parts.size());
    int last = -1;
    for (int i = 0; i < floor->m_nPartCount; ++i)
        if (floor->m_Parts[i].m_bSelected)
            last = i;
    // Slot numbers have changed, so the selection index is found again: the highest selected slot,
    // or -1 when there is none.
    m_nFirstSelected = last;
    // The old index could now name a different part.
    m_nDraggedPart = -1;
    OnSelectionChange();
    g_pAppHelper->DrawRoom(nullptr);
}

namespace {

// The slots in use, the selected ones first or last, each group in slot order.
std::vector<CHmPart> SelectionMovedToEnd(std::vector<CHmPart>& slots, bool selectedFirst)
{
    std::vector<CHmPart> parts;
    parts.reserve(slots.size());
    // One pass for each group. With B and D selected among A, B, C, D, a false selectedFirst gives
    // A, C, B, D. The parts are moved out, so the source vector is fit only to be replaced
    // afterwards.
    for (bool selected : {selectedFirst, !selectedFirst})
        for (CHmPart& part : slots)
            if (part.m_bUsed && part.m_bSelected == selected)
                parts.push_back(std::move(part));
    return parts;
}

} // namespace

void CHmAppCore::ZOrderBringToFront()
{
    CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr;
    if (!floor || m_nFirstSelected == -1)
        return;
    // The step has to be taken first, because the next line empties the slots.
    CatchUndoRoom(true);
    std::vector<CHmPart> parts = SelectionMovedToEnd(floor->m_Parts, false);
    RearrangeParts(parts);
}

void CHmAppCore::ZOrderSendToBack()
{
    CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr;
    if (!floor || m_nFirstSelected == -1)
        return;
    CatchUndoRoom(true);
    // Selected parts go to the start of the list, which is the back of the drawing.
    std::vector<CHmPart> parts = SelectionMovedToEnd(floor->m_Parts, true);
    RearrangeParts(parts);
}

namespace {

CHmDRect SelectionUnion(std::vector<CHmPart>& parts, int& firstSelected, int& lastSelected)
{
    // The two indices are written only when a selected slot turns up, so callers set them to -1
    // beforehand to recognise an empty result.
    CHmDRect box;
    bool any = false;
    for (int i = 0; i < static_cast<int>(parts.size()); ++i)
    {
        if (!IsSelectedSlot(parts[i]))
            continue;
        const CHmDRect r = BoundingRect(parts[i]);
        if (!any)
        {
            box = r;
            firstSelected = i;
        }
        else
            box.UnionRect(box, r);
        lastSelected = i;
        any = true;
    }
    return box;
}

bool Overlaps(const CHmPart& part, const CHmDRect& box)
{
    CHmDRect meet;
    return meet.IntersectRect(BoundingRect(part), box);
}

} // namespace

namespace {

// The first slot in use from `from` on, walking by `step`, whose rectangle
// meets the box; -1 when none.
int FindOverlapping(const std::vector<CHmPart>& slots, int from, int step, const CHmDRect& box)
{
    // The start may lie just outside the list, as when the topmost part is selected; the loop then
    // does not run and the result is -1.
    for (int j = from; j >= 0 && j < static_cast<int>(slots.size()); j += step)
        if (slots[j].m_bUsed && Overlaps(slots[j], box))
            return j;
    return -1;
}

// Tells TakeSlots which slots to take. Unused ones are passed over whichever value is given.
enum class EHmWhich
{
    Used,
    Selected,
    Unselected,
};

// Moves the slots [begin, end) in use that match into parts.
void TakeSlots(std::vector<CHmPart>& parts, std::vector<CHmPart>& slots, int begin, int end, EHmWhich which)
{
    // Order is kept within a call, so the sequence of calls alone decides the new order. Ranges
    // given with the same filter must not overlap, or a part already moved out would be taken
    // again.
    for (int i = begin; i < end; ++i)
    {
        CHmPart& part = slots[i];
        if (!part.m_bUsed || (which == EHmWhich::Selected && !part.m_bSelected) ||
            (which == EHmWhich::Unselected && part.m_bSelected))
            continue;
        parts.push_back(std::move(part));
    }
}

} // namespace

void CHmAppCore::ZOrderBringForward()
{
    CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr;
    if (!floor || m_nFirstSelected == -1)
        return;
    // Moves the selection just past the nearest part above it that its box meets. With A and C
    // selected among A, B, C, D, E and D in the way, the result is B, D, A, C, E: the selection is
    // gathered together on the way.
    std::vector<CHmPart>& slots = floor->m_Parts;
    const int count = static_cast<int>(slots.size());
    int firstSel = -1, lastSel = -1;
    const CHmDRect box = SelectionUnion(slots, firstSel, lastSel);
    if (lastSel < 0)
        return;
    // The search starts above the topmost selected slot and uses the joint box, so a part lying in
    // a gap between selected ones counts as well.
    const int obstacle = FindOverlapping(slots, lastSel + 1, 1, box);
    // With nothing in the way the picture would not change, so neither an undo step nor a new
    // order is made.
    if (obstacle == -1)
        return;
    // The snapshot must see the slots before they are moved out.
    CatchUndoRoom(true);
    std::vector<CHmPart> parts;
    parts.reserve(slots.size());
    TakeSlots(parts, slots, 0, obstacle + 1, EHmWhich::Unselected);
    TakeSlots(parts, slots, 0, obstacle + 1, EHmWhich::Selected);
    // Slots above the obstacle follow unchanged; without this call they would be lost from the
    // floor.
    TakeSlots(parts, slots, obstacle + 1, count, EHmWhich::Used);
    RearrangeParts(parts);
}

void CHmAppCore::ZOrderSendBackward()
{
    CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr;
    if (!floor || m_nFirstSelected == -1)
        return;
    // The mirror of ZOrderBringForward. With C and E selected among A, B, C, D, E and B in the
    // way, the result is A, C, E, B, D.
    std::vector<CHmPart>& slots = floor->m_Parts;
    const int count = static_cast<int>(slots.size());
    int firstSel = -1, lastSel = -1;
    const CHmDRect box = SelectionUnion(slots, firstSel, lastSel);
    // Covers both no selected slot, -1, and a selection that already starts at the back, 0.
    if (firstSel <= 0)
        return;
    // Walks downwards, so the nearest overlapping part below is found first.
    const int obstacle = FindOverlapping(slots, firstSel - 1, -1, box);
    if (obstacle == -1)
        return;
    CatchUndoRoom(true);
    std::vector<CHmPart> parts;
    parts.reserve(slots.size());
    TakeSlots(parts, slots, 0, obstacle, EHmWhich::Used);
    // The selected parts go in before the obstacle, which comes with the unselected ones in the
    // next call.
    TakeSlots(parts, slots, obstacle, count, EHmWhich::Selected);
    TakeSlots(parts, slots, obstacle, count, EHmWhich::Unselected);
    RearrangeParts(parts);
}

void CHmAppCore::ZOrderOrderbyZposition(bool notify)
{
    CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr;
    // Unlike the other ordering commands this one needs no selection, as it orders the whole
    // floor.
    if (!floor)
        return;
    CatchUndoRoom(true);
    floor->OrderPartsByZposition(m_nUserAxisDepth > 0, true);
    // Without notify, refreshing the selection and the view is left to the caller.
    if (notify)
    {
        OnSelectionChange();
        g_pAppHelper->DrawRoom(nullptr);
    }
}
