// A drag's plan in two halves: what is drawn before the first object that
// moves with the selection stays as it is for the whole drag, so the view
// keeps it in a picture and each step draws only the objects from that one
// on, over the picture.

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "editors/SpecialEditorInterface.h"
#include "objects/PartPenReach.h"

namespace
{
// The drawing order's range and what lies under and over the objects, set
// for one call of DrawProjectUnderlay and put back after it.
class CHmDrawnOrderScope
{
public:
    CHmDrawnOrderScope(CHmAppCore& core, const CHmAppCore::SHmDrawOrder& from, const CHmAppCore::SHmDrawOrder& before,
                       bool under, bool over)
        : m_Core(core)
    {
        m_Core.m_DrawnFrom = from;
        m_Core.m_DrawnBefore = before;
        m_Core.m_bDrawnUnderObjects = under;
        m_Core.m_bDrawnOverObjects = over;
        m_Core.m_bDragMeasuresOn = true;
    }
    ~CHmDrawnOrderScope()
    {
        m_Core.m_DrawnFrom = CHmAppCore::SHmDrawOrder{0, 0};
        m_Core.m_DrawnBefore = CHmAppCore::SHmDrawOrder{INT_MAX, INT_MAX};
        m_Core.m_bDrawnUnderObjects = true;
        m_Core.m_bDrawnOverObjects = true;
        m_Core.m_bDragMeasuresOn = false;
        m_Core.m_bDrawnStillOnly = false;
        m_Core.m_pDrawnNear = nullptr;
    }
    CHmDrawnOrderScope(const CHmDrawnOrderScope&) = delete;
    CHmDrawnOrderScope& operator=(const CHmDrawnOrderScope&) = delete;

private:
    CHmAppCore& m_Core;
};

// The part's slot in the floor, or -1 for a part of no floor's list (a
// member of a group).
int SlotOf(const CHmFloor& floor, const CHmPart& part)
{
    if (floor.m_Parts.empty())
        return -1;
    const CHmPart* first = floor.m_Parts.data();
    if (&part < first || &part >= first + floor.m_Parts.size())
        return -1;
    return static_cast<int>(&part - first);
}

bool Meets(const HmRECT& a, const HmRECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Within(const HmRECT& inner, const HmRECT& outer)
{
    return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool Moves(const CHmPart& part)
{
    return part.m_bUsed && part.m_bSelected && (part.m_nLocked & 1) == 0;
}

// How far round an update the parts near it are looked up, for the next
// steps' updates to fall within.
constexpr int kNearMargin = 64;
// The margin DrawFloorObjects culls by, where the part's pens reach less.
constexpr int kCullMargin = 10;
} // namespace

bool CHmAppCore::IsDraggingSelection() const
{
    return m_pProject && !m_bAppExiting && !m_bPrinting && !m_pActiveEditor && PlanCachesEnabled() &&
           m_nInterActionState == HmInterAction_None && m_nDraggedPart >= 0 && m_bDragMoved;
}

void CHmAppCore::DrawProjectBefore(CHmDC* dc, int x, int y, const HmRECT& update, int flags, const SHmDrawOrder& split)
{
    if (m_bAppExiting || !dc || !m_pProject)
        return;
    const CHmDrawnOrderScope range(*this, SHmDrawOrder{0, 0}, split, true, false);
    DrawProjectUnderlay(dc, x, y, update, flags);
}

void CHmAppCore::DrawProjectFrom(CHmDC* dc, int x, int y, const HmRECT& update, int flags, const SHmDrawOrder& split,
                                 const std::vector<int>* moving)
{
    if (m_bAppExiting || !dc || !m_pProject)
        return;
    DrawProjectUnderlayFrom(dc, x, y, update, flags, split, moving);
    DrawProjectOverlay(dc, x, y, update, flags);
}

void CHmAppCore::DrawProjectUnderlayFrom(CHmDC* dc, int x, int y, const HmRECT& update, int flags,
                                         const SHmDrawOrder& split, const std::vector<int>* moving)
{
    if (m_bAppExiting || !dc || !m_pProject)
        return;
    const CHmDrawnOrderScope range(*this, split, SHmDrawOrder{INT_MAX, INT_MAX}, false, true);
    std::vector<int> near;
    // The temporary dimension lines move with the dragged part as objects
    // that are not selected: what is kept of the parts that stay does not
    // hold for them.
    if (PlanCachesEnabled() && IsDraggingSelection() && !IsSideEditorActive() && !m_bTempDimensions)
    {
        GetDragNear(update, x + m_nLeftMarginPix, y + m_nTopMarginPix, flags, moving, near);
        m_pDrawnNear = &near;
    }
    DrawProjectUnderlay(dc, x, y, update, flags);
}

void CHmAppCore::GetDragNear(const HmRECT& update, int ox, int oy, int flags, const std::vector<int>* moving,
                             std::vector<int>& near)
{
    near.clear();
    CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr;
    if (!floor)
        return;
    SHmDragNear& kept = m_DragNear;
    if (kept.serial != m_nSelectionDragSerial || kept.floor != floor || kept.parts != floor->GetPartCount() ||
        kept.zoom != m_dZoom || kept.ox != ox || kept.oy != oy || kept.flags != flags || kept.areas.empty() ||
        !Within(update, kept.areas.front()))
    {
        HmRECT area = update;
        HmInflateRect(&area, kNearMargin, kNearMargin);
        kept = SHmDragNear{m_nSelectionDragSerial, floor, floor->GetPartCount(), m_dZoom, ox, oy, flags, {area}, {}, {}};
        std::vector<int> found;
        floor->GetPartGrid()->Query(area, ox, oy, m_dZoom, m_pProject->m_CaptionFont.m_dSize, found);
        std::unique_ptr<CHmDC> measure;
        const HmRECT always{INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2};
        for (int slot : found)
        {
            CHmPart* part = floor->SafeGetPart(slot);
            if (!part || !part->m_bUsed)
                continue;
            // A moving part is tested where it stands at each step.
            if (Moves(*part))
            {
                kept.slots.push_back(slot);
                kept.reach.push_back(always);
                continue;
            }
            // Where DrawFloorObjects may draw it for an update within the
            // area: its rectangle and, for a part that may draw beyond it
            // and reach into the area, what is measured of it, grown by the
            // margin.
            HmRECT r;
            part->GetCachedDrawingRect(&r, ox, oy, m_dZoom);
            HmRECT reach = r;
            const int pens = std::max(kCullMargin, HM_PartPenReach(*part));
            HmInflateRect(&reach, pens, pens);
            HmRECT bound;
            if (part->MayDrawBeyondRect(r, m_pProject->m_CaptionFont.m_dSize) && !(GetPartReachBound(*part, r, m_dZoom, bound) && !Meets(bound, area)))
            {
                if (!measure)
                    measure.reset(CHmDC::CreateNewDC(16, 16, true));
                HmRECT drawn = GetPartDrawnRect(*part, ox, oy, m_dZoom, flags, measure.get());
                HmInflateRect(&drawn, kCullMargin, kCullMargin);
                HmUnionRect(&reach, &reach, &drawn);
            }
            if (!Meets(reach, area))
                continue;
            kept.slots.push_back(slot);
            kept.reach.push_back(reach);
        }
    }
    // The kept parts that may draw into the update, and every moving part,
    // in the order of their slots.
    std::vector<int> found;
    if (!moving)
    {
        for (int slot = 0; slot < floor->GetPartCount(); ++slot)
            if (const CHmPart* part = floor->SafeGetPart(slot); part && Moves(*part))
                found.push_back(slot);
        moving = &found;
    }
    size_t m = 0;
    for (size_t k = 0; k < kept.slots.size(); ++k)
    {
        const int slot = kept.slots[k];
        for (; m < moving->size() && (*moving)[m] < slot; ++m)
            near.push_back((*moving)[m]);
        if (m < moving->size() && (*moving)[m] == slot)
            continue;
        const CHmPart* part = floor->SafeGetPart(slot);
        if (part && !Moves(*part) && Meets(kept.reach[k], update))
            near.push_back(slot);
    }
    near.insert(near.end(), moving->begin() + static_cast<std::ptrdiff_t>(m), moving->end());
}

void CHmAppCore::DrawProjectStill(CHmDC* dc, int x, int y, const HmRECT& update, int flags)
{
    if (m_bAppExiting || !dc || !m_pProject)
        return;
    const CHmDrawnOrderScope range(*this, SHmDrawOrder{0, 0}, SHmDrawOrder{INT_MAX, INT_MAX}, true, true);
    m_bDrawnStillOnly = true;
    DrawProjectUnderlay(dc, x, y, update, flags);
    m_bDrawnStillOnly = false;
}

void CHmAppCore::DrawProjectStillFrom(CHmDC* dc, int x, int y, const HmRECT& update, int flags,
                                      const SHmDrawOrder& split)
{
    if (m_bAppExiting || !dc || !m_pProject)
        return;
    const CHmDrawnOrderScope range(*this, split, SHmDrawOrder{INT_MAX, INT_MAX}, false, true);
    m_bDrawnStillOnly = true;
    DrawProjectUnderlay(dc, x, y, update, flags);
}

bool CHmAppCore::GetSelectionMove(int x, int y, int flags, SHmSelectionMove& move)
{
    move = SHmSelectionMove{};
    if (!m_pProject || !m_pProject->GetFloor() || m_bPrinting || m_pActiveEditor || m_nFirstSelected == -1)
        return false;
    CHmFloor& floor = *m_pProject->GetFloor();
    const int ox = m_nLeftMarginPix, oy = m_nTopMarginPix;
    const int partFlags = flags & ~HM_DRAWFLAG_SELECTION;
    // What the drag's own steps measured and moved along holds for the view
    // they measured in.
    const SHmMovedExtents& kept = m_MovedExtents;
    const bool followed = IsDraggingSelection() && kept.serial == m_nSelectionDragSerial && kept.zoom == m_dZoom &&
                          kept.ox == ox && kept.oy == oy && kept.flags == partFlags;
    const int count = static_cast<int>(floor.m_Parts.size());
    for (int slot = 0; slot < count; ++slot)
    {
        CHmPart& part = floor.m_Parts[static_cast<size_t>(slot)];
        // As MoveSelection picks what it moves; the selected objects it
        // leaves where they are stay in the first half.
        if (!Moves(part))
            continue;
        if (move.slots.empty() || part.m_nLayer < move.first.layer)
            move.first = SHmDrawOrder{part.m_nLayer, slot};
        HmRECT r;
        if (!followed || !FollowedPartRect(part, static_cast<size_t>(slot), r))
        {
            // As DrawFloorObjects culls: the rectangle, and what is measured
            // of a part that may draw beyond it.
            HmRECT own;
            part.GetCachedDrawingRect(&own, ox, oy, m_dZoom);
            r = GetPartDrawnRect(part, ox, oy, m_dZoom, partFlags, nullptr);
            HmUnionRect(&r, &r, &own);
        }
        if (move.slots.empty())
            move.reach = r;
        else
            HmUnionRect(&move.reach, &move.reach, &r);
        move.slots.push_back(slot);
    }
    if (move.slots.empty())
        return false;
    HmInflateRect(&move.reach, kCullMargin, kCullMargin);
    HmOffsetRect(&move.reach, x, y);
    return true;
}

const HmRECT* CHmAppCore::HeldDragMeasure(const CHmPart& part, int ox, int oy, double zoom, int flags)
{
    if (!m_bDragMeasuresOn || !m_pProject || !m_pProject->GetFloor() || !IsDraggingSelection())
        return nullptr;
    // What moves is measured where it is now.
    if ((part.m_bSelected && (part.m_nLocked & 1) == 0) || IsTempDimensionLine(part))
        return nullptr;
    const int slot = SlotOf(*m_pProject->GetFloor(), part);
    SHmDragMeasures& kept = m_DragMeasures;
    if (slot < 0 || kept.serial != m_nSelectionDragSerial || kept.zoom != zoom || kept.ox != ox || kept.oy != oy ||
        kept.flags != flags || static_cast<size_t>(slot) >= kept.known.size() || !kept.known[static_cast<size_t>(slot)])
        return nullptr;
    return &kept.rects[static_cast<size_t>(slot)];
}

void CHmAppCore::HoldDragMeasure(const CHmPart& part, int ox, int oy, double zoom, int flags, const HmRECT& rect)
{
    if (!m_bDragMeasuresOn || !m_pProject || !m_pProject->GetFloor() || !IsDraggingSelection())
        return;
    if ((part.m_bSelected && (part.m_nLocked & 1) == 0) || IsTempDimensionLine(part))
        return;
    const CHmFloor& floor = *m_pProject->GetFloor();
    const int slot = SlotOf(floor, part);
    if (slot < 0)
        return;
    SHmDragMeasures& kept = m_DragMeasures;
    if (kept.serial != m_nSelectionDragSerial || kept.zoom != zoom || kept.ox != ox || kept.oy != oy ||
        kept.flags != flags)
        kept = SHmDragMeasures{m_nSelectionDragSerial, zoom, ox, oy, flags, {}, {}};
    kept.rects.resize(floor.m_Parts.size());
    kept.known.resize(floor.m_Parts.size(), 0);
    kept.rects[static_cast<size_t>(slot)] = rect;
    kept.known[static_cast<size_t>(slot)] = 1;
}
