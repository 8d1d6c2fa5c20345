// The core as the main window first meets it: one object, at its defaults,
// with the caption the window title shows, and an exit that leaves nothing
// reachable behind.

#include "support/TestHost.h"
#include "app/AppTestSupport.h"

#include "document/UndoManager.h"
#include "editors/WallEditor.h"

TEST_F(AppCoreTest, CoreRightAfterCreationIsUntitledWithNoUndoAndZoomOne)
{
    EXPECT_EQ(HM_GetCore(), m_pCore);
    CHmString shortCaption;
    // The long caption is returned and the short one is written into the argument.
    EXPECT_STREQ(m_pCore->GetMainWndCaption(shortCaption).c_str(), "Vellomar - [untitled]");
    EXPECT_STREQ(shortCaption.c_str(), "Vellomar");
    EXPECT_FALSE(m_pCore->CanUndo());
    EXPECT_FALSE(m_pCore->CanRedo());
    EXPECT_DOUBLE_EQ(m_pCore->m_dZoom, 1.0);
    EXPECT_EQ(m_pCore->m_nFirstSelected, -1);
    EXPECT_EQ(m_pCore->m_pActiveEditor, nullptr);
    EXPECT_EQ(m_pCore->m_nUserAxisX, 1);
    EXPECT_EQ(m_pCore->m_nUserAxisY, 2);
    EXPECT_EQ(m_pCore->m_nUserAxisDepth, 3);
    ASSERT_NE(m_pCore->m_pUndoManager, nullptr);
    EXPECT_EQ(m_pCore->m_pUndoManager->GetUndoLimit(), 40u);
}

TEST_F(AppCoreTest, CaptionShowsEditorNamePathAndModifiedMark)
{
    CHmTestEditor editor;
    editor.m_sName = "Wall Editor";
    editor.Activate();
    // The long caption carries the editor's name, the full path and a star for unsaved changes.
    // The short one has just the file name, with no star.
    m_pCore->m_sProjectPath = "/home/u/plan.vep";
    m_pProject->m_bModified = true;
    CHmString shortCaption;
    EXPECT_STREQ(m_pCore->GetMainWndCaption(shortCaption).c_str(), "Vellomar - Wall Editor - [/home/u/plan.vep*]");
    EXPECT_STREQ(shortCaption.c_str(), "Vellomar - plan.vep");

    // An editor without a name drops its whole section, so no doubled dash is left.
    editor.m_sName.Clear();
    EXPECT_STREQ(m_pCore->GetMainWndCaption(shortCaption).c_str(), "Vellomar - [/home/u/plan.vep*]");
    // The editor is a local, so it has to leave the core before it goes out of scope.
    editor.Deactivate(false);
    EXPECT_EQ(m_pCore->m_pActiveEditor, nullptr);
}

TEST_F(AppCoreTest, ExitReleasesPlanEditorsAndUndoHistory)
{
    m_pCore->SetAppExiting();
    EXPECT_TRUE(m_pCore->m_bAppExiting);
    EXPECT_EQ(m_pCore->m_pFloorPlan, nullptr);
    EXPECT_EQ(m_pCore->m_pUndoManager, nullptr);
    EXPECT_EQ(m_pCore->m_pWallEditor, nullptr);
    EXPECT_EQ(m_pCore->m_pTerrainEditor, nullptr);
    // With the undo manager gone, CanUndo has to answer false without reaching for it.
    EXPECT_FALSE(m_pCore->CanUndo());
}

TEST_F(AppCoreTest, ModifiedEditorClosesOnCancelOnlyWhenTheUserSaysYes)
{
    ASSERT_TRUE(m_pCore->ActivateWallEditor(true, false, false));
    IHmSpecialEditor* editor = m_pCore->m_pActiveEditor;
    ASSERT_EQ(editor, m_pCore->m_pWallEditor);
    // Leaves the editor with a change of its own; that is what makes closing it ask.
    editor->CatchUndoStep(true);

    // Closed without an answer: the changes are kept and the editor stays.
    EXPECT_FALSE(m_pCore->DeactivateActiveEditor(true, false));
    EXPECT_EQ(m_pCore->m_pActiveEditor, editor);
    m_Host.QueueMsgBoxAnswer(HM_MSG_NO);
    EXPECT_FALSE(m_pCore->DeactivateActiveEditor(true, false));
    m_Host.QueueMsgBoxAnswer(HM_MSG_YES);
    EXPECT_TRUE(m_pCore->DeactivateActiveEditor(true, false));
    EXPECT_EQ(m_pCore->m_pActiveEditor, nullptr);
    // One question for each attempt: a refused close must not silence the next one.
    EXPECT_EQ(m_Host.MsgBoxes().size(), 3u);
}
