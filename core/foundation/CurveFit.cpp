/*
 * Turns a range of stroke points into cubic segments by working off a stack of stretches. Each
 * stretch gets chord-length parameters, a least-squares cubic along its two end tangents and an
 * error check. A near miss goes through a few rounds of better parameters and a new fit; a stretch
 * that still fails is cut at its worst point into two that share that point and its tangent.
 * Accepted segments go straight to the output, which is only appended to.
 */
#include "foundation/CurveFit.h"

#include <cmath>
#include <limits>

namespace
{
using FitCurves::BezierCurve;

// Only this many points of a stretch enter the least-squares sums of one cubic.
constexpr int kMaxPointsInSums = 9999;
constexpr int kMaxIterations = 4;

// The weights B0 to B3 add up to 1 at any u, so a cubic is a weighted mean of its control points;
// at u = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
double B0(double u)
{
    const double t = 1.0 - u;
    return t * t * t;
}
double B1(double u)
{
    const double t = 1.0 - u;
    return 3.0 * u * t * t;
}
double B2(double u)
{
    return 3.0 * u * u * (1.0 - u);
}
double B3(double u)
{
    return u * u * u;
}

double Dot(const CHmDPoint& a, const CHmDPoint& b)
{
    return a.x * b.x + a.y * b.y;
}

CHmDPoint Cubic(const BezierCurve& q, double u)
{
    return q[0] * B0(u) + q[1] * B1(u) + q[2] * B2(u) + q[3] * B3(u);
}

// Chord-length parameters from 0 to 1. Points that all coincide have no
// chord length; spread them evenly rather than divide by zero.
std::vector<double> ChordLengthParameterize(const std::vector<CHmDPoint>& d, int first, int last)
{
    // Entry k belongs to d[first + k]. Steps of length 1 and 3 sum to 0, 1, 4 and come out as 0,
    // 0.25, 1.
    std::vector<double> u(static_cast<size_t>(last - first + 1), 0.0);
    for (int i = first + 1; i <= last; ++i)
        u[static_cast<size_t>(i - first)] = u[static_cast<size_t>(i - first - 1)] + d[static_cast<size_t>(i)].Distance(d[static_cast<size_t>(i - 1)]);
    const double dTotal = u.back();
    for (size_t k = 1; k < u.size(); ++k) {
        if (dTotal > 0.0 && std::isfinite(dTotal))
            u[k] /= dTotal;
        else
            u[k] = static_cast<double>(k) / static_cast<double>(u.size() - 1);
    }
    return u;
}

// Largest squared distance of an inner point from the curve, and where it
// occurs (the later point on equal values). A NaN distance counts as no fit.
double ComputeMaxError(const std::vector<CHmDPoint>& d, int first, int last, const BezierCurve& bez,
                       const std::vector<double>& u, int& splitPoint)
{
    // With an inner point present the result lies strictly between first and last, so both halves
    // of a split are shorter than the whole and FitCubic comes to an end.
    splitPoint = (first + last) / 2;
    double dMax = 0.0;
    for (int i = first + 1; i < last; ++i) {
        const CHmDPoint p = Cubic(bez, u[static_cast<size_t>(i - first)]);
        double dist = (p - d[static_cast<size_t>(i)]).LengthSquared();
        // Comparisons with NaN are false, so the point would be passed over and a broken curve
        // could be accepted; infinity forces a split there.
        if (std::isnan(dist))
            dist = std::numeric_limits<double>::infinity();
        if (dist >= dMax) {
            dMax = dist;
            splitPoint = i;
        }
    }
    return dMax;
}

// The start point is left out because it is the end point of the segment before.
void Append(std::vector<CHmDPoint>& out, const BezierCurve& bez)
{
    out.push_back(bez[1]);
    out.push_back(bez[2]);
    out.push_back(bez[3]);
}

// A range still to be fitted, both ends inclusive. Both tangents point into the stretch, tHat2
// therefore backwards along the stroke.
struct Stretch
{
    int first;
    int last;
    CHmDPoint tHat1;
    CHmDPoint tHat2;
};
} // namespace

