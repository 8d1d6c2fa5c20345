#pragma once

// Three shapes side by side (a rectangle, an ellipse, a rectangle) as the
// members of a group, in its thousandths. Header-only and free of the test
// framework, so that the benchmarks' plans make their groups the same way.

#include <cstdint>

#include "objects/Parts.h"

inline void HM_AddGroupMembers(CHmPart& group)
{
    for (int k = 0; k < 3; ++k)
    {
        CHmPart member;
        member.m_bUsed = true;
        member.m_nType = static_cast<int16_t>(k == 1 ? HM_PT_ELLIPSE : HM_PT_RECTANGLE);
        member.m_dPosX = 100.0 + 300.0 * k;
        member.m_dPosY = 100.0;
        member.m_dWidth = 250;
        member.m_dHeight = 500;
        member.m_clLineColor = 0x102030;
        member.SetFillColor(0x60A040 + 0x10 * k);
        group.m_SubParts.push_back(member);
    }
}
