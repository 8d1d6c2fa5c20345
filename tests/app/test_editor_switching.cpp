// Switching the plan editors on and off is where an editor's work becomes
// part of the project: exactly one undo step for the editors whose work is
// the plan, a modified mark without one for the attachments, nothing for the
// page layout, and the GUI told of each switch. A question closed without an
// answer must never lose the editor's work. The cases also cover the entry
// points that open an editor on the way (a new project with walls, pasting an
// editor's clipboard text) and the pointer modes that end before a switch.

#include "app/AppTestSupport.h"

#include <functional>

#include "document/Floor.h"
#include "document/UndoManager.h"
#include "editors/AnnotationsEditor.h"
#include "editors/AttachmentEditor.h"
#include "editors/PageLayoutEditor.h"
#include "editors/PolygonEditor.h"
#include "editors/SideEditor.h"
#include "editors/TerrainEditor.h"
#include "editors/ViewpointsEditor.h"
#include "editors/WallEditor.h"

// Opens and closes editors through the core and compares three things around each switch: the undo
// index, the project's modified mark and the switch records kept by the test host. The project's
// width plays the part of the editor's work, so a kept change shows as the new width and a
// discarded one as the old. Records pile up from the start of a test, so a case that counts only
// its closing switch clears them after opening. A test that opens an editor also closes it before
// it ends.
class EditorSwitching : public AppCoreTest
{
protected:
    // Tests compare this with a value taken earlier instead of a fixed number, so steps made while
    // setting up do not matter.
    int UndoIndex() const { return m_pCore->m_pUndoManager->GetCurrentIndex(); }
    // A change made through the active editor, as its own operations make them.
    void EditInEditor(double width)
    {
        // The state has to be caught before the width changes; the other way round, the caught
        // state would already hold the new width and nothing could lead back to the old one.
        m_pCore->CatchUndoRoom(true);
        m_pProject->m_dWidth = width;
    }
};

TEST_F(EditorSwitching, TheWallEditorOpensOnceTellsTheWindowAndNamesItselfInTheCaption)
{
    EXPECT_TRUE(m_pCore->ActivateWallEditor(true, false, false));
    ASSERT_EQ(m_pCore->m_pActiveEditor, static_cast<IHmSpecialEditor*>(m_pCore->m_pWallEditor));
    ASSERT_EQ(m_Host.EditorSwitches().size(), 1u);
    EXPECT_EQ(m_Host.EditorSwitches()[0].code, HmEditor_Wall);
    EXPECT_TRUE(m_Host.EditorSwitches()[0].activated);
    EXPECT_FALSE(m_Host.EditorSwitches()[0].discarded);
    CHmString shortCaption;
    EXPECT_STREQ(m_pCore->GetMainWndCaption(shortCaption).c_str(), "Vellomar - Wall Editor - [untitled]");
    EXPECT_EQ(m_pCore->m_pWallEditor->m_pProject, m_pProject);
    EXPECT_EQ(m_pCore->m_pWallEditor->m_pFloorPlan, m_pCore->m_pFloorPlan);

    // A second switch-on changes nothing and tells nobody.
    CHmProject preview;
    // The foreign project pointer is a marker: a second switch-on that ran the setup again would
    // put the real project back and overwrite it.
    m_pCore->m_pWallEditor->m_pProject = &preview;
    EXPECT_TRUE(m_pCore->ActivateWallEditor(true, false, false));
    EXPECT_EQ(m_pCore->m_pWallEditor->m_pProject, &preview);
    EXPECT_EQ(m_Host.EditorSwitches().size(), 1u);
    // The real project must be back before the editor closes, because closing works on the
    // editor's project and the local one ends with this test.
    m_pCore->m_pWallEditor->m_pProject = m_pProject;
    EXPECT_TRUE(m_pCore->DeactivateActiveEditor(true, true));
}

