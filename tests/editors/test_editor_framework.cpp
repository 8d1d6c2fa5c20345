// Every plan editor stands on the same framework: what its default input
// answers leave to the core, how its undo steps are grouped, what activation
// keeps and what cancelling restores, when closing asks the user, and how the
// project as it was is drawn under the edited content. The cases use the
// shared test double and the core's own eight editors.

#include "app/AppTestSupport.h"

#include <algorithm>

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
#include "support/RecordingDC.h"
#include "walls/PartTypeNames.h"

using EditorFramework = AppCoreTest;

TEST_F(EditorFramework, TheCoreOwnsOneInactiveEditorOfEachKindWithItsIdNameAndClipboardSection)
{
    struct SCase
    {
        IHmSpecialEditor* editor;
        EHmEditorCode id;
        bool coreHandlesInput;
        const char* name;
        const char* clipboardSection;
    } cases[] = {
        {m_pCore->m_pSideEditor, HmEditor_Side, true, "Side Editor", ""},
        {m_pCore->m_pWallEditor, HmEditor_Wall, true, "Wall Editor", "Vellomar Wall Editor"},
        {m_pCore->m_pPolygonEditor, HmEditor_Polygon, true, "Polygon Editor", ""},
        {m_pCore->m_pPageLayoutEditor, HmEditor_PageLayout, true, "Page Layout Editor", ""},
        {m_pCore->m_pAttachmentEditor, HmEditor_Attachment, false, "Attachments", ""},
        {m_pCore->m_pAnnotationsEditor, HmEditor_Annotations, false, "Annotations Editor", ""},
        {m_pCore->m_pViewpointsEditor, HmEditor_Viewpoints, false, "Explore in 3D - Setup", ""},
        {m_pCore->m_pTerrainEditor, HmEditor_Terrain, true, "Terrain Editor", "Vellomar Terrain Editor"},
    };
    for (const SCase& c : cases)
    {
        // Ends the test on a missing editor, as the lines below would go through a null pointer.
        ASSERT_NE(c.editor, nullptr) << c.name;
        EXPECT_EQ(c.editor->GetID(), c.id) << c.name;
        EXPECT_EQ(c.editor->m_bCoreHandlesInput, c.coreHandlesInput) << c.name;
        EXPECT_STREQ(c.editor->GetEditorLocalizedName().c_str(), c.name);
        EXPECT_STREQ(c.editor->GetClipboardSectionName().c_str(), c.clipboardSection) << c.name;
        EXPECT_FALSE(c.editor->IsActive()) << c.name;
        // The undo history exists only while an editor is active, so it is null before the first
        // activation.
        EXPECT_EQ(c.editor->m_pUndoManager, nullptr) << c.name;
    }
}

TEST_F(EditorFramework, DefaultInputIsLeftToTheCoreOnlyByEditorsThatSaySo)
{
    for (bool coreHandles : {true, false})
    {
        CHmTestEditor editor(HmEditor_Side, coreHandles);
        // Starts false and is reset before the press, so the checks prove that the default
        // handlers set the flag themselves, whichever kind of editor it is.
        bool flag = false;
        // The result tells whether the editor took the event: one that leaves input to the core
        // answers false, the other answers true although it does nothing with it. The same rule
        // holds for the handlers below.
        EXPECT_EQ(editor.OnMouseMove(0, 1, 1, static_cast<EHmEventSource>(0), flag), !coreHandles);
        EXPECT_TRUE(flag);
        flag = false;
        EXPECT_EQ(editor.OnMouseDown(static_cast<EHmMouseButton>(1), 0, 1, 1, static_cast<EHmEventSource>(0), flag),
                  !coreHandles);
        EXPECT_TRUE(flag);
        EXPECT_EQ(editor.OnMouseUp(static_cast<EHmMouseButton>(1), 0, 1, 1, static_cast<EHmEventSource>(0)),
                  !coreHandles);
        EXPECT_EQ(editor.OnDblClick(1, 1), !coreHandles);
        EXPECT_EQ(static_cast<int>(editor.GetMouseCursor(0, 1, 1)), coreHandles ? 1 : 2);
        EXPECT_EQ(editor.OnKeyDown(static_cast<EHmKey>(65), 0), !coreHandles);
        EXPECT_EQ(editor.OnKeyUp(static_cast<EHmKey>(65), 0), !coreHandles);
        EXPECT_EQ(editor.OnKeyArrowsPressed(static_cast<EHmKey>(4096), 0), !coreHandles);
        HmRECT band = HmRectMake(0, 0, 10, 10);
        EXPECT_EQ(editor.OnRectSelect(&band), !coreHandles);
        // Commands, the clipboard and the core's own rule on the context
        // toolbar are never taken by default.
        bool useCoreRule = false;
        // The qualified name turns off virtual dispatch, so the framework's own default is called
        // even if the test editor overrides the method.
        EXPECT_FALSE(editor.IHmSpecialEditor::IsContextToolbarButtonVisible(static_cast<EHmMainToolbarButtonCode>(131),
                                                                            useCoreRule));
        EXPECT_TRUE(useCoreRule);
        CHmString text;
        EXPECT_FALSE(editor.OnContextEditCopy(text));
        EXPECT_FALSE(editor.OnContextEditPaste(text));
    }
}

