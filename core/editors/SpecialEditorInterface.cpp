/*
 * Supplies the default answers of a plan editor and the steps that editors can share for starting,
 * recording and ending their work. BeginEditing copies the live project into the backup and opens
 * a history on it; CatchUndoStep then feeds that history and sets the modified flag, on which
 * QueryCanClose decides whether to ask. EndEditing restores the backup or has the editor write its
 * result through WriteStateToProject, and afterwards drops the history and the live project. The
 * pointer and key defaults hang on one flag, m_bCoreHandlesInput. DrawBackupProject shows the plan
 * as it was kept in the backup.
 */
#include "editors/SpecialEditorInterface.h"

#include "document/Floor.h"
#include "document/UndoManager.h"
#include "foundation/ALocalize.h"
#include "foundation/CoreState.h"
#include "graphics/ADrawingDC.h"
#include "objects/Parts.h"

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

// Accept and Discard stay on the toolbar of an editor that names no buttons
// of its own, so that it can always be left.
bool IHmSpecialEditor::IsMainToolbarButtonVisible(EHmMainToolbarButtonCode code)
{
    return static_cast<int>(code) == 15 || static_cast<int>(code) == 16;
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
    // With the core handling input this gives 2 - 1 = 1, the value that leaves the cursor to the
    // core; otherwise it gives 2.
    return static_cast<EHmMouseCursor>(2 - (m_bCoreHandlesInput ? 1 : 0));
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
    // Without a history, as before activation and after the end of editing, there is nothing to
    // undo.
    return m_pUndoManager && m_pUndoManager->CanUndo();
}

bool IHmSpecialEditor::CanRedo()
{
    return m_pUndoManager && m_pUndoManager->CanRedo();
}

// The flag set by one call decides whether the next one records. Starting from true, the calls
// true, false, true record, record and skip: passing false joins the following change to the step
// just stored. The editor counts as modified even when nothing is recorded.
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

// The optional output receives the same flag as the result; null is accepted.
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
    // The name comes from the virtual call, so the side editor's box is titled "Side Editor -
    // Warning" when the texts are not translated.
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

// Needs m_pProject to be set already; without it neither the backup nor the history is touched. A
// history left from before is replaced, as its steps do not belong to the new session.
void IHmSpecialEditor::BeginEditing()
{
    if (!m_pProject)
        return;
    m_pProject->CopyTo(&m_BackupProject);
    delete m_pUndoManager;
    m_pUndoManager = new CHmUndoManager(m_pProject);
    m_pUndoManager->SetUndoLimit(40);
}

bool IHmSpecialEditor::EndEditing(bool cancel, bool releaseBackup)
{
    // The qualified call runs the base step alone. A virtual call would enter the editor's
    // override, and one that ends in EndEditing would call itself without end.
    if (IHmSpecialEditor::Deactivate(cancel))
        return true;
    if (m_pProject)
    {
        if (cancel)
        {
            // The comments panel stays usable while an editor is open; what
            // was typed there is not part of the editing being thrown away.
            m_BackupProject.m_sComments = m_pProject->m_sComments;
            m_BackupProject.CopyTo(m_pProject);
        }
        else
            WriteStateToProject(m_pProject);
    }
    delete m_pUndoManager;
    m_pUndoManager = nullptr;
    // A backup that is kept remains reachable through GetOriginalProject after the editor has
    // closed.
    if (releaseBackup)
        m_BackupProject.Reset();
    // Let go last, because restoring and writing both need the live project.
    m_pProject = nullptr;
    return true;
}

bool IHmSpecialEditor::WriteLiveProjectTo(CHmProject* target)
{
    if (!target || !m_pProject)
        return false;
    // On acceptance EndEditing passes the live project itself, which already holds the result, so
    // copying it onto itself is skipped.
    if (target != m_pProject)
        m_pProject->CopyTo(target);
    return true;
}

void IHmSpecialEditor::DrawBackupProject(CHmDC* dc, double zoom, int dx, int dy, const HmRECT* clip, int flags,
                                         int skipIndex)
{
    CHmFloor* floor = m_BackupProject.GetFloor();
    if (!dc || !clip || !floor)
        return;
    // The colour mode and the font belong to the caller's drawing context and are put back at the
    // end. The loops leave out objects with continue only; a return inside them would leave the
    // context faded.
    const int oldColorMode = dc->m_nColorMode;
    dc->m_nColorMode = CHmDC::ColorModeFaded;
    const CHmCoreState* core = HM_FindCoreState();
    const bool printing = core && core->m_bPrinting;
    dc->SelectFont(printing ? m_BackupProject.m_CaptionPrintFont : m_BackupProject.m_CaptionFont);
    const int unit = m_BackupProject.m_nUnit;
    const int layers = floor->m_Layers.GetLayerCount();
    // Objects are drawn layer by layer, so one on a higher layer covers those below whatever its
    // slot; within a layer the slot order decides.
    for (int layer = 0; layer < layers; ++layer)
    {
        if (!floor->m_Layers.IsLayerVisible(layer))
            continue;
        for (int i = 0; i < floor->GetPartCount(); ++i)
        {
            CHmPart* part = floor->SafeGetPart(i);
            if (!part || !part->m_bUsed || part->m_nLayer != layer || i == skipIndex)
                continue;
            HmRECT r;
            part->GetCachedDrawingRect(&r, dx, dy, zoom);
            // The rectangle is widened by 10 pixels before the clip test, so that parts drawn
            // slightly outside it are not cut off: an object ending 8 pixels left of the clip area
            // still overlaps it by 2 and is drawn.
            HmInflateRect(&r, 10, 10);
            HmRECT meet;
            if (!HmIntersectRect(&meet, &r, clip))
                continue;
            if (r.right - r.left <= 1 && r.bottom - r.top <= 1)
                continue;
            part->DrawToHdc(dc, floor, unit, dx, dy, zoom, flags, 0, 1.0);
        }
    }
    dc->SelectOldFont();
    dc->m_nColorMode = oldColorMode;
}
