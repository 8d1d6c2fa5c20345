/*
 * Does the point, rectangle and trapezoid arithmetic in doubles, together with its integer device
 * counterparts. Converting to a device type rounds each coordinate into a member of the object
 * itself and hands out a pointer to that member. Equality and emptiness tests on doubles allow a
 * small tolerance, whereas containment and the results of intersections compare exactly. A
 * trapezoid has a level top, upright sides and a separate bottom height at each side, so cutting
 * it means interpolating along the sloping bottom edge.
 */
#include "foundation/Decimal.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
// Absolute tolerance, not scaled to the size of the coordinates.
constexpr double kEqualEps = 1e-7;
constexpr double kNormalizeMin = 1e-5;
constexpr double kPi = 3.14159265358979323846;
} // namespace

// ---- Device types -------------------------------------------------------------

double HmPointDistance(const HmPOINT& a, const HmPOINT& b)
{
    // Converted first: the difference of two 32-bit coordinates may not fit in 32 bits.
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

HmRECT HmRectMake(int left, int top, int right, int bottom)
{
    return HmRECT{left, top, right, bottom};
}

void HmSetRect(HmRECT* rect, int left, int top, int right, int bottom)
{
    *rect = HmRECT{left, top, right, bottom};
}

// Negative amounts shrink, and the edges may then cross: 0..10 shrunk by 6 becomes 6..4. Nothing
// reorders them here.
void HmInflateRect(HmRECT* rect, int dx, int dy)
{
    rect->left -= dx;
    rect->top -= dy;
    rect->right += dx;
    rect->bottom += dy;
}

void HmOffsetRect(HmRECT* rect, int dx, int dy)
{
    rect->left += dx;
    rect->top += dy;
    rect->right += dx;
    rect->bottom += dy;
}

void HmUnionRect(HmRECT* out, const HmRECT* a, const HmRECT* b)
{
    // Through a temporary: out may be one of the inputs.
    const HmRECT r{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                   std::max(a->bottom, b->bottom)};
    *out = r;
}

// The result is stored even when it is empty. Rectangles that merely touch, such as 0..10 and
// 10..20, return false.
bool HmIntersectRect(HmRECT* out, const HmRECT* a, const HmRECT* b)
{
    const HmRECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                   std::min(a->bottom, b->bottom)};
    *out = r;
    return r.top < r.bottom && r.left < r.right;
}

void HmNormalizeRect(HmRECT* rect)
{
    if (rect->left > rect->right)
        std::swap(rect->left, rect->right);
    if (rect->top > rect->bottom)
        std::swap(rect->top, rect->bottom);
}

// All four edges count as inside, so 0..10 contains 10. A rectangle with reversed edges contains
// nothing, since it is not normalized first.
bool HmPtInRect(const HmRECT* rect, int x, int y)
{
    return rect->left <= x && x <= rect->right && rect->top <= y && y <= rect->bottom;
}

// ---- CHmDPoint --------------------------------------------------------------------

bool CHmDPoint::operator==(const CHmDPoint& q) const
{
    // Not transitive: 0 equals 0.6e-7 and that equals 1.2e-7, yet 0 does not equal 1.2e-7. This
    // makes it unfit as a key comparison.
    return std::fabs(x - q.x) < kEqualEps && std::fabs(y - q.y) < kEqualEps;
}

// The pointer refers to this object's own m_Device: it is valid only as long as the object, and
// the next conversion overwrites what it points to.
CHmDPoint::operator HmPOINT*() const
{
    m_Device.x = HmRoundToDevice(x);
    m_Device.y = HmRoundToDevice(y);
    return &m_Device;
}

bool CHmDPoint::IsZero() const
{
    return std::fabs(x) < kEqualEps && std::fabs(y) < kEqualEps;
}

