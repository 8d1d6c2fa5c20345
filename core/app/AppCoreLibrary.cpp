// The object library as the core sees it: names of library objects, pages,
// and turning a library object into an object of the plan.

#include "app/AppCore.h"

#include <cmath>

#include "document/VEProject.h"
#include "foundation/Options.h"
#include "foundation/Units.h"
#include "foundation/UserNumbers.h"
#include "walls/PartTypeNames.h"

namespace
{
constexpr unsigned kUserPageBit = 1u;
constexpr unsigned kNamedPageBit = 0x40000000u;
constexpr unsigned kBasicPageBit = 2u;

double UnitCentimetres(int unit)
{
    return CHmUnits::GetUnitCal(unit >= 0 && unit < CHmUnits::kUnitCount ? unit : 1);
}
} // namespace

CHmString CHmAppCore::GetLibObjName(int libId) const
{
    if (libId < 0 || libId >= static_cast<int>(m_LibLocNames.size()))
        return CHmString();
    return m_LibLocNames[static_cast<size_t>(libId)].m_sName;
}

int CHmAppCore::GetLibIDFromName(const CHmString& uniqueName, int* pageIndex)
{
    for (size_t i = 0; i < m_LibraryPages.size(); ++i)
    {
        if (m_LibraryPages[i].GetUniqueName() == uniqueName)
        {
            if (pageIndex)
                *pageIndex = static_cast<int>(i);
            return m_LibraryPages[i].GetID();
        }
    }
    m_LibraryPages.emplace_back(uniqueName, true);
    if (pageIndex)
        *pageIndex = static_cast<int>(m_LibraryPages.size()) - 1;
    return m_LibraryPages.back().GetID();
}

CHmString CHmAppCore::LibGetPartViewCaption(const CHmPart* part, bool withSize, bool precise) const
{
    if (!part)
        return CHmString("Error");
    CHmString text = part->m_sCaption;
    if (text.IsEmpty())
        text = CHmPart::TypeLocalNameFromID(part->m_nType, part->m_nLibObjID);
    if (!withSize)
        return text;
    const double u = UnitCentimetres(m_pProject ? m_pProject->m_nUnit : 1);
    const double w = part->m_dWidth / u;
    const double h = part->m_dHeight / u;
    if (!precise)
        return text + "; " + CHmString(std::ceil(w)) + "\xC3\x97" + CHmString(std::ceil(h));
    const double pw = std::ceil(w * 100.0) / 100.0;
    const double ph = std::ceil(h * 100.0) / 100.0;
    return text + "; " + HM_DblFormat(pw, static_cast<EHmDblFormat>(3), true, -1) + " \xC3\x97 " +
           HM_DblFormat(ph, static_cast<EHmDblFormat>(3), true, -1);
}

void CHmAppCore::LibConvertPartToProject(CHmPart& part, int unit, double baseZoom, bool showUserCaptions)
{
    const unsigned mask = part.m_nLibraryMask;
    const bool own = mask == kUserPageBit || mask == kNamedPageBit;
    if (part.m_nLibObjID <= 799 && (own || part.m_nType == HM_PT_COMPLEX))
    {
        if (!showUserCaptions)
            part.m_clTextColor = (part.m_clTextColor & 0x00FFFFFFu) | HM_COLOR_NONE_MASK;
    }
    else if (part.m_nType != HM_PT_LABEL)
        part.m_sCaption.Clear();
    if (part.m_nType != HM_PT_LABEL)
    {
        if (part.m_nType == HM_PT_MEASLINE || part.m_nType == HM_PT_ANGLE)
            part.m_sCaption = "~";
        else if (part.m_nType == HM_PT_ENERGYLABEL)
            part.m_sCaption = "A;<B;C;D;E;F;G";
    }

    const double u = UnitCentimetres(unit);
    if (mask & kBasicPageBit)
    {
        const double z = baseZoom > 0.0 ? baseZoom : 1.0;
        part.m_dWidth /= z;
        part.m_dHeight /= z;
        part.m_dZHeight /= z;
        part.m_dPosZ /= z;
        part.m_dThickness /= z;
    }
    else if (own || u > 10.0)
    {
        part.Scale(1.0 / u, 1.0 / u, 1.0 / u, true);
        if (part.m_dWidth <= 0.0)
            part.m_dWidth = 1.0;
        if (part.m_dHeight <= 0.0)
            part.m_dHeight = 1.0;
    }
    else
    {
        for (double* v : {&part.m_dWidth, &part.m_dHeight, &part.m_dZHeight, &part.m_dPosZ, &part.m_dThickness})
            // Rounded up, but a quotient that is whole up to the last bits of
            // the division stays whole.
            *v = std::ceil(*v / u - 1e-9);
    }
}

CHmLibraryPage* CHmAppCore::FindLibPartPage(unsigned pageBit, const CHmString& localName)
{
    for (CHmLibraryPage& page : m_LibraryPages)
        if ((1u << (page.GetID() & 31)) == pageBit && page.m_sName == localName)
            return &page;
    return nullptr;
}

CHmString CHmAppCore::GetLibObjWrlFile(int /*libId*/) const
{
    return CHmString();
}

double CHmAppCore::GetLibObjZHeight(int /*libId*/) const
{
    return -1.0;
}

CHmString CHmAppCore::LibFindTextureFileTitle(const CHmString& /*title*/) const
{
    return CHmString();
}
