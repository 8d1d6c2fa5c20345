// The members of CHmPart whose bodies read the floor or the open project:
// the objects floor cannot see either, so they are defined here.

#include <cmath>

#include "document/Floor.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/CoreState.h"
#include "foundation/UserNumbers.h"
#include "objects/Parts.h"

// Without a floor, look keeps what it held. look.walls gets the address of the floor's own walls,
// so it must not be used once the floor is gone.
bool CHmPart::GetFloorLook(CHmFloor* floor, SHmFloorLook& look)
{
    if (!floor)
        return false;
    look.wallsColor = floor->m_nWallsColor;
    look.wallsContour = floor->m_nWallsContour;
    look.walls = &floor->m_Walls;
    return true;
}

int CHmPart::GetCaptionAreaUnit(int unit)
{
    return CHmProject::GetStatisticalUnitForUnit(unit);
}

// With no core or no open project, font stays untouched and the caller has to supply another one.
bool CHmPart::GetProjectCaptionFont(CHmFont& font)
{
    CHmCoreState* core = HM_FindCoreState();
    if (!core || !core->m_pProject)
        return false;
    font = core->m_bPrinting ? core->m_pProject->m_CaptionPrintFont : core->m_pProject->m_CaptionFont;
    return true;
}

// A label with a caption shows that caption and nothing else. Every other object goes on to type,
// size or angle, height, layer and link.
CHmString CHmPart::GetToolTipText(CHmFloor* floor) const
{
    CHmString tip;
    if (m_nType == HM_PT_LABEL)
    {
        if (!m_sCaption.IsEmpty())
            return m_sCaption;
        if (!m_sCustomID.IsEmpty())
            tip = m_sCustomID + "\n";
    }
    else
    {
        tip = m_sCaption;
        // Caption "Sofa" with ID "A1" gives "Sofa", "A1" and the type on three lines; with both
        // empty the type comes first, with no blank line above it.
        if (!m_sCustomID.IsEmpty())
            tip += tip.IsEmpty() ? m_sCustomID : "\n" + m_sCustomID;
        if (!tip.IsEmpty())
            tip += "\n";
    }
    tip += TypeLocalNameFromID(m_nType, m_nLibObjID) + "; ";
    const bool in3D = HasCap(HM_CAP_SHOWN_IN_3D);
    if (m_nType == HM_PT_ANGLE)
    {
        CHmString a;
        a.sprintf("%d\xC2\xB0", static_cast<int>(std::round(m_dAngle)));
        tip += a;
    }
    else
    {
        // Rounds to two decimals before formatting: 12.346 becomes floor(1235.1) / 100 = 12.35.
        auto r2 = [](double v) { return std::floor(v * 100.0 + 0.5) / 100.0; };
        tip += HM_DblFormat(r2(m_dWidth), eHmDblInchesGlyphs, true) + " \xC3\x97 " +
               HM_DblFormat(r2(m_dHeight), eHmDblInchesGlyphs, true);
        if (in3D)
            tip += " \xC3\x97 " + HM_DblFormat(r2(m_dZHeight), eHmDblInchesGlyphs, true);
    }
    if (m_dPosZ != 0.0 && in3D)
        tip += "; z: " + HM_DblFormat(m_dPosZ, eHmDblInchesGlyphs, true);
    if (floor && floor->m_Layers.GetLayerCount() > 1)
    {
        const CHmString name = floor->m_Layers.GetLayerName(m_nLayer);
        const CHmString layer = HM_GetLoc()->LocalizeMessage(56, "Layer");
        tip += "\n";
        // A name that already begins with the localized word for layer is not given it twice:
        // "Layer 2" stays, "Kitchen" becomes "Layer: Kitchen".
        if (name.IsEmpty())
            tip += HM_GetLoc()->LocalizeMessage(57, "General Layer");
        else if (name.StartsWith(layer))
            tip += name;
        else
            tip += layer + ": " + name;
    }
    if (!m_sFileLink.IsEmpty())
    {
        const int section = HM_GetLoc()->GetDlgIndex("ObjectPropertiesDlg");
        tip += "\n" + HM_GetLoc()->LocalizeDlgString(section, 27, "Link:") + " " + m_sFileLink;
    }
    return tip;
}
