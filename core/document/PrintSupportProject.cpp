/*
 * Supplies plain values read out of projects, from two sources: the project the core holds, looked
 * up afresh on each call, and a layout file loaded into a local project that ends with the call.
 * Results are copied into the caller's struct, so they do not point back into a project.
 */
#include "document/PrintSupportProject.h"

#include "foundation/CoreState.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "objects/Parts.h"

namespace {

const CHmProject* LiveProject()
{
    const CHmCoreState* core = HM_GetCoreState();
    return core ? core->m_pProject : nullptr;
}

} // namespace

bool HM_GetPrintProjectInfo(SHmPrintProjectInfo& info)
{
    // Clearing first means a call without a project leaves defaults, not the values of an earlier
    // call.
    info = SHmPrintProjectInfo();
    const CHmProject* project = LiveProject();
    if (!project)
        return false;
    info.m_dTotalWidth = project->GetTotalWidth();
    info.m_dTotalHeight = project->GetTotalHeight();
    info.m_dMarginLeft = project->m_Margins.left;
    info.m_dMarginTop = project->m_Margins.top;
    info.m_sTitleFont = project->m_sPrintTitleFont;
    info.m_sNotesFont = project->m_sPrintNotesFont;
    info.m_sComment = project->m_sComments;
    return true;
}

int HM_PrintProjectUnit()
{
    const CHmProject* project = LiveProject();
    return project ? project->m_nUnit : 1;
}

bool HM_ReadLayoutPageArea(const CHmString& layoutFile, SHmPageAreaInfo& info)
{
    CHmProject layout;
    layout.m_bReportErrors = false;
    CHmMissingFileList missing;
    bool found = false;
    if (layout.LoadFromFile(layoutFile, &missing, nullptr, false, CHmProject::kLoadNoVersionMessage))
    {
        const CHmFloor* floor = layout.GetFloor();
        // A null floor gives no rounds at all, and found stops the search at the first match in
        // slot order.
        for (int i = 0; floor && i < floor->GetPartCount() && !found; ++i)
        {
            const CHmPart* part = floor->SafeGetPart(i);
            if (!part || !part->m_bUsed || part->m_nType != HM_PT_PAGEAREA)
                continue;
            // info is written only on a match; when the result is false the caller's values stay
            // as they were.
            info.m_nUnit = layout.m_nUnit;
            info.m_dPlanWidth = layout.m_dWidth;
            info.m_dPlanHeight = layout.m_dHeight;
            info.m_dX = part->m_dPosX;
            info.m_dY = part->m_dPosY;
            info.m_dWidth = part->m_dWidth;
            info.m_dHeight = part->m_dHeight;
            found = true;
        }
    }
    // Reached after a failed load too, as nothing above returns early.
    layout.RemoveTempFiles();
    return found;
}
