// The library panel in the main window: the host through which the panel
// reaches the window, its dock beside the attachments, its command, its
// popover, and what the editors switch off in it while they run.

#include "mainwindow/MainWindow.h"
#include "mainwindow/AttachmentsPanel.h"

#include <QDialog>
#include <QDockWidget>
#include <QMenu>
#include <QToolButton>

#include <functional>

#include "app/AppCore.h"
#include "editors/SpecialEditorInterface.h"
#include "foundation/AppHelper.h"
#include "foundation/Options.h"
#include "library/LibraryForm.h"
#include "library/LibraryPanelHost.h"
#include "library/NewLibItemDlg.h"
#include "mainwindow/MainRenderArea.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/PanelSupport.h"
#include "properties/ObjPropDialog.h"

namespace
{
// Adapts the main window to the interface the library panel works with: each call is passed on to
// the window or to static toolbar helpers. The adapter keeps a plain pointer, so the window has to
// outlive it. CreateLibraryPanel registers the adapter and the object dialog's callbacks and then
// builds the form; the toggle and the popover call it when there is no form yet.
// ReleaseLibraryHost takes the registrations back before the adapter is destroyed. Saving options
// and switching for editors do nothing while no form exists.
class CHmWindowLibraryHost final : public IHmLibraryPanelHost
{
public:
    explicit CHmWindowLibraryHost(CHmMainWindow* window) : m_pWindow(window) {}

    QWidget* MainWindow() override { return m_pWindow; }
    QWidget* PlanWidget() override { return m_pWindow->GetScrollArea(); }
    void DoCommand(int code, int index) override
    {
        m_pWindow->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(code), index);
    }
    void CheckCommandButton(int code, bool check) override
    {
        if (CHmMainToolbar* bar = m_pWindow->GetMainToolbar())
            bar->CheckButton(code, check);
    }
    int ShowDialogAsPopover(QDialog* dialog, QWidget* anchor) override
    {
        return m_pWindow->ShowDialogAsPopover(dialog, anchor);
    }
    int AddObjectFromLibraryWithIdx(int index) override { return m_pWindow->AddObjectFromLibraryWithIdx(index); }
    void AddLeftDock(QDockWidget* dock) override { m_pWindow->addDockWidget(Qt::LeftDockWidgetArea, dock); }
    QPixmap ScaledPixmap(const QString& path, int size, bool dark, bool mirror) override
    {
        return CHmMainToolbar::DpiScaledPixmap(path, size, dark, mirror);
    }
    double DpiScaleFactor() override { return CHmMainToolbar::DpiScaleFactor(); }
    void AdaptToolbarForTouch(QToolBar* toolbar, int normalSize, int touchSize) override
    {
        CHmMainWindow::AdaptToolbarForTouch(toolbar, normalSize, touchSize);
    }
    void SetCommandIcon(QWidget* widget, int code) override { CHmMainToolbar::SetActionIconToWidget(widget, code); }

private:
    CHmMainWindow* m_pWindow;
};
} // namespace

