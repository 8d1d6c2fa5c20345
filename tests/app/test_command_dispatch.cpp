// Every command the main window forwards must reach the one operation it
// names, the active editor must be able to take any command first, and the
// main window's own codes must come back untouched. The button states decide
// what the user can do at all, so the cases also walk the visibility and
// enabling rules in the states where they differ: nothing selected, one
// object, aligning to the project, a second layer, an editor active.

#include "app/AppTestSupport.h"

#include <functional>
#include <sys/stat.h>
#include <string>

#include "document/Floor.h"
#include "document/UndoManager.h"
#include "editors/PolygonEditor.h"
#include "editors/TerrainEditor.h"
#include "editors/WallEditor.h"
#include "foundation/Options.h"
#include "walls/PartTypeNames.h"

namespace {

// A wall editor that records the commands the core hands it while the
// background scan's own operations are still to come.
class CHmRecordingWallEditor : public CHmWallEditor
{
public:
    // Returns false, as an editor that declines the command does, so a test can tell whether the
    // core's answer depends on the editor's.
    bool OnMainToolbarButtonAction(EHmMainToolbarButtonCode code) override
    {
        m_Commands.push_back(static_cast<int>(code));
        return false;
    }
    std::vector<int> m_Commands;
};

// The table's rows are lambdas outside the class that receive the fixture by reference, so what
// they call has to be public. That is why Floor(), protected in the base, is made public again and
// the helpers stand in a public section of their own.
class CommandDispatch : public AppCoreTest
{
public:
    using AppCoreTest::Floor;

protected:
    CommandDispatch()
    {
        m_pCore->m_bMainWndReady = true;
        m_pOptions = HM_GetOptions();
        // A full copy of the options as the test found them. ResetCore() and the destructor write
        // it back, so an option flipped by one row does not reach the next.
        m_SavedOptions = *m_pOptions;
    }
    ~CommandDispatch() override { *m_pOptions = m_SavedOptions; }

    // The state of a fresh core, for the next row of a table.
    void ResetCore()
    {
        // The editor is closed first, while the project it works on still has its contents;
        // InitProject() below replaces them.
        m_pCore->DeactivateActiveEditor(true, true);
        *m_pOptions = m_SavedOptions;
        m_pCore->ClearSelection(false);
        m_pCore->m_nFirstSelected = -1;
        m_pCore->InitProject();
        // Follows InitProject(), so that the undo history starts from the fresh project and not
        // from the previous row's objects.
        m_pCore->m_pUndoManager->Reinitialize(m_pProject);
        m_pCore->m_bCatchUndo = true;
        m_pCore->m_nInterActionState = HmInterAction_None;
        m_pCore->m_bAddMoreMode = false;
        m_pCore->m_bMeasureAsLine = false;
        m_pCore->m_bBlackAndWhite = false;
        m_pCore->m_bShowAnnotations = true;
        m_pCore->m_sCopyBuffer.Clear();
        // Near the end, because the calls above may themselves have reported something to the
        // host.
        m_Host.ClearRecords();
        m_Host.SetDialogResult(HM_DLG_NOT_SHOWN);
    }

public:
    // Helpers the rows of a table call.
    CHmPart* Rect(double x, double y, const char* caption)
    {
        // On a fresh floor the objects take slots 0, 1, 2 and so on in the order of these calls.
        // The tests rely on that when they select by slot or read m_Parts by index.
        CHmPart* part = AddPart(x, y, HM_PT_RECTANGLE);
        part->m_dWidth = 40;
        part->m_dHeight = 30;
        part->m_dZHeight = 80;
        part->m_sCaption = caption;
        return part;
    }
    void Select(std::initializer_list<int> slots)
    {
        m_pCore->ClearSelection(false);
        for (int slot : slots)
            m_pCore->AddToSelection(slot, false);
        // The first selected object is set by hand here, after the slots have been added, since
        // commands that treat one object as the model depend on it.
        m_pCore->m_nFirstSelected = m_pCore->GetFirstSelected();
    }
    // The captions of the used objects in slot order.
    std::string Order()
    {
        std::string order;
        // Unused slots are skipped, so a deleted object drops out of the string: deleting "a" from
        // "ab" leaves "b".
        for (int i = 0; i < Floor()->GetPartCount(); ++i)
            if (Floor()->m_Parts[i].m_bUsed)
                order += Floor()->m_Parts[i].m_sCaption.c_str();
        return order;
    }
protected:
    // True means that the core or an editor took the command; false hands the code back to the
    // main window.
    bool Run(int code) { return m_pCore->DoMainToolbarButtonAction(static_cast<EHmMainToolbarButtonCode>(code), 0); }
    bool Shown(int code)
    {
        bool check = false;
        return m_pCore->IsContextToolbarButtonVisible(static_cast<EHmMainToolbarButtonCode>(code), check);
    }
    // Drops the visibility answer and returns the check mark, which the core reports through the
    // reference argument.
    bool CheckState(int code)
    {
        bool check = false;
        m_pCore->IsContextToolbarButtonVisible(static_cast<EHmMainToolbarButtonCode>(code), check);
        return check;
    }
    bool MainShown(int code)
    {
        return m_pCore->IsMainToolbarButtonVisible(static_cast<EHmMainToolbarButtonCode>(code));
    }

