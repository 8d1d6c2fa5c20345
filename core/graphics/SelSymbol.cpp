/*
 * Draws the handles of a selection and tells whether a point hits one and which mouse cursor it
 * calls for. Init derives the shared pixel sizes from the screen's resolution, and drawing and hit
 * testing both read them, so what is seen and what can be grabbed scale together. Positions are
 * computed as doubles and go through HmTruncToDevice just before they reach the drawing context.
 * DrawToHdc is the entry for a whole handle, while the static functions draw single shapes or
 * batches of squares at given places.
 */
#include "graphics/SelSymbol.h"

#include "graphics/ADrawingDC.h"

#include <algorithm>
#include <climits>
#include <cmath>

// The values of a 96-dpi mouse screen until Init runs.
int CHmHitDist::g_nHitWallSymbol = 6;
int CHmHitDist::g_nHitResizeMin = 3;
int CHmHitDist::g_nHitSelSymbol = 4;
int CHmHitDist::g_nHitResizeSnap = 5;
int CHmHitDist::g_nHitWallSnap = 15;
int CHmHitDist::g_nSymbolSize = 2;
int CHmHitDist::g_nSymbolDist = 4;
int CHmHitDist::g_nSymbolRotDist = 20;
int CHmHitDist::g_nSymbolTouchCircleRadius = 8;

namespace
{
// A host may answer anything; beyond this the sizes would stop fitting an int.
constexpr int kMaxDpi = 100000;
} // namespace

