// The walls of a floor in a grid of cells by the boxes their sides span, and
// by their snap segment ids.

#include "walls/WallIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// A wall spanning more cells than this is tried by every look-up instead.
constexpr int64_t kMaxCellsPerWall = 1024;

// A wall's distance is rounded to ten-thousandths and counted in them.
constexpr double kDistanceScale = 10000.0;

// How far from the box a point's rounded distance to the wall may be at the
// least: the rounding may take half a step off, and a step more is allowed
// for the box's own arithmetic.
double LeastRoundedDistance(double boxDistance)
{
    return std::floor(boxDistance * kDistanceScale * (1.0 - 1e-9) + 0.5) - 1.0;
}

} // namespace

bool CHmWallIndex::BoundedBy(const CHmWall& w, SBox& box)
{
    box = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
           -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    auto add = [&box](const CHmDPoint& p) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
        box.x0 = std::min(box.x0, p.x);
        box.y0 = std::min(box.y0, p.y);
        box.x1 = std::max(box.x1, p.x);
        box.y1 = std::max(box.y1, p.y);
        return true;
    };
    if (!w.m_SubWalls.empty())
    {
        // A curved wall answers with the nearest of its pieces.
        for (const CHmWall& sub : w.m_SubWalls)
        {
            SBox part{};
            if (!BoundedBy(sub, part) || !add(CHmDPoint(part.x0, part.y0)) || !add(CHmDPoint(part.x1, part.y1)))
                return false;
        }
        return true;
    }
    // A curve without pieces is measured from the lines through its
    // interpolated points, which reach beyond any box.
    if (w.m_bCurved)
        return false;
    // A straight wall answers with the distance from one of its side lines:
    // from the foot on the line, which runs from the side's start along the
    // wall's own direction and length, or from an end of the side.
    const double p2 = w.m_dProjX * w.m_dProjX + w.m_dProjY * w.m_dProjY;
    if (!(p2 > 0.0) || !std::isfinite(p2))
        return false;
    const CHmDPoint along(w.m_dProjX / p2, w.m_dProjY / p2);
    return add(w.m_SideAStart) && add(w.m_SideAEnd) && add(w.m_SideBStart) && add(w.m_SideBEnd) &&
           add(w.m_SideAStart + along) && add(w.m_SideBStart + along);
}

