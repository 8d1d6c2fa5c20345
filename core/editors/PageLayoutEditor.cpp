#include "editors/PageLayoutEditor.h"

#include "foundation/ALocalize.h"

CHmPageLayoutEditor::CHmPageLayoutEditor() = default;

bool CHmPageLayoutEditor::Activate(const CHmString& layoutFile, CHmPrintPageInfo* page)
{
    if (IHmSpecialEditor::Activate())
        return true;
    m_sLayoutFile = layoutFile;
    m_pPage = page;
    BeginEditing();
    return true;
}

bool CHmPageLayoutEditor::Deactivate(bool cancel)
{
    return EndEditing(cancel, true);
}

bool CHmPageLayoutEditor::WriteStateToProject(CHmProject* target)
{
    return WriteLiveProjectTo(target);
}

CHmString CHmPageLayoutEditor::GetEditorLocalizedName()
{
    return HM_GetLoc()->LocalizeMessage(123, "Page Layout Editor");
}
