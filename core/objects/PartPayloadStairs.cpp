/*
 * Creates, copies and stores the two stair payloads, whose data is a few numbers each closed by
 * "|". Loading reads fields by position and clamps the step count to the class's own range, so
 * what SaveToString writes first must stay first.
 */
#include "objects/PartPayloadStairs.h"

#include <algorithm>
#include <cmath>

// ---- CHmStairsPayload ---------------------------------------------------------

CHmString CHmStairsPayload::ClassName()
{
    return CHmString("StairsPayload");
}

CHmPartPayload* CHmStairsPayload::Create()
{
    return new CHmStairsPayload();
}

CHmPartPayload* CHmStairsPayload::Duplicate() const
{
    return new CHmStairsPayload(*this);
}

CHmString CHmStairsPayload::SaveToString() const
{
    CHmString s;
    s.sprintf("%d|", m_nSteps);
    return s;
}

bool CHmStairsPayload::LoadFromString(const CHmString& data)
{
    // For stairs "12|" gives 12 steps, "5000|" is cut to 1000 and "0|" is raised to 1.
    const std::vector<CHmString> fields = data.Split('|');
    if (!fields.empty())
        m_nSteps = std::clamp(fields[0].ToIntDef(m_nSteps), kMinSteps, kMaxSteps);
    return true;
}

// ---- CHmBanisterStairsPayload ---------------------------------------------------

CHmString CHmBanisterStairsPayload::ClassName()
{
    return CHmString("BanisterStairsPayload");
}

CHmPartPayload* CHmBanisterStairsPayload::Create()
{
    return new CHmBanisterStairsPayload();
}

CHmPartPayload* CHmBanisterStairsPayload::Duplicate() const
{
    return new CHmBanisterStairsPayload(*this);
}

CHmString CHmBanisterStairsPayload::SaveToString() const
{
    CHmString s;
    s.sprintf("%d|", m_nSteps);
    s += DblSave(m_dRailRatio);
    s += "|";
    return s;
}

bool CHmBanisterStairsPayload::LoadFromString(const CHmString& data)
{
    // Here a count of 0 survives the clamp, as the banister's lower limit is 0.
    const std::vector<CHmString> fields = data.Split('|');
    if (fields.size() > 0)
        m_nSteps = std::clamp(fields[0].ToIntDef(m_nSteps), kMinSteps, kMaxSteps);
    // The ratio is looked at only if a second field exists, so a text with the count alone still
    // loads and keeps the ratio.
    if (fields.size() > 1)
    {
        // "nan" or "inf" would pass the number reader and end up in every
        // drawn and exported coordinate of the banister.
        const double ratio = DblLoad(fields[1], m_dRailRatio);
        if (std::isfinite(ratio))
            m_dRailRatio = ratio;
    }
    return true;
}
