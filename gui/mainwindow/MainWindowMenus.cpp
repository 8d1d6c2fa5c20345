// Keeping the menus and toolbars in step with the core: visibility, enabled
// states and check marks, the floor and context bars, the add-object popup,
// and the 3D setup panel the viewpoints editor shows.

#include "mainwindow/MainWindow.h"
#include "print/PartListForm.h"
#include "library/LibraryForm.h"
// The docked panels.
#include "mainwindow/PanelSupport.h"
#include "viewer3d/SetupForm.h"

#include <QDockWidget>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "app/AppCore.h"
#include "mainwindow/CoreCommands.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "editors/SpecialEditorInterface.h"
#include "foundation/AppHelper.h"
#include "foundation/Options.h"
#include "mainwindow/MainToolbar.h"
#include "widgets/CustomWidgets.h"

// Pulls state from the core and pushes it into actions and bars, so a change in the core shows
// only once the matching method here has run. Which commands appear is decided in hm_commands by
// command code; the methods here apply the answer to the toolbar and the context menus. Changes to
// the library pass through OnLibNeedsRebuild or InitObjectLibrary to the widgets that list it, and
// a pick from the popup goes back to the core to start an object.
void CHmMainWindow::CheckViewMenuItems()
{
    HM_GetCore()->CheckViewMenuItems();
}

// Needs a current project. The current floor is zero-based: with n = 3 and c = 2, commands 75 and
// 77 are off while 76 and 78 are on. Commands 77 and 78 use the same limits as 75 and 76 but stay
// available while an editor is active.
void CHmMainWindow::EnableFloorButtons()
{
    if (m_pLibraryForm)
        m_pLibraryForm->UpdateFloorSection();
    if (!m_pMainToolbar)
        return;
    CHmAppCore* core = HM_GetCore();
    CHmProject* project = core->m_pProject;
    const int n = static_cast<int>(project->GetFloorCount());
    const int c = project->m_nCurrentFloor;
    const bool editing = core->GetActiveEditor() != nullptr;
    m_pMainToolbar->EnableButton(72, !editing);
    m_pMainToolbar->EnableButton(73, !editing);
    m_pMainToolbar->EnableButton(74, n > 1 && !editing);
    m_pMainToolbar->EnableButton(75, c < n - 1 && !editing);
    m_pMainToolbar->EnableButton(76, c > 0 && !editing);
    m_pMainToolbar->EnableButton(77, c < n - 1);
    m_pMainToolbar->EnableButton(78, c > 0);
    if (!m_pFloorToolbar)
        return;
    m_pFloorToolbar->setVisible(n > 1 && g_pAppHelper->IsTouchOnlyDevice());
    if (auto* segments = m_pFloorToolbar->findChild<CHmSegmentedControl*>("segmFloor"))
    {
        segments->setSegmentCount(n);
        // The segment count is set first so that the buttons exist. value(i) yields null past the
        // end of the list instead of failing, and the labels start at 1 although the floors start
        // at 0.
        for (int i = 0; i < n; ++i)
            if (auto* button = segments->findChildren<QToolButton*>().value(i))
                button->setText(QString::number(i + 1));
        // Makes each segment square: three floors at a height of 32 give a width of 96.
        segments->resize(segments->height() * n, segments->height());
        segments->setSelecedSegment(c);
    }
}

void CHmMainWindow::EnableBkgFloorScanButtons()
{
    if (!m_pMainToolbar)
        return;
    CHmAppCore* core = HM_GetCore();
    // A scan counts only if it is in use and has a picture. The check marks combine this with the
    // visibility flag, so a flag left on without a scan does not show as checked.
    const bool scan = core->m_BkgScanPart.m_bUsed && core->m_BkgScanPart.m_pPicture;
    const bool shown = core->m_pProject->m_bBkgScanVisible;
    m_pMainToolbar->EnableButton(127, scan);
    m_pMainToolbar->CheckButton(127, scan && shown);
    m_pMainToolbar->EnableButton(129, scan);
    m_pMainToolbar->EnableButton(130, scan);
    // Visibility is worked out for the whole toolbar only when button 53 disagrees with the scan
    // state, which spares that pass on calls where nothing changed.
    if (scan != m_pMainToolbar->IsButtonVisible(53))
        UpdateMainToolbarButtonsVisibility();
    m_pMainToolbar->CheckButton(53, scan && shown);
}