// Turns about the origin; 90 degrees takes (1,0) to (0,1), which is clockwise where y points down.
void CHmDPoint::Rotate(double degrees)
{
    const double a = degrees / 180.0 * kPi;
    const double c = std::cos(a);
    const double s = std::sin(a);
    // Both results are formed before storing, because ny still needs the old x.
    const double nx = x * c - y * s;
    const double ny = x * s + y * c;
    x = nx;
    y = ny;
}

double CHmDPoint::Distance(const CHmDPoint& q) const
{
    return std::sqrt(Distance2(q));
}

double CHmDPoint::Distance2(const CHmDPoint& q) const
{
    const double dx = x - q.x;
    const double dy = y - q.y;
    return dx * dx + dy * dy;
}

double CHmDPoint::Length() const
{
    return std::sqrt(x * x + y * y);
}

// A vector no longer than kNormalizeMin stays as it is, so callers cannot count on unit length
// afterwards.
void CHmDPoint::Normalize()
{
    const double len = Length();
    if (len > kNormalizeMin)
    {
        x /= len;
        y /= len;
    }
}

// Degrees clockwise from straight up, with y pointing down: (0,-1) is 0, (1,0) is 90, (0,1) is
// 180, (-1,0) is 270.
double CHmDPoint::Angle() const
{
    const double n = std::sqrt(x * x + y * y);
    // Written as a negation so that a NaN length also ends here.
    if (!(n > 0.0))
        return 0.0;
    // Rounding may push the ratio slightly past 1 in size, where acos would return NaN; hence the
    // two checks that follow.
    const double c = -y / n;
    if (c < -1.0)
        return 180.0;
    if (c > 1.0)
        return 0.0;
    const double a = 180.0 * std::acos(c) / kPi;
    // acos covers only 0..180, so the left half is mirrored. An angle of 0 stays 0 rather than
    // turning into 360.
    if (x < 0.0)
        return a > 0.0 ? 360.0 - a : 0.0;
    return a;
}

// ---- CHmDRect ---------------------------------------------------------------------

CHmDRect::operator HmRECT const*() const
{
    // Each edge is rounded by itself, so the device width may differ from the rounded width:
    // 0.4..1.5 becomes 0..2.
    m_Device.left = HmRoundToDevice(left);
    m_Device.top = HmRoundToDevice(top);
    m_Device.right = HmRoundToDevice(right);
    m_Device.bottom = HmRoundToDevice(bottom);
    return &m_Device;
}

// Width over height, with 1.0 for a flat rectangle to avoid the division. If just one pair of
// edges is reversed the result is negative.
double CHmDRect::Aspect() const
{
    if (std::fabs(left - right) < kEqualEps || std::fabs(top - bottom) < kEqualEps)
        return 1.0;
    return (right - left) / (bottom - top);
}

CHmDPoint CHmDRect::CenterPoint() const
{
    return CHmDPoint(left + (right - left) / 2.0, top + (bottom - top) / 2.0);
}

void CHmDRect::OffsetRect(double dx, double dy)
{
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
}

// Scales about the origin, so the position moves too: 10..20 scaled by 2 becomes 20..40. A
// negative factor reverses the edges.
void CHmDRect::ScaleRect(double sx, double sy)
{
    left *= sx;
    right *= sx;
    top *= sy;
    bottom *= sy;
}

void CHmDRect::InflateRect(double dl, double dt, double dr, double db)
{
    left -= dl;
    top -= dt;
    right += dr;
    bottom += db;
}

void CHmDRect::InflateRect(double dx, double dy)
{
    InflateRect(dx, dy, dx, dy);
}

// a or b may be this rectangle, as the result is built in r first. It is stored even when false is
// returned, possibly with reversed edges.
bool CHmDRect::IntersectRect(const CHmDRect& a, const CHmDRect& b)
{
    const CHmDRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                     std::min(a.bottom, b.bottom));
    SetRect(r.left, r.top, r.right, r.bottom);
    return left < right && top < bottom;
}

