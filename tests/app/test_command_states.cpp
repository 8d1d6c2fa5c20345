// Which buttons the user sees and may press follows the selection, the align
// options, the layers and the active editor; a wrong answer hides a command
// or offers one that does nothing. The cases walk the states in which the
// rules differ, and check that an active editor decides first.

#include "app/AppTestSupport.h"

#include "document/Floor.h"
#include "foundation/Options.h"
#include "walls/PartTypeNames.h"

namespace {

// The options object is shared by the whole program, so the fixture copies it by value before a
// test body runs and writes the whole copy back when the test ends. A test may therefore flip any
// option without changing what the next one starts from.
class CommandStates : public AppCoreTest
{
protected:
    CommandStates()
    {
        m_pOptions = HM_GetOptions();
        m_Saved = *m_pOptions;
    }
    ~CommandStates() override { *m_pOptions = m_Saved; }

    // Further calls extend the selection instead of replacing it, which is how a test gets two
    // selected objects. The index passed on is the last slot, so this relies on AddPart putting
    // the new part at the end.
    CHmPart* SelectedRect(double x)
    {
        CHmPart* part = AddPart(x, 10, HM_PT_RECTANGLE);
        part->m_dWidth = 40;
        part->m_dHeight = 30;
        m_pCore->AddToSelection(Floor()->GetPartCount() - 1, false);
        // The first selected index is a field of its own on the core, so it is set here to agree
        // with the selection just made.
        m_pCore->m_nFirstSelected = m_pCore->GetFirstSelected();
        return part;
    }
    static EHmMainToolbarButtonCode C(int code) { return static_cast<EHmMainToolbarButtonCode>(code); }
    bool Shown(int code)
    {
        bool check = false;
        return m_pCore->IsContextToolbarButtonVisible(C(code), check);
    }
    // The visibility answer is dropped here, so false means either unchecked or a code for which
    // the core left the flag alone.
    bool Checked(int code)
    {
        bool check = false;
        m_pCore->IsContextToolbarButtonVisible(C(code), check);
        return check;
    }
    // The result keeps the order of the codes passed in, so an expected list must follow the order
    // of kContextCodes and not merely hold the same numbers.
    std::vector<int> ShownOf(const std::vector<int>& codes)
    {
        std::vector<int> shown;
        for (int code : codes)
            if (Shown(code))
                shown.push_back(code);
        return shown;
    }

    CHmOptions* m_pOptions;
    CHmOptions m_Saved;
};

// A code missing from this list is never asked about by ShownOf, so a new context button has to be
// added here before the whole-list comparisons can notice it.
const std::vector<int> kContextCodes = {20,  21,  22,  23,  30,  32,  33,  108, 109, 110, 111, 112, 113, 131, 132,
                                        133, 134, 135, 136, 137, 138, 139, 141, 142, 143, 144, 145, 150, 151, 152,
                                        153, 154, 155, 156, 157, 158, 159, 160, 161, 162, 165, 167, 168, 169, 170,
                                        171, 172, 173, 174, 175, 176, 179, 180, 181, 182, 183, 4,   100};

} // namespace

TEST_F(CommandStates, WithNothingSelectedTheContextToolbarOffersTheProjectCommandsAndTheViewToggles)
{
    EXPECT_EQ(ShownOf(kContextCodes),
              (std::vector<int>{21, 22, 23, 30, 32, 33, 108, 109, 110, 111, 112, 113, 160, 161, 167, 168}));
    m_pOptions->bShowGrid = true;
    m_pOptions->bShowCaptions = false;
    // 109 and 108 are read with the options as the fixture found them; this test sets just the
    // grid and caption options.
    EXPECT_TRUE(Checked(109));   // annotations shown
    EXPECT_FALSE(Checked(108));  // not black and white
    EXPECT_TRUE(Checked(111));
    EXPECT_FALSE(Checked(113));
}

