// The joints between the walls of a floor: every wall's ends are cut at the
// side lines of the walls that share the end point, so that the walls of a
// floor form one clean outline on the plan and in 3D.

#include "walls/Walls.h"

#include "foundation/Angles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace
{
const double kNaN = std::numeric_limits<double>::quiet_NaN();

constexpr int kSideA = 0;
constexpr int kSideB = 2;
} // namespace

void CHmWall::ResetIntersections()
{
    for (SHmJoint& j : m_Joints)
    {
        j.dParam = kNaN;
        j.dAngle = kUnsetJointAngle;
    }
    for (CHmWall& sub : m_SubWalls)
        sub.ResetIntersections();
}

bool CHmWall::SetInter(int side, double parameter, bool atStart, double angle, bool valid)
{
    const double g = HM_NormalizeDegreesKeepMarker(atStart ? angle : -angle);
    const int slot = side == kSideA ? (atStart ? JOINT_A_START : JOINT_A_END) : (atStart ? JOINT_B_START : JOINT_B_END);
    SHmJoint& j = m_Joints[slot];
    // The tightest corner wins; an equal one replaces the earlier offer.
    if (g - j.dAngle < 1e-7)
    {
        j.dAngle = g;
        j.dParam = valid ? parameter : kNaN;
        return true;
    }
    return false;
}

void CHmWall::CalculateIntersection(CHmWall* other, bool loose)
{
    CHmWall& A = *this;
    CHmWall& B = *other;
    if (!A.m_bVisible || !B.m_bVisible)
        return;

    // A curved wall joins its neighbours through its first and last sub-walls.
    if (!A.m_SubWalls.empty())
    {
        A.m_SubWalls.front().CalculateIntersection(&B, true);
        A.m_SubWalls.back().CalculateIntersection(&B, true);
        return;
    }
    if (!B.m_SubWalls.empty())
    {
        A.CalculateIntersection(&B.m_SubWalls.front(), true);
        A.CalculateIntersection(&B.m_SubWalls.back(), true);
        return;
    }

    bool sA;
    bool sB;
    if (A.m_Start == B.m_End)
    {
        sA = true;
        sB = false;
    }
    else if (A.m_End == B.m_Start)
    {
        sA = false;
        sB = true;
    }
    else if (A.m_Start == B.m_Start)
    {
        sA = true;
        sB = true;
    }
    else if (A.m_End == B.m_End)
    {
        sA = false;
        sB = false;
    }
    else
        return;
    if (A.m_Start == A.m_End)
        sA = true;
    if (B.m_Start == B.m_End)
        sB = true;

    const double dA = sA ? A.m_dAngle : A.m_dAngle + 180.0;
    const double dB = sB ? B.m_dAngle : B.m_dAngle + 180.0;
    const double diff = dB - dA;

    if (std::fabs(A.m_dAngle - B.m_dAngle) < 1e-7 && sA != sB)
    {
        // One wall continues the other: nothing is cut; with equal sections
        // the caps between them disappear.
        const bool aIsFirst = !sA;  // the wall whose end lies at the joint
        const bool bIsFirst = !sB;
        const bool same = A.m_nAlignment == B.m_nAlignment && std::fabs(A.m_dThickness - B.m_dThickness) < 1e-7;
        A.SetInter(kSideA, aIsFirst ? 1.0 : 0.0, sA, 180.0, same);
        B.SetInter(kSideA, bIsFirst ? 1.0 : 0.0, sB, 180.0, same);
        A.SetInter(kSideB, aIsFirst ? 0.0 : 1.0, sA, 180.0, same);
        B.SetInter(kSideB, bIsFirst ? 0.0 : 1.0, sB, 180.0, same);
        return;
    }

    struct SDirectedSide
    {
        int side;
        CHmDPoint from;
        CHmDPoint to;
        bool firstAtJoint;
    };
    auto sideOf = [](const CHmWall& w, int side, bool atStart) {
        if (side == kSideA)
            return SDirectedSide{kSideA, w.m_SideAStart, w.m_SideAEnd, atStart};
        return SDirectedSide{kSideB, w.m_SideBEnd, w.m_SideBStart, !atStart};
    };
    struct SPair
    {
        int sideA;
        int sideB;
        bool whenSame;
        double angleA;
        double angleB;
    };
    const SPair pairs[4] = {
        {kSideA, kSideA, false, diff, -diff},
        {kSideA, kSideB, true, diff, diff},
        {kSideB, kSideA, true, -diff, -diff},
        {kSideB, kSideB, false, -diff, diff},
    };
    for (const SPair& pr : pairs)
    {
        if (pr.whenSame != (sA == sB))
            continue;
        const SDirectedSide la = sideOf(A, pr.sideA, sA);
        const SDirectedSide lb = sideOf(B, pr.sideB, sB);
        double t = 0.0;
        double u = 0.0;
        if (!DblFindInter(la.from, la.to, lb.from, lb.to, t, u))
            continue;
        if (!loose)
        {
            // A corner beyond a wall's far end would cut the wall away.
            const bool okA = la.firstAtJoint ? t <= 1.0 : t >= 0.0;
            const bool okB = lb.firstAtJoint ? u <= 1.0 : u >= 0.0;
            if (!okA || !okB)
                continue;
        }
        if (A.SetInter(la.side, t, sA, pr.angleA, true))
            B.SetInter(lb.side, u, sB, pr.angleB, true);
    }
}

