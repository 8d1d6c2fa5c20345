#pragma once

// Small helpers the object drawers share: points of an object's screen quad
// at fractions (u across from corner 0 toward corner 1, v down toward
// corner 3), interpolated bilinearly and rounded half away from zero.

#include <cmath>
#include <initializer_list>
#include <vector>

#include "foundation/Decimal.h"
#include "graphics/ADrawingDC.h"

namespace hm_partdraw
{
inline CHmDPoint QuadPointD(const CHmDPoint* q, double u, double v)
{
    const double a = (1 - u) * (1 - v), b = u * (1 - v), c = u * v, d = (1 - u) * v;
    return CHmDPoint(a * q[0].x + b * q[1].x + c * q[2].x + d * q[3].x,
                     a * q[0].y + b * q[1].y + c * q[2].y + d * q[3].y);
}

inline HmPOINT ToDevice(const CHmDPoint& p)
{
    return HmPOINT{static_cast<int>(std::round(p.x)), static_cast<int>(std::round(p.y))};
}

inline HmPOINT QuadPoint(const HmPOINT* q, double u, double v)
{
    const CHmDPoint d[4] = {CHmDPoint(q[0].x, q[0].y), CHmDPoint(q[1].x, q[1].y), CHmDPoint(q[2].x, q[2].y),
                            CHmDPoint(q[3].x, q[3].y)};
    return ToDevice(QuadPointD(d, u, v));
}

struct SUV
{
    double u;
    double v;
};

// A polygon of quad fractions.
inline void QuadPolygon(CHmDC& dc, const HmPOINT* q, std::initializer_list<SUV> uv)
{
    // The drawers' polygons have a handful of corners: no heap for them.
    constexpr size_t kOnStack = 16;
    HmPOINT onStack[kOnStack];
    std::vector<HmPOINT> onHeap;
    HmPOINT* pts = onStack;
    if (uv.size() > kOnStack)
    {
        onHeap.resize(uv.size());
        pts = onHeap.data();
    }
    size_t n = 0;
    for (const SUV& p : uv)
        pts[n++] = QuadPoint(q, p.u, p.v);
    dc.Polygon(pts, static_cast<int>(n));
}

// The rectangle u0..u1 x v0..v1 of the quad as a polygon.
inline void QuadRect(CHmDC& dc, const HmPOINT* q, double u0, double v0, double u1, double v1)
{
    QuadPolygon(dc, q, {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}});
}

inline void QuadLine(CHmDC& dc, const HmPOINT* q, double u0, double v0, double u1, double v1)
{
    dc.Line(QuadPoint(q, u0, v0), QuadPoint(q, u1, v1));
}

// The pen style of a line style: dotted on screen becomes dashed on paper.
inline unsigned PenStyleOf(int lineStyle, bool printing)
{
    switch (lineStyle)
    {
    case 1:
        return printing ? 1u : 2u;
    case 2:
        return 3u;
    default:
        return 0u;
    }
}
} // namespace hm_partdraw
