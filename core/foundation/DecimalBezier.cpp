/*
 * Evaluates and splits cubic Bezier curves by repeated linear interpolation, derives smoothing
 * control points from neighbouring points, and intersects or measures straight lines. One
 * construction computes the intermediate points of a curve; position, tangent angle and splitting
 * each pick their results from it. The smoothing rule and the line intersection are written once
 * and wrapped for double and for integer points. Results leave through reference parameters or
 * return values, and nothing is remembered between calls.
 */
#include "foundation/Decimal.h"

#include <cmath>

namespace
{

// Three rounds of interpolation, each reading the round before, so the order of the calls matters.
// With x values 0, 0, 10, 10 and t = 0.5: ab 0, bc 5, cd 10, then abbc 2.5, bccd 7.5, and point 5.
struct DeCasteljau
{
    CHmDPoint ab, bc, cd, abbc, bccd, point;

    DeCasteljau(const CHmDPoint& p0, const CHmDPoint& c0, const CHmDPoint& c1, const CHmDPoint& p1, double t)
    {
        lerp(ab, p0, c0, t);
        lerp(bc, c0, c1, t);
        lerp(cd, c1, p1, t);
        lerp(abbc, ab, bc, t);
        lerp(bccd, bc, cd, t);
        lerp(point, abbc, bccd, t);
    }
};

// The smoothing rule on doubles; the integer variant only changes the guard
// and rounds its output.
void ControlPoints(CHmDPoint& c0, CHmDPoint& c1, const CHmDPoint& prev, const CHmDPoint& p0, const CHmDPoint& p1,
                   const CHmDPoint& next, bool prevIsBezier, bool nextIsBezier, double guard)
{
    const double g = p0.Distance(p1);
    const double h = g / 2.0;
    const CHmDPoint m = (p0 + p1) / 2.0;
    const double o = p0.Distance(prev);
    const double r = next.Distance(p1);

    // A curved neighbour gives a tangent weighted by the two lengths; on a line with prev 0, p0
    // 10, p1 30, w is 1/3 and c0 lands on 15. A straight neighbour is extended past p0 by half the
    // chord instead, giving 20. The guard keeps a vanishing length out of the divisions.
    if (prevIsBezier)
    {
        const double w = o > guard ? o / (o + g) : 0.0;
        const CHmDPoint e = (prev + p0) / 2.0;
        c0 = p0 + (m - (e + (m - e) * w)) / 2.0;
    }
    else if (o > guard)
        c0 = prev + (p0 - prev) * ((h + o) / o);
    else
        c0 = prev + (p0 - prev) * h;

    // The same rule mirrored for the far end, except that w now weights the step from m towards f,
    // so g is the numerator.
    if (nextIsBezier)
    {
        const double w = g > guard ? g / (r + g) : 0.0;
        const CHmDPoint f = (p1 + next) / 2.0;
        c1 = p1 + (m - (m + (f - m) * w)) / 2.0;
    }
    else if (r > guard)
        c1 = next + (p1 - next) * ((h + r) / r);
    else
        c1 = next + (p1 - next) * h;
}

// Value plus 0.5, truncated towards zero: 2.5 gives 3, -2.7 gives -2.
int32_t TruncPlusHalf(double v)
{
    // The value is already whole here, so HmRoundToDevice leaves it as it is and only adds the
    // clamping to 32 bits and 0 for a NaN.
    return HmRoundToDevice(std::trunc(v + 0.5));
}

// Solves for the crossing of two infinite lines: s runs along p1-p2, t along p3-p4, and neither is
// limited to 0..1, so callers wanting segments must check the range. For (0,0)-(10,0) and
// (5,-5)-(5,5) both are 0.5. Use s and t only when the result is true.
template <class P>
bool FindInter(const P& p1, const P& p2, const P& p3, const P& p4, double& s, double& t)
{
    // Widened before subtracting, so that integer points far apart cannot overflow.
    const double d1x = static_cast<double>(p2.x) - p1.x, d1y = static_cast<double>(p2.y) - p1.y;
    const double d2x = static_cast<double>(p4.x) - p3.x, d2y = static_cast<double>(p4.y) - p3.y;
    const double den = d1y * d2x - d1x * d2y;
    if (std::fabs(den) < 1e-7)
        return false;
    const double dx13 = static_cast<double>(p1.x) - p3.x, dy13 = static_cast<double>(p1.y) - p3.y;
    const double tt = (dx13 * d1y - dy13 * d1x) / den;
    t = tt;
    // s is taken from an axis on which the first line has some extent; a vertical line would
    // divide by zero in x.
    if (std::fabs(d1x) >= 1e-7)
        s = (static_cast<double>(p3.x) - p1.x + tt * d2x) / d1x;
    else if (std::fabs(d1y) >= 1e-7)
        s = (static_cast<double>(p3.y) - p1.y + tt * d2y) / d1y;
    else
        return false;
    return true;
}

} // namespace

// Each coordinate reads only its own axis, so out may be a or b. t outside 0..1 extrapolates.
void lerp(CHmDPoint& out, const CHmDPoint& a, const CHmDPoint& b, double t)
{
    out.x = a.x + (b.x - a.x) * t;
    out.y = a.y + (b.y - a.y) * t;
}

void GetBezierInterpolation(CHmDPoint& out, const CHmDPoint& p0, const CHmDPoint& c0, const CHmDPoint& c1,
                            const CHmDPoint& p1, double t)
{
    const DeCasteljau d(p0, c0, c1, p1, t);
    out.x = d.point.x;
    out.y = d.point.y;
}