void CHmWall::FinishIntersections()
{
    m_Pt[0] = m_Start;
    m_Pt[3] = m_End;
    const CHmDPoint aDir = m_SideAEnd - m_SideAStart;
    const CHmDPoint bDir = m_SideBStart - m_SideBEnd;
    m_Pt[1] = IsJointSet(JOINT_A_START) ? m_SideAStart + aDir * m_Joints[JOINT_A_START].dParam : m_SideAStart;
    m_Pt[2] = IsJointSet(JOINT_A_END) ? m_SideAStart + aDir * m_Joints[JOINT_A_END].dParam : m_SideAEnd;
    m_Pt[4] = IsJointSet(JOINT_B_END) ? m_SideBEnd + bDir * m_Joints[JOINT_B_END].dParam : m_SideBEnd;
    m_Pt[5] = IsJointSet(JOINT_B_START) ? m_SideBEnd + bDir * m_Joints[JOINT_B_START].dParam : m_SideBStart;

    if (m_SubWalls.empty())
        return;
    if (m_SubWalls.size() > 1)
    {
        for (size_t i = 0; i + 1 < m_SubWalls.size(); ++i)
            m_SubWalls[i].CalculateIntersection(&m_SubWalls[i + 1], true);
    }
    for (CHmWall& sub : m_SubWalls)
        sub.FinishIntersections();
}

namespace
{
// Points compare equal within this much per coordinate (CHmDPoint's ==).
constexpr double kJoinEps = 1e-7;
// Far larger than the tolerance, so that a point's tolerance box almost
// always lies in one cell, and small enough that few unrelated ends share one.
constexpr double kCellSize = 1.0;
constexpr double kCellLimit = 4.0e18;

int64_t CellOf(double v)
{
    const double c = std::floor(v / kCellSize);
    return static_cast<int64_t>(std::clamp(c, -kCellLimit, kCellLimit));
}

struct SEndPoint
{
    CHmDPoint pt;
    int64_t cx;
    int64_t cy;
    uint32_t wall;
    uint32_t next;  // the next end in the same cell, or kNone
};

constexpr uint32_t kNone = 0xFFFFFFFFu;

// The ends a joint test between two walls compares: a straight wall's own
// ends; a curved wall's through its first and last sub-walls.
void CollectJointEnds(const CHmWall& w, uint32_t index, std::vector<SEndPoint>& out)
{
    if (!w.m_SubWalls.empty())
    {
        CollectJointEnds(w.m_SubWalls.front(), index, out);
        if (w.m_SubWalls.size() > 1)
            CollectJointEnds(w.m_SubWalls.back(), index, out);
        return;
    }
    for (const CHmDPoint& p : {w.m_Start, w.m_End})
    {
        // A point that is not finite equals no other point.
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            continue;
        out.push_back(SEndPoint{p, CellOf(p.x), CellOf(p.y), index, kNone});
    }
}

// Ends by grid cell: an open-addressed table of cells, each the head of a
// chain through the ends that lie in it.
class CEndGrid
{
public:
    explicit CEndGrid(std::vector<SEndPoint>& ends)
    {
        size_t size = 16;
        while (size < ends.size() * 2)
            size *= 2;
        m_Mask = size - 1;
        m_Slots.assign(size, SSlot{0, 0, kNone});
        for (uint32_t k = 0; k < ends.size(); ++k)
        {
            SSlot& slot = Find(ends[k].cx, ends[k].cy);
            if (slot.head == kNone)
            {
                slot.cx = ends[k].cx;
                slot.cy = ends[k].cy;
            }
            ends[k].next = slot.head;
            slot.head = k;
        }
    }

