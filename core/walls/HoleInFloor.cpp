// Openings in a floor: rotated rectangles, ellipses inscribed in them, and
// free polygons.

#include "walls/Walls.h"

#include "foundation/RecordRounding.h"
#include "foundation/Angles.h"
#include "walls/PartTypeNames.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;

// Reads up to count numbers of the form "n|n|...", as "%lf|%lf|..." would,
// but independent of the C locale: a locale with a decimal comma must not
// change what a project file says.
int ReadNumbers(const CHmString& text, double* out, int count)
{
    // The scan needs the end pointer because std::from_chars works on a range and does not look
    // for a terminator.
    const char* p = text.c_str();
    const char* end = p + std::char_traits<char>::length(p);
    int n = 0;
    while (n < count)
    {
        // std::from_chars accepts neither leading white space nor a plus sign, so both are skipped
        // by hand before each number.
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v'))
            ++p;
        if (p < end && *p == '+')
            ++p;
        double v = 0.0;
        const auto res = std::from_chars(p, end, v);
        // The first field that is not a number ends the reading and leaves its slot in out
        // untouched: "10|20|abc" fills two slots and returns 2. A bar after the last number does
        // no harm either.
        if (res.ec != std::errc())
            break;
        out[n++] = v;
        p = res.ptr;
        if (p >= end || *p != '|')
            break;
        ++p;
    }
    return n;
}

// The offset is added before rounding, so its fraction counts: 10.4 with an offset of 0.3 is
// rounded as 10.7.
HmPOINT ToScreen(const CHmDPoint& p, double offX, double offY)
{
    return HmPOINT{HmRoundToDevice(p.x + offX), HmRoundToDevice(p.y + offY)};
}
} // namespace

CHmHoleInFloor::CHmHoleInFloor() = default;

// The type name comes first because LoadFromString needs it to choose how to read the rest.
// Rectangles and ellipses follow with x, y, width, height and angle, each closed by a bar.
CHmString CHmHoleInFloor::SaveToString() const
{
    CHmString s(HM_PartTypeStoredName(m_nType));
    s += "|";
    if (m_nType == TYPE_POLYGON)
    {
        s += m_Polygon.SaveToString();
        return s;
    }
    for (double v : {m_Pos.x, m_Pos.y, m_dWidth, m_dHeight, m_dAngle})
    {
        s += DblSave(v);
        s += "|";
    }
    return s;
}

void CHmHoleInFloor::LoadFromString(const CHmString& text)
{
    // Text without a bar leaves the hole as it was.
    const int bar = text.Find('|');
    if (bar < 0)
        return;
    m_nType = HM_PartTypeFromStoredName(text.Left(bar));
    const CHmString rest = text.Mid(bar + 1);
    if (m_nType == TYPE_POLYGON)
        m_Polygon.LoadFromString(rest);
    else
    {
        // Seeded with the present values, so that fields missing from a short record keep them
        // instead of becoming zero.
        double values[5] = {m_Pos.x, m_Pos.y, m_dWidth, m_dHeight, m_dAngle};
        ReadNumbers(rest, values, 5);
        m_Pos.Set(values[0], values[1]);
        m_dWidth = values[2];
        m_dHeight = values[3];
        m_dAngle = values[4];
    }
    InvalidateCache();
}

// The position is the corner the rectangle turns about, not its centre. Corners run from there
// along the width, across the height and back. Position (10, 20), width 30, height 40 and angle 90
// give (10, 20), (10, 50), (-30, 50), (-30, 20). A polygon yields its upright bounding box in the
// same order.
void CHmHoleInFloor::GetRect(CHmDPoint corners[4], double zoom) const
{
    if (m_nType == TYPE_POLYGON)
    {
        const CHmDRect r = m_Polygon.GetBoundingRect();
        corners[0] = CHmDPoint(r.left, r.top) * zoom;
        corners[1] = CHmDPoint(r.right, r.top) * zoom;
        corners[2] = CHmDPoint(r.right, r.bottom) * zoom;
        corners[3] = CHmDPoint(r.left, r.bottom) * zoom;
        return;
    }
    const double g = m_dAngle * kDegToRad;
    const CHmDPoint u(std::cos(g), std::sin(g));
    const CHmDPoint v(-std::sin(g), std::cos(g));
    const CHmDPoint p0 = m_Pos;
    const CHmDPoint p1 = p0 + u * m_dWidth;
    const CHmDPoint p2 = p1 + v * m_dHeight;
    const CHmDPoint p3 = p0 + v * m_dHeight;
    corners[0] = p0 * zoom;
    corners[1] = p1 * zoom;
    corners[2] = p2 * zoom;
    corners[3] = p3 * zoom;
}

