// The window while a plan editor runs: which menus and panels are closed to
// the user, the tool the editor starts with, the panel that belongs to the
// editor, and the window brought back to how it was once the editor ends.
// The disabled menus and panels are the whole of the mode; nothing else is
// kept, so every call works from the editor's code and the two flags alone.

#include "mainwindow/MainWindow.h"

#include <QMenu>
#include <QTimer>

#include <initializer_list>

#include "app/AppCore.h"
#include "document/PrintSupport.h"
#include "document/VEProject.h"
#include "editors/PolygonEditor.h"
#include "editors/SpecialEditorInterface.h"
#include "foundation/AppHelper.h"
#include "foundation/Options.h"
#include "library/LibraryForm.h"
#include "mainwindow/AlignPanel.h"
#include "mainwindow/AttachmentsPanel.h"
#include "mainwindow/CommentsPanel.h"
#include "mainwindow/LayersPanel.h"
#include "mainwindow/MainRenderArea.h"
#include "mainwindow/MainToolbar.h"
#include "objects/Parts.h"
#include "print/PartListForm.h"
#include "viewer3d/SetupForm.h"

namespace
{
void EnableMenus(std::initializer_list<QMenu*> menus, bool enable)
{
    for (QMenu* menu : menus)
        if (menu)
            menu->menuAction()->setEnabled(enable);
}

void StartTool(int code)
{
    HM_GetCore()->DoMainToolbarButtonAction(static_cast<EHmMainToolbarButtonCode>(code));
}
} // namespace

void CHmMainWindow::HideRestoreFloaters(bool enable)
{
    if (m_pPartListForm)
        m_pPartListForm->setEnabled(enable);
    if (m_pLayersForm)
        m_pLayersForm->setEnabled(enable);
    if (m_pAlignToolForm)
        m_pAlignToolForm->setEnabled(enable);
    if (m_pScrollArea)
        m_pScrollArea->setFocus();
}

void CHmMainWindow::EnableProjectMenuForSideEditor(bool enable)
{
    if (!m_pMenuProject)
        return;
    for (QAction* action : m_pMenuProject->actions())
        if (!action->isSeparator())
            action->setEnabled(enable);
    // Printing and the two plan pictures show the side being edited.
    if (m_pMainToolbar)
        if (QAction* print = m_pMainToolbar->FindAction(7))
            print->setEnabled(true);
    if (m_pExportMenu)
    {
        m_pExportMenu->menuAction()->setEnabled(true);
        for (QAction* action : m_pExportMenu->actions())
        {
            auto* command = dynamic_cast<CHmAction*>(action);
            const bool picture = command && (command->GetCode() == 83 || command->GetCode() == 84);
            action->setEnabled(enable || picture);
        }
    }
    // Recent-file entries without a file stay closed.
    if (enable)
        g_pAppHelper->BuildRecentMenu();
}

void CHmMainWindow::EndEditorModeRefresh(bool zoomToFit)
{
    g_pAppHelper->EnableFloorButtons();
    g_pAppHelper->EnableUndoButtons();
    HM_GetCore()->OnSelectionChange();
    g_pAppHelper->UpdateProjectUI(zoomToFit, false);
}

void CHmMainWindow::RestoreAfterEditor()
{
    g_pAppHelper->EnableFloorButtons();
    g_pAppHelper->EnableUndoButtons();
    HM_GetCore()->OnSelectionChange();
    HM_GetCore()->UpdateFloorPlan();
    RestoreWndState();
    g_pAppHelper->UpdateProjectUI(false, false);
}

void CHmMainWindow::ShowPrintDialogAfterEditor()
{
    // The core is still inside the editor's closing when it tells the window;
    // the dialog (which may start an editor again) waits until that is done.
    QTimer::singleShot(0, this, [this] { ShowPrintDialog(); });
}

bool CHmMainWindow::ReleasePrintAreaEditorObject(bool discarded)
{
    CHmPolygonEditor* editor = HM_GetCore()->m_pPolygonEditor;
    if (!editor || !editor->m_pTempPart)
        return false;
    const bool printArea = editor->m_pTempPart->m_nType == HM_PT_PAGEAREA;
    editor->ReleaseTempPart(HM_GetCore()->m_pProject, !discarded);
    return printArea;
}

void CHmMainWindow::SetShowObjectsMark(bool shown)
{
    if (m_pMainToolbar)
        m_pMainToolbar->CheckButton(55, shown);
}

void CHmMainWindow::RefreshAttachmentTexts()
{
    if (m_pMainToolbar)
        if (CHmAction* action = m_pMainToolbar->FindAction(51))
            action->SetActionTexts();
}

