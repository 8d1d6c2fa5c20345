// The drawing routine of a wall opening that takes its colours from a floor;
// graphics cannot see the floor, so its body lives here.

#include "document/Floor.h"
#include "graphics/GdiMinus.h"

void GMDrawWallOpeningRect(CHmDC& dc, HmPOINT* quad, unsigned colour, int keepPen, CHmFloor* floor)
{
    if (!floor)
    {
        GMDrawWallOpeningRectColors(dc, quad, colour, keepPen, false, 0, 0);
        return;
    }
    // A contour with "no colour" bits falls back to the wall colour; the face
    // takes the colour of the floor surface (white when it has none).
    const unsigned contour =
        (floor->m_nWallsContour & 0xEF000000u) ? floor->m_nWallsColor : floor->m_nWallsContour;
    unsigned face = floor->m_FloorAppear.m_Material1.m_nColor;
    if ((face & 0xFF000000u) == 0xEF000000u)
        face = 0xFFFFFF;
    GMDrawWallOpeningRectColors(dc, quad, colour, keepPen, true, contour, face & 0xFFFFFFu);
}