int HmTruncToDevice(double value)
{
    // NaN is caught first because clamp would let it through, and converting it to int is
    // undefined. Values out of range, infinities included, end at the int limits; 7.9 gives 7 and
    // -7.9 gives -7.
    if (std::isnan(value))
        return 0;
    return static_cast<int>(
        std::clamp(std::trunc(value), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

void CHmHitDist::Init()
{
    // Needs g_pAppHelper to be set. Anything below 96 counts as 96, so the sizes never fall under
    // the starting values above.
    const int dpi = std::clamp(g_pAppHelper->GetLogicalDpi(), 96, kMaxDpi);
    const bool touch = g_pAppHelper->IsTouchOnlyDevice();

    g_nHitWallSymbol = dpi / 16;
    g_nHitResizeMin = dpi / 32;
    g_nHitSelSymbol = dpi / 24;
    // Multiplied before dividing, since 5 / 96 would be 0 in integers. At 144 dpi this gives 7.
    g_nHitResizeSnap = 5 * dpi / 96;
    g_nHitWallSnap = 15 * dpi / 96;
    g_nSymbolSize = dpi / 48;
    g_nSymbolDist = dpi / 24;
    g_nSymbolRotDist = 20 * dpi / 96;
    g_nSymbolTouchCircleRadius = dpi / 12;
    // The base values were just set afresh, so repeated calls do not add up. At 96 dpi the three
    // sizes become 8, 10 and 10.
    if (touch)
    {
        // A finger covers more than a pointer does.
        g_nHitWallSymbol = static_cast<int>(g_nHitWallSymbol * 1.4);
        g_nHitSelSymbol = static_cast<int>(g_nHitSelSymbol * 2.5);
        g_nHitResizeSnap *= 2;
    }
}

// ---- One handle -------------------------------------------------------------------------

CHmSelSymbol::CHmSelSymbol(const HmPOINT* position)
    : m_Pos(position ? *position : HmPOINT{0, 0}), m_nHitRadius(CHmHitDist::SelSymbol())
{
}

CHmSelSymbol& CHmSelSymbol::operator=(const HmPOINT& position)
{
    // Moves the handle only; its colour, shape, code and angle stay.
    m_Pos = position;
    return *this;
}

void CHmSelSymbol::DrawSymbolToHdc(CHmDC* dc, double x, double y, unsigned colour, EShape shape)
{
    if (!dc)
        return;
    const int s = CHmHitDist::g_nSymbolSize;
    dc->SelectPen(0, 0, 0x000000, 255);
    dc->SelectBrush(0, colour, 0, 255);
    switch (shape)
    {
    case eShapeCircle:
    {
        const HmRECT box = CircleBox(x, y);
        dc->Ellipse(box.left, box.top, box.right, box.bottom);
        break;
    }
    case eShapeTriangle:
    {
        const HmPOINT points[3] = {{HmTruncToDevice(x), HmTruncToDevice(y - s - 1)},
                                   {HmTruncToDevice(x - s - 1), HmTruncToDevice(y + s)},
                                   {HmTruncToDevice(x + s + 1), HmTruncToDevice(y + s)}};
        dc->Polygon(points, 3);
        break;
    }
    case eShapeRotation:
        // The line runs from the left up to the handle's position, and the circle is drawn after
        // it, covering its end.
        dc->Line(HmTruncToDevice(x - CHmHitDist::g_nSymbolRotDist), HmTruncToDevice(y), HmTruncToDevice(x),
                 HmTruncToDevice(y));
        dc->Ellipse(HmTruncToDevice(x - s - 1), HmTruncToDevice(y - s - 1), HmTruncToDevice(x + s + 1),
                    HmTruncToDevice(y + s + 1));
        break;
    case eShapeSquare:
    // Unknown shape values are drawn as squares too, and IsSquare has to agree with this.
    default:
    {
        const HmRECT box = SquareBox(x, y);
        dc->Rectangle(box.left, box.top, box.right, box.bottom);
        break;
    }
    }
    // Each selection is undone here, so every case must leave the switch by break and not return.
    dc->SelectOldBrush();
    dc->SelectOldPen();
}

HmRECT CHmSelSymbol::SquareBox(double x, double y)
{
    const int s = CHmHitDist::g_nSymbolSize;
    // The extra 1 on the right and bottom makes the box odd in size: with s = 2 and x = 10 it runs
    // from 8 to 13.
    return HmRECT{HmTruncToDevice(x - s), HmTruncToDevice(y - s), HmTruncToDevice(x + s + 1),
                  HmTruncToDevice(y + s + 1)};
}

void CHmSelSymbol::DrawSquares(CHmDC* dc, const HmRECT* boxes, int count, unsigned colour)
{
    if (!dc || !boxes || count <= 0)
        return;
    // Same pen and brush as in DrawSymbolToHdc, selected once for the whole batch, so all boxes
    // share one colour.
    dc->SelectPen(0, 0, 0x000000, 255);
    dc->SelectBrush(0, colour, 0, 255);
    dc->Rectangles(boxes, count);
    dc->SelectOldBrush();
    dc->SelectOldPen();
}

bool CHmSelSymbol::IsSquare(int shape)
{
    // Tests for the shapes with their own drawing case, so that a number outside the enum also
    // counts as a square.
    return shape != eShapeCircle && shape != eShapeTriangle && shape != eShapeRotation;
}

HmRECT CHmSelSymbol::CircleBox(double x, double y)
{
    const int s = CHmHitDist::g_nSymbolSize;
    // One pixel larger than SquareBox on each side: with s = 2 and x = 10 it runs from 7 to 14.
    return HmRECT{HmTruncToDevice(x - s - 1), HmTruncToDevice(y - s - 1), HmTruncToDevice(x + s + 2),
                  HmTruncToDevice(y + s + 2)};
}

void CHmSelSymbol::DrawTouchCircle(CHmDC* dc, double x, double y)
{
    if (!dc)
        return;
    const int r = CHmHitDist::g_nSymbolTouchCircleRadius;
    dc->SelectPen(0, 1, 0x3232FF, 255);
    dc->SelectBrush(0, 0x3232FF, 0, 255);
    dc->Ellipse(HmTruncToDevice(x - r), HmTruncToDevice(y - r), HmTruncToDevice(x + r), HmTruncToDevice(y + r));
    dc->SelectOldBrush();
    dc->SelectOldPen();
}

void CHmSelSymbol::DrawToHdc(CHmDC* dc, double dx, double dy, bool touch) const
{
    const double x = m_Pos.x + dx, y = m_Pos.y + dy;
    // The touch circle goes first so that the symbol lies on top of it. A disabled handle gets no
    // circle and is drawn grey, whatever its own colour.
    if (!m_bDisabled && touch)
        DrawTouchCircle(dc, x, y);
    DrawSymbolToHdc(dc, x, y, m_bDisabled ? 0xC0C0C0 : m_nColor, static_cast<EShape>(m_nShape));
}

bool CHmSelSymbol::PtInSymbol(double x, double y) const
{
    // Half the side of a square hit area, whatever shape is drawn. With a symbol size of 2 and a
    // hit radius of 4, points up to 6 away on both axes count, the edge included.
    const double h = static_cast<double>(CHmHitDist::g_nSymbolSize) + m_nHitRadius;
    return std::fabs(x - m_Pos.x) <= h && std::fabs(y - m_Pos.y) <= h;
}

double CHmSelSymbol::GetDistanceSq(double x, double y) const
{
    const double dx = x - m_Pos.x, dy = y - m_Pos.y;
    // Left squared, which is enough for comparing distances and saves the root.
    return dx * dx + dy * dy;
}

EHmMouseCursor CHmSelSymbol::GetCursorShape() const
{
    // The order matters: the disabled state overrides every code, and the special codes must be
    // gone before the rest is read as a direction.
    if (m_bDisabled)
        return static_cast<EHmMouseCursor>(eCursorNone);
    if (m_nCode == eCentre)
        return static_cast<EHmMouseCursor>(eCursorMove);
    if (m_nCode == eRotate || (m_nCode >= 20 && m_nCode <= 27))
        return static_cast<EHmMouseCursor>(eCursorRotate);
    if (m_nCode == eVertex)
        return static_cast<EHmMouseCursor>(eCursorCross);
    // The resize cursors repeat every 180 degrees in steps of 45: the owner's
    // turn moves the handle's own direction round the four of them.
    static const int kResize[4] = {eCursorSizeVertical, eCursorSizeRising, eCursorSizeHorizontal,
                                   eCursorSizeFalling};
    // NaN would pass through the clamp below and make the integer conversion undefined.
    if (!std::isfinite(m_dAngle))
        return static_cast<EHmMouseCursor>(eCursorNone);
    // 742 is two full turns plus 22, so that the division by 45 rounds to the nearest step and
    // moderate negative angles stay positive. For a code ending in 0, angle 22 gives 764 / 45 =
    // 16, index 0; angle 23 gives 17, index 1; angle -45 gives 15, index 3.
    const long long turned = static_cast<long long>(std::trunc(std::clamp(m_dAngle, -1e12, 1e12) + 742.0));
    const long long index = (turned / 45 + m_nCode % 10) % 4;
    // The remainder of a negative number is negative or zero in C++, and a negative one would read
    // before the array.
    if (index < 0)
        return static_cast<EHmMouseCursor>(eCursorNone);
    return static_cast<EHmMouseCursor>(kResize[index]);
}
