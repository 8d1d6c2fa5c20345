#pragma once

// Fits a chain of cubic Bezier segments to a dense stroke of points (a
// free-hand annotation), within an error bound: Schneider's method from
// Graphics Gems (1990) - a least-squares cubic with fixed end tangents on
// chord-length parameters, improved by Newton-Raphson reparameterisation and
// split at the point of largest error when it does not fit.

#include <array>
#include <vector>

#include "foundation/Decimal.h"

namespace FitCurves
{
using BezierCurve = std::array<CHmDPoint, 4>;

// Fits d[first..last] (inclusive). tHat1 is the unit tangent at d[first]
// pointing into the curve, tHat2 the one at d[last] pointing back into it.
// dError bounds the squared distance of the points from the curve. For every
// accepted segment appends its two control points and its end point; the
// caller puts d[first] into the output first, so the output reads
// p0, c0, c1, p1, c0, c1, p2, ...
void FitCubic(const std::vector<CHmDPoint>& d, int first, int last, CHmDPoint tHat1, CHmDPoint tHat2,
              double dError, std::vector<CHmDPoint>& out);

// One least-squares cubic through d[first] and d[last] on the parameters u
// (one per point of first..last).
BezierCurve GenerateBezier(const std::vector<CHmDPoint>& d, int first, int last, const std::vector<double>& u,
                           CHmDPoint tHat1, CHmDPoint tHat2);

// Each parameter improved by one Newton-Raphson step towards the curve point
// nearest to its data point; not clamped to [0, 1].
std::vector<double> Reparameterize(const std::vector<CHmDPoint>& d, int first, int last,
                                   const std::vector<double>& u, const BezierCurve& bezCurve);
} // namespace FitCurves