void CHmMainWindow::AfterSpecialEditorActivated(EHmEditorCode code, bool activated, bool discarded)
{
    // Menus and panels are open again once the editor has closed.
    const bool enable = !activated;
    CHmAppCore* core = HM_GetCore();
    CHmOptions* options = HM_GetOptions();
    UpdateMainToolbarButtonsVisibility();
    // An editor's hint (how to finish a polygon, how to lock an axis) is no
    // use once the editor is gone.
    if (!activated)
        g_pAppHelper->SetMainViewStatusMessage(CHmString());
    switch (code)
    {
    case HmEditor_Side:
        EnableMenus({m_pMenuFloor, m_pMenuObjects}, enable);
        EnableProjectMenuForSideEditor(enable);
        EnableLibraryPanelForEditor(code, activated);
        if (m_pLayersForm)
        {
            m_pLayersForm->EnableLayersModification(enable);
            m_pLayersForm->RefillList();
        }
        if (activated)
        {
            ZoomToBestFit();
            EndEditorModeRefresh(false);
        }
        else
            RestoreAfterEditor();
        return;
    case HmEditor_Wall:
        if (activated)
        {
            StartTool(39);
            SetShowObjectsMark(options->bWallEditShowObjects);
        }
        EnableMenus({m_pMenuProject, m_pMenuObjects}, enable);
        EnableLibraryPanelForEditor(code, activated);
        if (m_pLayersForm)
            m_pLayersForm->setEnabled(enable);
        g_pAppHelper->EnableFloorButtons();
        g_pAppHelper->EnableUndoButtons();
        RebuildContextToolbar();
        g_pAppHelper->DrawRoom(nullptr);
        g_pAppHelper->RefreshMainViewCaption();
        g_pAppHelper->OnPartListingChange();
        return;
    case HmEditor_Polygon:
    {
        bool printArea = false;
        if (activated)
            SetShowObjectsMark(options->bPolyEditShowObjects);
        else
            printArea = ReleasePrintAreaEditorObject(discarded);
        HideRestoreFloaters(enable);
        EnableMenus({m_pMenuProject, m_pMenuFloor, m_pMenuEdit, m_pMenuObjects}, enable);
        EnableLibraryPanelForEditor(code, activated);
        EndEditorModeRefresh(false);
        if (printArea)
            ShowPrintDialogAfterEditor();
        return;
    }
    case HmEditor_PageLayout:
        // The library panel's page choice is made with its mask
        // (MainWindowLibrary.cpp).
        EnableMenus({m_pMenuProject, m_pMenuObjects}, enable);
        EnableLibraryPanelForEditor(code, activated);
        if (m_pLayersForm)
            m_pLayersForm->setEnabled(enable);
        if (m_pCommentsForm)
            m_pCommentsForm->setEnabled(enable);
        if (activated)
            EndEditorModeRefresh(true);
        else
        {
            RestoreAfterEditor();
            ShowPrintDialogAfterEditor();
        }
        return;
    case HmEditor_Attachment:
        if (activated)
            StartTool(39);
        HideRestoreFloaters(enable);
        EnableMenus({m_pMenuProject, m_pMenuEdit, m_pMenuObjects}, enable);
        EnableLibraryPanelForEditor(code, activated);
        if (activated && !m_pAttachForm)
            m_pAttachForm = CHmAttachForm::CreateAndAddToMainWindow();
        if (m_pAttachForm)
            m_pAttachForm->ShowDocker(activated);
        EndEditorModeRefresh(false);
        return;
    case HmEditor_Annotations:
        if (activated)
            StartTool(56);
        HideRestoreFloaters(enable);
        EnableMenus({m_pMenuProject, m_pMenuFloor, m_pMenuObjects}, enable);
        EnableLibraryPanelForEditor(code, activated);
        if (m_pMainToolbar)
            m_pMainToolbar->CheckButton(109, core->m_bShowAnnotations);
        EndEditorModeRefresh(false);
        return;
    case HmEditor_Viewpoints:
        if (activated)
            StartTool(39);
        HideRestoreFloaters(enable);
        EnableMenus({m_pMenuProject, m_pMenuEdit, m_pMenuObjects}, enable);
        EnableLibraryPanelForEditor(code, activated);
        RefreshAttachmentTexts();
        if (activated && !m_p3dSetupForm)
            Create3dSetupForm();
        if (m_p3dSetupForm)
            m_p3dSetupForm->ShowDocker(activated);
        // Cancelled or kept, the viewpoints the open viewer lists are the project's.
        if (!activated)
            Refresh3DViewerViewpoints();
        EndEditorModeRefresh(false);
        return;
    case HmEditor_Terrain:
        if (activated)
        {
            StartTool(39);
            SetShowObjectsMark(options->bTerrEditShowObjects);
        }
        HideRestoreFloaters(enable);
        EnableMenus({m_pMenuProject, m_pMenuFloor, m_pMenuObjects}, enable);
        EnableLibraryPanelForEditor(code, activated);
        RefreshAttachmentTexts();
        EndEditorModeRefresh(false);
        return;
    default:
        EndEditorModeRefresh(false);
        return;
    }
}
