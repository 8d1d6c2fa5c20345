// The editors' base steps that reach the core: activation makes the editor
// the core's active one, deactivation clears it, and undo rebuilds the core's
// rooms.

#include "app/AppCore.h"

#include "document/UndoManager.h"
#include "document/VEProject.h"
#include "editors/SpecialEditorInterface.h"
#include "editors/WallEditor.h"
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

// The wall editor edits whatever project SetProject gave it (the New Room
// dialog's preview too), but its backup and its cancellation are always the
// core's project.
bool CHmWallEditor::Activate(bool copyBackup, bool newRoomMode)
{
    CHmProject* project = m_pProject;
    if (IHmSpecialEditor::Activate())
        return true;
    CHmAppCore* core = HM_GetCore();
    if (project)
        m_pProject = project;
    m_bNewRoomMode = newRoomMode;
    if (copyBackup && core->m_pProject)
        core->m_pProject->CopyTo(&m_BackupProject);
    if (newRoomMode || !m_pProject)
        return true;
    delete m_pUndoManager;
    m_pUndoManager = new CHmUndoManager(m_pProject);
    m_pUndoManager->SetUndoLimit(40);
    return true;
}

bool CHmWallEditor::Deactivate(bool cancel)
{
    if (IHmSpecialEditor::Deactivate(cancel))
        return true;
    CHmProject* coreProject = HM_GetCore()->m_pProject;
    if (cancel)
    {
        if (coreProject)
        {
            m_BackupProject.m_sComments = coreProject->m_sComments;
            m_BackupProject.CopyTo(coreProject);
        }
    }
    else if (m_pProject)
        WriteStateToProject(m_pProject);
    delete m_pUndoManager;
    m_pUndoManager = nullptr;
    m_pProject = nullptr;
    return true;
}
