// The joints between the walls of a floor: every wall's ends are cut at the
// side lines of the walls that share the end point, so that the walls of a
// floor form one clean outline on the plan and in 3D.

#include "walls/Walls.h"

#include "foundation/Angles.h"

#include <cmath>
#include <limits>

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

void CHmRoomWalls::RebuildWalls()
{
    for (CHmWall& w : m_Walls)
        w.ResetIntersections();
    const size_t n = m_Walls.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            m_Walls[i].CalculateIntersection(&m_Walls[j], false);
    for (CHmWall& w : m_Walls)
        w.FinishIntersections();
}