namespace FitCurves
{
BezierCurve GenerateBezier(const std::vector<CHmDPoint>& d, int first, int last, const std::vector<double>& u,
                           CHmDPoint tHat1, CHmDPoint tHat2)
{
    const CHmDPoint& p0 = d[static_cast<size_t>(first)];
    const CHmDPoint& p3 = d[static_cast<size_t>(last)];
    const int nPts = std::min(last - first + 1, kMaxPointsInSums);

    // The end points and tangent directions are fixed, which leaves the two handle lengths as
    // unknowns. These sums build the 2 x 2 normal equations for them.
    double c11 = 0.0, c12 = 0.0, c22 = 0.0, x1 = 0.0, x2 = 0.0;
    for (int k = 0; k < nPts; ++k) {
        const double uk = u[static_cast<size_t>(k)];
        const CHmDPoint a1 = tHat1 * B1(uk);
        const CHmDPoint a2 = tHat2 * B2(uk);
        c11 += Dot(a1, a1);
        c12 += Dot(a1, a2);
        c22 += Dot(a2, a2);
        // What is left of the data point once the curve with both handles at length zero is taken
        // away; the handles have to make up this rest.
        const CHmDPoint r = d[static_cast<size_t>(first + k)] - (p0 * (B0(uk) + B1(uk)) + p3 * (B2(uk) + B3(uk)));
        x1 += Dot(a1, r);
        x2 += Dot(a2, r);
    }

    const double det = c11 * c22 - c12 * c12;
    double alpha1 = 0.0, alpha2 = 0.0;
    // Below this the two equations are too nearly dependent to solve; the lengths stay 0 and the
    // test below replaces them.
    if (det > 1e-5) {
        alpha1 = (c22 * x1 - c12 * x2) / det;
        alpha2 = (c11 * x2 - c12 * x1) / det;
    }
    // A handle that is negative or nearly zero gives a poor curve; fall back to
    // a third of the chord, as for two points.
    const double dSegLength = p3.Distance(p0);
    // One bad length resets both. When the end points coincide the limit is 0, and a reset puts
    // both control points on them.
    if (alpha1 < 1e-6 * dSegLength || alpha2 < 1e-6 * dSegLength)
        alpha1 = alpha2 = dSegLength / 3.0;

    return {p0, p0 + tHat1 * alpha1, p3 + tHat2 * alpha2, p3};
}

std::vector<double> Reparameterize(const std::vector<CHmDPoint>& d, int first, int last,
                                   const std::vector<double>& u, const BezierCurve& q)
{
    // Control points of the first derivative, a quadratic with three of them; the fourth slot is
    // filler for the array type.
    const BezierCurve q1 = {(q[1] - q[0]) * 3.0, (q[2] - q[1]) * 3.0, (q[3] - q[2]) * 3.0, CHmDPoint()};
    const CHmDPoint q2a = (q1[1] - q1[0]) * 2.0;
    const CHmDPoint q2b = (q1[2] - q1[1]) * 2.0;

    std::vector<double> uPrime(u.size());
    for (int i = first; i <= last; ++i) {
        const size_t k = static_cast<size_t>(i - first);
        const double t = u[k];
        const double s = 1.0 - t;
        const CHmDPoint qu = Cubic(q, t);
        const CHmDPoint q1u = q1[0] * (s * s) + q1[1] * (2.0 * s * t) + q1[2] * (t * t);
        const CHmDPoint q2u = q2a * s + q2b * t;
        const CHmDPoint diff = qu - d[static_cast<size_t>(i)];
        const double num = Dot(diff, q1u);
        // At the nearest curve point the offset is perpendicular to the tangent, so num is the
        // function whose root is sought and den its derivative. A den near zero would throw t far
        // off, so t is then kept.
        const double den = Dot(q1u, q1u) + Dot(diff, q2u);
        uPrime[k] = std::fabs(den) < 1e-7 ? t : t - num / den;
    }
    return uPrime;
}

void FitCubic(const std::vector<CHmDPoint>& d, int first, int last, CHmDPoint tHat1, CHmDPoint tHat2,
              double dError, std::vector<CHmDPoint>& out)
{
    // Fewer than two points, or a range outside d, appends nothing.
    if (first < 0 || last >= static_cast<int>(d.size()) || last <= first)
        return;

    // An explicit stack instead of recursion: a long stroke with a tight bound
    // splits once per point, which would otherwise mean as deep a call chain.
    // The right half is pushed first so the segments come out in curve order.
    std::vector<Stretch> stack;
    stack.push_back({first, last, tHat1, tHat2});
    // The bound is already a squared distance. With dError 4, a first error from 4 up to just
    // under 16 is worth refining; anything larger is split at once.
    const double dIterationError = dError * dError;
    while (!stack.empty()) {
        // A copy, since pop_back destroys the element and the pushes below may move the stack's
        // storage.
        const Stretch st = stack.back();
        stack.pop_back();
        const CHmDPoint& pFirst = d[static_cast<size_t>(st.first)];
        const CHmDPoint& pLast = d[static_cast<size_t>(st.last)];

        // No inner point exists to measure against, so handles of a third of the chord are taken
        // without an error check.
        if (st.last - st.first + 1 == 2) {
            const double dist = pFirst.Distance(pLast) / 3.0;
            Append(out, {pFirst, pFirst + st.tHat1 * dist, pLast + st.tHat2 * dist, pLast});
            continue;
        }

        std::vector<double> u = ChordLengthParameterize(d, st.first, st.last);
        BezierCurve bez = GenerateBezier(d, st.first, st.last, u, st.tHat1, st.tHat2);
        int splitPoint = 0;
        double maxError = ComputeMaxError(d, st.first, st.last, bez, u, splitPoint);
        if (maxError < dError) {
            Append(out, bez);
            continue;
        }

        bool bFitted = false;
        if (maxError < dIterationError) {
            for (int it = 0; it < kMaxIterations; ++it) {
                u = Reparameterize(d, st.first, st.last, u, bez);
                bez = GenerateBezier(d, st.first, st.last, u, st.tHat1, st.tHat2);
                // This also moves splitPoint, so a later split follows the last curve tried, not
                // the first.
                maxError = ComputeMaxError(d, st.first, st.last, bez, u, splitPoint);
                if (maxError < dError) {
                    Append(out, bez);
                    bFitted = true;
                    break;
                }
            }
        }
        if (bFitted)
            continue;

        const CHmDPoint& pc = d[static_cast<size_t>(splitPoint)];
        // The sum reduces to half of previous minus next point, so the tangent points backwards:
        // right as it stands for the end of the left half, negated for the start of the right
        // half.
        CHmDPoint tHatCenter = ((d[static_cast<size_t>(splitPoint - 1)] - pc) + (pc - d[static_cast<size_t>(splitPoint + 1)])) / 2.0;
        tHatCenter.Normalize();
        stack.push_back({splitPoint, st.last, -tHatCenter, st.tHat2});
        stack.push_back({st.first, splitPoint, st.tHat1, tHatCenter});
    }
}
} // namespace FitCurves
