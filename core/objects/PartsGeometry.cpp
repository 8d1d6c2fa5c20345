// Corners, caches, hit tests, angle and table geometry and the transforms of
// CHmPart.
//
// Every object is a rectangle turned about its corner 0 (PosX, PosY): corner 1
// lies along the width direction (cos r, sin r), corner 3 along the length
// direction (-sin r, cos r). Sub-objects of a complex object live in a frame
// where the owner's Width measures 1000 units; polygon vertices run from 0 to
// 1000 across and along.
//
// Everything that walks sub-objects either works without recursion or stops
// at CHmPart::kMaxSubPartDepth levels, so that a hostile nesting cannot
// overflow the stack.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include "foundation/CoreState.h"
#include "foundation/Angles.h"
#include "foundation/TraceLog.h"
#include "graphics/SelSymbol.h"
#include "objects/Parts.h"
#include "objects/PartChangeLog.h"

namespace
{
constexpr double kPi = 3.141592653589793;
constexpr double kEps = 1e-7;
// Seeds the inverted start boxes of the bounding rectangles and caps device coordinates, so what
// lies farther out is cut to this value in GetCachedBoundingRect.
constexpr double kCoordLimit = 16777215.0;

// Positions are rounded as the open project's sub-unit settings say, whichever
// project the object belongs to; without an open project they stay as they are.
void SubUnitCorrectPosition(double& x, double& y)
{
    // One copy of the settings serves both the test for a project and the rounding, so the two
    // cannot disagree.
    if (const CHmUnitSettings units = HM_GetCoreState()->GetUnitSettings(); units.bHasProject)
        units.SubUnitCorrection(x, y, eHmDblPlain);
}

void SubUnitCorrectValue(double& v)
{
    if (const CHmUnitSettings units = HM_GetCoreState()->GetUnitSettings(); units.bHasProject)
        units.SubUnitCorrection(v, eHmDblInches);
}

// Plan length of the footprint and the shift of a tilted object to the other
// side of corner 0 (0 when it stays). zHeight is the height to use, which
// differs from the field while a sub-object is tested in its owner's frame.
struct SFootprint
{
    double length = 0.0;
    double shift = 0.0;
};

// Tilting projects the box onto the plan: the height adds zHeight * |sin| and the length adds
// m_dHeight * |cos|. With a length of 100, a height of 50 and a tilt of 30 degrees the footprint
// is 25 + 86.6 = 111.6 long and stays in place. At 120 degrees it is 43.3 + 50 = 93.3 long and
// shifts by 50.
SFootprint GetFootprint(const CHmPart& part, double zHeight)
{
    SFootprint fp;
    // A door ignores its own length here: its footprint is a square of its width.
    fp.length = part.m_nType == HM_PT_DOOR ? part.m_dWidth : part.m_dHeight;
    const double t = part.m_dRotation3D;
    // A tilt that holds the "differs" marker is no angle, so the object is then measured as if it
    // lay flat.
    if (part.HasCap(HM_CAP_TILT_3D) && std::fabs(t) >= kEps && !HM_IsDiffersMarker(t))
    {
        const double rad = t * kPi / 180.0;
        const double a = zHeight * std::fabs(std::sin(rad));
        const double b = part.m_dHeight * std::fabs(std::cos(rad));
        fp.length = a + b;
        // Past 90 degrees the length part falls behind corner 0, up to 270 degrees the height part
        // does too, and beyond that the height part alone. The shift is the sum of the parts that
        // lie behind.
        if (t > 90.0 + kEps)
        {
            if (t <= 180.0)
                fp.shift = b;
            else if (t <= 270.0)
                fp.shift = fp.length;
            else
                fp.shift = a;
        }
    }
    return fp;
}

// Works in plan units and applies the zoom last. For a position of (10, 20), width 100, length 50
// and a turn of 90 degrees the corners are (10, 20), (10, 120), (-40, 120) and (-40, 20) at zoom
// 1.
void GetRectWithZHeight(const CHmPart& part, CHmDPoint corners[4], double zoom, double zHeight)
{
    const SFootprint fp = GetFootprint(part, zHeight);
    const double r = part.m_dRotation * kPi / 180.0;
    const double c = std::cos(r);
    const double s = std::sin(r);
    const double w = part.m_dWidth;
    const double l = fp.length;
    const double x = part.m_dPosX;
    const double y = part.m_dPosY;

    corners[0].Set(x, y);
    corners[1].Set(x + w * c, y + w * s);
    corners[2].Set(x + w * c - l * s, y + w * s + l * c);
    corners[3].Set(x - l * s, y + l * c);

    // A line has no breadth: its width is dropped and it runs along the length direction from
    // corner 0 to corner 3.
    if (part.GetShape(false) == HM_PT_LINE)
    {
        corners[1] = corners[0];
        corners[2] = corners[3];
    }
    // (s, -c) is the reverse of the length direction, so the whole footprint slides back behind
    // corner 0. PtInPartAt undoes the same vector; the two must stay in step, or hits would miss
    // the drawn place.
    if (fp.shift != 0.0)
        for (int i = 0; i < 4; ++i)
            corners[i] += CHmDPoint(s * fp.shift, -c * fp.shift);
    for (int i = 0; i < 4; ++i)
        corners[i] *= zoom;
}

double DistanceToSegment(const CHmDPoint& p, const CHmDPoint& a, const CHmDPoint& b)
{
    double t = 0.0;
    return DblGetDistFromLine(a, b, p, t);
}

// Turns the point into the part's own axes, rejects it against the footprint and then asks the
// shape. x and y are zoomed coordinates in the frame that holds the part, while tol is in unzoomed
// units of that frame.
bool PtInPartAt(const CHmPart& part, double x, double y, double zoom, bool plain, double tol, double zHeight,
                int depth)
{
    // Written as a negated comparison so that a NaN zoom is refused together with zero and
    // negative ones, before anything is divided by it.
    if (!(zoom > 0.0))
        return false;
    if (tol < kEps)
        tol = CHmHitDist::SelSymbol() / zoom;  // no tolerance given: a handle's reach

    double dx = x / zoom - part.m_dPosX;
    double dy = y / zoom - part.m_dPosY;
    const SFootprint fp = GetFootprint(part, zHeight);
    const double r = part.m_dRotation * kPi / 180.0;
    const double c = std::cos(r);
    const double s = std::sin(r);
    if (fp.shift != 0.0)
    {
        // Moves the point by the opposite of the footprint's shift, so that p and q below count
        // from the shifted corner 0.
        dx -= s * fp.shift;
        dy += c * fp.shift;
    }
    // The inverse turn: p is the distance along the width and q the distance along the length.
    const double p = dx * c + dy * s;
    const double q = -dx * s + dy * c;
    const double w = part.m_dWidth;
    const double l = fp.length;

    // Shapes below rely on this check: the rectangle has no further test, and the line leaves its
    // lower side and both ends to it.
    if (p < -tol || q < -tol || p >= w + tol || q >= l + tol)
        return false;

    const double t3 = part.m_dRotation3D;
    switch (part.GetShape(plain))
    {
    case HM_PT_CIRCLE:
    case HM_PT_ELLIPSE:
    case HM_PT_HEXAGON:
    case HM_PT_OCTAGON:
    case HM_PT_COMPASS: {
        // All five shapes are tested as the ellipse inscribed in the footprint, without tolerance.
        // In a 200 by 100 footprint (150, 50) gives 0.25 and hits, (190, 90) gives 0.81 + 0.64 and
        // misses. A zero width or length yields infinity or NaN, which fails the comparison.
        const double u = (p - w / 2.0) / (w / 2.0);
        const double v = (q - l / 2.0) / (l / 2.0);
        return u * u + v * v <= 1.0;
    }
    case HM_PT_TRIANGLE:
        // Tilted this far, the outline no longer decides and the whole footprint counts; polygons
        // follow the same limits.
        if (t3 > 70.0 && t3 < 290.0)
            return true;
        // Keeps the half next to corner 0, cut off by the diagonal from corner 1 to corner 3. With
        // w = 100 and l = 50, a point at p = 20 hits while q is below 40.
        return q < (w - p) * l / w;
    case HM_PT_LINE:
        return p < tol;
    case HM_PT_POLYGON:
        if (part.m_Polygon.m_Points.size() > 2 && !(t3 > 70.0 && t3 < 290.0))
        {
            // The vertices are stretched on a copy, because a hit test must leave the stored 0 to
            // 1000 outline as it is.
            CHmDPolygon scaled = part.m_Polygon;
            scaled.Scale(w / 1000.0, l / 1000.0);
            return scaled.PtInPolygonIncludeVert(CHmDPoint(p, q));
        }
        return true;
    case HM_PT_POLYLINE:
        // A polyline is hit near its line and not inside its outline. With fewer than two points
        // there is no line to measure, so the footprint decides.
        if (part.m_Polygon.m_Points.size() > 1)
        {
            CHmDPolygon scaled = part.m_Polygon;
            scaled.Scale(w / 1000.0, l / 1000.0);
            return scaled.PtOnPolygonLine(CHmDPoint(p, q), tol, nullptr, true);
        }
        return true;
    case HM_PT_ANGLE: {
        CHmDPoint vertex, first, second;
        // The points come as fractions of the footprint and are stretched to its size before
        // distances are taken. The area between the arms does not count as a hit.
        part.GetAnglePartPoints(vertex, first, second);
        vertex.Scale(w, l);
        first.Scale(w, l);
        second.Scale(w, l);
        const CHmDPoint pt(p, q);
        return DistanceToSegment(pt, vertex, first) < tol || DistanceToSegment(pt, vertex, second) < tol;
    }
    case HM_PT_COMPLEX: {
        // Nesting beyond the limit counts as a miss, and a width that is not positive would give
        // no usable scale for the division below.
        if (depth >= CHmPart::kMaxSubPartDepth || !(w > 0.0))
            return false;
        // One factor serves both axes, since the frame is scaled by the width alone. With w = 200
        // it is 5: a point 50 units along becomes 250, and a tolerance of 2 becomes 10. The zoom
        // is already taken out, hence the 1.0 in the call.
        const double f = 1000.0 / w;
        // Heights of sub-objects are scaled by the owner's height over its width: a sub-object
        // height of 300 in an owner 200 wide and 100 high is tested as 150. GetFootprint needs it
        // for tilted sub-objects.
        const double subZScale = zHeight / w;
        for (const CHmPart& sub : part.m_SubParts)
            if (PtInPartAt(sub, p * f, q * f, 1.0, plain, tol * f, sub.m_dZHeight * subZScale, depth + 1))
                return true;
        return false;
    }
    default:
        return true;
    }
}

// Sets a new width and length and refits the sub-objects along the length. Their frame stays 1000
// units wide whatever the width becomes, so positions across and widths need no change.
void ResizePartAt(CHmPart& part, double w, double h, int depth)
{
    const double step = HM_GetCoreState()->GetUnitSettings().SmallestLength();
    // The old sizes are made positive as well as the new ones, because the factor g divides by the
    // old length and the new width.
    if (part.m_dWidth <= 0.0)
        part.m_dWidth = step;
    if (part.m_dHeight <= 0.0)
        part.m_dHeight = step;
    if (w <= 0.0)
        w = step;
    if (h <= 0.0)
        h = step;

    if (part.m_nType == HM_PT_COMPLEX)
    {
        if (depth < CHmPart::kMaxSubPartDepth)
        {
            // The change of the frame's length. Going from 200 by 100 to 400 by 100 gives g = 0.5:
            // the frame shrinks from 500 to 250 units along, so a sub-object at 400 moves to 200
            // and still sits at four fifths of the length.
            const double g = (part.m_dWidth / w) * (h / part.m_dHeight);
            for (CHmPart& sub : part.m_SubParts)
            {
                sub.m_dPosY *= g;
                ResizePartAt(sub, sub.m_dWidth, g * sub.m_dHeight, depth + 1);
            }
        }
        else if (!part.m_SubParts.empty())
            HmTrace("Part: sub-objects nested deeper than %d levels were not resized\n", CHmPart::kMaxSubPartDepth);
    }
    // Stored after the loop, since g is computed from the old width and length.
    part.m_dWidth = w;
    part.m_dHeight = h;
}

// Mirrors what lies inside the part and leaves the part's own position and turn alone; for a
// sub-object those are set by the owner's pass through the loop below. Simple shapes other than
// polygons and polylines have no content to mirror.
void MirrorAt(CHmPart& part, bool horizontal, int depth)
{
    if (part.m_nType == HM_PT_POLYGON || part.m_nType == HM_PT_POLYLINE)
    {
        part.m_Polygon.Mirror(horizontal, true);
        part.InvalidateCache();
        return;
    }
    if (part.m_nType != HM_PT_COMPLEX)
        return;
    if (depth >= CHmPart::kMaxSubPartDepth)
    {
        if (!part.m_SubParts.empty())
            HmTrace("Part: sub-objects nested deeper than %d levels were not mirrored\n", CHmPart::kMaxSubPartDepth);
        return;
    }
    // The owner's length in frame units, the axis range for a vertical mirror: an owner of 200 by
    // 100 has a frame 500 long. A zero width has no such scale and gives 0.
    const double frameLength = part.m_dWidth != 0.0 ? 1000.0 * part.m_dHeight / part.m_dWidth : 0.0;
    for (CHmPart& sub : part.m_SubParts)
    {
        // The mirror image of a turned box is a box again, but with one of its
        // axes reversed, so its turn becomes -r or 180 - r. Turns nearer to 0
        // or 180 take -r, the others 180 - r, so that multiples of 90 degrees
        // keep their turn. The sub-object's own content is then mirrored along
        // the axis that was reversed.
        const double r = sub.m_dRotation * kPi / 180.0;
        const double c = std::cos(r);
        const double s = std::sin(r);
        const double W = sub.m_dWidth, L = sub.m_dHeight;
        const bool negated = std::fabs(c) >= std::fabs(s);
        if (horizontal)
        {
            // Reversing one axis makes another corner the new corner 0: the image of corner 1 when
            // the width axis is reversed, that of corner 3 when the length axis is. An unturned
            // sub-object 100 wide at 200 goes to 1000 - 200 - 100 = 700; turned by 90 degrees with
            // a length of 50 it goes to 800 + 50 = 850.
            const double x = 1000.0 - sub.m_dPosX;
            if (negated)
            {
                sub.m_dPosX = x - W * c;
                sub.m_dPosY = sub.m_dPosY + W * s;
            }
            else
            {
                sub.m_dPosX = x + L * s;
                sub.m_dPosY = sub.m_dPosY + L * c;
            }
        }
        else
        {
            // The same choice of corner as in the horizontal case, with the roles exchanged: here
            // -r reverses the length axis and takes corner 3, while 180 - r takes corner 1.
            const double y = frameLength - sub.m_dPosY;
            if (negated)
            {
                sub.m_dPosX = sub.m_dPosX - L * s;
                sub.m_dPosY = y - L * c;
            }
            else
            {
                sub.m_dPosX = sub.m_dPosX + W * c;
                sub.m_dPosY = y - W * s;
            }
        }
        // The marker is kept, as negating it would turn it into an ordinary number.
        if (!HM_IsDiffersMarker(sub.m_dRotation))
            sub.m_dRotation = HM_NormalizeDegrees(negated ? -sub.m_dRotation : 180.0 - sub.m_dRotation);
        sub.InvalidateCache();
        // The content is mirrored in the sub-object's own axes. For one turned by 90 degrees the
        // owner's horizontal runs along its length, so a horizontal mirror outside becomes a
        // vertical one inside.
        MirrorAt(sub, horizontal == negated, depth + 1);
    }
    part.InvalidateCache();
}

// Whole pixels of a length that may be far outside the device range.
int ClampedPixels(double v)
{
    // The clamp has to come before the cast: converting a double beyond the range of int is
    // undefined behaviour.
    return static_cast<int>(std::clamp(v, -2.0 * kCoordLimit, 2.0 * kCoordLimit));
}

// Tells which objects are drawn outside their rectangle. Callers then widen the bounds to a square
// of twice the width about the centre, so an object missing here would have its drawing area
// understated.
bool SwingsBeyondRect(const CHmPart& part)
{
    const int id = part.m_nLibObjID;
    if (part.m_nType == HM_PT_DOOR || part.m_nType == HM_PT_ANGLE)
        return true;
    return (id >= 195 && id <= 198) || id == 200 || (id >= 263 && id <= 266) || (id >= 280 && id <= 283) ||
           (id >= 308 && id <= 312) || id == 278 || id == 279;
}
} // namespace

