// Plan symbols of kitchen and bathroom fittings, appliances, plants and the
// smaller household objects with ids below 140: sinks, baths, hobs, tubs,
// quarter and half discs, rounded-end shapes.

#include <cmath>
#include <cstdlib>

#include "libraries/LibrarySymbolKit.h"

namespace hm_libsym
{
namespace
{
// The rounded-end shape and its one-straight-end form (the D shape). Integer
// numerators over the truncated long side keep the ends true half circles.
void Obround(const CHmSymbolPainter& s, bool dShape)
{
    const CHmPart& part = *s.m_pPart;
    const double W = part.m_dWidth, H = part.m_dHeight;
    // Along the longer side and across it; a tall object swaps the axes.
    const bool wide = W > H;
    // Everything below is computed along the longer side and turned back by pt, so one path serves
    // wide and tall objects. A square counts as tall, which makes no difference to its shape.
    const double longSide = wide ? W : H, shortSide = wide ? H : W;
    auto pt = [wide](Fr along, Fr across) { return wide ? FP{along, across} : FP{across, along}; };
    // r is the radius of the ends and q the distance of the curve handles from the end. For 200 by
    // 80 this gives r = 40, q = 17 and N = 200, so the straight sides run from 40/200 to 160/200
    // and the handle sits at 183/200.
    const int r = Trunc(shortSide / 2), q = Trunc(0.22 * shortSide), N = Trunc(longSide);
    const int lr = Trunc(longSide - r), lq = Trunc(longSide - q);
    const FP A0 = pt({r, N}, 0), A1 = pt({lr, N}, 0), A2 = pt(1, {1, 2}), A3 = pt({lr, N}, 1), A4 = pt({r, N}, 1),
             A5 = pt(0, {1, 2});
    s.BeginPath();
    // The D shape starts in the square corner K0, the other form where its first straight side
    // begins. K0 needs no pt because swapping its coordinates changes nothing.
    s.MoveTo(dShape ? K0 : A0);
    s.LineTo(A1);
    s.BezierTo({pt({lq, N}, 0), pt(1, {224, 1000}), A2});
    s.BezierTo({pt(1, {776, 1000}), pt({lq, N}, 1), A3});
    if (dShape)
    {
        // Written through pt because this corner depends on the direction: it is K3 for a wide
        // object and K1 for a tall one.
        s.LineTo(pt(0, 1));
        s.LineTo(K0);
    }
    else
    {
        s.LineTo(A4);
        s.BezierTo({pt({q, N}, 1), pt(0, {776, 1000}), A5});
        s.BezierTo({pt(0, {224, 1000}), pt({q, N}, 0), A0});
    }
    s.EndFill();
    // Marks where the straight sides pass into the round ends. The D shape has no such pair of
    // ends and skips it.
    if (!dShape && s.LineColourOn())
    {
        s.PenOn(2, 1, s.LineColour());
        s.Line(A0, A4);
        s.Line(A1, A3);
        s.PenOff();
    }
}

// A basin: the rounded rim, the tap and the two bowl curves.
void Basin(const CHmSymbolPainter& s, const FP& tap, double radius, std::initializer_list<FP> a,
           std::initializer_list<FP> b)
{
    // The two curves are open halves of one bowl: b has to start where a ends and finish where a
    // starts. Id 46, for example, joins them at (1/2, 15/16) and (1/2, 1/16). Each list holds
    // seven points, a start and two cubic segments of three.
    s.WholeRoundRect();
    s.Circle(tap, radius, true);
    s.Bezier(a);
    s.Bezier(b);
}

// The quarter-ellipse shower tray and its corner form: radii follow the
// object's turn so that the axis-aligned pie matches the turned box.
void QuarterPie(const CHmSymbolPainter& s, bool corner)
{
    const CHmPart& part = *s.m_pPart;
    const double W = part.m_dWidth, H = part.m_dHeight, z = s.m_dZoom;
    // Only the turn modulo 180 matters, since half a turn leaves the extent of the box along the
    // axes unchanged.
    const int e = Trunc(part.m_dRotation) % 180;
    double f;
    // f tells how far the sides have changed places: 0 at no turn, 0.5 at 45 degrees, 1 at 90, and
    // back towards 0 at 180. The branches meet at 45 and at 135, where both give 0.5.
    if (e >= 45 && e <= 135)
        f = 1 - std::abs(90 - e) / 90.0;
    else
        f = std::abs(((e + 90) % 180) - 90) / 90.0;
    // p and q are the horizontal and vertical radii. For 120 by 80 they are 120 and 80 unturned,
    // 100 and 100 at 45 degrees, and 80 and 120 at 90. They are in object units, so they are
    // multiplied by z below, while the points in Q are already in pixels.
    const double p = (1 - f) * W + f * H, q = (1 - f) * H + f * W;
    const HmPOINT* Q = s.m_Q;
    const float rot = static_cast<float>(part.m_dRotation);
    if (!corner)
    {
        const HmPOINT c0 = Q[0];
        // The pie is centred on the corner Q[0], and its straight edges run towards Q[3] and Q[1].
        // The box covers the full ellipse, of which the 90 degree sweep keeps a quarter.
        s.m_pDC->Pie(Trunc(c0.x - z * p), Trunc(c0.y - z * q), Trunc(c0.x + z * p), Trunc(c0.y + z * q), Q[3].x - 1,
                     Q[3].y, Q[1].x, Q[1].y - 1, rot, 90.0f);
        const HmPOINT c = s.P({1, 16}, {1, 16});
        const HmPOINT a = s.P({1, 16}, {15, 16}), b = s.P({15, 16}, {1, 16});
        // The inner rim uses 0.85 of both radii around a centre moved in by 1/16, so it keeps the
        // outer proportions at any turn.
        const double p2 = 0.85 * p, q2 = 0.85 * q;
        s.m_pDC->Pie(Trunc(c.x - z * p2), Trunc(c.y - z * q2), Trunc(c.x + z * p2), Trunc(c.y + z * q2), a.x - 1, a.y,
                     b.x, b.y - 1, rot, 90.0f);
        s.Circle({{11, 16}, {1, 4}}, H / 22, true);
    }
    else
    {
        const HmPOINT c1 = Q[1];
        // This form is centred on Q[1], one corner further on, so its quarter starts 90 degrees
        // later and is bounded by Q[0] and Q[2].
        s.m_pDC->Pie(Trunc(c1.x - z * p), Trunc(c1.y - z * q), Trunc(c1.x + z * p + 1), Trunc(c1.y + z * q + 1),
                     Q[0].x, Q[0].y, Q[2].x, Q[2].y, 90.0f + rot, 90.0f);
        // Cuts across the corner at K1, the centre of the pie, a fifth of the way along both
        // sides.
        s.Line({{4, 5}, 0}, {1, {1, 5}});
    }
}

void Ceramic(const CHmSymbolPainter& s, bool two)
{
    s.Outline();
    s.HollowOn();
    if (!two)
    {
        s.RoundRect({1, 8}, {1, 2}, {1, 6}, {5, 6}, true);
        // The radius is worked out in pixels and rounded: a zoom of 1.5 and a depth of 500 give
        // 46.875 + 0.5, so 47. It is based on the depth, so a wider object does not get larger
        // drains.
        s.CirclePx({{5, 16}, {1, 2}}, Trunc(s.m_dZoom * s.m_pPart->m_dHeight / 16 + 0.5));
    }
    else
    {
        s.RoundRect({1, 16}, {9, 32}, {1, 6}, {5, 6}, true);
        s.RoundRect({11, 32}, {9, 16}, {1, 6}, {5, 6}, true);
        const int r = Trunc(s.m_dZoom * s.m_pPart->m_dHeight / 16 + 0.5);
        s.CirclePx({{11, 64}, {1, 2}}, r);
        s.CirclePx({{29, 64}, {1, 2}}, r);
    }
    // Nine grooves from 2/12 to 10/12 of the depth, which are the same limits, 1/6 and 5/6, that
    // the bowls have.
    for (int n = 2; n <= 10; ++n)
        s.Line({{5, 8}, {n, 12}}, {{15, 16}, {n, 12}});
    s.BrushOff();
}
} // namespace

// Returns false for an id with no case here. Ids from 140 up occur in this switch too, such as
// 152, 207 and 804, and no id is listed both here and in DrawFurnitureSymbol. An id must therefore
// be missing from both before it counts as having no symbol.
bool DrawKitchenBathSymbol(CHmSymbolPainter& s, int id)
{
    const CHmPart& part = *s.m_pPart;
    const double W = part.m_dWidth, H = part.m_dHeight;
    switch (id)
    {
    case 39:
    case 114:
    case 259:
        s.BeginPath();
        s.MoveTo(K1);
        s.LineTo(K2);
        // A quarter ellipse centred on K1 with the full width and depth as radii; the handle
        // 56/125 is 1 - 0.552. The path then returns to K1 and closes the wedge.
        s.BezierTo({{{56, 125}, 1}, {0, {69, 125}}, K0});
        s.LineTo(K1);
        s.EndFill();
        return true;
    case 40:
    case 126:
    case 186:
    case 260:
        s.BeginPath();
        s.MoveTo(K1);
        s.LineTo(K2);
        // Two quarter arcs centred on (1, 1/2) form half an ellipse. Across the depth the radius
        // is only a half, so the handles there are 0.5 + 0.276 = 0.776 and 0.224.
        s.BezierTo({{{56, 125}, 1}, {0, {97, 125}}, {0, {1, 2}}});
        s.BezierTo({{0, {28, 125}}, {{56, 125}, 0}, K1});
        s.EndFill();
        return true;
    case 41: s.Poly({K0, K1, {1, {9, 16}}, {{9, 16}, {9, 16}}, {{9, 16}, 1}, K3}); return true;
    case 42: s.Poly({K0, K1, {1, {9, 16}}, {{13, 16}, {9, 16}}, {{9, 16}, {13, 16}}, {{9, 16}, 1}, K3}); return true;
    case 43:
        s.Outline();
        s.PenOn(0, 1, 0xFFFFFF);
        s.Rect({1, 64}, {63, 64}, {1, 32}, {31, 32});
        s.Line({{1, 2}, 0}, {{1, 2}, 1});
        s.Line({{1, 64}, {1, 2}}, {{63, 64}, {1, 2}});
        s.PenOff();
        return true;
    case 44: Obround(s, false); return true;
    case 112: Obround(s, true); return true;
    case 45:
        s.BrushOn(0);
        s.Outline();
        s.BrushOff();
        // This rectangle is drawn after the dark brush is off, and it leaves a border of 1/32 of
        // the width and 1/16 of the depth showing. The circles sit on its four corners and in the
        // middle of its long sides.
        s.Rect({1, 32}, {31, 32}, {1, 16}, {15, 16});
        for (const FP& p : {FP{{1, 32}, {1, 16}}, FP{{31, 32}, {1, 16}}, FP{{31, 32}, {15, 16}},
                            FP{{1, 32}, {15, 16}}, FP{{1, 2}, {1, 16}}, FP{{1, 2}, {15, 16}}})
            s.Circle(p, W / 50);
        return true;
    case 46:
        Basin(s, {{7, 8}, {1, 2}}, H / 22,
              {{{1, 2}, {1, 16}}, {1, {1, 16}}, {{31, 32}, 0}, {{31, 32}, {1, 2}}, {{31, 32}, 1}, {1, {15, 16}},
               {{1, 2}, {15, 16}}},
              {{{1, 2}, {15, 16}}, {{1, 8}, {15, 16}}, {{1, 32}, {7, 8}}, {{1, 32}, {1, 2}}, {{1, 32}, {1, 8}},
               {{1, 8}, {1, 16}}, {{1, 2}, {1, 16}}});
        return true;
    case 47:
        Basin(s, {{3, 4}, {1, 4}}, H / 22,
              {{{1, 2}, {1, 16}}, {1, {1, 16}}, {{15, 16}, 0}, {{15, 16}, {1, 2}}, {{15, 16}, 1}, {1, {15, 16}},
               {{1, 2}, {15, 16}}},
              {{{1, 2}, {15, 16}}, {0, {15, 16}}, {{1, 16}, 1}, {{1, 16}, {1, 2}}, {{1, 16}, 0}, {0, {1, 16}},
               {{1, 2}, {1, 16}}});
        return true;
    case 49:
        Basin(s, {{1, 2}, {5, 8}}, W / 22,
              {{{1, 2}, {5, 16}}, {{7, 8}, {5, 16}}, {{15, 16}, {5, 16}}, {{15, 16}, {1, 2}}, {{15, 16}, 1},
               {1, {15, 16}}, {{1, 2}, {15, 16}}},
              {{{1, 2}, {15, 16}}, {0, {15, 16}}, {{1, 16}, 1}, {{1, 16}, {1, 2}}, {{1, 16}, {5, 16}},
               {{1, 8}, {5, 16}}, {{1, 2}, {5, 16}}});
        s.Rect({7, 15}, {8, 15}, {1, 8}, {1, 2});
        return true;
    case 48: QuarterPie(s, false); return true;
    case 813: QuarterPie(s, true); return true;
    case 50:
    case 51:
    {
        // top is the depth at which the straight upper part passes into the curve. The path starts
        // and ends on it, so it is kept in one variable.
        const Fr top = id == 50 ? Fr(1, 2) : Fr(3, 8);
        s.BeginPath();
        s.MoveTo({1, top});
        if (id == 50)
        {
            s.LineTo({{3, 4}, 0});
            s.LineTo({{1, 4}, 0});
        }
        else
        {
            s.LineTo({{7, 8}, 0});
            s.LineTo({{1, 8}, 0});
        }
        s.LineTo({0, top});
        // The handles at -1/6 and 7/6 lie outside the box on purpose. They make the curve bulge
        // about a twenty-fifth of the width past either side before it closes at the middle of the
        // far edge.
        s.BezierTo({{{-1, 6}, {4, 5}}, {{1, 5}, 1}, {{1, 2}, 1}});
        s.BezierTo({{{4, 5}, 1}, {{7, 6}, {4, 5}}, {1, top}});
        s.EndFill();
        if (id == 50)
        {
            s.EllipseR({3, 16}, {13, 16}, {7, 16}, {7, 8});
            s.RoundRect(0, 1, 0, {3, 16});
        }
        else
            s.EllipseR({3, 16}, {13, 16}, {3, 8}, {7, 8});
        return true;
    }
    case 52:
        s.Rect(0, 1, {1, 5}, {4, 5});
        for (int k = 0; k <= 18; ++k)
            s.Line({{k, 20}, 0}, {{k, 20}, 1});
        s.Line(K0, {{15, 16}, 0});
        s.Line(K3, {{15, 16}, 1});
        return true;
    case 53:
        s.Outline();
        s.Line(K2, K0);
        return true;
    case 54:
    case 224:
    case 225:
        s.Outline();
        s.BrushOn(0);
        s.Circle({{1, 4}, {1, 4}}, W / 7, true);
        s.Circle({{3, 4}, {3, 4}}, W / 7, true);
        s.Circle({{3, 4}, {1, 4}}, W / 6, true);
        s.Circle({{1, 4}, {3, 4}}, W / 6, true);
        s.BrushOff();
        if (id == 225)
        {
            s.PenOn(0, 2, 0);
            // The entries are the starting corners of four crosses in twelfths. A cross is 4/12
            // wide, so {1, 1} is centred on 3/12 = 1/4 and {7, 7} on 9/12 = 3/4, the centres of
            // the circles above.
            const int sq[4][2] = {{1, 1}, {7, 7}, {7, 1}, {1, 7}};
            for (const auto& q : sq)
            {
                s.Line({{q[0], 12}, {q[1], 12}}, {{q[0] + 4, 12}, {q[1] + 4, 12}});
                s.Line({{q[0] + 4, 12}, {q[1], 12}}, {{q[0], 12}, {q[1] + 4, 12}});
            }
            s.PenOff();
        }
        return true;
    case 55:
    case 218:
        s.Outline();
        s.PolyLine({K1, {{1, 4}, {1, 2}}, {{3, 4}, {1, 2}}, K3});
        if (id == 218)
            s.FrontStrip({15, 16}, 1);
        return true;
    case 56:
    case 219:
    case 57:
        s.Outline();
        if (id != 57)
        {
            s.Line(K0, K2);
            s.Line(K1, K3);
        }
        s.Circle({{1, 2}, {1, 2}}, H / 4, true);
        s.Circle({{1, 2}, {1, 2}}, H / 8, true);
        if (id == 219)
            s.FrontStrip({15, 16}, 1);
        return true;
    case 58: Ceramic(s, false); return true;
    case 59: Ceramic(s, true); return true;
    case 60:
        s.Poly({{0, {1, 2}}, {1, {1, 2}}, K2, K3});
        s.Poly({{0, {1, 2}}, {1, {1, 2}}, {{3, 4}, 0}, {{1, 4}, 0}});
        return true;
    case 61:
        s.WholeRoundRect(true);
        s.FrontOn();
        s.Rect({1, 50}, {1, 20}, {1, 15}, {1, 6});
        s.Rect({9, 100}, {1, 4}, {1, 15}, {1, 6});
        s.Rect({29, 100}, {9, 20}, {1, 15}, {1, 6});
        s.Rect({49, 100}, {13, 20}, {1, 15}, {1, 6});
        s.Rect({27, 40}, {79, 100}, {1, 15}, {1, 6});
        s.Rect({1, 50}, {13, 20}, {1, 4}, {11, 12});
        s.Rect({27, 40}, {79, 100}, {1, 4}, {29, 60});
        s.Rect({163, 200}, {39, 40}, {1, 4}, {11, 12});
        s.Poly({{{27, 40}, {4, 5}}, {{143, 200}, {4, 5}}, {{143, 200}, {41, 60}}, {{3, 4}, {41, 60}},
                {{3, 4}, {4, 5}}, {{79, 100}, {4, 5}}, {{79, 100}, {11, 12}}, {{27, 40}, {11, 12}}});
        s.FrontOff();
        return true;
    case 63:
        s.Rect(0, 1, 0, {2, 3});
        s.Rect({1, 6}, {4, 5}, {1, 2}, 1);
        s.Line({0, {1, 8}}, {1, {1, 8}});
        return true;
    case 64:
        s.Outline();
        s.Rect({1, 16}, {1, 3}, {1, 16}, {15, 16});
        s.Rect({7, 16}, {15, 16}, {7, 16}, {15, 16});
        // The values 13, 11 and 9 divide the square from 7/16 to 15/16 into four equal parts, and
        // one loop draws both directions.
        for (int x : {13, 11, 9})
        {
            s.Line({{x, 16}, {7, 16}}, {{x, 16}, {15, 16}});
            s.Line({{7, 16}, {x, 16}}, {{15, 16}, {x, 16}});
        }
        return true;
    case 66:
        s.Rect(0, {1, 8}, {1, 16}, {3, 4});
        s.Rect({1, 8}, {13, 16}, 0, 1);
        s.Rect({13, 16}, 1, {1, 8}, {1, 2});
        s.Rect({3, 16}, {11, 16}, {1, 8}, {3, 4});
        return true;
    case 67:
    case 116:
    case 207:
    case 208:
        s.Outline();
        s.FrontStrip({15, 16}, 1);
        s.BrushOn(id == 67 || id == 116 ? 0xCCCCCC : 0xE1E1E1);
        // The rectangle lies wholly outside the box, beyond the edge at y = 1. Ids 67 and 116
        // reach out 1/16 of the depth, ids 207 and 208 half as far.
        s.Rect({3, 8}, {5, 8}, 1, id == 67 || id == 116 ? Fr(17, 16) : Fr(33, 32));
        s.BrushOff();
        return true;
    case 68:
    case 152:
        if (id == 152)
        {
            // The disc comes first, as the background for the five leaves that both ids share. Its
            // radius is the mean of the two half sides: 40 by 60 at zoom 1 gives 25. In black and
            // white it keeps the brush already in use instead of the fixed colour.
            const HmPOINT c = s.P({1, 2}, {1, 2});
            const int r = Trunc(s.m_dZoom * (W + H) / 4);
            s.BrushOn((s.m_nFlags & CHmPart::HM_DRAW_BLACK_WHITE) ? s.m_pDC->GetCurrentBrushColor() : 0x0054BCu);
            s.m_pDC->Ellipse(c.x - r + 1, c.y - r + 2, c.x + r - 1, c.y + r);
            s.BrushOff();
        }
        s.Poly({{{1, 2}, 0}, {{2, 3}, {1, 3}}, {{1, 2}, {1, 2}}, {{1, 3}, {1, 3}}});
        s.Poly({{{1, 2}, {1, 2}}, {{3, 4}, {2, 3}}, {{3, 4}, 1}, {{1, 2}, {3, 4}}});
        s.Poly({{{2, 3}, {1, 3}}, {{1, 2}, {1, 2}}, {{3, 4}, {2, 3}}, {1, {2, 5}}});
        s.Poly({{{1, 2}, {1, 2}}, {{1, 4}, {2, 3}}, {{1, 4}, 1}, {{1, 2}, {3, 4}}});
        s.Poly({{{1, 2}, {1, 2}}, {{1, 4}, {2, 3}}, {0, {2, 5}}, {{1, 3}, {1, 3}}});
        return true;
    case 69:
        if (part.m_nSubType == 1)
        {
            // The small dot is drawn before the large ellipse, so the ellipse is laid over it and
            // not the reverse.
            s.BrushOn(0x194696);
            s.EllipseR({7, 15}, {8, 15}, {7, 15}, {8, 15});
            s.BrushOff();
            s.BrushOn(part.GetFillColor(), 128);
            s.WholeEllipse();
            s.BrushOff();
        }
        else
        {
            // The table holds 28 points in 64ths of the box. The array size, the loop limit and
            // the count given to Polygon must all match it.
            static const int pts[28][2] = {{33, 64}, {32, 48}, {30, 64}, {18, 61}, {20, 54}, {15, 60}, {7, 53},
                                           {18, 42}, {4, 48},  {0, 33},  {6, 16},  {19, 24}, {9, 12},  {19, 4},
                                           {31, 0},  {34, 10}, {37, 1},  {48, 4},  {44, 11}, {51, 8},  {59, 16},
                                           {43, 27}, {61, 18}, {64, 31}, {62, 46}, {51, 43}, {59, 52}, {51, 60}};
            HmPOINT out[28];
            for (int i = 0; i < 28; ++i)
                CHmPart::GetPointInRect(&out[i], s.m_Q, 64 - pts[i][0], 64, 64 - pts[i][1], 64);
            s.m_pDC->Polygon(out, 28);
        }
        return true;
    case 71:
        s.Outline();
        s.Rect({11, 16}, {23, 32}, 0, 1);
        s.Rect({13, 16}, {7, 8}, {1, 3}, {2, 3});
        return true;
    case 72:
        s.Poly({K0, {{4, 5}, 0}, {{4, 5}, 1}, K3});
        s.Rect({1, 2}, {4, 5}, {1, 4}, {3, 4});
        s.Rect({1, 2}, 1, {15, 31}, {16, 31});
        s.Poly({{{1, 6}, {1, 4}}, {{9, 16}, {1, 16}}, {{5, 8}, {1, 2}}, {{9, 16}, {15, 16}}, {{1, 6}, {3, 4}}});
        s.Rect({9, 16}, {5, 8}, {3, 8}, {5, 8});
        return true;
    case 74:
        s.Rect({7, 15}, {8, 15}, 0, 1);
        s.Rect(0, 1, {7, 15}, {8, 15});
        s.Poly({{{9, 32}, {5, 16}}, {{5, 16}, {9, 32}}, {{11, 16}, {21, 32}}, {{21, 32}, {11, 16}}});
        s.Poly({{{9, 32}, {21, 32}}, {{5, 16}, {11, 16}}, {{11, 16}, {5, 16}}, {{21, 32}, {9, 32}}});
        return true;
    case 75:
        s.Outline();
        s.Rect(0, 1, {2, 5}, {3, 5});
        s.Rect({1, 16}, {15, 16}, {3, 5}, 1);
        s.Line({{15, 16}, {31, 32}}, {{1, 16}, {31, 32}});
        return true;
    case 77:
        s.BeginPath();
        // The path begins and ends at (0, 1/4), so it closes without an extra edge. The rectangles
        // that follow lie over its front part and have to come after the fill.
        s.MoveTo({0, {1, 4}});
        s.LineTo(K3);
        s.LineTo(K2);
        s.LineTo({1, {2, 3}});
        s.LineTo({{7, 10}, {2, 5}});
        s.LineTo({{2, 3}, {1, 4}});
        s.BezierTo({{{2, 3}, {1, 8}}, {{3, 5}, 0}, {{1, 3}, 0}});
        s.BezierTo({{{1, 8}, 0}, {0, {1, 8}}, {0, {1, 4}}});
        s.EndFill();
        s.Rect(0, 1, {4, 5}, {7, 8});
        s.Rect({1, 16}, {15, 16}, {7, 8}, 1);
        s.Line({{15, 16}, {63, 64}}, {{1, 16}, {63, 64}});
        return true;
    case 82:
    case 220:
        s.Outline();
        s.Line({0, {7, 8}}, {1, {7, 8}});
        s.Rect({3, 4}, {6, 7}, 1, {17, 16});
        return true;
    case 88:
        s.Outline();
        s.Rect({3, 4}, {6, 7}, 1, {17, 16});
        return true;
    case 85: s.Poly({K1, K2, {0, {7, 10}}, {0, {3, 10}}}); return true;
    case 86:
        s.Outline();
        s.Circle({{15, 32}, {1, 2}}, 2 * H / 5);
        for (const FP& p : {FP{{15, 32}, {1, 2}}, FP{{1, 8}, {1, 6}}, FP{{1, 8}, {1, 3}}, FP{{1, 8}, {1, 2}}})
            s.Circle(p, H / 16);
        s.Poly({{{13, 16}, {1, 8}}, {{7, 8}, {3, 16}}, {{9, 16}, {3, 4}}, {{1, 2}, {11, 16}}});
        return true;
    case 87:
        s.Rect(0, {5, 16}, 0, {15, 16});
        s.Rect({11, 16}, 1, 0, {15, 16});
        s.Rect({27, 80}, {53, 80}, 0, 1);
        return true;
    case 89:
        s.Outline();
        s.Line({0, {2, 5}}, {1, {2, 5}});
        // The limits of the two loops fit each other: the rows stand from 12/16 to 8/16, which is
        // where the columns start and stop, and the columns stand from 1/12 to 11/12, the ends of
        // the rows.
        for (int y = 12; y >= 8; --y)
            s.Line({{1, 12}, {y, 16}}, {{11, 12}, {y, 16}});
        for (int k = 1; k <= 11; ++k)
            s.Line({{k, 12}, {3, 4}}, {{k, 12}, {1, 2}});
        s.BrushOn(0);
        s.Rect({1, 8}, {7, 8}, {1, 16}, {5, 16});
        s.Rect({4, 9}, {5, 9}, {13, 16}, {15, 16});
        s.BrushOff();
        return true;
    case 91:
        s.Rect(0, 1, 0, {2, 5});
        // The point (1/4, 1) occurs twice, so the closing edge runs back over the first one. That
        // leaves a thin stem with a small pointed shape at its end; the second polygon repeats it
        // an eighth of the width further on.
        s.Poly({{{1, 4}, {2, 5}}, {{1, 4}, 1}, {{9, 32}, {31, 32}}, {{1, 4}, {3, 4}}, {{7, 32}, {31, 32}}, {{1, 4}, 1}});
        s.Poly({{{3, 8}, {2, 5}}, {{3, 8}, 1}, {{13, 32}, {31, 32}}, {{3, 8}, {3, 4}}, {{11, 32}, {31, 32}},
                {{3, 8}, 1}});
        return true;
    case 92:
    case 117:
    case 804:
    case 805:
    case 807:
        s.Outline();
        s.Rect({1, 16}, {15, 16}, {1, 16}, {15, 16});
        return true;
    case 94:
        s.Rect(0, {1, 4}, {7, 16}, {9, 16});
        // The parts overlap, so the order decides what stays visible: the larger circle goes over
        // the first bar, the second bar over that circle, and the smaller circle over both. One
        // radius comes from the depth, the other from the width.
        s.Circle({{1, 2}, {1, 2}}, H / 2);
        s.Rect({1, 2}, {7, 8}, {7, 16}, {9, 16});
        s.Circle({{1, 2}, {1, 2}}, W / 4);
        return true;
    case 102:
        s.WholeEllipse();
        s.EllipseR({1, 6}, {5, 6}, {1, 6}, {5, 6});
        return true;
    case 103:
        s.EllipseR({1, 8}, {7, 8}, {1, 5}, {3, 5});
        s.EllipseR(0, 1, {1, 2}, 1);
        s.Rect({4, 9}, {5, 9}, 0, {5, 8});
        return true;
    case 104:
        s.Circle({{1, 2}, {1, 2}}, W / 2);
        s.Circle({{1, 2}, {1, 2}}, W / 12);
        return true;
    case 109:
        s.Poly({K0, K1, {1, {18, 25}}, {{104, 191}, {18, 25}}, {{44, 191}, {19, 20}}, {{44, 191}, 1}, K3});
        // Id 110 is id 109 mirrored, with x replaced by 1 - x: 104/191 becomes 87/191 and 44/191
        // becomes 147/191.
        return true;
    case 110:
        s.Poly({K1, K0, {0, {18, 25}}, {{87, 191}, {18, 25}}, {{147, 191}, {19, 20}}, {{147, 191}, 1}, K2});
        return true;
    case 111:
        s.Poly({K0, {{71, 107}, 0}, {1, {124, 163}}, {{145, 214}, 1}, {{115, 214}, {111, 163}},
                {{30, 107}, {80, 163}}, {0, {80, 163}}});
        return true;
    case 115: s.Poly({K0, K1, K2, {{17, 37}, 1}, {0, {20, 37}}}); return true;
    case 120:
    case 177:
        s.WholeEllipse();
        // The centre dot belongs to the line work and is left out when lines are off, while the
        // ellipse is still drawn.
        if (s.LineColourOn())
        {
            s.BrushOn(0);
            s.Dot({{1, 2}, {1, 2}});
            s.BrushOff();
        }
        return true;
    case 121:
    case 140:
    case 178:
    case 400:
        s.Outline();
        s.Line(K0, K2);
        s.Line(K1, K3);
        return true;
    case 123:
    case 182:
    case 257:
    case 261:
    case 401:
        s.FrontOn();
        s.Outline();
        s.FrontOff();
        // The line along the side from K0 to K3 is an addition in the line colour. With lines off,
        // the box in the front colour is the whole symbol.
        if (s.LineColourOn())
        {
            s.PenOn(0x10200, 3, s.LineColour());
            s.Line(K0, K3);
            s.PenOff();
        }
        return true;
    case 128:
    case 188:
        s.Outline();
        if (s.LineColourOn())
        {
            s.BrushOn(s.LineColour());
            // Two slim wedges along the long edges, 1/64 of the depth at x = 0 and running out to
            // nothing at x = 1. They are filled with the line colour, so they make the edges look
            // heavier towards one end.
            s.Poly({{0, {1, 64}}, K1, K0});
            s.Poly({{0, {63, 64}}, K2, K3});
            s.BrushOff();
        }
        return true;
    case 130:
        s.Outline();
        s.Bezier({{{1, 3}, {3, 16}}, {{2, 5}, {3, 16}}, {{1, 2}, {3, 16}}, {{1, 2}, {1, 2}}, {{1, 2}, {7, 8}},
                  {{2, 5}, {7, 8}}, {{1, 3}, {7, 8}}});
        s.Line({{1, 2}, {1, 2}}, {{3, 4}, {1, 2}});
        return true;
    case 131:
        s.Outline();
        s.PolyLine({{{1, 3}, {3, 16}}, {{1, 2}, {3, 16}}, {{1, 2}, {7, 8}}, {{1, 3}, {7, 8}}});
        s.Line({{1, 2}, {1, 2}}, {{3, 4}, {1, 2}});
        return true;
    case 132:
        s.Outline();
        s.PolyLine({{{1, 2}, {3, 16}}, {{7, 15}, {1, 2}}, {{8, 15}, {2, 5}}, {{1, 2}, {7, 8}}});
        s.Line({{15, 31}, {3, 4}}, {{1, 2}, {7, 8}});
        s.Line({{8, 15}, {3, 4}}, {{1, 2}, {7, 8}});
        return true;
    case 133:
    case 153:
        s.Outline();
        s.Line({0, {7, 8}}, {1, {7, 8}});
        return true;
    case 134:
        // The points are ordered so that the edges cross. The result is two triangles that meet in
        // the middle, and the second polygon does the same across the width.
        s.Poly({{{2, 5}, 0}, {{3, 5}, 1}, {{2, 5}, 1}, {{3, 5}, 0}});
        s.Poly({{0, {2, 5}}, {1, {3, 5}}, {1, {2, 5}}, {0, {3, 5}}});
        s.Circle({{1, 2}, {1, 2}}, (W + H) / 20);
        return true;
    case 135:
        s.Rect({7, 15}, {8, 15}, 0, 1);
        s.Rect(0, 1, {7, 15}, {8, 15});
        s.Rect({3, 8}, {5, 8}, {3, 8}, {9, 16});
        s.Rect({1, 8}, {7, 8}, {9, 16}, {3, 4});
        for (int k = 3; k <= 13; ++k)
            s.Line({{k, 16}, {3, 4}}, {{k, 16}, {9, 16}});
        s.Line({{27, 32}, {21, 32}}, {{5, 32}, {21, 32}});
        return true;
    case 136:
        // The circle is drawn first and the rectangles go over it. For a square of 100 its radius
        // is 200 / 4.5 = 44.4, so it nearly fills the box and shows only where the rectangles
        // leave it free.
        s.Circle({{1, 2}, {1, 2}}, (W + H) / 4.5);
        s.Rect({1, 4}, {3, 4}, 0, {5, 16});
        s.Rect(0, 1, {5, 16}, {3, 4});
        for (int k = 1; k <= 15; ++k)
            s.Line({{k, 16}, {3, 4}}, {{k, 16}, {5, 16}});
        s.Line({{29, 32}, {19, 32}}, {{3, 32}, {19, 32}});
        return true;
    default: return false;
    }
}
} // namespace hm_libsym
