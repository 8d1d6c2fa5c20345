// The viewpoints editor on the plan: what a user sees going wrong first is a
// viewpoint turning the wrong way, a list change that takes several undos (or
// drags the sun along), a closing key that does nothing, and a viewpoint left
// selected on a floor the plan no longer shows.

#include "app/AppTestSupport.h"

#include "app/PlanInput.h"
#include "document/Viewpoints.h"
#include "editors/ViewpointsEditor.h"
#include "foundation/CommandCodes.h"
#include "foundation/Options.h"

namespace
{

// The tests call the editor's own handlers and look at the project's live list, so an edit shows
// in List() at once. Activation and closing still go through the core, whose
// ActivateViewpointsEditor takes (true, false) to open, (false, false) to accept and (false, true)
// to cancel.
class ViewpointsEditor : public AppCoreTest
{
protected:
    CHmViewpointsEditor& Editor() { return *m_pCore->m_pViewpointsEditor; }
    std::vector<CHmViewpoint>& List() { return m_pProject->m_Viewpoints.m_Viewpoints; }

    // Viewpoints "a", "b", ... at (100, 100), (200, 100), ... and the
    // editor started on them.
    void StartWith(const char* names)
    {
        // Names are appended to whatever the list already holds: "abc" gives x = 100, 200 and 300,
        // while "" adds nothing. With an empty list, "" therefore leaves activation to supply its
        // start viewpoint; with a filled one it just opens the editor again.
        double x = 100.0;
        for (const char* c = names; *c; ++c, x += 100.0)
            List().push_back(CHmViewpoint(CHmDPoint(x, 100.0), 0.0, 0.0, true, true, 0,
                                          CHmString(std::string(1, *c).c_str())));
        ASSERT_TRUE(m_pCore->ActivateViewpointsEditor(true, false));
        ASSERT_TRUE(Editor().IsActive());
        // Host calls made by the activation are dropped here, so that a later CallCount covers
        // what the test itself did.
        m_Host.ClearRecords();
    }

    std::string Order()
    {
        std::string order;
        for (const auto& vp : List())
            order += vp.m_sName.c_str();
        return order;
    }

    void Press(int button, unsigned flags, double x, double y)
    {
        // Starts as true so that the check below proves the editor cleared it, meaning it took the
        // press and did not leave it to the core.
        bool letCore = true;
        Editor().OnMouseDown(static_cast<EHmMouseButton>(button), flags, x, y, static_cast<EHmEventSource>(0),
                             letCore);
        EXPECT_FALSE(letCore);
    }
    void Move(unsigned flags, double x, double y)
    {
        bool hover = true;
        Editor().OnMouseMove(flags, x, y, static_cast<EHmEventSource>(0), hover);
    }
    void Release(double x, double y)
    {
        // Button 1 is the one the tests also pass to Press, so a release ends the operation that
        // press began.
        Editor().OnMouseUp(static_cast<EHmMouseButton>(1), 0, x, y, static_cast<EHmEventSource>(0));
    }
};

TEST_F(ViewpointsEditor, DraggingTheHandleTurnsTheViewpointToThePointerAndShiftSnapsToFortyFiveDegrees)
{
    struct SCase
    {
        // Pointer position relative to a viewpoint at (0, 0). View y grows downwards, so (0, 10)
        // is below it and gives 180; headings run clockwise from straight up and stay positive,
        // 270 and not -90 for the left.
        double px, py;
        bool snap;
        double heading;
    } cases[] = {
        {10, 0, false, 90},    // straight right
        {0, 10, false, 180},   // straight below
        {0, -10, false, 0},    // straight up
        {-10, 0, false, 270},  // straight left
        {std::sin(22 * 3.14159265358979 / 180) * 100, -std::cos(22 * 3.14159265358979 / 180) * 100, true, 0},
        {std::sin(23.5 * 3.14159265358979 / 180) * 100, -std::cos(23.5 * 3.14159265358979 / 180) * 100, true, 45},
        {0, 0, false, 0},  // on the viewpoint itself
    };
    // The comparison is exact, so rounding left over from the trigonometry would fail. The two
    // snapped cases lie on either side of 22.5 degrees, the middle between 0 and 45: 22 goes down
    // to 0 and 23.5 goes up to 45.
    for (const SCase& c : cases)
        EXPECT_EQ(CHmViewpointsEditor::HeadingFromDrag(0, 0, c.px, c.py, c.snap), c.heading)
            << c.px << "," << c.py << (c.snap ? " snapped" : "");
}

TEST_F(ViewpointsEditor, ActivationGivesAnEmptySetItsStartViewpointWhichCancellingTakesAwayAgain)
{
    ASSERT_TRUE(List().empty());
    ASSERT_TRUE(m_pCore->ActivateViewpointsEditor(true, false));
    ASSERT_EQ(List().size(), 1u);
    EXPECT_STREQ(List()[0].m_sName.c_str(), "Start");
    // Cancelling returns true and also removes what activation itself put in, so opening the
    // editor just to look leaves the project as it was.
    EXPECT_TRUE(m_pCore->ActivateViewpointsEditor(false, true));
    EXPECT_FALSE(Editor().IsActive());
    EXPECT_TRUE(List().empty());
}

TEST_F(ViewpointsEditor, TheStartViewpointStaysOnlyWhenTheUserChangedTheViewpoints)
{
    struct
    {
        // What is done between opening and accepting, and how many viewpoints remain. An added one
        // keeps the start viewpoint beside it, hence 2.
        const char* change;
        size_t kept;
    } cases[] = {{"none", 0u}, {"renamed", 1u}, {"added", 2u}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.change);
        // A round that changed something leaves its viewpoints behind. Without the clearing, the
        // next activation would find a filled list and would not insert the start viewpoint under
        // test.
        m_pProject->m_Viewpoints.m_Viewpoints.clear();
        ASSERT_TRUE(m_pCore->ActivateViewpointsEditor(true, false));
        ASSERT_EQ(List().size(), 1u);
        if (std::string(c.change) == "renamed")
        {
            // FinalizeViewpointPropDlg gets no index, so the selection decides which viewpoint
            // receives the edited copy.
            Editor().SelectItem(0);
            CHmViewpoint renamed = List()[0];
            renamed.m_sName = "Door";
            Editor().FinalizeViewpointPropDlg(&renamed);
        }
        else if (std::string(c.change) == "added")
            Editor().AddItem(CHmViewpoint(CHmString("Kitchen")));
        // Accepted, not cancelled.
        EXPECT_TRUE(m_pCore->ActivateViewpointsEditor(false, false));
        EXPECT_FALSE(Editor().IsActive());
        EXPECT_EQ(List().size(), c.kept);
    }
}

