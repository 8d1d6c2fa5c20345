// The keys and nudges the plan editors share: the two closing keys, the
// arrow-key step and the travel that starts a drag.

#include <cmath>

#include "app/AppCore.h"
#include "app/PlanInput.h"
#include "editors/SpecialEditorInterface.h"
#include "graphics/SelSymbol.h"

bool CHmAppCore::CloseEditorByKey(EHmKey key, unsigned flags)
{
    const bool idle = m_nInterActionState == HmInterAction_None;
    if (key == HmKey_Escape)
    {
        // The close asks before changes are lost; No keeps the editor.
        if (idle)
            DeactivateActiveEditor(true, false);
        return true;
    }
    if (key == HmKey_Enter && (flags & 2))
    {
        if (idle)
            DeactivateActiveEditor(false, false);
        return true;
    }
    return false;
}

CHmDPoint CHmAppCore::EditorArrowOffset(EHmKey key, unsigned flags) const
{
    double step = m_dRoundingZoom > 0.0 ? 1.0 / m_dRoundingZoom : 1.0;
    if (flags & 1)
        step *= 5.0;
    switch (key)
    {
    case HmKey_Left: return CHmDPoint(-step, 0.0);
    case HmKey_Right: return CHmDPoint(step, 0.0);
    case HmKey_Up: return CHmDPoint(0.0, -step);
    case HmKey_Down: return CHmDPoint(0.0, step);
    default: return CHmDPoint(0.0, 0.0);
    }
}

bool CHmAppCore::IsDragStarted(const CHmDPoint& press, double x, double y)
{
    return std::hypot(x - press.x, y - press.y) >= CHmHitDist::ResizeMin();
}