void CHmMainWindow::CreateLibraryPanel()
{
    m_pLibraryHost = std::make_unique<CHmWindowLibraryHost>(this);
    // Only a plain pointer is registered; m_pLibraryHost keeps the ownership. This comes before
    // the form is created because the form's factory is given no window and the host is the
    // panel's way to it.
    HM_SetLibraryPanelHost(m_pLibraryHost.get());
    CHmObjPropDialog::SetSaveToLibraryHandler(&HM_SaveObjectToUserLibrary);
    CHmObjPropDialog::SetChangeTypeMenuFiller([](QMenu* menu) {
        CHmMainToolbar::AddObjectPopupItems(menu, nullptr, 0, true, false);
        // The function calls itself for submenus, so it is a named std::function captured by
        // reference. That is sound because it runs only within this call. Each leaf gets its list
        // index as action data, which can then be read from a plain QAction.
        std::function<void(QMenu*)> markIndexes = [&markIndexes](QMenu* level) {
            for (QAction* action : level->actions())
                if (action->menu())
                    markIndexes(action->menu());
                else if (auto* item = dynamic_cast<CHmAction*>(action))
                    item->setData(item->GetListIndex());
        };
        markIndexes(menu);
    });
    m_pLibraryForm = CHmLibraryForm::CreateAndAddToMainWindow();
    auto* dock = qobject_cast<QDockWidget*>(m_pLibraryForm->parentWidget());
    QDockWidget* attachments = m_pAttachForm ? hm_panels::ParentDock(m_pAttachForm) : nullptr;
    // The two panels share a tab group only if the attachments dock is in the left area; docked
    // elsewhere, it stays where the user put it. Tabifying places the attachments on top of the
    // library, so the library is raised afterwards.
    if (dock && attachments && dockWidgetArea(attachments) == Qt::LeftDockWidgetArea)
    {
        tabifyDockWidget(dock, attachments);
        dock->raise();
    }
    if (!HM_GetOptions()->bShowLibTab)
        m_pLibraryForm->ShowDocker(false);
}

void CHmMainWindow::ReleaseLibraryHost()
{
    // The registrations are cleared before the host is freed; in the other order the registered
    // pointer would dangle for a moment.
    HM_SetLibraryPanelHost(nullptr);
    CHmObjPropDialog::SetSaveToLibraryHandler(nullptr);
    CHmObjPropDialog::SetChangeTypeMenuFiller(nullptr);
    m_pLibraryHost.reset();
}

void CHmMainWindow::ToggleLibraryPanel()
{
    if (!m_pLibraryForm)
        CreateLibraryPanel();
    m_pLibraryForm->ShowDocker(!m_pLibraryForm->IsVisible());
}

void CHmMainWindow::ShowAddObjectsPopover()
{
    if (!m_pLibraryForm)
        CreateLibraryPanel();
    // The popover is anchored to the toolbar button of command 25, and gets a null anchor when
    // there is no main toolbar.
    m_pLibraryForm->ShowInModalDialog(m_pMainToolbar ? m_pMainToolbar->ToolButtonForAction(25) : nullptr);
}

void CHmMainWindow::SaveLibraryPanelOptions()
{
    if (!m_pLibraryForm)
        return;
    CHmOptions* options = HM_GetOptions();
    // The width is stored on every device, but visibility only where the device is not touch-only,
    // so a touch-only run leaves the stored visibility as it was.
    options->nLeftDockWidth = m_pLibraryForm->width();
    if (!g_pAppHelper->IsTouchOnlyDevice())
        options->bShowLibTab = m_pLibraryForm->IsVisible();
}

void CHmMainWindow::EnableLibraryPanelForEditor(EHmEditorCode code, bool activated)
{
    if (!m_pLibraryForm)
        return;
    // Each bit selects a part of the panel. 0xFDF is 0xFFF without bit 5, 0xFBF is 0xFFF without
    // bit 6, and 3 is just the two lowest bits. Editors not listed leave the panel alone.
    int mask = 0;
    switch (code)
    {
    case HmEditor_Side: mask = 0xFDF; break;
    case HmEditor_Wall:
    case HmEditor_Polygon:
    case HmEditor_Annotations:
    case HmEditor_Terrain: mask = 0xFFFF; break;
    case HmEditor_PageLayout:
        mask = 3;
        // Passes the number of user library pages as the index: with four pages, 0 to 3, it
        // selects 4, the first index after them. This happens on entry only; leaving does not
        // restore the earlier page.
        if (activated)
            m_pLibraryForm->LibSelectPage(static_cast<int>(HM_GetCore()->m_UserLibrary.m_Pages.size()));
        break;
    case HmEditor_Attachment:
    case HmEditor_Viewpoints: mask = 0xFBF; break;
    default: return;
    }
    // The same mask serves both directions: what is disabled on activation is enabled on leaving.
    // The two calls must therefore name the same editor code.
    m_pLibraryForm->EnableLibPanel(mask, !activated);
}