TEST_F(ViewpointsEditor, AddRemoveSwapAndRenameAreOneUndoStepEachAndUndoLeavesTheSunAlone)
{
    StartWith("abc");
    Editor().SwapItem(0, false);
    EXPECT_EQ(Order(), "bac");
    // The selection follows the moved viewpoint: "a" went from index 0 to index 1.
    EXPECT_EQ(Editor().m_nSelectedItem, 1);
    EXPECT_TRUE(Editor().RemoveItem(2));
    EXPECT_EQ(Order(), "ba");
    // Removing "c" clears the selection although index 1 still exists.
    EXPECT_EQ(Editor().m_nSelectedItem, -1);
    // An index past the end is refused and takes no undo step; the history below has room for just
    // the four real changes.
    EXPECT_FALSE(Editor().RemoveItem(5));
    Editor().AddItem(CHmViewpoint(CHmString("d")));
    EXPECT_EQ(Order(), "bad");
    EXPECT_EQ(Editor().m_nSelectedItem, 2);
    // A viewpoint at (0, 0) goes to the project's centre.
    EXPECT_DOUBLE_EQ(List()[2].m_Position.x, m_pProject->m_dWidth / 2);
    EXPECT_DOUBLE_EQ(List()[2].m_Position.y, m_pProject->m_dHeight / 2);
    // The edit is made on a copy, as the dialog does it. Changing List()[2] in place would leave
    // the editor no difference to record.
    CHmViewpoint renamed = List()[2];
    renamed.m_sName = "e";
    Editor().FinalizeViewpointPropDlg(&renamed);
    EXPECT_EQ(Order(), "bae");

    // The sun turned meanwhile in the 3D window stays where it is.
    m_pProject->m_GlobalShadow.Enabled = true;
    // Written straight to the project, past the editor, so these settings belong to none of its
    // undo steps and must survive all four undos.
    m_pProject->m_GlobalShadow.Time = 777;
    m_pProject->m_Viewpoints.m_bAllFloors = false;
    // List order after each undo, newest first: before the rename, before the add, before the
    // removal, before the swap.
    const char* history[] = {"bad", "ba", "bac", "abc"};
    for (const char* order : history)
    {
        ASSERT_TRUE(Editor().CanUndo()) << order;
        Editor().MakeUndo();
        EXPECT_EQ(Order(), order);
        // Undo can change how many viewpoints there are, so an index kept from before might point
        // at another one; the selection is cleared.
        EXPECT_EQ(Editor().m_nSelectedItem, -1);
    }
    EXPECT_FALSE(Editor().CanUndo());
    EXPECT_TRUE(m_pProject->m_GlobalShadow.Enabled);
    EXPECT_EQ(m_pProject->m_GlobalShadow.Time, 777);
    EXPECT_FALSE(m_pProject->m_Viewpoints.m_bAllFloors);
    Editor().MakeRedo();
    EXPECT_EQ(Order(), "bac");
    // Starts as false so that the answer must come from the editor. The list differs after the
    // redo, and the sun's change since activation is reported separately through this argument.
    bool sunChanged = false;
    EXPECT_TRUE(Editor().IsModified(&sunChanged));
    EXPECT_TRUE(sunChanged);
}