    CHmOptions* m_pOptions;
    CHmOptions m_SavedOptions;
};

// One command with what must be true before and after it. The setup works on a freshly reset core,
// and the check sees just the host calls that the command itself caused.
struct SRow
{
    int code;
    std::function<void(CommandDispatch&)> setup;
    std::function<void(CommandDispatch&)> check;
};

} // namespace

TEST_F(CommandDispatch, EveryRowOfTheTableReachesItsOperation)
{
    // The lambdas below capture these pointers by value. They stay valid for the whole table
    // because ResetCore() reinitialises the core, the host and the options in place and does not
    // replace them.
    CHmAppCore* core = m_pCore;
    CHmTestHost* host = &m_Host;
    CHmOptions* options = m_pOptions;
    const auto none = [](CommandDispatch&) {};
    // Overlapping, so that one step forward or backward passes one of them.
    const auto four = [](CommandDispatch& t) {
        t.Rect(10, 10, "a");
        t.Rect(20, 15, "b");
        t.Rect(30, 20, "c");
        t.Rect(40, 25, "d");
    };
    // Slot 1 of "abcd". Moved to the end of the slots it gives "acdb" (code 179); moved one step
    // later it gives "acbd" (code 180).
    const auto fourSelectB = [four](CommandDispatch& t) {
        four(t);
        t.Select({1});
    };
    // Slot 2 of "abcd", for the opposite direction: one step earlier gives "acbd" (code 181), and
    // the start of the slots gives "cabd" (code 182).
    const auto fourSelectC = [four](CommandDispatch& t) {
        four(t);
        t.Select({2});
    };
    // The two objects differ in both x and y, so an alignment along either axis has something to
    // change.
    const auto twoSelected = [](CommandDispatch& t) {
        t.Rect(10, 10, "a");
        t.Rect(100, 60, "b");
        t.Select({0, 1});
    };
    // The second object stays unselected, so a command that wrongly took all objects would show.
    const auto oneSelected = [](CommandDispatch& t) {
        t.Rect(10, 10, "a");
        t.Rect(100, 60, "b");
        t.Select({0});
    };
    const auto editor = [core](EHmEditorCode code) {
        return [core, code](CommandDispatch&) { EXPECT_TRUE(core->IsEditorActive(code)); };
    };
    const auto executed = [host](const CHmString& target) {
        return [host, target](CommandDispatch&) {
            // The assertion leaves this lambda at once when nothing was executed, which keeps
            // back() from being called on an empty list.
            ASSERT_FALSE(host->ExecutedTargets().empty());
            EXPECT_STREQ(host->ExecutedTargets().back().c_str(), target.c_str());
        };
    };
    const auto measuring = [core, host](bool asLine) {
        return [core, host, asLine](CommandDispatch&) {
            // Compares the whole list, so a second start or an extra stop call would fail as well.
            EXPECT_EQ(host->MeasuringCalls(), std::vector<bool>{true});
            EXPECT_EQ(core->m_bMeasureAsLine, asLine);
            EXPECT_EQ(core->m_nInterActionState, HmInterAction_MeasureArmed);
        };
    };
    const auto flips = [options](bool CHmOptions::*option) {
        // The value is read while the table is being built, not just before the row runs. This
        // works because ResetCore() restores the same saved options before each row.
        const bool before = options->*option;
        return [options, option, before](CommandDispatch&) { EXPECT_NE(options->*option, before); };
    };
    const auto order = [](const char* expected) {
        return [expected](CommandDispatch& t) { EXPECT_EQ(t.Order(), expected); };
    };
    const auto alignedLeft = [](CommandDispatch& t) {
        EXPECT_DOUBLE_EQ(t.Floor()->m_Parts[0].m_dPosX, t.Floor()->m_Parts[1].m_dPosX);
    };
    const auto alignedTop = [](CommandDispatch& t) {
        EXPECT_DOUBLE_EQ(t.Floor()->m_Parts[0].m_dPosY, t.Floor()->m_Parts[1].m_dPosY);
    };
    const auto rotated = [](double angle) {
        // Compared with a tolerance, since an angle may come out of floating-point arithmetic. The
        // rows expect 270, 90 and 180, so a turn to the left from 0 must be stored as 270 and not
        // as -90.
        return [angle](CommandDispatch& t) { EXPECT_NEAR(t.Floor()->m_Parts[0].m_dRotation, angle, 1e-9); };
    };
    const auto selected = [core](int count) {
        return [core, count](CommandDispatch&) { EXPECT_EQ(core->GetSelCount(), count); };
    };
    const auto usedParts = [](int count) {
        return [count](CommandDispatch& t) { EXPECT_EQ(t.Floor()->GetUsedPartCount(), count); };
    };
    const auto floors = [core](int count, int current) {
        return [core, count, current](CommandDispatch&) {
            EXPECT_EQ(static_cast<int>(core->m_pProject->GetFloorCount()), count);
            EXPECT_EQ(core->m_pProject->m_nCurrentFloor, current);
        };
    };
    const auto twoFloors = [core](CommandDispatch&) {
        // Adding a floor also makes it the current one, as the row for code 73 expects, so this
        // goes back to floor 0. Rows that need floor 1 switch there themselves.
        core->AddNewFloor();
        core->GoToFloor(0);
    };
    const auto aChange = [core](CommandDispatch&) {
        // The undo state has to be caught before the width changes. Undo then brings back the
        // fresh project's 500, and redo returns to 777.
        core->CatchUndoRoom(true);
        core->m_pProject->m_dWidth = 777.0;
    };
    const auto width = [core](double w) {
        return [core, w](CommandDispatch&) { EXPECT_DOUBLE_EQ(core->m_pProject->m_dWidth, w); };
    };
    const auto labelAdded = [](CommandDispatch& t) {
        bool label = false;
        // Looks through all slots, because the row does not know which one the new label took.
        for (const CHmPart& part : t.Floor()->m_Parts)
            label = label || (part.m_bUsed && part.m_nType == HM_PT_LABEL);
        EXPECT_TRUE(label);
    };
    // Sets the scripted dialog answer to OK, in place of the "not shown" result that ResetCore()
    // leaves. The loop clears the host's records after the setup, so this answer must outlast that
    // call.
    const auto labelConfirmed = [host](CommandDispatch&) { host->SetDialogResult(HM_DLG_OK); };
    const auto aGroup = [](CommandDispatch& t) {
        // Counts and does not stop at the first match, so a command that grouped twice would fail.
        int groups = 0;
        for (const CHmPart& part : t.Floor()->m_Parts)
            groups += part.m_bUsed && part.m_nType == 22 ? 1 : 0;
        EXPECT_EQ(groups, 1);
    };
    const auto groupSelected = [twoSelected, core](CommandDispatch& t) {
        // Grouping takes two calls, in this order, before the group exists as an object. The row
        // that uses this then ungroups and expects the order "ab" again.
        twoSelected(t);
        core->GroupSelectedObjects();
        core->FinalizeGroupingSelectedObjects(true);
    };

    // Some operations can be reached through two codes, such as 20 and 136, 26 and 132, 28 and
    // 100, or 98 and 160. Each code has its own row, so that losing one of a pair is noticed.
    const SRow rows[] = {
        {13, none, editor(HmEditor_Attachment)},
        {14, none, editor(HmEditor_Annotations)},
        {15, [core](CommandDispatch&) { core->ActivateTerrainEditor(true, false); },
         [core](CommandDispatch&) { EXPECT_EQ(core->m_pActiveEditor, nullptr); }},
        {16, [core](CommandDispatch&) { core->ActivateTerrainEditor(true, false); },
         [core](CommandDispatch&) { EXPECT_EQ(core->m_pActiveEditor, nullptr); }},
        {18, aChange, width(500.0)},
        {19, [aChange, core](CommandDispatch& t) { aChange(t); core->MakeUndo(); }, width(777.0)},
        {20, oneSelected, [core](CommandDispatch&) { EXPECT_EQ(core->m_nInterActionState, HmInterAction_FormatPainter); }},
        {136, oneSelected,
         [core](CommandDispatch&) { EXPECT_EQ(core->m_nInterActionState, HmInterAction_FormatPainter); }},
        {22, none, editor(HmEditor_Wall)},
        {24, none, editor(HmEditor_Terrain)},
        {26, twoSelected, aGroup},
        {132, twoSelected, aGroup},
        {28, none, measuring(false)},
        {100, none, measuring(false)},
        {99, none, measuring(true)},
        {29, none,
         [core, host](CommandDispatch&) {
             // Besides the mode itself, the row checks that the host was told once and with the
             // same hint text that the toolbar button gives.
             EXPECT_TRUE(core->m_bAddMoreMode);
             ASSERT_EQ(host->InterActionViews().size(), 1u);
             EXPECT_TRUE(host->InterActionViews()[0].first);
             EXPECT_STREQ(host->InterActionViews()[0].second.c_str(),
                          core->GetMainToolbarButtonHint(HmCmd_SelectMoreObjects, false).c_str());
         }},
        {38, none, flips(&CHmOptions::bTouchInterface)},
        {55, [core](CommandDispatch&) { core->ActivateTerrainEditor(true, false); },
         flips(&CHmOptions::bTerrEditShowObjects)},
        {69, none, editor(HmEditor_Viewpoints)},
        {73, none, floors(2, 1)},
        {74, [twoFloors, host](CommandDispatch& t) { twoFloors(t); host->QueueMsgBoxAnswer(HM_MSG_YES); }, floors(1, 0)},
        {75, [twoFloors, core](CommandDispatch& t) { twoFloors(t); core->m_pProject->GetFloor()->m_dWallZHeight = 321; },
         [core](CommandDispatch&) { EXPECT_DOUBLE_EQ(core->m_pProject->m_Floors[1]->m_dWallZHeight, 321); }},
        {76, [twoFloors, core](CommandDispatch& t) {
             // The counterpart of the row before: the height is set on floor 1 and must arrive on
             // floor 0, whereas code 75 copies from floor 0 to floor 1.
             twoFloors(t);
             core->GoToFloor(1);
             core->m_pProject->GetFloor()->m_dWallZHeight = 321;
         },
         [core](CommandDispatch&) { EXPECT_DOUBLE_EQ(core->m_pProject->m_Floors[0]->m_dWallZHeight, 321); }},
        {77, twoFloors, floors(2, 1)},
        {78, [twoFloors, core](CommandDispatch& t) { twoFloors(t); core->GoToFloor(1); }, floors(2, 0)},
        {96, [](CommandDispatch& t) { t.Rect(10, 10, "a"); t.Rect(100, 10, "b"); }, selected(2)},
        {97, twoSelected, selected(0)},
        {98, labelConfirmed, labelAdded},
        {160, labelConfirmed, labelAdded},
        {104, twoSelected, usedParts(0)},
        {105, [](CommandDispatch& t) { t.Rect(10, 10, "a")->m_nType = HM_PT_LABEL; t.Rect(50, 10, "b"); }, order("b")},
        {106, [](CommandDispatch& t) { t.Rect(10, 10, "a")->m_nType = HM_PT_MEASLINE; t.Rect(50, 10, "b"); }, order("b")},
        {108, none, [core, host](CommandDispatch&) {
             EXPECT_TRUE(core->m_bBlackAndWhite);
             EXPECT_EQ(host->LastChecked(108), 1);
         }},
        {109, none, [core, host](CommandDispatch&) {
             // ResetCore() turns annotations on, so this command turns them off and the button
             // must be reported as unchecked. The black-and-white row above goes the other way.
             EXPECT_FALSE(core->m_bShowAnnotations);
             EXPECT_EQ(host->LastChecked(109), 0);
         }},
        {110, none, flips(&CHmOptions::bDrawFloorTextures)},
        {111, none, flips(&CHmOptions::bShowGrid)},
        {112, none, flips(&CHmOptions::bShowGridLabels)},
        {113, none, flips(&CHmOptions::bShowCaptions)},
        {116, none, [host](CommandDispatch&) { EXPECT_EQ(host->CallCount("OpenHelpTopic"), 1); }},
        {117, none, executed(core->m_sDataFolder + "whatsnew.md")},
        {119, none, executed("https://www.vellomar.app")},
        {120, none, executed("https://www.vellomar.app/tutorials")},
        {131, oneSelected, order("b")},
        {133, groupSelected, [](CommandDispatch& t) { EXPECT_EQ(t.Order(), "ab"); }},
        {140, [oneSelected](CommandDispatch& t) { oneSelected(t); t.Floor()->m_Parts[0].m_nLocked = 3; },
         [](CommandDispatch& t) { EXPECT_EQ(t.Floor()->m_Parts[0].m_nLocked, 0); }},
        {141, oneSelected, [core](CommandDispatch&) { EXPECT_TRUE(core->m_sCopyBuffer.StartsWith("[Vellomar Clipboard]")); }},
        {142, oneSelected, usedParts(3)},
        {145, [](CommandDispatch& t) { t.Rect(10, 10, "a")->m_nType = HM_PT_POLYGON; t.Select({0}); },
         [core](CommandDispatch&) {
             // The editor must be open and also hold the selected object, which is in slot 0.
             EXPECT_TRUE(core->IsEditorActive(HmEditor_Polygon));
             EXPECT_EQ(core->m_pPolygonEditor->m_nEditedPart, 0);
         }},
        {152, [oneSelected](CommandDispatch& t) { oneSelected(t); t.Floor()->m_Parts[0].m_sFileLink = "https://example.org/a"; },
         executed("https://example.org/a")},
        {153, oneSelected, rotated(270)},
        {154, oneSelected, rotated(90)},
        {155, oneSelected, rotated(180)},
        {158, [](CommandDispatch& t) {
             // The first two keep the same default fill and the third gets another colour, so
             // selecting by the fill of "a" finds two objects.
             t.Rect(10, 10, "a");
             t.Rect(100, 60, "b");
             t.Rect(200, 60, "c")->m_AppearFill.m_Material1.m_nColor = 0x123456;
             t.Select({0});
         }, selected(2)},
        {159, [](CommandDispatch& t) {
             // Selecting by type from the rectangle "a" must add "c" and pass over the ellipse
             // "b", although it lies between them in the slots.
             t.Rect(10, 10, "a");
             t.Rect(100, 60, "b")->m_nType = HM_PT_ELLIPSE;
             t.Rect(200, 60, "c");
             t.Select({0});
         }, selected(2)},
        {167, none, [options](CommandDispatch&) { EXPECT_TRUE(options->bAlignWithRespectToRoom); }},
        {168, none, [options](CommandDispatch&) { EXPECT_TRUE(options->bAlignWithRespectToDrawing); }},
        {169, twoSelected, alignedLeft},
        {172, twoSelected, alignedTop},
        {171, twoSelected,
         [](CommandDispatch& t) {
             // Both objects are 40 wide, so equal right edges mean equal x. The edge furthest to
             // the right wins: "a" moves from 10 to 100 and "b" stays where it is.
             EXPECT_DOUBLE_EQ(t.Floor()->m_Parts[0].m_dPosX + 40, t.Floor()->m_Parts[1].m_dPosX + 40);
             EXPECT_DOUBLE_EQ(t.Floor()->m_Parts[1].m_dPosX, 100);
         }},
        {175, [](CommandDispatch& t) {
             // Three objects of equal width at 0, 10 and 200. The outer two mark the ends, and the
             // middle one must go halfway between them, to 100.
             t.Rect(0, 10, "a");
             t.Rect(10, 60, "b");
             t.Rect(200, 110, "c");
             t.Select({0, 1, 2});
         },
         [](CommandDispatch& t) { EXPECT_DOUBLE_EQ(t.Floor()->m_Parts[1].m_dPosX, 100); }},
        {183, [four](CommandDispatch& t) {
             four(t);
             for (int i = 0; i < 4; ++i)
                 t.Floor()->m_Parts[i].m_dPosZ = 30 - 10 * i;
             t.Select({0, 1, 2, 3});
         },
         order("dcba")},
        {179, fourSelectB, order("acdb")},
        {180, fourSelectB, order("acbd")},
        {181, fourSelectC, order("acbd")},
        {182, fourSelectC, order("cabd")},
    };
    for (const SRow& row : rows)
    {
        // The order of these steps matters: the setup needs a clean core, and the records are
        // cleared after it so that calls made while preparing are not taken for the command's own.
        ResetCore();
        row.setup(*this);
        m_Host.ClearRecords();
        SCOPED_TRACE("code " + std::to_string(row.code));
        EXPECT_TRUE(Run(row.code));
        row.check(*this);
    }
    // The last row may leave an editor open or objects selected; the fixture is taken down from a
    // reset core.
    ResetCore();
}

