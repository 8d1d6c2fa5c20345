// The wall editor's keys, commands and toolbar answers: what each command
// does, which buttons the main and the context toolbar show for each kind of
// selection with which captions, and the keys that nudge, remove and cancel.

#include "editors/WallEditorTestSupport.h"

#include <functional>

namespace
{

// These tests send command codes and keys to the wall editor and check its answers, its selection
// and the walls that result. Toolbar codes go to the editor directly, while most keys go through
// the core, which passes them to the active editor and may close it. What a key does depends on
// the state: the arrows and Delete act on the selection, and Escape first ends a drag or a drawing
// and leaves the editor once nothing is under way. The undo index is compared before and after to
// see which changes share a step.
class WallEditorKeys : public WallEditorTest
{
protected:
    EHmMainToolbarButtonCode Code(int code) { return static_cast<EHmMainToolbarButtonCode>(code); }
};

TEST_F(WallEditorKeys, TheToolbarTableByKindOfSelection)
{
    AddWall(100, 100, 300, 100);
    AddWall(300, 100, 300, 300);
    Open();
    CHmHoleInFloor hole;
    hole.m_Pos.Set(400, 400);
    hole.m_dWidth = hole.m_dHeight = 50;
    Floor()->m_Walls.m_Holes.push_back(hole);
    // The opening was added to the list after Open, so the editor has to bring its handles up to
    // date.
    Editor()->OnZoomChanged();
    CHmWallEditor* editor = Editor();
    struct SCase
    {
        int kind;
        int code;
        bool shown;        // in the context toolbar
        bool coreRule;     // the core decides
        const char* hint;  // caption given by the editor, null: none
    };
    // In the rows with a selection the editor decides for itself, even where the answer is to hide
    // the button, as with 132 for a wall. Without a selection it hands the decision to the core
    // through coreRule. A null caption means that the editor gives none and the call answers
    // false.
    const SCase cases[] = {
        {CHmWallEditor::rtWall, 131, true, false, "Remove Wall"},
        {CHmWallEditor::rtWall, 137, true, false, "Wall Properties..."},
        {CHmWallEditor::rtWall, 149, true, false, nullptr},
        {CHmWallEditor::rtWall, 141, true, false, nullptr},
        {CHmWallEditor::rtWall, 132, false, false, nullptr},
        {CHmWallEditor::rtHole, 131, true, false, "Remove Floor Opening"},
        {CHmWallEditor::rtHole, 137, true, false, "Floor Opening Properties..."},
        {CHmWallEditor::rtHole, 148, false, false, nullptr},
        {CHmWallEditor::rtVertex, 137, true, false, "Control Point Properties..."},
        {CHmWallEditor::rtVertex, 131, true, false, "Remove Control Point"},
        {CHmWallEditor::rtNone, 131, false, true, nullptr},
    };
    for (const SCase& c : cases)
    {
        // Clearing first keeps the selection of the row before out of this one, which the rtNone
        // row depends on because it selects nothing.
        editor->ClearTouchSelection();
        if (c.kind == CHmWallEditor::rtVertex)
        {
            // The corner where two walls meet, as a press on it leaves it.
            editor->m_WallSelection.IsOverSymbol(300, 100);
            // A vertex is selected by the index of its handle, which is known only after the
            // lookup at (300, 100); walls and openings below use index 0.
            editor->SetTouchSelection(CHmWallEditor::rtVertex, editor->m_WallSelection.GetResizingSymbolIdx(), 0);
        }
        else if (c.kind != CHmWallEditor::rtNone)
            editor->SetTouchSelection(static_cast<CHmWallEditor::EResizeType>(c.kind), 0, 0);
        // This is set to false before the call, so a true afterwards must come from the editor.
        bool coreRule = false;
        EXPECT_EQ(editor->IsContextToolbarButtonVisible(Code(c.code), coreRule), c.shown) << c.kind << " " << c.code;
        EXPECT_EQ(coreRule, c.coreRule) << c.kind << " " << c.code;
        CHmString hint;
        const bool hinted = editor->GetMainToolbarButtonHint(Code(c.code), hint, false);
        EXPECT_EQ(hinted, c.hint != nullptr) << c.kind << " " << c.code;
        if (c.hint)
            EXPECT_STREQ(hint.c_str(), c.hint);
    }
    // Copy and Deselect follow the selection.
    editor->SetTouchSelection(CHmWallEditor::rtWall, 0, 0);
    EXPECT_TRUE(editor->IsMainToolbarButtonVisible(Code(94)));
    EXPECT_TRUE(editor->IsMainToolbarButtonVisible(Code(97)));
    editor->ClearTouchSelection();
    EXPECT_FALSE(editor->IsMainToolbarButtonVisible(Code(94)));
    EXPECT_FALSE(editor->IsMainToolbarButtonVisible(Code(97)));
}

TEST_F(WallEditorKeys, CommandsSetTheToolsSelectAllAndDeselect)
{
    AddWall(100, 100, 300, 100);
    AddWall(100, 200, 300, 200);
    Open();
    CHmWallEditor* editor = Editor();
    EXPECT_TRUE(editor->OnMainToolbarButtonAction(Code(96)));
    EXPECT_EQ(editor->m_nSelectionKind, CHmWallEditor::rtWall);
    EXPECT_EQ(editor->m_Selection, (std::vector<int>{0, 1}));
    // A tool clears the selection; the selection tool keeps it.
    EXPECT_TRUE(editor->OnMainToolbarButtonAction(Code(39)));
    EXPECT_EQ(editor->m_Selection.size(), 2u);
    EXPECT_TRUE(editor->OnMainToolbarButtonAction(Code(42)));
    EXPECT_TRUE(editor->m_Selection.empty());
    EXPECT_EQ(editor->m_nMouseOperation, CHmWallEditor::rtNewHole);
    EXPECT_FALSE(editor->OnMainToolbarButtonAction(Code(97)));  // nothing to deselect
    EXPECT_FALSE(editor->OnMainToolbarButtonAction(Code(2)));   // the core's
    // Dimension This Wall adds a line for the wall.
    editor->OnMainToolbarButtonAction(Code(39));
    editor->SetTouchSelection(CHmWallEditor::rtWall, 0, 0);
    const int parts = Floor()->GetPartCount();
    EXPECT_TRUE(editor->OnMainToolbarButtonAction(Code(149)));
    // Only growth is checked, so the test does not depend on how many parts one dimension takes.
    EXPECT_GT(Floor()->GetPartCount(), parts);
}

TEST_F(WallEditorKeys, ArrowsNudgeTheSelectionAsOneUndoStepAndShiftMovesFiveTimesAsFar)
{
    AddWall(100, 100, 300, 100);
    Open();
    Editor()->SetTouchSelection(CHmWallEditor::rtWall, 0, 0);
    const int undo = EditorUndoIndex();
    EXPECT_TRUE(m_pCore->MainViewKeyDown(HmKey_Down, 0));
    EXPECT_TRUE(m_pCore->MainViewKeyDown(HmKey_Down, 0));
    // A plain arrow moves by 1 and y grows downwards: 100 becomes 102 after two presses, and Shift
    // with Up takes 5 off to give 97.
    EXPECT_DOUBLE_EQ(WallAt(0).m_Start.y, 102.0);
    EXPECT_TRUE(m_pCore->MainViewKeyDown(HmKey_Up, HM_KEY_SHIFT));
    EXPECT_DOUBLE_EQ(WallAt(0).m_Start.y, 97.0);
    EXPECT_DOUBLE_EQ(WallAt(0).m_Start.x, 100.0);
    // All three nudges fall into one undo step, although they differ in direction and length.
    EXPECT_EQ(EditorUndoIndex(), undo + 1);

    // A vertex follows the arrows and stays selected.
    Editor()->m_WallSelection.IsOverSymbol(100, 97);
    Editor()->SetTouchSelection(CHmWallEditor::rtVertex, Editor()->m_WallSelection.GetResizingSymbolIdx(), 0);
    EXPECT_TRUE(m_pCore->MainViewKeyDown(HmKey_Left, 0));
    EXPECT_EQ(Str(WallAt(0).m_Start), "(99, 97)");
    EXPECT_EQ(Editor()->m_nSelectionKind, CHmWallEditor::rtVertex);
    EXPECT_EQ(Editor()->m_Selection.size(), 1u);
    // Nudging the vertex starts a second step, since the selection changed after the first three
    // nudges.
    EXPECT_EQ(EditorUndoIndex(), undo + 2);
}

TEST_F(WallEditorKeys, DeleteRemovesAndEscapeEndsTheOperationBeforeTheEditor)
{
    AddWall(100, 100, 300, 100);
    Open();
    Editor()->SetTouchSelection(CHmWallEditor::rtWall, 0, 0);
    EXPECT_TRUE(m_pCore->MainViewKeyDown(HmKey_Delete, 0));
    EXPECT_EQ(Floor()->m_Walls.GetWallCount(), 0);
    // The editor is asked directly here: with an empty selection it does not take the key.
    EXPECT_FALSE(Editor()->OnKeyDown(HmKey_Delete, 0));  // nothing selected

    // Escape while a chain is drawn ends the chain, not the editor.
    Command(41);
    Click(50, 50);
    Click(150, 50);
    Move(150, 150);
    EXPECT_TRUE(m_pCore->MainViewKeyDown(HmKey_Escape, 0));
    EXPECT_EQ(m_pCore->GetActiveEditor(), static_cast<IHmSpecialEditor*>(Editor()));
    EXPECT_EQ(Editor()->m_nMouseOperation, CHmWallEditor::rtNone);
    // Escape drops the piece towards (150, 150) that was still being drawn, while the finished
    // wall from (50, 50) to (150, 50) stays.
    EXPECT_EQ(Floor()->m_Walls.GetWallCount(), 1);
    // Ctrl+Enter from a waiting tool accepts.
    EXPECT_TRUE(m_pCore->MainViewKeyDown(HmKey_Enter, HM_KEY_CTRL));
    EXPECT_EQ(m_pCore->GetActiveEditor(), nullptr);
    EXPECT_EQ(Floor()->m_Walls.GetWallCount(), 1);
}

TEST_F(WallEditorKeys, EscapeFromEveryToolAndDragEndsInLeavingTheEditor)
{
    AddWall(100, 100, 300, 100);
    CHmHoleInFloor hole;
    hole.m_Pos.Set(100, 200);
    hole.m_dWidth = hole.m_dHeight = 50;
    Floor()->m_Walls.m_Holes.push_back(hole);
    struct SCase
    {
        const char* name;
        std::function<void()> into;
    };
    // The entries bring the editor into a state without finishing it: a drawing is left open, or a
    // drag is left with the button still down. The wall drag starts at (200, 100), the middle of
    // the wall.
    const SCase cases[] = {
        {"selection tool", [] {}},
        {"new polygonal opening, drawing", [this] { Command(44); Click(50, 300); Click(90, 300); }},
        {"new wall, rubber line", [this] { Command(40); Click(50, 300); Move(90, 320); }},
        {"new opening, dragged", [this] { Command(42); Move(50, 300); Press(50, 300); Move(90, 340); }},
        {"wall dragged", [this] { Move(200, 100); Press(200, 100); Move(200, 130); }},
        {"opening dragged, release lost", [this] { Move(120, 220); Press(120, 220); Move(130, 230); }},
    };
    for (const SCase& c : cases)
    {
        Open();
        c.into();
        // Several Escapes may be needed, first for the drag or drawing and then for the editor.
        // The limit of four turns a state that cannot be left into a failed check instead of an
        // endless loop.
        for (int i = 0; i < 4 && m_pCore->GetActiveEditor(); ++i)
        {
            // An answer is queued before each key in case leaving with changes asks a question.
            m_Host.QueueMsgBoxAnswer(HM_MSG_YES);
            m_pCore->MainViewKeyDown(HmKey_Escape, 0);
        }
        // The drags leave the left button marked as held, which would carry over into the next
        // case.
        m_Host.SetKeyDown(HmKey_LeftButton, false);
        EXPECT_EQ(m_pCore->GetActiveEditor(), nullptr) << c.name;
        // EXPECT does not stop the loop, so an editor that is still open is closed here before the
        // next case opens it again.
        m_pCore->DeactivateActiveEditor(true, true);
    }
}

TEST_F(WallEditorKeys, EscapeBeforeThePolygonalOpeningsFirstPointKeepsTheEditorAndTheTool)
{
    Open();
    Command(44);
    // The key counts as handled although neither the editor nor the tool changes.
    EXPECT_TRUE(m_pCore->MainViewKeyDown(HmKey_Escape, 0));
    EXPECT_EQ(m_pCore->GetActiveEditor(), Editor());
    EXPECT_EQ(Editor()->m_nMouseOperation, CHmWallEditor::rtNewPolygonHole);
    // The Selection Tool is the way back, and from there Escape leaves.
    Command(39);
    m_pCore->MainViewKeyDown(HmKey_Escape, 0);
    EXPECT_EQ(m_pCore->GetActiveEditor(), nullptr);
}

TEST_F(WallEditorKeys, ADoubleClickAfterTheReleaseThatEndedAToolIsSwallowed)
{
    Open();
    Command(40);
    // The first click sets the start of the wall; the second, at the same point, gives a wall
    // without length.
    Click(50, 50);
    Click(50, 50);  // the second zero-length release ends the tool
    EXPECT_EQ(Editor()->m_nMouseOperation, CHmWallEditor::rtNone);
    EXPECT_TRUE(Editor()->m_bIgnoreDblClick);
    EXPECT_TRUE(m_pCore->MainViewMouseDblClick(ViewX(50), ViewY(50)));
    // The flag covers a single double click and is reset by it, so a later one is handled
    // normally.
    EXPECT_FALSE(Editor()->m_bIgnoreDblClick);
    EXPECT_TRUE(m_Host.MsgBoxes().empty());
}

} // namespace
