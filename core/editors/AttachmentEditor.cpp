#include "editors/AttachmentEditor.h"

#include <algorithm>

#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/CommandCodes.h"

CHmAttachmentEditor::CHmAttachmentEditor()
{
    m_bCoreHandlesInput = false;
}

CHmString CHmAttachmentEditor::BuildDefaultCaption()
{
    const CHmLocalize* loc = HM_GetLoc();
    return CHmString("<") +
           loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::ePartsListDlg], 2, CHmString("Caption")) +
           CHmString(">");
}

bool CHmAttachmentEditor::IsValidIndex(int index) const
{
    return m_pProject && index >= 0 && index < static_cast<int>(m_pProject->m_Attachments.m_Items.size());
}

// The editor keeps no backup project and no undo history of its own: the
// attachments are all it changes, and their copy is enough to cancel.
bool CHmAttachmentEditor::Activate()
{
    if (IHmSpecialEditor::Activate())
        return true;
    m_nDragItem = -1;
    m_bDragMoved = false;
    m_nSelectedItem = -1;
    m_nMouseOperation = MouseOp_None;
    m_sDefaultCaption = BuildDefaultCaption();
    if (m_pProject)
        m_SavedAttachments = m_pProject->m_Attachments;
    g_pAppHelper->AttachmentRefillList(m_pProject);
    return true;
}

bool CHmAttachmentEditor::Deactivate(bool cancel)
{
    if (IHmSpecialEditor::Deactivate(cancel))
        return true;
    if (cancel && m_pProject)
        m_pProject->m_Attachments = m_SavedAttachments;
    m_SavedAttachments.Reset();
    m_nDragItem = -1;
    m_nSelectedItem = -1;
    m_nMouseOperation = MouseOp_None;
    m_pProject = nullptr;
    return true;
}

bool CHmAttachmentEditor::WriteStateToProject(CHmProject* target)
{
    return WriteLiveProjectTo(target);
}

CHmString CHmAttachmentEditor::GetEditorLocalizedName()
{
    return HM_GetLoc()->LocalizeDlgString(HM_GetLoc()->m_nSectionIdx[CHmLocalize::eMainMenu], 94, "Attachments");
}

bool CHmAttachmentEditor::IsMainToolbarButtonVisible(EHmMainToolbarButtonCode code)
{
    switch (code)
    {
    case HmCmd_AcceptAndClose:
    case HmCmd_DiscardAndClose:
    case HmCmd_BestFit:
    case HmCmd_ZoomIn:
    case HmCmd_ZoomOut:
    case HmCmd_AddAttachment:
    case HmCmd_Remove:
        return true;
    default:
        return false;
    }
}

// Adding is carried out by the main window, which opens the panel's file
// dialog while this editor is active.
bool CHmAttachmentEditor::OnMainToolbarButtonAction(EHmMainToolbarButtonCode code)
{
    if (code != HmCmd_Remove)
        return false;
    OnAttachmentRemove();
    return true;
}

void CHmAttachmentEditor::OnAttachmentAdd(const CHmString& path)
{
    if (!m_pProject)
        return;
    CHmAttachments::CHmAttachItem item;
    item.m_nFloor = m_pProject->m_nCurrentFloor;
    item.m_sFile = m_pProject->AddFileToProject(path);
    auto& items = m_pProject->m_Attachments.m_Items;
    if (g_pAppHelper->AttachmentAddFileToView(item.m_sFile, item.m_sName, static_cast<int>(items.size())))
        items.push_back(item);
    // The stored copy stays even when the panel refused the file.
    m_bModified = true;
}

void CHmAttachmentEditor::OnAttachmentViewEdited(int index, CHmString& text)
{
    if (text.IsEmpty())
        text = m_sDefaultCaption;
    if (text == m_sDefaultCaption || !IsValidIndex(index))
        return;
    CHmString& name = m_pProject->m_Attachments.m_Items[static_cast<size_t>(index)].m_sName;
    if (name == text)
        return;
    name = text;
    // A rename accepted with the editor must reach the saved project too.
    m_bModified = true;
}

void CHmAttachmentEditor::OnAttachmentViewSelectionChanged(int index)
{
    m_nSelectedItem = index;
    g_pAppHelper->DrawRoom(nullptr);
}

void CHmAttachmentEditor::OnAttachmentViewDragDrop(int from, int to, bool after)
{
    if (!m_pProject)
        return;
    auto& items = m_pProject->m_Attachments.m_Items;
    const int count = static_cast<int>(items.size());
    if (to == -1)
        to = count - 1;
    if (!IsValidIndex(from) || !IsValidIndex(to))
        return;
    const auto at = [&items](int i) { return items.begin() + i; };
    if (to < from)
    {
        if (after && ++to == from)
            return;
        std::rotate(at(to), at(from), at(from + 1));
    }
    else
    {
        // Dropped onto or just after itself: nothing moves.
        if (!after && from >= --to)
            return;
        if (from == to)
            return;
        std::rotate(at(from), at(from + 1), at(to + 1));
    }
    g_pAppHelper->AttachmentRefillList(m_pProject);
    m_bModified = true;
}

void CHmAttachmentEditor::OnAttachmentRemove()
{
    if (!IsValidIndex(m_nSelectedItem))
        return;
    auto& items = m_pProject->m_Attachments.m_Items;
    items.erase(items.begin() + m_nSelectedItem);
    // The rows are rebuilt without a selection; the index would now name
    // the attachment after the removed one.
    m_nSelectedItem = -1;
    g_pAppHelper->AttachmentRefillList(m_pProject);
    g_pAppHelper->DrawRoom(nullptr);
    m_bModified = true;
}
