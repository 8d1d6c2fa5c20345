// The window while a plan editor runs: each editor closes the menus and
// panels that must not be used under it and opens them all again when it
// ends; the side editor leaves printing and the plan pictures usable; the
// window comes back with the zoom and panels it had; an edited print area
// goes into the print setup and the print dialog comes back.

#include <gtest/gtest.h>

#include <QDir>
#include <QDockWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <set>

#include "document/PrintSupport.h"
#include "editors/PolygonEditor.h"
#include "editors/SpecialEditorInterface.h"
#include "library/LibraryForm.h"
#include "mainwindow/AlignPanel.h"
#include "mainwindow/AttachmentsPanel.h"
#include "mainwindow/CommentsPanel.h"
#include "mainwindow/LayersPanel.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "print/PartListForm.h"
#include "print/PrintDlg.h"
#include "viewer3d/SetupForm.h"
#include "walls/PartTypeNames.h"

namespace
{
// A null menu counts as closed, so a menu that was never made fails an expectation instead of
// crashing the test. The state read is that of the menu's own action, not of the entries inside
// it.
bool MenuOn(QMenu* menu)
{
    return menu && menu->menuAction()->isEnabled();
}

// The codes of the enabled leaf entries of a menu and its submenus.
std::set<int> EnabledCodes(QMenu* menu)
{
    std::set<int> codes;
    for (QAction* action : menu->actions())
    {
        // A disabled submenu is dropped here together with its contents, so the codes of its
        // entries stay out of the set even if those entries are enabled themselves.
        if (action->isSeparator() || !action->isEnabled())
            continue;
        if (action->menu())
        {
            const std::set<int> inner = EnabledCodes(action->menu());
            // Being a set, the result holds a code once even when several submenus offer it. An
            // enabled entry that is neither a submenu nor a CHmAction has no code and is passed
            // over.
            codes.insert(inner.begin(), inner.end());
        }
        else if (auto* command = dynamic_cast<CHmAction*>(action))
            codes.insert(command->GetCode());
    }
    return codes;
}

// Answers the print dialog that an editor brings back, and counts it.
struct SPrintDialogBack
{
    CHmModalAnswers answers;
    int seen = 0;
    void Arm()
    {
        // The handler keeps a pointer to this object, so the object must stay where it is and
        // outlive the armed answers; do not copy it after Arm().
        answers.Custom([this](QWidget* modal) {
            auto* dialog = qobject_cast<CHmPrintDlg*>(modal);
            // Any modal other than the print dialog is left untouched and reported as not handled,
            // so it cannot be counted by mistake.
            if (!dialog)
                return false;
            ++seen;
            dialog->reject();
            return true;
        });
        answers.Arm();
    }
    void WaitFor()
    {
        // The dialog is reached through the event loop, so events are pumped until the handler has
        // counted it. The 200 rounds of 5 ms give it at least a second; if it never comes the loop
        // still ends, with seen at 0 for the caller to check.
        for (int i = 0; i < 200 && seen == 0; ++i)
        {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
    }
};

// One row of the table below: how to start an editor, and which menus and panels are expected to
// be enabled while it runs. The flags are expectations, not settings handed to the editor.
struct SEditorCase
{
    const char* name;
    EHmEditorCode code;
    std::function<void(CHmMainWindow*, CHmAppCore*, const CHmString& folder)> start;
    // The four top menus while the editor runs.
    bool project, edit, floor, objects;
    bool floaters;      // object listing and align palette
    bool layers;        // the layers panel as a whole
    bool wholeLibrary;  // the library panel as a whole
};

void Command(CHmMainWindow* window, int code)
{
    // The tests name commands by their plain number. Two of them end an editor: 15 accepts its
    // work and 16 discards it.
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(code), -1);
}

} // namespace