const HmPOINT* CHmHoleInFloor::GetCachedRect(double offX, double offY, double zoom)
{
    // The cached corners include the zoom but not the offset, so scrolling at one zoom only
    // repeats the addition and rounding. Any change of shape or position must therefore invalidate
    // the cache.
    if (zoom != m_dCachedZoom)
        GetRect(m_CachedCorners, zoom);
    for (int k = 0; k < 4; ++k)
        m_CachedScreen[k] = ToScreen(m_CachedCorners[k], offX, offY);
    m_dCachedZoom = zoom;
    // Points into the object: the next call overwrites these four points.
    return m_CachedScreen;
}

// Const counterpart of GetCachedRect that never fills the cache. It returns false, with out
// untouched, unless the corners are held for exactly this zoom.
bool CHmHoleInFloor::GetWarmScreenRect(HmPOINT out[4], double offX, double offY, double zoom) const
{
    if (zoom != m_dCachedZoom || zoom == 0.0)
        return false;
    for (int k = 0; k < 4; ++k)
        out[k] = ToScreen(m_CachedCorners[k], offX, offY);
    return true;
}

bool CHmHoleInFloor::PtInHole(double x, double y, double zoom) const
{
    const CHmDPoint p(x / zoom, y / zoom);
    if (m_nType == TYPE_POLYGON)
        return m_Polygon.PtInPolygonIncludeVert(p);
    const double g = m_dAngle * kDegToRad;
    const CHmDPoint d = p - m_Pos;
    // Turns the point back into the rectangle's own axes, a along the width and b along the
    // height, the inverse of GetRect.
    const double a = d.x * std::cos(g) + d.y * std::sin(g);
    const double b = -d.x * std::sin(g) + d.y * std::cos(g);
    // The far sides are excluded, so a rectangle of zero width or height contains nothing and the
    // ellipse below never divides by zero. The negated form also rejects NaN.
    if (!(a >= 0.0 && a < m_dWidth && b >= 0.0 && b < m_dHeight))
        return false;
    if (m_nType == TYPE_ELLIPSE)
    {
        // Scales the ellipse to a unit circle. With width 100 and height 60, a = 90 and b = 50
        // give 0.8 and 0.67, whose squares sum to 1.08: inside the rectangle but outside the
        // ellipse.
        const double ex = (a - m_dWidth / 2.0) / (m_dWidth / 2.0);
        const double ey = (b - m_dHeight / 2.0) / (m_dHeight / 2.0);
        return ex * ex + ey * ey <= 1.0;
    }
    return true;
}

namespace
{
// The same outline run the other way round, curves included: edge k of the
// result is edge n - 2 - k of the source walked backwards, so its control
// points swap.
CHmDPolygon ReversedOutline(const CHmDPolygon& src)
{
    CHmDPolygon out;
    const unsigned long n = static_cast<unsigned long>(src.m_Points.size());
    out.m_iKind = src.m_iKind;
    out.m_iTag = src.m_iTag;
    for (unsigned long k = 0; k < n; ++k)
        out.m_Points.push_back(src.m_Points[n - 1 - k]);

    const bool hasCurves = src.m_Bezier.size() == n &&
                           std::find(src.m_Bezier.begin(), src.m_Bezier.end(), true) != src.m_Bezier.end();
    if (!hasCurves)
        return out;

    // Control points are collected by source edge first, since the result needs them in a
    // different edge order.
    std::vector<CHmDPoint> c0(n), c1(n);
    unsigned long pairIdx = 0;
    for (unsigned long i = 0; i < n; ++i)
    {
        if (!src.m_Bezier[i])
            continue;
        const CHmDPoint* ps = nullptr;
        const CHmDPoint* pe = nullptr;
        src.GetBezControlPoints(&ps, &pe, c0[i], c1[i], pairIdx, i, n, false);
    }
    out.m_Bezier.assign(n, false);
    for (unsigned long k = 0; k < n; ++k)
    {
        // Adding n before the modulo keeps the unsigned value from wrapping at the closing edge.
        // For n = 4, k = 0, 1, 2, 3 take source edges 2, 1, 0, 3.
        const unsigned long e = (2 * n - 2 - k) % n;
        if (!src.m_Bezier[e])
            continue;
        out.m_Bezier[k] = true;
        out.m_BezierControlPoints.push_back(c1[e]);
        out.m_BezierControlPoints.push_back(c0[e]);
    }
    return out;
}
} // namespace

