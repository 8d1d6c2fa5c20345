/*
 * Hands the wall editor its project and floor plan, which it stores, and answers queries about its
 * modified state, its localized name and its clipboard section name.
 */
#include "editors/WallEditor.h"

#include "foundation/ALocalize.h"

CHmWallEditor::CHmWallEditor() = default;

void CHmWallEditor::SetProject(CHmProject* project, CHmFloorPlan* plan)
{
    m_pProject = project;
    m_pFloorPlan = plan;
}

bool CHmWallEditor::IsModified(bool* unsaved)
{
    if (unsaved)
        *unsaved = m_bUnsavedChanges;
    return m_bModified;
}

CHmString CHmWallEditor::GetEditorLocalizedName()
{
    return HM_GetLoc()->LocalizeMessage(98, "Wall Editor");
}

CHmString CHmWallEditor::GetClipboardSectionName()
{
    return CHmString("Vellomar Wall Editor");
}
