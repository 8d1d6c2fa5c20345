#include "walls/FloorPlan.h"

#include <cmath>

namespace
{
// Cells are ten times the tolerance: a point within 1e-7 of another lies in
// the same cell or in one of the eight around it.
constexpr double kCellsPerUnit = 1e6;
// Beyond this a cell number would not fit the key; such points are few and
// are kept in a list of their own.
constexpr double kMaxCoord = 1e9;
} // namespace

void CHmPlanPointIndex::Clear()
{
    m_Cells.clear();
    m_Outside.clear();
}

bool CHmPlanPointIndex::CellOf(double x, double y, int64_t& cx, int64_t& cy)
{
    if (!(std::abs(x) < kMaxCoord) || !(std::abs(y) < kMaxCoord))
        return false;  // also NaN
    cx = static_cast<int64_t>(std::floor(x * kCellsPerUnit));
    cy = static_cast<int64_t>(std::floor(y * kCellsPerUnit));
    return true;
}

uint64_t CHmPlanPointIndex::Key(int64_t cx, int64_t cy)
{
    // Both cell numbers fit 52 bits; mix them without signed overflow.
    const uint64_t ux = static_cast<uint64_t>(cx);
    const uint64_t uy = static_cast<uint64_t>(cy);
    return ux * 0x9E3779B97F4A7C15ull ^ (uy + 0x632BE59BD9B4E019ull + (ux << 6) + (ux >> 2));
}

void CHmPlanPointIndex::Add(double x, double y, int index)
{
    int64_t cx = 0, cy = 0;
    if (!CellOf(x, y, cx, cy))
    {
        m_Outside.push_back(index);
        return;
    }
    m_Cells[Key(cx, cy)].push_back(index);
}

void CHmPlanPointIndex::Candidates(double x, double y, std::vector<int>& out) const
{
    out.insert(out.end(), m_Outside.begin(), m_Outside.end());
    int64_t cx = 0, cy = 0;
    if (!CellOf(x, y, cx, cy))
        return;
    // Only the cells that a point within the tolerance can lie in: rounding
    // keeps order, so a point p with |p - x| < 1e-7 (as computed) has a cell
    // between those of x - 1e-7 and x + 1e-7. Away from a cell border that is
    // one cell instead of nine, and each look-up is a cache miss on a large
    // plan.
    constexpr double kTol = 1e-7;
    const int64_t x0 = static_cast<int64_t>(std::floor((x - kTol) * kCellsPerUnit));
    const int64_t x1 = static_cast<int64_t>(std::floor((x + kTol) * kCellsPerUnit));
    const int64_t y0 = static_cast<int64_t>(std::floor((y - kTol) * kCellsPerUnit));
    const int64_t y1 = static_cast<int64_t>(std::floor((y + kTol) * kCellsPerUnit));
    for (int64_t ix = x0; ix <= x1; ++ix)
        for (int64_t iy = y0; iy <= y1; ++iy)
        {
            auto it = m_Cells.find(Key(ix, iy));
            if (it != m_Cells.end())
                out.insert(out.end(), it->second.begin(), it->second.end());
        }
}