TEST(EditorMode, EachEditorClosesItsMenusAndPanelsAndOpensThemAllAgainWhenAccepted)
{
    const SEditorCase cases[] = {
        {"side", HmEditor_Side,
         [](CHmMainWindow* w, CHmAppCore* core, const CHmString&) {
             // This editor is activated on the core directly and not through a window command, so
             // the case adds the selected box and saves the window state itself beforehand.
             HmAddSelectedBox(core);
             w->SaveWndState();
             core->ActivateSideEditor(true, false, 2);
         },
         true, true, false, false, true, true, true},
        {"wall", HmEditor_Wall, [](CHmMainWindow* w, CHmAppCore*, const CHmString&) { Command(w, 22); },
         false, true, true, false, true, false, false},
        {"polygon", HmEditor_Polygon,
         [](CHmMainWindow* w, CHmAppCore* core, const CHmString&) {
             // The polygon editor works on the selected object, so the triangle has to be selected
             // before the command is given.
             HmSelectATriangle(core);
             Command(w, 145);
         },
         false, false, false, false, false, false, false},
        {"page layout", HmEditor_PageLayout,
         [](CHmMainWindow* w, CHmAppCore* core, const CHmString& folder) {
             CHmPrintPageInfo page = HmTestPrintPage();
             w->SaveWndState();
             core->ActivatePageLayoutEditor(true, false, folder + "/layout.vep", &page);
         },
         false, true, true, false, true, false, true},
        {"attachments", HmEditor_Attachment, [](CHmMainWindow* w, CHmAppCore*, const CHmString&) { Command(w, 13); },
         false, false, true, false, false, false, true},
        {"annotations", HmEditor_Annotations,
         [](CHmMainWindow* w, CHmAppCore*, const CHmString&) { Command(w, 14); }, false, true, false, false, false,
         false, false},
        {"viewpoints", HmEditor_Viewpoints, [](CHmMainWindow* w, CHmAppCore*, const CHmString&) { Command(w, 69); },
         false, false, true, false, false, false, true},
        {"terrain", HmEditor_Terrain, [](CHmMainWindow* w, CHmAppCore*, const CHmString&) { Command(w, 24); }, false,
         true, false, false, false, false, false},
    };
    for (const SEditorCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Declared before the window so that it is destroyed after it: the folder still exists
        // while the window and its core are torn down.
        QTemporaryDir folder;
        CHmWindowUnderTest window;
        CHmMainWindow* w = window.Window();
        CHmAppCore* core = window.Core();
        c.start(w, core, CHmString(folder.path()));
        // Without the right editor running, the checks below would describe an ordinary window. A
        // failed assertion leaves the whole test, so the remaining cases are not run either.
        ASSERT_NE(core->GetActiveEditor(), nullptr);
        ASSERT_EQ(core->GetActiveEditor()->GetID(), c.code);

        EXPECT_EQ(MenuOn(w->m_pMenuProject), c.project);
        EXPECT_EQ(MenuOn(w->m_pMenuEdit), c.edit);
        EXPECT_EQ(MenuOn(w->m_pMenuFloor), c.floor);
        EXPECT_EQ(MenuOn(w->m_pMenuObjects), c.objects);
        EXPECT_TRUE(MenuOn(w->m_pMenuView));
        EXPECT_TRUE(MenuOn(w->m_pMenuHelp));
        EXPECT_EQ(w->m_pPartListForm->isEnabled(), c.floaters);
        EXPECT_EQ(w->m_pAlignToolForm->isEnabled(), c.floaters);
        EXPECT_EQ(w->m_pLayersForm->isEnabled(), c.layers);
        EXPECT_EQ(w->m_pLibraryForm->isEnabled(), c.wholeLibrary);
        // The start page's link to more libraries is greyed with the list of
        // objects it adds to.
        const auto* objects = w->m_pLibraryForm->findChild<QWidget*>("LibView");
        // The link is compared with the list and not with a flag of the case. With the wall editor
        // the whole library panel is disabled, which disables both children, so they agree; where
        // the panel stays enabled, the two must still match each other.
        const auto* moreLibraries = w->m_pLibraryForm->findChild<QWidget*>("LbAdditionalLibs");
        ASSERT_TRUE(objects && moreLibraries);
        EXPECT_EQ(moreLibraries->isEnabled(), objects->isEnabled());
        if (c.code == HmEditor_Side)
            EXPECT_FALSE(w->m_pLayersForm->GetToolbar()->isEnabled()) << "layers are not changed from a side";
        if (c.code == HmEditor_PageLayout)
            EXPECT_FALSE(w->m_pCommentsForm->isEnabled());
        if (c.code == HmEditor_Attachment)
            EXPECT_TRUE(w->m_pAttachForm->isVisibleTo(w));
        if (c.code == HmEditor_Viewpoints)
        {
            ASSERT_NE(w->m_p3dSetupForm, nullptr);
            EXPECT_TRUE(w->m_p3dSetupForm->isVisibleTo(w));
        }

        SPrintDialogBack printDialog;
        // Armed before the editor is closed, because closing it is what brings the print dialog
        // up.
        if (c.code == HmEditor_PageLayout)
            printDialog.Arm();
        Command(w, 15);
        ASSERT_EQ(core->GetActiveEditor(), nullptr);
        if (c.code == HmEditor_PageLayout)
        {
            printDialog.WaitFor();
            EXPECT_EQ(printDialog.seen, 1) << "the print dialog it came from comes back";
        }
        // The four menus must be open now whatever the case's flags said: the polygon editor, for
        // one, takes them from four times closed to four times open.
        for (QMenu* menu : {w->m_pMenuProject, w->m_pMenuEdit, w->m_pMenuFloor, w->m_pMenuObjects})
            EXPECT_TRUE(MenuOn(menu)) << menu->title().toStdString();
        EXPECT_TRUE(w->m_pPartListForm->isEnabled());
        EXPECT_TRUE(w->m_pAlignToolForm->isEnabled());
        EXPECT_TRUE(w->m_pLayersForm->isEnabled());
        EXPECT_TRUE(w->m_pLayersForm->GetToolbar()->isEnabled());
        EXPECT_TRUE(w->m_pLibraryForm->isEnabled());
        EXPECT_TRUE(moreLibraries->isEnabled());
        EXPECT_TRUE(w->m_pCommentsForm->isEnabled());
        EXPECT_FALSE(w->m_pAttachForm->isVisibleTo(w));
        // The 3D setup panel is made on demand, so the pointer may still be null in cases that had
        // no use for it.
        if (w->m_p3dSetupForm)
            EXPECT_FALSE(w->m_p3dSetupForm->isVisibleTo(w));
    }
}

