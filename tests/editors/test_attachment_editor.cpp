// The attachment editor owns the project's list of attachments while the
// panel shows it. The cases pin down the rules a user would notice going
// wrong: where a dragged row lands (and the drops that must change nothing),
// that the placeholder name never becomes a stored name, that a file the
// panel refuses is not listed, that removing shifts the later ones, that a
// drop on the plan pins the selected attachment, and that cancelling gives
// back the list of the activation while accepting keeps the work.

#include "app/AppTestSupport.h"

#include "editors/AttachmentEditor.h"
#include "app/PlanInput.h"
#include "foundation/CommandCodes.h"

namespace
{

class AttachmentEditor : public AppCoreTest
{
protected:
    CHmAttachmentEditor& Editor() { return *m_pCore->m_pAttachmentEditor; }
    std::vector<CHmAttachments::CHmAttachItem>& Items() { return m_pProject->m_Attachments.m_Items; }

    // Attachments named "a", "b", ... and the editor started on them.
    void StartWith(const char* names)
    {
        // The list is filled before the activation, so these items belong to the state that
        // cancelling would restore. ClearRecords then drops the calls made by activating, such as
        // its list refill, and tests count only their own.
        Fill(names);
        ASSERT_TRUE(m_pCore->ActivateAttachmentEditor(true, false));
        ASSERT_TRUE(Editor().IsActive());
        m_Host.ClearRecords();
    }

    // Makes one attachment per character and appends it, so a caller that fills the list again
    // must clear it first.
    void Fill(const char* names)
    {
        for (const char* c = names; *c; ++c)
        {
            CHmAttachments::CHmAttachItem item;
            item.m_sName = CHmString(std::string(1, *c).c_str());
            item.m_sFile = CHmString((std::string("/stored/") + *c + ".jpg").c_str());
            Items().push_back(item);
        }
    }

