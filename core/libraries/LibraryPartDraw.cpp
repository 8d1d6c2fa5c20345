// The built-in library drawings of CHmPart. The drawings of the built-in
// objects themselves are not here yet: every id answers "no drawing", so the
// callers fall back to the object's library shape or box. Payloads draw
// their objects already.

#include "foundation/Angles.h"
#include "graphics/ADrawingDC.h"
#include "objects/Parts.h"

bool CHmPart::LibDrawPart(CHmDC* dc, int, int, int dx, int dy, double zoom, int flags)
{
    if (!m_pPayload)
        return false;
    CHmDPoint corners[4];
    GetCachedRect(dx, dy, zoom, corners);
    const bool fill = m_bFrontColorEnable && !((flags & HM_DRAW_BLACK_WHITE) && dc->m_nColorMode == CHmDC::ColorModeGray);
    return m_pPayload->DrawPart(this, dc, m_CachedDevCorners, corners, fill);
}

bool CHmPart::LibDrawPartSide(CHmDC* dc, int libId, int side, int unit, int flags, double x, double y, double zoom)
{
    const int turned = TurnSide(side);
    GetCachedRect(x, y, zoom);
    HmPOINT quad[4];
    for (int i = 0; i < 4; ++i)
        quad[i] = m_CachedDevCorners[i];
    const bool fill = m_bFrontColorEnable && !((flags & HM_DRAW_BLACK_WHITE) && dc->m_nColorMode == CHmDC::ColorModeGray);
    if (m_pPayload && m_pPayload->DrawPartSide(this, dc, static_cast<EHmObjSide>(turned), unit, quad, fill, true, flags))
        return true;
    return LibDrawPartSide_low(dc, m_bWrl3dAsBillboard ? 276 : libId, turned, quad, fill, true);
}

bool CHmPart::LibDrawPartSide_low(CHmDC*, int, int, HmPOINT*, bool, bool)
{
    return false;
}
