// Rooms on the screen: their polygons in device pixels, their floors drawn on
// the plan, and the room faces of walls found under the cursor or along a
// wall.

#include "walls/FloorPlan.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "graphics/ADrawingDC.h"
#include "graphics/AppearanceTiles.h"
#include "graphics/GdiMinus.h"
#include "graphics/PicBuf.h"
#include "graphics/PicResizeCache.h"
#include "graphics/SelSymbol.h"
#include "walls/Walls.h"

namespace
{
// Half away from zero; values no int can hold are pinned to its range (a
// plan point far out at a high zoom must not wrap around onto the screen).
int ToPixel(double v)
{
    if (std::isnan(v))
        return 0;
    const double r = v < 0.0 ? std::ceil(v - 0.5) : std::floor(v + 0.5);
    if (r <= static_cast<double>(INT_MIN))
        return INT_MIN;
    if (r >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(r);
}

HmPOINT ToScreen(const CHmDPoint& p, int offX, int offY, double zoom)
{
    return HmPOINT{ToPixel(p.x * zoom + offX), ToPixel(p.y * zoom + offY)};
}

constexpr int kFlagTextures = 16;
constexpr int kFlagBlackWhite = 128;
} // namespace

// ---- Screen polygons ------------------------------------------------------------------

HmPOINT* CHmFloorRegion::GetPolygon(int& count, int offX, int offY, double zoom, EWallPolyType type,
                                    std::vector<bool>* flags, HmPOINT** controls, unsigned* controlCount, int piece)
{
    const CHmDPolygon* poly = nullptr;
    switch (type)
    {
    case POLY_OUTLINE:
        poly = &m_OutlinePolygon;
        break;
    case POLY_INNER:
        poly = &m_InnerPolygon;
        break;
    case POLY_NO_HOLES:
        if (piece >= 0 && piece < static_cast<int>(m_NoHolesPolygons.size()))
            poly = &m_NoHolesPolygons[static_cast<size_t>(piece)];
        break;
    }
    std::vector<HmPOINT>& pts = m_ScreenCache.m_Points;
    std::vector<HmPOINT>& ctl = m_ScreenCache.m_ControlPoints;
    if (poly)
    {
        pts.resize(poly->m_Points.size());
        for (size_t i = 0; i < pts.size(); ++i)
            pts[i] = ToScreen(poly->m_Points[i], offX, offY, zoom);
        ctl.resize(poly->m_BezierControlPoints.size());
        for (size_t i = 0; i < ctl.size(); ++i)
            ctl[i] = ToScreen(poly->m_BezierControlPoints[i], offX, offY, zoom);
        if (flags)
            *flags = poly->m_Bezier;
    }
    count = static_cast<int>(pts.size());
    if (controls)
        *controls = ctl.empty() ? nullptr : ctl.data();
    if (controlCount)
        *controlCount = static_cast<unsigned>(ctl.size());
    return pts.empty() ? nullptr : pts.data();
}

// ---- Drawing ----------------------------------------------------------------------------

namespace
{
// Whether the room's pieces (their corners and curve controls, which hold
// the curves) come within a couple of pixels of `within`.
bool PiecesMeet(const std::vector<CHmDPolygon>& pieces, const HmRECT& within, int offX, int offY, double zoom)
{
    constexpr int kBleed = 2;
    for (const CHmDPolygon& poly : pieces)
    {
        bool any = false;
        HmRECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        const auto add = [&](const CHmDPoint& p) {
            const HmPOINT q = ToScreen(p, offX, offY, zoom);
            box.left = std::min(box.left, q.x);
            box.top = std::min(box.top, q.y);
            box.right = std::max(box.right, q.x);
            box.bottom = std::max(box.bottom, q.y);
            any = true;
        };
        for (const CHmDPoint& p : poly.m_Points)
            add(p);
        for (const CHmDPoint& p : poly.m_BezierControlPoints)
            add(p);
        if (any && box.left <= within.right + kBleed && box.right >= within.left - kBleed &&
            box.top <= within.bottom + kBleed && box.bottom >= within.top - kBleed)
            return true;
    }
    return false;
}
} // namespace

void CHmFloorRegion::WarmScreenBox(int offX, int offY, double zoom)
{
    HmRECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const CHmDPolygon& poly : m_NoHolesPolygons)
    {
        for (const std::vector<CHmDPoint>* points : {&poly.m_Points, &poly.m_BezierControlPoints})
            for (const CHmDPoint& p : *points)
            {
                const HmPOINT q = ToScreen(p, offX, offY, zoom);
                box.left = std::min(box.left, q.x);
                box.top = std::min(box.top, q.y);
                box.right = std::max(box.right, q.x);
                box.bottom = std::max(box.bottom, q.y);
            }
    }
    m_WarmScreenBox = SHmScreenBox{zoom, offX, offY, box};
}

