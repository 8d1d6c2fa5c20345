/*
 * Draws stairs and stair banisters in plan, in elevation and as a preview. Shapes are worked out
 * as fractions u and v of a four-corner device quad, and QuadPoint turns them into pixels, so the
 * drawing code does not depend on where the quad lies. Each preview builds an upright quad of its
 * own, has its class's DrawPartSide draw the front view into it and then adds the size texts.
 * Selected pens and brushes are undone in pairs, so a new early return must not fall between the
 * two halves of a pair.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/CoreState.h"
#include "foundation/UserNumbers.h"
#include "graphics/ADrawingDC.h"
#include "graphics/GdiMinus.h"
#include "objects/PartPayloadStairs.h"
#include "objects/Parts.h"
#include "objects/PartsDrawSupport.h"

using namespace hm_partdraw;

namespace
{
// Two decimals, as the size texts need. Anything under 0.005 becomes 0, which the previews test
// for before they let DrawStepSymbol divide by it.
double Round2(double v)
{
    return std::round(v * 100.0) / 100.0;
}

// A path through quad fractions, stroked and filled with the current pen and brush.
void QuadPath(CHmDC& dc, const HmPOINT* q, const std::vector<SUV>& uv)
{
    if (uv.empty())
        return;
    // Nothing here closes the path, so a list has to end on its first point; the step profiles do
    // so with {0, 0}.
    dc.BeginPath();
    dc.MoveTo(QuadPoint(q, uv[0].u, uv[0].v));
    for (const SUV& p : uv)
        dc.LineTo(QuadPoint(q, p.u, p.v));
    dc.EndPath();
    dc.StrokeAndFillPath();
}

// Unlike for QuadPath, the lists passed here do not repeat their first point at the end.
void QuadPolygonV(CHmDC& dc, const HmPOINT* q, const std::vector<SUV>& uv)
{
    std::vector<HmPOINT> pts;
    for (const SUV& p : uv)
        pts.push_back(QuadPoint(q, p.u, p.v));
    dc.Polygon(pts.data(), static_cast<int>(pts.size()));
}

// Mirrors u when the view is seen from the other side.
std::vector<SUV> Mirrored(std::vector<SUV> uv, bool mirror)
{
    // A point at u = 0.2 moves to 0.8 while v stays. The list is a copy, so the caller's points
    // are untouched.
    if (mirror)
        for (SUV& p : uv)
            p.u = 1.0 - p.u;
    return uv;
}

// The preview's corners: bottom right first, as the side views expect.
void PreviewCorners(HmPOINT c[4], int left, int top, int dw, int dh)
{
    c[0] = {left + dw, top + dh};
    c[1] = {left, top + dh};
    c[2] = {left, top};
    c[3] = {left + dw, top};
}

// Leaves one brush and one pen selected; the caller has to undo both at its end.
void SelectPreviewPenAndBrush(CHmDC& dc, const CHmPart& part)
{
    const unsigned fill = part.GetFillColor();
    dc.SelectBrush(HmIsNoColor(fill) ? 1 : 0, fill);
    dc.SelectPen(0, 0, part.m_clLineColor, 255);
}

// The step triangle of a preview with its two size texts.
void DrawStepSymbol(CHmDC& dc, double d, double e, const CHmString& depthText, const CHmString& riseText,
                    int areaW, int areaH, int depthLeft, int depthRightExtra, int riseRightExtra)
{
    // The box goes in as a limit and is read back as the size of the rise text. The margins X and
    // Z are built on that size, so this call must come first. They hold 24 pixels of border, the
    // text and a gap of 4.
    HmRECT m{24, 24, areaW, areaH};
    dc.DrawText(riseText, m, 1056, 0, false);
    const int tw = m.right - m.left, th = m.bottom - m.top;
    const int X = th + 28, Z = tw + 28;
    // One scale for both legs keeps the step's true proportions; d and e must be above 0. With a
    // 200 x 150 area, X = 44, Z = 68, d = 33 and e = 20, the limits are 5.3 and 4, so k = 4, B =
    // 124 and R = 200.
    const double k = std::min((areaH - X) / e, (areaW - Z) / d);
    const int B = X + static_cast<int>(std::floor(e * k)), R = Z + static_cast<int>(std::floor(k * d));
    // The right angle is the middle point. The area is filled under a temporary pen, then Polyline
    // strokes only the two legs with the former pen and leaves the slope without a line.
    const HmPOINT tri[3] = {{Z, B}, {Z, X}, {R, X}};
    dc.SelectPen(5, 0, 0);
    dc.Polygon(tri, 3);
    dc.SelectOldPen();
    dc.Polyline(tri, 3);
    // depthLeft < 0: the depth text starts at the triangle; else that far right of the rise text.
    HmRECT depthBox{depthLeft < 0 ? Z : tw + depthLeft, 24, R + depthRightExtra, th + 24};
    dc.DrawText(depthText, depthBox, 289, 0, false);
    HmRECT riseBox{24, X, tw + 24 + riseRightExtra, B};
    dc.DrawText(riseText, riseBox, 292, 0, false);
}
} // namespace

bool CHmStairsPayload::DrawPart(CHmPart* part, CHmDC* dc, HmPOINT* q, CHmDPoint*, bool fill)
{
    // m_nSteps is public and may be set without the clamp in LoadFromString, and n is a divisor
    // below.
    const int n = std::max(1, m_nSteps);
    if (fill)
        dc->SelectBrush(0, part->GetFrontColor(), 0, 255);
    dc->Polygon(q, 4);
    // The step lines in one batch: the context strokes each as on its own.
    if (n > 1)
    {
        // Two ends for each inner line: n = 4 gives six points, for lines at u = 0.25, 0.5 and
        // 0.75. The outer edges are already part of the polygon.
        std::vector<HmPOINT> ends(static_cast<size_t>(2 * (n - 1)));
        for (int k = 1; k < n; ++k)
        {
            const double u = static_cast<double>(k) / n;
            ends[static_cast<size_t>(2 * k - 2)] = QuadPoint(q, u, 0);
            ends[static_cast<size_t>(2 * k - 1)] = QuadPoint(q, u, 1);
        }
        dc->Lines(ends.data(), n - 1);
    }
    // Half the breadth of the arrow head, in whole percent of the object's depth, so that it
    // measures about a fifteenth of the width at any depth. Width 300 and depth 100 give 20, a
    // head from v = 0.3 to 0.7. Zero depth gives a flat head instead of a division by zero.
    const int c = part->m_dHeight != 0.0 ? static_cast<int>(part->m_dWidth / 15.0 * 100.0 / part->m_dHeight) : 0;
    // The outline runs along the shaft to the tip at u = 15/16, round the head and back along the
    // same shaft.
    QuadPolygon(*dc, q, {{1 / 16.0, 0.5}, {15 / 16.0, 0.5}, {8 / 9.0, 0.5 + c / 100.0}, {8 / 9.0, 0.5 - c / 100.0},
                         {15 / 16.0, 0.5}, {1 / 16.0, 0.5}});
    if (fill)
        dc->SelectOldBrush();
    // Sub-type 3 has side pieces, drawn as strips of 1/30 of the depth along both edges. The front
    // brush is already released, so they take the brush the caller selected.
    if (part->m_nSubType == 3)
    {
        QuadRect(*dc, q, 0, 0, 1, 1 / 30.0);
        QuadRect(*dc, q, 0, 29 / 30.0, 1, 1);
    }
    return true;
}

bool CHmStairsPayload::DrawPartSide(CHmPart* part, CHmDC* dc, EHmObjSide side, int, HmPOINT* q, bool fill, bool,
                                    int)
{
    const int sub = part->m_nSubType;
    if (sub < 0 || sub > 3)
        return false;
    const int n = std::max(1, m_nSteps);
    const double step = 1.0 / n;
    // Runs a drawing step under the front colour if filling is wanted, and keeps the select and
    // its undo together.
    auto withFront = [&](auto draw) {
        if (fill)
            dc->SelectBrush(0, part->GetFrontColor());
        draw();
        if (fill)
            dc->SelectOldBrush();
    };
    if (sub <= 1)
    {
        if (side == HmObjSideBack || side == HmObjSideFront)
        {
            // The profile climbs one riser and then follows one tread at a time. For n = 2 it
            // passes (0, 0.5), (0.5, 0.5), (0.5, 1) and (1, 1).
            std::vector<SUV> uv{{0, 0}};
            for (int i = 0; i < n; ++i)
            {
                uv.push_back({i * step, (i + 1) * step});
                uv.push_back({(i + 1) * step, (i + 1) * step});
            }
            // Sub-type 0 is solid down to the floor. Sub-type 1 has a sloping underside: for n = 4
            // it runs from (1, 0.75) to (0.25, 0).
            if (sub == 0)
                uv.insert(uv.end(), {{1, 0}, {0, 0}});
            else
                uv.insert(uv.end(), {{1, (n - 1) * step}, {step, 0}, {0, 0}});
            QuadPath(*dc, q, Mirrored(uv, side == HmObjSideFront));
        }
        else if (side == HmObjSideLeft)
        {
            // From the left the risers are in view, one line at the top of each step but the last;
            // the right side shows a plain face.
            withFront([&] { dc->Polygon(q, 4); });
            for (int k = 1; k < n; ++k)
                QuadLine(*dc, q, 0, k * step, 1, k * step);
        }
        else
            dc->Polygon(q, 4);
        return true;
    }
    // Lower face of tread i, which is four tenths of a step thick. With n = 10 the first tread
    // reaches from 0.06 to 0.1.
    auto tread = [&](int i) { return (10.0 * (i + 1) - 4.0) / (10.0 * n); };
    if (side == HmObjSideBack || side == HmObjSideFront)
    {
        const bool mirror = side == HmObjSideFront;
        if (sub == 3 && n > 1)
        {
            // The side piece is a sloping band, drawn before the treads so that they lie over it.
            // For n = 10, m is 25 and the band's lower edge runs from (0.04, 0) to (1, 0.96). With
            // a single step it would cover most of the view, hence the test on n.
            const int m = (10 * n) / 4;
            QuadPolygonV(*dc, q, Mirrored({{0, step}, {0, 0}, {1.0 / m, 0}, {1, 1 - 4.0 / (10 * n)}, {1, 1},
                                           {1 - step, 1}}, mirror));
        }
        withFront([&] {
            for (int i = 0; i < n; ++i)
                QuadPolygonV(*dc, q, Mirrored({{i * step, tread(i)}, {i * step, (i + 1) * step},
                                               {(i + 1) * step, (i + 1) * step}, {(i + 1) * step, tread(i)}},
                                              mirror));
        });
        return true;
    }
    withFront([&] {
        for (int i = 0; i < n; ++i)
            QuadRect(*dc, q, 0, tread(i), 1, (i + 1) * step);
    });
    if (sub == 3)
    {
        QuadRect(*dc, q, 0, 0, 1 / 30.0, 1);
        QuadRect(*dc, q, 29 / 30.0, 0, 1, 1);
    }
    return true;
}

void CHmStairsPayload::DrawObjectPreview(CHmPart* part, CHmDC* dc, int w, int h)
{
    // Both sizes are divisors below; written this way the test also turns away NaN.
    if (!(part->m_dZHeight > 0.0) || !(part->m_dWidth > 0.0))
        return;
    const int n = std::max(1, m_nSteps);
    SelectPreviewPenAndBrush(*dc, *part);
    // Leaves 12 pixels free on each side. In 424 x 224 pixels, an object 200 wide and 100 high
    // gets s = 2, so 400 x 200 pixels starting at (12, 12).
    const double s = std::min((h - 24) / part->m_dZHeight, (w - 24) / part->m_dWidth);
    const int dw = static_cast<int>(std::floor(part->m_dWidth * s + 0.5));
    const int dh = static_cast<int>(std::floor(part->m_dZHeight * s + 0.5));
    HmPOINT c[4];
    PreviewCorners(c, (w - dw) / 2, (h - dh) / 2, dw, dh);
    const int unit = HM_GetCoreState()->GetUnitSettings().nUnit;
    DrawPartSide(part, dc, HmObjSideFront, unit, c, part->m_bFrontColorEnable, false, 0);
    // Depth and rise of one step: width 200, height 100 and 10 steps give 20 and 10.
    const double d = Round2(part->m_dWidth / n), e = Round2(part->m_dZHeight / n);
    if (d > 0.0 && e > 0.0)
        DrawStepSymbol(*dc, d, e, HM_DblFormat(d, eHmDblInchesGlyphs, true), HM_DblFormat(e, eHmDblInchesGlyphs, true),
                       w / 2, h / 2, -1, 0, 0);
    dc->SelectOldPen();
    dc->SelectOldBrush();
}

bool CHmBanisterStairsPayload::DrawPart(CHmPart* part, CHmDC* dc, HmPOINT* q, CHmDPoint*, bool fill)
{
    if (fill)
        dc->SelectBrush(0, part->GetFrontColor());
    dc->Polygon(q, 4);
    if (fill)
        dc->SelectOldBrush();
    dc->SelectPen(0, 1, dc->GetCurrentPenColor(), 100);
    dc->SelectBrush(1, 0);
    const int n = m_nSteps;
    // The depth as a share of the width. A baluster is b / 2 wide in u and half the quad in v,
    // which makes it a circle in object units. Width 100 and depth 10 give b = 0.1; five balusters
    // then start at 0.025, 0.25 and so on up to 0.925, with equal margins at both ends.
    const double b = part->m_dWidth != 0.0 ? part->m_dHeight / part->m_dWidth : 0.0;
    for (int i = 0; i < n; ++i)
    {
        // One baluster stands in the middle; more spread from end to end.
        const double x = n == 1 ? 0.5 - b / 4.0 : (1.0 - b) / (n - 1) * i + b / 4.0;
        HmPOINT e[4] = {QuadPoint(q, x, 0.25), QuadPoint(q, x, 0.75), QuadPoint(q, x + b / 2, 0.75),
                        QuadPoint(q, x + b / 2, 0.25)};
        GMDrawEllipse(*dc, e);
    }
    dc->SelectOldBrush();
    dc->SelectOldPen();
    return true;
}

bool CHmBanisterStairsPayload::DrawPartSide(CHmPart* part, CHmDC* dc, EHmObjSide side, int, HmPOINT* q, bool fill,
                                            bool sideCoords, int)
{
    // An end view is left undrawn and reported as such.
    if (side == HmObjSideLeft || side == HmObjSideRight)
        return false;
    // sideCoords tells which of the object's two sizes is the vertical one in this view; the other
    // is its depth.
    const double D = sideCoords ? part->m_dZHeight : part->m_dHeight;
    const double V = sideCoords ? part->m_dHeight : part->m_dZHeight;
    const double W = part->m_dWidth;
    if (!(W > 0.0) || !(V > 0.0))
        return false;
    // l is the depth as a share of the width, t the rail's thickness, twice the depth, as a share
    // of the height.
    const double r = m_dRailRatio, l = D / W, t = 2 * D / V;
    const bool mirror = side == HmObjSideFront;
    const int n = m_nSteps;
    for (int i = 0; i < n; ++i)
    {
        const double x = n == 1 ? 0.5 - l / 4.0 : (1.0 - l) / (n - 1) * i + l / 4.0;
        // The feet climb evenly from 0 to 1 - r; a single baluster stands on the floor and avoids
        // dividing by n - 1 = 0.
        const double foot = n == 1 ? 0.0 : i * (1.0 - r) / (n - 1);
        // Ends the baluster on the middle line of the rail. With r = 0.5 and t = 0.1 that line
        // rises from 0.45 to 0.95.
        const double top = (r - t / 2) * (1 - x) + (1 - t / 2) * x;
        QuadPolygonV(*dc, q, Mirrored({{x, foot}, {x + l / 2, foot}, {x + l / 2, top}, {x, top}}, mirror));
    }
    if (fill)
        dc->SelectBrush(0, part->GetFrontColor());
    // Drawn last, so that the rail covers the baluster tops that reach into it.
    QuadPolygonV(*dc, q, Mirrored({{0, r}, {0, r - t}, {1, 1 - t}, {1, 1}}, mirror));
    if (fill)
        dc->SelectOldBrush();
    return true;
}

void CHmBanisterStairsPayload::DrawObjectPreview(CHmPart* part, CHmDC* dc, int w, int h)
{
    if (!(part->m_dZHeight > 0.0) || !(part->m_dWidth > 0.0))
        return;
    SelectPreviewPenAndBrush(*dc, *part);
    // As in DrawStepSymbol, the box is read back for the width of the text, which then narrows the
    // space for the drawing.
    HmRECT mb{0, 0, w / 3, h / 3};
    dc->DrawText("B", mb, 1056, 0, false);
    const int tb = mb.right - mb.left;
    const double s = std::min((h - 24) / part->m_dZHeight, (w - tb - 36) / part->m_dWidth);
    const int dh = static_cast<int>(std::floor(part->m_dZHeight * s + 0.5));
    const int dw = static_cast<int>(std::floor(part->m_dWidth * s + 0.5));
    const int a = (w - dw) / 2, left = tb + a + 12, top = (h - dh) / 2;
    HmPOINT c[4];
    PreviewCorners(c, left, top, dw, dh);
    const int unit = HM_GetCoreState()->GetUnitSettings().nUnit;
    DrawPartSide(part, dc, HmObjSideFront, unit, c, part->m_bFrontColorEnable, false, 0);
    const double r = m_dRailRatio;
    // Spans the height of the rail above the lowest foot: with r = 0.5 and dh = 140 the box covers
    // the lower 70 pixels.
    HmRECT bBox{a, top + static_cast<int>((1 - r) * dh), left, top + dh};
    dc->DrawText("B", bBox, 292, 0, false);
    dc->SelectPen(0, 1, 0);
    // The dimension line stands 6 pixels left of the drawing, with a short tick at each end.
    const int x = tb + a + 6;
    dc->Line(x, bBox.top, x, bBox.bottom);
    dc->Line(x - 4, bBox.top, x + 4, bBox.top);
    dc->Line(x - 4, bBox.bottom, x + 4, bBox.bottom);
    dc->SelectOldPen();
    if (m_nSteps > 1)
    {
        // Distance and rise from one baluster to the next, so n balusters have n - 1 gaps. Width
        // 200, height 100, r = 0.5 and five balusters give 50 and 12.5.
        const double d = Round2(part->m_dWidth / (m_nSteps - 1));
        const double e = Round2(part->m_dZHeight * (1 - r) / (m_nSteps - 1));
        // A level banister (ratio 1) has no rise and gets no step symbol.
        if (e > 0.001 && d > 0.0)
        {
            const CHmString label = "A = " + HM_DblFormat(e, eHmDblInchesGlyphs, true);
            DrawStepSymbol(*dc, d, e, HM_DblFormat(d, eHmDblInchesGlyphs, true), label, w / 3, h / 3, 8, 20, 20);
        }
    }
    dc->SelectOldPen();
    dc->SelectOldBrush();
}