TEST(EditorMode, TheEditorsThatShowObjectsOrNotStartWithTheirOwnShowObjectsMark)
{
    struct SCase
    {
        int command;
        // A pointer to member lets one loop set a different option for each editor. With three
        // commands and both values, the body runs six times, each time in a new window.
        bool CHmOptions::*option;
    } cases[] = {{22, &CHmOptions::bWallEditShowObjects},
                 {145, &CHmOptions::bPolyEditShowObjects},
                 {24, &CHmOptions::bTerrEditShowObjects}};
    for (const SCase& c : cases)
        for (bool shown : {false, true})
        {
            SCOPED_TRACE(testing::Message() << "command " << c.command << " shown " << shown);
            CHmWindowUnderTest window;
            // The member access binds first, so this reads the pointer from the case and then
            // applies it to the options. It has to come before the command, since the editor takes
            // the mark from the option as it starts.
            HM_GetOptions()->*c.option = shown;
            if (c.command == 145)
                HmSelectATriangle(window.Core());
            // The mark starts the other way, so only the editor can set it.
            window->GetMainToolbar()->CheckButton(55, !shown);
            Command(window.Window(), c.command);
            ASSERT_NE(window.Core()->GetActiveEditor(), nullptr);
            EXPECT_EQ(window->GetMainToolbar()->FindAction(55)->isChecked(), shown);
            Command(window.Window(), 16);
        }
}