// The side and polygon editors keep only their objects, not the project's
// size; their one step is shown with them (tests/editors).
TEST_F(EditorSwitching, ClosingAnEditorWithChangesKeptAddsExactlyOneUndoStep)
{
    // The activation calls differ in their parameters, so each case wraps its call to take only
    // the two flags that matter here: activate and discard.
    struct SCase
    {
        const char* name;
        std::function<bool(bool activate, bool discard)> toggle;
    };
    // A lambda cannot capture the member m_pCore by name, so the pointer is copied into a local
    // first.
    CHmAppCore* core = m_pCore;
    const SCase cases[] = {
        {"wall", [core](bool a, bool d) { return core->ActivateWallEditor(a, d, false); }},
        {"viewpoints", [core](bool a, bool d) { return core->ActivateViewpointsEditor(a, d); }},
        {"terrain", [core](bool a, bool d) { return core->ActivateTerrainEditor(a, d); }},
    };
    AddPart(10, 10);
    for (const SCase& c : cases)
    {
        // The redo at the end of the previous round leaves the width at 900, so each round sets
        // its own starting value before the editor opens.
        m_pProject->m_dWidth = 500.0;
        m_pProject->m_bModified = false;
        const int before = UndoIndex();
        ASSERT_TRUE(c.toggle(true, false)) << c.name;
        EditInEditor(800.0);
        // Two edits are needed to tell one step for the whole session from one step for each edit.
        EditInEditor(900.0);
        EXPECT_EQ(UndoIndex(), before) << c.name << ": the editor's steps are its own";
        // Drops the record of the opening, so the single record expected below can only be the
        // closing.
        m_Host.ClearRecords();
        ASSERT_TRUE(c.toggle(false, false)) << c.name;
        EXPECT_EQ(m_pCore->m_pActiveEditor, nullptr) << c.name;
        EXPECT_EQ(UndoIndex(), before + 1) << c.name;
        EXPECT_TRUE(m_pProject->IsModified()) << c.name;
        EXPECT_DOUBLE_EQ(m_pProject->m_dWidth, 900.0) << c.name;
        ASSERT_EQ(m_Host.EditorSwitches().size(), 1u) << c.name;
        EXPECT_FALSE(m_Host.EditorSwitches()[0].activated) << c.name;

        // The one step leads back to the project as it was before the editor.
        EXPECT_TRUE(m_pCore->MakeUndo()) << c.name;
        // 500 and not 800: the undo passes over both edits at once, so the step holds the state
        // from before the editor opened.
        EXPECT_DOUBLE_EQ(m_pProject->m_dWidth, 500.0) << c.name;
        // Brings the index back to before + 1, so the next editor starts at the newest step and
        // not in the middle of the history.
        m_pCore->MakeRedo();
    }
}

TEST_F(EditorSwitching, ClosingAnEditorThatIsNotOpenChangesNothing)
{
    ASSERT_TRUE(m_pCore->ActivateWallEditor(true, false, false));
    EditInEditor(800.0);
    ASSERT_TRUE(m_pCore->ActivateWallEditor(false, false, false));
    // Taken after the close that kept the width of 800, so its one step is already counted and any
    // further step would come from the refused calls.
    const int after = UndoIndex();
    m_Host.ClearRecords();
    // Switching off a particular editor that is not open returns false, while
    // DeactivateActiveEditor returns true when no editor is open.
    EXPECT_FALSE(m_pCore->ActivateWallEditor(false, false, false));
    EXPECT_FALSE(m_pCore->ActivateTerrainEditor(false, false));
    EXPECT_FALSE(m_pCore->ActivateSideEditor(false, false, 0));
    EXPECT_FALSE(m_pCore->SwitchSideEditorSide(1));
    EXPECT_EQ(UndoIndex(), after);
    EXPECT_DOUBLE_EQ(m_pProject->m_dWidth, 800.0);
    EXPECT_TRUE(m_Host.EditorSwitches().empty());
}

TEST_F(EditorSwitching, DiscardingRestoresTheProjectWithoutAnUndoStep)
{
    AddPart(10, 10);
    m_pProject->m_dWidth = 500.0;
    const int before = UndoIndex();
    // The part added above gives the editor something to edit; with -1 and no part the same call
    // is refused.
    ASSERT_TRUE(m_pCore->ActivatePolygonEditor(true, false, 0, nullptr));
    EditInEditor(800.0);
    // Switches off with discard set, which has to bring back the width from before the switch-on.
    ASSERT_TRUE(m_pCore->ActivatePolygonEditor(false, true, -1, nullptr));
    EXPECT_DOUBLE_EQ(m_pProject->m_dWidth, 500.0);
    EXPECT_EQ(UndoIndex(), before);
    EXPECT_FALSE(m_pProject->IsModified());
    // Nothing was cleared since the start, so the first record is the opening and the second the
    // closing with its discard flag.
    ASSERT_EQ(m_Host.EditorSwitches().size(), 2u);
    EXPECT_TRUE(m_Host.EditorSwitches()[1].discarded);
}