TEST_F(CommandDispatch, TheBackgroundScanCommandsGoToTheWallEditorWhetherActiveOrNot)
{
    auto* wall = new CHmRecordingWallEditor();
    // The core's own wall editor is deleted first, as the pointer to it is overwritten on the next
    // line.
    delete m_pCore->m_pWallEditor;
    m_pCore->m_pWallEditor = wall;  // the core owns and releases it
    // The recording editor answers false to every command, yet each run must succeed: for these
    // codes the core does not pass the editor's answer on.
    const int codes[] = {53, 54, 127, 128, 129, 130};
    for (int code : codes)
        EXPECT_TRUE(Run(code));
    EXPECT_EQ(wall->m_Commands, std::vector<int>(std::begin(codes), std::end(codes)));

    // Active, it is asked once, as every active editor is.
    ASSERT_TRUE(m_pCore->ActivateWallEditor(true, false, false));
    // Drops whatever opening the editor may have recorded, so that the list below holds just the
    // one command.
    wall->m_Commands.clear();
    EXPECT_TRUE(Run(128));
    // An active editor is asked before the core, and the core also forwards this code itself. Even
    // though the editor declined, the command must not arrive a second time.
    EXPECT_EQ(wall->m_Commands, std::vector<int>{128});
    m_pCore->DeactivateActiveEditor(true, true);
}