// Not const, because a polygon may have its stored outline reversed here.
void CHmHoleInFloor::GetHolePolygon(CHmDPolygon& out)
{
    out.Zero();
    if (m_nType == TYPE_RECTANGLE || m_nType == TYPE_ELLIPSE)
    {
        CHmDPoint c[4];
        GetRect(c, 1.0);
        if (m_nType == TYPE_RECTANGLE)
            out.m_Points = {c[3], c[2], c[1], c[0]};
        else
        {
            out.m_Points.reserve(128);
            for (int k = 0; k < 128; ++k)
            {
                // 128 steps make one full turn without repeating the first point. The fractions
                // passed on are (1, 0.5), (0.5, 0), (0, 0.5) and (0.5, 1) at k = 0, 32, 64 and 96.
                const double f = k * kPi / 64.0;
                CHmDPoint p;
                DblGetPointInRect(p, c[0], c[1], c[2], c[3], 0.5 + std::cos(f) / 2.0, 0.5 - std::sin(f) / 2.0);
                out.m_Points.push_back(p);
            }
        }
    }
    else if (m_nType == TYPE_POLYGON)
    {
        m_Polygon.m_iKind = CHmDPolygon::KIND_HOLE;
        bool negative = false;
        m_Polygon.GetArea(&negative);
        if (negative)
            out = m_Polygon;
        else
        {
            // The room cutting wants the plain vertices; the stored outline
            // is turned round for good, keeping its curves.
            for (auto it = m_Polygon.m_Points.rbegin(); it != m_Polygon.m_Points.rend(); ++it)
                out.m_Points.push_back(*it);
            m_Polygon = ReversedOutline(m_Polygon);
        }
    }
    out.m_iKind = CHmDPolygon::KIND_HOLE;
}

// A polygon's points all have to shift; the other types move by their corner alone, as size and
// angle do not depend on position.
void CHmHoleInFloor::Move(double dx, double dy)
{
    if (m_nType == TYPE_POLYGON)
        m_Polygon.Offset(dx, dy);
    else
        HM_RecordMovePoint(m_Pos, dx, dy);
    InvalidateCache();
}

void CHmHoleInFloor::Scale(double sx, double sy, double /*sz*/)
{
    if (m_nType == TYPE_POLYGON)
        m_Polygon.Scale(sx, sy);
    else
    {
        HM_RecordScalePoint(m_Pos, sx, sy);
        m_dWidth = DblRound2x(m_dWidth * sx);
        m_dHeight = DblRound2x(m_dHeight * sy);
    }
    InvalidateCache();
}

void CHmHoleInFloor::Rotate(int degrees)
{
    if (m_nType == TYPE_POLYGON)
        m_Polygon.Rotate(degrees, false);
    else
    {
        if (!HM_IsDiffersMarker(m_dAngle))
        {
            m_dAngle = std::fmod(m_dAngle + degrees, 360.0);
            // std::fmod keeps the sign of its first argument, so -90 arrives here as -90 and
            // becomes 270.
            if (m_dAngle < 0.0)
                m_dAngle += 360.0;
            // A tiny negative angle plus 360 can round to exactly 360, which must become 0.
            if (m_dAngle >= 360.0)
                m_dAngle -= 360.0;
        }
        HM_RecordRotatePoint(m_Pos, degrees);
    }
    InvalidateCache();
}

void CHmHoleInFloor::Mirror(bool topBottom)
{
    if (m_nType == TYPE_POLYGON)
        m_Polygon.Mirror(topBottom, false);
    else
    {
        // The mirror image of a turned rectangle is a rectangle turned by -a
        // or 180 - a, with its first corner at the image of another corner.
        // Turns nearer to 0 or 180 take -a, the others 180 - a, so that
        // steps of 90 degrees keep their turn; any other turn stays exact.
        const double g = m_dAngle * kDegToRad;
        const double c = std::cos(g), s = std::sin(g);
        const double W = m_dWidth, L = m_dHeight;
        const bool negated = std::fabs(c) >= std::fabs(s);
        if (topBottom)
        {
            const double y = -m_Pos.y;
            // With -a the new first corner is the image of the corner at the end of the height,
            // otherwise of the one at the end of the width. Position (10, 20), angle 0 and height
            // 40 give (10, -60), so the hole spans y from -60 to -20.
            m_Pos = negated ? CHmDPoint(m_Pos.x - L * s, y - L * c) : CHmDPoint(m_Pos.x + W * c, y - W * s);
        }
        else
        {
            const double x = -m_Pos.x;
            // Left to right the two corners trade roles: -a starts at the image of the width's
            // end, 180 - a at that of the height's end.
            m_Pos = negated ? CHmDPoint(x - W * c, m_Pos.y + W * s) : CHmDPoint(x + L * s, m_Pos.y + L * c);
        }
        if (!HM_IsDiffersMarker(m_dAngle))
            m_dAngle = HM_NormalizeDegrees(negated ? -m_dAngle : 180.0 - m_dAngle);
    }
    InvalidateCache();
}