TEST_F(EditorSwitching, TheAttachmentsAndAnnotationsMarkTheProjectModifiedWithoutAnUndoStepAndThePageLayoutNever)
{
    struct SCase
    {
        const char* name;
        std::function<bool(bool activate)> toggle;
        // What the modified mark must be after closing with the changes kept; the undo index stays
        // put in all three cases.
        bool marksModified;
    };
    CHmAppCore* core = m_pCore;
    const SCase cases[] = {
        {"attachment", [core](bool a) { return core->ActivateAttachmentEditor(a, false); }, true},
        {"annotations", [core](bool a) { return core->ActivateAnnotationsEditor(a, false); }, true},
        {"page layout", [core](bool a) { return core->ActivatePageLayoutEditor(a, false, "", nullptr); }, false},
    };
    for (const SCase& c : cases)
    {
        m_pProject->m_bModified = false;
        const int before = UndoIndex();
        ASSERT_TRUE(c.toggle(true)) << c.name;
        EditInEditor(700.0);
        m_pProject->m_bModified = false;  // only the close decides
        ASSERT_TRUE(c.toggle(false)) << c.name;
        EXPECT_EQ(UndoIndex(), before) << c.name;
        // Together with the unchanged index this tells the attachments and annotations (marked, no
        // step) from the page layout (neither).
        EXPECT_EQ(m_pProject->IsModified(), c.marksModified) << c.name;
    }
}

TEST_F(EditorSwitching, AClosedQuestionKeepsTheEditorAndItsWorkAndAForcedCloseAsksNothing)
{
    ASSERT_TRUE(m_pCore->ActivateTerrainEditor(true, false));
    EditInEditor(777.0);
    m_Host.ClearRecords();

    // No button pressed: the editor stays open with its change and the GUI
    // hears of no switch.
    EXPECT_FALSE(m_pCore->DeactivateActiveEditor(true, false));
    // A question without an answer counts as a refusal to close, so the caller gets false and must
    // not go on as if the editor were gone.
    EXPECT_EQ(m_pCore->m_pActiveEditor, static_cast<IHmSpecialEditor*>(m_pCore->m_pTerrainEditor));
    EXPECT_DOUBLE_EQ(m_pProject->m_dWidth, 777.0);
    EXPECT_EQ(m_Host.MsgBoxes().size(), 1u);
    EXPECT_TRUE(m_Host.EditorSwitches().empty());

    // The second flag forces the close: the message box count stays at one and the work is
    // dropped, which takes the width from 777 back to 500.
    EXPECT_TRUE(m_pCore->DeactivateActiveEditor(true, true));
    EXPECT_EQ(m_Host.MsgBoxes().size(), 1u);
    EXPECT_EQ(m_pCore->m_pActiveEditor, nullptr);
    EXPECT_DOUBLE_EQ(m_pProject->m_dWidth, 500.0);

    // With no editor open there is nothing to close.
    EXPECT_TRUE(m_pCore->DeactivateActiveEditor(true, false));
}

TEST_F(EditorSwitching, APolygonEditorWithNothingToEditIsRefusedBeforeThePointerModeEnds)
{
    // The pointer mode is set by hand to show the order: if the switch ended it before checking
    // for something to edit, a refused call would still cost the user the mode.
    m_pCore->m_nInterActionState = HmInterAction_MeasureArmed;
    EXPECT_FALSE(m_pCore->ActivatePolygonEditor(true, false, -1, nullptr));
    // The general entry point takes no part, and with nothing selected it must refuse in the same
    // way.
    EXPECT_FALSE(m_pCore->ActivateSpecialEditor(HmEditor_Polygon));
    EXPECT_EQ(m_pCore->m_nInterActionState, HmInterAction_MeasureArmed);
    EXPECT_EQ(m_pCore->m_pActiveEditor, nullptr);
    EXPECT_TRUE(m_Host.EditorSwitches().empty());
    EXPECT_FALSE(m_pCore->ActivateSpecialEditor(HmEditor_None));
}