TEST_F(CommandDispatch, TheActiveEditorTakesACommandBeforeTheCore)
{
    CHmTestEditor editor(HmEditor_Polygon);
    editor.Activate();
    // Without the editor, 73 would add a floor and 15 would close the editor, so the floor count
    // and the active editor show whether the core acted after all.
    editor.m_HandledCodes = {73, 15};
    EXPECT_TRUE(Run(73));
    EXPECT_EQ(m_pProject->GetFloorCount(), 1u);
    // Closing handled by the editor itself never reaches the core's close.
    EXPECT_TRUE(Run(15));
    EXPECT_EQ(m_pCore->m_pActiveEditor, &editor);
    EXPECT_EQ(editor.Commands(), (std::vector<int>{73, 15}));
    // A code it declines is the core's.
    EXPECT_TRUE(Run(96));
    // The editor is a local object, so it has to be taken out of the core before the test returns.
    editor.Deactivate(true);
}

TEST_F(CommandDispatch, EditWallsWhileTheWallEditorIsOpenDoesNothingAndSucceeds)
{
    ASSERT_TRUE(Run(22));
    // Removes the switch recorded when the editor was opened, so that an empty list below proves
    // the second command caused none.
    m_Host.ClearRecords();
    EXPECT_TRUE(Run(22));
    EXPECT_TRUE(m_Host.EditorSwitches().empty());
    EXPECT_TRUE(m_pCore->IsEditorActive(HmEditor_Wall));
    m_pCore->DeactivateActiveEditor(true, true);
}