TEST_F(ViewpointsEditor, UnnamedViewpointsAreListedByNumberTheFirstAsStartAndByFloorWhenThereAreSeveral)
{
    StartWith("");
    // The viewpoint supplied by activation carries a name; emptying it makes the list fall back to
    // the number.
    List()[0].m_sName = CHmString();
    Editor().AddItem(CHmViewpoint(CHmString()));
    EXPECT_STREQ(Editor().GetItemName(0).c_str(), "Viewpoint 1 (Start)");
    EXPECT_STREQ(Editor().GetItemName(1).c_str(), "Viewpoint 2");
    // Indices are zero-based while the shown numbers start at 1. An index outside the list yields
    // this text and no access beyond the end.
    EXPECT_STREQ(Editor().GetItemName(7).c_str(), "Error");
    m_pCore->AddNewFloor();
    m_pCore->GoToFloor(0);
    // Floors count from 0, so floor 1 is shown as "2". The prefix was absent above, when the
    // project had one floor.
    List()[1].m_nFloor = 1;
    EXPECT_STREQ(Editor().GetItemName(1).c_str(), "2 - Viewpoint 2");
}

TEST_F(ViewpointsEditor, TheAddToolPlacesAnUnnamedViewpointAtThePointerThatFollowsItUntilRelease)
{
    StartWith("a");
    // View pixels become plan units by taking off the margin and dividing by the zoom: (310 - 10)
    // / 2 = 150 and (420 - 20) / 2 = 200.
    m_pCore->m_dZoom = 2.0;
    m_pCore->m_nLeftMarginPix = 10;
    m_pCore->m_nTopMarginPix = 20;
    ASSERT_TRUE(Editor().OnMainToolbarButtonAction(HmCmd_AddAttachment));
    Press(1, 0, 10 + 300, 20 + 400);
    ASSERT_EQ(List().size(), 2u);
    EXPECT_TRUE(List()[1].m_sName.IsEmpty());
    EXPECT_DOUBLE_EQ(List()[1].m_Position.x, 150.0);
    EXPECT_DOUBLE_EQ(List()[1].m_Position.y, 200.0);
    EXPECT_EQ(Editor().m_nSelectedItem, 1);
    // Move passes no button, so the held button is reported through the host's key state.
    m_Host.SetKeyDown(HmKey_LeftButton, true);
    Move(0, 10 + 320, 20 + 440);
    EXPECT_DOUBLE_EQ(List()[1].m_Position.x, 160.0);
    EXPECT_DOUBLE_EQ(List()[1].m_Position.y, 220.0);
    Release(10 + 320, 20 + 440);
    EXPECT_EQ(Editor().m_nMouseOperation, CHmViewpointsEditor::MouseOp_None);
    EXPECT_TRUE(Editor().m_bModified);
}

TEST_F(ViewpointsEditor, DraggingTheSelectedViewpointMovesItAsOneUndoStepAndTheHandleTurnsIt)
{
    StartWith("a");
    Editor().SelectItem(0);
    m_Host.SetKeyDown(HmKey_LeftButton, true);
    // The press hits the viewpoint's exact position, so it ends up where the pointer does, at
    // (160, 140).
    Press(1, 0, 100, 100);
    Move(0, 150, 130);
    Move(0, 160, 140);
    Release(160, 140);
    EXPECT_DOUBLE_EQ(List()[0].m_Position.x, 160.0);
    EXPECT_DOUBLE_EQ(List()[0].m_Position.y, 140.0);
    // The handle 24 pixels above the viewpoint, dragged to its right.
    Press(1, 0, 160, 140 - 24);
    EXPECT_EQ(Editor().m_nMouseOperation, CHmViewpointsEditor::MouseOp_Rotate);
    // From (160, 140) the pointer is now 40 to the right and level, which is a heading of 90.
    Move(0, 200, 140);
    Release(200, 140);
    EXPECT_EQ(List()[0].m_dHeading, 90.0);
    EXPECT_DOUBLE_EQ(List()[0].m_Position.x, 160.0);
    // The first undo takes back only the turn. The second takes back both moves of the drag
    // together, which shows they made one step.
    Editor().MakeUndo();
    EXPECT_EQ(List()[0].m_dHeading, 0.0);
    Editor().MakeUndo();
    EXPECT_DOUBLE_EQ(List()[0].m_Position.x, 100.0);
}

