/*
 * Builds the wall editor's handles in device pixels and paints them. Collect empties the set and
 * refills it in a fixed order: plan vertices, then handles of floor openings, then control points
 * of curved walls. Each symbol carries its owner's index, a code and a kind, and sometimes a
 * sub-index, which lead back to the object it stands for. Positions have the zoom applied, so the
 * set must be collected again after a change of zoom, walls or openings. Draw adds only an offset
 * and leaves the symbols as they are.
 */
#include "editors/WallSelection.h"

#include <cmath>
#include <vector>

#include "document/Floor.h"
#include "graphics/ADrawingDC.h"
#include "walls/FloorPlan.h"
#include "walls/Walls.h"

namespace
{
constexpr unsigned kOpeningColor = 0xFFC28D;
constexpr unsigned kControlPointColor = 0xFFFF00;

// Dead ends, junctions and crowded vertices stand out from plain corners.
unsigned VertexColor(size_t walls)
{
    // Two walls, the plain corner, fall to the default and give 0xFFFFFF, as does a vertex with
    // none; five or more give 0x0000FF.
    switch (walls)
    {
    case 1: return 0x8D9DFF;
    case 3: return 0x8DEEFF;
    case 4: return 0xCDFF8D;
    default: return walls > 4 ? 0x0000FF : 0xFFFFFF;
    }
}

// Screen point at (u, v) of a quad of device corners, half away from zero.
HmPOINT QuadPixel(const HmPOINT* q, double u, double v)
{
    // Bilinear blend: (0, 0), (1, 0), (1, 1) and (0, 1) give corners q[0] to q[3]. Values outside
    // 0 to 1 extrapolate, which Collect uses to put handles outside an opening.
    const double x = (1.0 - u) * (1.0 - v) * q[0].x + u * (1.0 - v) * q[1].x + u * v * q[2].x + (1.0 - u) * v * q[3].x;
    const double y = (1.0 - u) * (1.0 - v) * q[0].y + u * (1.0 - v) * q[1].y + u * v * q[2].y + (1.0 - u) * v * q[3].y;
    return HmPOINT{HmRoundToDevice(x), HmRoundToDevice(y)};
}
} // namespace

void CHmWallSelection::Draw(CHmDC* dc, int dx, int dy) const
{
    if (!dc)
        return;
    const int mode = dc->m_nColorMode;
    dc->m_nColorMode = CHmDC::ColorModeNormal;
    std::vector<HmRECT> run;
    unsigned runColour = 0;
    // Paints the pending circles and empties the run. It must come before a change of colour and
    // before any other kind of symbol, or the painting order, and so what covers what, would
    // change.
    auto flush = [&] {
        if (run.empty())
            return;
        dc->SelectPen(0, 0, 0x000000, 255);
        dc->SelectBrush(0, runColour, 0, 255);
        dc->Ellipses(run.data(), static_cast<int>(run.size()));
        dc->SelectOldBrush();
        dc->SelectOldPen();
        run.clear();
    };
    for (size_t i = 0; i < m_Symbols.size(); ++i)
    {
        const CHmSelSymbol& s = m_Symbols[i];
        // During a drag the rotation handle beside the centre is left out.
        if (m_bResizing && s.m_nCode == CHmSelSymbol::eRotate)
            continue;
        const bool touch = static_cast<int>(i) == m_nTouchSymbol;
        // The touched circle goes through DrawToHdc unless it is disabled; disabled ones join a
        // run in grey.
        if (s.m_nShape == CHmSelSymbol::eShapeCircle && !(touch && !s.m_bDisabled))
        {
            const unsigned colour = s.m_bDisabled ? 0xC0C0C0 : s.m_nColor;
            if (colour != runColour)
                flush();
            runColour = colour;
            run.push_back(CHmSelSymbol::CircleBox(static_cast<double>(s.m_Pos.x) + dx, static_cast<double>(s.m_Pos.y) + dy));
            continue;
        }
        flush();
        s.DrawToHdc(dc, dx, dy, touch);
    }
    // The last run has no following symbol to trigger it.
    flush();
    dc->m_nColorMode = mode;
}