void CHmMainWindow::UpdateMainToolbarButtonsVisibility()
{
    if (!m_pMainToolbar)
        return;
    for (QAction* item : m_pMainToolbar->GetToolbarList())
        if (auto* action = dynamic_cast<CHmAction*>(item))
            action->setVisible(hm_commands::IsVisible(action->GetCode()));
    // Has to follow the loop: hiding actions can leave separators with nothing between them.
    m_pMainToolbar->CheckRedundantSeperators();
}

void CHmMainWindow::RebuildContextMenu(int objectIndex)
{
    // The index also selects the menu: 0 and up is an object, -1 the project, and anything lower,
    // such as -2, the active editor.
    QMenu* menu = objectIndex >= 0 ? m_pObjectContextMenu
                  : objectIndex == -1 ? m_pProjectContextMenu
                                      : m_pEditorContextMenu;
    if (!menu)
        return;
    CHmAppCore* core = HM_GetCore();
    for (QAction* item : menu->actions())
    {
        auto* action = dynamic_cast<CHmAction*>(item);
        if (!action)
            continue;
        // Starts from the action's present mark, passes through IsContextVisible and is written
        // back only to checkable actions.
        bool checked = action->isChecked();
        action->setVisible(hm_commands::IsContextVisible(action->GetCode(), checked));
        if (action->isCheckable())
            action->setChecked(checked);
        if (menu == m_pEditorContextMenu)
            action->setText(hm_commands::Caption(action->GetCode(), false));
    }
    if (objectIndex >= 0 && m_pPlaceToLayerMenu)
    {
        const CHmPart* part = core->m_pProject->GetFloor()->SafeGetPart(objectIndex);
        // A missing part gives -1. The test for layer >= 0 then clears every mark, and keeps -1
        // from matching an entry whose own list index is -1.
        const int layer = part ? part->m_nLayer : -1;
        for (QAction* item : m_pPlaceToLayerMenu->actions())
            if (auto* action = dynamic_cast<CHmAction*>(item))
                action->setChecked(layer >= 0 && action->GetListIndex() == layer);
    }
}

void CHmMainWindow::RebuildContextToolbar()
{
    if (!m_pContextToolbar || !m_pAlignToolbar)
        return;
    if (!g_pAppHelper->IsTouchOnlyDevice())
    {
        m_pContextToolbar->hide();
        m_pAlignToolbar->hide();
        return;
    }
    CHmAppCore* core = HM_GetCore();
    int visible = 0;
    for (QAction* item : m_pContextToolbar->actions())
        if (auto* action = dynamic_cast<CHmAction*>(item))
        {
            bool checked = action->isChecked();
            const bool show = hm_commands::IsContextVisible(action->GetCode(), checked);
            action->setVisible(show);
            if (action->isCheckable())
                action->setChecked(checked);
            visible += show ? 1 : 0;
        }
    // An open align bar stays as long as the context bar has something to offer, and the context
    // bar is then left as it is. With no visible context action the code goes on and hides the
    // context bar, and the align bar too once the main window is ready.
    if (m_pAlignToolbar->isVisible() && visible > 0)
        return;
    if (core->m_bMainWndReady)
        m_pAlignToolbar->hide();
    m_pContextToolbar->setVisible(visible > 0);
}

