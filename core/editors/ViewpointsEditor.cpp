#include "editors/ViewpointsEditor.h"

#include "foundation/ALocalize.h"

CHmViewpointsEditor::CHmViewpointsEditor()
{
    m_bCoreHandlesInput = false;
}

bool CHmViewpointsEditor::Activate()
{
    if (IHmSpecialEditor::Activate())
        return true;
    BeginEditing();
    return true;
}

bool CHmViewpointsEditor::Deactivate(bool cancel)
{
    return EndEditing(cancel, true);
}

bool CHmViewpointsEditor::WriteStateToProject(CHmProject* target)
{
    return WriteLiveProjectTo(target);
}

CHmString CHmViewpointsEditor::GetEditorLocalizedName()
{
    return HM_GetLoc()->LocalizeDlgString(HM_GetLoc()->m_nSectionIdx[CHmLocalize::eExplore3DDlg], 1,
                                          "Explore in 3D - Setup");
}