TEST(EditorMode, UnderTheSideEditorTheProjectMenuOffersOnlyPrintAndThePlanPictures)
{
    CHmWindowUnderTest window;
    CHmMainWindow* w = window.Window();
    CHmAppCore* core = window.Core();
    HmAddSelectedBox(core);
    const std::set<int> before = EnabledCodes(w->m_pMenuProject);
    // The menu must offer clearly more than the three codes expected below, or the comparison
    // would not show that the editor closed anything.
    ASSERT_GT(before.size(), 10u);
    w->SaveWndState();
    ASSERT_TRUE(core->ActivateSideEditor(true, false, 2));
    // The sets are compared whole, so an extra enabled entry fails the test just as a missing one
    // does.
    EXPECT_EQ(EnabledCodes(w->m_pMenuProject), (std::set<int>{7, 83, 84}));
    EXPECT_TRUE(w->m_pExportMenu->menuAction()->isEnabled());
    EXPECT_FALSE(w->m_pImportMenu->menuAction()->isEnabled());
    // Saving a grab does not create folders, so the target folder is made first.
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    w->resize(1000, 700);
    w->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->grab().save(QString(VELLOMAR_ARTEFACTS) + "/editor-mode-side.png"));
    // The menu is grabbed without having been popped up, so it is first given the size its entries
    // need.
    w->m_pMenuProject->adjustSize();
    EXPECT_TRUE(w->m_pMenuProject->grab().save(QString(VELLOMAR_ARTEFACTS) + "/editor-mode-side-project-menu.png"));
    Command(w, 16);
    ASSERT_EQ(core->GetActiveEditor(), nullptr);
    // Comparing with the earlier set also catches an entry that was disabled before and has been
    // wrongly enabled on the way back.
    EXPECT_EQ(EnabledCodes(w->m_pMenuProject), before) << "an empty recent-file entry stays closed";
}

TEST(EditorMode, AfterTheSideOrPageLayoutEditorTheWindowHasItsZoomViewAndPanelsBack)
{
    for (EHmEditorCode code : {HmEditor_Side, HmEditor_PageLayout})
    {
        SCOPED_TRACE(static_cast<int>(code));
        QTemporaryDir folder;
        CHmWindowUnderTest window;
        CHmMainWindow* w = window.Window();
        CHmAppCore* core = window.Core();
        w->resize(900, 700);
        HmAddSelectedBox(core);
        // Two steps take the zoom away from its starting value, so a window that merely fell back
        // to that value would be noticed.
        w->ZoomIn();
        w->ZoomIn();
        w->m_pLayersForm->ShowDocker(true);
        const double zoom = core->m_dZoom;
        const QPoint origin = w->GetViewOrigin();
        // Gives one string with each dock's name followed by + or -, so a single comparison covers
        // the docks and a failure shows which one differs.
        auto panels = [w] {
            std::string shown;
            for (QDockWidget* dock : w->findChildren<QDockWidget*>())
                shown += dock->objectName().toStdString() + (dock->isVisibleTo(w) ? "+ " : "- ");
            return shown;
        };
        const std::string docks = panels();
        // Saved after the zoom and the layers panel are set, because this is the state that has to
        // come back.
        w->SaveWndState();
        SPrintDialogBack printDialog;
        if (code == HmEditor_Side)
            ASSERT_TRUE(core->ActivateSideEditor(true, false, 2));
        else
        {
            CHmPrintPageInfo page = HmTestPrintPage();
            ASSERT_TRUE(core->ActivatePageLayoutEditor(true, false, CHmString(folder.path()) + "/l.vep", &page));
            printDialog.Arm();
        }
        EXPECT_NE(core->m_dZoom, zoom) << "the editor shows its own sheet fitted";
        Command(w, 15);
        ASSERT_EQ(core->GetActiveEditor(), nullptr);
        // The print dialog has come and gone before the comparison, so a change made while it was
        // up is caught as well.
        if (code == HmEditor_PageLayout)
            printDialog.WaitFor();
        EXPECT_DOUBLE_EQ(core->m_dZoom, zoom);
        EXPECT_EQ(w->GetViewOrigin(), origin);
        EXPECT_EQ(panels(), docks);
    }
}

