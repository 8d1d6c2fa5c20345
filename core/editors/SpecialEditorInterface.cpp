#include "editors/SpecialEditorInterface.h"

#include "document/UndoManager.h"
#include "foundation/ALocalize.h"

// Activate, Deactivate and MakeUndo/MakeRedo reach the core's state and live
// with the core (app/AppCoreEditors.cpp).

IHmSpecialEditor::~IHmSpecialEditor()
{
    delete m_pUndoManager;
}

bool IHmSpecialEditor::OnMainToolbarButtonAction(EHmMainToolbarButtonCode)
{
    return false;
}

bool IHmSpecialEditor::IsMainToolbarButtonVisible(EHmMainToolbarButtonCode)
{
    return false;
}

bool IHmSpecialEditor::IsContextToolbarButtonVisible(EHmMainToolbarButtonCode, bool& useCoreRule)
{
    useCoreRule = true;
    return false;
}

bool IHmSpecialEditor::GetMainToolbarButtonHint(EHmMainToolbarButtonCode, CHmString&, bool)
{
    return false;
}

bool IHmSpecialEditor::GetMainToolbarButtonShortcut(EHmMainToolbarButtonCode, unsigned&, EHmKey&)
{
    return false;
}

bool IHmSpecialEditor::OnMouseMove(unsigned, double, double, EHmEventSource, bool& showHover)
{
    showHover = true;
    return !m_bCoreHandlesInput;
}

bool IHmSpecialEditor::OnMouseDown(EHmMouseButton, unsigned, double, double, EHmEventSource, bool& letCore)
{
    letCore = true;
    return !m_bCoreHandlesInput;
}

bool IHmSpecialEditor::OnMouseUp(EHmMouseButton, unsigned, double, double, EHmEventSource)
{
    return !m_bCoreHandlesInput;
}

bool IHmSpecialEditor::OnDblClick(double, double)
{
    return !m_bCoreHandlesInput;
}

EHmMouseCursor IHmSpecialEditor::GetMouseCursor(unsigned, double, double)
{
    return static_cast<EHmMouseCursor>(2 - (m_bCoreHandlesInput ? 1 : 0));
}

bool IHmSpecialEditor::OnKeyDown(EHmKey, unsigned)
{
    return !m_bCoreHandlesInput;
}

bool IHmSpecialEditor::OnKeyPress(char&)
{
    return !m_bCoreHandlesInput;
}

bool IHmSpecialEditor::OnKeyUp(EHmKey, unsigned)
{
    return !m_bCoreHandlesInput;
}

bool IHmSpecialEditor::OnKeyArrowsPressed(EHmKey, unsigned)
{
    return !m_bCoreHandlesInput;
}

void IHmSpecialEditor::OnDraw(CHmDC*, double, int, int) {}

void IHmSpecialEditor::OnDrawBackground(CHmDC*, double, int, int, const HmRECT*, int, EHmBackgroundDrawStage) {}

bool IHmSpecialEditor::OnRectSelect(HmRECT*)
{
    return !m_bCoreHandlesInput;
}

bool IHmSpecialEditor::OnInterActionFinish(bool)
{
    return false;
}

void IHmSpecialEditor::OnZoomChanged() {}

bool IHmSpecialEditor::OnContextEditCopy(CHmString&)
{
    return false;
}

bool IHmSpecialEditor::OnContextEditCut(CHmString&)
{
    return false;
}

bool IHmSpecialEditor::OnContextEditPaste(const CHmString&)
{
    return false;
}

bool IHmSpecialEditor::CanUndo()
{
    return m_pUndoManager && m_pUndoManager->CanUndo();
}

bool IHmSpecialEditor::CanRedo()
{
    return m_pUndoManager && m_pUndoManager->CanRedo();
}

void IHmSpecialEditor::CatchUndoStep(bool nextStep)
{
    if (m_bCatchUndoStep && m_pUndoManager && m_pProject)
        m_pUndoManager->AddToUndoList(m_pProject);
    m_bCatchUndoStep = nextStep;
    m_nArrowUndoItem = -1;
    m_bModified = true;
    g_pAppHelper->EnableUndoButtons();
}

void IHmSpecialEditor::SetProjectSaved(bool saved)
{
    m_bProjectSaved = saved;
}

bool IHmSpecialEditor::CanSaveProjectWhileEditing()
{
    return false;
}

bool IHmSpecialEditor::WasProjectSavedWhileEditing()
{
    return m_bProjectSaved;
}

bool IHmSpecialEditor::IsActive()
{
    return m_bActive;
}

bool IHmSpecialEditor::IsModified(bool* unsaved)
{
    if (unsaved)
        *unsaved = m_bModified;
    return m_bModified;
}

bool IHmSpecialEditor::QueryCanClose()
{
    if (!IsModified(nullptr))
        return true;
    const CHmString caption = GetEditorLocalizedName() + " - " + HM_GetLoc()->LocalizeMessage(33, "Warning");
    const int answer = g_pAppHelper->MsgBox(
        HM_GetLoc()->LocalizeMessage(105, "Project was modified. Do you really want to lose all changes?"), caption,
        HM_MB_YES | HM_MB_NO | HM_MB_ICONWARNING, nullptr, HmMsgButton_No, HmMsgButton_Yes);
    // Only Yes loses the changes: a box closed without an answer keeps them.
    return answer == HM_MSG_YES;
}

CHmProject* IHmSpecialEditor::GetOriginalProject()
{
    return &m_BackupProject;
}

CHmString IHmSpecialEditor::GetEditorLocalizedName()
{
    return CHmString();
}

CHmString IHmSpecialEditor::GetClipboardSectionName()
{
    return CHmString();
}
