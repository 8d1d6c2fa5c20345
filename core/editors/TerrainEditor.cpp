#include "editors/TerrainEditor.h"

#include "foundation/ALocalize.h"

CHmTerrainEditor::CHmTerrainEditor() = default;

bool CHmTerrainEditor::Activate()
{
    if (IHmSpecialEditor::Activate())
        return true;
    BeginEditing();
    return true;
}

bool CHmTerrainEditor::Deactivate(bool cancel)
{
    return EndEditing(cancel, true);
}

bool CHmTerrainEditor::WriteStateToProject(CHmProject* target)
{
    return WriteLiveProjectTo(target);
}

CHmString CHmTerrainEditor::GetEditorLocalizedName()
{
    return HM_GetLoc()->LocalizeMessage(189, "Terrain Editor");
}

CHmString CHmTerrainEditor::GetClipboardSectionName()
{
    return CHmString("Vellomar Terrain Editor");
}
