/*
 * Draws composite shapes through the calls of a drawing context and does the colour arithmetic
 * they need. Shapes fitted into a quadrilateral are described in fractions of its sides and mapped
 * to device points, so they turn and slant with it. Bezier polygons take their control points from
 * a stored list as far as it reaches and compute the others from neighbouring points; the
 * whole-shape and single-edge versions have to count that list alike to give the same curve.
 * Panels and backgrounds are built up in layers, so the order of their calls decides what stays
 * visible. Colours are words with red in the low byte.
 */
#include "graphics/GdiMinus.h"

#include "foundation/AppHelper.h"
#include "foundation/DPolygon.h"
#include "graphics/ADrawingDC.h"

#include <QPalette>

#include <cmath>

// g_bColorToGray is defined with the application core, which sets it while printing in grey.

namespace {

int RoundHalfAway(double v)
{
    // The cast cuts towards zero, so the half must carry the sign of the value: -2.7 becomes -3.2
    // and then -3, whereas adding 0.5 would give -2.
    return (int)(v < 0 ? v - 0.5 : v + 0.5);
}

// The point of a quadrilateral (its corners as doubles) at u / scale across
// and v / scale down, bilinear, rounded half away from zero.
HmPOINT QuadPoint(const CHmDPoint* q, int u, int v, int scale)
{
    CHmDPoint r;
    // The division is done in doubles; in whole numbers each fraction below 1 would become 0.
    DblGetPointInRect(r, q[0], q[1], q[2], q[3], (double)u / scale, (double)v / scale);
    return HmPOINT{RoundHalfAway(r.x), RoundHalfAway(r.y)};
}

void QuadCorners(const HmPOINT* quad, CHmDPoint* q)
{
    for (int i = 0; i < 4; ++i)
        q[i].Set(quad[i].x, quad[i].y);
}

HmPOINT QuadPoint(const HmPOINT* quad, int u, int v, int scale)
{
    CHmDPoint q[4];
    QuadCorners(quad, q);
    return QuadPoint(q, u, v, scale);
}

// The points on either side of an edge, each with the curve flag of the edge that links it to this
// one. They decide how a computed curve joins its neighbours.
struct SHmBezierEdgeNeighbours
{
    HmPOINT prev;
    bool prevFlag;
    HmPOINT next;
    bool nextFlag;
};

// Edge i runs from point i to point i + 1 and flags[i] tells whether it is curved. For an open
// line i must be at most n - 2, which both callers ensure; a larger one would read past the
// points.
SHmBezierEdgeNeighbours EdgeNeighbours(const HmPOINT* points, int n, const std::vector<bool>& flags, int i,
                                       bool open)
{
    SHmBezierEdgeNeighbours nb{};
    if (open)
    {
        if (i == 0)
        {
            // The first edge of an open line has nothing before it, so its own start stands in,
            // marked as not curved.
            nb.prev = points[i];
            nb.prevFlag = false;
        }
        else
        {
            nb.prev = points[i - 1];
            nb.prevFlag = flags[(std::size_t)(i - 1)];
        }
        if (i >= n - 2)
        {
            // Likewise the last edge uses its own end as the next point.
            nb.next = points[i + 1];
            nb.nextFlag = false;
        }
        else
        {
            nb.next = points[i + 2];
            nb.nextFlag = flags[(std::size_t)(i + 1)];
        }
    }
    else
    {
        // A closed shape wraps round. With four points, edge 0 has point 3 before it and point 2
        // after it, and edge 3 has points 2 and 1. Adding n avoids a negative remainder for edge
        // 0.
        const int p = (i - 1 + n) % n;
        nb.prev = points[p];
        nb.prevFlag = flags[(std::size_t)p];
        nb.next = points[(i + 2) % n];
        nb.nextFlag = flags[(std::size_t)((i + 1) % n)];
    }
    return nb;
}

// Control points of Bezier edge i: the stored pair at `pairIndex` when both of
// its points are in the array, otherwise the smooth pair from the neighbours.
void EdgeControls(HmPOINT out[2], const HmPOINT* points, int n, const std::vector<bool>& flags,
                  const HmPOINT* controls, unsigned long controlCount, unsigned long pairIndex, int i, bool open)
{
    // With four stored points, pair index 2 still fits (3 < 4), while index 4 falls through to the
    // computed pair. A short list therefore affects only the later curves.
    if (controls && pairIndex + 1 < controlCount)
    {
        out[0] = controls[pairIndex];
        out[1] = controls[pairIndex + 1];
        return;
    }
    const SHmBezierEdgeNeighbours nb = EdgeNeighbours(points, n, flags, i, open);
    // The remainder makes the last edge of a closed shape end at point 0.
    GetBezierControlPoint(out[0], out[1], nb.prev, points[i], points[(i + 1) % n], nb.next, nb.prevFlag,
                          nb.nextFlag);
}

} // namespace

