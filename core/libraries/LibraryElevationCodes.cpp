// The elevation drawing codes 1 to 212: small pictures of built-in objects
// seen from one side, laid out by fractions of the elevation frame (c0
// top-left, c1 top-right, c2 bottom-right, c3 bottom-left). Fractions keep
// the grid each drawing was laid out on (2/80, 15/300). A few circles and
// half ellipses are sized from the frame's pixel width W or from the
// object's height at the frame's scale (Hs).

#include <algorithm>
#include <cmath>

#include "graphics/Materials.h"
#include "graphics/PicBuf.h"
#include "libraries/LibrarySymbolKit.h"

namespace hm_libsym
{
namespace
{
// Turns a code number into drawing calls on a symbol painter. DrawElevationCode rejects numbers
// out of range, measures the frame, packs painter and measures into an SElev, and hands that to
// Code, a switch with the shapes of each drawing. Shapes go out in source order and later ones lie
// over earlier ones, so the order of calls is part of the picture. Some cases first call Code
// again for a base figure and add to it. Picture and TableGrid differ from the rest: they read the
// part's own data, and Picture also stores a loaded image in the part.
constexpr unsigned kBlack = 0x000000, kWhite = 0xFFFFFF, kGlass = 0xFFFFE1, kLightGrey = 0xE1E1E1,
                   kGrey = 0x808080, kDarkGrey = 0x404040, kMaroon = 0x000080, kBrown = 0x0054BC;

// Bundles the painter with the frame's measures so that the cases stay short. It is an aggregate
// filled by position, so the order of the fields matters to DrawElevationCode. The painter is held
// by reference and must outlive the object, which here lives on the stack for one drawing.
struct SElev
{
    const CHmSymbolPainter& p;
    double W;  // frame width in pixels
    double Hs; // the object's Height at the frame's scale
    bool verticalIsHeight;

