// The editors' base steps that reach the core: activation makes the editor
// the core's active one, deactivation clears it, and undo rebuilds the core's
// rooms.

#include "app/AppCore.h"

#include "document/UndoManager.h"
#include "document/VEProject.h"
#include "editors/SpecialEditorInterface.h"
#include "walls/FloorPlan.h"

bool IHmSpecialEditor::Activate()
{
    if (m_bActive)
        return true;
    m_bCatchUndoStep = true;
    m_nArrowUndoItem = -1;
    m_bActive = true;
    m_bModified = false;
    m_bProjectSaved = false;
    CHmAppCore* core = HM_GetCore();
    m_pProject = core->m_pProject;
    core->m_pActiveEditor = this;
    return false;
}

bool IHmSpecialEditor::Deactivate(bool /*cancel*/)
{
    if (!m_bActive)
        return true;
    m_bActive = false;
    if (g_pAppCore && g_pAppCore->m_pActiveEditor == this)
        g_pAppCore->m_pActiveEditor = nullptr;
    return false;
}

// Escape leaves an editor that reads no keys of its own as Discard does,
// unless the core is in the middle of an interaction that Escape ends.
bool IHmSpecialEditor::OnKeyDown(EHmKey key, unsigned flags)
{
    if (key == HmKey_Escape && flags == 0 && m_bActive && g_pAppCore && g_pAppCore->m_pActiveEditor == this &&
        g_pAppCore->m_nInterActionState == HmInterAction_None && !g_pAppCore->m_bDragMoved)
    {
        g_pAppCore->DoMainToolbarButtonAction(static_cast<EHmMainToolbarButtonCode>(16), 0);
        return true;
    }
    return !m_bCoreHandlesInput;
}

static bool HmEditorStep(IHmSpecialEditor& editor, bool undo)
{
    if (!editor.m_pUndoManager || !editor.m_pProject)
        return false;
    CHmProject* live = editor.m_pProject;
    CHmProject* snap = undo ? editor.m_pUndoManager->MakeUndo(live) : editor.m_pUndoManager->MakeRedo();
    if (!snap)
        return false;
    editor.m_bCatchUndoStep = true;
    const bool sizeChanged = HM_TotalSizeDiffers(*snap, *live);
    HM_TakeRestoredState(snap, live);
    CHmAppCore* core = HM_GetCore();
    if (core->m_pFloorPlan)
        core->m_pFloorPlan->CreatePlan(live->GetFloor(), live->m_nUnit);
    g_pAppHelper->EnableUndoButtons();
    return sizeChanged;
}

bool IHmSpecialEditor::MakeUndo()
{
    return HmEditorStep(*this, true);
}

bool IHmSpecialEditor::MakeRedo()
{
    return HmEditorStep(*this, false);
}
