// Plan symbols drawn as small pictures rather than as geometric fittings:
// a keyboard instrument, a machine, a rounded tub, plants, a flower, a large
// chair, two cars, a boat, a dark fitting in several tones, a scooter and a
// person. Most are laid out on a grid of their own (the denominators) and
// are symmetric about a centre line.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "libraries/LibrarySymbolKit.h"

namespace hm_libsym
{
namespace
{
using GridPt = std::pair<int, int>;

// Points on a grid of gu x gv, optionally mirrored about the vertical (mu)
// or horizontal (mv) centre; `back` appends the mirror image in reverse
// after the points themselves, which closes a symmetric outline.
void GridPoints(const CHmSymbolPainter& s, int gu, int gv, std::initializer_list<GridPt> pts, bool mu, bool mv,
                bool back)
{
    // Holds the 20 points that count allows, twice over for the mirrored run; further points are
    // dropped.
    HmPOINT buf[40];
    int n = 0;
    auto at = [&](const GridPt& p, bool m) {
        const int u = m && mu ? gu - p.first : p.first, v = m && mv ? gv - p.second : p.second;
        return s.P({u, gu}, {v, gv});
    };
    const GridPt* b = pts.begin();
    const size_t count = std::min<size_t>(pts.size(), 20);
    // Without back this run is skipped, and the loop below alone emits the points in their given
    // order, mirrored if mu or mv is set.
    if (back)
        for (size_t i = 0; i < count; ++i)
            buf[n++] = at(b[i], false);
    // Going backwards keeps the outline from crossing itself. On a grid 128 wide, a half that
    // starts at (84, 2) ends with (44, 2), and the polygon closes straight across. A point on the
    // centre line comes out twice in the same place, which adds only an edge of no length.
    for (size_t i = 0; i < count; ++i)
        buf[n++] = at(b[back ? count - 1 - i : i], true);
    s.m_pDC->Polygon(buf, n);
}

// With both mirror flags off, the mirrored run yields the points unchanged.
void GridPoly(const CHmSymbolPainter& s, int gu, int gv, std::initializer_list<GridPt> pts)
{
    GridPoints(s, gu, gv, pts, false, false, false);
}

// A polygon symmetric about the vertical centre: the right half from top to
// bottom, then its mirror back up the left side.
void SymV(const CHmSymbolPainter& s, int gu, int gv, std::initializer_list<GridPt> half)
{
    GridPoints(s, gu, gv, half, true, false, true);
}

// Symmetric about the horizontal centre: the top half from left to right,
// then its mirror back along the bottom.
void SymH(const CHmSymbolPainter& s, int gu, int gv, std::initializer_list<GridPt> half)
{
    GridPoints(s, gu, gv, half, false, true, true);
}

// A piece and its mirror image about the vertical or horizontal centre.
void PairV(const CHmSymbolPainter& s, int gu, int gv, std::initializer_list<GridPt> pts)
{
    GridPoly(s, gu, gv, pts);
    // The image is a polygon of its own, not joined to the first, and takes the same pen and
    // brush.
    GridPoints(s, gu, gv, pts, true, false, false);
}

void PairH(const CHmSymbolPainter& s, int gu, int gv, std::initializer_list<GridPt> pts)
{
    GridPoly(s, gu, gv, pts);
    GridPoints(s, gu, gv, pts, false, true, false);
}

void Piano(const CHmSymbolPainter& s)
{
    // The pieces are painted from back to front, so their order decides what stays visible.
    s.Poly({K0, {{19, 20}, 0}, {1, {1, 5}}, {1, {4, 5}}, {{19, 20}, 1}, K3});
    s.Rect({7, 10}, 1, {1, 5}, {4, 5});
    s.BrushOn(0xB0B0B0);
    // The calls up to EndFill build one figure, and each LineTo or BezierTo continues from the
    // point the previous call reached. Its right side at 7/10 is the left edge of the rectangle
    // drawn before.
    s.BeginPath();
    s.MoveTo({{1, 6}, {1, 15}});
    s.BezierTo({{{1, 16}, {1, 15}}, {{1, 16}, {14, 15}}, {{1, 6}, {14, 15}}});
    s.LineTo({{2, 3}, {14, 15}});
    s.LineTo({{7, 10}, {4, 5}});
    s.LineTo({{7, 10}, {1, 5}});
    s.LineTo({{2, 3}, {1, 15}});
    s.LineTo({{1, 6}, {1, 15}});
    s.EndFill();
    s.Poly({{{1, 6}, {1, 15}}, {{2, 3}, {1, 15}}, {{9, 16}, {1, 5}}, {{1, 3}, {1, 5}}});
    // The previous piece reflected about the horizontal centre: 1/15 becomes 14/15 and 1/5 becomes
    // 4/5. The two are written out separately, so a change to one needs the same change in the
    // other.
    s.Poly({{{1, 6}, {14, 15}}, {{2, 3}, {14, 15}}, {{9, 16}, {4, 5}}, {{1, 3}, {4, 5}}});
    s.Line({{2, 3}, {1, 15}}, {{2, 3}, 0});
    s.Line({{2, 3}, {14, 15}}, {{2, 3}, 1});
    s.Line({{2, 5}, 0}, {{2, 5}, 1});
    s.BrushOff();
    // Fills the gap between the two pieces above, whose inner edges run from 1/3 to 9/16 at 1/5
    // and 4/5. It comes after BrushOff and so takes the caller's brush.
    s.Rect({1, 3}, {9, 16}, {1, 5}, {4, 5});
    s.Line({{1, 16}, 0}, {{1, 16}, 1});
    s.Poly({{{29, 32}, {1, 32}}, {{15, 16}, {1, 32}}, {{31, 32}, {1, 6}}, {{29, 32}, {1, 6}}});
    s.Poly({{{29, 32}, {31, 32}}, {{15, 16}, {31, 32}}, {{31, 32}, {5, 6}}, {{29, 32}, {5, 6}}});
}

void Machine(const CHmSymbolPainter& s)
{
    HmPOINT a[7], b[7];
    // Only the upper half is listed. The two points at 1/2 down are their own mirror images, so
    // both halves meet along the centre line.
    const FP pts[7] = {{{5, 8}, 0}, {{3, 4}, 0}, {{4, 5}, {1, 5}}, {{4, 5}, {1, 2}},
                       {{1, 3}, {1, 2}}, {{1, 2}, {2, 5}}, {{1, 2}, {3, 20}}};
    for (int i = 0; i < 7; ++i)
        CHmPart::GetPointInRectLMX(&a[i], &b[i], s.m_Q, pts[i].u.n, pts[i].u.d, pts[i].v.n, pts[i].v.d);
    s.m_pDC->Polygon(a, 7);
    s.m_pDC->Polygon(b, 7);
    s.Poly({{{1, 50}, {3, 10}}, {{1, 7}, {3, 10}}, {{5, 32}, {2, 5}}, {{5, 32}, {3, 5}}, {{1, 7}, {7, 10}},
            {{1, 50}, {7, 10}}});
    s.Poly({{0, {1, 2}}, {{3, 4}, {7, 16}}, {{15, 16}, {15, 32}}, {1, {1, 2}}, {{15, 16}, {17, 32}},
            {{3, 4}, {9, 16}}});
    s.Poly({{{13, 27}, {15, 32}}, {{16, 27}, {15, 32}}, {{17, 27}, {10, 21}}, {{17, 27}, {11, 21}},
            {{16, 27}, {17, 32}}, {{13, 27}, {17, 32}}});
    s.Line({{31, 32}, {2, 5}}, {{31, 32}, {3, 5}});
}

void RoundedTub(const CHmSymbolPainter& s)
{
    s.BeginPath();
    // Runs round the edge from the top left and returns to this point. Each corner curve starts
    // where the line before it ended, 1/8 from the corner, with its control points at 1/16.
    s.MoveTo({{1, 8}, 0});
    s.LineTo({{7, 8}, 0});
    s.BezierTo({{{15, 16}, 0}, {1, {1, 16}}, {1, {1, 8}}});
    s.LineTo({1, {7, 8}});
    s.BezierTo({{1, {15, 16}}, {{15, 16}, 1}, {{7, 8}, 1}});
    s.LineTo({{1, 8}, 1});
    s.BezierTo({{{1, 16}, 1}, {0, {15, 16}}, {0, {7, 8}}});
    s.LineTo({0, {1, 8}});
    s.BezierTo({{0, {1, 16}}, {{1, 16}, 0}, {{1, 8}, 0}});
    s.EndFill();
    // Seven points make two joined curves: a start, then two controls and an end for each. The
    // next call starts at this one's end (15/16, 1/6) and returns to its start (1/16, 5/6), which
    // closes the inner rim.
    s.Bezier({{{1, 16}, {5, 6}}, {{1, 16}, {2, 5}}, {{2, 5}, {1, 16}}, {{5, 6}, {1, 16}}, {{7, 8}, {1, 16}},
              {{15, 16}, {1, 8}}, {{15, 16}, {1, 6}}});
    s.Bezier({{{15, 16}, {1, 6}}, {{15, 16}, {3, 5}}, {{3, 5}, {15, 16}}, {{1, 6}, {15, 16}}, {{1, 8}, {15, 16}},
              {{1, 16}, {7, 8}}, {{1, 16}, {5, 6}}});
    // The last argument widens the box by one pixel to the right and bottom: height 220 at zoom 1
    // gives radius 10 and a box 21 pixels wide.
    s.Circle({{3, 5}, {3, 5}}, s.m_pPart->m_dHeight / 22, true);
}

void Plants(const CHmSymbolPainter& s)
{
    // The circles take their radius from this size and their centres from the quad, so they stay
    // round when the object is stretched. With H = 160 and zoom 0.5, 7 * H / 32 is 35 units, cut
    // from 17.5 to 17 pixels.
    const double H = s.m_pPart->m_dHeight;
    s.Rect({1, 3}, {2, 3}, 0, {1, 2});
    s.Poly({{{1, 4}, {1, 8}}, {{5, 12}, {1, 16}}, {{9, 20}, {7, 16}}, {{17, 60}, {1, 2}}});
    s.Poly({{{8, 15}, {1, 32}}, {{3, 4}, {3, 32}}, {{7, 10}, {1, 2}}, {{1, 2}, {7, 16}}});
    s.Circle({{7, 10}, {3, 4}}, 7 * H / 32);
    s.Circle({{3, 10}, {3, 4}}, 7 * H / 32);
    s.Circle({{1, 5}, {7, 32}}, 7 * H / 32);
    // Shares its centre with the circle before it and must follow it, or a filled larger circle
    // would cover it.
    s.Circle({{1, 5}, {7, 32}}, H / 32);
    s.Circle({{17, 20}, {13, 32}}, 9 * H / 32);
    s.Circle({{17, 20}, {13, 32}}, H / 20);
    s.Circle({{2, 15}, {5, 8}}, 6 * H / 32);
    s.Circle({{2, 15}, {5, 8}}, H / 32);
}

// Seven petals on turned quads about the centre, then the heart.
void Flower(const CHmSymbolPainter& s)
{
    constexpr double kPi = 3.141592653589793;
    for (int k = 0; k < 7; ++k)
    {
        // The quarter turn back points the first petal to the top edge, as v grows downward.
        const double a = 2 * kPi * k / 7 - kPi / 2;
        const double ca = std::cos(a), sa = std::sin(a);
        // A petal: 0.06 .. 0.5 out from the centre, 0.18 wide.
        const double r0 = 0.06, r1 = 0.52, hw = 0.09;
        // r runs along the petal's direction and t across it. For k = 0 this is (0.5 + t, 0.5 -
        // r), so the first petal spans 0.41 to 0.59 across. Being fractions of the quad, the
        // petals stretch with an object that isn't square.
        auto at = [&](double r, double t) { return s.PD(0.5 + r * ca - t * sa, 0.5 + r * sa + t * ca); };
        HmPOINT q[4] = {at(r0, -hw), at(r1, -hw), at(r1, hw), at(r0, hw)};
        GMDrawEllipse(*s.m_pDC, q);
    }
    // The heart comes after the petals so that it lies over their inner ends.
    s.FrontOn();
    s.Circle({{1, 2}, {1, 2}}, s.m_pPart->m_dWidth / 6, true);
    s.FrontOff();
}

void GrandChair(const CHmSymbolPainter& s)
{
    const double W = s.m_pPart->m_dWidth;
    s.Poly({{{16, 105}, 0}, {{89, 105}, 0}, {1, {31, 107}}, {1, {39, 107}}, {{71, 105}, 1}, {{34, 105}, 1},
            {0, {39, 107}}, {0, {31, 107}}});
    // From here to BrushOff the shapes are outlines only, so overlapping ones don't hide each
    // other or the body.
    s.HollowOn();
    s.RoundRect({67, 210}, {143, 210}, {8, 107}, {99, 107}, true);
    s.Poly({{{11, 15}, {23, 107}}, {{59, 70}, {23, 107}}, {{13, 15}, {29, 107}}, {{13, 15}, {56, 107}},
            {{53, 70}, {79, 107}}, {{11, 15}, {79, 107}}, {{5, 7}, {75, 107}}, {{5, 7}, {29, 107}}});
    // Adding 0.5 rounds to the nearest pixel, where Circle would cut: W = 80 at zoom 1 gives 3.64,
    // so 4 instead of 3.
    const int r = Trunc(s.m_dZoom * W / 22 + 0.5);
    s.CirclePx({{1, 2}, {32, 107}}, r);
    s.CirclePx({{167, 210}, {45, 107}}, r);
    // Six lines from 36/107 to 81/107 down. The left end moves in by 9/210 each time while the
    // right end stays at 65/210, just short of the rounded rectangle at 67/210.
    for (int k = 9; k <= 54; k += 9)
        s.Line({{k, 210}, {k + 27, 107}}, {{65, 210}, {k + 27, 107}});
    s.BrushOff();
}

// A car seen from above, lying along the width.
void CarAcross(const CHmSymbolPainter& s)
{
    // The centre line is at 53, so a half that ends at 53 meets its image there.
    const int U = 283, V = 106;
    s.BrushOn(0x858585);
    SymH(s, U, V, {{2, 53}, {2, 22}, {5, 14}, {10, 10}, {15, 12}});
    SymH(s, U, V, {{268, 12}, {273, 10}, {278, 14}, {281, 22}, {281, 53}});
    s.BrushOff();
    // Drawn after the two end pieces, which it overlaps. The half starts at (6, 40), off the
    // centre line, so the edge from (6, 66) back to it closes the front.
    SymH(s, U, V, {{6, 40}, {12, 12}, {30, 5}, {80, 3}, {150, 2}, {210, 3}, {250, 5}, {268, 10}, {276, 20},
                   {279, 36}, {280, 53}});
    s.BrushOn(0x858585);
    GridPoly(s, U, V, {{190, 16}, {206, 22}, {206, 84}, {190, 90}, {176, 80}, {176, 26}});
    GridPoly(s, U, V, {{60, 18}, {110, 14}, {158, 14}, {166, 22}, {166, 84}, {158, 92}, {110, 92}, {60, 88},
                       {52, 78}, {52, 28}});
    // Lies along the edge from 0 to 4; the image takes 102 to 106 on the other side.
    PairH(s, U, V, {{196, 4}, {210, 4}, {206, 0}, {199, 0}});
    PairH(s, U, V, {{112, 8}, {168, 8}, {170, 13}, {110, 13}});
    s.BrushOff();
}

// The same car standing along the depth.
void CarDown(const CHmSymbolPainter& s)
{
    // The centre is at 64, so 84 pairs with 44, and the small side pieces reaching 128 get an
    // image reaching 0.
    const int U = 128, V = 282;
    SymV(s, U, V, {{84, 2}, {108, 8}, {120, 30}, {124, 90}, {124, 200}, {120, 254}, {108, 274}, {84, 280}});
    PairV(s, U, V, {{124, 78}, {128, 76}, {128, 92}, {124, 96}, {122, 88}});
    s.BrushOn(0x858585);
    SymV(s, U, V, {{72, 66}, {98, 70}, {110, 82}, {106, 112}, {86, 108}, {70, 106}});
    PairV(s, U, V, {{112, 124}, {116, 130}, {116, 188}, {112, 198}, {108, 194}, {106, 160}, {108, 130}});
    SymV(s, U, V, {{70, 210}, {98, 212}, {108, 220}, {106, 238}, {96, 246}, {80, 250}, {68, 250}});
    s.BrushOff();
}

void Boat(const CHmSymbolPainter& s)
{
    const int U = 16, V = 43;
    // The hull uses 32 columns instead of U, which allows half steps of the 16 column grid.
    SymV(s, 32, V, {{18, 0}, {24, 3}, {29, 9}, {31, 17}, {31, 30}, {28, 38}});
    // The last point repeats the first, because a polyline doesn't close itself; it also leaves
    // the hull's fill alone.
    s.PolyLine({{{1, 2}, {2, 43}}, {{13, 16}, {8, 43}}, {{29, 32}, {17, 43}}, {{29, 32}, {30, 43}},
                {{25, 32}, {40, 43}}, {{7, 32}, {40, 43}}, {{3, 32}, {30, 43}}, {{3, 32}, {17, 43}},
                {{1, 2}, {2, 43}}});
    // Five rows, at 12, 16, 20, 24 and 28, each 2 high with a gap of 2.
    for (int row = 12; row <= 30; row += 4)
        PairV(s, U, V, {{11, row}, {13, row}, {13, row + 2}, {11, row + 2}});
    s.EllipseR({7, 16}, {9, 16}, {10, 43}, {14, 43});
}

void Scooter(const CHmSymbolPainter& s)
{
    // The odd width puts the centre at 77.5, between two columns, so 78 pairs with 77.
    const int U = 155, V = 512;
    SymV(s, U, V, {{84, 0}, {92, 20}, {94, 60}, {150, 70}, {150, 84}, {96, 92}, {100, 150}, {110, 200},
                   {112, 300}, {104, 420}, {92, 500}});
    // The half ends by running back up at 78 and its image comes down at 77, so the outline also
    // marks the middle.
    SymV(s, U, V, {{84, 430}, {96, 440}, {98, 470}, {92, 500}, {84, 510}, {78, 512}, {78, 430}});
    s.BrushOn(0x201010);
    GridPoly(s, U, V, {{66, 4}, {89, 4}, {91, 40}, {84, 52}, {71, 52}, {64, 40}});
    GridPoly(s, U, V, {{62, 120}, {93, 120}, {95, 150}, {60, 150}});
    // Listed in full because the left side has two points, (58, 220) and (62, 205), without a
    // partner on the right.
    GridPoly(s, U, V, {{64, 200}, {91, 200}, {100, 240}, {102, 300}, {94, 340}, {61, 340}, {53, 300}, {55, 240},
                       {58, 220}, {62, 205}});
    s.BrushOff();
}

void Person(const CHmSymbolPainter& s)
{
    const int U = 242, V = 728;
    PairV(s, U, V, {{40, 300}, {60, 290}, {70, 420}, {62, 470}, {44, 470}, {36, 420}});
    // 5/11 and 6/11 are 110 and 132 on the 242 grid, centred on 121.
    s.Rect({5, 11}, {6, 11}, {71, 728}, {81, 728});
    s.Rect({5, 11}, {6, 11}, {131, 364}, {281, 728});
    // Without the coloured flag this selects nothing, and the pieces below take the caller's
    // brush.
    s.FrontOn();
    SymV(s, U, V, {{140, 10}, {160, 40}, {160, 90}, {140, 120}});
    SymV(s, U, V, {{134, 130}, {180, 150}, {196, 200}, {190, 300}, {176, 360}, {170, 400}, {150, 410}});
    SymV(s, U, V, {{150, 410}, {166, 480}, {160, 600}, {156, 700}, {172, 716}, {128, 716}});
    PairV(s, U, V, {{196, 200}, {214, 280}, {208, 420}, {196, 440}, {186, 420}, {188, 300}});
    s.FrontOff();
}

void ToiletCorner(const CHmSymbolPainter& s)
{
    // Basin and tank, seat and lid in five tones.
    s.BrushOn(0x454545);
    s.RoundRect({58, 133}, {75, 133}, 0, {129, 380}, true);
    s.RoundRect({58, 133}, {75, 133}, {53, 76}, 1, true);
    s.BrushOff();
    s.BrushOn(0x606060);
    s.Rect({6, 19}, {13, 19}, {43, 76}, {219, 380});
    s.BrushOff();
    s.Rect({59, 133}, {74, 133}, {47, 190}, {237, 380});
    s.Rect({7, 19}, {55, 133}, {13, 19}, {159, 190});
    // The image of the piece above on the 133 grid: 49 to 55 becomes 78 to 84.
    s.Rect({78, 133}, {12, 19}, {13, 19}, {159, 190});
    s.Rect({7, 19}, {55, 133}, {9, 76}, {5, 19});
    s.Rect({78, 133}, {12, 19}, {9, 76}, {5, 19});
    s.BrushOn(0x555555);
    SymV(s, 133, 380, {{80, 100}, {96, 108}, {104, 130}, {104, 170}, {96, 196}, {80, 206}});
    s.BrushOff();
    s.BrushOn(0x404040);
    s.Rect({24, 133}, {109, 133}, {1, 4}, {51, 190});
    s.BrushOff();
    s.BrushOn(0x101010);
    s.Rect({1, 7}, {6, 19}, {52, 95}, {45, 76});
    s.Rect({13, 19}, {6, 7}, {52, 95}, {45, 76});
    // This piece and the next overlap the ends of the plate from 24 to 109 by one grid unit each,
    // and come later so that they cover them.
    s.Rect(0, {25, 133}, {47, 190}, {103, 380});
    s.Rect({108, 133}, 1, {47, 190}, {103, 380});
    s.BrushOff();
}
} // namespace

// LibDrawPart asks this family last, so an id that an earlier family draws doesn't get here. A new
// case also needs its id in the ranges behind HM_LibHasPlanSymbol, or LibDrawPart returns before
// asking.
bool DrawFigureSymbol(CHmSymbolPainter& s, int id)
{
    switch (id)
    {
    case 70: Piano(s); return true;
    case 73: Machine(s); return true;
    case 80: RoundedTub(s); return true;
    case 105: Plants(s); return true;
    case 274: Flower(s); return true;
    case 285: GrandChair(s); return true;
    case 286: CarAcross(s); return true;
    case 288: Boat(s); return true;
    case 291: CarDown(s); return true;
    case 292: ToiletCorner(s); return true;
    case 301: Scooter(s); return true;
    case 307: Person(s); return true;
    // Nothing has been drawn at this point, and LibDrawPart passes the false on to its caller.
    default: return false;
    }
}
} // namespace hm_libsym