void CHmWallSelection::Collect(CHmFloor* floor, CHmFloorPlan* plan, double zoom)
{
    Clear();
    auto add = [this](const HmPOINT& pos, int owner, int code, int kind, int shape, unsigned colour) -> CHmSelSymbol& {
        CHmSelSymbol& s = m_Symbols.emplace_back(&pos);
        s.m_nOwner = owner;
        s.m_nCode = code;
        s.m_nKind = kind;
        s.m_nShape = shape;
        s.m_nColor = colour;
        return s;
    };

    if (plan)
        for (size_t i = 0; i < plan->m_Vertices.size(); ++i)
        {
            const CHmPlanVertex* v = plan->m_Vertices[i];
            const HmPOINT pos{HmTruncToDevice(v->x * zoom + 0.5), HmTruncToDevice(v->y * zoom + 0.5)};
            add(pos, static_cast<int>(i), CHmSelSymbol::eCentre, CHmSelSymbol::eKindPlanVertex,
                CHmSelSymbol::eShapeCircle, VertexColor(v->m_Edges.size()))
                .m_nHitRadius = CHmHitDist::WallCtlPoint();
        }
    // Without a floor, the vertex handles collected so far remain.
    if (!floor)
        return;

    CHmRoomWalls& walls = floor->m_Walls;
    const bool touchOnly = g_pAppHelper->IsTouchOnlyDevice();
    for (int i = 0; i < walls.GetHoleCount(); ++i)
    {
        CHmHoleInFloor& hole = walls.m_Holes[static_cast<size_t>(i)];
        if (hole.m_nType == CHmHoleInFloor::TYPE_POLYGON)
        {
            // Polygon openings get only vertex handles; m_nSubIndex tells which point of the
            // polygon.
            const std::vector<CHmDPoint>& points = hole.m_Polygon.m_Points;
            for (size_t j = 0; j < points.size(); ++j)
            {
                const HmPOINT pos{HmTruncToDevice(points[j].x * zoom), HmTruncToDevice(points[j].y * zoom)};
                add(pos, i, CHmSelSymbol::eVertex, CHmSelSymbol::eKindHoleVertex, CHmSelSymbol::eShapeCircle,
                    kOpeningColor)
                    .m_nSubIndex = static_cast<int>(j);
            }
            continue;
        }
        const HmPOINT* q = hole.GetCachedRect(0.0, 0.0, zoom);
        // One pixel outside the outline; an opening thinner than a pixel on
        // screen has no outside to speak of, so its handles sit on it.
        const double w = std::trunc(hole.m_dWidth * zoom), h = std::trunc(hole.m_dHeight * zoom);
        const double w1 = std::trunc(hole.m_dWidth * zoom + 1.0), h1 = std::trunc(hole.m_dHeight * zoom + 1.0);
        const double left = w != 0.0 ? -1.0 / w : 0.0, right = w != 0.0 ? w1 / w : 1.0;
        const double top = h != 0.0 ? -1.0 / h : 0.0, bottom = h != 0.0 ? h1 / h : 1.0;
        // The row number becomes the symbol's code, so reordering rows changes which handle a code
        // names. With a width of 50 at zoom 0.5, w is 25 and w1 is 26, so left is -0.04 and right
        // 1.04: one pixel beyond either side.
        const double at[8][2] = {{0.5, top},  {right, top},   {right, 0.5}, {right, bottom},
                                 {0.5, bottom}, {left, bottom}, {left, 0.5},  {left, top}};
        for (int code = 0; code < 8; ++code)
            add(QuadPixel(q, at[code][0], at[code][1]), i, code, CHmSelSymbol::eKindHoleHandle,
                CHmSelSymbol::eShapeCircle, kOpeningColor)
                .m_dAngle = hole.m_dAngle;
        if (!touchOnly)
        {
            HmPOINT centre = QuadPixel(q, 0.5, 0.5);
            centre.x += CHmHitDist::g_nSymbolRotDist;
            add(centre, i, CHmSelSymbol::eRotate, CHmSelSymbol::eKindHoleHandle, CHmSelSymbol::eShapeRotation,
                kOpeningColor)
                .m_dAngle = hole.m_dAngle;
        }
    }

    for (int i = 0; i < walls.GetWallCount(); ++i)
    {
        const CHmWall& wall = walls.m_Walls[static_cast<size_t>(i)];
        CHmDPoint first, second;
        // A curved wall that yields no control points gets no handles.
        if (!wall.m_bCurved || !wall.GetBezierControlPoints(&first, &second))
            continue;
        // 1 marks the first control point, 2 the second.
        int sub = 1;
        for (const CHmDPoint& c : {first, second})
            add(HmPOINT{HmTruncToDevice(c.x * zoom), HmTruncToDevice(c.y * zoom)}, i, CHmSelSymbol::eCentre,
                CHmSelSymbol::eKindCurveControl, CHmSelSymbol::eShapeSquare, kControlPointColor)
                .m_nSubIndex = sub++;
    }
}
