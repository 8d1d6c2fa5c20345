// Switching the plan editors on and off, and what the core does with an
// editor's changes when it closes: the project as it was before the editor
// opened becomes one undo step of the core (for the editors whose work is
// part of the plan), the project is marked modified, and the GUI is told.
// Also the two pointer modes of the plain plan view that end the same way:
// the format painter and the add-more mode.

#include "app/AppCore.h"

#include "document/UndoManager.h"
#include "document/VEProject.h"
#include "editors/AnnotationsEditor.h"
#include "editors/AttachmentEditor.h"
#include "editors/PageLayoutEditor.h"
#include "editors/PolygonEditor.h"
#include "editors/SideEditor.h"
#include "editors/TerrainEditor.h"
#include "editors/ViewpointsEditor.h"
#include "editors/WallEditor.h"
#include "foundation/Options.h"
#include "walls/FloorPlan.h"
#include "walls/PartTypeNames.h"

// Closing an editor that is not open does nothing: its flags and backup are
// those of an earlier session, and taking them again would put a stale or
// empty project into the undo history.

void CHmAppCore::KeepEditorBackupAsUndoStep(IHmSpecialEditor* editor)
{
    if (m_pUndoManager && editor)
        m_pUndoManager->AddToUndoList(editor->GetOriginalProject());
    m_bCatchUndo = true;
    m_nArrowUndoItem = -1;
}

void CHmAppCore::MarkProjectModified()
{
    if (m_pProject)
        m_pProject->m_bModified = true;
}

// The part of closing that every editor shares once its own bookkeeping is
// done.
bool CHmAppCore::AfterEditorClosed(IHmSpecialEditor* editor, bool discard)
{
    const EHmEditorCode code = editor->GetID();
    if (code != HmEditor_Wall && code != HmEditor_Side)
    {
        m_bCatchUndo = true;
        m_nArrowUndoItem = -1;
    }
    m_nFirstSelected = GetFirstSelected();
    OnSelectionChange();
    if (code != HmEditor_Wall && code != HmEditor_Side && code != HmEditor_PageLayout)
        g_pAppHelper->SetMainViewStatusMessage(CHmString());
    g_pAppHelper->AfterSpecialEditorActivated(code, false, discard);
    return true;
}

bool CHmAppCore::CloseEditorByRule(IHmSpecialEditor* editor, bool discard, EHmCloseRule rule)
{
    if (!editor->IsActive())
        return false;
    switch (rule)
    {
    case HmClose_UndoBefore:
    {
        bool markModified = false;
        if (!discard && editor->IsModified(&markModified))
            KeepEditorBackupAsUndoStep(editor);
        else
            markModified = false;
        editor->Deactivate(discard);
        if (markModified)
            MarkProjectModified();
        break;
    }
    case HmClose_NoUndo:
        editor->Deactivate(discard);
        if (!discard && editor->IsModified(nullptr))
            MarkProjectModified();
        break;
    case HmClose_Untouched:
        editor->Deactivate(discard);
        break;
    }
    return AfterEditorClosed(editor, discard);
}

bool CHmAppCore::ActivateWallEditor(bool activate, bool discard, bool)
{
    CHmWallEditor* editor = m_pWallEditor;
    if (!editor)
        return false;
    if (activate)
    {
        // A second switch-on must not point an active editor (perhaps the
        // New Room dialog's preview) at another project.
        if (editor->IsActive())
            return true;
        MainViewFinishInterAction(true);
        editor->SetProject(m_pProject, m_pFloorPlan);
        editor->Activate(true, false);
        g_pAppHelper->AfterSpecialEditorActivated(HmEditor_Wall, true, discard);
        return true;
    }
    if (!editor->IsActive())
        return false;
    editor->Deactivate(discard);
    if (!discard)
    {
        bool unsaved = false;
        const bool modified = editor->IsModified(&unsaved);
        KeepEditorBackupAsUndoStep(modified ? editor : nullptr);
        if (modified || unsaved)
            MarkProjectModified();
    }
    else if (editor->IsModified(nullptr) && editor->WasProjectSavedWhileEditing())
    {
        // The file holds the edited walls, so the restored project differs
        // from it.
        MarkProjectModified();
    }
    editor->m_BackupProject.Reset();
    if (m_pFloorPlan && m_pProject)
        m_pFloorPlan->CreatePlan(m_pProject->GetFloor(), m_pProject->m_nUnit);
    if (m_pProject && m_pProject->GetFloor())
        m_pProject->GetFloor()->ResnapAllParts(m_pFloorPlan);
    RebuildRoom();
    UpdateAreaLabels();
    return AfterEditorClosed(editor, discard);
}