void CHmDRect::UnionRect(const CHmDRect& a, const CHmDRect& b)
{
    const CHmDRect r(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                     std::max(a.bottom, b.bottom));
    SetRect(r.left, r.top, r.right, r.bottom);
}

// An all-zero rectangle is not treated as empty: adding (5,5) to it gives 0..5, still including
// the origin.
void CHmDRect::UnionRect(const CHmDRect& a, const CHmDPoint& p)
{
    const CHmDRect r(std::min(p.x, a.left), std::min(p.y, a.top), std::max(p.x, a.right), std::max(p.y, a.bottom));
    SetRect(r.left, r.top, r.right, r.bottom);
}

bool CHmDRect::IsZero() const
{
    return left < kEqualEps && top < kEqualEps && right < kEqualEps && bottom < kEqualEps;
}

bool CHmDRect::IsRectEmpty() const
{
    // Reversed edges give a negative extent and therefore count as empty.
    return right - left < kEqualEps || bottom - top < kEqualEps;
}

void CHmDRect::NormalizeRect()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

bool CHmDRect::PtInRect(const HmPOINT* p)
{
    return PtInRect(static_cast<double>(p->x), static_cast<double>(p->y));
}

bool CHmDRect::PtInRect(const CHmDPoint& p)
{
    return PtInRect(p.x, p.y);
}

// Not const: it reorders the edges of this rectangle for good before testing. Points on an edge
// are inside.
bool CHmDRect::PtInRect(double px, double py)
{
    NormalizeRect();
    return left <= px && px <= right && top <= py && py <= bottom;
}

// ---- CHmDTriRect ------------------------------------------------------------------

double CHmDTriRect::Height() const
{
    // The taller side decides, as it does in Bounds().
    return std::max(bottomLeft, bottomRight) - top;
}

CHmDRect CHmDTriRect::Bounds() const
{
    return CHmDRect(left, top, right, std::max(bottomLeft, bottomRight));
}

void CHmDTriRect::OffsetRect(double dx, double dy)
{
    left += dx;
    right += dx;
    top += dy;
    bottomLeft += dy;
    bottomRight += dy;
}

void CHmDTriRect::InflateRect(double dl, double dt, double dr, double db)
{
    left -= dl;
    top -= dt;
    right += dr;
    // Both sides move equally, so the slope of the bottom is kept.
    bottomLeft += db;
    bottomRight += db;
}

void CHmDTriRect::InflateRect(double dx, double dy)
{
    InflateRect(dx, dy, dx, dy);
}

// The lower edge is limited at each side separately. Locals hold the result because a or b may be
// this object; tag is left alone.
bool CHmDTriRect::IntersectRect(const CHmDTriRect& a, const CHmDTriRect& b)
{
    const double l = std::max(a.left, b.left);
    const double t = std::max(a.top, b.top);
    const double r = std::min(a.right, b.right);
    const double bl = std::min(a.bottomLeft, b.bottomLeft);
    const double br = std::min(a.bottomRight, b.bottomRight);
    left = l;
    top = t;
    right = r;
    bottomLeft = bl;
    bottomRight = br;
    // Height on one side is enough, since a triangle still has area.
    return left < right && (top < bottomLeft || top < bottomRight);
}

bool CHmDTriRect::IntersectRect(const CHmDTriRect& a, const CHmDRect& b)
{
    // A rectangle is a trapezoid with equal bottoms. The tag merely fills the constructor, as the
    // other overload does not read it.
    const CHmDTriRect asTri(b.left, b.top, b.right, b.bottom, b.bottom, tag);
    return IntersectRect(a, asTri);
}

bool CHmDTriRect::IsEmpty() const
{
    return right - left < kEqualEps || (bottomLeft - top < kEqualEps && bottomRight - top < kEqualEps);
}