// A rectangle turns but does not mirror, so 156 and 157 stay hidden.
TEST_F(CommandStates, WithOneRectangleSelectedTheObjectCommandsReplaceTheProjectOnes)
{
    CHmPart* part = SelectedRect(10);
    part->m_nLocked = 2;
    EXPECT_EQ(ShownOf(kContextCodes),
              (std::vector<int>{20,  30,  32,  33,  108, 109, 110, 111, 112, 113, 131, 134, 135, 136, 137, 138,
                                139, 141, 142, 143, 150, 153, 154, 155, 158, 159, 165, 167, 168, 179, 180, 181,
                                182}));
    // The lock value 2 has its second bit set and its lowest bit clear, and the two buttons read
    // differently: 138 is unchecked while 139 is checked.
    EXPECT_FALSE(Checked(138));
    EXPECT_TRUE(Checked(139));

    // An editor's own object counts as no selection.
    part->m_nAppTag = 0x10;
    // 160 appears in the list for an empty selection and 131 in the list for one rectangle, so
    // this pair tells the two states apart. The part itself is still selected; its tag alone has
    // changed.
    EXPECT_TRUE(Shown(160));
    EXPECT_FALSE(Shown(131));
}

TEST_F(CommandStates, AligningToTheProjectNeedsOneObjectLessThanAligningTheObjectsToEachOther)
{
    SelectedRect(10);
    for (bool toProject : {false, true})
    {
        m_pOptions->bAlignWithRespectToRoom = toProject;
        // The records are cleared on each pass, so the second one cannot pass on values pushed by
        // the first.
        m_Host.ClearRecords();
        // Both start at -1, a value that is not expected back, so a call that leaves them
        // unwritten fails the checks below.
        int count = -1;
        int kind = -1;
        m_pCore->EnableAlignCommandsCore(&count, &kind);
        EXPECT_EQ(count, 1);
        EXPECT_EQ(kind, HM_PT_RECTANGLE);
        // With one object selected, these six are off while objects align to each other and on
        // once the project is the reference. Toolbar visibility has to agree with the enabled
        // state pushed to the host.
        for (int code = 169; code <= 174; ++code)
        {
            EXPECT_EQ(m_Host.LastEnabled(code), toProject ? 1 : 0) << code;
            EXPECT_EQ(Shown(code), toProject) << code;
        }
        // One object is too few for these two in either mode, so they stay off in both passes.
        for (int code : {175, 176})
        {
            EXPECT_EQ(m_Host.LastEnabled(code), 0) << code;
            EXPECT_FALSE(Shown(code)) << code;
        }
        EXPECT_EQ(m_Host.LastChecked(167), toProject ? 1 : 0);
        EXPECT_EQ(m_Host.LastEnabled(20), 1);
        EXPECT_EQ(m_Host.LastEnabled(26), 0);  // grouping needs two
        EXPECT_EQ(m_Host.LastEnabled(183), 0);
    }
}

TEST_F(CommandStates, TheEditCommandsFollowTheSelectionWithoutAnEditorAndTheEditorWithOne)
{
    // Null is passed for both results here, so the call has to work for a caller that wants just
    // the button states.
    m_pCore->EnableAlignCommandsCore(nullptr, nullptr);
    EXPECT_EQ(m_Host.LastEnabled(93), 0);
    EXPECT_EQ(m_Host.LastEnabled(94), 0);
    EXPECT_EQ(m_Host.LastEnabled(95), 1);
    EXPECT_EQ(m_Host.LastEnabled(96), 0);  // the floor has no object slot
    SelectedRect(10);
    SelectedRect(60);
    // The first call pushed 0 for some of these codes, so the old records go before the states for
    // two selected objects are read.
    m_Host.ClearRecords();
    m_pCore->EnableAlignCommandsCore(nullptr, nullptr);
    for (int code : {93, 94, 95, 96, 97, 27, 26, 177, 178, 183})
        EXPECT_EQ(m_Host.LastEnabled(code), 1) << code;

    // The terrain editor answers the edit commands and Select All itself.
    CHmTestEditor editor(HmEditor_Terrain);
    editor.Activate();
    // The two rectangles are still selected, so without the editor all six codes below would be
    // on. With it, just the two listed here are: 93, 94, 27 and 96 drop to 0 although the
    // selection has not changed.
    editor.m_VisibleCodes = {95, 97};
    m_Host.ClearRecords();
    m_pCore->EnableAlignCommandsCore(nullptr, nullptr);
    const std::vector<std::pair<int, int>> expected = {{93, 0}, {94, 0}, {95, 1}, {27, 0}, {96, 0}, {97, 1}};
    for (const auto& [code, on] : expected)
        EXPECT_EQ(m_Host.LastEnabled(code), on) << code;
    editor.Deactivate(true);
}