TEST_F(CommandDispatch, CodesWithoutACoreOperationComeBackUnchanged)
{
    // Besides codes in the normal range, the list ends with 500 and -1, so that values far outside
    // it are declined too.
    const int codes[] = {0,  1,  2,  3,  4,   5,   6,   7,   8,   9,   10,  11,  12,  17,  21,  25,  27,  30,
                         31, 32, 33, 34, 35,  36,  37,  39,  40,  41,  42,  43,  44,  45,  46,  47,  48,  49,
                         50, 51, 52, 56, 57,  58,  59,  60,  61,  62,  63,  64,  65,  66,  67,  68,  70,  71,
                         72, 79, 80, 81, 82,  83,  84,  85,  86,  87,  88,  89,  90,  91,  92,  93,  94,  95,
                         107, 114, 115, 121, 124, 125, 126, 134, 135, 143, 144, 146, 147, 148, 151, 163, 164,
                         166, 184, 500, -1};
    // With a selected object in the project, a command that acted by mistake has something to
    // change, and the checks below could see it.
    Rect(10, 10, "a");
    Select({0});
    // Cleared by hand, because adding the object may already have marked the project as modified.
    m_pProject->m_bModified = false;
    const int undo = m_pCore->m_pUndoManager->GetCurrentIndex();
    // The loop does not reset the core between codes, so the checks after it cover the combined
    // effect of all of them; the printed code names one that was wrongly taken.
    for (int code : codes)
        EXPECT_FALSE(Run(code)) << code;
    EXPECT_FALSE(m_pProject->IsModified());
    EXPECT_EQ(m_pCore->m_pUndoManager->GetCurrentIndex(), undo);
    EXPECT_EQ(m_pCore->m_pActiveEditor, nullptr);
    EXPECT_EQ(m_pCore->GetSelCount(), 1);
    EXPECT_TRUE(m_Host.ExecutedTargets().empty());
}

