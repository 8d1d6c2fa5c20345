#include "graphics/GroupColors.h"

// The merger's result goes into an object of the open floor; this half lives
// with the document because it reaches floors and objects.

#include "document/Floor.h"
#include "document/VEProject.h"
#include "foundation/CoreState.h"
#include "objects/Parts.h"

namespace
{

bool InRange(int index, size_t size)
{
    return index >= 0 && (size_t)index < size;
}

} // namespace

void CHmGroupColorMerger::ApplyResultToPart()
{
    if (m_nPartIndex < 0)
        return;
    CHmProject* project = HM_GetCoreState()->m_pProject;
    CHmFloor* floor = project ? project->GetFloor() : nullptr;
    CHmPart* part = floor ? floor->SafeGetPart(m_nPartIndex) : nullptr;
    if (!part)
        return;
    if (InRange(m_nChosenLineColor, m_LineColors.size()))
        part->m_clLineColor = m_LineColors[(size_t)m_nChosenLineColor];
    if (InRange(m_nChosenFill, m_Fills.size()))
        part->m_AppearFill = m_Fills[(size_t)m_nChosenFill];
    if (InRange(m_nChosenTextColor, m_TextColors.size()))
        part->m_clTextColor = m_TextColors[(size_t)m_nChosenTextColor];
    if (InRange(m_nChosenLineStyle, m_LineStyles.size()))
        part->m_nLineStyle = m_LineStyles[(size_t)m_nChosenLineStyle];

    // The object's stored copy of its colour set follows its new values.
    part->m_clPropagatedLineColor = part->m_clLineColor;
    part->m_clPropagatedTextColor = part->m_clTextColor;
    part->m_nPropagatedEmissive = part->m_nEmissiveColor;
    part->m_clPropagatedSpecular = part->m_clMatSpecular;
    part->m_nPropagatedShininess = part->m_nMatShininess;
    part->m_PropagatedFill = part->m_AppearFill;
    part->m_nPropagatedLineStyle = part->m_nLineStyle;
    part->m_nPropagatedFillStyle = part->m_nFillStyle;
}