    // A frame corner in pixels, for shapes that fractions cannot express. The index goes straight
    // to the painter's array without a range check.
    const HmPOINT& c(int i) const { return p.m_Q[i]; }
    void F() const { p.Outline(); }
    // FrontOn and FrontOff bracket a single shape here and in RFront, so the setting does not
    // carry over to the next call in the same case.
    void FFront() const
    {
        p.FrontOn();
        p.Outline();
        p.FrontOff();
    }
    // The order is left, right, top, bottom, not two corner points: R(0, {1, 16}, 0, 1) is a strip
    // one sixteenth wide along the left side.
    void R(Fr a, Fr b, Fr cc, Fr d) const { p.Rect(a, b, cc, d); }
    void RFront(Fr a, Fr b, Fr cc, Fr d) const
    {
        p.FrontOn();
        p.Rect(a, b, cc, d);
        p.FrontOff();
    }
    // The brush is switched on and off around one rectangle, so shapes that follow in the same
    // case are drawn without this colour.
    void RColour(unsigned colour, Fr a, Fr b, Fr cc, Fr d) const
    {
        p.BrushOn(colour);
        p.Rect(a, b, cc, d);
        p.BrushOff();
    }
    void L(const FP& a, const FP& b) const { p.Line(a, b); }
    // The centre is a fraction of the frame but the radius is in pixels, so the circle stays round
    // in a frame that is not square. The fraction of the radius is dropped: with W = 50, W / 14 is
    // 3.57 and gives 3.
    void C(const FP& at, double r, bool plus1 = false) const { p.CirclePx(at, Trunc(r), plus1); }
    void CColour(unsigned colour, const FP& at, double r, bool plus1 = false) const
    {
        p.BrushOn(colour);
        C(at, r, plus1);
        p.BrushOff();
    }
    // Draws half an ellipse inside a pixel box. The sweep is fixed at 180 degrees and the angles
    // run clockwise on screen: start 0 gives the lower half, 90 the left, 180 the upper and 270
    // the right. The box is that of the whole ellipse, so callers let it reach beyond the frame to
    // get a half that fills the frame.
    void Pie(double l, double t, double r, double b, float start) const
    {
        p.m_pDC->Pie(Trunc(l), Trunc(t), Trunc(r), Trunc(b), 0, 0, 0, 0, start, 180.0f);
    }
    // Takes pixels instead of fractions, which lets a case pass a box as high as W and so get a
    // true circle whatever the frame's height.
    void BoxEllipse(double l, double t, double r, double b) const
    {
        p.m_pDC->Ellipse(Trunc(l), Trunc(t), Trunc(r), Trunc(b));
    }
};

// A closed figure of moves, lines and cubic pieces (each piece two control
// points and an end point), stroked and filled.
void Path(const CHmSymbolPainter& p, const FP& start, std::initializer_list<FP> line1, std::initializer_list<FP> bz1,
          std::initializer_list<FP> line2, std::initializer_list<FP> bz2)
{
    p.BeginPath();
    p.MoveTo(start);
    for (const FP& f : line1)
        p.LineTo(f);
    // An empty list means the figure has no such part, so no curve call is made without points.
    // Codes 189 to 192 rely on this for their last two lists.
    if (bz1.size())
        p.BezierTo(bz1);
    for (const FP& f : line2)
        p.LineTo(f);
    if (bz2.size())
        p.BezierTo(bz2);
    p.EndFill();
}

// Draws the part's image in the frame, with a surround behind it if the part has one. The image is
// loaded on first use and kept in the part, so drawing can change the part.
void Picture(const SElev& e)
{
    const CHmSymbolPainter& p = e.p;
    CHmPart& part = *p.m_pPart;
    // The frame's vertical side stands for one of two part measures, chosen by the caller's flag.
    // The thickness must be divided by the same one to become a fraction of the frame.
    const double V = e.verticalIsHeight ? part.m_dHeight : part.m_dZHeight;
    if (part.m_bDoorframe && part.m_dThickness > 1e-7)
    {
        const double t = part.m_dThickness;
        // Turns the thickness into fractions of the frame, with 0 for a side of no length to avoid
        // a division by zero. A thickness of 2 on a width of 50 gives th = 0.04, so the surround
        // runs from -0.04 to 1.04 across.
        const double th = part.m_dWidth != 0.0 ? t / part.m_dWidth : 0.0, tv = V != 0.0 ? t / V : 0.0;
        p.BrushOn(p.m_bColoured ? part.GetFrontColor() : kBlack);
        // The surround is a solid rectangle larger than the frame, not four strips. It has to come
        // before the picture or outline, which then lies over its middle.
        p.RectD(-th, 1 + th, -tv, 1 + tv);
        p.BrushOff();
    }
    // Loads only when no image is kept yet and the part names a file or a texture. If loading
    // gives null, null is stored, so the next drawing tries again.
    if (!part.m_pPicture && part.m_nLibObjID != 272 &&
        (!part.m_sFileLink.IsEmpty() || !part.m_AppearFill.m_Material1.m_sTexture.IsEmpty()))
    {
        bool holds = false;
        CHmPicBuf* picture = part.m_AppearFill.GetTextureImage(holds, true);
        // The part keeps this pointer after the call, so a reference is added for it unless holds
        // has come back true. Dropping this test would unbalance the count in one of the two
        // cases.
        if (picture && !holds)
            picture->AddRef();
        part.m_pPicture = picture;
    }
    // Without an image the plain outline stands in, so the object still shows in the drawing.
    if (!part.m_pPicture)
    {
        e.F();
        return;
    }
    // Position and size come from rounded edges, not from a rounded size, so the right and bottom
    // sides land where the corners round to. Corners at 10.4 and 30.6 would give x = 10 and a
    // width of 21, while rounding the difference 20.2 would give 20.
    const int x = Trunc(e.c(0).x + 0.5), y = Trunc(e.c(0).y + 0.5);
    p.m_pDC->DrawPicture(x, y, Trunc(e.c(2).x + 0.5) - x, Trunc(e.c(2).y + 0.5) - y, 0, part.m_pPicture, true);
    // The border follows all four corners and is drawn last, so the picture does not cover it. The
    // first corner is repeated to close the line.
    p.PolyLine({K0, K1, K2, K3, K0});
}

// Draws a grid of bars for the part's rows and columns: a border of full bar width and, between
// cells, bars of half that width. All positions are fractions of the frame.
void TableGrid(const SElev& e)
{
    const CHmSymbolPainter& p = e.p;
    const CHmPart& part = *p.m_pPart;
    int rows = 1, cols = 1;
    part.GetTableRowsCols(rows, cols);
    // The counts are divisors below, so anything under 1 is raised to 1, which gives a single cell
    // without inner bars.
    rows = std::max(rows, 1);
    cols = std::max(cols, 1);
    const double t = part.m_dThickness > 1e-7 ? part.m_dThickness : 0.0;
    const double V = e.verticalIsHeight ? part.m_dHeight : part.m_dZHeight;
    // The bar width is the thickness as a fraction of that side, at most a tenth of it. A side of
    // zero length takes the tenth directly, which avoids the division.
    const double gv = V != 0.0 ? std::min(0.1, t / V) : 0.1;
    const double gh = part.m_dWidth != 0.0 ? std::min(0.1, t / part.m_dWidth) : 0.1;
    // The cell size is what two borders and the inner half bars leave, shared equally. Two rows
    // with gv = 0.1 give (1 - 0.2 - 0.05) / 2 = 0.375.
    const double rh = (1 - 2 * gv - (rows - 1) * gv / 2) / rows;
    const double cw = (1 - 2 * gh - (cols - 1) * gh / 2) / cols;
    for (int i = 0; i + 1 < cols; ++i)
    {
        const double x = gh + cw + i * (cw + gh / 2);
        p.RectLRc(x, x + gh / 2, gv, 1 - gv);
    }
    // Each bar begins after the border, j + 1 cells and j earlier bars. For two rows with gv = 0.1
    // the one bar runs from 0.475 to 0.525, leaving cells from 0.1 to 0.475 and from 0.525 to 0.9.
    for (int j = 0; j + 1 < rows; ++j)
    {
        const double y = gv + rh + j * (rh + gv / 2);
        p.RectLRc(gh, 1 - gh, y, y + gv / 2);
    }
    // The border comes after the inner bars, and its top and bottom after its sides, so those two
    // run the full width across the corners.
    p.RectLRc(0, gh, 0, 1);
    p.RectLRc(1 - gh, 1, 0, 1);
    p.RectLRc(0, 1, 0, gv);
    p.RectLRc(0, 1, 1 - gv, 1);
}

void Code(const SElev& e, int code);

// Draws one code; a number without a case draws nothing. In R and its variants the four values are
// left, right, top and bottom, while a point is {x, y}, so {{1, 8}, {3, 5}} lies at x = 1/8, y =
// 3/5. Base figures called from other cases do not call Code themselves, so nesting stops after
// one level. A change to a base also changes the codes built on it.
void Code(const SElev& e, int code)
{
    const CHmSymbolPainter& p = e.p;
    const double W = e.W, Hs = e.Hs;
    switch (code)
    {
    case 1: e.F(); e.RFront({15, 16}, 1, 0, 1); break;
    case 2: e.F(); e.RFront(0, {1, 16}, 0, 1); break;
    case 3: e.FFront(); e.L({{1, 8}, {3, 5}}, {{1, 8}, {1, 2}}); break;
    case 4:
        e.FFront();
        e.L({{1, 2}, 0}, {{1, 2}, 1});
        e.L({{7, 16}, {3, 5}}, {{7, 16}, {1, 2}});
        e.L({{9, 16}, {3, 5}}, {{9, 16}, {1, 2}});
        break;
    case 5:
        e.FFront();
        e.L({0, {1, 3}}, {1, {1, 3}});
        e.L({0, {2, 3}}, {1, {2, 3}});
        // The short lines stand at 1/12, 5/12 and 9/12, each a twelfth below the top of its third
        // of the frame. The two dividing lines above set those thirds.
        for (int k : {1, 5, 9})
            e.L({{3, 8}, {k, 12}}, {{5, 8}, {k, 12}});
        break;
    case 6: e.R(0, 1, {1, 2}, {3, 4}); e.R(0, {1, 40}, 0, 1); e.R({39, 40}, 1, {1, 3}, 1); break;
    case 7: e.R(0, 1, {1, 2}, {3, 4}); e.R(0, {1, 40}, {1, 3}, 1); e.R({39, 40}, 1, 0, 1); break;
    case 8: e.F(); e.L({0, {1, 3}}, {1, {1, 3}}); break;
    case 9: e.R({15, 32}, {17, 32}, {1, 6}, 1); p.Poly({{{1, 2}, 0}, {1, {1, 6}}, {0, {1, 6}}}); break;
    case 10:
        e.R({15, 32}, {17, 32}, {1, 6}, 1);
        p.Poly({{{1, 3}, 0}, {{2, 3}, 0}, {{4, 5}, {1, 2}}, {{1, 5}, {1, 2}}});
        e.R(0, 1, {19, 20}, 1);
        break;
    case 11: p.Poly({K0, K1, {{3, 4}, 1}, {{1, 4}, 1}}); break;
    case 12:
    case 15:
        e.R({1, 6}, {5, 6}, 0, 1);
        e.R(0, {1, 6}, {3, 10}, 1);
        e.R({5, 6}, 1, {3, 10}, 1);
        if (code == 15)
            e.L({{1, 6}, {1, 2}}, {{5, 6}, {1, 2}});
        break;
    case 13: p.Poly({K0, {{1, 5}, 0}, {{1, 4}, 1}, K3}); e.R(0, 1, {3, 10}, 1); break;
    case 14: p.Poly({K1, {{4, 5}, 0}, {{3, 4}, 1}, K2}); e.R(0, 1, {3, 10}, 1); break;
    case 16: e.R({1, 5}, 1, {1, 2}, 1); e.R(0, {1, 5}, 0, 1); break;
    case 17: e.R(0, {4, 5}, {1, 2}, 1); e.R({4, 5}, 1, 0, 1); break;
    case 18: e.F(); e.L({0, {1, 2}}, {1, {1, 2}}); break;
    case 19: e.R(0, {1, 10}, {1, 2}, 1); e.R({9, 10}, 1, {1, 2}, 1); e.RFront(0, 1, 0, {4, 7}); break;
    case 20: e.R(0, {1, 10}, 0, 1); e.R({9, 10}, 1, {1, 2}, 1); e.RFront({1, 10}, 1, {1, 2}, {4, 7}); break;
    case 21: e.R(0, {1, 10}, {1, 2}, 1); e.R({9, 10}, 1, 0, 1); e.RFront(0, {9, 10}, {1, 2}, {4, 7}); break;
    case 22:
        e.R(0, {1, 10}, {1, 2}, 1);
        e.R({9, 10}, 1, {1, 2}, 1);
        e.RFront(0, 1, 0, {4, 7});
        e.L({0, {1, 2}}, {1, {1, 2}});
        break;
    case 23: e.R(0, {1, 12}, 0, 1); e.R({11, 12}, 1, 0, 1); e.RFront(0, 1, 0, {1, 10}); break;
    case 24:
        // Base figure of codes 27 and 30. These add the same two side pieces, 27 before this
        // figure and 30 after it, so they differ in what lies in front.
        e.R(0, 1, {9, 10}, 1);
        e.R({7, 16}, {9, 16}, {1, 4}, 1);
        e.R(0, 1, 0, {4, 10});
        e.R(0, 1, {6, 10}, {13, 20});
        break;
    case 25:
    case 26:
    {
        // Code 26 is code 25 mirrored left to right: the side pieces move from 0 to 1/16 over to
        // 15/16 to 1. Codes 28 and 29 build on these two and are mirrored in the same way, so a
        // change on one side needs its partner changed too.
        const bool m = code == 26;
        e.R(0, 1, {9, 10}, 1);
        e.R({7, 16}, {9, 16}, {6, 10}, 1);
        if (!m)
        {
            e.R(0, {1, 16}, 0, {6, 10});
            e.R(0, {1, 10}, 0, {4, 10});
        }
        else
        {
            e.R({15, 16}, 1, 0, {6, 10});
            e.R({9, 10}, 1, 0, {4, 10});
        }
        e.R(0, 1, {6, 10}, {13, 20});
        break;
    }
    case 27:
        e.R(0, {1, 10}, {1, 5}, {13, 20});
        e.R({9, 10}, 1, {1, 5}, {13, 20});
        Code(e, 24);
        break;
    case 28: Code(e, 25); e.R({1, 6}, {3, 4}, {1, 5}, {1, 4}); e.R({1, 6}, {5, 24}, {1, 4}, {13, 20}); break;
    case 29: Code(e, 26); e.R({1, 4}, {5, 6}, {1, 5}, {1, 4}); e.R({19, 24}, {5, 6}, {1, 4}, {13, 20}); break;
    case 30:
        Code(e, 24);
        e.R(0, {1, 10}, {1, 5}, {13, 20});
        e.R({9, 10}, 1, {1, 5}, {13, 20});
        break;
    case 31: e.R({7, 16}, {9, 16}, 0, {1, 3}); e.R(0, 1, {1, 3}, 1); break;
    case 32: e.R({1, 16}, {1, 6}, {1, 10}, {1, 3}); e.R({1, 16}, {1, 2}, 0, {1, 10}); e.R(0, 1, {1, 3}, 1); break;
    case 33: e.R({5, 6}, {15, 16}, {1, 10}, {1, 3}); e.R({1, 2}, {15, 16}, 0, {1, 10}); e.R(0, 1, {1, 3}, 1); break;
    case 34: p.Poly({{0, {4, 10}}, {1, {4, 10}}, {{5, 6}, 1}, {{1, 6}, 1}}); e.R({1, 10}, {9, 10}, 0, {2, 3}); break;
    case 35: p.Poly({{0, {4, 10}}, {1, {4, 10}}, {{5, 6}, 1}, K3}); e.R(0, {1, 5}, 0, {2, 3}); break;
    case 36: p.Poly({{1, {4, 10}}, {0, {4, 10}}, {{1, 6}, 1}, K2}); e.R({4, 5}, 1, 0, {2, 3}); break;
    // The same two shapes as code 34 in the opposite order, which puts the polygon in front of the
    // rectangle.
    case 37: e.R({1, 10}, {9, 10}, 0, {2, 3}); p.Poly({{0, {4, 10}}, {1, {4, 10}}, {{5, 6}, 1}, {{1, 6}, 1}}); break;
    case 38: p.Poly({K0, K1, {{5, 6}, 1}, K3}); break;
    case 39: p.Poly({K1, K0, {{1, 6}, 1}, K2}); break;
    case 40:
    case 41:
        e.R(0, 1, {1, 32}, 1);
        e.L(K0, K1);
        if (code == 41)
        {
            e.RColour(kBlack, {1, 5}, {4, 5}, {3, 10}, {7, 10});
            // Five circles at sixths of the width. Their centres are W / 6 apart and their
            // diameter is about W / 8, so they stay separate: with W = 96 that is 16 against 12.
            for (int k = 1; k <= 5; ++k)
                e.C({{k, 6}, {1, 8}}, W / 16);
        }
        break;
    // The two circles nearly touch: with W = 336 the centres are 49 pixels apart and the diameter
    // is 48. A larger radius would make them overlap here and in codes 43 and 151, which use the
    // same places.
    case 42: e.F(); e.C({{2, 3}, {1, 8}}, W / 14); e.C({{13, 16}, {1, 8}}, W / 14); break;
    case 43:
        e.F();
        e.CColour(kBlack, {{1, 2}, {1, 2}}, W / 3);
        e.C({{2, 3}, {1, 8}}, W / 14);
        e.C({{13, 16}, {1, 8}}, W / 14);
        break;
    case 44: p.Poly({{{1, 2}, 0}, K1, K2, K3, {0, {1, 4}}}); break;
    case 45: p.Poly({{{1, 2}, 0}, K0, K3, K2, {1, {1, 4}}}); break;
    case 46: e.F(); e.RFront({1, 10}, {9, 10}, {1, 5}, {3, 4}); break;
    case 47:
        e.RColour(kBlack, 0, {1, 10}, 0, 1);
        e.RColour(kBlack, {9, 10}, 1, 0, 1);
        e.RColour(kBlack, 0, 1, 0, {1, 3});
        break;
    case 48:
        e.F();
        e.R({1, 10}, {9, 10}, {1, 12}, {1, 6});
        e.R({1, 10}, {9, 10}, {1, 6}, {3, 12});
        e.C({{3, 4}, {2, 3}}, W / 8);
        break;
    case 49: e.R({2, 3}, 1, {1, 2}, 1); e.R(0, {2, 3}, 0, 1); break;
    case 50: e.R(0, {1, 3}, {1, 2}, 1); e.R({1, 3}, 1, 0, 1); break;
    case 51:
        e.F();
        // In thirtieths this post runs from 5 to 7 and the next from 22 to 24, so both have the
        // same width despite the mixed denominators.
        e.R({1, 6}, {7, 30}, {1, 2}, 1);
        e.R({22, 30}, {4, 5}, {1, 2}, 1);
        e.R({1, 6}, {4, 5}, {7, 8}, 1);
        break;
    case 52: e.R(0, 1, {1, 2}, 1); e.R({1, 8}, {4, 9}, 0, {3, 5}); break;
    case 53: e.R(0, 1, {1, 2}, {3, 5}); e.R({1, 8}, {13, 16}, 0, 1); break;
    case 54: e.F(); e.R({1, 8}, {7, 8}, {1, 2}, {3, 5}); break;
    case 55:
        p.Poly({K0, {{1, 4}, 1}, {{1, 2}, 1}});
        p.Poly({{1, {1, 6}}, {{3, 4}, 1}, {{1, 3}, 1}});
        break;
    case 56: e.RColour(kMaroon, {5, 12}, {7, 12}, {1, 2}, 1); p.EllipseR(0, 1, 0, {4, 5}); break;
    case 57: e.R({1, 6}, {5, 6}, 0, {1, 32}); e.R(0, 1, {19, 20}, 1); e.R({5, 12}, {7, 12}, 0, 1); break;
    case 58:
        e.F();
        // Boxes are set 1/32 apart and 1/32 in from the frame. The first three are 7/32 high and
        // the last 6/32, which leaves the same margin at the bottom.
        e.R({1, 32}, {31, 32}, {1, 32}, {8, 32});
        e.R({1, 32}, {31, 32}, {9, 32}, {16, 32});
        e.R({1, 32}, {31, 32}, {17, 32}, {24, 32});
        e.R({1, 32}, {31, 32}, {25, 32}, {31, 32});
        break;
    case 59: e.F(); e.RColour(kBlack, {1, 10}, {8, 10}, {1, 5}, {4, 5}); e.C({{9, 10}, {1, 4}}, W / 22); break;
    case 60: e.R(0, {1, 10}, 0, 1); e.R({9, 10}, 1, 0, 1); e.R(0, 1, 0, {1, 4}); e.R(0, 1, {2, 3}, 1); break;
    case 61:
    case 62:
        // Three blocks on a grid of 80 with gaps of 2: 0 to 25, 27 to 53 and 55 to 80. The middle
        // one is a unit wider to fill the grid.
        e.R(0, {25, 80}, 0, 1);
        e.R({27, 80}, {53, 80}, 0, 1);
        e.R({55, 80}, 1, 0, 1);
        if (code == 62)
        {
            e.RColour(kBlack, {36, 100}, {54, 100}, {1, 5}, {2, 5});
            e.RColour(kBlack, {38, 100}, {61, 100}, 0, {1, 10});
        }
        break;
    case 63: e.F(); e.RColour(kBlack, {1, 2}, {3, 4}, {1, 4}, {3, 4}); break;
    case 64: p.Poly({{{1, 6}, {9, 10}}, {1, {9, 10}}, K2, {{1, 6}, 1}, K0, {{1, 32}, {1, 32}}}); break;
    case 65: p.Poly({{{5, 6}, {9, 10}}, {0, {9, 10}}, K3, {{5, 6}, 1}, K1, {{31, 32}, {1, 32}}}); break;
    case 66: e.F(); e.L({0, {9, 10}}, {1, {9, 10}}); e.RColour(kBlack, {1, 10}, {9, 10}, {1, 10}, {2, 3}); break;
    case 67: p.EllipseR(0, 1, 0, 1); break;
    case 68: e.R(0, {2, 5}, 0, 1); break;
    case 69:
        e.R({4, 5}, 1, {1, 8}, {1, 2});
        p.Poly({{0, {1, 9}}, {{1, 3}, 1}, {{3, 12}, 1}, {0, {1, 8}}});
        e.R({1, 5}, {4, 5}, 0, 1);
        break;
    case 70: e.R({4, 5}, 1, {1, 8}, {1, 2}); e.R({1, 5}, {4, 5}, 0, 1); e.R(0, 1, {9, 10}, 1); break;
    case 71: e.R({4, 5}, 1, {1, 8}, {1, 2}); e.R(0, {4, 5}, 0, 1); break;
    case 72:
        e.R({15, 32}, {17, 32}, {1, 6}, 1);
        p.Poly({K0, K1, {{7, 8}, {3, 8}}, {{1, 2}, {1, 2}}, {{1, 8}, {3, 8}}});
        e.R(0, 1, {19, 20}, 1);
        break;
    case 73: p.Poly({{{3, 8}, 0}, {{5, 8}, 0}, {1, {3, 4}}, K2, K3, {0, {3, 4}}}); break;
    case 74: e.R({15, 32}, {17, 32}, 0, 1); e.R(0, 1, 0, {1, 10}); e.R({1, 3}, {2, 3}, {19, 20}, 1); break;
    case 75: p.Poly({{{1, 2}, 0}, K2, K3}); break;
    // The box goes Hs below the frame, so it is twice as high as a frame of height Hs. Its upper
    // half then fills the frame, flat side down.
    case 76: e.Pie(e.c(0).x, e.c(0).y, e.c(2).x, e.c(2).y + Hs, 180.0f); break;
    case 77: p.Poly({K0, K1, {{3, 4}, 1}, {{1, 4}, 1}}); break;
    case 78:
    case 81:
        // Codes 78 and 81 have the same shapes. The upright comes first for 81, so the polygon
        // covers it, and after the polygon for 78, so it shows in full.
        if (code == 81)
            e.R({15, 32}, {17, 32}, 0, 1);
        p.Poly({{{1, 3}, {1, 6}}, {{2, 3}, {1, 6}}, {{4, 5}, {1, 2}}, {{1, 5}, {1, 2}}});
        if (code == 78)
            e.R({15, 32}, {17, 32}, 0, 1);
        e.R(0, 1, {19, 20}, 1);
        break;
    case 79:
        e.R({15, 32}, {17, 32}, {2, 3}, 1);
        // One outline goes up at x = 0 and comes back down at x = 2/32, so a single polygon makes
        // a side arm with some width. Code 80 has the same points with x turned into 1 - x, such
        // as 30/32 for 2/32.
        p.Poly({{{15, 32}, {2, 3}}, {{17, 32}, {2, 3}}, {0, {1, 2}}, {0, {1, 6}}, {{17, 32}, 0}, {{15, 32}, 0},
                {{2, 32}, {1, 6}}, {{2, 32}, {1, 2}}});
        e.R({1, 4}, {3, 4}, {19, 20}, 1);
        p.Poly({{{1, 4}, {1, 8}}, {{2, 3}, 0}, {1, {2, 5}}, {{1, 5}, {1, 2}}});
        break;
    case 80:
        e.R({15, 32}, {17, 32}, {2, 3}, 1);
        p.Poly({{{17, 32}, {2, 3}}, {{15, 32}, {2, 3}}, {1, {1, 2}}, {1, {1, 6}}, {{15, 32}, 0}, {{17, 32}, 0},
                {{30, 32}, {1, 6}}, {{30, 32}, {1, 2}}});
        e.R({1, 4}, {3, 4}, {19, 20}, 1);
        p.Poly({{{3, 4}, {1, 8}}, {{1, 3}, 0}, {0, {2, 5}}, {{4, 5}, {1, 2}}});
        break;
    case 82:
        e.R({7, 15}, {8, 15}, 0, 1);
        e.R(0, 1, {31, 32}, 1);
        // The box is centred on the top edge and its lower half is drawn, so the shape hangs Hs /
        // 10 down from the top of the frame.
        e.Pie(e.c(0).x, e.c(0).y - Hs / 10, e.c(1).x, e.c(0).y + Hs / 10, 0.0f);
        break;
    case 83:
        e.R({7, 15}, {8, 15}, 0, {2, 3});
        // The box is moved down by Hs / 2. In a frame of height Hs the centre falls on the bottom
        // edge, and the upper half fills the lower half of the frame, over the end of the
        // rectangle drawn before it.
        e.Pie(e.c(0).x, e.c(0).y + Hs / 2, e.c(2).x, e.c(2).y + Hs / 2, 180.0f);
        break;
    case 84:
    case 85:
    {
        // n must be 2 * last + 1, so that bars and gaps of equal width begin and end with a bar.
        // For code 84 the bars start at 0, 2, 4 and 6 sevenths and the last one ends at 7/7.
        const int n = code == 84 ? 7 : 15, last = code == 84 ? 3 : 7;
        e.R(0, 1, {1, 2}, {3, 4});
        // The first and last bars reach the bottom of the frame, the ones between stop at 3/4,
        // level with the lower edge of the cross piece.
        for (int k = 0; k <= last; ++k)
            e.R({2 * k, n}, {2 * k + 1, n}, 0, (k == 0 || k == last) ? Fr(1) : Fr(3, 4));
        e.R(0, 1, 0, {1, 16});
        break;
    }
    case 86: e.F(); e.R({1, 16}, {15, 16}, {1, 16}, {15, 16}); break;
    case 87: e.F(); e.R({1, 16}, 1, {1, 16}, {15, 16}); break;
    case 88: e.F(); e.R(0, {15, 16}, {1, 16}, {15, 16}); break;
    case 89: e.FFront(); e.L({{2, 5}, {1, 4}}, {{3, 5}, {1, 4}}); break;
    case 90: p.Poly({K1, K2, K3}); break;
    case 91: p.Poly({K0, K2, K3}); break;
    case 92: p.Poly({K0, K1, K3}); break;
    case 93: p.Poly({K0, K1, K2}); break;
    // In this and the next two cases the box is doubled towards one side, and the half that falls
    // inside the frame is drawn. Here it extends W to the left and start 270 picks the right half.
    // Start angle and extended side have to change together.
    case 94: e.Pie(e.c(0).x - W, e.c(0).y, e.c(2).x, e.c(2).y, 270.0f); break;
    case 95: e.Pie(e.c(0).x, e.c(0).y, e.c(2).x + W, e.c(2).y, 90.0f); break;
    case 96: e.Pie(e.c(0).x, e.c(0).y - Hs, e.c(2).x, e.c(2).y, 0.0f); break;
    case 97: e.L(K1, K3); break;
    case 98: e.L(K0, K2); break;
    case 99:
        e.F();
        e.CColour(kBlack, {{2, 5}, {1, 2}}, W / 14, true);
        e.CColour(kBlack, {{3, 5}, {1, 2}}, W / 14, true);
        break;
    case 100: e.F(); e.RColour(kBlack, {2, 5}, {3, 5}, {2, 5}, {3, 5}); break;
    case 101: e.F(); e.RColour(kBlack, {1, 16}, {15, 16}, {1, 4}, {3, 4}); break;
    case 102:
        // The box is W wide and W high, so this is a circle hanging from the top edge. The post
        // and foot come after it and lie in front.
        e.BoxEllipse(e.c(0).x, e.c(0).y, e.c(1).x, e.c(0).y + W);
        e.R(0, 1, {19, 20}, 1);
        e.R({4, 9}, {5, 9}, {1, 5}, 1);
        break;
    case 103:
    case 104:
        e.R(0, 1, {19, 20}, 1);
        e.R({4, 9}, {5, 9}, {1, 5}, 1);
        if (code == 103)
        {
            e.R({2, 5}, {5, 9}, {1, 6}, {1, 2});
            e.R({5, 9}, {3, 4}, 0, {1, 3});
        }
        else
        {
            e.R({4, 9}, {3, 5}, {1, 6}, {1, 2});
            e.R({1, 4}, {4, 9}, 0, {1, 3});
        }
        break;
    case 105:
    case 106:
    case 109:
    {
        // The outer circle is W across. The inner one is set in by 2W / 5 on each side and shares
        // its centre: with W = 100 it runs from 40 to 60. Code 106 leaves the inner one out.
        auto ellipses = [&] {
            e.BoxEllipse(e.c(0).x, e.c(0).y, e.c(1).x, e.c(0).y + W);
            if (code != 106)
                e.BoxEllipse(e.c(0).x + 2 * W / 5, e.c(0).y + 2 * W / 5, e.c(1).x - 2 * W / 5,
                             e.c(0).y + W - 2 * W / 5);
        };
        // The two lower points are given left before right, so the sides cross on the way down.
        // Swapping them would give a plain trapezoid.
        auto crossed = [&] { p.Poly({{{2, 5}, {1, 5}}, {{3, 5}, {1, 5}}, {{1, 4}, 1}, {{3, 4}, 1}}); };
        if (code == 105)
        {
            e.R(0, 1, {19, 20}, 1);
            e.R({4, 9}, {5, 9}, {1, 5}, 1);
            ellipses();
        }
        else if (code == 106)
        {
            ellipses();
            crossed();
        }
        else
        {
            crossed();
            ellipses();
        }
        break;
    }
    case 107: e.R(0, {5, 16}, {1, 5}, 1); e.R(0, 1, {19, 20}, 1); e.R({5, 16}, {3, 4}, 0, {5, 7}); break;
    case 108: e.R({11, 16}, 1, {1, 5}, 1); e.R(0, 1, {19, 20}, 1); e.R({1, 4}, {11, 16}, 0, {5, 7}); break;
    case 110:
        // Code 107 mirrored, with the same three layers in the same order.
        p.Poly({{{15, 16}, 0}, {{7, 8}, {1, 32}}, {1, {1, 32}}});
        e.R({7, 8}, 1, {1, 32}, 1);
        e.R(0, {7, 8}, {65, 100}, 1);
        // The rails run to the frame's side at x = 0, and those of code 112 to x = 1, at the same
        // heights. Changing the heights in one case alone would break the line between the two
        // drawings.
        e.RFront(0, {7, 8}, {43, 100}, {55, 100});
        e.RFront(0, {7, 8}, {18, 100}, {3, 10});
        break;
    case 111: p.Poly({{{1, 2}, 0}, {1, {1, 32}}, {0, {1, 32}}}); e.R(0, 1, {1, 32}, 1); break;
    case 112:
        p.Poly({{{1, 16}, 0}, {{1, 8}, {1, 32}}, {0, {1, 32}}});
        e.R(0, {1, 8}, {1, 32}, 1);
        e.R({1, 8}, 1, {65, 100}, 1);
        e.RFront({1, 8}, 1, {43, 100}, {55, 100});
        e.RFront({1, 8}, 1, {18, 100}, {3, 10});
        break;
    case 113:
        e.R(0, 1, {3, 16}, {1, 4});
        e.R(0, 1, {3, 4}, {13, 16});
        for (int k = 0; k <= 7; ++k)
            e.R({2 * k, 15}, {2 * k + 1, 15}, 0, 1);
        break;
    // Posts 1/13 wide with gaps of 3/13, so the fourth ends exactly at the right side. The board
    // across the top is drawn last to lie in front of them.
    case 114:
        for (int k = 0; k <= 3; ++k)
            e.R({4 * k, 13}, {4 * k + 1, 13}, 0, 1);
        e.RFront(0, 1, 0, {1, 8});
        break;
    case 115:
        p.Poly({K0, {{1, 3}, {4, 5}}, {{1, 2}, {4, 5}}});
        p.Poly({{1, {1, 6}}, {{2, 3}, {4, 5}}, {{2, 5}, {4, 5}}});
        // In these colour values red is the lowest byte and blue the highest: 0x0054BC is red BC,
        // green 54 and no blue.
        p.BrushOn(kBrown);
        p.Poly({{0, {4, 5}}, {1, {4, 5}}, {{4, 5}, 1}, {{1, 5}, 1}});
        p.BrushOff();
        break;
    case 116: e.F(); e.RColour(kBlack, {1, 5}, {4, 5}, {1, 5}, 1); break;
    case 117:
        // Each bar is 60/100 high and starts 9/100 lower than the one before, so the fifth runs
        // from 40/100 to the bottom of the frame.
        for (int k = 0; k <= 4; ++k)
            e.R({4 * k, 17}, {4 * k + 1, 17}, {4 + 9 * k, 100}, {64 + 9 * k, 100});
        p.FrontOn();
        // The rail is 8/100 thick and falls 36/100 across the frame, the same drop as four steps
        // of 9/100. The bar tops at 4/100 and 40/100 thus lie at mid-height of the rail at both
        // ends. Slope and step must stay matched, also in the mirrored code 118.
        p.Poly({{1, {36, 100}}, K0, {0, {8, 100}}, {1, {44, 100}}});
        p.FrontOff();
        break;
    case 118:
        for (int k = 0; k <= 4; ++k)
            e.R({4 * k, 17}, {4 * k + 1, 17}, {40 - 9 * k, 100}, {100 - 9 * k, 100});
        p.FrontOn();
        p.Poly({{0, {36, 100}}, K1, {1, {8, 100}}, {0, {44, 100}}});
        p.FrontOff();
        break;
    case 119:
        p.EllipseR(0, 1, 0, 1);
        e.L({{1, 2}, {1, 2}}, {{3, 4}, {1, 2}});
        e.L({{1, 2}, {1, 2}}, {{1, 4}, {1, 4}});
        break;
    case 120:
        e.R(0, 1, 0, {1, 2});
        e.R({1, 8}, {1, 4}, 0, 1);
        e.R({3, 4}, {7, 8}, 0, 1);
        e.R({4, 9}, {5, 9}, 0, 1);
        break;
    case 121:
        e.R({1, 8}, {1, 4}, {1, 2}, 1);
        e.R({3, 4}, {7, 8}, {1, 2}, 1);
        e.R({4, 9}, {5, 9}, {1, 2}, 1);
        e.R(0, 1, 0, {1, 2});
        break;
    case 122:
        p.BrushOn(kWhite);
        // The ellipse is Hs wide and set against the right side, so it is round when the frame is
        // Hs high. It comes first, and the other pieces are drawn over it.
        e.BoxEllipse(e.c(1).x - Hs, e.c(1).y, e.c(2).x, e.c(2).y);
        p.BrushOff();
        e.R(0, {1, 20}, 0, 1);
        e.R({1, 20}, {3, 5}, {6, 13}, {7, 13});
        break;
    case 123:
        p.BrushOn(kWhite);
        e.BoxEllipse(e.c(0).x, e.c(0).y, e.c(0).x + Hs, e.c(2).y);
        p.BrushOff();
        e.R({19, 20}, 1, 0, 1);
        e.R({2, 5}, {19, 20}, {6, 13}, {7, 13});
        break;
    case 124:
        p.BrushOn(kWhite);
        e.F();
        p.BrushOff();
        break;
    case 125: p.Poly({{{1, 3}, 0}, {{2, 3}, 0}, {1, {2, 3}}, {{3, 4}, 1}, {{1, 4}, 1}, {0, {2, 3}}}); break;
    case 126: p.Poly({K0, {{1, 6}, 0}, {{1, 6}, {1, 4}}, {1, {7, 8}}, K2, K3}); break;
    case 127: p.Poly({K1, {{5, 6}, 0}, {{5, 6}, {1, 4}}, {0, {7, 8}}, K3, K2}); break;
    case 128:
        Code(e, 125);
        p.Poly({{{2, 5}, {1, 10}}, {{3, 5}, {1, 10}}, {{9, 10}, {2, 3}}, {{3, 4}, {9, 10}}, {{1, 4}, {9, 10}},
                {{1, 10}, {2, 3}}});
        break;
    case 129:
        // Slats of 1/40 with gaps of 2/40; the fourteenth ends at 40/40, flush with the bottom.
        // The uprights at the sides then cover the slat ends.
        for (int k = 0; k <= 13; ++k)
            e.R(0, 1, {3 * k, 40}, {3 * k + 1, 40});
        e.R(0, {1, 20}, 0, 1);
        e.R({19, 20}, 1, 0, 1);
        break;
    case 130: e.F(); e.RColour(kBlack, {1, 10}, {2, 5}, {1, 10}, {1, 5}); break;
    case 131: p.Poly({K0, {{1, 6}, 0}, {{1, 6}, {1, 4}}, {{7, 8}, {2, 3}}, {1, {2, 3}}, K2, K3}); break;
    case 132: p.Poly({K1, {{5, 6}, 0}, {{5, 6}, {1, 4}}, {{1, 8}, {2, 3}}, {0, {2, 3}}, K3, K2}); break;
    case 133:
        e.F();
        e.R(0, 1, {1, 4}, {2, 3});
        e.R({1, 4}, {7, 8}, {1, 3}, {3, 5});
        e.RColour(kBlack, {3, 5}, {9, 10}, {1, 10}, {1, 5});
        break;
    case 134: e.FFront(); e.L({{7, 8}, {1, 3}}, {{7, 8}, {1, 11}}); break;
    case 135: e.FFront(); e.L({{1, 8}, {1, 3}}, {{1, 8}, {1, 11}}); break;
    case 136:
        e.FFront();
        e.L({{1, 2}, 0}, {{1, 2}, 1});
        e.L({{7, 16}, {1, 3}}, {{7, 16}, {1, 11}});
        e.L({{9, 16}, {1, 3}}, {{9, 16}, {1, 11}});
        break;
    case 137: e.FFront(); e.L({0, {1, 5}}, {1, {1, 5}}); e.L({{7, 8}, {1, 4}}, {{7, 8}, {1, 2}}); break;
    case 138: e.FFront(); e.L({0, {1, 5}}, {1, {1, 5}}); e.L({{1, 8}, {1, 4}}, {{1, 8}, {1, 2}}); break;
    case 139:
    case 140:
        e.FFront();
        e.L(K0, K1);
        // Each short line sits 1/20 below the line that opens its section: 1/20 under 0, 5/20
        // under 1/5, 9/20 under 2/5 and 13/20 under 3/5.
        e.L({{3, 8}, {1, 20}}, {{5, 8}, {1, 20}});
        e.L({0, {1, 5}}, {1, {1, 5}});
        e.L({{3, 8}, {5, 20}}, {{5, 8}, {5, 20}});
        if (code == 139)
        {
            e.L({0, {2, 5}}, {1, {2, 5}});
            e.L({{3, 8}, {9, 20}}, {{5, 8}, {9, 20}});
        }
        e.L({0, {3, 5}}, {1, {3, 5}});
        e.L({{3, 8}, {13, 20}}, {{5, 8}, {13, 20}});
        break;
    // Base figure of codes 143 and 167, as code 142 is of 144 and 168. The pane of 143 ends at
    // 4/5, so it leaves this line at 7/8 uncovered.
    case 141: e.FFront(); e.L({{7, 8}, {2, 3}}, {{7, 8}, {10, 11}}); break;
    case 142: e.FFront(); e.L({{1, 8}, {2, 3}}, {{1, 8}, {10, 11}}); break;
    case 143: Code(e, 141); e.RColour(kGlass, {1, 5}, {4, 5}, {1, 10}, {9, 10}); break;
    case 144: Code(e, 142); e.RColour(kGlass, {1, 5}, {4, 5}, {1, 10}, {9, 10}); break;
    case 145:
        e.FFront();
        e.L({{1, 2}, 0}, {{1, 2}, 1});
        e.L({{7, 16}, {2, 3}}, {{7, 16}, {10, 11}});
        e.L({{9, 16}, {2, 3}}, {{9, 16}, {10, 11}});
        break;
    case 146:
        Code(e, 145);
        // The panes stop at 4/10 and start again at 6/10, which keeps the centre line and the two
        // short lines at 7/16 and 9/16 of code 145 visible.
        e.RColour(kGlass, {1, 10}, {4, 10}, {1, 10}, {9, 10});
        e.RColour(kGlass, {6, 10}, {9, 10}, {1, 10}, {9, 10});
        break;
    case 147: e.FFront(); e.L({{3, 8}, {8, 9}}, {{5, 8}, {8, 9}}); break;
    case 148: Code(e, 147); e.RColour(kGlass, {1, 10}, {9, 10}, {1, 6}, {5, 6}); break;
    case 149:
        e.FFront();
        e.RColour(kLightGrey, 0, 1, 0, {4, 5});
        e.RColour(kBlack, {1, 6}, {5, 6}, {1, 4}, {3, 5});
        e.L({{3, 8}, {17, 20}}, {{5, 8}, {17, 20}});
        break;
    case 150:
        e.FFront();
        e.L({0, {2, 3}}, {1, {2, 3}});
        e.L({{1, 8}, {7, 15}}, {{1, 8}, {9, 15}});
        e.L({{1, 8}, {11, 15}}, {{1, 8}, {13, 15}});
        break;
    case 151:
        e.FFront();
        e.RColour(kLightGrey, 0, 1, 0, {1, 5});
        e.CColour(kLightGrey, {{2, 3}, {1, 8}}, W / 14);
        e.CColour(kLightGrey, {{13, 16}, {1, 8}}, W / 14);
        break;
    case 152:
        e.F();
        e.RColour(kLightGrey, {1, 32}, {31, 32}, {1, 16}, {15, 16});
        e.RColour(kBlack, {1, 10}, {8, 10}, {1, 5}, {4, 5});
        e.CColour(kLightGrey, {{9, 10}, {1, 4}}, W / 22);
        break;
    case 153: e.R(0, {1, 3}, 0, 1); p.Poly({{0, {2, 3}}, {{1, 3}, {2, 3}}, K2, K3}); break;
    case 154: e.R({2, 3}, 1, 0, 1); p.Poly({{1, {2, 3}}, {{2, 3}, {2, 3}}, K3, K2}); break;
    case 155: e.R({3, 8}, {5, 8}, 0, 1); p.Poly({{{3, 8}, {2, 3}}, {{5, 8}, {2, 3}}, K2, K3}); break;
    case 156: e.R(0, {1, 3}, 0, 1); e.R(0, 1, {9, 10}, 1); break;
    case 157: e.R({2, 3}, 1, 0, 1); e.R(0, 1, {9, 10}, 1); break;
    case 158: e.R({3, 8}, {5, 8}, 0, 1); e.R(0, 1, {9, 10}, 1); break;
    case 159:
    case 160:
        e.R(0, 1, {2, 3}, 1);
        e.RColour(kBlack, {1, 12}, {5, 12}, 0, {1, 3});
        e.RColour(kBlack, {7, 12}, {11, 12}, 0, {1, 3});
        break;
    case 161: e.F(); e.RFront({43, 76}, 1, 0, 1); break;
    case 162: e.F(); e.RFront(0, {33, 76}, 0, 1); break;
    // The pane has to fit within the front strip of code 161, which starts at 43/76 or about 0.57;
    // this one starts at 2/3. For the mirrored strip of code 162 the limit is 33/76, about 0.43.
    case 163: Code(e, 161); e.RColour(kGlass, {2, 3}, {9, 10}, {1, 10}, {9, 10}); break;
    case 164: Code(e, 162); e.RColour(kGlass, {1, 10}, {1, 3}, {1, 10}, {9, 10}); break;
    case 165: Code(e, 161); e.RColour(kGlass, {13, 20}, {19, 20}, {1, 20}, {19, 20}); break;
    case 166: Code(e, 162); e.RColour(kGlass, {1, 20}, {7, 20}, {1, 20}, {19, 20}); break;
    case 167:
        Code(e, 141);
        // The wider pane, up to 9/10, covers the base figure's short line at 7/8, so another is
        // drawn at 15/16, outside the pane. Codes 168 to 170 do the same: in 170 the pane ends at
        // 11/12, past the line at 8/9, and the new one is at 17/18.
        e.L({{15, 16}, {2, 3}}, {{15, 16}, {10, 11}});
        e.RColour(kGlass, {1, 10}, {9, 10}, {1, 20}, {19, 20});
        break;
    case 168:
        Code(e, 142);
        e.L({{1, 16}, {2, 3}}, {{1, 16}, {10, 11}});
        e.RColour(kGlass, {1, 10}, {9, 10}, {1, 20}, {19, 20});
        break;
    case 169:
        Code(e, 145);
        e.L({{15, 32}, {2, 3}}, {{15, 32}, {10, 11}});
        e.L({{17, 32}, {2, 3}}, {{17, 32}, {10, 11}});
        e.RColour(kGlass, {1, 20}, {9, 20}, {1, 20}, {19, 20});
        e.RColour(kGlass, {11, 20}, {19, 20}, {1, 20}, {19, 20});
        break;
    case 170:
        Code(e, 147);
        e.L({{3, 8}, {17, 18}}, {{5, 8}, {17, 18}});
        e.RColour(kGlass, {1, 20}, {19, 20}, {1, 12}, {11, 12});
        break;
    case 171:
        e.F();
        e.R({2, 80}, {78, 80}, {2, 64}, {31, 64});
        e.R({2, 80}, {78, 80}, {33, 64}, {62, 64});
        break;
    case 172:
        e.F();
        // The denominator is the whole height in grid units, with 2 units of margin and 2 between
        // boxes: 2 to 34, 36 to 68, 70 to 104 of 106. Moving one edge means moving its neighbour
        // too; codes 171 to 174 share this scheme.
        e.R({2, 80}, {78, 80}, {2, 106}, {34, 106});
        e.R({2, 80}, {78, 80}, {36, 106}, {68, 106});
        e.R({2, 80}, {78, 80}, {70, 106}, {104, 106});
        break;
    case 173:
        e.F();
        e.R({2, 80}, {78, 80}, {2, 136}, {34, 136});
        e.R({2, 80}, {78, 80}, {36, 136}, {68, 136});
        e.R({2, 80}, {78, 80}, {70, 136}, {102, 136});
        e.R({2, 80}, {78, 80}, {104, 136}, {134, 136});
        break;
    case 174:
        e.F();
        e.R({2, 80}, {78, 80}, {2, 178}, {34, 178});
        e.R({2, 80}, {78, 80}, {36, 178}, {69, 178});
        e.R({2, 80}, {78, 80}, {71, 178}, {100, 178});
        e.R({2, 80}, {78, 80}, {102, 178}, {135, 178});
        e.R({2, 80}, {78, 80}, {137, 178}, {176, 178});
        break;
    case 175: e.F(); e.RColour(kGlass, {2, 80}, {78, 80}, {2, 64}, {62, 64}); break;
    case 176: e.F(); e.RColour(kGlass, {2, 40}, {38, 40}, {2, 64}, {62, 64}); break;
    case 177: e.F(); e.RColour(kGlass, {2, 40}, {38, 40}, {2, 106}, {104, 106}); break;
    case 178: e.F(); e.RColour(kGlass, {2, 40}, {38, 40}, {2, 130}, {128, 130}); break;
    case 179: p.Poly({K0, K1, {{1, 2}, 1}}); break;
    case 180: p.Poly({K3, K2, {{3, 4}, 0}, {{1, 4}, 0}}); break;
    case 181: p.Poly({K0, K1, {{3, 4}, 1}, {{1, 4}, 1}}); break;
    case 182: DrawRing(p, true); break;
    case 183: e.F(); e.L({{8, 10}, 0}, {{8, 10}, 1}); break;
    case 184: e.F(); e.L({{2, 10}, 0}, {{2, 10}, 1}); break;
    case 185:
        // A band curved through a quarter turn around the bottom-left corner, 2/10 wide. The
        // control points use 0.552, the usual factor for a quarter circle drawn as one cubic
        // curve. The outer radius 1 gives 0.552 and 1 - 0.552 = 0.448; the inner radius 0.8 gives
        // 0.442 and 0.558. Codes 186 to 188 are mirrored forms of it, so a new band width needs
        // new inner control points in all four.
        Path(p, K0, {{0, {2, 10}}}, {{{442, 1000}, {2, 10}}, {{8, 10}, {558, 1000}}, {{8, 10}, 1}}, {K2},
             {{1, {448, 1000}}, {{552, 1000}, 0}, K0});
        break;
    case 186:
        Path(p, K1, {{1, {2, 10}}}, {{{558, 1000}, {2, 10}}, {{2, 10}, {558, 1000}}, {{2, 10}, 1}}, {K3},
             {{0, {448, 1000}}, {{448, 1000}, 0}, K1});
        break;
    case 187:
        Path(p, K3, {{0, {8, 10}}}, {{{442, 1000}, {8, 10}}, {{8, 10}, {442, 1000}}, {{8, 10}, 0}}, {K1},
             {{1, {552, 1000}}, {{552, 1000}, 1}, K3});
        break;
    case 188:
        Path(p, K2, {{1, {8, 10}}}, {{{558, 1000}, {8, 10}}, {{2, 10}, {442, 1000}}, {{2, 10}, 0}}, {K0},
             {{0, {552, 1000}}, {{448, 1000}, 1}, K2});
        break;
    // The corner piece left outside a quarter circle: two sides of the frame, then a curve back to
    // the start. The circle's centre is the corner the lines do not visit, here the top-right one.
    case 189: Path(p, K0, {K3, K2}, {{{448, 1000}, 1}, {0, {552, 1000}}, K0}, {}, {}); break;
    case 190: Path(p, K1, {K2, K3}, {{{552, 1000}, 1}, {1, {552, 1000}}, K1}, {}, {}); break;
    case 191: Path(p, K3, {K0, K1}, {{{448, 1000}, 0}, {0, {448, 1000}}, K3}, {}, {}); break;
    case 192: Path(p, K2, {K1, K0}, {{{552, 1000}, 0}, {1, {448, 1000}}, K2}, {}, {}); break;
    case 193: Picture(e); break;
    case 194:
        p.RectD(0, 1, 0.95, 1);
        p.RectD(0.12, 0.4, 0.35, 0.95);
        p.RectD(0.4, 1, 0, 0.85);
        break;
    case 195:
        p.RectD(0, 1, 0.95, 1);
        p.RectD(0.6, 0.88, 0.35, 0.95);
        p.RectD(0, 0.6, 0, 0.85);
        break;
    case 196:
        e.R({1, 4}, {3, 4}, {95, 100}, 1);
        e.R({5, 12}, {7, 12}, {35, 100}, {95, 100});
        e.R(0, 1, 0, {85, 100});
        e.RFront({5, 100}, {95, 100}, {1, 10}, {3, 4});
        break;
    case 197:
        e.R({1, 4}, {3, 4}, {95, 100}, 1);
        e.R(0, 1, 0, {85, 100});
        e.R({1, 6}, {5, 6}, {1, 10}, {6, 10});
        e.R({5, 12}, {7, 12}, {35, 100}, {95, 100});
        break;
    case 198:
    case 199:
    case 200:
    case 201:
    {
        // A solid profile of n steps; rising to the left for the even codes.
        const int n = (code == 198 || code == 199) ? 5 : 10;
        const bool left = code == 198 || code == 200;
        // The profile takes 2n + 2 points: the start, two for each step and the closing bottom
        // corner. That is 22 for n = 10, so this array allows up to 11 steps.
        HmPOINT pts[24];
        int k = 0;
        // u counts steps across and v steps up from the bottom, hence n - v, as y grows downwards.
        // For the codes rising to the left, u is mirrored as well.
        auto at = [&](int u, int v) { return left ? p.P({n - u, n}, {n - v, n}) : p.P({u, n}, {n - v, n}); };
        pts[k++] = at(0, 0);
        for (int i = 0; i < n; ++i)
        {
            // Each step goes up first and then across. With n = 5, rising to the right, the points
            // are (0, 1), (0, 0.8), (0.2, 0.8), (0.2, 0.6) and so on up to (1, 0).
            pts[k++] = at(i, i + 1);
            pts[k++] = at(i + 1, i + 1);
        }
        // Sets the last point to the frame's top corner, where the loop has already arrived, then
        // adds the corner below it. The polygon closes along the bottom edge.
        pts[k - 1] = left ? p.P(0, 0) : p.P(1, 0);
        pts[k++] = left ? p.P(0, 1) : p.P(1, 1);
        p.m_pDC->Polygon(pts, k);
        break;
    }
    case 202:
        for (int k = 0; k <= 4; ++k)
            e.R({k, 5}, {k + 1, 5}, {10 * k, 50}, {10 * k + 4, 50});
        break;
    case 203:
        for (int k = 0; k <= 4; ++k)
            e.R({k, 5}, {k + 1, 5}, {40 - 10 * k, 50}, {44 - 10 * k, 50});
        break;
    case 204:
        for (int k = 0; k <= 9; ++k)
            e.R({k, 10}, {k + 1, 10}, {10 * k, 100}, {10 * k + 4, 100});
        break;
    case 205:
        for (int k = 0; k <= 9; ++k)
            e.R({k, 10}, {k + 1, 10}, {90 - 10 * k, 100}, {94 - 10 * k, 100});
        break;
    case 206: e.FFront(); break;
    case 207:
        for (int k = 0; k <= 19; ++k)
            e.R(0, 1, {3 * k, 60}, {3 * k + 1, 60});
        break;
    case 208:
        // One line for each slat of code 207, at (3k + 1) / 60, which is that slat's lower edge. A
        // change to the spacing belongs in both cases.
        for (int k = 0; k <= 19; ++k)
            p.m_pDC->Line(p.P(0, {3 * k + 1, 60}), p.P(1, {3 * k + 1, 60}));
        break;
    case 209:
        p.BrushOn(kGrey);
        p.Poly({{{15, 50}, {10, 50}}, {{2, 50}, 1}, {{4, 50}, 1}, {{17, 50}, {10, 50}}});
        p.Poly({{{35, 50}, {10, 50}}, {{48, 50}, 1}, {{46, 50}, 1}, {{33, 50}, {10, 50}}});
        p.BrushOff();
        // The lower half of an ellipse centred on the top edge, Hs / 3 deep. It is drawn after the
        // legs so that it covers their upper ends at 10/50.
        e.Pie(e.c(0).x, e.c(0).y - Hs / 3, e.c(2).x, e.c(0).y + Hs / 3, 0.0f);
        break;
    case 210:
        // Laid out on a grid of 104 by 300. Neighbouring pieces share the heights 15, 69, 189 and
        // 289, so moving one of these means changing both pieces that meet there.
        p.Poly({{{36, 104}, 0}, {0, {15, 300}}, {1, {15, 300}}, {{68, 104}, 0}});
        e.RColour(kDarkGrey, {33, 104}, {71, 104}, {15, 300}, {49, 300});
        e.R({43, 104}, {61, 104}, {50, 300}, {69, 300});
        e.R({46, 104}, {58, 104}, {69, 300}, {189, 300});
        p.Poly({{{30, 104}, {189, 300}}, {{26, 104}, {195, 300}}, {{26, 104}, {289, 300}}, {{78, 104}, {289, 300}},
                {{78, 104}, {195, 300}}, {{74, 104}, {189, 300}}});
        p.Poly({{{26, 104}, {289, 300}}, {{21, 104}, 1}, {{83, 104}, 1}, {{78, 104}, {289, 300}}});
        break;
    case 211: TableGrid(e); break;
    case 212:
        e.F();
        // The frame shape goes first so that the bars lie over it. Code 211 draws the bars alone
        // and leaves the cells as they were.
        TableGrid(e);
        break;
    default: break;
    }
}
} // namespace

// Draws the given code into the frame already set in the painter. Returns false, with nothing
// drawn, for numbers outside 1 to 212. The painter must have its part and corners set, since both
// are read here without a check; s is the number of pixels for one unit of the part's height.
bool DrawElevationCode(CHmSymbolPainter& p, int code, double s, bool verticalIsHeight)
{
    if (code < 1 || code > 212)
        return false;
    const CHmPart& part = *p.m_pPart;
    // The difference is taken as absolute, so a frame running right to left still gives a positive
    // width. A part of zero width gets W = 0, and circles sized from W then have radius 0.
    const double W = part.m_dWidth != 0.0 ? std::abs(static_cast<double>(p.m_Q[0].x - p.m_Q[1].x)) : 0.0;
    const SElev e{p, W, s * part.m_dHeight, verticalIsHeight};
    Code(e, code);
    return true;
}
} // namespace hm_libsym