void GMDrawEllipse(CHmDC& dc, HmPOINT* quad)
{
    // Thirteen points make four Bezier quarters: a start, then two controls and an end for each.
    // First and last are equal, which closes the outline. The values are thousandths of the sides;
    // 224 leaves a control arm of 276 out of the half side of 500, about 0.552, the usual factor
    // for a quarter circle.
    static const int uv[13][2] = {{0, 500},   {0, 224},    {224, 0},    {500, 0},    {776, 0},
                                  {1000, 224}, {1000, 500}, {1000, 776}, {776, 1000}, {500, 1000},
                                  {224, 1000}, {0, 776},    {0, 500}};
    // The corners are taken as doubles once for the thirteen points.
    CHmDPoint q[4];
    QuadCorners(quad, q);
    HmPOINT pts[13];
    for (int k = 0; k < 13; ++k)
        pts[k] = QuadPoint(q, uv[k][0], uv[k][1], 1000);
    dc.BezierOutline(pts, 13);
}

void GMDrawRoundRect(CHmDC& dc, HmPOINT* quad, bool large)
{
    // Percent of the sides: a and d are where the corner curves meet the straight parts, c and g
    // place their control points. The large form gives 16, 84, 4 and 96, so on a side 200 long the
    // curve begins 32 from the corner.
    const int a = large ? 16 : 8, d = 100 - a, c = large ? 4 : 2, g = 100 - c;
    auto L = [&](int u, int v) { return QuadPoint(quad, u, v, 100); };
    // Each side: the straight part's end, then the corner curve after it.
    const int sides[4][4][2] = {
        {{d, 0}, {g, 0}, {100, c}, {100, a}},
        {{100, d}, {100, g}, {g, 100}, {d, 100}},
        {{a, 100}, {c, 100}, {0, g}, {0, d}},
        {{0, a}, {0, c}, {c, 0}, {a, 0}},
    };
    // Lines and curves are gathered in one path, so the figure is filled and stroked as a whole.
    dc.BeginPath();
    HmPOINT p = L(a, 0);
    dc.MoveTo(p.x, p.y);
    for (const auto& side : sides)
    {
        p = L(side[0][0], side[0][1]);
        dc.LineTo(p.x, p.y);
        HmPOINT curve[3] = {L(side[1][0], side[1][1]), L(side[2][0], side[2][1]), L(side[3][0], side[3][1])};
        dc.PolyBezierTo(curve, 3);
    }
    dc.EndPath();
    dc.StrokeAndFillPath();
}

