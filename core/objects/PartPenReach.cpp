/*
 * Finds the widest pen in a part and everything nested in it, and turns it into the margin its
 * drawing needs.
 */
#include "objects/PartPenReach.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/ExtentDC.h"
#include "objects/Parts.h"

int HM_PartWidestPen(const CHmPart& part)
{
    // Rounds halves up, so 2.5 becomes 3, and limits the value before the cast to int. Parts
    // without the line width capability count as 0.
    auto width = [](const CHmPart& p) {
        return p.HasCap(HM_CAP_LINE_WIDTH) ? static_cast<int>(std::clamp(std::trunc(p.m_fLineThick + 0.5), 0.0, 10000.0))
                                           : 0;
    };
    int widest = width(part);
    // A table's cells have no members of their own: they are looked at
    // without a list of what is pending.
    bool nested = false;
    for (const CHmPart& sub : part.m_SubParts)
    {
        widest = std::max(widest, width(sub));
        nested = nested || !sub.m_SubParts.empty();
    }
    if (nested)
    {
        // Walks all deeper levels with an explicit stack. Direct members are measured a second
        // time, which cannot change a maximum.
        std::vector<const CHmPart*> pending;
        for (const CHmPart& sub : part.m_SubParts)
            pending.push_back(&sub);
        while (!pending.empty())
        {
            const CHmPart* p = pending.back();
            pending.pop_back();
            widest = std::max(widest, width(*p));
            for (const CHmPart& sub : p->m_SubParts)
                pending.push_back(&sub);
        }
    }
    return widest;
}

int HM_PartPenReach(const CHmPart& part)
{
    return HM_SquareEndReach(HM_PartWidestPen(part)) + 2;
}
