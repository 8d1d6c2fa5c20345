// Plan drawing of one wall through the drawing context.

#include "walls/Walls.h"

#include <algorithm>

#include "foundation/CoreState.h"
#include "graphics/ADrawingDC.h"

namespace
{
constexpr unsigned kPenNone = 5;
constexpr unsigned kPenSolid = 0;
constexpr unsigned kPenDash = 1;
constexpr unsigned kPenDot = 2;
constexpr unsigned kPenDashDot = 3;
constexpr unsigned kBrushHollow = 1;
constexpr unsigned kBrushHatched = 2;

bool IsNoColour(unsigned colour)
{
    return (colour >> 24) == 0xEFu;
}

unsigned char ClampAlpha(int alpha)
{
    return static_cast<unsigned char>(std::clamp(alpha, 0, 255));
}
} // namespace

void CHmWall::GetCachedRect(HmPOINT pts[6], double offX, double offY, double zoom) const
{
    for (int k = 0; k < 6; ++k)
    {
        pts[k].x = HmRoundToDevice(m_Pt[k].x * zoom + offX);
        pts[k].y = HmRoundToDevice(m_Pt[k].y * zoom + offY);
    }
}

void CHmWall::Draw(CHmDC* dc, unsigned fillColour, unsigned lineColour, int alpha, int offX, int offY,
                   double zoom) const
{
    if (!dc)
        return;
    if (!m_SubWalls.empty())
    {
        for (const CHmWall& sub : m_SubWalls)
            sub.Draw(dc, fillColour, lineColour, alpha, offX, offY, zoom);
        return;
    }

    HmPOINT pts[6];
    GetCachedRect(pts, offX, offY, zoom);
    const unsigned char a = ClampAlpha(alpha);

    const unsigned fill = m_nFillStyle;
    if (fill != HmFillSolid)
    {
        if (fill == HmFillNone)
            dc->SelectBrush(kBrushHollow, fillColour, 0, a);
        else
            dc->SelectBrush(kBrushHatched, fillColour, static_cast<int>(std::min(fill - 2u, 5u)), a);
        dc->SelectPen(kPenNone, 0, fillColour, a);
        if (fill != HmFillNone && m_bVisible)
            dc->Polygon(pts, 6);
        dc->SelectOldBrush();
        dc->SelectOldPen();
    }
    else if (alpha >= 255)
    {
        if (m_bVisible)
            dc->Polygon(pts, 6);
    }
    else
    {
        dc->SelectPen(kPenNone, 0, fillColour, a);
        if (m_bVisible)
            dc->Polygon(pts, 6);
        dc->SelectOldPen();
    }

    bool penSelected = false;
    if (m_nLineStyle != LINE_SOLID)
    {
        unsigned style = kPenSolid;
        if (m_nLineStyle == LINE_DOTTED)
            style = (HM_FindCoreState() && HM_FindCoreState()->m_bPrinting) ? kPenDash : kPenDot;
        else if (m_nLineStyle == LINE_DASH_DOT)
            style = kPenDashDot;
        dc->SelectPen(style, 1, IsNoColour(lineColour) ? fillColour : lineColour, a);
        penSelected = true;
    }
    else if (!IsNoColour(lineColour) && lineColour != fillColour)
    {
        dc->SelectPen(kPenSolid, 1, lineColour, a);
        penSelected = true;
    }

    HmPOINT ends[12] = {pts[1], pts[2], pts[4], pts[5]};
    int lines = 2;
    auto add = [&](const HmPOINT& a, const HmPOINT& b) {
        ends[2 * lines] = a;
        ends[2 * lines + 1] = b;
        ++lines;
    };
    if (m_bVisible)
    {
        // The caps vanish where a neighbour joins.
        if (!IsJointSet(JOINT_A_START))
            add(pts[0], pts[1]);
        if (!IsJointSet(JOINT_A_END))
            add(pts[2], pts[3]);
        if (!IsJointSet(JOINT_B_END))
            add(pts[3], pts[4]);
        if (!IsJointSet(JOINT_B_START))
            add(pts[5], pts[0]);
    }
    dc->Lines(ends, lines);
    if (penSelected)
        dc->SelectOldPen();
}

void CHmWall::DrawSelectionAround(CHmDC* dc, int offX, int offY, double zoom) const
{
    if (!dc)
        return;
    if (!m_SubWalls.empty())
    {
        for (const CHmWall& sub : m_SubWalls)
        {
            HmPOINT pts[6];
            sub.GetCachedRect(pts, offX, offY, zoom);
            dc->Line(pts[1], pts[2]);
            dc->Line(pts[4], pts[5]);
        }
        return;
    }
    HmPOINT pts[7];
    GetCachedRect(pts, offX, offY, zoom);
    pts[6] = pts[0];
    dc->Polyline(pts, 7);
}
