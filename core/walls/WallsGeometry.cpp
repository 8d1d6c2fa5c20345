// Geometry queries and transforms of one wall.

#include "walls/Walls.h"

#include "foundation/Angles.h"

#include <cmath>

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;

double RoundTo5(double v)
{
    return std::floor(v * 100000.0 + 0.5) / 100000.0;
}

// Distances are compared in ten-thousandths of the unit so that walls at
// (practically) the same distance tie and the caller's tie rules apply.
double RoundDistance(double d)
{
    return std::floor(d * 10000.0 + 0.5);
}

} // namespace

CHmDPoint CHmWall::GetPointOnLine(const CHmDPoint* p1, const CHmDPoint* p2, double x, double y, double* t,
                                  double* value)
{
    double dx = p2->x - p1->x;
    const double dy = p2->y - p1->y;
    double d2 = dx * dx + dy * dy;
    if (d2 == 0.0)
    {
        d2 = 1.0;
        dx = 1.0;
    }
    const double tt = ((x - p1->x) * dx + (y - p1->y) * dy) / d2;
    if (t)
        *t = tt;
    // The signed distance from the line: positive on the side of the
    // direction turned by +90 degrees (a wall's side A), negative on the other.
    if (value)
        *value = ((y - p1->y) * dx - (x - p1->x) * dy) / std::sqrt(d2);
    return CHmDPoint(RoundTo5((1.0 - tt) * p1->x + tt * p2->x), RoundTo5((1.0 - tt) * p1->y + tt * p2->y));
}

double CHmWall::GetDistFromLine(const CHmDPoint* p, const CHmDPoint* q, double x, double y, double& t) const
{
    const CHmDPoint& from = p ? *p : m_Start;
    const CHmDPoint& to = q ? *q : m_End;
    const CHmDPoint X(x, y);
    double s = 0.0;
    if (!m_bCurved)
    {
        t = (x - from.x) * m_dProjX + (y - from.y) * m_dProjY;
        s = (x - from.x) * m_dSin - (y - from.y) * m_dCos;
    }
    else
    {
        CHmDPoint c1, c2;
        GetBezierControlPoints(&c1, &c2);
        CHmDPoint prev = from;
        bool found = false;
        t = 0.0;
        s = X.Distance(from);
        for (int i = 1; i <= 8; ++i)
        {
            CHmDPoint qi;
            GetBezierInterpolation(qi, from, c1, c2, to, i / 8.0);
            if (qi == prev)
                continue;
            const double sx = qi.x - prev.x;
            const double sy = qi.y - prev.y;
            const double len2 = sx * sx + sy * sy;
            const double u = ((x - prev.x) * sx + (y - prev.y) * sy) / len2;
            const double dist = std::fabs((x - prev.x) * sy - (y - prev.y) * sx) / std::sqrt(len2);
            if (!found || dist < s)
            {
                found = true;
                s = dist;
                t = (u + i - 1) / 8.0;
            }
            prev = qi;
        }
    }
    if (t < 0.0)
    {
        t = 0.0;
        return X.Distance(from);
    }
    if (t > 1.0)
    {
        t = 1.0;
        return X.Distance(to);
    }
    return std::fabs(s);
}

double CHmWall::GetDistFromWall(double x, double y, double& t) const
{
    if (m_SubWalls.empty())
    {
        double tB = 0.0;
        double tA = 0.0;
        const double dB = RoundDistance(GetDistFromLine(&m_SideBStart, &m_SideBEnd, x, y, tB));
        const double dA = RoundDistance(GetDistFromLine(&m_SideAStart, &m_SideAEnd, x, y, tA));
        if (dB <= dA)
        {
            t = tB;
            return dB;
        }
        t = tA;
        return dA;
    }

    int best = -1;
    double bestD = 0.0;
    double bestU = 0.0;
    double bestBefore = 0.0;
    double before = 0.0;
    for (size_t i = 0; i < m_SubWalls.size(); ++i)
    {
        double u = 0.0;
        const double d = m_SubWalls[i].GetDistFromWall(x, y, u);
        if (best < 0 || d < bestD)
        {
            best = static_cast<int>(i);
            bestD = d;
            bestU = m_SubWallReversed[i] ? 1.0 - u : u;
            bestBefore = before;
        }
        before += m_SubWalls[i].m_dLength;
    }
    const double total = GetBezierLength();
    t = total != 0.0 ? (bestU * m_SubWalls[best].m_dLength + bestBefore) / total : 0.0;
    return bestD;
}

CHmDPoint CHmWall::GetPointOnWall(double t) const
{
    if (m_bCurved)
    {
        CHmDPoint c1, c2, out;
        GetBezierControlPoints(&c1, &c2);
        GetBezierInterpolation(out, m_Start, c1, c2, m_End, t);
        return out;
    }
    return m_Start * (1.0 - t) + m_End * t;
}

double CHmWall::GetRotationAtPoint(double t) const
{
    if (!m_bCurved)
        return m_dAngle;
    CHmDPoint c1, c2;
    GetBezierControlPoints(&c1, &c2);
    return GetBezierInterpolationAngle(m_Start, c1, c2, m_End, t);
}