void GMDrawBezierPolygon(CHmDC& dc, HmPOINT* points, int n, const std::vector<bool>* flags, HmPOINT* controls,
                         unsigned long controlCount, bool open)
{
    if (!points || n <= 0)
        return;
    if (n == 1)
    {
        // A single point has no edge to stroke, so it is set as one pixel in the pen's colour.
        dc.SetPixelV(points[0].x, points[0].y, dc.GetCurrentPenColor());
        return;
    }
    // One flag is needed per edge: five points have four edges when open and five when closed.
    // With fewer flags the shape is drawn with straight edges throughout.
    const std::size_t needed = (std::size_t)(open ? n - 1 : n);
    if (!flags || flags->size() < needed)
    {
        if (open)
            dc.Polyline(points, n);
        else
            dc.Polygon(points, n);
        return;
    }
    dc.BeginPath();
    dc.MoveTo(points[0].x, points[0].y);
    // The stored list has two points for each curved edge and none for straight ones. With flags
    // 1, 0, 1 the third edge uses entries 2 and 3.
    unsigned long pairIndex = 0;
    const int edges = open ? n - 1 : n;
    for (int i = 0; i < edges; ++i)
    {
        const HmPOINT& end = points[(i + 1) % n];
        if (!(*flags)[(std::size_t)i])
        {
            dc.LineTo(end.x, end.y);
            continue;
        }
        HmPOINT curve[3];
        EdgeControls(curve, points, n, *flags, controls, controlCount, pairIndex, i, open);
        // Advances even when the pair was computed, so the count depends on the flags alone, as in
        // GMDrawBezierPolygonEdge.
        pairIndex += 2;
        curve[2] = end;
        dc.PolyBezierTo(curve, 3);
    }
    dc.EndPath();
    if (open)
    {
        // Filling goes with the stroke, so an open line selects a brush of its own for this call
        // and then puts the caller's back. A closed shape is filled with the brush the caller
        // selected.
        dc.SelectBrush(1, 0, 0, 255);
        dc.StrokeAndFillPath();
        dc.SelectOldBrush();
    }
    else
        dc.StrokeAndFillPath();
}

void GMDrawBezierPolygonEdge(CHmDC& dc, HmPOINT* points, int n, const std::vector<bool>* flags,
                             HmPOINT* controls, unsigned long controlCount, int index, bool open)
{
    if (!points || n <= 0 || index < 0 || index >= n)
        return;
    const HmPOINT& start = points[index];
    const HmPOINT& end = points[(index + 1) % n];
    dc.MoveTo(start.x, start.y);
    const std::size_t needed = (std::size_t)(open ? n - 1 : n);
    // Missing flags or an edge not marked as curved lead to a straight line, matching what the
    // whole-shape version draws for that edge.
    if (!flags || flags->size() < needed || (std::size_t)index >= flags->size() || !(*flags)[(std::size_t)index] ||
        (open && index >= n - 1))
    {
        dc.LineTo(end.x, end.y);
        return;
    }
    // Finds the edge's place in the control list by counting the curved edges before it: flags 1,
    // 1, 0, 1 and index 3 give 2, so its pair starts at entry 4.
    unsigned long before = 0;
    for (int k = 0; k < index; ++k)
        if ((*flags)[(std::size_t)k])
            ++before;
    HmPOINT curve[3];
    EdgeControls(curve, points, n, *flags, controls, controlCount, 2 * before, index, open);
    curve[2] = end;
    dc.PolyBezierTo(curve, 3);
}

void GMDrawBezierPolygon(CHmDC& dc, CHmDPolygon* polygon, double scale, int offsetX, int offsetY, bool open)
{
    if (!polygon)
        return;
    auto toDevice = [&](const CHmDPoint& p) {
        // Scaled first, then moved, so the offset is in device pixels: 10.3 at scale 2 and offset
        // 5 gives 26.1 with the half added, hence 26.
        return HmPOINT{(int)(p.x * scale + offsetX + 0.5), (int)(p.y * scale + offsetY + 0.5)};
    };
    std::vector<HmPOINT> points;
    points.reserve(polygon->m_Points.size());
    for (const CHmDPoint& p : polygon->m_Points)
        points.push_back(toDevice(p));
    std::vector<HmPOINT> controls;
    controls.reserve(polygon->m_BezierControlPoints.size());
    for (const CHmDPoint& p : polygon->m_BezierControlPoints)
        controls.push_back(toDevice(p));
    // Without flags a null pointer is passed, which selects the straight-edged drawing. The two
    // local vectors must outlive the call, as only pointers into them are handed over.
    const std::vector<bool>* flags = polygon->m_Bezier.empty() ? nullptr : &polygon->m_Bezier;
    GMDrawBezierPolygon(dc, points.data(), (int)points.size(), flags, controls.empty() ? nullptr : controls.data(),
                        (unsigned long)controls.size(), open);
}

