/*
 * Transforms plan points in place and turns or mirrors headings to match. Each point transform
 * finishes in HM_RecordSubUnitCorrection, which fetches the unit settings from the core state anew
 * on every call, so changed settings apply from the next transform on. Headings take a separate
 * path through the two angle functions and are never rounded by the unit settings.
 */
#include "foundation/RecordRounding.h"

#include <cmath>

#include "foundation/CoreState.h"

void HM_RecordSubUnitCorrection(CHmDPoint& point)
{
    const CHmUnitSettings units = HM_GetCoreState()->GetUnitSettings();
    if (units.bHasProject)
        units.SubUnitCorrection(&point, eHmDblPlain);
}

double HM_RecordRotateAngle(double angle, int degrees)
{
    const double whole = std::trunc(angle);
    // Past the int range the integer remainder would be undefined.
    if (!(std::fabs(whole) < 2.0e9))
        return angle;
    // Summed as long long because whole plus degrees may pass the int range. 350.7 turned by 20
    // gives 370 % 360 = 10; -30 turned by 10 stays -20.
    const long long sum = static_cast<long long>(whole) + degrees;
    return static_cast<double>(sum % 360);
}

double HM_RecordMirrorAngle(double angle, bool topBottom)
{
    if (!std::isfinite(angle))
        return angle;
    double mirrored = std::fmod((topBottom ? 180.0 : 0.0) - angle, 360.0);
    if (mirrored < 0.0)
        mirrored += 360.0;
    // A tiny negative remainder plus 360 can round to exactly 360, which must become 0.
    if (mirrored >= 360.0)
        mirrored -= 360.0;
    return mirrored + 0.0; // no negative zero
}

void HM_RecordMovePoint(CHmDPoint& point, double dx, double dy)
{
    point.Offset(dx, dy);
    HM_RecordSubUnitCorrection(point);
}

void HM_RecordScalePoint(CHmDPoint& point, double sx, double sy)
{
    point.Scale(sx, sy);
    HM_RecordSubUnitCorrection(point);
}

void HM_RecordRotatePoint(CHmDPoint& point, int degrees)
{
    point.Rotate(degrees);
    HM_RecordSubUnitCorrection(point);
}

void HM_RecordRotatePlaced(CHmDPoint& point, double& heading, int degrees)
{
    HM_RecordRotatePoint(point, degrees);
    heading = HM_RecordRotateAngle(heading, degrees);
}

void HM_RecordMirrorPlaced(CHmDPoint& point, double& heading, bool topBottom)
{
    if (topBottom)
        point.y = -point.y;
    else
        point.x = -point.x;
    HM_RecordSubUnitCorrection(point);
    heading = HM_RecordMirrorAngle(heading, topBottom);
}