// ---- Corners and rectangles ------------------------------------------------------

void CHmPart::GetRect(CHmDPoint corners[4], double zoom, bool) const
{
    // At the top level the object's own height is the one to use; sub-objects pass a scaled height
    // to the same helper.
    GetRectWithZHeight(*this, corners, zoom, m_dZHeight);
}

void CHmPart::GetBoundingRect(CHmDRect& rect, double zoom) const
{
    CHmDPoint corners[4];
    GetRect(corners, zoom);
    // An inverted box, so that the first corner replaces all four sides.
    rect.SetRect(kCoordLimit, kCoordLimit, -kCoordLimit, -kCoordLimit);
    for (const CHmDPoint& c : corners)
    {
        rect.left = std::min(rect.left, c.x);
        rect.top = std::min(rect.top, c.y);
        rect.right = std::max(rect.right, c.x);
        rect.bottom = std::max(rect.bottom, c.y);
    }
    // Keeps the rectangle from being empty. An unturned line has all its corners at the same x and
    // gets a width of 0.0001.
    if (rect.right == rect.left)
        rect.right += 0.0001;
    if (rect.bottom == rect.top)
        rect.bottom += 0.0001;
}

namespace
{
// Raised by DropAllCachedCorners; a part's corners and measured extent
// cached in an earlier generation are stale. Raised only between redraws.
std::atomic<uint32_t> g_nCornerGeneration{1};
} // namespace

