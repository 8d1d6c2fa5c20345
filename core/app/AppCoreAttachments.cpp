// The attachment editor's operations that need the plan view's zoom and
// margins, which belong to the core.

#include "app/AppCore.h"

#include "document/VEProject.h"
#include "editors/AttachmentEditor.h"

void CHmAttachmentEditor::OnObrDragDrop(double x, double y)
{
    CHmAppCore* core = HM_GetCore();
    if (!IsValidIndex(m_nSelectedItem) || !core->IsMousePosInProject(x, y))
        return;
    CHmAttachments::CHmAttachItem& item = m_pProject->m_Attachments.m_Items[static_cast<size_t>(m_nSelectedItem)];
    m_nDragItem = m_nSelectedItem;
    m_nMouseOperation = MouseOp_Move;
    item.m_nFloor = m_pProject->m_nCurrentFloor;
    item.m_Position = CHmDPoint((x - core->m_nLeftMarginPix) / core->m_dZoom, (y - core->m_nTopMarginPix) / core->m_dZoom);
    // Pinning changes what is saved, so an accepted editor must report it.
    m_bModified = true;
    g_pAppHelper->DrawRoom(nullptr);
}