bool CHmAppCore::ActivateSideEditor(bool activate, bool discard, int side)
{
    CHmSideEditor* editor = m_pSideEditor;
    if (!editor)
        return false;
    if (activate)
    {
        MainViewFinishInterAction(true);
        if (!editor->Activate(side))
            return false;
        g_pAppHelper->AfterSpecialEditorActivated(HmEditor_Side, true, discard);
        return true;
    }
    if (!editor->IsActive())
        return false;
    if (!discard)
        KeepSideEditorChanges();
    else
        editor->Deactivate(true);
    return AfterEditorClosed(editor, discard);
}

void CHmAppCore::KeepSideEditorChanges()
{
    CHmSideEditor* editor = m_pSideEditor;
    if (editor->IsModified(nullptr))
    {
        KeepEditorBackupAsUndoStep(editor);
        editor->Deactivate(false);
        MarkProjectModified();
    }
    else
        editor->Deactivate(false);
}

bool CHmAppCore::ActivatePageLayoutEditor(bool activate, bool discard, const CHmString& layoutFile,
                                          CHmPrintPageInfo* page)
{
    CHmPageLayoutEditor* editor = m_pPageLayoutEditor;
    if (!editor)
        return false;
    if (!activate)
    {
        // The layout is written before anything is let go: a file that cannot
        // be written keeps the editor open with the work in it.
        if (editor->IsActive() && !discard && !editor->SaveLayout())
        {
            // A project that reports its own failures has said so already.
            if (m_pProject && !m_pProject->m_bReportErrors)
                g_pAppHelper->MsgBox(m_pProject->GetLastError().IsEmpty()
                                         ? CHmString("The file cannot be written: ") + editor->m_sLayoutFile
                                         : m_pProject->GetLastError(),
                                     editor->GetEditorLocalizedName(), HM_MB_ICONERROR | HM_MB_OK, nullptr,
                                     HmMsgButton_None, HmMsgButton_None);
            return false;
        }
        return CloseEditorByRule(editor, discard, HmClose_Untouched);
    }
    MainViewFinishInterAction(true);
    if (!editor->Activate(layoutFile, page))
        return false;
    g_pAppHelper->AfterSpecialEditorActivated(HmEditor_PageLayout, true, discard);
    return true;
}

bool CHmAppCore::ActivatePolygonEditor(bool activate, bool discard, int objectIndex, CHmPart* newObject)
{
    CHmPolygonEditor* editor = m_pPolygonEditor;
    if (!editor)
        return false;
    if (!activate)
        return CloseEditorByRule(editor, discard, HmClose_UndoBefore);
    // Nothing to edit: refused before the pointer mode is touched.
    if (objectIndex < 0 && !newObject)
        return false;
    MainViewFinishInterAction(true);
    if (!editor->Activate(objectIndex, newObject))
        return false;
    m_nDraggedPart = -1;
    if (newObject)
    {
        m_nFirstSelected = 0;
        PartSelectionCollect();
    }
    g_pAppHelper->AfterSpecialEditorActivated(HmEditor_Polygon, true, discard);
    return true;
}

bool CHmAppCore::ActivateEditorOfPlan(IHmSpecialEditor* editor, bool activate, bool discard)
{
    if (!editor)
        return false;
    const EHmEditorCode code = editor->GetID();
    if (!activate)
    {
        const bool undoStep = code == HmEditor_Viewpoints || code == HmEditor_Terrain;
        return CloseEditorByRule(editor, discard, undoStep ? HmClose_UndoBefore : HmClose_NoUndo);
    }
    MainViewFinishInterAction(true);
    bool active = false;
    switch (code)
    {
    case HmEditor_Attachment:
        active = m_pAttachmentEditor->Activate();
        break;
    case HmEditor_Annotations:
        // The annotations are shown even when the editor does not open.
        m_bShowAnnotations = true;
        active = m_pAnnotationsEditor->Activate();
        break;
    case HmEditor_Viewpoints:
        active = m_pViewpointsEditor->Activate();
        break;
    case HmEditor_Terrain:
        active = m_pTerrainEditor->Activate();
        break;
    default:
        break;
    }
    if (!active)
        return false;
    m_nDraggedPart = -1;
    ClearSelection(true);
    g_pAppHelper->AfterSpecialEditorActivated(code, true, discard);
    return true;
}