TEST_F(CommandDispatch, MeasuringStartsInThePlainStateAndEndsInAnyOther)
{
    EXPECT_TRUE(Run(28));
    EXPECT_EQ(m_pCore->m_nInterActionState, HmInterAction_MeasureArmed);
    // Measuring is already armed, so this second command ends it and does not start a new one. The
    // line option is still taken over, which is why it is true although nothing is being measured.
    EXPECT_TRUE(Run(99));
    EXPECT_TRUE(m_pCore->m_bMeasureAsLine);
    EXPECT_EQ(m_Host.MeasuringCalls(), (std::vector<bool>{true, false}));
    EXPECT_EQ(m_pCore->m_nInterActionState, HmInterAction_None);
}

TEST_F(CommandDispatch, LockAndLockSizeToggleAndReplaceEachOther)
{
    Rect(10, 10, "a");
    Rect(60, 10, "b");
    Select({0, 1});
    EXPECT_TRUE(Run(138));
    EXPECT_EQ(Floor()->m_Parts[0].m_nLocked, 1);
    EXPECT_EQ(Floor()->m_Parts[1].m_nLocked, 1);
    EXPECT_TRUE(CheckState(138));
    // The first selected object decides for all of them: as it is locked, both lose the lock.
    EXPECT_TRUE(Run(138));  // the first one is locked: unlock
    EXPECT_EQ(Floor()->m_Parts[0].m_nLocked, 0);
    EXPECT_EQ(Floor()->m_Parts[1].m_nLocked, 0);

    // The lock field is a set of bits: 1 locks the position, 2 the size, and 4 is the password
    // bit. The first object goes from 1 | 4 = 5 to 2 | 4 = 6, and the second from 0 to 2.
    Floor()->m_Parts[0].m_nLocked = 1 | 4;
    EXPECT_TRUE(Run(139));  // replaces the position lock, keeps the password bit
    EXPECT_EQ(Floor()->m_Parts[0].m_nLocked, 2 | 4);
    EXPECT_EQ(Floor()->m_Parts[1].m_nLocked, 2);
}

