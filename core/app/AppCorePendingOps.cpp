// The smallest working forms of operations that the plan input calls and
// whose full bodies belong to the command dispatch, the object editing and
// the side editor. Each one here does only what the input relies on; the
// full ones replace these functions when they join.

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "editors/SpecialEditorInterface.h"

bool CHmAppCore::DoMainToolbarButtonAction(EHmMainToolbarButtonCode code, int)
{
    if (m_pActiveEditor && m_pActiveEditor->OnMainToolbarButtonAction(code))
        return true;
    return false;
}

void CHmAppCore::SetHomeScreenEditPicker(int widget, int item)
{
    m_nHomePickerWidget = widget;
    m_nHomePickerItem = item;
}

// Area labels join with the layers and area labels; until then closing the
// wall editor leaves the labels as they are.
void CHmAppCore::UpdateAreaLabels() {}