TEST_F(EditorSwitching, ThePrintAreaStartsAsNinetyPercentOfThePlanCentredOrAsTheGivenRectangle)
{
    struct SCase
    {
        // An empty rectangle, or one wholly outside the plan, gives the default. The plan starts
        // at -60, -60 and measures 620 by 420, so the margins are 31 and 21 and the area is 558 by
        // 378 at -29, -39.
        CHmDRect given;
        CHmDRect expected;  // left, top, width, height of the area object
    } cases[] = {
        {CHmDRect(), CHmDRect(-60 + 0.05 * 620, -60 + 0.05 * 420, 0.9 * 620, 0.9 * 420)},
        {CHmDRect(100, 50, 300, 150), CHmDRect(100, 50, 200, 100)},
        {CHmDRect(400, 200, 900, 900), CHmDRect(400, 200, 160, 160)},  // cut at the plan's edge
        {CHmDRect(2000, 2000, 2100, 2100), CHmDRect(-60 + 0.05 * 620, -60 + 0.05 * 420, 0.9 * 620, 0.9 * 420)},
    };
    // In the cut case the plan ends at -60 + 620 = 560 and -60 + 420 = 360, so an area starting at
    // 400, 200 keeps 160 in each direction.
    for (SCase& c : cases)
    {
        ASSERT_TRUE(m_pCore->ActivatePrintAreaEditor(c.given));
        CHmPart* area = m_pCore->m_pPolygonEditor->m_pTempPart;
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->m_nType, 24);
        EXPECT_TRUE(area->m_bSelected);
        EXPECT_EQ(area->m_clLineColor, 255u);
        EXPECT_NEAR(area->m_dPosX, c.expected.left, 1e-9);
        EXPECT_NEAR(area->m_dPosY, c.expected.top, 1e-9);
        // The expected rectangle carries the width in its right member and the height in its
        // bottom member, unlike the given one, which holds real edges.
        EXPECT_NEAR(area->m_dWidth, c.expected.right, 1e-9);
        EXPECT_NEAR(area->m_dHeight, c.expected.bottom, 1e-9);
        EXPECT_EQ(m_pCore->m_nFirstSelected, 0);
        // The main window owns the area once told that the editor closed.
        ASSERT_TRUE(m_pCore->DeactivateActiveEditor(false, false));
        // No main window takes the area over here, so the test frees it, and only after the editor
        // has closed.
        delete area;
        // Without this the editor would keep a pointer to the freed part into the next round.
        m_pCore->m_pPolygonEditor->m_pTempPart = nullptr;
    }
}

TEST_F(EditorSwitching, TheFormatPainterNeedsASelectionAndEndsBeforeAnEditorOpens)
{
    // Nothing is selected yet, so there is no format to pick up and the pointer mode stays off.
    m_pCore->ActivateFormatPainter(true, false);
    EXPECT_EQ(m_pCore->m_nInterActionState, HmInterAction_None);

    CHmPart* part = AddPart(40, 40);
    // The sub-parts are there so that the empty list checked below proves the painter's source
    // leaves them out.
    part->m_SubParts.resize(2);
    m_pCore->SetSelection(0, false);
    // The second flag asks for the repeating mode.
    m_pCore->ActivateFormatPainter(true, true);
    EXPECT_EQ(m_pCore->m_nInterActionState, HmInterAction_FormatPainterRepeat);
    EXPECT_TRUE(m_pCore->m_FormatPainterSource.m_SubParts.empty());
    ASSERT_FALSE(m_Host.InterActionViews().empty());
    EXPECT_TRUE(m_Host.InterActionViews().back().first);

    ASSERT_TRUE(m_pCore->ActivateAttachmentEditor(true, false));
    EXPECT_EQ(m_pCore->m_nInterActionState, HmInterAction_None);
    // The last view record now says the mode is off, so the GUI was told as well and not just the
    // core's state reset.
    EXPECT_FALSE(m_Host.InterActionViews().back().first);
    // Opening the attachments clears the selection.
    EXPECT_EQ(m_pCore->GetSelCount(), 0);
    EXPECT_TRUE(m_pCore->DeactivateActiveEditor(false, false));
}