    // Joins the names in list order. An attachment without a name adds nothing, so the text can be
    // shorter than the list.
    std::string Order()
    {
        std::string order;
        for (const auto& item : Items())
            order += item.m_sName.c_str();
        return order;
    }
};

TEST_F(AttachmentEditor, ADraggedRowLandsBeforeOrAfterItsTargetAndDropsOntoItselfChangeNothing)
{
    // Both indices refer to the list before the move. In the first case "a" is taken out and put
    // after "c", which gives "bcad"; with after false it goes before "c" and gives "bacd". Row -1
    // stands for "d" here, so dropping "a" before it gives "bcad" again.
    struct SCase
    {
        int from, to;
        bool after;
        const char* order;  // "abcd" means nothing moved
        bool changed;
    } cases[] = {
        {0, 2, true, "bcad", true},
        {0, 2, false, "bacd", true},
        {3, 0, false, "dabc", true},
        {3, 0, true, "adbc", true},
        {0, -1, true, "bcda", true},   // -1 is the last row
        {0, -1, false, "bcad", true},
        {3, -1, true, "abcd", false},  // after itself
        {2, 1, true, "abcd", false},   // just after the row before it
        {1, 2, false, "abcd", false},  // just before the row after it
        {1, 1, false, "abcd", false},
        {1, 1, true, "abcd", false},
        {4, 0, false, "abcd", false},  // no such row
        {0, 7, true, "abcd", false},
    };
    StartWith("abcd");
    const auto original = Items();
    for (const SCase& c : cases)
    {
        // Each case starts from the same list, a cleared flag and empty records, so one failing
        // case cannot upset the next.
        Items() = original;
        Editor().m_bModified = false;
        m_Host.ClearRecords();
        Editor().OnAttachmentViewDragDrop(c.from, c.to, c.after);
        const std::string what = std::to_string(c.from) + "->" + std::to_string(c.to) + (c.after ? " after" : "");
        EXPECT_EQ(Order(), c.order) << what;
        EXPECT_EQ(Editor().m_bModified, c.changed) << what;
        EXPECT_EQ(m_Host.CallCount("AttachmentRefillList"), c.changed ? 1 : 0) << what;
    }
}

TEST_F(AttachmentEditor, AnEmptyNameShowsThePlaceholderAndThePlaceholderIsNeverStored)
{
    StartWith("ab");
    EXPECT_STREQ(Editor().m_sDefaultCaption.c_str(), "<Caption>");

    CHmString text;
    // The text is passed in and out: an empty one comes back as the placeholder for the panel to
    // show, while the stored name stays "a".
    Editor().OnAttachmentViewEdited(0, text);
    EXPECT_STREQ(text.c_str(), "<Caption>");
    EXPECT_STREQ(Items()[0].m_sName.c_str(), "a");

    // Text equal to the placeholder counts as no name: "b" stays and the project is not marked as
    // modified.
    text = "<Caption>";
    Editor().OnAttachmentViewEdited(1, text);
    EXPECT_STREQ(Items()[1].m_sName.c_str(), "b");
    EXPECT_FALSE(Editor().m_bModified);

    text = "Kitchen";
    Editor().OnAttachmentViewEdited(1, text);
    EXPECT_STREQ(text.c_str(), "Kitchen");
    EXPECT_STREQ(Items()[1].m_sName.c_str(), "Kitchen");
    EXPECT_TRUE(Editor().m_bModified);

    text = "Nowhere";
    Editor().OnAttachmentViewEdited(5, text);  // a row the project does not have
    EXPECT_EQ(Items().size(), 2u);
}

TEST_F(AttachmentEditor, AnAddedFileIsListedUnpinnedOnTheCurrentFloorOnlyWhenThePanelShowsIt)
{
    StartWith("a");
    const CHmString file = m_Host.WriteFile("pictures/door.jpg", "not checked here");

    Editor().OnAttachmentAdd(file);
    // The panel is asked with index 1, the place the new item takes behind the single existing
    // one.
    ASSERT_EQ(m_Host.AttachmentViewCalls().size(), 1u);
    EXPECT_EQ(m_Host.AttachmentViewCalls()[0].index, 1);
    EXPECT_TRUE(m_Host.AttachmentViewCalls()[0].name.IsEmpty());
    ASSERT_EQ(Items().size(), 2u);
    // This reference points into the list, so it must not be used after the second OnAttachmentAdd
    // below.
    const CHmAttachments::CHmAttachItem& added = Items()[1];
    EXPECT_STREQ(added.m_sFile.c_str(), m_Host.AttachmentViewCalls()[0].file.c_str());
    EXPECT_EQ(added.m_Position, CHmDPoint(0.0, 0.0));
    EXPECT_EQ(added.m_dAngle, 0.0);
    EXPECT_EQ(added.m_nFloor, m_pProject->m_nCurrentFloor);
    EXPECT_TRUE(added.m_sName.IsEmpty());
    EXPECT_TRUE(Editor().m_bModified);

    Editor().m_bModified = false;
    // The panel now refuses. The file is still offered at index 2, the list stays at two items,
    // and the modified flag is set all the same.
    m_Host.SetAttachmentViewAnswer(false);
    Editor().OnAttachmentAdd(file);
    EXPECT_EQ(Items().size(), 2u);
    EXPECT_EQ(m_Host.AttachmentViewCalls().back().index, 2);
    EXPECT_TRUE(Editor().m_bModified);
}

TEST_F(AttachmentEditor, RemovingTheSelectedAttachmentShiftsTheLaterOnesAndNothingIsRemovedWithoutASelection)
{
    StartWith("abc");
    Editor().OnAttachmentRemove();
    EXPECT_EQ(Order(), "abc");
    EXPECT_FALSE(Editor().m_bModified);

    Editor().OnAttachmentViewSelectionChanged(1);
    EXPECT_EQ(Editor().m_nSelectedItem, 1);
    EXPECT_EQ(m_Host.CallCount("DrawRoom"), 1);
    // The Remove command of the main toolbar is the same operation.
    EXPECT_TRUE(Editor().OnMainToolbarButtonAction(HmCmd_Remove));
    EXPECT_EQ(Order(), "ac");
    // The selection is cleared with the removal. If it stayed at 1, the next Remove would take
    // "c", which has moved up to that index.
    EXPECT_EQ(Editor().m_nSelectedItem, -1);
    EXPECT_EQ(m_Host.CallCount("AttachmentRefillList"), 1);
    EXPECT_TRUE(Editor().m_bModified);

    Editor().OnAttachmentRemove();  // the selection went with the attachment
    EXPECT_EQ(Order(), "ac");
}

TEST_F(AttachmentEditor, OnlyTheCommandsOfAttachmentsAndViewingAreShownAndOnlyRemoveIsHandled)
{
    StartWith("a");
    const int shown[] = {15, 16, 30, 32, 33, 51, 52};
    // Goes through all codes from 0 to 199 rather than just the listed ones, so a button that
    // becomes visible by accident fails here too.
    for (int code = 0; code < 200; ++code)
    {
        const bool expected = std::find(std::begin(shown), std::end(shown), code) != std::end(shown);
        EXPECT_EQ(Editor().IsMainToolbarButtonVisible(static_cast<EHmMainToolbarButtonCode>(code)), expected)
            << code;
    }
    EXPECT_FALSE(Editor().OnMainToolbarButtonAction(HmCmd_AddAttachment));
    EXPECT_FALSE(Editor().OnMainToolbarButtonAction(HmCmd_ZoomIn));
}

TEST_F(AttachmentEditor, ARowDroppedOnThePlanPinsTheSelectedAttachmentThereAndOutsideNothing)
{
    StartWith("ab");
    // With these values the view point (50, 60) is the plan point ((50 - 10) / 2, (60 - 20) / 2) =
    // (20, 20), the position expected after the last drop.
    m_pCore->m_dZoom = 2.0;
    m_pCore->m_nLeftMarginPix = 10;
    m_pCore->m_nTopMarginPix = 20;
    // A floor other than the current one, so the last drop must also bring the attachment to the
    // current floor.
    Items()[1].m_nFloor = 3;

    Editor().OnObrDragDrop(50.0, 60.0);  // nothing selected
    EXPECT_EQ(Items()[1].m_Position, CHmDPoint(0.0, 0.0));

    Editor().OnAttachmentViewSelectionChanged(1);
    // The right edge of the plan with its right margin, in view pixels, and 5 pixels beyond it.
    const double outsideX = 10.0 + 2.0 * (m_pProject->m_dWidth + m_pProject->m_Margins.right) + 5.0;
    Editor().OnObrDragDrop(outsideX, 60.0);
    EXPECT_EQ(Items()[1].m_Position, CHmDPoint(0.0, 0.0));
    EXPECT_EQ(Editor().m_nDragItem, -1);

    Editor().OnObrDragDrop(50.0, 60.0);
    EXPECT_EQ(Items()[1].m_Position, CHmDPoint(20.0, 20.0));
    EXPECT_EQ(Items()[1].m_nFloor, m_pProject->m_nCurrentFloor);
    // The drop leaves the attachment as the dragged item in a move operation, while the refused
    // drop before left no dragged item.
    EXPECT_EQ(Editor().m_nDragItem, 1);
    EXPECT_EQ(Editor().m_nMouseOperation, CHmAttachmentEditor::MouseOp_Move);
    EXPECT_EQ(Items()[0].m_Position, CHmDPoint(0.0, 0.0));
}

TEST_F(AttachmentEditor, CancellingGivesBackTheListOfTheActivationAndAcceptingKeepsTheWork)
{
    for (bool cancel : {true, false})
    {
        Items().clear();
        Fill("abc");
        // Position and angle are set on one item so that cancelling has more than names and files
        // to restore.
        Items()[2].m_Position = CHmDPoint(120.0, 80.0);
        Items()[2].m_dAngle = 45.0;
        const auto original = Items();
        m_Host.ClearRecords();
        ASSERT_TRUE(m_pCore->ActivateAttachmentEditor(true, false));
        EXPECT_EQ(m_Host.CallCount("AttachmentRefillList"), 1);
        // Cleared after the activation, so IsModified at the end reflects the work and how the
        // editor was closed. Cancelling must leave it false, accepting must leave it true.
        m_pProject->m_bModified = false;

        // The list goes from a, b, c to b, c, then b, c and the unnamed new one, and the drag puts
        // row 1 before row 0: c, b, unnamed. It has three items again, so the size alone would not
        // show whether cancelling restored it.
        Editor().OnAttachmentViewSelectionChanged(0);
        Editor().OnAttachmentRemove();
        Editor().OnAttachmentAdd(m_Host.WriteFile("d.jpg", "d"));
        Editor().OnAttachmentViewDragDrop(1, 0, false);
        ASSERT_EQ(Items().size(), 3u);

        ASSERT_TRUE(m_pCore->ActivateAttachmentEditor(false, cancel));
        EXPECT_FALSE(Editor().IsActive());
        // The saved list is emptied on both ways out, so nothing of this session is left for the
        // next activation.
        EXPECT_TRUE(Editor().m_SavedAttachments.m_Items.empty());
        if (cancel)
        {
            ASSERT_EQ(Items().size(), original.size());
            for (size_t i = 0; i < original.size(); ++i)
            {
                EXPECT_TRUE(Items()[i] == original[i]) << i;
                EXPECT_STREQ(Items()[i].m_sFile.c_str(), original[i].m_sFile.c_str()) << i;
            }
            EXPECT_FALSE(m_pProject->IsModified());
        }
        else
        {
            EXPECT_EQ(Order(), "cb");  // the added one has no name
            EXPECT_TRUE(m_pProject->IsModified());
        }
    }
}

TEST_F(AttachmentEditor, APinIsMovedAndTurnedOnThePlanOnlyOnItsFloorAndShiftTurnsInEighths)
{
    StartWith("abc");
    Items()[0].m_Position = CHmDPoint(100, 100);
    Items()[1].m_Position = CHmDPoint(200, 100);
    Items()[1].m_nFloor = 1;  // another floor: not there to hit
    // Items()[2] is not pinned: listed only.
    const auto press = [this](double x, double y) {
        bool letCore = true;
        Editor().OnMouseDown(static_cast<EHmMouseButton>(1), 0, x, y, static_cast<EHmEventSource>(0), letCore);
        EXPECT_FALSE(letCore);
    };
    const auto move = [this](unsigned flags, double x, double y) {
        bool hover = true;
        Editor().OnMouseMove(flags, x, y, static_cast<EHmEventSource>(0), hover);
    };
    const auto release = [this] {
        Editor().OnMouseUp(static_cast<EHmMouseButton>(1), 0, 0, 0, static_cast<EHmEventSource>(0));
    };
    // Held for the whole test; release() sends only the event and leaves the host's key state
    // down.
    m_Host.SetKeyDown(HmKey_LeftButton, true);
    CHmAttachmentEditor::EMouseOperation operation;
    EXPECT_EQ(Editor().IsOverSymbol(200, 100, operation, 1.0), -1);
    // Position (0, 0) means not pinned, so the third item must not be hit there.
    EXPECT_EQ(Editor().IsOverSymbol(0, 0, operation, 1.0), -1);

    // The press is 3 and 2 units off the pin and still takes it. The move then puts the pin
    // exactly under the pointer at (150, 120); the offset of the press is not kept.
    press(103, 98);
    EXPECT_EQ(Editor().m_nMouseOperation, CHmAttachmentEditor::MouseOp_Move);
    EXPECT_EQ(m_Host.AttachmentSelections().back(), 0);
    move(0, 150, 120);
    release();
    EXPECT_EQ(Items()[0].m_Position, CHmDPoint(150, 120));
    EXPECT_TRUE(Editor().m_bModified);

    // The turning point 24 pixels ahead of the pin, dragged down and left.
    press(150, 120 - 24);
    EXPECT_EQ(Editor().m_nMouseOperation, CHmAttachmentEditor::MouseOp_Rotate);
    // Angles run clockwise from straight up. The pointer is 10 left of the pin and 10 below it,
    // which is 180 + 45 = 225 degrees.
    move(0, 150 - 10, 120 + 10);
    EXPECT_EQ(Items()[0].m_dAngle, 225.0);
    // 30 right and 10 up is about 71.6 degrees; the nearest multiple of 45 is 90, being 18.4 away
    // against 26.6 for 45.
    move(1, 150 + 30, 120 - 10);  // about 71 degrees: Shift snaps to 90
    release();
    EXPECT_EQ(Items()[0].m_dAngle, 90.0);
    EXPECT_EQ(Items()[0].m_Position, CHmDPoint(150, 120));

    Editor().OnKeyDown(HmKey_Enter, 2);
    EXPECT_FALSE(Editor().IsActive());
    EXPECT_EQ(Items()[0].m_dAngle, 90.0);
}

}  // namespace