TEST_F(CommandStates, AnActiveEditorDecidesFirst)
{
    CHmTestEditor editor(HmEditor_Polygon);
    editor.Activate();
    editor.m_VisibleCodes = {4};
    // The main toolbar is the editor's alone.
    EXPECT_TRUE(m_pCore->IsMainToolbarButtonVisible(C(4)));
    // Code 1 is shown on the main toolbar when no editor runs, so it is the editor's list that
    // hides it here.
    EXPECT_FALSE(m_pCore->IsMainToolbarButtonVisible(C(1)));
    // The context toolbar: shown, hidden, or the core's rule.
    editor.m_ContextAnswers[4] = {true, true};
    // In each pair, a true first value shows the button; otherwise the second says whether the
    // core may still decide. Nothing is selected, so the core alone would hide 4 and show both 30
    // and 32. That makes 4 and 30 the editor's answers and 32 the core's.
    editor.m_ContextAnswers[30] = {false, false};
    editor.m_ContextAnswers[32] = {false, true};
    EXPECT_TRUE(Shown(4));
    EXPECT_FALSE(Shown(30));
    EXPECT_TRUE(Shown(32));
    editor.Deactivate(true);

    // The page layout editor hides the project commands.
    editor.m_nId = HmEditor_PageLayout;
    // The answers scripted for 4, 30 and 32 are dropped, so what follows depends on the editor's
    // id. 21, 22, 23 and 161 would show for an empty selection without an editor.
    editor.m_ContextAnswers.clear();
    editor.Activate();
    for (int code : {21, 22, 23, 161, 162})
        EXPECT_FALSE(Shown(code)) << code;
    EXPECT_TRUE(Shown(160));
    editor.Deactivate(true);
}

TEST_F(CommandStates, TheMainToolbarShowsLayersOnlyWithASecondLayerAndUngroupOnlyForOneGroup)
{
    for (int code : {1, 2, 3, 5, 7, 14, 18, 19, 20, 21, 22, 23, 25, 27, 28, 29, 30, 32, 33, 36, 37, 38, 62, 63, 68,
                     69, 70, 71})
        EXPECT_TRUE(m_pCore->IsMainToolbarButtonVisible(C(code))) << code;
    for (int code : {0, 4, 6, 13, 15, 16, 53, 67, 131, 183})
        EXPECT_FALSE(m_pCore->IsMainToolbarButtonVisible(C(code))) << code;

    EXPECT_FALSE(m_pCore->IsMainToolbarButtonVisible(C(35)));
    Floor()->m_Layers.AddLayer("second");
    EXPECT_TRUE(m_pCore->IsMainToolbarButtonVisible(C(35)));

    EXPECT_TRUE(m_pCore->IsMainToolbarButtonVisible(C(26)));
    EXPECT_FALSE(m_pCore->IsMainToolbarButtonVisible(C(133)));
    // The part is selected as a rectangle and becomes a group afterwards, so the type must be read
    // when the button is asked about. 26 and 133 then swap: one hides as the other appears.
    SelectedRect(10)->m_nType = HM_PT_COMPLEX;
    EXPECT_FALSE(m_pCore->IsMainToolbarButtonVisible(C(26)));
    EXPECT_TRUE(m_pCore->IsMainToolbarButtonVisible(C(133)));
}

TEST_F(CommandStates, TheViewMenuAndTheMouseToolsPushTheirStates)
{
    m_pOptions->bShowGrid = false;
    // The labels option stays on throughout. 112 is nevertheless off and unchecked until the grid
    // itself is on, so it depends on both options.
    m_pOptions->bShowGridLabels = true;
    m_pCore->CheckViewMenuItems();
    EXPECT_EQ(m_Host.LastEnabled(112), 0);
    EXPECT_EQ(m_Host.LastChecked(112), 0);
    m_pOptions->bShowGrid = true;
    m_pCore->CheckViewMenuItems();
    EXPECT_EQ(m_Host.LastEnabled(112), 1);
    EXPECT_EQ(m_Host.LastChecked(112), 1);

    m_Host.ClearRecords();
    m_pCore->CheckMouseStateToolbarButtons(C(40));
    std::vector<std::pair<int, bool>> pushed;
    for (const auto& state : m_Host.ButtonStates())
        pushed.push_back({state.code, state.on});
    // The whole sequence is compared, order included: 51 comes after 60. Buttons that are off must
    // be pushed too, or the previously pressed one would stay down.
    EXPECT_EQ(pushed, (std::vector<std::pair<int, bool>>{{39, false}, {40, true},  {41, false}, {42, false},
                                                         {43, false}, {44, false}, {56, false}, {57, false},
                                                         {58, false}, {59, false}, {60, false}, {51, false}}));
}