void CHmMainWindow::PrepareSpecialToolbarActions()
{
    if (!m_pMainToolbar)
        return;
    if (QToolButton* image = m_pMainToolbar->ToolButtonForAction(54))
    {
        image->setPopupMode(QToolButton::MenuButtonPopup);
        // Leaves room for the menu arrow beside the icon; the 20 pixels grow with the display
        // scale, to 30 at a factor of 1.5.
        image->setMinimumWidth(iconSize().width() + static_cast<int>(20 * CHmMainToolbar::DpiScaleFactor()));
    }
    if (QToolButton* painter = m_pMainToolbar->ToolButtonForAction(20))
    {
        m_pFormatPainterButton = painter;
        // As event filter, the window sees the button's events before the button does. Running
        // this again does no harm, since Qt keeps one entry per filter object.
        painter->installEventFilter(this);
    }
}

// AdaptForTouch: MainWindowTouch.cpp.

// InitDarkTheme: MainWindowTheme.cpp.

void CHmMainWindow::InitObjectLibrary()
{
    CHmAppCore* core = HM_GetCore();
    // The order matters: the library is loaded, its names are localised, and only then does the
    // panel read them.
    core->LibInitObjectLibrary();
    core->LocalizeLibrary();
    if (m_pLibraryForm)
    {
        m_pLibraryForm->LibFillLibNames();
        m_pLibraryForm->LibFillLibView();
    }
}

void CHmMainWindow::BuildCreateObjectPopup()
{
    if (!m_pCreateObjectPopup)
        return;
    // Cleared first, because the items are appended and a second call would otherwise double them.
    m_pCreateObjectPopup->clear();
    CHmMainToolbar::AddObjectPopupItems(m_pCreateObjectPopup, nullptr, 0, true, true);
}

void CHmMainWindow::OnLibNeedsRebuild(bool localizeOnly)
{
    BuildCreateObjectPopup();
    if (m_pLibraryForm)
    {
        if (localizeOnly)
            m_pLibraryForm->LibLocalizePartCaptions();
        else
            m_pLibraryForm->LibRebuildOnUserLibChange();
    }
}

void CHmMainWindow::OnCreateObjectPopupClick(int index)
{
    CHmAppCore* core = HM_GetCore();
    if (index < 0)
    {
        // Negative indexes carry a number instead of a library position: -10 gives 0 and -12 gives
        // 2. The null part tells the core that no library entry is involved.
        core->LibStartCreatingObject(nullptr, -10 - index);
        return;
    }
    // An index that yields no part starts nothing, which covers an entry that has gone since the
    // menu was filled.
    if (CHmPart* part = core->m_UserLibrary.SafeGetPart(index))
        core->LibStartCreatingObject(part, 0);
}

int CHmMainWindow::AddObjectFromLibraryWithIdx(int index)
{
    QWidget* plan = GetPlanWidget();
    if (!plan)
        return -1;
    const QPoint origin = GetViewOrigin();
    // Takes the middle of the plan widget and subtracts the view origin: a width of 800 and an
    // origin x of -100 give 400 + 100 = 500. Without a plan widget the method has already returned
    // -1.
    return HM_GetCore()->LibStartCreatingObjectByDropAtPos(index, plan->width() / 2 - origin.x(),
                                                           plan->height() / 2 - origin.y(), true);
}

// AfterSpecialEditorActivated: MainWindowEditorMode.cpp.

CHm3dSetupForm* CHmMainWindow::Create3dSetupForm()
{
    // Each call makes a new form and dock and overwrites m_p3dSetupForm, so callers should reuse
    // the stored form once there is one. The form is created without a parent and is wrapped in
    // its dock before that dock joins the window.
    auto* form = new CHm3dSetupForm();
    QDockWidget* dock = hm_panels::WrapInDock(form, "Setup3dDock", Qt::RightDockWidgetArea);
    addDockWidget(Qt::RightDockWidgetArea, dock);
    // The dock starts hidden, so creating the form does not change what the user sees.
    dock->hide();
    form->Localize();
    if (m_pMainToolbar)
        form->SetPropertiesAction(m_pMainToolbar->FindAddAction(137, -1));
    m_p3dSetupForm = form;
    return form;
}
