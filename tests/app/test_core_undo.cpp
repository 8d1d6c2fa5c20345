// Undo in the plan view: one snapshot per user action, at most 40 kept, and
// the settings that undo must never take back.

#include "app/AppTestSupport.h"

#include "document/UndoManager.h"

namespace
{
// Exercises the core's undo history by changing the project and stepping back and forth. A
// snapshot has to be caught before the edit it covers, as Change does, because undo returns to the
// state held at that moment. The width carries the step number, so the value found after an undo
// tells which state came back.
void Change(CHmAppCore* core, int step)
{
    core->CatchUndoRoom(true);
    core->m_pProject->m_dWidth = 500.0 + step;
}
} // namespace

TEST_F(AppCoreTest, FortySnapshotsLeaveThirtyNineUndoableStepsAfterFortyFiveChanges)
{
    for (int i = 0; i < 45; ++i)
        Change(m_pCore, i);
    EXPECT_TRUE(m_pProject->IsModified());
    int undone = 0;
    // The widths run from 500 to 544 and each undo goes back one change, so 39 steps end at 544 -
    // 39 = 505. The limit of 100 ends the loop even if CanUndo stays true.
    while (m_pCore->CanUndo() && undone < 100)
    {
        m_pCore->MakeUndo();
        ++undone;
    }
    EXPECT_EQ(undone, 39);
    EXPECT_FALSE(m_pCore->MakeUndo());
    // The oldest state kept is the one before change 6 (index 5).
    EXPECT_DOUBLE_EQ(m_pProject->m_dWidth, 505.0);
    EXPECT_TRUE(m_pCore->CanRedo());
}

TEST_F(AppCoreTest, UndoRestoresTheStateBeforeTheDragAndReportsNoSizeChange)
{
    AddPart(10.0, 10.0);
    for (int i = 1; i <= 20; ++i)
    {
        m_pCore->CatchUndoRoom(false);
        Floor()->SafeGetPart(0)->m_dPosX = 10.0 + i;
    }
    m_pCore->CatchUndoRoom(true);
    // False here does not mean that the undo failed: x is back at 10, but the project's size is
    // unchanged. The twenty calls with false and the closing call with true make a single step, so
    // one redo returns to 10 + 20 = 30.
    EXPECT_FALSE(m_pCore->MakeUndo());
    EXPECT_DOUBLE_EQ(Floor()->SafeGetPart(0)->m_dPosX, 10.0);
    EXPECT_FALSE(m_pCore->CanUndo());
    EXPECT_FALSE(m_pCore->MakeRedo());
    EXPECT_DOUBLE_EQ(Floor()->SafeGetPart(0)->m_dPosX, 30.0);
}

TEST_F(AppCoreTest, AChangeAfterAnUndoDropsTheRedoSteps)
{
    Change(m_pCore, 1);
    Change(m_pCore, 2);
    m_pCore->MakeUndo();
    EXPECT_TRUE(m_pCore->CanRedo());
    Change(m_pCore, 3);
    EXPECT_FALSE(m_pCore->CanRedo());
}

TEST_F(AppCoreTest, UndoKeepsCommentsSunSettingsAttachmentsAndStoredFiles)
{
    Change(m_pCore, 1);
    // These settings change after the snapshot was caught, so an undo that copied the whole old
    // project back would lose them.
    m_pProject->m_sComments = "typed later";
    m_pProject->m_GlobalShadow.Enabled = !m_pProject->m_GlobalShadow.Enabled;
    CHmAttachments::CHmAttachItem item;
    item.m_sFile = "/stored/a.pdf";
    m_pProject->m_Attachments.m_Items.push_back(item);
    m_pProject->m_FilePairs.push_back({"/outside/a.pdf", "/stored/a.pdf"});
    m_pProject->m_bUserCoord = true;
    const bool sunEnabled = m_pProject->m_GlobalShadow.Enabled;

    EXPECT_TRUE(m_pCore->MakeUndo());  // the width went back: the total size changed
    EXPECT_DOUBLE_EQ(m_pProject->m_dWidth, 500.0);
    EXPECT_STREQ(m_pProject->m_sComments.c_str(), "typed later");
    EXPECT_EQ(m_pProject->m_GlobalShadow.Enabled, sunEnabled);
    ASSERT_EQ(m_pProject->m_Attachments.m_Items.size(), 1u);
    EXPECT_EQ(m_pProject->m_FilePairs.size(), 1u);
    EXPECT_TRUE(m_pProject->m_bUserCoord);
}

TEST_F(AppCoreTest, UndoAcrossAnAddedFloorCarriesFloorSettingsByIndex)
{
    m_pCore->CatchUndoRoom(true);
    m_pProject->m_Floors.push_back(new CHmFloor(*Floor()));
    m_pProject->m_Floors[0]->m_PrintArea = CHmDRect(1, 2, 3, 4);
    // The snapshot holds one floor. After the undo floor 0 keeps its later print area, while this
    // one has no floor left to go to.
    m_pProject->m_Floors[1]->m_PrintArea = CHmDRect(5, 6, 7, 8);
    m_pCore->MakeUndo();
    ASSERT_EQ(m_pProject->GetFloorCount(), 1u);
    EXPECT_EQ(m_pProject->m_Floors[0]->m_PrintArea, CHmDRect(1, 2, 3, 4));
}

TEST_F(AppCoreTest, AnUntitledUnchangedProjectCanStillBeSaved)
{
    EXPECT_FALSE(m_pProject->IsModified());
    EXPECT_TRUE(m_pCore->ShouldEnableSaveProject());
    m_pCore->m_sProjectPath = "/home/u/plan.vep";
    EXPECT_FALSE(m_pCore->ShouldEnableSaveProject());
    m_pProject->m_bModified = true;
    EXPECT_TRUE(m_pCore->ShouldEnableSaveProject());
}

TEST_F(AppCoreTest, WithAnActiveEditorUndoUsesTheEditorsHistoryOnly)
{
    Change(m_pCore, 1);
    CHmTestEditor editor;
    editor.Activate();
    m_pCore->CatchUndoRoom(true);
    m_pProject->m_dWidth = 900.0;
    EXPECT_EQ(m_pCore->m_pUndoManager->GetCurrentIndex(), 1);
    EXPECT_TRUE(m_pCore->CanUndo());
    EXPECT_TRUE(m_pCore->MakeUndo());
    // The editor's history goes back to 501, the width when its snapshot was caught; the project's
    // own history would have given 500.
    EXPECT_DOUBLE_EQ(m_pProject->m_dWidth, 501.0);
    EXPECT_EQ(m_pCore->m_pUndoManager->GetCurrentIndex(), 1);
    editor.Deactivate(false);
}