// Makes the cached corners of all objects stale by raising one counter, without visiting any of
// them. Each object notices at its next GetCachedRect.
void CHmPart::DropAllCachedCorners()
{
    g_nCornerGeneration.fetch_add(1, std::memory_order_relaxed);
}

bool CHmPart::HasCachedCorners() const
{
    // A zoom of 0 marks an empty cache, and a filled one counts only while its generation is
    // current.
    return m_dCachedZoom != 0.0 && m_nCachedGeneration == g_nCornerGeneration.load(std::memory_order_relaxed);
}

// Caches in two stages: corners at a zoom without the offset, and device corners with it.
// Scrolling changes the offset alone, so the turn and tilt are not computed again. The result
// points into the object and is overwritten by a later call with another zoom or offset; corners,
// if given, receives the unrounded values.
const HmPOINT* CHmPart::GetCachedRect(double dx, double dy, double zoom, CHmDPoint* corners)
{
    const uint32_t generation = g_nCornerGeneration.load(std::memory_order_relaxed);
    if (generation != m_nCachedGeneration)
    {
        // The generation stamp is shared with the measured extent, so both must be emptied here.
        // Otherwise an extent from the earlier generation would pass as current once the stamp is
        // renewed.
        m_nCachedGeneration = generation;
        m_dCachedZoom = 0.0;
        m_CachedDrawnExtent.zoom = 0.0;
    }
    if (zoom != m_dCachedZoom)
        GetRect(m_CachedCorners, zoom);
    else if (dx == m_dCachedDevX && dy == m_dCachedDevY)
    {
        // A warm cache is only read: the plan's bands read it on several
        // threads at once.
        if (corners)
            for (int i = 0; i < 4; ++i)
                corners[i] = m_CachedCorners[i] + CHmDPoint(dx, dy);
        return m_CachedDevCorners;
    }
    m_dCachedDevX = dx;
    m_dCachedDevY = dy;
    for (int i = 0; i < 4; ++i)
    {
        const CHmDPoint p = m_CachedCorners[i] + CHmDPoint(dx, dy);
        if (corners)
            corners[i] = p;
        m_CachedDevCorners[i].x = HmRoundToDevice(p.x);
        m_CachedDevCorners[i].y = HmRoundToDevice(p.y);
    }
    // Set after both corner sets are filled, since a nonzero zoom is what marks the cache as
    // usable.
    m_dCachedZoom = zoom;
    return m_CachedDevCorners;
}