bool CHmAppCore::ActivateAttachmentEditor(bool activate, bool discard)
{
    return ActivateEditorOfPlan(m_pAttachmentEditor, activate, discard);
}

bool CHmAppCore::ActivateAnnotationsEditor(bool activate, bool discard)
{
    return ActivateEditorOfPlan(m_pAnnotationsEditor, activate, discard);
}

bool CHmAppCore::ActivateViewpointsEditor(bool activate, bool discard)
{
    return ActivateEditorOfPlan(m_pViewpointsEditor, activate, discard);
}

bool CHmAppCore::ActivateTerrainEditor(bool activate, bool discard)
{
    return ActivateEditorOfPlan(m_pTerrainEditor, activate, discard);
}

bool CHmAppCore::ActivateSpecialEditor(EHmEditorCode code)
{
    switch (code)
    {
    case HmEditor_Side:
        return ActivateSideEditor(true, false, 0);
    case HmEditor_Wall:
        return ActivateWallEditor(true, false, false);
    case HmEditor_Polygon:
        return ActivatePolygonEditor(true, false, -1, nullptr);
    case HmEditor_PageLayout:
        return ActivatePageLayoutEditor(true, false, CHmString(), nullptr);
    case HmEditor_Attachment:
        return ActivateAttachmentEditor(true, false);
    case HmEditor_Annotations:
        return ActivateAnnotationsEditor(true, false);
    case HmEditor_Viewpoints:
        return ActivateViewpointsEditor(true, false);
    case HmEditor_Terrain:
        return ActivateTerrainEditor(true, false);
    default:
        return false;
    }
}

bool CHmAppCore::DeactivateActiveEditor(bool discard, bool force)
{
    if (!m_pActiveEditor)
        return true;
    if (discard && !force && !m_pActiveEditor->QueryCanClose())
        return false;
    if (m_pWallEditor && m_pWallEditor->IsActive())
        return ActivateWallEditor(false, discard, false);
    if (m_pSideEditor && m_pSideEditor->IsActive())
        return ActivateSideEditor(false, discard, 0);
    if (m_pPageLayoutEditor && m_pPageLayoutEditor->IsActive())
        return ActivatePageLayoutEditor(false, discard, CHmString(), nullptr);
    if (m_pPolygonEditor && m_pPolygonEditor->IsActive())
        return ActivatePolygonEditor(false, discard, -1, nullptr);
    if (m_pAttachmentEditor && m_pAttachmentEditor->IsActive())
        return ActivateAttachmentEditor(false, discard);
    if (m_pAnnotationsEditor && m_pAnnotationsEditor->IsActive())
        return ActivateAnnotationsEditor(false, discard);
    if (m_pViewpointsEditor && m_pViewpointsEditor->IsActive())
        return ActivateViewpointsEditor(false, discard);
    if (m_pTerrainEditor && m_pTerrainEditor->IsActive())
        return ActivateTerrainEditor(false, discard);
    return false;
}

bool CHmAppCore::SwitchSideEditorSide(int side)
{
    CHmSideEditor* editor = m_pSideEditor;
    if (!editor || !editor->IsActive())
        return false;
    KeepSideEditorChanges();
    const bool active = editor->Activate(side);
    if (active)
        g_pAppHelper->AfterSpecialEditorActivated(HmEditor_Side, true, false);
    else
    {
        // Back in the plain plan view without the GUI being told of a switch.
        m_nFirstSelected = GetFirstSelected();
        OnSelectionChange();
        g_pAppHelper->EnableUndoButtons();
        g_pAppHelper->UpdateProjectUI(true, true);
        g_pAppHelper->RefreshMainViewCaption();
        g_pAppHelper->DrawRoom(nullptr);
    }
    return active;
}