void CHmFloorRegion::DrawToHdc(CHmDC* dc, int offX, int offY, double zoom, int flags, const HmRECT* within)
{
    if (!dc)
        return;
    CHmAppearance& look = m_FloorAppearance;
    unsigned colour = look.m_Material1.m_nColor;
    CHmPicBuf* tile = nullptr;
    bool loaded = false;
    bool textured = false;
    // Outside the clip nothing is filled: a band of the plan leaves the
    // rooms of the other bands, and a zoomed view those beyond it. Its tile
    // is still taken and marked, as a fill would, so that the caches keep
    // what the plan shows.
    // The box kept for this view holds every piece's: a clip it misses
    // meets none of them. Only a band reads it: the redraw made it just
    // before its bands, while a room changed since may have left it behind
    // for any other draw.
    const SHmScreenBox& kept = m_WarmScreenBox;
    const bool missesKept = within && HM_IsDrawingBand() && kept.zoom == zoom && kept.zoom > 0.0 && kept.offX == offX &&
                            kept.offY == offY &&
                            !(kept.box.left <= within->right + 2 && kept.box.right >= within->left - 2 &&
                              kept.box.top <= within->bottom + 2 && kept.box.bottom >= within->top - 2);
    const bool outside = within && (missesKept || !PiecesMeet(m_NoHolesPolygons, *within, offX, offY, zoom));
    // A tile comes from, is made in and is marked in caches the plan's bands
    // share; a plain room is drawn from its own polygons only.
    std::unique_lock<std::recursive_mutex> shared;
    if ((flags & kFlagBlackWhite) && dc->m_nColorMode == CHmDC::ColorModeGray)
        colour = 0xFFFFFF;
    else if (look.m_nTiling == 1 && (flags & kFlagTextures) && !m_bOuter && dc->m_bQuality)
    {
        shared = HM_LockSharedDrawState();
        tile = CHmAppearanceTiles::GetTilePicture(&look, loaded, false);
        if (outside)
        {
            if (tile && loaded)
            {
                if (tile->m_nWidth > 0)
                    CHmPictureLoadCache::PictureWasDrawn(tile);
                tile->Release();
            }
            return;
        }
        // A picture without pixels across would give an endless scale.
        if (tile && tile->m_nWidth > 0)
        {
            double scale = zoom * look.m_dTileWidth / tile->m_nWidth;
            // Checkered and running-bond tiles hold 2 x 2 tiles in one picture.
            if (look.m_nPattern == CHmAppearance::PATTERN_CHECKERED ||
                look.m_nPattern == CHmAppearance::PATTERN_RUNNING_BOND)
                scale *= 2.0;
            dc->SelectTextureBrush(scale, -look.m_nLayoutAngle, offX, offY, tile);
            textured = true;
        }
    }
    if (outside)
        return;
    if (!textured)
        dc->SelectBrush(0, colour, 0, 255);

    // The screen points are this call's own (not the region's cache), so
    // that several bands of the plan may draw one room at once.
    std::vector<HmPOINT> pts, controls;
    for (const CHmDPolygon& poly : m_NoHolesPolygons)
    {
        pts.resize(poly.m_Points.size());
        for (size_t k = 0; k < pts.size(); ++k)
            pts[k] = ToScreen(poly.m_Points[k], offX, offY, zoom);
        controls.resize(poly.m_BezierControlPoints.size());
        for (size_t k = 0; k < controls.size(); ++k)
            controls[k] = ToScreen(poly.m_BezierControlPoints[k], offX, offY, zoom);
        if (!pts.empty())
            GMDrawBezierPolygon(*dc, pts.data(), static_cast<int>(pts.size()), &poly.m_Bezier,
                                controls.empty() ? nullptr : controls.data(), static_cast<unsigned>(controls.size()),
                                false);
    }

    dc->SelectOldBrush();
    if (tile && loaded)
    {
        if (textured)
            CHmPictureLoadCache::PictureWasDrawn(tile);
        tile->Release();
    }
}

