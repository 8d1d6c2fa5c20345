#include "editors/AnnotationsEditor.h"

#include "foundation/ALocalize.h"

CHmAnnotationsEditor::CHmAnnotationsEditor()
{
    m_bCoreHandlesInput = false;
}

bool CHmAnnotationsEditor::Activate()
{
    if (IHmSpecialEditor::Activate())
        return true;
    BeginEditing();
    return true;
}

bool CHmAnnotationsEditor::Deactivate(bool cancel)
{
    return EndEditing(cancel, true);
}

bool CHmAnnotationsEditor::WriteStateToProject(CHmProject* target)
{
    return WriteLiveProjectTo(target);
}

CHmString CHmAnnotationsEditor::GetEditorLocalizedName()
{
    return HM_GetLoc()->LocalizeMessage(202, "Annotations Editor");
}