void CHmPart::GetCachedBoundingRect(HmRECT* rect, int dx, int dy, double zoom)
{
    const HmPOINT* c = GetCachedRect(dx, dy, zoom);
    const int limit = static_cast<int>(kCoordLimit);
    int left = limit, top = limit, right = -limit, bottom = -limit;
    for (int i = 0; i < 4; ++i)
    {
        left = std::min(left, c[i].x);
        top = std::min(top, c[i].y);
        right = std::max(right, c[i].x);
        bottom = std::max(bottom, c[i].y);
    }
    // Coordinates are cut to the limit before the check for emptiness, as cutting can itself make
    // two sides equal. An object wholly to the right of the limit ends as a strip one pixel wide
    // at that edge.
    left = std::clamp(left, -limit, limit);
    top = std::clamp(top, -limit, limit);
    right = std::clamp(right, -limit, limit);
    bottom = std::clamp(bottom, -limit, limit);
    if (right == left)
        right = left + 1;
    if (bottom == top)
        bottom = top + 1;
    HmSetRect(rect, left, top, right, bottom);
}

void CHmPart::GetCachedDrawingRect(HmRECT* rect, int dx, int dy, double zoom)
{
    GetCachedBoundingRect(rect, dx, dy, zoom);
    if (m_dThickness > 0.0)
    {
        // The full thickness is added on each side, rounded to whole pixels: a thickness of 3 at
        // zoom 1.5 grows the rectangle by 5.
        const int grow = ClampedPixels(m_dThickness * zoom + 0.5);
        HmInflateRect(rect, grow, grow);
    }
    if (SwingsBeyondRect(*this))
    {
        // Centres a square of twice the width on the rectangle. A door of 100 pixels has a size of
        // 200 and grows by 50 on each side. The growth can be negative: a side of 300 pixels would
        // lose 50 at each end.
        const int size = ClampedPixels(2.0 * m_dWidth * zoom + 0.5);
        const int growX = (size - (rect->right - rect->left)) / 2;
        const int growY = (size - (rect->bottom - rect->top)) / 2;
        rect->left -= growX;
        rect->right += growX;
        rect->top -= growY;
        rect->bottom += growY;
    }
}