void CHmFloorPlan::WarmRegionBoxes(int offX, int offY, double zoom)
{
    for (CHmFloorRegion& r : m_Rooms)
        r.WarmScreenBox(offX, offY, zoom);
}

void CHmFloorPlan::DrawRegions(CHmDC* dc, int offX, int offY, double zoom, int flags, const HmRECT* within)
{
    for (CHmFloorRegion& r : m_Rooms)
        r.DrawToHdc(dc, offX, offY, zoom, flags, within);
}

// ---- Room faces of walls ----------------------------------------------------------------

CHmFloorRegion* CHmFloorPlan::GetInnerOtOuterRegion(int index)
{
    if (index < 0)
        return nullptr;
    const size_t i = static_cast<size_t>(index);
    if (i < m_Rooms.size())
        return &m_Rooms[i];
    if (i - m_Rooms.size() < m_OuterRegions.size())
        return &m_OuterRegions[i - m_Rooms.size()];
    return nullptr;
}

int CHmFloorPlan::GetWallSegmentAtPointInRegion(int x, int y, int region, int offX, int offY, double zoom)
{
    CHmFloorRegion* r = GetInnerOtOuterRegion(region);
    if (!r)
        return -1;
    int n = 0;
    const HmPOINT* pts = r->GetPolygon(n, offX, offY, zoom, CHmFloorRegion::POLY_INNER);
    if (!pts || n != static_cast<int>(r->m_SegmentIds.size()))
        return -1;
    const CHmDPoint at(x, y);
    double tolerance = CHmHitDist::WallCtlPoint() + 0.1;
    int result = -1;
    for (int k = 0; k < n; ++k)
    {
        double t = 0.0;
        const double d = DblGetDistFromLine(CHmDPoint(pts[k]), CHmDPoint(pts[(k + 1) % n]), at, t);
        if (d < tolerance)
        {
            tolerance = d;
            result = r->m_SegmentIds[static_cast<size_t>(k)];
        }
    }
    return result;
}

int CHmFloorPlan::GetOuterRegionAndWallSegmentAtPoint(int x, int y, int& region, int offX, int offY, double zoom)
{
    region = -1;
    const int rooms = static_cast<int>(m_Rooms.size());
    for (int i = 0; i < static_cast<int>(m_OuterRegions.size()); ++i)
    {
        const int segment = GetWallSegmentAtPointInRegion(x, y, rooms + i, offX, offY, zoom);
        if (segment >= 0)
        {
            region = rooms + i;
            return segment;
        }
    }
    return -1;
}

bool CHmFloorPlan::FindInnerEdgeForWall(int wall, CHmWall* w, CHmDPoint* a, CHmDPoint* b)
{
    bool found = false;
    double best = 0.0;
    CHmDPoint p, q;
    for (const CHmFloorRegion& r : m_Rooms)
    {
        const size_t n = r.m_EdgeWalls.size();
        const std::vector<CHmDPoint>& corners = r.m_InnerPolygon.m_Points;
        if (n == 0 || corners.size() < n)
            continue;  // polygon not made for this boundary
        for (size_t k = 0; k < n; ++k)
        {
            if (r.m_EdgeWalls[k] != wall)
                continue;
            const CHmDPoint& c0 = corners[k];
            const CHmDPoint& c1 = corners[(k + 1) % n];
            const double len = c0.Distance2(c1);
            if (!found || len < best)
            {
                found = true;
                best = len;
                p = c0;
                q = c1;
            }
        }
    }
    if (!found)
        return false;
    if (a && b)
    {
        if (w && q.Distance2(w->m_Start) < p.Distance2(w->m_Start))
            std::swap(p, q);
        *a = p;
        *b = q;
    }
    return best > 0.0;
}