bool CHmAppCore::ActivatePrintAreaEditor(CHmDRect& rect)
{
    if (!m_pProject)
        return false;
    CHmFloor* floor = m_pProject->GetFloor();
    // Owned by the main window once the polygon editor has it: it takes the
    // area from it and deletes it when told that the editor closed.
    auto* area = new CHmPart();
    area->m_nType = HM_PT_PAGEAREA;
    area->m_bUsed = true;
    area->m_bSelected = true;
    area->m_clLineColor = 255;
    area->m_nLineStyle = 1;
    area->m_dPosZ = 0.0;
    area->m_dZHeight = 0.0;
    if (HM_GetOptions()->bAntiAliasing)
    {
        area->m_AppearFill.m_Material1.m_nColor = 255;
        area->m_AppearFill.m_Material1.m_nTransparency = 99;
    }
    else
        area->m_AppearFill.m_Material1.m_nColor = 0xEF000000;
    area->m_nLayer = floor ? floor->m_Layers.GetAnyVisibleLayer() : 0;

    const CHmDRect project(-m_pProject->m_Margins.left, -m_pProject->m_Margins.top,
                           -m_pProject->m_Margins.left + m_pProject->GetTotalWidth(),
                           -m_pProject->m_Margins.top + m_pProject->GetTotalHeight());
    const bool given = rect.right > rect.left && rect.bottom > rect.top;
    const double left = std::max(rect.left, project.left);
    const double top = std::max(rect.top, project.top);
    const double right = std::min(rect.right, project.right);
    const double bottom = std::min(rect.bottom, project.bottom);
    if (given && right > left && bottom > top)
    {
        area->m_dPosX = left;
        area->m_dPosY = top;
        area->m_dWidth = right - left;
        area->m_dHeight = bottom - top;
    }
    else
    {
        const double w = project.right - project.left;
        const double h = project.bottom - project.top;
        area->m_dPosX = project.left + w * 0.05;
        area->m_dPosY = project.top + h * 0.05;
        area->m_dWidth = w * 0.9;
        area->m_dHeight = h * 0.9;
    }
    if (!ActivatePolygonEditor(true, false, -1, area))
    {
        delete area;
        return false;
    }
    return true;
}

void CHmAppCore::ActivateFormatPainter(bool activate, bool repeat)
{
    if (activate)
    {
        CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr;
        const CHmPart* source = floor && m_nFirstSelected >= 0 ? floor->SafeGetPart(m_nFirstSelected) : nullptr;
        if (GetSelCount() >= 1 && source)
        {
            m_FormatPainterSource = *source;
            m_FormatPainterSource.m_SubParts.clear();
            if (repeat)
            {
                m_nInterActionState = HmInterAction_FormatPainterRepeat;
                g_pAppHelper->ShowInterActionView(true, GetMainToolbarButtonHint(HmCmd_CopyProperties, false));
            }
            else
                m_nInterActionState = HmInterAction_FormatPainter;
        }
    }
    else
    {
        m_nInterActionState = HmInterAction_None;
        g_pAppHelper->ShowInterActionView(false, CHmString());
    }
    if (g_pAppHelper->IsTouchOnlyDevice())
        g_pAppHelper->RebuildContextToolbar();
    else
        g_pAppHelper->EnableAlignCommands();
    g_pAppHelper->RefreshMainViewCursor();
}

void CHmAppCore::MainViewFinishInterAction(bool switching)
{
    // An object or a handle dragged when an editor takes the plan (F8 with
    // the button still down) is let go where it is, as the release would:
    // the drag's undo step is the project's, and the editor starts with no
    // change of its own.
    if (switching && !m_pActiveEditor &&
        ((m_nInterActionState == HmInterAction_None && m_nDraggedPart != -1) ||
         m_nInterActionState == HmInterAction_Resizing))
        MainViewMouseUp(HmMouse_Left, 0, 0.0, 0.0, HmEvent_Synthetic);
    if (m_nInterActionState == HmInterAction_FormatPainter || m_nInterActionState == HmInterAction_FormatPainterRepeat)
        ActivateFormatPainter(false, false);
    m_nInterActionState = HmInterAction_None;
    if (m_bAddMoreMode)
    {
        m_bAddMoreMode = false;
        g_pAppHelper->ShowInterActionView(false, CHmString());
        return;
    }
    if (m_pActiveEditor)
        m_pActiveEditor->OnInterActionFinish(switching);
}

int CHmAppCore::GetSideEditorEditedSide() const
{
    return m_pSideEditor ? m_pSideEditor->GetEditedSide() : 0;
}