TEST_F(EditorSwitching, FinishingTheAddMoreModeDoesNotReachTheActiveEditor)
{
    CHmTestEditor editor;
    editor.Activate();
    // With the mode on, the first finish only ends the mode; the second finds it off and reaches
    // the editor, which records the flag it was given.
    m_pCore->m_bAddMoreMode = true;
    m_pCore->MainViewFinishInterAction(false);
    EXPECT_FALSE(m_pCore->m_bAddMoreMode);
    EXPECT_TRUE(editor.InterActionFinishes().empty());
    m_pCore->MainViewFinishInterAction(false);
    EXPECT_EQ(editor.InterActionFinishes(), std::vector<bool>{false});
    // The editor is a local object, so it has to be switched off before it goes out of scope and
    // the core is left with a dead one.
    editor.Deactivate(true);
}

TEST_F(EditorSwitching, AnotherSideKeepsTheChangesSoFarAsOneUndoStep)
{
    AddPart(10, 10);
    m_pCore->SetSelection(0, false);
    ASSERT_TRUE(m_pCore->ActivateSideEditor(true, false, 0));
    EditInEditor(650.0);
    // Read after the edit, so the step counted below comes from changing the side alone.
    const int before = UndoIndex();
    m_Host.ClearRecords();
    EXPECT_TRUE(m_pCore->SwitchSideEditorSide(3));
    EXPECT_EQ(UndoIndex(), before + 1);
    EXPECT_EQ(m_pCore->GetSideEditorEditedSide(), 3);
    EXPECT_TRUE(m_pCore->IsEditorActive(HmEditor_Side));
    // The GUI hears of one switch-on for the new side and of no switch-off for the old one, since
    // the same editor stays active.
    ASSERT_EQ(m_Host.EditorSwitches().size(), 1u);
    EXPECT_EQ(m_Host.EditorSwitches()[0].code, HmEditor_Side);
    EXPECT_TRUE(m_Host.EditorSwitches()[0].activated);
    EXPECT_TRUE(m_pCore->DeactivateActiveEditor(false, false));
}

TEST_F(EditorSwitching, ANewProjectWithWallsOpensTheWallEditor)
{
    m_pCore->StartNewProject(800, 600, m_pProject->m_nUnit, true);
    EXPECT_TRUE(m_pCore->IsEditorActive(HmEditor_Wall));
    // Closed before the next project starts, so the empty editor pointer below speaks for the
    // project without walls.
    EXPECT_TRUE(m_pCore->DeactivateActiveEditor(false, false));
    m_pCore->StartNewProject(800, 600, m_pProject->m_nUnit, false);
    EXPECT_EQ(m_pCore->m_pActiveEditor, nullptr);
}

TEST_F(EditorSwitching, PastingAnEditorsClipboardTextOpensThatEditor)
{
    struct SCase
    {
        const char* text;
        EHmEditorCode opens;
    } cases[] = {
        {"[Vellomar Wall Editor]\nUnit=cm\n", HmEditor_Wall},
        {"[Vellomar Terrain Editor]\nUnit=cm\n", HmEditor_Terrain},
        {"[Something Else]\nUnit=cm\n", HmEditor_None},
    };
    for (const SCase& c : cases)
    {
        m_pCore->PasteObjectsFromClipboard(c.text);
        // The bracketed first line picks the editor; a heading that names none opens nothing.
        if (c.opens == HmEditor_None)
            EXPECT_EQ(m_pCore->m_pActiveEditor, nullptr) << c.text;
        else
            EXPECT_TRUE(m_pCore->IsEditorActive(c.opens)) << c.text;
        // Leaves no editor open for the next case, and also holds for the unknown heading, as
        // closing with none open returns true.
        EXPECT_TRUE(m_pCore->DeactivateActiveEditor(true, true));
    }
}