TEST_F(EditorFramework, UndoStepsOfOneDragFormOneSnapshot)
{
    CHmTestEditor editor;
    editor.Activate();
    CHmUndoManager* undo = editor.m_pUndoManager;
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->GetUndoLimit(), 40u);
    // Counts are compared with this start value, so the test does not depend on how many snapshots
    // the activation makes.
    const int start = undo->GetSnapshotCount();

    // The first call takes a snapshot and blocks further ones. A call with true takes none while
    // blocked but lifts the block for the next action, so the four calls here give 1, 0, 0 and 1
    // snapshots.
    editor.CatchUndoStep(false);
    editor.CatchUndoStep(false);
    EXPECT_EQ(undo->GetSnapshotCount(), start + 1);
    editor.CatchUndoStep(true);  // still the same drag: no snapshot
    EXPECT_EQ(undo->GetSnapshotCount(), start + 1);
    editor.CatchUndoStep(true);  // the next action
    EXPECT_EQ(undo->GetSnapshotCount(), start + 2);
    EXPECT_TRUE(editor.IsModified(nullptr));
    EXPECT_EQ(editor.m_nArrowUndoItem, -1);
    editor.Deactivate(false);
}

TEST_F(EditorFramework, UndoTellsWhetherThePlansTotalSizeChanged)
{
    CHmTestEditor editor;
    editor.Activate();
    // The step is caught before the change, so the snapshot holds the state that undo returns to.
    editor.CatchUndoStep(true);
    m_pProject->m_dWidth += 1e-9;  // below the threshold
    EXPECT_TRUE(editor.CanUndo());
    // The result does not say whether something was undone: this undo is carried out but returns
    // false, because the width differs by only 1e-9. With the 40 units below, undo and redo both
    // return true.
    EXPECT_FALSE(editor.MakeUndo());
    // After an undo the next change may take a snapshot at once, even if a drag had blocked it.
    EXPECT_TRUE(editor.m_bCatchUndoStep);

    editor.CatchUndoStep(true);
    const double width = m_pProject->m_dWidth;
    m_pProject->m_dWidth = width + 40.0;
    EXPECT_TRUE(editor.MakeUndo());
    EXPECT_DOUBLE_EQ(m_pProject->m_dWidth, width);
    EXPECT_TRUE(editor.MakeRedo());
    EXPECT_DOUBLE_EQ(m_pProject->m_dWidth, width + 40.0);
    editor.Deactivate(false);

    // Without a history nothing is undone.
    EXPECT_FALSE(editor.CanUndo());
    // The history went with the deactivation, so these calls must cope without one and report no
    // change of size.
    EXPECT_FALSE(editor.MakeUndo());
    EXPECT_FALSE(editor.MakeRedo());
}

TEST_F(EditorFramework, CancellingRestoresTheProjectAsItWasButKeepsCommentsTypedMeanwhile)
{
    m_pProject->m_dWidth = 640.0;
    CHmTestEditor editor;
    // Activate answers whether the editor was already active: false here, true for the second
    // call.
    EXPECT_FALSE(editor.Activate());
    EXPECT_EQ(m_pCore->m_pActiveEditor, &editor);
    EXPECT_EQ(editor.m_pProject, m_pProject);
    m_pProject->m_dWidth = 900.0;
    EXPECT_TRUE(editor.Activate());  // a second activation keeps the first backup
    // A backup taken by the second activation would hold 900.
    EXPECT_DOUBLE_EQ(editor.GetOriginalProject()->m_dWidth, 640.0);

    // Comments are the exception to the restore: cancelling puts the width back to 640 but carries
    // this text over.
    m_pProject->m_sComments = "typed while editing";
    EXPECT_TRUE(editor.Deactivate(true));
    EXPECT_DOUBLE_EQ(m_pProject->m_dWidth, 640.0);
    EXPECT_STREQ(m_pProject->m_sComments.c_str(), "typed while editing");
    EXPECT_EQ(m_pCore->m_pActiveEditor, nullptr);
    EXPECT_EQ(editor.m_pUndoManager, nullptr);
    EXPECT_EQ(editor.m_pProject, nullptr);
    EXPECT_TRUE(editor.Deactivate(true));  // not active: nothing happens

    // The same editor can be started again after closing. Without cancelling, the 700 stays.
    editor.Activate();
    m_pProject->m_dWidth = 700.0;
    editor.Deactivate(false);
    EXPECT_DOUBLE_EQ(m_pProject->m_dWidth, 700.0);
}