TEST_F(CommandDispatch, ShowObjectsWithoutAnEditorChangesNoOptionAndUnchecksTheButton)
{
    // A copy and not a pointer, since the command would otherwise change the values it is compared
    // with.
    const CHmOptions before = *m_pOptions;
    EXPECT_TRUE(Run(55));
    EXPECT_EQ(m_pOptions->bWallEditShowObjects, before.bWallEditShowObjects);
    EXPECT_EQ(m_pOptions->bPolyEditShowObjects, before.bPolyEditShowObjects);
    EXPECT_EQ(m_pOptions->bTerrEditShowObjects, before.bTerrEditShowObjects);
    // The click may already have checked the button in the window, so the core has to report the
    // unchecked state even though no option changed.
    EXPECT_EQ(m_Host.LastChecked(55), 0);

    ASSERT_TRUE(m_pCore->ActivateWallEditor(true, false, false));
    EXPECT_TRUE(Run(55));
    // With the wall editor open the same command flips that editor's option, and the button must
    // follow the new value, whichever it is.
    EXPECT_NE(m_pOptions->bWallEditShowObjects, before.bWallEditShowObjects);
    EXPECT_EQ(m_Host.LastChecked(55), m_pOptions->bWallEditShowObjects ? 1 : 0);
    m_pCore->DeactivateActiveEditor(true, true);
}