// Cuts at x1 and x2 into left, middle and right pieces that share the top. For 0..10 with bottoms
// 10 and 20, cuts at 3 and 6 meet the slope at 13 and 16. The cuts are neither sorted nor limited
// to the trapezoid.
void CHmDTriRect::XSplit(double x1, double x2, CHmDTriRect& a, CHmDTriRect& b, CHmDTriRect& c) const
{
    // Without width the slope in bottomAt would divide by zero.
    if (left == right)
    {
        a.ZeroCoords();
        b.ZeroCoords();
        c.ZeroCoords();
        return;
    }
    // Copies first: the outputs may alias this trapezoid.
    const CHmDTriRect src = *this;
    auto bottomAt = [&src](double x) {
        return src.bottomLeft + (x - src.left) * (src.bottomRight - src.bottomLeft) / (src.right - src.left);
    };
    const double y1 = bottomAt(x1);
    const double y2 = bottomAt(x2);
    a = CHmDTriRect(src.left, src.top, x1, src.bottomLeft, y1, src.tag);
    b = CHmDTriRect(x1, src.top, x2, y1, y2, src.tag);
    c = CHmDTriRect(x2, src.top, src.right, y2, src.bottomRight, src.tag);
}

// Takes the horizontal band y1..y2 out: a and b receive what lies above it, c what lies below.
// Take 0..10, top 0, bottoms 10 and 20, band 15..18: the slope crosses y1 at x = 5, so a keeps the
// slope from 10 to 15 and b is cut flat at 15; c is the triangle from x = 8 to 10 with bottoms 18
// and 20.
void CHmDTriRect::YExclude(double y1, double y2, CHmDTriRect& a, CHmDTriRect& b, CHmDTriRect& c) const
{
    const CHmDTriRect src = *this;
    const double L = src.left, T = src.top, R = src.right, BL = src.bottomLeft, BR = src.bottomRight;
    const int32_t tg = src.tag;
    // Inverse of the bottom edge, x for a given height. It divides by BR - BL, so the level bottom
    // has to be handled before its first call.
    auto xAt = [&](double y) { return L + (y - BL) * (R - L) / (BR - BL); };

    if (BL == BR)
    {
        a = CHmDTriRect(L, T, R, y1, y1, tg);
        b = CHmDTriRect(0, 0, 0, 0, 0, tg);
        c = CHmDTriRect(L, y2, R, BL, BL, tg);
        return;
    }
    // The band starts below the whole bottom edge, so nothing is removed.
    if (y1 > BL && y1 > BR)
    {
        a = src;
        b.ZeroCoords();
        c.ZeroCoords();
        return;
    }
    // The band starts above the whole slope, so one level piece is enough and b stays empty.
    if (y1 < BL && y1 < BR)
    {
        a = CHmDTriRect(L, T, R, y1, y1, tg);
        b = CHmDTriRect(0, 0, 0, 0, 0, tg);
    }
    else
    {
        // The slope crosses y1: the shorter side keeps its sloping bottom, the deeper side is cut
        // level. If y1 equals one of the bottoms, one of the two pieces has no width.
        const double xa = xAt(y1);
        if (BL < BR)
        {
            a = CHmDTriRect(L, T, xa, BL, y1, tg);
            b = CHmDTriRect(xa, T, R, y1, y1, tg);
        }
        else
        {
            a = CHmDTriRect(L, T, xa, y1, y1, tg);
            b = CHmDTriRect(xa, T, R, y1, BR, tg);
        }
    }

    if (y2 < BL && y2 < BR)
        c = CHmDTriRect(L, y2, R, BL, BR, tg);
    else if (y2 > BL && y2 > BR)
        c = CHmDTriRect(0, 0, 0, 0, 0, tg);
    else
    {
        // Only the deeper side reaches below the band, which leaves a triangle there.
        const double xb = xAt(y2);
        if (BR <= BL)
            c = CHmDTriRect(L, y2, xb, BL, y2, tg);
        else
            c = CHmDTriRect(xb, y2, R, y2, BR, tg);
    }
}