TEST_F(ViewpointsEditor, EscapeDiscardsCtrlEnterKeepsAltEnterOpensTheDialogAndEnterAloneDoesNothing)
{
    StartWith("ab");
    Editor().SelectItem(1);
    Editor().OnKeyDown(HmKey_Enter, 0);
    EXPECT_EQ(m_Host.CallCount("ViewpointPropDlgShow"), 0);
    EXPECT_TRUE(Editor().IsActive());
    // The second argument carries the modifier keys: 4 is Alt here and 2, further down, is Ctrl.
    Editor().OnKeyDown(HmKey_Enter, 4);
    EXPECT_EQ(m_Host.CallCount("ViewpointPropDlgShow"), 1);

    Editor().OnKeyDown(HmKey_Delete, 0);
    EXPECT_EQ(Order(), "a");
    Editor().OnKeyDown(HmKey_Enter, 2);
    EXPECT_FALSE(Editor().IsActive());
    EXPECT_EQ(Order(), "a");

    // The list still holds "a", so this opens the editor on it without adding anything. Removing
    // "a" then gives Escape a change to discard.
    StartWith("");
    Editor().RemoveItem(0);
    // A core interaction in progress keeps the editor open.
    m_pCore->m_nInterActionState = 5;
    Editor().OnKeyDown(HmKey_Escape, 0);
    EXPECT_TRUE(Editor().IsActive());
    m_pCore->m_nInterActionState = 0;
    // Discarding changes asks first. The answer has to be queued before the key, because the
    // question is answered while OnKeyDown runs.
    m_Host.QueueMsgBoxAnswer(HM_MSG_YES);
    Editor().OnKeyDown(HmKey_Escape, 0);
    EXPECT_FALSE(Editor().IsActive());
    EXPECT_EQ(Order(), "a");
}

TEST_F(ViewpointsEditor, TheDialogsCopyIsStoredAndMovingTheViewpointToAnotherFloorDeselectsIt)
{
    // The second floor must exist before a viewpoint can be moved to it, and the plan must show
    // floor 0 for the move to take the viewpoint out of sight.
    m_pCore->AddNewFloor();
    m_pCore->GoToFloor(0);
    StartWith("ab");
    // Plays the user in the dialog: it edits a copy of what is shown and hands that back, all
    // within the Properties command below.
    m_Host.SetViewpointDlgHandler([this](const CHmViewpoint& shown) {
        CHmViewpoint edited = shown;
        edited.m_nFloor = 1;
        edited.m_dPause = 4.5;
        Editor().FinalizeViewpointPropDlg(&edited);
    });
    Editor().SelectItem(0);
    ASSERT_TRUE(Editor().OnMainToolbarButtonAction(HmCmd_Properties));
    EXPECT_EQ(List()[0].m_nFloor, 1);
    EXPECT_EQ(List()[0].m_dPause, 4.5);
    // The viewpoint now lies on floor 1 while the plan stays on floor 0, so keeping it selected
    // would leave a selection nobody can see.
    EXPECT_EQ(Editor().m_nSelectedItem, -1);
    EXPECT_EQ(m_pProject->m_nCurrentFloor, 0);
    // Selecting it from the list goes to its floor.
    Editor().SelectItem(0);
    EXPECT_EQ(m_pProject->m_nCurrentFloor, 1);
    EXPECT_EQ(m_Host.ViewpointListUpdates().back(), 0);
}

TEST_F(ViewpointsEditor, TheEditorShowsItsClosingCommandsAndOnlyTheContextCommandsOfASelection)
{
    StartWith("a");
    for (const int code : {HmCmd_AcceptAndClose, HmCmd_DiscardAndClose, HmCmd_Undo, HmCmd_Redo,
                           HmCmd_SelectionTool, HmCmd_AddAttachment})
        EXPECT_TRUE(Editor().IsMainToolbarButtonVisible(static_cast<EHmMainToolbarButtonCode>(code))) << code;
    EXPECT_FALSE(Editor().IsMainToolbarButtonVisible(HmCmd_Paste));
    // Starts as true so that the false below shows the editor decides about the button itself and
    // does not pass the question on to the core's rule.
    bool coreRule = true;
    EXPECT_FALSE(Editor().IsContextToolbarButtonVisible(HmCmd_Properties, coreRule));
    EXPECT_FALSE(coreRule);
    Editor().SelectItem(0);
    EXPECT_TRUE(Editor().IsContextToolbarButtonVisible(HmCmd_Properties, coreRule));
    EXPECT_TRUE(Editor().IsContextToolbarButtonVisible(HmCmd_PopupSendBackward, coreRule));
    CHmString hint;
    // The return value tells that the editor supplied its own hint for this button; the text comes
    // back through the argument.
    EXPECT_TRUE(Editor().GetMainToolbarButtonHint(HmCmd_AddAttachment, hint, false));
    EXPECT_STREQ(hint.c_str(), "Add Viewpoint");
}

} // namespace
