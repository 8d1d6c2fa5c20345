// The object listing panel in the main window: made once at start, told
// what the window offers (its actions, the toolbar button, the object menu
// and the theme), its settings and dock width written when the window closes.

#include <QDockWidget>

#include "foundation/Options.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/PanelSupport.h"
#include "print/PartListForm.h"

void CHmMainWindow::CreatePartListing()
{
    CHmPartListForm::SHmWindowHooks& hooks = CHmPartListForm::s_Hooks;
    hooks.findAction = [](int code) -> QAction* {
        CHmMainWindow* window = CHmMainWindow::GetInstance();
        return window && window->m_pMainToolbar ? window->m_pMainToolbar->FindAction(code, -1) : nullptr;
    };
    hooks.checkButton = [](int code, bool check) { hm_panels::CheckCommandButton(code, check); };
    hooks.rebuildContextMenu = [](int index) {
        if (CHmMainWindow* window = CHmMainWindow::GetInstance())
            window->RebuildContextMenu(index);
    };
    hooks.isDarkMode = [] {
        CHmMainWindow* window = CHmMainWindow::GetInstance();
        return window && window->IsGuiDarkMode();
    };
    hooks.scaledPixmap = [](const QString& path, int size, bool dark) {
        return CHmMainToolbar::DpiScaledPixmap(path, size, dark, false);
    };
    m_pPartListForm = CHmPartListForm::CreateAndAddToMainWindow(this);
    if (!HM_GetOptions()->bShowPartListing)
        m_pPartListForm->ShowDocker(false);
}

void CHmMainWindow::SavePartListingOptions()
{
    if (!m_pPartListForm)
        return;
    int x = 0, y = 0;
    hm_panels::SaveDockWidth(m_pPartListForm, hm_panels::DockState(m_pPartListForm, x, y));
    m_pPartListForm->SaveOptions();
}
