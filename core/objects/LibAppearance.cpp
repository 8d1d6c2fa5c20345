/*
 * Gives library parts from files older than version 830 the specular colour and shininess stored
 * in g_LibAppearance under their m_nLibObjID.
 */
#include "objects/LibAppearance.h"

#include "objects/Parts.h"

std::vector<CLibAppearance> g_LibAppearance;

void HmApplyLibAppearanceToLegacyPart(int fileVersion, CHmPart& part)
{
    if (fileVersion >= 830 || part.m_nLibObjID < 1 ||
        static_cast<size_t>(part.m_nLibObjID) >= g_LibAppearance.size())
        return;
    // If either value differs from 0 and 20, both stay.
    if (part.m_clMatSpecular != 0 || part.m_nMatShininess != 20)
        return;
    const CLibAppearance& defaults = g_LibAppearance[static_cast<size_t>(part.m_nLibObjID)];
    part.m_clMatSpecular = static_cast<uint32_t>(defaults.m_nSpecularColor);
    part.m_nMatShininess = defaults.m_nShininess;
}
