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
    for (int64_t dx = -1; dx <= 1; ++dx)
        for (int64_t dy = -1; dy <= 1; ++dy)
        {
            auto it = m_Cells.find(Key(cx + dx, cy + dy));
            if (it != m_Cells.end())
                out.insert(out.end(), it->second.begin(), it->second.end());
        }
}