TEST_F(EditorFramework, TheCloseQuestionComesOnlyWithChangesAndOnlyYesLosesThem)
{
    CHmTestEditor editor;
    editor.m_sName = "Polygon Editor";
    editor.Activate();
    EXPECT_TRUE(editor.QueryCanClose());
    EXPECT_TRUE(m_Host.MsgBoxes().empty());

    // A caught undo step alone counts as a change; the project itself need not differ.
    editor.CatchUndoStep(true);
    // In the last case no answer is queued, so a question that gets none must keep the editor open
    // like No and Cancel.
    const struct
    {
        int answer;
        bool closes;
    } cases[] = {{HM_MSG_YES, true}, {HM_MSG_NO, false}, {HM_MSG_CANCEL, false}, {HM_MSG_NONE, false}};
    for (const auto& c : cases)
    {
        m_Host.ClearRecords();
        if (c.answer != HM_MSG_NONE)
            m_Host.QueueMsgBoxAnswer(c.answer);
        EXPECT_EQ(editor.QueryCanClose(), c.closes) << c.answer;
        // Must stop the test if there is no box, because the next line takes the first one.
        ASSERT_EQ(m_Host.MsgBoxes().size(), 1u);
        const CHmTestHost::SMsgBoxCall& box = m_Host.MsgBoxes()[0];
        EXPECT_STREQ(box.message.c_str(), "Project was modified. Do you really want to lose all changes?");
        EXPECT_STREQ(box.title.c_str(), "Polygon Editor - Warning");
        EXPECT_EQ(box.flags, 0x304u);
        EXPECT_EQ(box.defaultButton, HmMsgButton_No);
    }
    editor.Deactivate(true);
}

namespace {

CHmPart* AddBox(CHmFloor* floor, double x, double y, int layer)
{
    CHmPart* part = floor->GetNewObject(nullptr, true);
    part->m_bUsed = true;
    part->m_nType = HM_PT_RECTANGLE;
    part->m_dPosX = x;
    part->m_dPosY = y;
    part->m_dWidth = 40;
    part->m_dHeight = 30;
    part->m_nLayer = layer;
    part->m_clLineColor = 0x0000FF;
    return part;
}

// The left edges of the rectangles drawn, in order.
std::vector<int> DrawnLefts(const CHmRecordingDC& dc)
{
    // Polygon arguments are x and y in turn, so every second one is an x and the smallest is the
    // left edge; for a rectangle it is the first argument. Equal edges in a row are merged,
    // because one object may be drawn by several calls. Boxes in a test therefore need different x
    // positions.
    std::vector<int> lefts;
    for (const SHmDCCall& call : dc.m_vecCalls)
        if ((call.name == "Polygon" || call.name == "Rectangle") && !call.args.empty())
        {
            int left = static_cast<int>(call.args[0]);
            for (size_t i = 0; call.name == "Polygon" && i < call.args.size(); i += 2)
                left = std::min(left, static_cast<int>(call.args[i]));
            if (lefts.empty() || lefts.back() != left)
                lefts.push_back(left);
        }
    return lefts;
}

} // namespace

TEST_F(EditorFramework, TheBackupIsDrawnFadedLayerByLayerSkippingHiddenMissedAndSkippedObjects)
{
    CHmFloor* floor = Floor();
    floor->m_Layers.AddLayer("hidden");
    const int hidden = floor->m_Layers.GetLayerCount() - 1;
    // Only the boxes at 100 and 200 can appear: the one at 300 is on the layer hidden below, and
    // the one at 5000 lies outside the clip, which ends at 1000. All are added before Activate,
    // because what is drawn is the backup taken there.
    AddBox(floor, 100, 100, 0);
    AddBox(floor, 200, 100, 0);
    AddBox(floor, 300, 100, hidden);
    AddBox(floor, 5000, 100, 0);  // outside the clip
    floor->m_Layers.SetVisible(hidden, false);

    CHmTestEditor editor;
    editor.Activate();
    CHmRecordingDC dc;
    const HmRECT clip = HmRectMake(0, 0, 1000, 1000);
    editor.DrawBackupProject(&dc, 1.0, 0, 0, &clip, 0, -1);
    EXPECT_EQ(DrawnLefts(dc), (std::vector<int>{100, 200}));
    // The fading colour mode must not stay on the device context after the drawing.
    EXPECT_EQ(dc.m_nColorMode, CHmDC::ColorModeNormal);

    dc.Clear();
    // The last argument is the index of an object to leave out, and -1 above left out none.
    // Without object 0 only the box at 200 remains.
    editor.DrawBackupProject(&dc, 1.0, 0, 0, &clip, 0, 0);
    EXPECT_EQ(DrawnLefts(dc), (std::vector<int>{200}));

    // Drawn faded: the red outline is not drawn in its own colour.
    CHmRecordingDC plain;
    // Object 1 is the box at 200, the only one drawn into dc since Clear, so both recordings show
    // the same object and their pens can be compared.
    floor->SafeGetPart(1)->DrawToHdc(&plain, floor, m_pProject->m_nUnit, 0, 0, 1.0, 0, 0, 1.0);
    const auto pens = [](const CHmRecordingDC& d) { return d.Strings({"SelectPen_int"}); };
    EXPECT_NE(pens(dc), pens(plain));
    editor.Deactivate(true);
}
