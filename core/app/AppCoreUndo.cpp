// Undo and redo of the plan view: whole-project snapshots, one per user
// action; a drag or a run of nudges passes false while it lasts and so forms
// one step.

#include "app/AppCore.h"

#include <cmath>

#include "document/UndoManager.h"
#include "document/VEProject.h"
#include "editors/SpecialEditorInterface.h"
#include "foundation/Options.h"
#include "walls/FloorPlan.h"

// Must be called before the change, since it stores the project as it stands. The argument rules
// the next call, not this one: after a normal edit, the calls false, false, true store one
// snapshot, at the first, and the last one makes the following edit store again.
void CHmAppCore::CatchUndoRoom(bool takeNext)
{
    // An edit begins: what a drag keeps of the plan drawn around its moving
    // selection no longer holds.
    ++m_nSelectionDragSerial;
    if (m_pActiveEditor)
    {
        // An active editor keeps its own steps, so neither the project's undo list nor its
        // modified mark is touched.
        m_pActiveEditor->CatchUndoStep(takeNext);
        m_nArrowUndoItem = -1;
        return;
    }
    if (m_bCatchUndo && m_pUndoManager && m_pProject)
        m_pUndoManager->AddToUndoList(m_pProject);
    m_bCatchUndo = takeNext;
    m_nArrowUndoItem = -1;
    if (m_pProject)
        m_pProject->m_bModified = true;
    g_pAppHelper->EnableUndoButtons();
}

bool CHmAppCore::CanUndo() const
{
    if (m_pActiveEditor)
        return m_pActiveEditor->CanUndo();
    return m_pUndoManager && m_pUndoManager->CanUndo();
}

bool CHmAppCore::CanRedo() const
{
    if (m_pActiveEditor)
        return m_pActiveEditor->CanRedo();
    return m_pUndoManager && m_pUndoManager->CanRedo();
}

namespace
{
enum class EHmUndoStep
{
    Undo,
    Redo
};
} // namespace

// The result tells whether the total size changed, not whether a step was made. It is false as
// well when there is nothing to undo or redo.
static bool HmStepUndo(CHmAppCore& core, EHmUndoStep step)
{
    const bool undo = step == EHmUndoStep::Undo;
    if (!(undo ? core.CanUndo() : core.CanRedo()))
        return false;
    ++core.m_nSelectionDragSerial;
    bool sizeChanged = false;
    if (core.m_pActiveEditor)
        sizeChanged = undo ? core.m_pActiveEditor->MakeUndo() : core.m_pActiveEditor->MakeRedo();
    else
    {
        // A drag may have left this off; turning it on lets the next edit store its own snapshot.
        core.m_bCatchUndo = true;
        CHmProject* live = core.m_pProject;
        CHmProject* snap = undo ? core.m_pUndoManager->MakeUndo(live) : core.m_pUndoManager->MakeRedo();
        if (!snap)
            return false;
        // Must come before the live project takes over the snapshot, or the two sizes could no
        // longer be compared.
        sizeChanged = HM_TotalSizeDiffers(*live, *snap);
        // The kept settings are written into the snapshot first, so that they come back to the
        // live project together with the restored state.
        core.PreserveInfoInUndo(snap, live);
        HM_TakeRestoredState(snap, live);
        // The plan is derived from the floor's contents, so it is made anew from the restored
        // floor.
        if (core.m_pFloorPlan)
            core.m_pFloorPlan->CreatePlan(live->GetFloor(), live->m_nUnit);
        g_pAppHelper->BuildLayersSubMenu(true);
        g_pAppHelper->EnableFloorButtons();
        core.LoadCurrentBkgFloorScan(nullptr, false);
    }
    core.m_nFirstSelected = core.GetFirstSelected();
    core.OnSelectionChange();
    g_pAppHelper->EnableUndoButtons();
    g_pAppHelper->UpdateProjectUI(sizeChanged && HM_GetOptions()->bOpenInBestFit, sizeChanged);
    g_pAppHelper->RefreshMainViewCursor();
    return sizeChanged;
}

// Differences below 1e-7 on both axes count as equal, so rounding noise does not trigger a new fit
// of the view.
bool HM_TotalSizeDiffers(const CHmProject& a, const CHmProject& b)
{
    return std::fabs(a.GetTotalWidth() - b.GetTotalWidth()) >= 1e-7 ||
           std::fabs(a.GetTotalHeight() - b.GetTotalHeight()) >= 1e-7;
}

bool CHmAppCore::MakeUndo()
{
    return HmStepUndo(*this, EHmUndoStep::Undo);
}

bool CHmAppCore::MakeRedo()
{
    return HmStepUndo(*this, EHmUndoStep::Redo);
}

// Copies what undo must not take back, such as print settings, background scans, attachments and
// comments, from the current project into the restored one.
void CHmAppCore::PreserveInfoInUndo(CHmProject* restored, CHmProject* current)
{
    if (!restored || !current || restored == current)
        return;
    restored->m_bUserCoord = current->m_bUserCoord;
    // Floors are paired by index up to the smaller count. With three restored and two current
    // floors, the third keeps the values of its snapshot.
    const size_t floors = std::min(restored->GetFloorCount(), current->GetFloorCount());
    for (size_t i = 0; i < floors; ++i)
    {
        CHmFloor* to = restored->m_Floors[i];
        const CHmFloor* from = current->m_Floors[i];
        if (!to || !from)
            continue;
        to->m_LocalCoords.m_Coords = from->m_LocalCoords.m_Coords;
        to->m_LocalCoords.m_nSelected = from->m_LocalCoords.m_nSelected;
        to->m_PrintArea = from->m_PrintArea;
        to->m_sBkgScan = from->m_sBkgScan;
        to->m_BkgScanRect = from->m_BkgScanRect;
    }
    restored->m_sPrintSetup = current->m_sPrintSetup;
    restored->m_sPrintTitle = current->m_sPrintTitle;
    restored->m_sPrintNote1 = current->m_sPrintNote1;
    restored->m_sPrintNote2 = current->m_sPrintNote2;
    restored->m_GlobalShadow = current->m_GlobalShadow;
    restored->m_Attachments = current->m_Attachments;
    restored->m_sComments = current->m_sComments;
    restored->m_FilePairs = current->m_FilePairs;
}

bool CHmAppCore::ShouldEnableSaveProject() const
{
    // A project without a path can be saved even when unmodified. The active editor can only add a
    // reason to enable saving; it never turns off one found here.
    bool enable = (m_pProject && m_pProject->IsModified()) || m_sProjectPath.IsEmpty();
    if (m_pActiveEditor && m_pActiveEditor->IsMainToolbarButtonVisible(static_cast<EHmMainToolbarButtonCode>(5)))
    {
        bool unsaved = false;
        m_pActiveEditor->IsModified(&unsaved);
        if (!enable)
            enable = unsaved;
    }
    return enable;
}
