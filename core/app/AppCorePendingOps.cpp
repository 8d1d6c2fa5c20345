// The smallest working forms of operations that the plan input calls and
// whose full bodies belong to the command dispatch, the object editing and
// the side editor. Each one here does only what the input relies on; the
// full ones replace these functions when they join.

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "editors/SpecialEditorInterface.h"

void CHmAppCore::ActivateFormatPainter(bool activate, bool repeat)
{
    if (activate)
        m_nInterActionState = repeat ? HmInterAction_FormatPainterRepeat : HmInterAction_FormatPainter;
    else if (m_nInterActionState == HmInterAction_FormatPainter ||
             m_nInterActionState == HmInterAction_FormatPainterRepeat)
        m_nInterActionState = HmInterAction_None;
}

bool CHmAppCore::DoMainToolbarButtonAction(EHmMainToolbarButtonCode code, int)
{
    if (m_pActiveEditor && m_pActiveEditor->OnMainToolbarButtonAction(code))
        return true;
    return false;
}

int CHmAppCore::GetSideEditorEditedSide() const
{
    return 0;
}