void CHmPart::GetDrawingBounds(CHmDRect& rect) const
{
    // GetCachedDrawingRect's growths, in plan units; a swing is taken as its
    // whole square even where the device rectangle would shrink to it.
    GetBoundingRect(rect, 1.0);
    if (m_dThickness > 0.0)
    {
        rect.left -= m_dThickness;
        rect.top -= m_dThickness;
        rect.right += m_dThickness;
        rect.bottom += m_dThickness;
    }
    if (SwingsBeyondRect(*this))
    {
        const double cx = (rect.left + rect.right) / 2.0;
        const double cy = (rect.top + rect.bottom) / 2.0;
        const double half = std::fabs(m_dWidth);
        // Taking the minimum and maximum means the square can extend the bounds but not cut into
        // them.
        rect.left = std::min(rect.left, cx - half);
        rect.top = std::min(rect.top, cy - half);
        rect.right = std::max(rect.right, cx + half);
        rect.bottom = std::max(rect.bottom, cy + half);
    }
}

namespace
{
// A point of a member's frame where the plan draws it: the frame's origin
// at `at`, its axes turned and scaled by the matrix (a b; c d).
struct SHmMemberFrame
{
    // The defaults are the identity, so an outermost group's members come out in the frame of the
    // group's own position.
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0;
    double x = 0.0, y = 0.0;
    CHmDPoint Map(double px, double py) const { return CHmDPoint(x + a * px + b * py, y + c * px + d * py); }
};

// The members' reach within `frame`, the group's heights scaled as its
// drawing scales them; false where it cannot be bounded.
bool AddMemberReach(const CHmPart& group, const SHmMemberFrame& frame, double zHeight, int depth,
                    CHmPart::SHmMemberReach& reach, bool& any)
{
    // Members below the limit are not measured, so the whole reach is given up rather than
    // reported too small.
    if (depth >= CHmPart::kMaxSubPartDepth)
        return false;
    const double W = group.m_dWidth;
    // A group draws each member turned with it about the frame's origin and
    // scaled so that its width spans 1000 units (see DrawPart).
    const double r = group.m_dRotation * kPi / 180.0;
    const double cs = std::cos(r), sn = std::sin(r), k = W / 1000.0;
    if (!std::isfinite(k) || !std::isfinite(cs) || !std::isfinite(sn) || !std::isfinite(group.m_dPosX) ||
        !std::isfinite(group.m_dPosY))
        return false;
    SHmMemberFrame inner;
    // The outer matrix times the group's turn and scale. In an identity frame, a group 200 wide
    // turned by 90 degrees has k = 0.2 and the matrix (0 -0.2; 0.2 0), so the member point (500,
    // 0) lands 100 units below the group's origin in y.
    inner.a = frame.a * k * cs + frame.b * k * sn;
    inner.b = -frame.a * k * sn + frame.b * k * cs;
    inner.c = frame.c * k * cs + frame.d * k * sn;
    inner.d = -frame.c * k * sn + frame.d * k * cs;
    // The group's position belongs to the outer frame and must be mapped by it, not by the matrix
    // just built.
    const CHmDPoint origin = frame.Map(group.m_dPosX, group.m_dPosY);
    inner.x = origin.x;
    inner.y = origin.y;
    for (const CHmPart& sub : group.m_SubParts)
    {
        // The same height scaling as in PtInPartAt; a group without width leaves the height as it
        // is instead of dividing by zero.
        const double subZ = W != 0.0 ? sub.m_dZHeight * zHeight / W : sub.m_dZHeight;
        // A nested group is measured twice over: its members here, then its own rectangle below
        // like that of any other member.
        if (sub.m_nType == HM_PT_COMPLEX && !sub.m_SubParts.empty())
        {
            if (!AddMemberReach(sub, inner, subZ, depth + 1, reach, any))
                return false;
        }
        // As GetDrawingBounds, at the height the group draws it at.
        CHmDPoint corners[4];
        GetRectWithZHeight(sub, corners, 1.0, subZ);
        CHmDRect box(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
        for (const CHmDPoint& p : corners)
        {
            box.left = std::min(box.left, p.x);
            box.top = std::min(box.top, p.y);
            box.right = std::max(box.right, p.x);
            box.bottom = std::max(box.bottom, p.y);
        }
        if (sub.m_dThickness > 0.0)
        {
            box.left -= sub.m_dThickness;
            box.top -= sub.m_dThickness;
            box.right += sub.m_dThickness;
            box.bottom += sub.m_dThickness;
        }
        if (SwingsBeyondRect(sub))
        {
            const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
            const double half = std::fabs(sub.m_dWidth);
            box.left = std::min(box.left, cx - half);
            box.top = std::min(box.top, cy - half);
            box.right = std::max(box.right, cx + half);
            box.bottom = std::max(box.bottom, cy + half);
        }
        const double spread = sub.GetTextStartSpread();
        // Refuses a negative spread and NaN alike; neither can bound the text.
        if (!(spread >= 0.0))
            return false;
        // The spread is a fraction of width plus length and is added on every side: 0.1 on a box
        // of 300 by 200 grows it by 50.
        const double grow = spread * ((box.right - box.left) + (box.bottom - box.top));
        box.left -= grow;
        box.top -= grow;
        box.right += grow;
        box.bottom += grow;
        // All four corners are mapped because the frame may be turned, and then two opposite
        // corners no longer span the box.
        const CHmDPoint m[4] = {inner.Map(box.left, box.top), inner.Map(box.right, box.top),
                                inner.Map(box.right, box.bottom), inner.Map(box.left, box.bottom)};
        for (const CHmDPoint& p : m)
        {
            // Comparisons with NaN are false, so such a point would slip through the minimum and
            // maximum below unnoticed.
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                return false;
            // The first point found replaces the empty bounds; without this the origin would be
            // drawn into the reach. The flag is shared by all levels of the recursion.
            if (!any)
                reach.bounds = CHmDRect(p.x, p.y, p.x, p.y);
            any = true;
            reach.bounds.left = std::min(reach.bounds.left, p.x);
            reach.bounds.top = std::min(reach.bounds.top, p.y);
            reach.bounds.right = std::max(reach.bounds.right, p.x);
            reach.bounds.bottom = std::max(reach.bounds.bottom, p.y);
        }
        // Which members may draw past their rectangles is asked of their
        // contents, not of the size they are drawn at: any text, marker or
        // arm counts.
        const bool beyond = sub.m_nType == HM_PT_ANGLE || sub.m_nType == HM_PT_COMPLEX || !sub.m_sCaption.IsEmpty() ||
                            !sub.m_sFileLink.IsEmpty() || !sub.m_sSoundClip.IsEmpty();
        if (beyond)
        {
            // A missing font or a size that is not positive is noted as use of the project's font,
            // so the caller has to account for that size itself.
            const double own = sub.m_pFont ? sub.m_pFont->m_dSize : 0.0;
            if (!std::isfinite(own))
                return false;
            reach.captionLength = std::max(reach.captionLength, sub.m_sCaption.Length());
            if (own > 0.0)
                reach.ownFontSize = std::max(reach.ownFontSize, own);
            else
                reach.projectFont = true;
        }
    }
    return true;
}
} // namespace

bool CHmPart::GetMemberDrawingReach(SHmMemberReach& reach) const
{
    // Cleared first, so nothing of an earlier result remains. When the walk fails midway the reach
    // may be partly filled and must not be used.
    reach = SHmMemberReach{};
    if (m_SubParts.empty())
        return false;
    bool any = false;
    return AddMemberReach(*this, SHmMemberFrame{}, m_dZHeight, 0, reach, any) && any;
}

void CHmPart::InvalidateCache()
{
    // Notes the change as well as emptying the caches; DropCachedCorners by itself leaves no note
    // in the change log.
    CHmPartChangeLog::NoteChanged(this);
    DropCachedCorners();
}

void CHmPart::DropCachedCorners()
{
    // Without recursion: the cache is cleared on every level, however deep.
    m_dCachedZoom = 0.0;
    m_CachedDrawnExtent.zoom = 0.0;
    // The list holds plain pointers into the sub-object vectors, which is sound as long as nothing
    // is added or removed during the walk.
    std::vector<CHmPart*> pending;
    for (CHmPart& sub : m_SubParts)
        pending.push_back(&sub);
    while (!pending.empty())
    {
        CHmPart* part = pending.back();
        pending.pop_back();
        part->m_dCachedZoom = 0.0;
        part->m_CachedDrawnExtent.zoom = 0.0;
        for (CHmPart& sub : part->m_SubParts)
            pending.push_back(&sub);
    }
}

// ---- Hit test ----------------------------------------------------------------------

bool CHmPart::PtInPart(double x, double y, double zoom, bool plain, double tol)
{
    return PtInPartAt(*this, x, y, zoom, plain, tol, m_dZHeight, 0);
}

// ---- Angle objects -------------------------------------------------------------------

void CHmPart::GetAnglePartPoints(CHmDPoint& vertex, CHmDPoint& firstEnd, CHmDPoint& secondEnd) const
{
    // Gives the points as fractions of the footprint, for arms of equal length. At 60 degrees the
    // vertex is (0, 1) and the ends are (1, 1) and (0.5, 0). At 120 degrees the second arm reaches
    // back past the vertex, which moves to x = 1 - 1/1.5, a third of the width. Beyond 180 degrees
    // the figure is flipped along the length. An angle that differs is shown as 90.
    const double a = HM_IsDiffersMarker(m_dAngle) ? 90.0 : HM_NormalizeDegrees(m_dAngle);
    const double k = std::cos(a * kPi / 180.0);
    if (a <= 90.0)
    {
        vertex.Set(0.0, 1.0);
        firstEnd.Set(1.0, 1.0);
        secondEnd.Set(k, 0.0);
    }
    else if (a <= 180.0)
    {
        vertex.Set(1.0 - 1.0 / (1.0 - k), 1.0);
        firstEnd.Set(1.0, 1.0);
        secondEnd.Set(0.0, 0.0);
    }
    else if (a <= 270.0)
    {
        vertex.Set(1.0 - 1.0 / (1.0 - k), 0.0);
        firstEnd.Set(1.0, 0.0);
        secondEnd.Set(0.0, 1.0);
    }
    else
    {
        vertex.Set(0.0, 0.0);
        firstEnd.Set(1.0, 0.0);
        secondEnd.Set(k, 1.0);
    }
}

// The reverse of GetAnglePartPoints: derives turn, angle, size and position from three points. The
// points are rounded in place, so the caller's values change too.
void CHmPart::SetAnglePartPoints(CHmDPoint& vertex, CHmDPoint& firstEnd, CHmDPoint& secondEnd, int handle, bool snap)
{
    for (CHmDPoint* p : {&vertex, &firstEnd, &secondEnd})
    {
        DblRound2(p->x);
        DblRound2(p->y);
    }
    auto direction = [](const CHmDPoint& v) { return HM_NormalizeDegrees(std::atan2(v.y, v.x) * 180.0 / kPi); };
    const CHmDPoint arm1 = firstEnd - vertex;
    const CHmDPoint arm2 = secondEnd - vertex;
    double d1 = direction(arm1);
    // The second direction is counted the other way round, so that d1 + d2 is the angle between
    // the arms. With the vertex at the origin and ends at (10, 0) and (0, -10), d1 is 0, d2 is 360
    // - 270 = 90 and the angle is 90.
    double d2 = HM_NormalizeDegrees(360.0 - direction(arm2));
    // The object holds one length for both arms: handle 6 takes it from the second arm, any other
    // handle from the first.
    double l = handle == 6 ? arm2.Length() : arm1.Length();

    if (snap && (handle == 4 || handle == 6))
    {
        double& snapped = handle == 4 ? d1 : d2;
        const CHmDPoint& arm = handle == 4 ? arm1 : arm2;
        // Goes to a multiple of 45 degrees: 22 still falls to 0, 23 rises to 45.
        snapped = HM_NormalizeDegrees(std::floor((snapped + 22.0) / 45.0) * 45.0);
        // On an axis the length is the arm's extent along that axis, so its end stays level with
        // the point given. An arm of (100, 8) snaps to 0 degrees with a length of 100.
        if (snapped == 90.0 || snapped == 270.0)
            l = std::fabs(arm.y);
        else if (snapped == 0.0 || snapped == 180.0)
            l = std::fabs(arm.x);
        else
            l = arm.Length();
    }

    m_dRotation = d1;
    m_dAngle = HM_NormalizeDegrees(d1 + d2);
    const double a = m_dAngle;
    const double k = std::cos(a * kPi / 180.0);
    const double sinA = std::sin(a * kPi / 180.0);
    // Between 90 and 270 degrees the arms point to opposite sides of the vertex, so the width
    // covers both: at 120 degrees it is 1.5 times the arm length.
    if (a <= 90.0 || a >= 270.0)
        m_dWidth = l;
    else
        m_dWidth = l * (1.0 - k);
    m_dHeight = std::fabs(l * sinA);

    const double r = m_dRotation * kPi / 180.0;
    const double c = std::cos(r);
    const double s = std::sin(r);
    CHmDPoint corner0;
    // Finds corner 0 from the vertex by the same four ranges as GetAnglePartPoints; a change to
    // one needs the matching change in the other. Up to 180 degrees corner 0 is the second arm's
    // end, rebuilt from d2 and l because snapping or the common length may have moved it.
    if (a <= 90.0)
        corner0 = vertex + CHmDPoint(s * m_dHeight, -c * m_dHeight);
    else if (a <= 180.0)
    {
        const double second = (360.0 - d2) * kPi / 180.0;
        corner0 = vertex + CHmDPoint(std::cos(second), std::sin(second)) * l;
    }
    else if (a <= 270.0)
        corner0 = vertex + CHmDPoint(c, s) * (l * k);
    else
        corner0 = vertex;

    m_dPosX = DblRound2x(corner0.x);
    m_dPosY = DblRound2x(corner0.y);
    // The sizes are rounded last, as corner 0 is computed from the unrounded height.
    DblRound2(m_dWidth);
    DblRound2(m_dHeight);
    InvalidateCache();
}

// ---- Tables -----------------------------------------------------------------------------

void CHmPart::GetTableRowsCols(int& rows, int& cols) const
{
    if (!HasCap(HM_CAP_TABLE))
    {
        rows = 1;
        cols = 1;
        return;
    }
    // The low byte holds the rows and the high byte the columns, so 515 means 3 rows and 2
    // columns. Going through uint16_t matters from 128 columns on, where the stored value is
    // negative and would otherwise extend its sign. A byte of 0 counts as 1.
    const unsigned v = static_cast<uint16_t>(m_nSubType);
    rows = std::max(1, static_cast<int>(v & 0xFFu));
    cols = std::max(1, static_cast<int>((v >> 8) & 0xFFu));
}

void CHmPart::SetTableRowsCols(int rows, int cols)
{
    // Each count has to fit in one byte of m_nSubType and must be at least 1.
    rows = std::clamp(rows, 1, 255);
    cols = std::clamp(cols, 1, 255);
    int oldRows = 1, oldCols = 1;
    // The old counts must be read before m_nSubType is overwritten; they are needed to find the
    // old cells.
    GetTableRowsCols(oldRows, oldCols);
    m_nSubType = static_cast<int16_t>(static_cast<uint16_t>(cols * 256 + rows));
    // Other types just take the counts; the sub-objects are rebuilt as cells for a real table
    // alone.
    if (m_nType != HM_PT_TABLE)
        return;

    CHmPart blank;
    blank.m_nType = HM_PT_LABEL;
    blank.m_dWidth = 0.0001;
    blank.m_dHeight = 0.0001;
    blank.SetFillColor(0xEFFFFFFFu);
    blank.m_nAppTag = 8;

    std::vector<CHmPart> cells(static_cast<size_t>(rows) * static_cast<size_t>(cols), blank);
    const size_t oldCount = m_SubParts.size();
    for (int i = 0; i < std::min(rows, oldRows); ++i)
        for (int j = 0; j < std::min(cols, oldCols); ++j)
        {
            // Cells lie row by row, so the index depends on the column count. When a table of 2 by
            // 3 becomes 3 by 4, the cell in row 1, column 2 moves from index 5 to 6. Cells outside
            // the new counts are dropped.
            const size_t from = static_cast<size_t>(i) * oldCols + j;
            // A table read from a file may hold fewer cells than its counts say.
            if (from < oldCount)
                cells[static_cast<size_t>(i) * cols + j] = std::move(m_SubParts[from]);
        }
    // Replaces the whole list, so pointers to cells obtained earlier, such as from
    // GetTableCellAtPos, are no longer valid.
    m_SubParts = std::move(cells);
}

// The point is tested against the corners cached at the last zoom, which do not contain the
// drawing offset, so the caller must have taken the offset out. Row, column and cell may each be
// null and are left untouched when nothing is hit.
bool CHmPart::GetTableCellAtPos(const CHmDPoint& point, int* row, int* col, CHmPart** cell)
{
    int rows = 1, cols = 1;
    GetTableRowsCols(rows, cols);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
        {
            const size_t index = static_cast<size_t>(i) * cols + j;
            // Indices rise steadily, so once one is past the end no later cell can exist either.
            if (index >= m_SubParts.size())
                return false;
            CHmPart& candidate = m_SubParts[index];
            // A cell that was never drawn has no corners to test.
            if (!candidate.HasCachedCorners())
                continue;
            CHmDPolygon quad;
            quad.m_Points.assign(candidate.m_CachedCorners, candidate.m_CachedCorners + 4);
            if (!quad.PtInPolygonIncludeVert(point))
                continue;
            if (row)
                *row = i;
            if (col)
                *col = j;
            if (cell)
                *cell = &candidate;
            return true;
        }
    return false;
}

// ---- Transforms -------------------------------------------------------------------------

void CHmPart::ResizePart(double width, double length)
{
    ResizePartAt(*this, width, length, 0);
}

void CHmPart::Scale(double sx, double sy, double sz, bool scaleTextures)
{
    m_dPosX *= sx;
    m_dPosY *= sy;
    m_dPosZ *= sz;
    // Positions go through the project's sub-unit rounding, while the sizes below are rounded by
    // DblRound2.
    SubUnitCorrectPosition(m_dPosX, m_dPosY);
    SubUnitCorrectValue(m_dPosZ);
    m_dWidth *= sx;
    m_dActiveWidth *= sx;
    m_dHeight *= sy;
    m_dZHeight *= sz;
    m_dThickness *= sx;
    // Font size follows the length factor, whereas the thickness follows the width factor.
    if (m_pFont)
        m_pFont->m_dSize *= sy;
    DblRound2(m_dWidth);
    DblRound2(m_dHeight);
    DblRound2(m_dZHeight);
    DblRound2(m_dThickness);
    DblRound2(m_dActiveWidth);
    if (scaleTextures)
    {
        m_AppearFill.Scale(sx, sy, sz);
        m_AppearFront.Scale(sx, sy, sz);
        m_PropagatedFill.Scale(sx, sy, sz);
    }
    InvalidateCache();
    // Sub-objects keep their positions and sizes, which are relative to the owner's width; just
    // their font sizes are multiplied, on every level below.
    ScaleSubParts(sy);
}

void CHmPart::ScaleSubParts(double factor)
{
    std::vector<CHmPart*> pending;
    for (CHmPart& sub : m_SubParts)
        pending.push_back(&sub);
    while (!pending.empty())
    {
        CHmPart* part = pending.back();
        pending.pop_back();
        if (part->m_pFont)
            part->m_pFont->m_dSize *= factor;
        for (CHmPart& sub : part->m_SubParts)
            pending.push_back(&sub);
    }
}

// Sets the turn to the given angle rather than adding to it. Since an object turns about corner 0,
// its centre wanders and the position is corrected afterwards. A 100 by 50 object at (0, 0) has
// its centre at (50, 25); turned to 90 degrees the centre falls at (-25, 50), so the position
// moves by (75, -25).
void CHmPart::RotateAroundCenter(double angle)
{
    CHmDRect before;
    GetBoundingRect(before, 1.0);
    const CHmDPoint oldCentre = before.CenterPoint();
    m_dRotation = HM_IsDiffersMarker(angle) ? angle : HM_NormalizeDegrees(angle);
    CHmDRect after;
    GetBoundingRect(after, 1.0);
    const CHmDPoint shift = oldCentre - after.CenterPoint();
    m_dPosX += shift.x;
    m_dPosY += shift.y;
    // Rounding comes after the shift, so the centre may end up slightly off its old place while
    // the position stays on the sub-unit grid.
    SubUnitCorrectPosition(m_dPosX, m_dPosY);
    InvalidateCache();
}

void CHmPart::Mirror(bool horizontal)
{
    MirrorAt(*this, horizontal, 0);
}
