#pragma once

// Headings of plan records, in degrees.

#include <cmath>

// The two values a heading or length shows when the selected objects differ
// in it; stored files carry both.
inline bool HM_IsDiffersMarker(double v)
{
    return v == -19182.0 || v == -19181.0;
}

// The same direction in [0, 360). NaN and infinities give NaN.
inline double HM_NormalizeDegrees(double a)
{
    double r = std::fmod(a, 360.0);
    if (r < 0.0)
        r += 360.0;
    if (r >= 360.0)
        r -= 360.0;
    return r;
}

// As HM_NormalizeDegrees, but a differs marker, NaN or infinity stays as it
// is, so that it can still be told apart after a transform.
inline double HM_NormalizeDegreesKeepMarker(double a)
{
    if (HM_IsDiffersMarker(a) || !std::isfinite(a))
        return a;
    return HM_NormalizeDegrees(a);
}
