#include "editors/AttachmentEditor.h"

#include "foundation/ALocalize.h"

CHmAttachmentEditor::CHmAttachmentEditor()
{
    m_bCoreHandlesInput = false;
}

bool CHmAttachmentEditor::Activate()
{
    if (IHmSpecialEditor::Activate())
        return true;
    BeginEditing();
    return true;
}

bool CHmAttachmentEditor::Deactivate(bool cancel)
{
    return EndEditing(cancel, true);
}

bool CHmAttachmentEditor::WriteStateToProject(CHmProject* target)
{
    return WriteLiveProjectTo(target);
}

CHmString CHmAttachmentEditor::GetEditorLocalizedName()
{
    return HM_GetLoc()->LocalizeDlgString(CHmLocalize::eMainMenu, 94, "Attachments");
}
