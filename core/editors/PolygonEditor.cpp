#include "editors/PolygonEditor.h"

#include "foundation/ALocalize.h"

CHmPolygonEditor::CHmPolygonEditor() = default;

bool CHmPolygonEditor::Activate(int index, CHmPart* newObject)
{
    if (IHmSpecialEditor::Activate())
        return true;
    m_nEditedPart = newObject ? -1 : index;
    m_pTempPart = newObject;
    BeginEditing();
    return true;
}

bool CHmPolygonEditor::Deactivate(bool cancel)
{
    return EndEditing(cancel, true);
}

bool CHmPolygonEditor::WriteStateToProject(CHmProject* target)
{
    return WriteLiveProjectTo(target);
}

CHmString CHmPolygonEditor::GetEditorLocalizedName()
{
    return HM_GetLoc()->LocalizeMessage(126, "Polygon Editor");
}