void GMDrawScaledRect(CHmDC& dc, double offsetX, double offsetY, double scaleX, double scaleY, double left,
                      double top, double right, double bottom)
{
    // Sorted before scaling, so that the extra pixel below is added to the larger coordinate.
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    left = left * scaleX + offsetX;
    // Right and bottom get one pixel more: 0 to 10 at scale 2 and offset 5 becomes 5 to 26.
    // GMDrawScaledLine adds none and would end at 25.
    right = right * scaleX + offsetX + 1;
    top = top * scaleY + offsetY;
    bottom = bottom * scaleY + offsetY + 1;
    dc.Rectangle((int)(left + 0.5), (int)(top + 0.5), (int)(right + 0.5), (int)(bottom + 0.5));
}

void GMDrawScaledLine(CHmDC& dc, double offsetX, double offsetY, double scaleX, double scaleY, double x1,
                      double y1, double x2, double y2)
{
    x1 = x1 * scaleX + offsetX;
    x2 = x2 * scaleX + offsetX;
    y1 = y1 * scaleY + offsetY;
    y2 = y2 * scaleY + offsetY;
    dc.Line((int)(x1 + 0.5), (int)(y1 + 0.5), (int)(x2 + 0.5), (int)(y2 + 0.5));
}

int GMGetIntensity(unsigned colour)
{
    const double r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    // The weights add up to 1, which keeps the result within a byte. The fraction is cut off: pure
    // red gives 76.5 and so 76.
    return (int)(0.3 * r + 0.59 * g + 0.11 * b);
}

unsigned GMC2G(unsigned colour)
{
    if (!g_bColorToGray)
        return colour;
    const unsigned i = (unsigned)GMGetIntensity(colour) & 0xFF;
    // The multiplication copies the grey into all three channels: 76 (0x4C) becomes 0x4C4C4C.
    return i * 0x010101u;
}

void GMSplitColor(unsigned colour, float& r, float& g, float& b)
{
    r = (float)((colour & 0xFF) / 255.0);
    g = (float)(((colour >> 8) & 0xFF) / 255.0);
    b = (float)(((colour >> 16) & 0xFF) / 255.0);
}

// Mixes channel by channel, with f as the share of c2 from 0 to 1. Channels 100 and 200 with f =
// 0.25 give 125; fractions are cut off and the top byte of the result is 0.
unsigned GMCombineColors(unsigned c1, unsigned c2, double f)
{
    unsigned result = 0;
    for (int shift = 0; shift < 24; shift += 8)
    {
        const double a = (c1 >> shift) & 0xFF, b = (c2 >> shift) & 0xFF;
        result |= ((unsigned)(int)(a * (1 - f) + b * f) & 0xFF) << shift;
    }
    return result;
}