TEST_F(CommandDispatch, AligningToTheProjectTurnsAligningToTheDrawingOffButNotBack)
{
    m_pOptions->bAlignWithRespectToDrawing = true;
    EXPECT_TRUE(Run(167));
    EXPECT_TRUE(m_pOptions->bAlignWithRespectToRoom);
    EXPECT_FALSE(m_pOptions->bAlignWithRespectToDrawing);
    // Turned on again by hand while aligning to the project is active. Switching the project
    // option off must then leave the drawing option as it is, so the rule works in one direction
    // only.
    m_pOptions->bAlignWithRespectToDrawing = true;
    EXPECT_TRUE(Run(167));
    EXPECT_FALSE(m_pOptions->bAlignWithRespectToRoom);
    EXPECT_TRUE(m_pOptions->bAlignWithRespectToDrawing);
    // One call for each of the two runs: the host is told when the option is turned on and also
    // when it is turned off.
    EXPECT_EQ(m_Host.CallCount("EnableAlignCommands"), 2);
}

TEST_F(CommandDispatch, FollowingALinkOpensOnlyAWebAddressOrAnExistingDocumentThatCannotRun)
{
    Rect(10, 10, "a");
    Select({0});
    const CHmString document = m_Host.WriteFile("docs/plan notes.txt", "notes");
    const CHmString script = m_Host.WriteFile("docs/run.sh", "#!/bin/sh\n");
    // The execute permission is what sets the script apart from the text file; without it this
    // case would not test a document that can run.
    ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
    // The list covers other schemes, a program behind a file address, a relative path, a folder
    // and a file that does not exist. None of them may reach the host.
    const CHmString unsafe[] = {"javascript:alert(1)", script, "file:///bin/sh", "../../etc/passwd",
                                "ftp://x/y", m_Host.DocsFolder(), m_Host.RootPath() + "missing.pdf"};
    for (const CHmString& link : unsafe)
    {
        Floor()->m_Parts[0].m_sFileLink = link;
        // A refused link still counts as a handled command, so the code does not come back to the
        // main window.
        EXPECT_TRUE(Run(152));
    }
    EXPECT_TRUE(m_Host.ExecutedTargets().empty());
    for (const CHmString& link : {CHmString("http://example.org/page"), document})
    {
        Floor()->m_Parts[0].m_sFileLink = link;
        EXPECT_TRUE(Run(152));
    }
    // Has to stop the test on failure, because the next line reads the second entry. The two
    // entries also show that each accepted link was opened once.
    ASSERT_EQ(m_Host.ExecutedTargets().size(), 2u);
    EXPECT_STREQ(m_Host.ExecutedTargets()[1].c_str(), document.c_str());
}
