// Plan symbols of beds, sofas, armchairs, seating groups and the simple
// boxes with a front strip: cushions and backs placed at fixed fractions of
// the object's quad, the front parts in the front colour when it is on.

#include <cmath>

#include "libraries/LibrarySymbolKit.h"

namespace hm_libsym
{
namespace
{
// Recipe of the plain box with a front strip, optionally halved.
void StripBox(const CHmSymbolPainter& s, bool middle)
{
    s.Outline();
    s.FrontStrip({15, 16}, 1);
    if (middle)
        s.Line({{1, 2}, {15, 16}}, {{1, 2}, 1});
}

// The L-shaped seating group and its mirror form.
void SeatingGroup(const CHmSymbolPainter& s, bool mirror)
{
    const CHmPart& part = *s.m_pPart;
    const double W = part.m_dWidth, H = part.m_dHeight;
    double t = part.m_dThickness > 0.0 ? part.m_dThickness : H / 2;
    if (H < t)
        t = 0.9 * H;
    const double v = H > 0.0 ? t / H : 0.0, w = W > 0.0 ? t / W : 0.0, e = w / 10;
    s.Rect({1, 32}, {31, 32}, {1, 16}, {3, 16});
    if (!mirror)
    {
        s.RoundRectD(0, e, 0, 0.88);
        s.RoundRectD(1 - e, 1, 0, 0.9 * v);
        s.RectD(e, 1 - e, 0, v / 10);
        const double m = (w + 1 - e) / 2;
        s.RoundRectD(e, w, v / 10, v);
        s.RoundRectD(w, m, v / 10, v);
        s.RoundRectD(m, 1 - e, v / 10, v);
        s.RoundRectD(e, w, v, 1);
    }
    else
    {
        const double a = 1 - w;
        s.RoundRectD(0, e, 0, 0.9 * v);
        s.RoundRectD(1 - e, 1, 0, 0.88);
        s.RectD(e, 1 - e, 0, v / 10);
        const double m = (a + e) / 2;
        s.RoundRectD(e, m, v / 10, v);
        s.RoundRectD(m, a, v / 10, v);
        s.RoundRectD(a, 1 - e, v / 10, v);
        s.RoundRectD(a, 1 - e, v, 1);
    }
}

// A sofa: a back, two arms and `seats` cushions over the inner width.
void Sofa(const CHmSymbolPainter& s, Fr backL, Fr backR, Fr armIn, Fr armOut, std::initializer_list<Fr> seams,
          bool armsRound)
{
    s.Rect(backL, backR, {1, 16}, {3, 16});
    if (armsRound)
    {
        s.RoundRect(0, armIn, 0, {31, 32});
        s.RoundRect(armOut, 1, 0, {31, 32});
    }
    s.Rect(armIn, armOut, 0, {1, 8});
    const Fr* prev = nullptr;
    Fr first = armIn;
    for (const Fr& f : seams)
    {
        s.RoundRect(prev ? *prev : first, f, {1, 8}, 1);
        prev = &f;
    }
}
} // namespace

bool DrawSeatingSymbol(CHmSymbolPainter& s, int id)
{
    const CHmPart& part = *s.m_pPart;
    const double W = part.m_dWidth;
    switch (id)
    {
    case 20:
    {
        s.Outline();
        const HmPOINT mid{(s.m_Q[0].x + s.m_Q[1].x) / 2, (s.m_Q[0].y + s.m_Q[1].y) / 2};
        const HmPOINT pts[3] = {s.m_Q[2], mid, s.m_Q[3]};
        s.m_pDC->Polyline(pts, 3);
        return true;
    }
    case 21: case 202: case 203: case 205: case 206: case 217: StripBox(s, false); return true;
    case 22: case 204: StripBox(s, true); return true;
    case 23:
    case 83:
    case 108:
    {
        const bool bed108 = id == 108;
        if (!bed108)
        {
            s.FrontOn();
            s.Outline();
            s.FrontOff();
            s.Rect(0, 1, 0, {1, 64});
            s.Rect(0, 1, {63, 64}, 1);
            s.FrontOn();
            s.RoundRect({1, 16}, {15, 16}, {1, 32}, {1, 4});
            s.Line({1, {9, 32}}, {{1, 2}, {9, 32}});
            s.Line({1, {5, 16}}, {{2, 5}, {5, 16}});
            s.Line({1, {3, 8}}, {{1, 4}, {3, 8}});
            s.Poly({{{1, 2}, {9, 32}}, {0, {3, 8}}, {{1, 4}, {15, 32}}});
            s.FrontOff();
        }
        else
        {
            s.Outline();
            s.FrontOn();
            s.Rect({1, 16}, {15, 16}, {1, 32}, {31, 32});
            s.RoundRect({1, 8}, {7, 8}, {1, 16}, {1, 4});
            s.Line({{15, 16}, {9, 32}}, {{1, 2}, {9, 32}});
            s.Line({{15, 16}, {5, 16}}, {{2, 5}, {5, 16}});
            s.Line({{15, 16}, {3, 8}}, {{1, 4}, {3, 8}});
            s.Poly({{{1, 2}, {9, 32}}, {{1, 16}, {3, 8}}, {{1, 4}, {15, 32}}});
            s.FrontOff();
        }
        return true;
    }
    case 24:
        s.FrontOn();
        s.Outline();
        s.RoundRect({1, 16}, {15, 32}, {1, 32}, {1, 4});
        s.RoundRect({17, 32}, {15, 16}, {1, 32}, {1, 4});
        s.Line({1, {9, 32}}, {{1, 2}, {9, 32}});
        s.Line({1, {5, 16}}, {{2, 5}, {5, 16}});
        s.Line({1, {3, 8}}, {{1, 4}, {3, 8}});
        s.Poly({{{1, 2}, {9, 32}}, {0, {3, 8}}, {{1, 8}, {15, 32}}});
        s.FrontOff();
        s.Rect(0, 1, 0, {1, 64});
        s.Rect(0, 1, {63, 64}, 1);
        return true;
    case 25:
    case 101:
    case 107:
    {
        const FP v[8] = {{{3, 10}, 0}, {{7, 10}, 0}, {1, {3, 10}}, {1, {7, 10}},
                         {{7, 10}, 1}, {{3, 10}, 1}, {0, {7, 10}}, {0, {3, 10}}};
        s.Poly({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
        for (int i = 0; i < 4; ++i)
            s.Line(v[i], v[i + 4]);
        if (id == 107)
            s.Circle({{1, 2}, {1, 2}}, W / 7);
        return true;
    }
    case 26:
    case 95:
    case 99:
        s.Circle({{1, 2}, {1, 2}}, W / 2);
        if (id == 95)
            s.Rect({1, 2}, {7, 8}, {7, 15}, {8, 15});
        s.Circle({{1, 2}, {1, 2}}, W / 4);
        return true;
    case 27:
    case 96:
    case 97:
    case 98:
        if (id == 96)
            s.Rect({1, 2}, {7, 6}, {4, 9}, {5, 9});
        s.Circle({{1, 2}, {1, 2}}, W / 2);
        s.Circle({{1, 2}, {1, 2}}, 3 * W / 8);
        return true;
    case 28:
        s.Rect({1, 16}, {15, 16}, {1, 16}, {3, 16});
        s.RoundRect(0, {1, 8}, 0, {31, 32});
        s.RoundRect({7, 8}, 1, 0, {31, 32});
        s.Rect({1, 8}, {7, 8}, 0, {1, 8});
        s.RoundRect({1, 8}, {7, 8}, {1, 8}, 1);
        return true;
    case 29: Sofa(s, {1, 16}, {15, 16}, {1, 16}, {15, 16}, {{1, 2}, {15, 16}}, true); return true;
    case 30: Sofa(s, {1, 32}, {31, 32}, {1, 24}, {23, 24}, {{1, 3}, {2, 3}, {23, 24}}, true); return true;
    case 31:
        s.Rect({1, 16}, {15, 16}, {1, 16}, {3, 16});
        s.RoundRect(0, 1, 0, {1, 8});
        s.RoundRect(0, {1, 3}, {1, 8}, 1);
        s.RoundRect({1, 3}, {2, 3}, {1, 8}, 1);
        s.RoundRect({2, 3}, 1, {1, 8}, 1);
        return true;
    case 289:
        s.Rect({1, 32}, {31, 32}, {1, 16}, {3, 16});
        s.RoundRect(0, {1, 32}, 0, {31, 32});
        s.RoundRect({31, 32}, 1, 0, {31, 32});
        s.Rect({1, 32}, {31, 32}, 0, {1, 8});
        s.RoundRect({1, 32}, {1, 4}, {1, 8}, 1);
        s.RoundRect({1, 4}, {1, 2}, {1, 8}, 1);
        s.RoundRect({1, 2}, {3, 4}, {1, 8}, 1);
        s.RoundRect({3, 4}, {31, 32}, {1, 8}, 1);
        return true;
    case 290:
    case 297:
        s.Rect({1, 16}, {15, 16}, {1, 16}, {3, 16});
        s.RoundRect(0, 1, 0, {1, 8});
        if (id == 290)
        {
            s.RoundRect(0, {1, 4}, {1, 8}, 1);
            s.RoundRect({1, 4}, {1, 2}, {1, 8}, 1);
            s.RoundRect({1, 2}, {3, 4}, {1, 8}, 1);
            s.RoundRect({3, 4}, 1, {1, 8}, 1);
        }
        else
        {
            s.RoundRect(0, {1, 2}, {1, 8}, 1);
            s.RoundRect({1, 2}, 1, {1, 8}, 1);
        }
        return true;
    case 298: SeatingGroup(s, false); return true;
    case 299: SeatingGroup(s, true); return true;
    case 32:
    case 81:
    case 302:
    case 303:
        s.FrontOn();
        s.Outline();
        s.FrontOff();
        s.Line({1, {1, 8}}, {0, {1, 8}});
        return true;
    case 33:
    case 304:
        s.FrontOn();
        s.Circle({{1, 2}, {1, 2}}, W / 2);
        s.FrontOff();
        if (id == 304)
            s.Line({{5, 32}, {1, 6}}, {{7, 8}, {1, 6}});
        return true;
    case 34:
    case 35:
    {
        const Fr x1 = id == 34 ? Fr(0) : Fr(1, 16), x2 = id == 34 ? Fr(1) : Fr(15, 16);
        s.Rect({4, 9}, {5, 9}, 0, 1);
        s.FrontOn();
        s.RoundRect(x1, x2, 0, {1, 8});
        s.RoundRect(x1, x2, {7, 32}, 1);
        s.FrontOff();
        if (id == 35)
        {
            s.RoundRect(0, {1, 8}, {3, 8}, {7, 8});
            s.RoundRect({7, 8}, 1, {3, 8}, {7, 8});
        }
        return true;
    }
    case 163:
    case 164:
        s.Rect(0, 1, 0, {3, 4});
        s.Rect({1, 8}, {7, 8}, {3, 4}, 1);
        return true;
    case 300:
        s.FrontOn();
        s.Rect({51, 512}, {1, 8}, 0, 1);
        s.Rect({7, 8}, {461, 512}, 0, 1);
        s.FrontOff();
        s.Rect(0, 1, {1, 18}, {1, 4});
        s.Rect(0, 1, {11, 30}, {47, 90});
        s.Rect(0, 1, {26, 45}, {11, 15});
        s.Rect(0, 1, {71, 90}, {17, 18});
        return true;
    case 305:
        s.FrontOn();
        s.Rect({1, 8}, {7, 8}, 0, 1);
        s.FrontOff();
        s.Line({{7, 8}, {1, 8}}, {{1, 8}, {1, 8}});
        s.Rect(0, {1, 8}, 0, {3, 4});
        s.Rect({7, 8}, 1, 0, {3, 4});
        return true;
    case 306:
        s.FrontOn();
        s.RoundRect({1, 8}, {7, 8}, 0, 1);
        s.FrontOff();
        s.Line({{7, 8}, {1, 4}}, {{1, 8}, {1, 4}});
        s.RoundRect(0, {1, 8}, 0, {3, 4});
        s.RoundRect({7, 8}, 1, 0, {3, 4});
        return true;
    case 100:
    case 124:
    case 145:
    case 146:
    case 183:
        s.FrontOn();
        s.Outline();
        s.Line({{1, 2}, 0}, {{1, 2}, 1});
        s.FrontOff();
        return true;
    case 137:
        s.RoundRect(0, 1, 0, {15, 16});
        s.RoundRect({1, 8}, {7, 8}, {1, 8}, 1);
        return true;
    default: return false;
    }
}
} // namespace hm_libsym