    uint32_t Head(int64_t cx, int64_t cy) { return Find(cx, cy).head; }

private:
    struct SSlot
    {
        int64_t cx;
        int64_t cy;
        uint32_t head;
    };

    SSlot& Find(int64_t cx, int64_t cy)
    {
        uint64_t h = static_cast<uint64_t>(cx) * 0x9E3779B97F4A7C15ULL ^ static_cast<uint64_t>(cy) * 0xC2B2AE3D27D4EB4FULL;
        h ^= h >> 29;
        for (size_t i = h & m_Mask;; i = (i + 1) & m_Mask)
        {
            SSlot& slot = m_Slots[i];
            if (slot.head == kNone || (slot.cx == cx && slot.cy == cy))
                return slot;
        }
    }

    std::vector<SSlot> m_Slots;
    size_t m_Mask = 0;
};
} // namespace

void CHmRoomWalls::RebuildWalls()
{
    for (CHmWall& w : m_Walls)
        w.ResetIntersections();

    // Only walls with a shared end point can join, so the ends go into a grid
    // of cells and each end meets only the ends of the cells its tolerance
    // touches. Each wall then meets its partners of higher index in index
    // order, as in a loop over all pairs i < j: where two offers to a slot
    // are equally tight the later one wins, so the order is part of the result.
    const size_t n = m_Walls.size();
    std::vector<SEndPoint> ends;
    ends.reserve(n * 2);
    std::vector<uint32_t> firstEnd(n + 1, 0);
    for (size_t i = 0; i < n; ++i)
    {
        firstEnd[i] = static_cast<uint32_t>(ends.size());
        if (m_Walls[i].m_bVisible)
            CollectJointEnds(m_Walls[i], static_cast<uint32_t>(i), ends);
    }
    firstEnd[n] = static_cast<uint32_t>(ends.size());
    CEndGrid grid(ends);

    std::vector<uint32_t> partners;
    for (size_t i = 0; i < n; ++i)
    {
        partners.clear();
        for (uint32_t k = firstEnd[i]; k < firstEnd[i + 1]; ++k)
        {
            const SEndPoint& e = ends[k];
            const int64_t x0 = CellOf(e.pt.x - kJoinEps);
            const int64_t x1 = CellOf(e.pt.x + kJoinEps);
            const int64_t y0 = CellOf(e.pt.y - kJoinEps);
            const int64_t y1 = CellOf(e.pt.y + kJoinEps);
            for (int64_t cx = x0; cx <= x1; ++cx)
                for (int64_t cy = y0; cy <= y1; ++cy)
                    for (uint32_t o = grid.Head(cx, cy); o != kNone; o = ends[o].next)
                    {
                        const SEndPoint& other = ends[o];
                        if (other.wall > i && std::fabs(other.pt.x - e.pt.x) < kJoinEps &&
                            std::fabs(other.pt.y - e.pt.y) < kJoinEps)
                            partners.push_back(other.wall);
                    }
        }
        if (partners.empty())
            continue;
        std::sort(partners.begin(), partners.end());
        partners.erase(std::unique(partners.begin(), partners.end()), partners.end());
        for (uint32_t j : partners)
            m_Walls[i].CalculateIntersection(&m_Walls[j], false);
    }

    for (CHmWall& w : m_Walls)
        w.FinishIntersections();
}
