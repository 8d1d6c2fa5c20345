// The chosen language applied to the whole window: the reading direction,
// every command's caption, the panels, the menu titles and the lists that
// carry localised names; and the developer tools of the translation files.

#include "mainwindow/MainWindow.h"
#include "viewer3d/ActiveX3dWnd.h"
#include "library/LibraryForm.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>

#include "app/AppCore.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Units.h"
#include "mainwindow/AlignPanel.h"
#include "mainwindow/AttachmentsPanel.h"
#include "mainwindow/CommentsPanel.h"
#include "mainwindow/LayersPanel.h"
#include "print/PartListForm.h"
#include "mainwindow/MainToolbar.h"
#include "widgets/ToolkitTranslations.h"

namespace
{

// Applies the selected language to widgets that already exist instead of building the window
// again. LocalizeApp works from the shared data outwards: toolkit texts and direction, then
// library names and units, then the panels, and the menu titles last. Panels and menus are tested
// for null, here in SetMenuTitle or at the call, so it can run before all of them have been made.
// The three developer commands each run one operation of the localizer and then show a modal
// confirmation.
void SetMenuTitle(QMenu* menu, int section, int item, const char* english)
{
    if (menu)
        menu->setTitle(QString(HM_GetLoc()->LocalizeDlgString(section, item, CHmString(english))));
}

void ReportDone(QWidget* parent, const char* text)
{
    QMessageBox box(QMessageBox::NoIcon, "Done", text, QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace

void CHmMainWindow::LocalizeApp()
{
    CHmLocalize* loc = HM_GetLoc();
    // Loaded before anything is refreshed, so that Qt's own texts are in the new language as well.
    HM_LoadToolkitTranslationsForSelectedLanguage();
    const Qt::LayoutDirection direction = loc->IsRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    // Widgets without a direction of their own follow the application's, which mirrors most of the
    // window at once.
    qApp->setLayoutDirection(direction);
    g_pAppHelper->RefreshMainViewCaption();
    g_pAppHelper->RefreshMainViewStatusBar();

    // Library names and units come before the rebuild below, which reads the names again for the
    // add-object popup and the panel captions. In the reverse order these would keep the old
    // language.
    HM_GetCore()->LocalizeLibrary();
    CHmUnits::LocalizeUnits();
    // The true argument limits the panel to a refresh of its captions, since the library's content
    // has not changed. The add-object popup is refilled either way.
    OnLibNeedsRebuild(true);

    // The library, object listing and 3D panels and windows localise
    // themselves once they join the window.
    if (m_pMainToolbar)
        m_pMainToolbar->LocalizeAllActions();
    if (m_pLibraryForm)
        m_pLibraryForm->Localize();
    if (m_pAlignToolForm)
        m_pAlignToolForm->Localize();
    if (m_pLayersForm)
        m_pLayersForm->Localize();
    if (m_p3dActiveXWnd)
        m_p3dActiveXWnd->Localize();
    if (m_pAttachForm)
        m_pAttachForm->Localize();
    if (m_pCommentsForm)
        m_pCommentsForm->Localize();
    if (m_pPartListForm)
        m_pPartListForm->Localize();

    // The context menus have no parent, so the application's direction does
    // not reach them by itself.
    for (QMenu* menu : {m_pObjectContextMenu, m_pProjectContextMenu, m_pEditorContextMenu, m_pNewObjectContextMenu})
        if (menu)
            menu->setLayoutDirection(direction);
    if (m_pMainToolbar)
        m_pMainToolbar->SetLayoutDirection(direction);

    // Item numbers count within a section, so a number means nothing without the index it is
    // paired with. Most titles below share this one.
    const int mainMenu = loc->m_nSectionIdx[CHmLocalize::eMainMenu];
    SetMenuTitle(m_pMenuProject, mainMenu, 1, "Project");
    SetMenuTitle(m_pMenuEdit, mainMenu, 42, "Edit");
    SetMenuTitle(m_pMenuFloor, mainMenu, 82, "Floor");
    SetMenuTitle(m_pMenuObjects, mainMenu, 9, "Objects");
    SetMenuTitle(m_pMenuView, mainMenu, 26, "View");
    SetMenuTitle(m_pMenuConfigure, mainMenu, 19, "Configure");
    SetMenuTitle(m_pMenuHelp, mainMenu, 17, "Help");
    SetMenuTitle(m_pImportMenu, mainMenu, 89, "Import");
    SetMenuTitle(m_pExportMenu, mainMenu, 24, "Export");
    // Item 184 belongs to the messages section, not to the main menu, so this title needs its own
    // section index. The layer title below does the same with the object popup section.
    SetMenuTitle(m_pSamplesMenu, loc->m_nSectionIdx[CHmLocalize::eMessages], 184, "Samples");
    SetMenuTitle(m_pCreateObjectPopup, mainMenu, 10, "Add object");
    SetMenuTitle(m_pAlignMenu, mainMenu, 48, "Align or Distribute");
    SetMenuTitle(m_pPlaceToLayerMenu, loc->m_nSectionIdx[CHmLocalize::eObjectPopupMenu], 8, "Place to Layer");

    // The entries of these menus are generated, so they are built anew rather than given new
    // titles.
    g_pAppHelper->BuildLayersSubMenu(true);
    g_pAppHelper->BuildRecentMenu();
}

void CHmMainWindow::OnSyncLocalizationFilesInDEBUG()
{
    HM_GetLoc()->SynchronizeLanguageFiles();
    ReportDone(this, "Sync eng->LNG done");
}

void CHmMainWindow::OnLocalizationCreateJsonInDEBUG()
{
    HM_GetLoc()->CreateLangDatabaseJson();
    ReportDone(this, "JSON create done");
}

// Runs in the opposite direction to the JSON creation: the database is the source and the language
// files are what gets written.
void CHmMainWindow::OnLocalizationUpdateFromJsonInDEBUG()
{
    HM_GetLoc()->UpdateLanguageFilesFromDatabase();
    ReportDone(this, "JSON -> LNG update done");
}
