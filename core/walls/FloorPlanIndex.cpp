#include "walls/FloorPlan.h"

#include <algorithm>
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
    // The table keeps its size: the plan is made again for the same floor.
    std::fill(m_Slots.begin(), m_Slots.end(), SSlot());
    m_nUsed = 0;
    m_Outside.clear();
}

void CHmPlanPointIndex::Reserve(size_t count)
{
    if (2 * count > m_Slots.size())
        Grow(2 * count);
}

void CHmPlanPointIndex::Grow(size_t slots)
{
    size_t size = 64;
    while (size < slots)
        size *= 2;
    std::vector<SSlot> old;
    old.swap(m_Slots);
    m_Slots.assign(size, SSlot());
    m_nMask = size - 1;
    // Entries go back in their order in the old table, so that the entries
    // of a cell keep the order they came in.
    for (const SSlot& o : old)
    {
        if (o.index < 0)
            continue;
        size_t s = SlotOf(o.key);
        while (m_Slots[s].index >= 0)
            s = (s + 1) & m_nMask;
        m_Slots[s] = o;
    }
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
    if (2 * (m_nUsed + 1) > m_Slots.size())
        Grow(2 * m_Slots.size());
    const uint64_t key = Key(cx, cy);
    size_t s = SlotOf(key);
    while (m_Slots[s].index >= 0)
        s = (s + 1) & m_nMask;
    m_Slots[s].key = key;
    m_Slots[s].index = index;
    ++m_nUsed;
}

bool CHmPlanPointIndex::CellRange(double x, double y, int64_t& x0, int64_t& x1, int64_t& y0, int64_t& y1)
{
    int64_t cx = 0, cy = 0;
    if (!CellOf(x, y, cx, cy))
        return false;
    // Only the cells that a point within the tolerance can lie in: rounding
    // keeps order, so a point p with |p - x| < 1e-7 (as computed) has a cell
    // between those of x - 1e-7 and x + 1e-7. Away from a cell border that is
    // one cell instead of nine.
    constexpr double kTol = 1e-7;
    x0 = static_cast<int64_t>(std::floor((x - kTol) * kCellsPerUnit));
    x1 = static_cast<int64_t>(std::floor((x + kTol) * kCellsPerUnit));
    y0 = static_cast<int64_t>(std::floor((y - kTol) * kCellsPerUnit));
    y1 = static_cast<int64_t>(std::floor((y + kTol) * kCellsPerUnit));
    return true;
}