void GMDrawWallOpeningRectColors(CHmDC& dc, HmPOINT* quad, unsigned colour, int keepPen, bool haveFloor,
                                 unsigned floorContour, unsigned floorFill)
{
    // Without a floor the opening is white and both pairs of sides take the given colour.
    unsigned fill = 0xFFFFFF, contour = colour;
    if (haveFloor)
    {
        if (dc.m_nColorMode != CHmDC::ColorModeGray)
        {
            contour = floorContour;
            fill = floorFill;
        }
        // Done after the contour was set, so in grey mode the contour keeps the unmixed colour.
        // The faces move 70 percent towards the fill: black over white becomes 178 in each
        // channel.
        colour = GMCombineColors(colour, fill, 0.7);
    }
    // The outline has the colour of the fill, so the polygon blanks the whole opening, edges
    // included, before the sides are drawn over it.
    dc.SelectPen(0, 1, fill);
    dc.SelectBrush(0, fill);
    dc.Polygon(quad, 4);
    dc.SelectOldBrush();
    dc.SelectOldPen();
    // The jambs in the contour, then the faces in the opening's colour; one
    // batch each (the context strokes each line of a batch as on its own), one
    // batch for all four when both pens are the same.
    const HmPOINT jambs[4] = {quad[1], quad[2], quad[3], quad[0]};
    // Two points in a row make one line: the jambs are sides 1-2 and 3-0, the faces 0-1 and 2-3,
    // together the full outline.
    const HmPOINT faces[4] = {quad[0], quad[1], quad[2], quad[3]};
    dc.SelectPen(0, 1, contour);
    if (!keepPen && contour == colour)
    {
        const HmPOINT all[8] = {jambs[0], jambs[1], jambs[2], jambs[3], faces[0], faces[1], faces[2], faces[3]};
        dc.Lines(all, 4);
        dc.SelectOldPen();
        return;
    }
    dc.Lines(jambs, 2);
    dc.SelectOldPen();
    if (keepPen)
    {
        // The contour pen has been put back by now, so the faces are drawn with the pen the caller
        // had selected.
        dc.Lines(faces, 2);
        return;
    }
    dc.SelectPen(0, 1, colour);
    dc.Lines(faces, 2);
    dc.SelectOldPen();
}

// GMDrawWallOpeningRect reads the floor: document/WallOpeningFloor.cpp.

unsigned GMGetSysColor(int index)
{
    if (g_pAppHelper)
        return g_pAppHelper->GetGuiSysColor(index);
    // Used while there is no application helper: white for index 5, light grey for 15 and black
    // for the rest.
    return index == 5 ? 0xFFFFFFu : index == 15 ? 0xC0C0C0u : 0u;
}

void GMDrawGradientBackground(CHmDC& dc, int w, int h, HmRECT* box, bool rounded, bool framed)
{
    const HmRECT area = box ? *box : HmRECT{0, 0, w, h};
    // The old setting is kept because it must be restored after the rows are drawn.
    const bool smoothing = dc.EnableSmoothing(false);
    const unsigned face = GMGetSysColor(15);
    if (framed)
        dc.SelectPen(0, 1, face);
    else
        dc.SelectPen(5, 1, face);
    dc.SelectBrush(0, face);
    dc.Rectangle(area.left, area.top, area.right, area.bottom);
    dc.SelectOldBrush();
    dc.SelectOldPen();

    const int height = area.bottom - area.top;
    // The number of rows that share one grey. Heights of 200 and of 600 (step 12) both come to 50
    // levels.
    const int step = height <= 200 ? 4 : std::max(1, height / 50);
    // A frame keeps the first and last row free of the gradient.
    const int first = area.top + (framed ? 1 : 0), last = area.bottom - (framed ? 1 : 0);
    for (int y = first; y < last; ++y)
    {
        int inset = framed ? 1 : 0;
        if (area.left < 1 && rounded)
        {
            // Rows 0 to 3 are shortened by 3, 2, 1 and 0 pixels at each end, and the last three by
            // 1, 2 and 3, to follow the round corners. This replaces the frame's inset of 1.
            if (y >= 0 && y <= 3)
                inset = 3 - y;
            else if (y >= h - 3)
                inset = y - h + 4;
        }
        else if (area.left >= 1)
            inset = 0;
        const int left = area.left + inset, right = area.right - inset;
        if (right <= left)
            continue;
        // Counted from y itself and not from the top of the area: row 40 with a step of 4 gives
        // 255 - 10 = 245.
        const unsigned grey = 255u - (unsigned)((y / step) % 256);
        dc.SelectPen(0, 0, grey * 0x010101u);
        dc.Line(left, y, right - 1, y);
        dc.SelectOldPen();
    }
    dc.EnableSmoothing(smoothing);

    // The frame belongs to the full w by h surface, so it is left out when only a box is painted.
    if (!box && framed)
    {
        dc.SelectPen(0, 1, 0xB0B0B0);
        dc.SelectBrush(1, 0);
        if (rounded)
        {
            // The caller's smoothing is already back in force here, so each branch sets what it
            // needs and restores it.
            const bool previous = dc.EnableSmoothing(true);
            dc.RoundRect(0, 0, w - 1, h - 1, 6);
            dc.EnableSmoothing(previous);
        }
        else
        {
            const bool previous = dc.EnableSmoothing(false);
            dc.Rectangle(0, 0, w, h);
            dc.EnableSmoothing(previous);
        }
        dc.SelectOldBrush();
        dc.SelectOldPen();
    }
}

