// Plan symbols of stairs, cabinets, shelves, electrical and heating fittings,
// garden objects, pictures and the other ids from 139 up: runs of steps with
// their arrow, boards, slats, rings, quarter curves and the framed pictures.

#include <algorithm>
#include <cmath>

#include "foundation/Options.h"
#include "graphics/PicBuf.h"
#include "libraries/LibrarySymbolKit.h"

namespace hm_libsym
{
namespace
{
// A run of n steps and the arrow whose head is as long as it is wide.
void Steps(const CHmSymbolPainter& s, int n)
{
    const CHmPart& part = *s.m_pPart;
    s.Outline();
    // Outline already gives both ends of the run, so only the n - 1 inner step edges are drawn: n
    // = 5 puts them at 4/5, 3/5, 2/5 and 1/5 of the width. With n = 1 the loop does nothing and
    // the box stays undivided.
    for (int i = 1; i < n; ++i)
        s.Line({{n - i, n}, 0}, {{n - i, n}, 1});
    // The head stays within a hundred depths of the run; further out it
    // would leave any screen.
    const int d = part.m_dHeight > 0.0 ? std::min(Trunc(part.m_dWidth / 9 * 100 / part.m_dHeight), 10000) : 0;
    // The path runs along the shaft, round the head and back along the same shaft. The shaft
    // therefore encloses no area, and the head is the one part with an inside. Dropping the return
    // points would let the closing edge run from the head straight to the tail.
    s.Poly({{{1, 16}, {1, 2}}, {{15, 16}, {1, 2}}, {{8, 9}, {50 + d, 100}}, {{8, 9}, {50 - d, 100}},
            {{15, 16}, {1, 2}}, {{1, 16}, {1, 2}}});
}

// Places the picture by the object's unturned position and size and hands the rotation to
// DrawPicture, instead of going through the turned corner points. dx and dy are added after
// zooming, so they must already be in device units.
void PlacePicture(const CHmSymbolPainter& s, int dx, int dy, CHmPicBuf* picture)
{
    const CHmPart& p = *s.m_pPart;
    const double z = s.m_dZoom;
    // Adding 0.5 before truncating rounds positive values to the nearest pixel. With dx = 10, a
    // zoom of 0.5 and a position of 33, the result is 10 + 16.5 + 0.5 = 27. Without it the picture
    // could sit up to a pixel short of its frame.
    s.m_pDC->DrawPicture(Trunc(dx + z * p.m_dPosX + 0.5), Trunc(dy + z * p.m_dPosY + 0.5), Trunc(z * p.m_dWidth + 0.5),
                         Trunc(z * p.m_dHeight + 0.5), p.m_dRotation, picture, true);
}

// The framed picture: the object's own picture, else its overlay texture,
// loaded once and kept by the object; a failed load is tried again next time.
void FramedPicture(const CHmSymbolPainter& s, int dx, int dy, int flags)
{
    // The painter is const, but the object it points to is not, and drawing relies on this to
    // store the loaded overlay in the object.
    CHmPart& part = *s.m_pPart;
    CHmPicBuf* picture = part.m_pPicture;
    if (!picture)
    {
        // The box is drawn here only for an object without a picture of its own. It is the
        // complete symbol when the function returns just below, and the background when an overlay
        // texture follows.
        s.Outline();
        if (part.m_sOverlayTexture.IsEmpty() || !HM_GetOptions()->bAntiAliasing)
            return;
        // A null pointer means "not loaded yet" as well as "load failed", so a bad texture name
        // costs a load attempt at each draw. Code that changes m_sOverlayTexture must also deal
        // with m_pOverlayPicture, because an overlay that is already held is used without
        // comparing names.
        if (!part.m_pOverlayPicture)
            part.m_pOverlayPicture = CHmPicBuf::CreateFromFile(part.m_sOverlayTexture, CHmPicBuf::LoadQualityNormal);
        picture = part.m_pOverlayPicture;
    }
    // In black and white the picture is left out, and an object with its own picture is then
    // reduced to the frame below. An overlay is loaded before this test, so it is cached even when
    // it is not shown.
    if (picture && !(flags & CHmPart::HM_DRAW_BLACK_WHITE))
        PlacePicture(s, dx, dy, picture);
    // The frame comes last because the picture covers the same box and would hide edges drawn
    // before it. K0 is repeated to close the line.
    s.PolyLine({K0, K1, K2, K3, K0});
}

// The run of slats with every few a diagonal brace.
void Slats(const CHmSymbolPainter& s)
{
    const CHmPart& part = *s.m_pPart;
    s.Outline();
    s.Line({0, {1, 2}}, {1, {1, 2}});
    double e = 0.95;
    // When coloured, the last twentieth of the depth becomes a front strip. The slats then stop at
    // 0.9 instead of 0.95, which keeps a gap between their ends and the strip.
    if (s.m_bColoured)
    {
        s.FrontOn();
        s.Rect(0, 1, {19, 20}, 1);
        s.FrontOff();
        e = 0.9;
    }
    // Slats are spaced an eighth of the depth apart, so their number follows the proportions and
    // not the size: 200 by 50 gives 8 * 200 / 50 = 32. A depth of zero or less gives 0, and with 0
    // or 1 the function ends with only the box, the middle line and the strip.
    int n = part.m_dHeight > 0.0 ? Trunc(8 * part.m_dWidth / part.m_dHeight) : 0;
    if (n <= 1)
        return;
    // A run far longer than it is deep would ask for millions of slats; once
    // they stand closer than a quarter pixel the run looks the same with fewer.
    const double length = std::hypot(s.m_Q[1].x - s.m_Q[0].x, s.m_Q[1].y - s.m_Q[0].y);
    // length is the long edge in screen pixels, so the limit grows as the user zooms in. An edge
    // of 100 pixels allows 64 + 400 = 464 slats. The 64 keeps a very small symbol from losing its
    // slats altogether.
    n = std::min(n, 64 + 4 * Trunc(length));
    int j = 0;
    // j counts the slat positions used so far. Each branch moves it forward, so the loop ends, and
    // the last upright possible is at (n - 1) / n, just short of the end edge.
    while (j < n - 1)
    {
        // The pattern repeats every 14 positions. Traced from j = 0 it gives uprights at 1, 2 and
        // 3, a brace, uprights at 6, 7 and 8, a brace, an upright at 11, a brace leaning the other
        // way, and an upright at 14.
        const int m = j % 14;
        // A brace takes two positions and reaches to j + 2.3, so it is allowed only while j < n -
        // 2. At the largest such j, n - 3, it ends at n - 0.7 and stays inside the box. Too close
        // to the end, the position gets an ordinary upright instead.
        if ((m == 3 || m == 8) && j < n - 2)
        {
            s.LineD((j + 2.3) / n, 0.05, (j + 0.7) / n, e);
            j += 2;
        }
        else if (m == 11 && j < n - 2)
        {
            s.LineD((j + 0.7) / n, 0.05, (j + 2.3) / n, e);
            j += 2;
        }
        else
        {
            // j is advanced before it is used, so the first upright stands at 1/n and not on the
            // edge at 0, where the outline already has a line.
            j += 1;
            s.LineD(static_cast<double>(j) / n, 0.05, static_cast<double>(j) / n, e);
        }
    }
}

void DottedPenOn(const CHmSymbolPainter& s)
{
    // The pen stays selected after this returns, so a caller must follow its last dotted line with
    // PenOff. Shapes that should stay solid have to be drawn before the call, as the outer ellipse
    // of id 250 is.
    s.PenOn(2, 1, s.LineColour());
}

// A corner stair landing: lines from one corner and the turning arrow.
void CornerRun(const CHmSymbolPainter& s, bool right, bool polygon)
{
    // The two branches mirror each other: x becomes 1 - x, so 25/64 turns into 39/64 and K3 into
    // K2. A change to one side needs the same change in the other.
    if (!right)
    {
        // The polygon form cuts off the corner opposite the turning point. Its three new vertices
        // are the very points where the step lines below end, so the lines meet the outline
        // exactly.
        if (polygon)
            s.Poly({K3, K0, {{25, 64}, 0}, {{51, 64}, {13, 64}}, {1, {39, 64}}, K2});
        else
            s.Outline();
        s.Line(K3, {{25, 64}, 0});
        // The middle line runs along the diagonal from K3 to K1. In the cut form it stops at
        // (51/64, 13/64), which lies on that diagonal because the two fractions add up to 1. FP is
        // spelled out because a braced list cannot stand as an operand of the conditional
        // operator.
        s.Line(K3, polygon ? FP{{51, 64}, {13, 64}} : K1);
        s.Line(K3, {1, {39, 64}});
        // The arrow enters from the depth side, turns at the centre and leaves towards x = 0. Its
        // head is drawn as a triangle that comes back to the tip at (1/16, 1/2).
        s.PolyLine({{{1, 2}, {15, 16}}, {{1, 2}, {1, 2}}, {{1, 16}, {1, 2}}, {{1, 8}, {7, 16}}, {{1, 8}, {9, 16}},
                    {{1, 16}, {1, 2}}});
    }
    else
    {
        if (polygon)
            s.Poly({K2, K1, {{39, 64}, 0}, {{13, 64}, {13, 64}}, {0, {39, 64}}, K3});
        else
            s.Outline();
        s.Line(K2, {{39, 64}, 0});
        s.Line(K2, polygon ? FP{{13, 64}, {13, 64}} : K0);
        s.Line(K2, {0, {39, 64}});
        s.PolyLine({{{1, 2}, {15, 16}}, {{1, 2}, {1, 2}}, {{15, 16}, {1, 2}}, {{7, 8}, {7, 16}}, {{7, 8}, {9, 16}},
                    {{15, 16}, {1, 2}}});
    }
}
} // namespace

// The elliptical ring as one path, its inner ellipse left open by the
// even-odd fill; the seam the outline leaves is covered in the fill colour.
void DrawRing(const CHmSymbolPainter& s, bool seamOutward)
{
    // The outer ellipse starts and ends at (0, 1/2). Its handles follow the usual cubic
    // approximation of a quarter circle: 0.5 - 0.5 * 0.5523 = 0.224, written as 28/125.
    s.BeginPath();
    s.MoveTo({0, {1, 2}});
    s.BezierTo({{0, {28, 125}}, {{28, 125}, 0}, {{1, 2}, 0}, {{97, 125}, 0}, {1, {28, 125}}, {1, {1, 2}},
                {1, {97, 125}}, {{97, 125}, 1}, {{1, 2}, 1}, {{28, 125}, 1}, {0, {97, 125}}, {0, {1, 2}}});
    // The inner ellipse has radius 0.4, hence handles at 0.5 - 0.4 * 0.5523 = 0.279. It runs in
    // the same direction as the outer one, so the hole depends on the even-odd rule; a winding
    // fill would close it. This line and the one back to (0, 1/2) form the seam.
    s.LineTo({{1, 10}, {1, 2}});
    s.BezierTo({{{1, 10}, {279, 1000}}, {{279, 1000}, {1, 10}}, {{1, 2}, {1, 10}}, {{721, 1000}, {1, 10}},
                {{9, 10}, {279, 1000}}, {{9, 10}, {1, 2}}, {{9, 10}, {721, 1000}}, {{721, 1000}, {9, 10}},
                {{1, 2}, {9, 10}}, {{279, 1000}, {9, 10}}, {{1, 10}, {721, 1000}}, {{1, 10}, {1, 2}}});
    s.LineTo({0, {1, 2}});
    s.EndFill();
    const unsigned fill = s.m_pPart->GetFillColor();
    // The seam is visible only if outlines are drawn, and it can be covered only if there is a
    // fill colour, so both are required here. An unfilled ring keeps its seam.
    if (s.LineColourOn() && !HmIsNoColor(fill))
    {
        s.PenOn(0, 1, fill);
        // Both branches cover the same segment and differ only in which end comes first. That
        // matters where a line leaves out its final pixel.
        if (seamOutward)
            s.Line({{1, 10}, {1, 2}}, {0, {1, 2}});
        else
            s.Line({0, {1, 2}}, {{1, 10}, {1, 2}});
        s.PenOff();
    }
}

// Returns true when the id was handled, and false for an id with no case here or for id 171
// without a picture. Shapes are given as fractions of the object's box, so they stretch and turn
// with it; W and H are needed where a shape must keep its own proportions. dx, dy and flags serve
// only the picture ids 171 and 267.
bool DrawFurnitureSymbol(CHmSymbolPainter& s, int id, int dx, int dy, int flags)
{
    CHmPart& part = *s.m_pPart;
    const double W = part.m_dWidth, H = part.m_dHeight;
    switch (id)
    {
    case 65:
    case 149: Steps(s, 10); return true;
    case 160:
    case 161: Steps(s, 5); return true;
    case 139:
        s.Outline();
        s.Line({{1, 8}, 0}, {{1, 8}, 1});
        s.Line(K0, {{1, 8}, 1});
        s.Line(K3, {{1, 8}, 0});
        s.FrontOn();
        s.Rect({1, 8}, 1, {3, 8}, {5, 8});
        s.FrontOff();
        return true;
    case 141:
        s.Rect(0, 1, 0, {1, 2});
        // Dividing by an odd number lets the bars start and finish flush with the box: eight bars,
        // from 0 to 1/15 up to 14/15 to 1, with seven gaps of the same width.
        for (int k = 0; k <= 14; k += 2)
            s.Rect({k, 15}, {k + 1, 15}, {1, 2}, 1);
        return true;
    case 142:
        s.Outline();
        for (int k = 1; k <= 31; ++k)
            s.Line({{k, 32}, 0}, {{k, 32}, 1});
        return true;
    case 143:
    case 162:
    {
        s.FrontOn();
        s.Outline();
        s.FrontOff();
        const int n = id == 143 ? 4 : 5;
        // The colour is read while the arguments are evaluated, so it is the pen in use before
        // PenOn replaces it.
        s.PenOn(0, 1, s.m_pDC->GetCurrentPenColor(), 100);
        s.HollowOn();
        // r turns depth into a fraction of the width, so that the ellipses come out round. A box
        // of 200 by 50 gives r = 0.25 and ellipses 0.125 of the width, 25 units, which equals half
        // the depth. With n = 4 they start at 0.0625, 0.3125, 0.5625 and 0.8125, leaving r / 4
        // free at both ends.
        const double r = W > 0.0 ? H / W : 0.0;
        for (int i = 0; i < n; ++i)
        {
            const double x = i * (1 - r) / (n - 1) + r / 4;
            s.EllipseD(x, x + r / 2, 0.25, 0.75);
        }
        s.BrushOff();
        s.PenOff();
        return true;
    }
    case 144:
        s.Rect(0, 1, 0, {79, 80});
        s.Line({{1, 2}, 0}, {{1, 2}, {79, 80}});
        s.Rect({1, 8}, {15, 32}, {79, 80}, 1);
        return true;
    case 147:
    case 154: CornerRun(s, false, false); return true;
    case 148:
    case 155: CornerRun(s, true, false); return true;
    case 156:
    case 158: CornerRun(s, false, true); return true;
    case 157:
    case 159: CornerRun(s, true, true); return true;
    case 150:
        s.Rect(0, 1, 0, {4, 5});
        s.BrushOn(0);
        s.Poly({{{3, 16}, 1}, {{13, 16}, 1}, {{3, 4}, {4, 5}}, {{1, 4}, {4, 5}}});
        s.BrushOff();
        return true;
    case 151:
        s.Outline();
        s.BrushOn(s.LineColour());
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j)
                if ((i + j) % 2 == 1)
                    s.Rect({7 - i, 8}, {8 - i, 8}, {7 - j, 8}, {8 - j, 8});
        s.BrushOff();
        return true;
    case 165:
        s.Rect({1, 4}, {7, 20}, 0, 1);
        s.Rect({81, 100}, {91, 100}, 0, 1);
        s.Rect({1, 5}, {97, 100}, {3, 20}, {17, 20});
        s.Rect({93, 100}, 1, {2, 5}, {3, 5});
        s.Rect(0, {1, 5}, {1, 4}, {3, 4});
        s.Rect({3, 20}, {3, 10}, {1, 10}, {9, 10});
        s.Line({{11, 50}, {1, 4}}, {{11, 50}, {9, 20}});
        s.Line({{11, 50}, {11, 20}}, {{11, 50}, {3, 4}});
        return true;
    case 166:
    {
        s.Rect({1, 5}, {3, 10}, 0, 1);
        s.Rect({4, 5}, {9, 10}, 0, 1);
        s.Rect({3, 20}, {19, 20}, {3, 20}, {17, 20});
        s.Rect({93, 100}, 1, {2, 5}, {3, 5});
        s.Line({{1, 50}, 0}, {{1, 50}, 1});
        const HmPOINT c = s.P({3, 20}, {1, 2});
        // This radius is in pixels and depends on the width alone, so the disc stays round
        // whatever the depth. The extra 1 on the right and lower sides widens the box by a pixel
        // there.
        const double r = s.m_dZoom * 0.16 * W;
        s.m_pDC->Ellipse(Trunc(c.x - r), Trunc(c.y - r), Trunc(c.x + r + 1), Trunc(c.y + r + 1));
        s.Line({{4, 25}, {1, 10}}, {{4, 25}, {2, 5}});
        s.Line({{4, 25}, {3, 5}}, {{4, 25}, {9, 10}});
        return true;
    }
    case 167:
    case 168:
        s.Rect(0, 1, {1, 3}, {7, 8});
        s.Rect({9, 19}, {10, 19}, 0, {1, 4});
        s.EllipseR({3, 10}, {7, 10}, {1, 8}, 1);
        if (id == 168)
            s.Rect({2, 5}, {3, 5}, {1, 2}, {3, 4});
        return true;
    case 169:
        s.Rect({1, 8}, {1, 4}, {1, 2}, 1);
        s.Rect({3, 4}, {7, 8}, {1, 2}, 1);
        s.Rect({4, 9}, {5, 9}, 0, {1, 2});
        s.Rect(0, 1, {1, 2}, {5, 6});
        return true;
    case 170:
    case 184:
    case 258:
    case 262:
        s.Outline();
        if (s.LineColourOn())
        {
            s.PenOn(0x10202, 3, s.LineColour());
            // Ids 170 and 184 carry the extra line on the side at x = 1, ids 258 and 262 on the
            // side at x = 0. Without a line colour all four are plain boxes.
            if (id == 170 || id == 184)
                s.Line(K1, K2);
            else
                s.Line(K0, K3);
            s.PenOff();
        }
        return true;
    case 171:
        // Without a picture nothing is drawn and the result is false, so the caller can tell.
        // Unlike id 267, this id neither falls back to an overlay texture nor looks at the black
        // and white flag.
        if (!part.m_pPicture)
            return false;
        PlacePicture(s, dx, dy, part.m_pPicture);
        return true;
    case 267: FramedPicture(s, dx, dy, flags); return true;
    case 173:
    {
        // The slanted edges run at 45 degrees, because they cover as much width as depth. A box of
        // 300 by 100 gives the points (0, 1), (200/300, 1), (1, 0) and (100/300, 0). The other
        // branch does the same along the depth, and a square box shrinks to the diagonal from K3
        // to K1.
        const int w = Trunc(W), h = Trunc(H);
        if (W > H)
            s.Poly({K3, {{w - h, w}, 1}, K1, {{h, w}, 0}});
        else
            s.Poly({K3, {1, {h - w, h}}, K1, {0, {w, h}}});
        return true;
    }
    case 189:
    case 190:
        if (id == 189)
        {
            s.Poly({{{1, 4}, 0}, {{3, 7}, 0}, {{6, 13}, {4, 5}}, {{1, 4}, {4, 5}}});
            s.Poly({{{4, 7}, 0}, {{3, 4}, 0}, {{3, 4}, {4, 5}}, {{7, 13}, {4, 5}}});
        }
        else
        {
            s.Rect({3, 10}, {1, 2}, 0, {4, 5});
            s.Rect({1, 2}, {7, 10}, 0, {4, 5});
            s.Poly({{{9, 32}, {1, 5}}, {{23, 32}, {1, 5}}, {{3, 4}, {4, 5}}, {{1, 4}, {4, 5}}});
        }
        s.Rect(0, 1, {11, 15}, {19, 20});
        s.Rect({9, 19}, {10, 19}, {3, 5}, {7, 10});
        s.EllipseR({3, 10}, {7, 10}, {13, 20}, 1);
        if (id == 190)
            s.Poly({{{2, 5}, {4, 5}}, {{3, 5}, {9, 10}}, {{3, 5}, {4, 5}}, {{2, 5}, {9, 10}}});
        return true;
    case 191:
        s.Rect(0, 1, 0, {2, 3});
        s.BrushOn(0xFFFFFF);
        s.Rect({1, 16}, {15, 16}, {1, 6}, 1);
        s.BrushOff();
        return true;
    case 192:
        s.Poly({K0, K1, {1, {1, 2}}, {{7, 8}, {7, 8}}, {{3, 4}, 1}, {{1, 4}, 1}, {{1, 8}, {7, 8}}, {0, {1, 2}}});
        s.Poly({{{2, 5}, {1, 6}}, {{3, 5}, {1, 6}}, {{4, 5}, {1, 2}}, {{5, 6}, {3, 4}}, {{3, 4}, {7, 8}},
                {{1, 4}, {7, 8}}, {{1, 6}, {3, 4}}, {{1, 5}, {1, 2}}});
        s.Circle({{1, 2}, {3, 8}}, W / 30, true);
        return true;
    case 193:
        s.Rect(0, 1, {3, 5}, 1);
        s.Rect(0, {1, 32}, 0, 1);
        s.Rect({31, 32}, 1, 0, 1);
        return true;
    case 194:
        s.Rect(0, 1, {1, 8}, {7, 8});
        s.Rect(0, {1, 16}, 0, 1);
        s.Rect({15, 16}, 1, 0, 1);
        return true;
    case 201:
        s.Outline();
        s.Rect(0, 1, {1, 6}, {7, 8});
        // The two loops form one grid and their limits belong together. The rows span 1/4 to 7/8,
        // which is 4/16 to 14/16, the first and last column; the columns span 10/24 to 18/24, the
        // first and last row.
        for (int k = 10; k <= 18; ++k)
            s.Line({{1, 4}, {k, 24}}, {{7, 8}, {k, 24}});
        for (int j = 4; j <= 14; ++j)
            s.Line({{j, 16}, {10, 24}}, {{j, 16}, {18, 24}});
        return true;
    case 209: case 210: case 211: case 212: case 215: case 216: case 231: case 232: case 234:
    case 213: case 214: case 233: case 402:
        s.Outline();
        s.FrontStrip({7, 8}, 1);
        if (id == 213 || id == 214 || id == 233 || id == 402)
            s.Line({{1, 2}, {7, 8}}, {{1, 2}, 1});
        return true;
    case 222:
    case 223:
        s.Outline();
        s.Rect({3, 8}, {5, 8}, 0, {1, 3});
        if (id == 222)
        {
            s.Line({{5, 8}, {1, 3}}, K2);
            s.Line({{3, 8}, {1, 3}}, K3);
        }
        return true;
    case 226:
        s.HollowOn();
        s.PenOn(0, 2, s.LineColour());
        s.Poly({{{7, 30}, {9, 19}}, {{1, 2}, 1}, {{23, 30}, {9, 19}}, {{13, 15}, {9, 19}}, {{19, 30}, {7, 19}},
                {{11, 30}, {7, 19}}, {{2, 15}, {9, 19}}});
        // The pen is put back before the three small triangles, so only the large outline uses the
        // other one. The hollow brush stays on for all four shapes until BrushOff.
        s.PenOff();
        s.Poly({{{13, 30}, 0}, {{17, 30}, 0}, {{1, 2}, {4, 19}}});
        s.Poly({{0, {3, 38}}, {{2, 15}, {1, 19}}, {{1, 6}, {5, 19}}});
        s.Poly({{1, {3, 38}}, {{13, 15}, {1, 19}}, {{5, 6}, {5, 19}}});
        s.BrushOff();
        return true;
    case 227:
    case 245: s.Poly({K0, K1, {1, {17, 29}}, {{33, 58}, {5, 29}}, {{5, 29}, {33, 58}}, {{17, 29}, 1}, K3}); return true;
    case 228:
    case 229:
    case 230:
        s.Poly({K0, K1, {1, {43, 76}}, {{43, 76}, 1}, K3});
        s.FrontOn();
        // This strip shares the slanted edge from (1, 43/76) to (43/76, 1) with the polygon above.
        // Its inner edge lies a little towards K0, so both shapes must change together.
        s.Poly({{{41, 76}, {37, 38}}, {{37, 38}, {41, 76}}, {1, {43, 76}}, {{43, 76}, 1}});
        s.FrontOff();
        return true;
    case 243:
        s.Poly({K0, K1, {1, {59, 88}}, {{35, 59}, {59, 88}}, {{57, 118}, {63, 88}}, {{23, 59}, {75, 88}},
                {{43, 118}, 1}, K3});
        return true;
    case 244:
        s.Poly({K1, K0, {0, {59, 88}}, {{24, 59}, {59, 88}}, {{61, 118}, {63, 88}}, {{36, 59}, {75, 88}},
                {{37, 59}, 1}, K2});
        return true;
    case 246:
        s.Outline();
        s.Poly({{{7, 15}, {7, 8}}, {{8, 15}, {7, 8}}, {{1, 2}, 0}});
        return true;
    case 247:
        s.Outline();
        DottedPenOn(s);
        s.Line(K0, K2);
        s.Line(K1, K3);
        s.PenOff();
        return true;
    case 248:
        s.WholeEllipse();
        s.Dot({{1, 2}, {1, 2}});
        return true;
    case 249:
    case 250:
    case 294:
        s.WholeEllipse();
        if (id == 250)
            DottedPenOn(s);
        s.EllipseR({1, 4}, {3, 4}, {1, 4}, {3, 4});
        if (id == 250)
            s.PenOff();
        return true;
    case 251: DrawRing(s, false); return true;
    case 252:
        s.Outline();
        DottedPenOn(s);
        s.Line({{1, 10}, 0}, {{1, 10}, 1});
        s.Line({{9, 10}, 0}, {{9, 10}, 1});
        s.PenOff();
        return true;
    case 253:
        s.BeginPath();
        s.MoveTo(K3);
        s.LineTo({0, {4, 5}});
        // Two quarter arcs around K0, with radii 4/5 and 1, enclose the band. The handles scale
        // with the radius: 0.8 * 0.5523 = 0.442 and 0.552. The outer arc runs back the other way,
        // so the path closes without a seam.
        s.BezierTo({{{221, 500}, {4, 5}}, {{4, 5}, {221, 500}}, {{4, 5}, 0}});
        s.LineTo(K1);
        s.BezierTo({{1, {69, 125}}, {{69, 125}, 1}, K3});
        s.EndFill();
        return true;
    case 254:
    case 255:
        s.Outline();
        if (id == 254)
            DottedPenOn(s);
        s.Line({{4, 5}, 0}, {{4, 5}, 1});
        if (id == 254)
            s.PenOff();
        return true;
    case 256:
        s.BeginPath();
        s.MoveTo(K3);
        s.LineTo(K0);
        s.LineTo(K1);
        // The arc is centred on K2, so it bends inwards, and what gets filled is the corner at K0
        // that a quarter disc leaves free.
        s.BezierTo({{{56, 125}, 0}, {0, {56, 125}}, K3});
        s.EndFill();
        return true;
    case 268:
    case 269:
    {
        s.Outline();
        if (id == 269)
            DottedPenOn(s);
        s.Rect({1, 4}, {3, 4}, {1, 4}, {3, 4});
        s.Line(K0, {{1, 4}, {1, 4}});
        s.Line(K1, {{3, 4}, {1, 4}});
        s.Line(K2, {{3, 4}, {3, 4}});
        s.Line(K3, {{1, 4}, {3, 4}});
        if (id == 269)
            s.PenOff();
        return true;
    }
    case 270:
        s.Rect({1, 3}, {2, 3}, 0, 1);
        s.Rect({5, 12}, {7, 12}, 0, {2, 5});
        s.Rect(0, 1, {2, 5}, {7, 8});
        return true;
    case 271:
        s.EllipseR({1, 4}, {3, 4}, 0, 1);
        s.Rect({5, 12}, {7, 12}, {1, 8}, {1, 2});
        s.Rect({1, 6}, {5, 6}, {1, 2}, {2, 3});
        s.Rect(0, 1, {2, 3}, {7, 8});
        return true;
    case 275: s.WholeRoundRect(); return true;
    case 277: Slats(s); return true;
    case 284:
    {
        s.Poly({{{393, 800}, 0}, K1, {1, {27, 50}}, {{27, 50}, {27, 50}}, {{27, 50}, 1}, K3, {0, {393, 800}}});
        s.RoundRect({193, 400}, {19, 20}, {1, 20}, {49, 100}, true);
        s.RoundRect({1, 20}, {49, 100}, {193, 400}, {381, 400}, true);
        s.HollowOn();
        s.Circle({{559, 800}, {57, 200}}, W / 20);
        s.Circle({{57, 200}, {559, 800}}, W / 20);
        // The bars grow from one to the next because they start on a slant where x + y = 470/800.
        // At k = 330 a bar runs from 330 to 350, at k = 140 from 140 to 350, all in 800ths.
        for (int k : {330, 292, 254, 216, 178, 140})
            s.Line({{k, 800}, {470 - k, 800}}, {{350, 800}, {470 - k, 800}});
        s.BrushOff();
        return true;
    }
    case 293:
        s.WholeEllipse();
        s.HollowOn();
        s.EllipseR({1, 50}, {49, 50}, {1, 50}, {49, 50});
        s.BrushOff();
        s.BrushOn(0xC0C0C0);
        // The bars come in pairs mirrored about the middle, plus one centre bar. The further out a
        // pair is, the shorter it is, so that the ends stay inside the ellipse.
        s.Rect({7, 50}, {4, 25}, {9, 50}, {41, 50});
        s.Rect({21, 25}, {43, 50}, {9, 50}, {41, 50});
        s.Rect({13, 50}, {7, 25}, {2, 25}, {23, 25});
        s.Rect({18, 25}, {37, 50}, {2, 25}, {23, 25});
        s.Rect({19, 50}, {2, 5}, {1, 25}, {24, 25});
        s.Rect({3, 5}, {31, 50}, {1, 25}, {24, 25});
        s.Rect({49, 100}, {51, 100}, {1, 50}, {49, 50});
        s.BrushOff();
        return true;
    case 295:
        s.Bezier({{0, {1, 2}}, {0, {28, 125}}, {{28, 625}, 0}, {{1, 10}, 0}, {{97, 625}, 0}, {{1, 5}, {28, 125}},
                  {{1, 5}, {1, 2}}, {{1, 5}, {97, 125}}, {{153, 625}, 1}, {{3, 10}, 1}, {{222, 625}, 1},
                  {{2, 5}, {97, 125}}, {{2, 5}, {1, 2}}, {{2, 5}, {28, 125}}, {{278, 625}, 0}, {{1, 2}, 0},
                  {{347, 625}, 0}, {{3, 5}, {28, 125}}, {{3, 5}, {1, 2}}});
        // The second curve must begin at (3/5, 1/2), where the first one stops, or the wave
        // breaks. Together they make five waves, each a fifth of the width long.
        s.Bezier({{{3, 5}, {1, 2}}, {{3, 5}, {97, 125}}, {{403, 625}, 1}, {{7, 10}, 1}, {{472, 625}, 1},
                  {{4, 5}, {97, 125}}, {{4, 5}, {1, 2}}, {{4, 5}, {28, 125}}, {{528, 625}, 0}, {{9, 10}, 0},
                  {{597, 625}, 0}, {1, {28, 125}}, {1, {1, 2}}});
        return true;
    case 296:
        s.Rect({52, 133}, {81, 133}, {2, 19}, {17, 19});
        s.BrushOn(0x454545);
        s.RoundRect({58, 133}, {75, 133}, 0, {4, 19}, true);
        s.RoundRect({58, 133}, {75, 133}, {15, 19}, 1, true);
        s.BrushOff();
        s.BrushOn(0x404040);
        s.Rect({24, 133}, {109, 133}, {43, 380}, {5, 38});
        s.BrushOff();
        s.BrushOn(0x101010);
        s.Rect(0, {25, 133}, {21, 190}, {51, 380});
        s.Rect({108, 133}, 1, {21, 190}, {51, 380});
        s.BrushOff();
        return true;
    case 399: s.Outline(); return true;
    case 801:
        s.Rect({1, 16}, {15, 16}, 0, 1);
        s.Rect({1, 8}, {7, 8}, {1, 16}, {15, 16});
        s.Rect(0, {1, 16}, {1, 3}, {2, 3});
        s.Rect({15, 16}, 1, {5, 11}, {6, 11});
        return true;
    case 803:
        s.Poly({{{7, 8}, 0}, K1, K2, K3, {0, {7, 8}}, {{7, 8}, {7, 8}}});
        s.Rect(0, {2, 3}, {13, 16}, {7, 8});
        return true;
    case 806:
        s.Outline();
        s.Rect({1, 16}, {15, 16}, 0, {15, 16});
        s.Rect({1, 8}, {7, 8}, {1, 16}, {7, 8});
        s.Line({{1, 2}, 0}, {{1, 2}, {1, 16}});
        s.Rect(0, {1, 16}, {1, 3}, {2, 3});
        s.Rect({15, 16}, 1, {5, 11}, {6, 11});
        return true;
    case 808:
    case 812:
    case 814:
        s.Outline();
        s.Rect({1, 16}, {15, 16}, 0, 1);
        if (id == 814)
            s.Circle({{3, 16}, {1, 8}}, W / 22, true);
        return true;
    case 809:
        s.Outline();
        s.Line({0, {1, 8}}, {1, {1, 8}});
        return true;
    case 810:
        s.Outline();
        s.Circle({{1, 2}, {1, 8}}, W / 22, true);
        // Fractions above 1 are intended: this rectangle sticks out of the box by 1/32 of the
        // depth. The drawn symbol can therefore be larger than the object's own outline.
        s.Rect({3, 8}, {5, 8}, 1, {33, 32});
        return true;
    case 811:
        s.Poly({K0, K1, K2, {{5, 8}, 1}, {{1, 2}, {1, 2}}, {0, {1, 2}}});
        for (int k = 1; k <= 8; ++k)
            s.Line({{k, 16}, {1, 2}}, {{k, 16}, 0});
        return true;
    case 815:
        s.Poly({{{3, 4}, 0}, K1, K2, K3, {0, {7, 10}}, {{7, 10}, {7, 10}}, {{3, 4}, {2, 5}}});
        s.Poly({{{21, 100}, 0}, {{39, 100}, 0}, {{39, 100}, {9, 20}}, {{23, 50}, {7, 10}}, {{23, 50}, {22, 25}},
                {{21, 100}, {22, 25}}});
        s.Rect({21, 100}, {39, 100}, {17, 100}, {9, 20});
        s.Rect({2, 3}, {4, 5}, {4, 5}, {19, 20});
        s.Circle({{1, 3}, {4, 5}}, W / 8.6, true);
        s.Line({0, {22, 25}}, {1, {22, 25}});
        return true;
    case 819:
        // Id 819 is id 815 with x replaced by 1 - x, for example 21/100 and 79/100. Ids 816 and
        // 820 form a pair in the same way, so edits should be made to both members.
        s.Poly({{{1, 4}, 0}, K0, K3, K2, {1, {7, 10}}, {{3, 10}, {7, 10}}, {{1, 4}, {2, 5}}});
        s.Poly({{{79, 100}, 0}, {{61, 100}, 0}, {{61, 100}, {9, 20}}, {{27, 50}, {7, 10}}, {{27, 50}, {22, 25}},
                {{79, 100}, {22, 25}}});
        s.Rect({61, 100}, {79, 100}, {17, 100}, {9, 20});
        s.Rect({1, 5}, {1, 3}, {4, 5}, {19, 20});
        s.Circle({{2, 3}, {4, 5}}, W / 8.6, true);
        s.Line({1, {22, 25}}, {0, {22, 25}});
        return true;
    case 816:
        s.Poly({{{3, 5}, 0}, K1, K2, K3, {0, {7, 10}}, {{1, 3}, {7, 10}}, {{3, 5}, {2, 5}}});
        s.Rect({1, 3}, {14, 25}, {4, 5}, {19, 20});
        s.Rect({3, 50}, {3, 20}, {3, 4}, {19, 20});
        s.Line({0, {22, 25}}, {1, {22, 25}});
        s.Poly({{{3, 4}, 0}, K1, {1, {57, 100}}, {{4, 5}, {57, 100}}, {{3, 4}, {1, 5}}});
        return true;
    case 820:
        s.Poly({{{2, 5}, 0}, K0, K3, K2, {1, {7, 10}}, {{2, 3}, {7, 10}}, {{2, 5}, {2, 5}}});
        s.Rect({11, 25}, {2, 3}, {4, 5}, {19, 20});
        s.Rect({17, 20}, {47, 50}, {3, 4}, {19, 20});
        s.Line({0, {22, 25}}, {1, {22, 25}});
        s.Poly({{{1, 4}, 0}, K0, {0, {57, 100}}, {{1, 5}, {57, 100}}, {{1, 4}, {1, 5}}});
        return true;
    case 818:
        s.Outline();
        s.Rect(1, {33, 32}, {7, 8}, {31, 32});
        return true;
    default: return false;
    }
}
} // namespace hm_libsym
