// Moving, scaling, turning and mirroring a finished plan together with its
// floor, and the surfaces of all rooms at once.
//
// A transformed plan is never traced again: its owner stores its room
// definitions (Save) and rebuilds the plan from the transformed walls. So the
// transforms must put every vertex exactly where the same transform puts the
// wall ends (same arithmetic, same rounding), and leave each room's first two
// corners in the order in which a rebuild traces them.

#include "walls/FloorPlan.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "walls/Walls.h"

namespace
{
// As the walls turn their ends.
constexpr double kPi = 3.141592653589793;
constexpr double kDegToRad = kPi / 180.0;

} // namespace

// ---- Surfaces of all rooms ----------------------------------------------------------

bool CHmFloorPlan::IsCommonSurfaceAppearance(CHmAppearance* out, CHmFloorRegion::ESurface surface) const
{
    const std::vector<CHmFloorRegion>& list =
        surface == CHmFloorRegion::SURFACE_OUTER_WALLS ? m_OuterRegions : m_Rooms;
    if (list.empty())
        return false;
    const CHmAppearance& first = list.front().GetSurfaceAppearance(surface);
    for (const CHmFloorRegion& r : list)
        if (r.GetSurfaceAppearance(surface) != first)
            return false;
    if (out)
        *out = first;
    return true;
}

bool CHmFloorPlan::IsFloorTexturePresent() const
{
    return std::any_of(m_Rooms.begin(), m_Rooms.end(),
                       [](const CHmFloorRegion& r) { return r.m_FloorAppearance.m_nTiling != 0; });
}

// ---- Transforms ---------------------------------------------------------------------

void CHmFloorPlan::RebuildVertexIndex()
{
    m_VertexIndex.Clear();
    for (size_t i = 0; i < m_Vertices.size(); ++i)
        m_VertexIndex.Add(m_Vertices[i]->x, m_Vertices[i]->y, static_cast<int>(i));
}

void CHmFloorPlan::Move(double dx, double dy, double /*dz*/)
{
    for (CHmPlanVertex* v : m_Vertices)
    {
        v->x += dx;
        v->y += dy;
        DblRound2(v->x);
        DblRound2(v->y);
    }
    RebuildVertexIndex();
}

void CHmFloorPlan::Scale(double sx, double sy, double sz)
{
    for (CHmPlanVertex* v : m_Vertices)
    {
        v->x *= sx;
        v->y *= sy;
        DblRound2(v->x);
        DblRound2(v->y);
    }
    RebuildVertexIndex();
    for (auto* list : {&m_Rooms, &m_OuterRegions})
        for (CHmFloorRegion& r : *list)
        {
            r.m_FloorAppearance.Scale(sx, sy, sz);
            r.m_BaseMolding.Scale(sx, sy, sz);
            r.m_CrownMolding.Scale(sx, sy, sz);
        }
}

void CHmFloorPlan::Rotate(int degrees, bool toOrigin)
{
    const double g = degrees * kDegToRad;
    const double c = std::cos(g);
    const double s = std::sin(g);
    double minX = 16777215.0;
    double minY = 16777215.0;
    for (CHmPlanVertex* v : m_Vertices)
    {
        const double x = v->x;
        const double y = v->y;
        v->x = DblRound2x(x * c - y * s);
        v->y = DblRound2x(x * s + y * c);
        minX = std::min(minX, v->x);
        minY = std::min(minY, v->y);
    }
    if (toOrigin)
        Move(-minX, -minY, 0.0);
    else
        RebuildVertexIndex();

    // Edges keep pointing like their turned walls, which start again at
    // their end of smaller x.
    for (CHmPlanEdge* e : m_Edges)
    {
        const double old = e->m_dAngle;
        double a = degrees + old + 720.0;
        while (a > 270.0)
            a -= 360.0;
        if (a > 90.0 && (old <= 90.0 || old > 270.0))
        {
            std::swap(e->m_pFirst, e->m_pSecond);
            a -= 180.0;
        }
        e->m_dAngle = a;
    }
}

void CHmFloorPlan::Mirror(bool vertical, bool toOrigin)
{
    double minX = DBL_MAX;
    double minY = DBL_MAX;
    for (CHmPlanVertex* v : m_Vertices)
    {
        if (vertical)
            v->y = -v->y;
        else
            v->x = -v->x;
        minX = std::min(minX, v->x);
        minY = std::min(minY, v->y);
    }
    if (toOrigin && !m_Vertices.empty())
        Move(-minX, -minY, 0.0);
    else
        RebuildVertexIndex();

    for (CHmPlanEdge* e : m_Edges)
    {
        e->m_dAngle -= 180.0;
        std::swap(e->m_pFirst, e->m_pSecond);
    }
    // Mirroring turns every cycle the other way round; reversed, the rooms
    // run clockwise again and their first two corners are an edge that the
    // rebuild of the mirrored walls traces in that order.
    for (auto* list : {&m_Rooms, &m_OuterRegions})
        for (CHmFloorRegion& r : *list)
            std::reverse(r.m_Vertices.begin(), r.m_Vertices.end());
}