void GMDrawRoundPanel(CHmDC& dc, int w, int h, unsigned fill, unsigned border, unsigned outer, bool rounded)
{
    // The square form is a plain fill; border and outer colour are not used.
    if (!rounded)
    {
        const bool previous = dc.EnableSmoothing(false);
        dc.SelectPen(5, 1, 0);
        dc.SelectBrush(0, fill);
        dc.Rectangle(0, 0, w, h);
        dc.SelectOldBrush();
        dc.SelectOldPen();
        dc.EnableSmoothing(previous);
        return;
    }
    // 0xEF000000 means no colour. Its top byte is outside the 0x00BBGGRR range, so black remains
    // usable. The outer colour has to be laid down first, because the rounded panel leaves the
    // corners uncovered; without it they keep what was there.
    if (outer != 0xEF000000u)
    {
        const bool previous = dc.EnableSmoothing(false);
        dc.SelectPen(5, 1, 0);
        dc.SelectBrush(0, outer);
        dc.Rectangle(0, 0, w, h);
        dc.SelectOldBrush();
        dc.SelectOldPen();
        dc.EnableSmoothing(previous);
    }
    if (border == 0xEF000000u)
        dc.SelectPen(5, 1, 0);
    else
        dc.SelectPen(0, 1, border);
    dc.SelectBrush(0, fill);
    dc.RoundRect(0, 0, w, h, 6);
    dc.SelectOldBrush();
    dc.SelectOldPen();
}

unsigned GMDrawDarkerRoundPanel(CHmDC& dc, int w, int h, unsigned colour, bool withOuter, bool rounded)
{
    const bool dark = g_pAppHelper && g_pAppHelper->IsGuiDarkMode();
    // In light mode both factors darken: a channel of 200 gives 190 for the fill and 184 for the
    // border. In dark mode the border becomes lighter than the fill: 100 gives 90 and 140.
    const double fillFactor = dark ? 0.9 : 0.95, borderFactor = dark ? 1.4 : 0.92;
    auto scaled = [&](double factor) {
        unsigned result = 0;
        for (int shift = 0; shift < 24; shift += 8)
            result |= ((unsigned)(int)(((colour >> shift) & 0xFF) * factor) & 0xFF) << shift;
        return result;
    };
    const unsigned fill = scaled(fillFactor), border = scaled(borderFactor);
    GMDrawRoundPanel(dc, w, h, fill, border, withOuter ? colour : 0xEF000000u, rounded);
    // The caller gets the fill colour actually used, not the border.
    return fill;
}

unsigned GMDrawDarkerRoundPanel(CHmDC& dc, int w, int h, const QPalette& palette, bool withOuter, bool rounded)
{
    const QColor c = palette.color(palette.currentColorGroup(), QPalette::Window);
    // Put together by hand because the drawing functions want red in the low byte, while Qt's
    // packed colour has blue there.
    const unsigned colour = (unsigned)c.red() | ((unsigned)c.green() << 8) | ((unsigned)c.blue() << 16);
    return GMDrawDarkerRoundPanel(dc, w, h, colour, withOuter, rounded);
}
