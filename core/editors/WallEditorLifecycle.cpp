#include "editors/WallEditor.h"

#include "foundation/ALocalize.h"

void CHmWallEditor::SetProject(CHmProject* project, CHmFloorPlan* plan)
{
    m_pProject = project;
    m_pFloorPlan = plan;
}

bool CHmWallEditor::WriteStateToProject(CHmProject* target)
{
    return WriteLiveProjectTo(target);
}

CHmString CHmWallEditor::GetEditorLocalizedName()
{
    return HM_GetLoc()->LocalizeMessage(98, "Wall Editor");
}

CHmString CHmWallEditor::GetClipboardSectionName()
{
    return CHmString("Vellomar Wall Editor");
}