CHmDPoint CHmWall::GetPointOnWallBaseRect(double t, bool sideA) const
{
    const CHmDPoint& from = sideA ? m_SideAStart : m_SideBStart;
    const CHmDPoint& to = sideA ? m_SideAEnd : m_SideBEnd;
    if (!m_bCurved)
        return from * (1.0 - t) + to * t;
    if (m_SubWalls.empty())
    {
        CHmDPoint c1, c2, out;
        GetBezierControlPointsOnLine(&c1, &c2, &from, &to);
        GetBezierInterpolation(out, from, c1, c2, to, t);
        return out;
    }
    const double total = GetBezierLength();
    double before = 0.0;
    for (size_t i = 0; i < m_SubWalls.size(); ++i)
    {
        const CHmWall& sub = m_SubWalls[i];
        const double len = sub.m_dLength;
        if (t - before / total > -1e-7 && t - (before + len) / total < 1e-7)
        {
            double u = total * (t - before / total) / len;
            bool side = sideA;
            if (m_SubWallReversed[i])
            {
                side = !side;
                u = 1.0 - u;
            }
            const CHmDPoint& s0 = side ? sub.m_SideAStart : sub.m_SideBStart;
            const CHmDPoint& s1 = side ? sub.m_SideAEnd : sub.m_SideBEnd;
            return s0 * (1.0 - u) + s1 * u;
        }
        before += len;
    }
    return CHmDPoint(0.0, 0.0);
}

void CHmWall::GetBoundingRect(CHmDRect& rect) const
{
    if (!m_SubWalls.empty())
    {
        m_SubWalls.front().GetBoundingRect(rect);
        for (size_t i = 1; i < m_SubWalls.size(); ++i)
        {
            CHmDRect r;
            m_SubWalls[i].GetBoundingRect(r);
            rect.UnionRect(rect, r);
        }
        return;
    }
    rect.SetRect(m_Start.x, m_Start.y, m_End.x, m_End.y);
    rect.NormalizeRect();
}

double CHmWall::GetMaxZHeight() const
{
    return std::max(m_dStartZHeight, m_dEndZHeight);
}

double CHmWall::GetZHeightAtPos(double x, double y) const
{
    if (x == m_Start.x && y == m_Start.y)
        return m_dStartZHeight;
    if (x == m_End.x && y == m_End.y)
        return m_dEndZHeight;
    const double d = m_Start.Distance(CHmDPoint(x, y));
    return (m_dStartZHeight * (m_dLength - d) + m_dEndZHeight * d) / m_dLength;
}

bool CHmWall::PtInWall(double x, double y, double zoom) const
{
    CHmDPolygon outline;
    outline.m_Points.assign(m_Pt, m_Pt + 6);
    return outline.PtInPolygon(CHmDPoint(x / zoom, y / zoom));
}

// ---- Transforms -----------------------------------------------------------------------

bool CHmWall::Move(double dx, double dy)
{
    m_Start.Offset(dx, dy);
    m_End.Offset(dx, dy);
    DblRound2(m_Start.x);
    DblRound2(m_Start.y);
    DblRound2(m_End.x);
    DblRound2(m_End.y);
    return RecalculateProperites();
}

bool CHmWall::Scale(double sx, double sy, double sz)
{
    m_Start.Scale(sx, sy);
    m_End.Scale(sx, sy);
    m_dThickness *= sx;
    m_dOffset *= sx;
    m_dStartZHeight *= sz;
    m_dEndZHeight *= sz;
    for (double* v : {&m_Start.x, &m_Start.y, &m_End.x, &m_End.y, &m_dThickness, &m_dOffset, &m_dStartZHeight,
                      &m_dEndZHeight})
        DblRound2(*v);
    return RecalculateProperites();
}

bool CHmWall::Rotate(int degrees)
{
    const double g = degrees * kDegToRad;
    const double c = std::cos(g);
    const double s = std::sin(g);
    auto turn = [c, s](const CHmDPoint& p) {
        return CHmDPoint(DblRound2x(p.x * c - p.y * s), DblRound2x(p.x * s + p.y * c));
    };
    const CHmDPoint a = turn(m_Start);
    const CHmDPoint b = turn(m_End);
    return Set(a.x, a.y, b.x, b.y, m_nAlignment, m_dThickness, m_dStartZHeight, m_dEndZHeight, m_bVisible,
               m_bCurved);
}

bool CHmWall::Mirror(bool topBottom)
{
    CHmDPoint a = m_Start;
    CHmDPoint b = m_End;
    if (topBottom)
    {
        a.y = -a.y;
        b.y = -b.y;
    }
    else
    {
        a.x = -a.x;
        b.x = -b.x;
    }
    if (m_nAlignment == ALIGN_SIDE_B)
        m_nAlignment = ALIGN_SIDE_A;
    else if (m_nAlignment == ALIGN_SIDE_A)
        m_nAlignment = ALIGN_SIDE_B;
    std::swap(m_nAppear1, m_nAppear2);
    m_dOffset = m_dThickness - m_dOffset;
    m_dBezAngle1 = HM_IsDiffersMarker(m_dBezAngle1) ? m_dBezAngle1 : HM_NormalizeDegreesKeepMarker(360.0 - m_dBezAngle1);
    m_dBezAngle2 = HM_IsDiffersMarker(m_dBezAngle2) ? m_dBezAngle2 : HM_NormalizeDegreesKeepMarker(360.0 - m_dBezAngle2);
    return Set(a.x, a.y, b.x, b.y, m_nAlignment, m_dThickness, m_dStartZHeight, m_dEndZHeight, m_bVisible,
               m_bCurved);
}
