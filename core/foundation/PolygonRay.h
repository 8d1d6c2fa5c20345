#pragma once

// The one crossing test of the horizontal ray that the point-in-polygon test
// and the hole cut's outline index both count with, so that their answers
// agree to the last bit.

#include "foundation/Decimal.h"

// Whether the piece a-b crosses the ray from pt to the right over dRayLength.
// A piece counts when its ends lie on different sides of the ray, a vertex on
// the ray counting as lying below it (larger y); the tolerance keeps a point
// on a right-hand edge inside.
inline bool HM_RayCrossesPiece(const CHmDPoint& a, const CHmDPoint& b, const CHmDPoint& pt, double dRayLength)
{
    if ((a.y < pt.y) == (b.y < pt.y))
        return false;
    const double xCross = a.x + (pt.y - a.y) * (b.x - a.x) / (b.y - a.y);
    const double s = (xCross - pt.x) / dRayLength;
    return s > -1e-7 && s < 1.0 + 1e-7;
}
