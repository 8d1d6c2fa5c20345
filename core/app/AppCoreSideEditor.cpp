// The side editor's steps that need the core: the user axes of the side
// shown, the far-to-near order of the elevation, the core's pointer state,
// and closing through the core's switch so that an accepted side view
// becomes one undo step of the core.

#include "app/AppCore.h"

#include "document/Floor.h"
#include "document/VEProject.h"
#include "editors/SideEditor.h"

void CHmSideEditor::SetCoreUserAxes(int side)
{
    // x, y and depth axis codes; a negative code runs against the plan axis.
    static const int kAxes[4][3] = {{-1, -3, -2}, {2, -3, -1}, {1, -3, 2}, {-2, -3, 1}};
    CHmAppCore* core = HM_GetCore();
    if (side < 0 || side > 3)
    {
        core->m_nUserAxisX = 1;
        core->m_nUserAxisY = 2;
        core->m_nUserAxisDepth = 3;
        return;
    }
    core->m_nUserAxisX = kAxes[side][0];
    core->m_nUserAxisY = kAxes[side][1];
    core->m_nUserAxisDepth = kAxes[side][2];
}

void CHmSideEditor::OrderFarToNearAndDeselect()
{
    CHmAppCore* core = HM_GetCore();
    core->ZOrderOrderbyZposition(false);
    // The copies came in selected without the core's selection knowing.
    if (CHmFloor* floor = core->m_pProject ? core->m_pProject->GetFloor() : nullptr)
        for (CHmPart& part : floor->m_Parts)
            part.m_bSelected = false;
    core->m_nFirstSelected = -1;
    core->ClearSelection(true);
    core->OnSelectionChange();
}

bool CHmSideEditor::CoreIsIdle()
{
    return HM_GetCore()->m_nInterActionState == HmInterAction_None;
}

void CHmSideEditor::CloseThroughCore(bool discard)
{
    HM_GetCore()->ActivateSideEditor(false, discard, 0);
}

bool CHmAppCore::SideEditorObjectsInPlanTerms(bool plan)
{
    if (!IsSideEditorActive())
        return false;
    if (plan)
        m_pSideEditor->DecodeAllPartCoordinates(false, true);
    else
        m_pSideEditor->SwitchAllPartCoordinates(false, true);
    return true;
}

void CHmAppCore::SideEditorRecoverSubParts(CHmPart* copy) const
{
    if (IsSideEditorActive())
        m_pSideEditor->RecoverOriginalSubParts(copy);
}
