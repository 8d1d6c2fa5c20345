// The window-level command dispatcher: commands that need windows, dialogs,
// the clipboard or the desktop are handled here, all others go to the core.

#include "mainwindow/MainWindow.h"
// The docked panels.
#include "mainwindow/AlignPanel.h"
#include "mainwindow/AttachmentsPanel.h"
#include "mainwindow/LayersPanel.h"

#include <QApplication>
#include <QClipboard>
#include <QProcess>
#include <QToolBar>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "editors/AttachmentEditor.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Options.h"
#include "foundation/Utils.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/PendingDialogs.h"
#include "library/ImportObjectsDlg.h"
#include "library/ShoppingCartDlg.h"
#include "print/PartListForm.h"
#include "print/PrintDlg.h"
#include "project/ProjPropertiesDlg.h"
#include "properties/TransformDlg.h"
#include "project/MergeProjectDlg.h"
#include "project/ProjectBrowserDlg.h"
#include "project/SideSelectDlg.h"
#include "viewer3d/ExportHtml3DDlg.h"
#include "viewer3d/Viewer3d.h"
#include "mainwindow/MainRenderArea.h"

namespace
{
// The side selection dialog, with the window's state and icons as its
// services; its result is not needed: the buttons act themselves.
void RunProjPropertiesDlg(CHmMainWindow* window)
{
    // The callbacks lend the dialog the toolbar's icon and scaling helpers. They capture nothing,
    // so they depend on no state of this function.
    SHmProjPropertiesServices services;
    services.setCommandIcon = [](QWidget* widget, int code) { CHmMainToolbar::SetActionIconToWidget(widget, code); };
    services.scaleFixedLabels = [](QWidget* widget) { CHmMainToolbar::DpiScaleFixedLabels(widget); };
    services.scaledPixmap = [](const QString& path, int size, bool dark) {
        return CHmMainToolbar::DpiScaledPixmap(path, size, dark, false);
    };
    services.setMirroredIcon = [](QAbstractButton* button) { CHmMainToolbar::SetMirroredIcon(button); };
    // A plain number read once here, before the dialog is built; the callbacks above do their work
    // each time they are called.
    services.scaleFactor = CHmMainToolbar::DpiScaleFactor();
    CHmProjPropertiesDlg dialog(window, services);
    dialog.exec();
}

// Serves commands 17, 27 and 134 alike: the code that opened it is not passed on.
// DoMainToolbarAction stops 27 before this point when nothing is selected.
void RunSideSelectDlg(CHmMainWindow* window)
{
    SHmSideSelectServices services;
    // Holds the window's pointer, so a call saves the window's state as it is at that moment, not
    // as it was when the dialog opened.
    services.saveWindowState = [window]() { window->SaveWndState(); };
    services.setCommandIcon = [](QWidget* widget, int code) { CHmMainToolbar::SetActionIconToWidget(widget, code); };
    services.scaledPixmap = [](const QString& path, int size) {
        return CHmMainToolbar::DpiScaledPixmap(path, size, false, false);
    };
    services.scaleFactor = CHmMainToolbar::DpiScaleFactor();
    CHmSideSelectDlg dialog(window, services);
    dialog.exec();
}
} // namespace

// Works only as a slot: sender() is null outside a signal, and the cast also gives null for any
// sender that is not a CHmAction. Nothing happens in either case.
void CHmMainWindow::OnMainToolbarAction()
{
    if (auto* action = dynamic_cast<CHmAction*>(sender()))
        DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(action->GetCode()), action->GetListIndex());
}

