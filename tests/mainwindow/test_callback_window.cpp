// The core asks the window for every visible reaction through the callback.
// These cases check the requests whose mistakes a user would see or lose
// work by: the recent-file and layer menus, the repaint area, the toolbar
// lock of the wall editor (which must never enable Undo on its own), the
// caption, and the slots that stand for the plan view and the window.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QScreen>

#include "document/Floor.h"
#include "mainwindow/AppHelperQtWindow.h"
#include "mainwindow/MainStatusBar.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/MainWindowTestSupport.h"

TEST(CallbackWindow, TheRecentMenuWithoutFilesShowsOnlyTheFirstEntryDisabled)
{
    CHmWindowUnderTest window;
    // The options can still hold names from earlier cases. The loop takes references because the
    // stored entries themselves have to be emptied, not copies of them.
    for (CHmString& recent : HM_GetOptions()->sRecent)
        recent.Clear();
    g_pAppHelper->BuildRecentMenu();
    CHmMainToolbar* bar = window->GetMainToolbar();
    EXPECT_EQ(bar->FindAction(8)->text(), "Recent File");
    EXPECT_FALSE(bar->FindAction(8)->isEnabled());
    EXPECT_TRUE(bar->FindAction(8)->isVisible());
    // The first entry stays as a greyed placeholder, while the other three slots vanish instead of
    // leaving blank rows.
    for (int code : {9, 10, 11})
        EXPECT_FALSE(bar->FindAction(code)->isVisible()) << code;
}

TEST(CallbackWindow, AnOpenedFileEntersTheRecentMenuByItsName)
{
    CHmWindowUnderTest window;
    ASSERT_TRUE(window->OpenFile(HmTestDataPath("project-two-rooms.vep"), false));
    CHmAction* first = window->GetMainToolbar()->FindAction(8);
    // The ampersand makes the digit the entry's mnemonic, and the file name appears without its
    // folder.
    EXPECT_EQ(first->text(), "&1  project-two-rooms.vep");
    EXPECT_TRUE(first->isEnabled());
}

namespace
{
// Repeats the last layer until there are three. The floor must already have at least one layer to
// copy, and a floor with more than three keeps them all.
void GiveTheFloorThreeLayers()
{
    CHmViewLayers& layers = HM_GetCore()->m_pProject->GetFloor()->m_Layers;
    while (layers.GetLayerCount() < 3)
        layers.m_Layers.push_back(layers.m_Layers.back());
}
} // namespace

TEST(CallbackWindow, TheLayerMenuListsTheTopLayerFirst)
{
    CHmWindowUnderTest window;
    GiveTheFloorThreeLayers();
    g_pAppHelper->BuildLayersSubMenu(false);
    const QList<QAction*> items = window->m_pPlaceToLayerMenu->actions();
    ASSERT_EQ(items.size(), 3);
    for (int i = 0; i < 3; ++i)
    {
        auto* action = dynamic_cast<CHmAction*>(items[i]);
        ASSERT_NE(action, nullptr);
        // The list index is the position in the floor's layer list, while the printed number
        // counts from the top. Row 0 carries index 2 and reads "1 ", and row 2 carries index 0 and
        // reads "3 ".
        EXPECT_EQ(action->GetListIndex(), 2 - i);
        EXPECT_TRUE(action->text().startsWith(QString("%1 ").arg(i + 1)));
    }
}