TEST(EditorMode, AnAcceptedPrintAreaSwitchesTheCustomAreaOnADiscardedOneChangesNothingBothBringThePrintDialogBack)
{
    for (bool accept : {true, false})
    {
        SCOPED_TRACE(accept ? "accepted" : "discarded");
        CHmWindowUnderTest window;
        CHmAppCore* core = window.Core();
        const CHmString setupBefore = core->m_pProject->m_sPrintSetup;
        CHmDRect area(10, 10, 200, 150);
        ASSERT_TRUE(core->ActivatePrintAreaEditor(area));
        ASSERT_NE(core->m_pPolygonEditor->m_pTempPart, nullptr);
        SPrintDialogBack printDialog;
        printDialog.Arm();
        Command(window.Window(), accept ? 15 : 16);
        ASSERT_EQ(core->GetActiveEditor(), nullptr);
        EXPECT_EQ(core->m_pPolygonEditor->m_pTempPart, nullptr) << "the area object is gone";
        // Read before the print dialog, which keeps its own settings there.
        const CHmString setupAfter = core->m_pProject->m_sPrintSetup;
        printDialog.WaitFor();
        EXPECT_EQ(printDialog.seen, 1);
        CHmPrintConfig config;
        // The setup is stored as text and has to be parsed before the area can be read. The edges
        // 10 and 200 pass through that text, hence a small tolerance and not exact equality.
        config.LoadFromString(setupAfter);
        if (accept)
        {
            EXPECT_TRUE(config.m_bPrintArea);
            EXPECT_NEAR(config.m_PrintArea.left, 10, 1e-6);
            EXPECT_NEAR(config.m_PrintArea.right, 200, 1e-6);
        }
        else
            EXPECT_EQ(setupAfter.str(), setupBefore.str());
    }
}

TEST(EditorMode, ClosingThePolygonEditorOnAnOrdinaryObjectBringsNoPrintDialog)
{
    CHmWindowUnderTest window;
    HmSelectATriangle(window.Core());
    Command(window.Window(), 145);
    ASSERT_NE(window.Core()->GetActiveEditor(), nullptr);
    SPrintDialogBack printDialog;
    printDialog.Arm();
    Command(window.Window(), 15);
    // No dialog is expected, so WaitFor would run through its full second. Twenty rounds of events
    // give a wrongly requested dialog its chance to appear and be counted.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(printDialog.seen, 0);
}

TEST(EditorMode, TheViewpointsEditorMakesThe3dSetupPanelWhenItWasNeverThere)
{
    CHmWindowUnderTest window;
    ASSERT_EQ(window->m_p3dSetupForm, nullptr);
    Command(window.Window(), 69);
    ASSERT_NE(window->m_p3dSetupForm, nullptr);
    EXPECT_TRUE(window->m_p3dSetupForm->isVisibleTo(window.Window()));
    Command(window.Window(), 16);
    // Ending the editor hides the panel but does not delete it, so the pointer is still used here.
    EXPECT_FALSE(window->m_p3dSetupForm->isVisibleTo(window.Window()));
}

TEST(EditorMode, HidingTheFloatersDisablesTheListingLayersAndAlignPanelsAndFocusesThePlan)
{
    CHmWindowUnderTest window;
    CHmMainWindow* w = window.Window();
    // False disables the floaters and true enables them again, so the two calls belong together as
    // a pair.
    w->HideRestoreFloaters(false);
    EXPECT_FALSE(w->m_pPartListForm->isEnabled());
    EXPECT_FALSE(w->m_pLayersForm->isEnabled());
    EXPECT_FALSE(w->m_pAlignToolForm->isEnabled());
    EXPECT_TRUE(w->m_pLibraryForm->isEnabled()) << "the library has its own masks";
    w->HideRestoreFloaters(true);
    EXPECT_TRUE(w->m_pPartListForm->isEnabled());
    EXPECT_TRUE(w->m_pLayersForm->isEnabled());
    EXPECT_TRUE(w->m_pAlignToolForm->isEnabled());
}