// Runs a command in stages: codes above 166 go straight to the core, the switch takes the window's
// own commands and returns, and what is left passes the checks below it before reaching the core.
// The 3D viewer's host enters here too, so a command need not come from the toolbar.
void CHmMainWindow::DoMainToolbarAction(EHmMainToolbarButtonCode code, int index)
{
    CHmAppCore* core = HM_GetCore();
    const int c = static_cast<int>(code);
    // Passes on the code alone: the core never sees the list index, so a command that needs it has
    // to use it here.
    auto toCore = [&]() { core->DoMainToolbarButtonAction(code); };
    // 166 is the highest code with a case below. A case for 167 or more would never be reached
    // unless this limit is raised with it.
    if (c > 166)
    {
        toCore();
        return;
    }
    switch (c)
    {
    case 1: StartNewProject(); return;
    case 2: OpenFile(CHmString(), false); return;
    case 3:
    case 36:
    case 37:
    case 72: ShowTouchMenu(c); return;
    case 135: ShowTouchMoverPad(); return;
    case 4: RevertProjectToSaved(); return;
    case 5: DoProjectSave(); return;
    case 6: DoProjectSaveAs(); return;
    case 7: ShowPrintDialog(); return;
    case 8:
    case 9:
    case 10:
    // Turns the code into a position counted from 0: 8 opens entry 0, 11 opens entry 3.
    case 11: OpenRecentFile(c - 8); return;
    case 12: ShowComments(); return;
    case 25:
        // An index of -1 means that no list entry came with the command, so the popover is
        // offered; other values are handled as a click on that entry.
        if (index == -1)
            ShowAddObjectsPopover();
        else
            OnCreateObjectPopupClick(index);
        return;
    case 30: ZoomToBestFit(); return;
    case 31: ZoomStep(core->m_pProject->m_dBaseZoom, false); return;
    case 32: ZoomIn(); return;
    case 33: ZoomOut(); return;
    case 34: ZoomToSelectedObjects(); return;
    case 38:
        // The core goes first, so that the steps below work with the option as the command leaves
        // it.
        toCore();
        UpdateMainToolbarButtonsVisibility();
        RebuildContextToolbar();
        // The plan and the 3D view take touch gestures only in touch mode.
        if (m_pRenderArea)
            m_pRenderArea->UpdateReceivingGestures();
        // Set from the option rather than flipped, so the button cannot drift away from the real
        // mode.
        if (m_pMainToolbar)
            m_pMainToolbar->CheckButton(38, HM_GetOptions()->bTouchInterface);
        // Null while no viewer is open: the viewer host clears the pointer when the viewer is
        // destroyed.
        if (m_p3dViewer)
            m_p3dViewer->UpdateAfterTouchModeChanged();
        AdaptForTouch();
        return;
    case 51:
        // The same Add button serves the terrain and viewpoints editors; only
        // the attachment editor chooses files through its panel.
        if (m_pAttachForm && core->m_pAttachmentEditor && core->m_pAttachmentEditor->IsActive())
        {
            // Here the button adds files once rather than choosing a tool
            // that stays on: it comes back up however the file dialog ends.
            m_pAttachForm->OnButtonAdd();
            m_pMainToolbar->CheckButton(51, false);
        }
        else
            toCore();
        return;
    // The layers panel and the align palette show and hide (their panels).
    case 35:
    case 65: m_pLayersForm->ShowDocker(!m_pLayersForm->IsVisible()); return;
    case 66: m_pAlignToolForm->ShowDocker(!m_pAlignToolForm->IsVisible()); return;
    case 63:
        // The first use creates the list; once the form exists, the command switches its
        // visibility.
        if (!m_pPartListForm)
            CreatePartListing();
        else
            m_pPartListForm->ShowDocker(!m_pPartListForm->IsVisible());
        return;
    case 85:
        // Without a part list nothing is copied; this command does not create one.
        if (m_pPartListForm)
            m_pPartListForm->CopyToClipboard1Click();
        return;
    case 62: ToggleLibraryPanel(); return;
    case 80:
    {
        CHmProjectBrowserDlg dialog(this, [this](const CHmString& path) { return OpenFile(path, false); });
        CHmMainToolbar::SetActionIconToWidget(&dialog, 80);
        dialog.exec();
        return;
    }
    case 81:
        // Deleted before the launch, so the new process starts with this file already gone. Being
        // detached, that process lives on after this one ends.
        g_pAppHelper->FileDelete(CHmUtils::GetAutoSaveFile());
        QProcess::startDetached(QCoreApplication::applicationFilePath(), {"-newinstance"});
        return;
    case 45:
    case 79:
    {
        CHmTransformDlg dialog(this, [](const QString& path)
                               { return CHmMainToolbar::DpiScaledPixmap(path, 24, false, false); });
        CHmMainToolbar::SetActionIconToWidget(&dialog, 45);
        dialog.exec();
        return;
    }
    case 67:
    {
        CHmShoppingCartDlg dialog(this);
        CHmMainToolbar::SetActionIconToWidget(&dialog, 67);
        dialog.exec();
        return;
    }
    case 82:
    {
        CHmImportObjectsDlg dialog(this);
        dialog.exec();
        return;
    }
    case 68: Show3D(); return;
    case 70: OnOptions(); return;
    case 71: ShowButtonHintsView(); return;
    case 83: OnExportImageToFile(); return;
    case 84: OnExportImageToClipboard(); return;
    case 86: OnExportMoreStatsToClipboard(); return;
    case 89:
    {
        CHmMergeProjectDlg dialog(this);
        CHmMainToolbar::SetActionIconToWidget(&dialog, 89);
        dialog.exec();
        return;
    }
    case 93:
    case 94:
    case 141:
    {
        // 93 cuts, while 94 and 141 both copy.
        const CHmString text =
            c == 93 ? core->CutSelectedObjectsToClipboard() : core->CopySelectedObjectsToClipboard();
        // An empty result leaves the clipboard as it was, so its earlier content is not lost.
        if (!text.IsEmpty())
            QApplication::clipboard()->setText(text);
        return;
    }
    case 95:
    {
        const QString text = QApplication::clipboard()->text();
        if (!text.isEmpty())
            core->PasteObjectsFromClipboard(CHmString(text));
        return;
    }
    case 101:
        // The core runs the command only if the question returns true; otherwise nothing changes.
        if (AskForAreaPrecision())
            toCore();
        return;
    case 87:
    {
        SHmExportHtml3DServices services;
        services.planImage = [this]() { return m_pRenderArea ? m_pRenderArea->DrawToImage() : nullptr; };
        services.setIcon = [](QWidget* widget) { CHmMainToolbar::SetActionIconToWidget(widget, 36); };
        CHmExportHtml3DDlg dialog(this, services);
        dialog.exec();
        return;
    }
    case 107: OnBrowseUserLibrary(); return;
    case 114: RunLanguageDlg(false); return;
    case 115: OnAdditionalLibraries(); return;
    case 121: CheckForNewVersion(true); return;
    case 124: ShowCrashReport(false); return;
    case 117: ShowWhatsNew(); return;
    case 125: OnHelpAbout(); return;
    case 126: close(); return;
    case 143:
        // Both toolbars must exist before either is touched, so the swap is never left half done.
        // Command 166 swaps them back.
        if (m_pContextToolbar && m_pAlignToolbar)
        {
            m_pContextToolbar->hide();
            m_pAlignToolbar->show();
        }
        return;
    case 144:
        // Layer 0 is a valid target, so only a negative index opens the menu for choosing one.
        if (index < 0)
            ShowTouchMenu(144);
        else
            core->PlaceSelectedObjectsToLayer(index);
        return;
    case 151: OnSelectImageForObject(core->GetFirstSelected()); return;
    case 166:
        if (m_pContextToolbar && m_pAlignToolbar)
        {
            m_pAlignToolbar->hide();
            m_pContextToolbar->show();
        }
        return;
    default: break;
    }
    // Has to stand before the shared test for 17, 27 and 134, which would open the dialog even
    // with nothing selected.
    if (c == 27 && core->GetSelCount() == 0)
    {
        CHmLocalize* loc = HM_GetLoc();
        g_pAppHelper->MsgBox(loc->LocalizeMessage(101, "Select the objects you want to edit first."),
                             loc->LocalizeMessage(99, "Side Editor"), HM_MB_ICONERROR | HM_MB_OK, this,
                             HmMsgButton_None, HmMsgButton_None);
        return;
    }
    if (c == 21)
    {
        RunProjPropertiesDlg(this);
        return;
    }
    if (c == 17 || c == 27 || c == 134)
    {
        RunSideSelectDlg(this);
        return;
    }
    // Asked last, so only codes that nothing above has handled get here. True ends the command
    // without the core.
    if (HM_ShowPendingCommandMessage(c, this))
        return;
    toCore();
}

void CHmMainWindow::ShowPrintDialog()
{
    // A static member, shared by all print dialogs: it is set anew on each call, before the dialog
    // exists, so that it refers to this window.
    CHmPrintDlg::s_fnBeforeHandOver = [this] { SaveWndState(); };
    CHmPrintDlg dialog(this);
    CHmMainToolbar::SetActionIconToWidget(&dialog, 7);
    dialog.exec();
}
