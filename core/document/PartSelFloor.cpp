// The selection handles as they meet a floor: collecting the handles of the
// floor's selected objects, and one move of a handle drag on the floor.

#include "objects/PartSel.h"

#include "document/Floor.h"
#include "foundation/CoreState.h"

void CHmPartSelection::Collect(CHmFloor* floor, double zoom)
{
    Clear();
    if (!floor)
        return;
    const bool sideEditorActive = HM_GetCoreState()->IsSideEditorActive();
    // Every zoom walks all of a floor's objects for the few selected. They
    // lie some 1,800 bytes apart, and the two fields read on two cache lines
    // of each: the lines of the objects a little ahead are asked for at
    // once, not one after another as each is reached.
    constexpr int kAhead = 32;
    const int count = floor->GetPartCount();
    for (int i = 0; i < count; ++i)
    {
        if (i + kAhead < count)
        {
            const CHmPart* ahead = floor->SafeGetPart(i + kAhead);
            __builtin_prefetch(&ahead->m_bUsed);
            __builtin_prefetch(&ahead->m_bSelected);
        }
        CHmPart* part = floor->SafeGetPart(i);
        if (!part || !part->m_bUsed || !part->m_bSelected)
            continue;
        AddPartSymbols(part, i, zoom, sideEditorActive);
        ++m_nOwnerCount;
    }
}

bool CHmPartSelection::OnMouseMove(CHmFloor* floor, double x, double y, double zoom, unsigned flags,
                                   EHmEventSource source, HmRECT* dirty)
{
    if (!floor || !m_bResizing)
        return false;
    const CHmSelSymbol* symbol = GetResizingSymbol();
    if (!symbol)
        return false;
    const int owner = symbol->m_nOwner;
    CHmPart* part = floor->SafeGetPart(owner);
    if (!part)
        return false;
    CHmCoreState* core = HM_GetCoreState();
    core->AddObjectToDirtyRect(dirty, part, true);
    if (!MouseMovePart(symbol->m_nCode, symbol->m_dAngle, part, x, y, zoom, flags, source))
        return false;
    part->SnapToWall(&floor->m_Walls, part->m_dPosX, part->m_dPosY, false, true, false);
    part->InvalidateCache();
    UpdateSymbol(part, owner, zoom);
    core->AddObjectToDirtyRect(dirty, part, false);
    return true;
}