CHmWallIndex::CHmWallIndex(const CHmRoomWalls& walls) : m_Walls(walls)
{
    const int n = walls.GetWallCount();
    m_Tried.assign(static_cast<size_t>(n), 0u);
    std::vector<SBox> boxes(static_cast<size_t>(n));
    std::vector<bool> bounded(static_cast<size_t>(n), false);
    SBox all{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
             -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    int inGrid = 0;
    for (int i = 0; i < n; ++i)
    {
        const CHmWall& w = walls.m_Walls[static_cast<size_t>(i)];
        m_Segments[w.m_nSnapSegment].push_back(i);
        SBox& b = boxes[static_cast<size_t>(i)];
        // Far out, cell numbers would not fit: such walls are tried always.
        constexpr double kFar = 1e12;
        if (!BoundedBy(w, b) || std::fabs(b.x0) > kFar || std::fabs(b.y0) > kFar || std::fabs(b.x1) > kFar ||
            std::fabs(b.y1) > kFar)
        {
            m_Always.push_back(i);
            continue;
        }
        bounded[static_cast<size_t>(i)] = true;
        ++inGrid;
        all.x0 = std::min(all.x0, b.x0);
        all.y0 = std::min(all.y0, b.y0);
        all.x1 = std::max(all.x1, b.x1);
        all.y1 = std::max(all.y1, b.y1);
    }
    if (inGrid == 0)
        return;

    // About one wall a cell, and never more than a few cells a wall.
    const double width = all.x1 - all.x0, height = all.y1 - all.y0;
    double cell = std::sqrt(std::max(width * height, 0.0) / inGrid);
    cell = std::max({cell, width / 2048.0, height / 2048.0, 1e-6});
    m_dOriginX = all.x0;
    m_dOriginY = all.y0;
    m_dCell = cell;
    m_nCols = static_cast<int64_t>(width / cell) + 1;
    m_nRows = static_cast<int64_t>(height / cell) + 1;
    m_Cells.resize(static_cast<size_t>(m_nCols * m_nRows));
    for (int i = 0; i < n; ++i)
    {
        if (!bounded[static_cast<size_t>(i)])
            continue;
        const SBox& b = boxes[static_cast<size_t>(i)];
        int64_t c0 = 0, r0 = 0, c1 = 0, r1 = 0;
        CellOf(b.x0, b.y0, c0, r0);
        CellOf(b.x1, b.y1, c1, r1);
        c0 = std::clamp<int64_t>(c0, 0, m_nCols - 1);
        c1 = std::clamp<int64_t>(c1, 0, m_nCols - 1);
        r0 = std::clamp<int64_t>(r0, 0, m_nRows - 1);
        r1 = std::clamp<int64_t>(r1, 0, m_nRows - 1);
        if ((c1 - c0 + 1) * (r1 - r0 + 1) > kMaxCellsPerWall)
        {
            m_Always.push_back(i);
            continue;
        }
        for (int64_t r = r0; r <= r1; ++r)
            for (int64_t c = c0; c <= c1; ++c)
                m_Cells[static_cast<size_t>(r * m_nCols + c)].push_back(i);
    }
}

bool CHmWallIndex::CellOf(double x, double y, int64_t& cx, int64_t& cy) const
{
    const double fx = std::floor((x - m_dOriginX) / m_dCell);
    const double fy = std::floor((y - m_dOriginY) / m_dCell);
    constexpr double kLimit = 1e15;
    if (!(std::fabs(fx) < kLimit) || !(std::fabs(fy) < kLimit))
        return false;
    cx = static_cast<int64_t>(fx);
    cy = static_cast<int64_t>(fy);
    return true;
}

int CHmWallIndex::GetNearestWallEx(double x, double y, double* t, double angle, double x2, double y2) const
{
    int64_t cx = 0, cy = 0;
    if (!std::isfinite(x) || !std::isfinite(y) || m_Cells.empty() || !CellOf(x, y, cx, cy))
        return m_Walls.GetNearestWallEx(x, y, t, angle, x2, y2);

    struct STried
    {
        int wall;
        double d, u;
    };
    std::vector<STried> tried;
    if (++m_nLookup == 0)
    {
        std::fill(m_Tried.begin(), m_Tried.end(), 0u);
        m_nLookup = 1;
    }
    double best = std::numeric_limits<double>::infinity();
    auto tryWall = [&](int i) {
        uint32_t& mark = m_Tried[static_cast<size_t>(i)];
        if (mark == m_nLookup)
            return;
        mark = m_nLookup;
        double u = 0.0;
        const double d = m_Walls.m_Walls[static_cast<size_t>(i)].GetDistFromWall(x, y, u);
        tried.push_back({i, d, u});
        if (d < best)
            best = d;
    };
    for (int i : m_Always)
        tryWall(i);
    auto tryCell = [&](int64_t c, int64_t r) {
        for (int i : m_Cells[static_cast<size_t>(r * m_nCols + c)])
            tryWall(i);
    };

    // Rings of cells around the point's own, outward. The walls of cells
    // beyond ring r lie at least r cells away, so once that is farther than
    // the nearest wall tried, no wall beyond can be as near.
    const int64_t first = std::max<int64_t>({0, -cx, cx - (m_nCols - 1), -cy, cy - (m_nRows - 1)});
    const int64_t last = std::max<int64_t>({cx, m_nCols - 1 - cx, cy, m_nRows - 1 - cy});
    for (int64_t ring = first; ring <= last; ++ring)
    {
        if (std::isfinite(best) && LeastRoundedDistance(static_cast<double>(ring - 1) * m_dCell) > best)
            break;
        const int64_t c0 = std::max<int64_t>(cx - ring, 0), c1 = std::min<int64_t>(cx + ring, m_nCols - 1);
        const int64_t r0 = std::max<int64_t>(cy - ring, 0), r1 = std::min<int64_t>(cy + ring, m_nRows - 1);
        if (cy - ring >= 0)
            for (int64_t c = c0; c <= c1; ++c)
                tryCell(c, cy - ring);
        if (ring > 0 && cy + ring < m_nRows)
            for (int64_t c = c0; c <= c1; ++c)
                tryCell(c, cy + ring);
        for (int64_t r = std::max(r0, cy - ring + 1); r <= std::min(r1, cy + ring - 1); ++r)
        {
            if (cx - ring >= 0)
                tryCell(cx - ring, r);
            if (ring > 0 && cx + ring < m_nCols)
                tryCell(cx + ring, r);
        }
    }

    std::sort(tried.begin(), tried.end(), [](const STried& a, const STried& b) { return a.wall < b.wall; });
    auto triedWalls = [&](auto&& consider) {
        for (const STried& w : tried)
            consider(w.wall, w.d, w.u);
    };
    return HM_ChooseNearestWall(m_Walls, triedWalls, t, angle, x2, y2);
}

const std::vector<int>& CHmWallIndex::WallsOfSnapSegment(int id) const
{
    static const std::vector<int> none;
    const auto found = m_Segments.find(id);
    return found == m_Segments.end() ? none : found->second;
}
