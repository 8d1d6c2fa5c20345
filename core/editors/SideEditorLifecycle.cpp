// The side editor's activation on the framework's default behaviour; the
// side view's own conversion of the selection joins it.

#include "document/Floor.h"
#include "document/VEProject.h"
#include "editors/SideEditor.h"
#include "foundation/ALocalize.h"
#include "foundation/CoreState.h"
#include "objects/Parts.h"

bool CHmSideEditor::SideEditPossible()
{
    // Until the side view's own rules join: any selected object will do.
    const CHmCoreState* core = HM_FindCoreState();
    const CHmFloor* floor = core && core->m_pProject ? core->m_pProject->GetFloor() : nullptr;
    if (!floor)
        return false;
    for (int i = 0; i < floor->GetPartCount(); ++i)
    {
        const CHmPart* part = floor->SafeGetPart(i);
        if (part && part->m_bUsed && part->m_bSelected)
            return true;
    }
    return false;
}

bool CHmSideEditor::Activate(int side)
{
    if (IHmSpecialEditor::Activate())
        return true;
    m_nSide = side;
    BeginEditing();
    return true;
}

bool CHmSideEditor::Deactivate(bool cancel)
{
    return EndEditing(cancel, true);
}

bool CHmSideEditor::WriteStateToProject(CHmProject* target)
{
    return WriteLiveProjectTo(target);
}

CHmString CHmSideEditor::GetEditorLocalizedName()
{
    return HM_GetLoc()->LocalizeMessage(99, "Side Editor");
}