double GetBezierInterpolationAngle(const CHmDPoint& p0, const CHmDPoint& c0, const CHmDPoint& c1,
                                   const CHmDPoint& p1, double t)
{
    const DeCasteljau d(p0, c0, c1, p1, t);
    // The last two construction points lie along the tangent. Angle() counts from straight up, so
    // subtracting 90 makes +x 0 and +y 90; if the two points coincide the result is -90.
    return (d.bccd - d.abbc).Angle() - 90.0;
}

// The first part is p0, firstC0, firstC1, split; the second is split, secondC0, secondC1, p1.
void SplitBezierCurve(CHmDPoint& firstC0, CHmDPoint& firstC1, CHmDPoint& split, CHmDPoint& secondC0,
                      CHmDPoint& secondC1, const CHmDPoint& p0, const CHmDPoint& c0, const CHmDPoint& c1,
                      const CHmDPoint& p1, double t)
{
    // Computed completely before any output is written: callers pass their
    // own control points as outputs.
    const DeCasteljau d(p0, c0, c1, p1, t);
    firstC0.Set(d.ab.x, d.ab.y);
    firstC1.Set(d.abbc.x, d.abbc.y);
    split.Set(d.point.x, d.point.y);
    secondC0.Set(d.bccd.x, d.bccd.y);
    secondC1.Set(d.cd.x, d.cd.y);
}

// Finds the curve parameter whose point, projected on the chord, lies at fraction t of it.
double GetBezierParamForTAtLine(const CHmDPoint& p0, const CHmDPoint& c0, const CHmDPoint& c1,
                                const CHmDPoint& p1, double t)
{
    if (t <= 0.0 || t >= 1.0)
        return t;
    const CHmDPoint chord = p1 - p0;
    const double len = chord.Length();
    const CHmDPoint dir = chord / len;
    const CHmDPoint q = p0 * (1.0 - t) + p1 * t;
    double u = t;
    for (int i = 0; i < 4; ++i)
    {
        CHmDPoint b;
        GetBezierInterpolation(b, p0, c0, c1, p1, u);
        // Corrects u by the remaining error along the chord, as a fraction of its length. With x
        // values 0, 0, 10, 10 and t = 0.25 the curve is at 1.5625 instead of 2.5, so u moves to
        // 0.34375.
        u -= (b - q).DotProduct(dir) / len;
    }
    return u;
}

void GetBezierControlPoint(CHmDPoint& c0, CHmDPoint& c1, const CHmDPoint& prev, const CHmDPoint& p0,
                           const CHmDPoint& p1, const CHmDPoint& next, bool prevIsBezier, bool nextIsBezier)
{
    // Locals, because ControlPoints stores c0 before it has read everything for c1; an output may
    // thus be one of the input points.
    CHmDPoint a, b;
    ControlPoints(a, b, prev, p0, p1, next, prevIsBezier, nextIsBezier, 1e-4);
    c0.Set(a.x, a.y);
    c1.Set(b.x, b.y);
}

void GetBezierControlPoint(HmPOINT& c0, HmPOINT& c1, const HmPOINT& prev, const HmPOINT& p0, const HmPOINT& p1,
                           const HmPOINT& next, bool prevIsBezier, bool nextIsBezier)
{
    CHmDPoint a, b;
    // Distances between integer points are 0 or at least 1, so this guard catches just coinciding
    // points.
    ControlPoints(a, b, CHmDPoint(prev), CHmDPoint(p0), CHmDPoint(p1), CHmDPoint(next), prevIsBezier, nextIsBezier,
                  1e-5);
    c0.x = TruncPlusHalf(a.x);
    c0.y = TruncPlusHalf(a.y);
    c1.x = TruncPlusHalf(b.x);
    c1.y = TruncPlusHalf(b.y);
}

bool DblFindInter(const CHmDPoint& p1, const CHmDPoint& p2, const CHmDPoint& p3, const CHmDPoint& p4, double& s,
                  double& t)
{
    return FindInter(p1, p2, p3, p4, s, t);
}

bool DblFindInter(const HmPOINT& p1, const HmPOINT& p2, const HmPOINT& p3, const HmPOINT& p4, double& s, double& t)
{
    return FindInter(p1, p2, p3, p4, s, t);
}

// Distance to the segment, not to the infinite line. t receives the unclamped foot position: for
// (0,0)-(10,0), the point (13,4) gives t = 1.3 and distance 5, measured to b. A segment without
// length leaves t untouched.
double DblGetDistFromLine(const CHmDPoint& a, const CHmDPoint& b, const CHmDPoint& p, double& t)
{
    const CHmDPoint ab = b - a;
    const double l2 = ab.LengthSquared();
    if (l2 <= 0.0)
        return p.Distance(a);
    const double tt = (p - a).DotProduct(ab) / l2;
    t = tt;
    if (tt < 0.0)
        return p.Distance(a);
    if (tt > 1.0)
        return p.Distance(b);
    // Cross product over length gives the perpendicular distance.
    return std::fabs((p.x - a.x) * (b.y - a.y) - (p.y - a.y) * (b.x - a.x)) / std::sqrt(l2);
}

// Bilinear blend of four corners given in order around the shape: q3 lies below q0, which is why
// the bottom edge runs from q3 to q2. u = v = 1 gives q2.
void DblGetPointInRect(CHmDPoint& out, const CHmDPoint& q0, const CHmDPoint& q1, const CHmDPoint& q2,
                       const CHmDPoint& q3, double u, double v)
{
    const CHmDPoint top = q0 * (1.0 - u) + q1 * u;
    const CHmDPoint bottom = q3 * (1.0 - u) + q2 * u;
    const CHmDPoint r = top * (1.0 - v) + bottom * v;
    out.Set(r.x, r.y);
}
