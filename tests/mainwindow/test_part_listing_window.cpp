// The object listing inside the main window: made with the window, shown and
// hidden by its command, refilled through the callback when the plan's
// objects or selection change.

#include <gtest/gtest.h>

#include <QDockWidget>
#include <QTableWidget>

#include "MainWindowTestSupport.h"
#include "foundation/AppHelper.h"
#include "mainwindow/PendingDialogs.h"
#include "print/PartListForm.h"

namespace
{
TEST(PartListingWindow, TheListingCommandsAreNoLongerPending)
{
    EXPECT_FALSE(HM_IsPendingCommand(63));
    EXPECT_FALSE(HM_IsPendingCommand(85));
}

TEST(PartListingWindow, CommandSixtyThreeTogglesThePanelAndTheCallbackRefillsIt)
{
    CHmWindowUnderTest window;
    window->show();
    CHmPartListForm* panel = window->m_pPartListForm;
    ASSERT_NE(panel, nullptr);
    // The panel may start shown or hidden, so the toggle is checked against its former state. If
    // it ends up hidden, a second toggle shows it for the steps below.
    const bool before = panel->IsVisible();
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(63), -1);
    EXPECT_NE(panel->IsVisible(), before);
    if (!panel->IsVisible())
        window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(63), -1);
    EXPECT_TRUE(panel->IsVisible());

    CHmFloor* floor = CHmWindowUnderTest::Project()->GetFloor();
    CHmPart* part = floor->GetNewObject(nullptr, true);
    part->m_bUsed = true;
    part->m_nType = 21;
    part->m_sCaption = "Listed chair";
    // The new part is taken to be the last one on the floor; the selection below uses this index.
    const int index = floor->GetPartCount() - 1;
    // The part was written directly into the floor, so the test itself has to report the change
    // before it reads the table.
    g_pAppHelper->OnPartListingChange();
    QTableWidget* table = panel->Form()->PartView;
    int row = -1;
    // The row is searched by caption because the table's order need not follow the part index.
    for (int r = 0; r < table->rowCount(); ++r)
        if (table->item(r, 0)->text() == "Listed chair")
            row = r;
    ASSERT_GE(row, 0);

    // Clearing first leaves the new part as the only selected one; the callback then has to carry
    // that selection over to its table row.
    CHmWindowUnderTest::Core()->ClearSelection(false);
    CHmWindowUnderTest::Core()->AddToSelection(index, false);
    g_pAppHelper->AfterSelectionChanged();
    EXPECT_TRUE(table->item(row, 0)->isSelected());
}
} // namespace