TEST(CallbackWindow, RebuildingTheLayerMenuFreesItsOldEntries)
{
    CHmWindowUnderTest window;
    GiveTheFloorThreeLayers();
    g_pAppHelper->BuildLayersSubMenu(false);
    // A QPointer turns null by itself when its object dies, so it can be asked safely after the
    // rebuilds. Using value(0) gives null for an empty menu, which the next line reports.
    QPointer<QAction> old = window->m_pPlaceToLayerMenu->actions().value(0);
    ASSERT_FALSE(old.isNull());
    // Counts the entries among all the window's descendants, not in the menu, because an entry
    // taken out of the menu can live on as a child of the window. The index test leaves out the
    // command's own action, whose list index is -1.
    auto layerEntries = [&window] {
        int n = 0;
        // The command actions have no meta-object of their own, so the
        // toolkit's cast cannot tell them from plain actions.
        for (QAction* plain : window->findChildren<QAction*>())
            if (auto* action = dynamic_cast<CHmAction*>(plain))
                n += action->GetCode() == 144 && action->GetListIndex() >= 0 ? 1 : 0;
        return n;
    };
    // With three layers, six builds that freed nothing would leave 18 entries instead of 3.
    for (int i = 0; i < 5; ++i)
        g_pAppHelper->BuildLayersSubMenu(false);
    // Entries released with deleteLater are only gone once these events have been handled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(layerEntries(), 3);
    EXPECT_EQ(window->m_pPlaceToLayerMenu->actions().size(), 3);
}

TEST(CallbackWindow, UnlockingTheToolbarLeavesUndoAndRedoAsTheyWere)
{
    CHmWindowUnderTest window;
    window->show();
    CHmMainToolbar* bar = window->GetMainToolbar();
    // Undo and Redo are greyed before the lock. An unlock that simply enabled every button would
    // turn them on, and the last two checks would catch it.
    bar->EnableButton(18, false);
    bar->EnableButton(19, false);
    g_pAppHelper->EnableWallEditorToolbarButtons(true);
    EXPECT_FALSE(bar->FindAction(5)->isEnabled());
    EXPECT_TRUE(bar->FindAction(32)->isEnabled()); // zooming stays
    g_pAppHelper->EnableWallEditorToolbarButtons(false);
    // Save does come back, so the two checks below cannot pass merely because the unlock did
    // nothing.
    EXPECT_TRUE(bar->FindAction(5)->isEnabled());
    EXPECT_FALSE(bar->FindAction(18)->isEnabled());
    EXPECT_FALSE(bar->FindAction(19)->isEnabled());
}

TEST(CallbackWindow, TheCaptionShowsTheHomeFolderAsTilde)
{
    CHmWindowUnderTest window;
    const CHmString path = HmCopyOfTwoRooms(window.Host().DocsFolder(), "caption.vep");
    ASSERT_TRUE(window->OpenFile(path, false));
    g_pAppHelper->RefreshMainViewCaption();
    EXPECT_FALSE(window->windowTitle().contains(QDir::homePath()));
    // An empty caption would also be free of the home folder, so the document's name has to be
    // there as well.
    EXPECT_TRUE(window->windowTitle().contains("caption"));
}

TEST(CallbackWindow, SystemQuestionsAreAnsweredByTheWindow)
{
    CHmWindowUnderTest window;
    // The screen reports a fractional value and the callback a whole number, so both sides are
    // compared after rounding.
    EXPECT_EQ(g_pAppHelper->GetLogicalDpi(), qRound(window->screen()->logicalDotsPerInchY()));
    EXPECT_FALSE(g_pAppHelper->IsTouchPanning());
    // The flag is set directly instead of through InitDarkTheme, which leaves the application's
    // palette and style out of this case. Both values are tried so that a fixed answer fails.
    window->m_bGuiDarkMode = true;
    EXPECT_TRUE(g_pAppHelper->IsGuiDarkMode());
    window->m_bGuiDarkMode = false;
    EXPECT_FALSE(g_pAppHelper->IsGuiDarkMode());
}

TEST(CallbackWindow, AStatusMessageStaysInTheStatusBarUntilReplaced)
{
    CHmWindowUnderTest window;
    g_pAppHelper->SetMainViewStatusMessage("Busy");
    EXPECT_EQ(window->GetStatusBar()->GetStatusMessage(), CHmString("Busy"));
    // An empty message counts as a replacement too: it clears the text instead of leaving "Busy"
    // standing.
    g_pAppHelper->SetMainViewStatusMessage(CHmString());
    EXPECT_TRUE(window->GetStatusBar()->GetStatusMessage().IsEmpty());
}
