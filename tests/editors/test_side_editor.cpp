// The side editor shows the selection as an elevation in the live project and
// writes what the user did there back into the plan: the conversion and its
// inverse, which objects may enter, the frame of walls and margins, the user
// axes, what acceptance does with moved, deleted and new objects, and how the
// editor is left.

#include "app/AppTestSupport.h"

#include "app/PlanInput.h"
#include "foundation/MyIniFile.h"
#include "document/Floor.h"
#include "document/UndoManager.h"
#include "editors/SideEditor.h"
#include "foundation/CommandCodes.h"
#include "walls/PartTypeNames.h"

// Opens the side view on cubes in a 500 by 400 plan, edits what it shows and checks what reaches
// the plan on closing. While the editor is open the floor holds converted copies, so Live() gives
// copies then and plan objects otherwise. A copy is tied to its source by m_nAppTag: the plan
// index plus one, negated for an object that snaps to walls, 0 for one without a source.
// ActivateSideEditor opens on the side given last if its first argument is true; otherwise it
// closes, and the second argument chooses discarding over accepting.
class SideEditor : public AppCoreTest
{
protected:
    // These sizes enter the expected numbers: side 0 counts from the width of 500, and heights are
    // measured down from 250.
    SideEditor()
    {
        m_pEditor = m_pCore->m_pSideEditor;
        m_pProject->m_dWidth = 500;
        m_pProject->m_dHeight = 400;
        Floor()->m_Walls.SetAsBasicRect(500, 400, 10, 250);
    }
    // A test may end with the editor still open. It is closed here because this destructor runs
    // before that of AppCoreTest.
    ~SideEditor() override
    {
        if (m_pEditor->IsActive())
            m_pCore->DeactivateActiveEditor(true, true);
    }
    // The cube of the examples: 40 wide, 20 deep, 30 high at (100, 50).
    CHmPart* AddCube(double rotation = 0, int type = HM_PT_RECTANGLE)
    {
        CHmPart* part = AddPart(100, 50, type);
        part->m_dWidth = 40;
        // In the plan m_dHeight is the depth on the floor and m_dZHeight the vertical size; the
        // side view exchanges the two.
        part->m_dHeight = 20;
        part->m_dZHeight = 30;
        part->m_dPosZ = 0;
        part->m_dRotation = rotation;
        // The editor takes the selected objects, so an unselected cube would not enter it.
        part->m_bSelected = true;
        return part;
    }
    // The slot in the side view need not be the slot in the plan: if plan object 0 is refused, the
    // copy of object 1 sits in slot 0.
    CHmPart* Live(int i) { return Floor()->SafeGetPart(i); }

    CHmSideEditor* m_pEditor = nullptr;
};

TEST_F(SideEditor, TheCubeSeenFromSideTwoTakesTheElevationsCoordinatesAndDecodesBack)
{
    CHmPart plan = *AddCube();
    CHmPart side = plan;
    CHmSideEditor::SwitchPartCoord(&side, 500, 400, 250, 2, 1.0);
    // Side 2 turns the object by 180, so its position is the right end of the footprint, 100 + 40,
    // and it extends left and up from there.
    EXPECT_DOUBLE_EQ(side.m_dPosX, 140);
    EXPECT_DOUBLE_EQ(side.m_dPosY, 250);
    // The plan's y becomes the depth position.
    EXPECT_DOUBLE_EQ(side.m_dPosZ, 50);
    EXPECT_DOUBLE_EQ(side.m_dWidth, 40);
    EXPECT_DOUBLE_EQ(side.m_dHeight, 30);
    EXPECT_DOUBLE_EQ(side.m_dZHeight, 20);
    EXPECT_DOUBLE_EQ(side.m_dRotation, 180);
    // Decoding needs the same plan size, wall height and side as the conversion. It takes the
    // width off again, 140 - 40 = 100, and 250 - 250 gives elevation 0.
    CHmSideEditor::DecodePartCoord(&side, 500, 400, 250, 2);
    EXPECT_DOUBLE_EQ(side.m_dPosX, 100);
    EXPECT_DOUBLE_EQ(side.m_dPosY, 50);
    EXPECT_DOUBLE_EQ(side.m_dPosZ, 0);
    EXPECT_DOUBLE_EQ(side.m_dWidth, 40);
    EXPECT_DOUBLE_EQ(side.m_dHeight, 20);
    EXPECT_DOUBLE_EQ(side.m_dZHeight, 30);
    EXPECT_DOUBLE_EQ(side.m_dRotation, 0);

    // From side 0 the elevation runs right to left.
    side = plan;
    CHmSideEditor::SwitchPartCoord(&side, 500, 400, 250, 0, 1.0);
    // 500 - 100: the position is mirrored in the plan's width, with no object width added.
    EXPECT_DOUBLE_EQ(side.m_dPosX, 400);
}

TEST_F(SideEditor, ActivationFramesTheSelectionWithWallsAndShiftsItToTheLeftEdge)
{
    AddCube();
    m_pProject->m_bModified = false;
    ASSERT_TRUE(m_pCore->ActivateSideEditor(true, false, 2));
    EXPECT_TRUE(m_Host.MsgBoxes().empty());
    EXPECT_DOUBLE_EQ(m_pEditor->m_dWallHeight, 250);
    ASSERT_EQ(Floor()->GetUsedPartCount(), 1);
    const CHmPart* copy = Live(0);
    EXPECT_EQ(copy->m_nAppTag, 1);
    // The left edge of the converted footprint, 140 - 40. The project then becomes as wide as the
    // footprint, 40.
    EXPECT_DOUBLE_EQ(m_pEditor->m_dOffsetX, 100);
    EXPECT_DOUBLE_EQ(copy->m_dPosX, 40);  // 140 less the offset
    EXPECT_DOUBLE_EQ(copy->m_dPosY, 250);
    EXPECT_FALSE(copy->m_bSelected);
    EXPECT_EQ(Floor()->m_Walls.GetWallCount(), 4);
    EXPECT_DOUBLE_EQ(m_pProject->m_dWidth, 40);
    EXPECT_DOUBLE_EQ(m_pProject->m_Margins.left, 20);
    // Signed axis numbers, 1 for x, 2 for y and 3 for z. From side 2 the view runs along plan x,
    // its downward direction is minus z and its depth is plan y.
    EXPECT_EQ(m_pCore->m_nUserAxisX, 1);
    EXPECT_EQ(m_pCore->m_nUserAxisY, -3);
    EXPECT_EQ(m_pCore->m_nUserAxisDepth, 2);
    // Opening alone, with its conversion and new walls, does not count as an edit.
    EXPECT_FALSE(m_pEditor->IsModified(nullptr));

    // Decoding a copy gives the plan values back, offset included.
    CHmPart decoded = *copy;
    // DecodePartCoord undoes only the side's mapping, so the offset goes back on first: 40 + 100 =
    // 140, then 140 - 40 = 100.
    decoded.m_dPosX += m_pEditor->m_dOffsetX;
    m_pEditor->DecodePartCoord(&decoded);
    EXPECT_DOUBLE_EQ(decoded.m_dPosX, 100);
    EXPECT_DOUBLE_EQ(decoded.m_dPosY, 50);
}

TEST_F(SideEditor, AnObjectTurnedByFortyFiveDegreesIsLeftOutWithTheWarning)
{
    AddCube(45);
    AddCube(0);
    ASSERT_TRUE(m_pCore->ActivateSideEditor(true, false, 2));
    ASSERT_EQ(m_Host.MsgBoxes().size(), 1u);
    EXPECT_STREQ(m_Host.MsgBoxes()[0].message.c_str(),
                 "Only objects with rotation 0, 90, 180 or 270 deg are allowed.");
    EXPECT_STREQ(m_Host.MsgBoxes()[0].title.c_str(), "Side Editor");
    EXPECT_EQ(m_Host.MsgBoxes()[0].flags, 1028u);
    ASSERT_EQ(Floor()->GetUsedPartCount(), 1);
    EXPECT_EQ(Live(0)->m_nAppTag, 2);
    ASSERT_TRUE(m_pCore->ActivateSideEditor(false, true, 0));
    EXPECT_FALSE(Floor()->SafeGetPart(0)->m_bSelected) << "the refused object leaves the selection";

    // With nothing that can be shown the editor does not start at all.
    m_Host.ClearRecords();
    // The selection changes to the turned cube alone, which leaves nothing to convert.
    Floor()->SafeGetPart(1)->m_bSelected = false;
    Floor()->SafeGetPart(0)->m_bSelected = true;
    EXPECT_FALSE(m_pCore->ActivateSideEditor(true, false, 2));
    // A refused start must leave no trace: no active editor, both plan objects in place and the
    // plan's axes still set.
    EXPECT_FALSE(m_pEditor->IsActive());
    EXPECT_EQ(m_pCore->m_pActiveEditor, nullptr);
    EXPECT_EQ(m_Host.MsgBoxes().size(), 1u);
    EXPECT_EQ(Floor()->GetUsedPartCount(), 2);
    EXPECT_EQ(m_pCore->m_nUserAxisX, 1);
}

TEST_F(SideEditor, OnlyObjectsThatHaveAnElevationMakeTheSideViewPossible)
{
    // These six are selected and unturned, so their type is the only reason for the refusal. They
    // fill slots 0 to 5, and the cube added next is slot 6.
    for (int type : {HM_PT_LINE, HM_PT_MEASLINE, HM_PT_COMPASS, HM_PT_ENTRTRIANGLE, HM_PT_QRCODE, HM_PT_LABEL})
        AddCube(0, type);
    EXPECT_FALSE(CHmSideEditor::SideEditPossible());
    AddCube(-270);  // normalised to 90 on the way
    EXPECT_TRUE(CHmSideEditor::SideEditPossible());
    // The query writes the normalised angle, -270 + 360, into the plan object itself.
    EXPECT_DOUBLE_EQ(Floor()->SafeGetPart(6)->m_dRotation, 90);
}

TEST_F(SideEditor, AcceptingWritesMovesDeletionsAndNewObjectsBackAsOneUndoStep)
{
    AddCube();                                   // 0: moved up in the side view
    CHmPart* second = AddCube();                 // 1: deleted there
    second->m_dPosX = 300;
    CHmPart* onWall = AddCube();                 // 2: snaps to walls, kept as it was
    onWall->m_dPosX = 200;
    onWall->m_bSnapToWall = true;
    // Taken before opening, so that steps made inside the editor would show up in the comparison.
    const int before = m_pCore->m_pUndoManager->GetCurrentIndex();
    m_pProject->m_bModified = false;
    ASSERT_TRUE(m_pCore->ActivateSideEditor(true, false, 2));
    ASSERT_EQ(Floor()->GetUsedPartCount(), 3);
    for (int i = 0; i < Floor()->GetPartCount(); ++i)
    {
        // Copies are told apart by tag and not by i, so the test does not depend on their order in
        // the view.
        CHmPart* copy = Live(i);
        if (copy->m_nAppTag == 1)
            copy->m_dPosY -= 60;  // 60 higher
        else if (copy->m_nAppTag == 2)
            copy->m_bUsed = false;
        else if (copy->m_nAppTag == -3)
            copy->m_dPosY -= 100;
    }
    CHmPart* created = Floor()->GetNewObject(nullptr, true);
    *created = *Live(0);
    // The assignment also copied the tag, which would tie the new object to an existing plan
    // object; 0 marks it as new.
    created->m_nAppTag = 0;
    CHmPart* line = Floor()->GetNewObject(nullptr, true);
    // A measuring line made in the elevation must not reach the plan, which measLines checks.
    line->m_nType = HM_PT_MEASLINE;
    line->m_bUsed = true;
    m_pCore->CatchUndoRoom(true);
    ASSERT_TRUE(m_pCore->ActivateSideEditor(false, false, 0));

    EXPECT_EQ(m_pCore->m_pUndoManager->GetCurrentIndex(), before + 1);
    EXPECT_TRUE(m_pProject->IsModified());
    EXPECT_EQ(m_pCore->m_nUserAxisDepth, 3);
    EXPECT_DOUBLE_EQ(m_pProject->m_dWidth, 500);
    // The copy went from 250 to 190, and 250 - 190 = 60.
    EXPECT_DOUBLE_EQ(Floor()->SafeGetPart(0)->m_dPosZ, 60);
    EXPECT_DOUBLE_EQ(Floor()->SafeGetPart(0)->m_dPosX, 100);
    EXPECT_DOUBLE_EQ(Floor()->SafeGetPart(0)->m_dRotation, 0);
    // The copy with tag -3 was moved by 100 as well, but for an object that snaps to walls the
    // plan keeps its own values.
    EXPECT_DOUBLE_EQ(Floor()->SafeGetPart(2)->m_dPosZ, 0);
    EXPECT_TRUE(Floor()->SafeGetPart(2)->m_bSnapToWall);
    int used = 0, measLines = 0;
    for (const CHmPart& p : Floor()->m_Parts)
        if (p.m_bUsed)
        {
            ++used;
            measLines += p.m_nType == HM_PT_MEASLINE;
            EXPECT_NE(p.m_dPosX, 300) << "the object deleted in the side view is gone";
            // Negative tags belong to the side view's copies and must not stay in the plan.
            EXPECT_GE(p.m_nAppTag, 0);
        }
    EXPECT_EQ(used, 3);  // the new object took the deleted one's slot
    EXPECT_EQ(measLines, 0);
    EXPECT_EQ(Floor()->m_Walls.GetWallCount(), 4);
}

TEST_F(SideEditor, DiscardingRestoresFloorWallsSizeMarginsAndAxes)
{
    AddCube();
    // Copied before the start, since opening overwrites the project's margins.
    const CHmDRect margins = m_pProject->m_Margins;
    ASSERT_TRUE(m_pCore->ActivateSideEditor(true, false, 1));
    EXPECT_EQ(m_pCore->m_nUserAxisX, 2);
    // If accepted, this move would raise the object to 10; the 0 found in the plan shows that it
    // was dropped.
    Live(0)->m_dPosY -= 10;
    m_pCore->CatchUndoRoom(true);
    ASSERT_TRUE(m_pCore->ActivateSideEditor(false, true, 0));
    EXPECT_DOUBLE_EQ(Floor()->SafeGetPart(0)->m_dPosZ, 0);
    EXPECT_DOUBLE_EQ(m_pProject->m_dWidth, 500);
    EXPECT_DOUBLE_EQ(m_pProject->m_dHeight, 400);
    EXPECT_DOUBLE_EQ(m_pProject->m_Margins.left, margins.left);
    EXPECT_DOUBLE_EQ(m_pProject->m_Margins.top, margins.top);
    EXPECT_EQ(m_pCore->m_nUserAxisX, 1);
    EXPECT_EQ(m_pCore->m_nUserAxisY, 2);
    EXPECT_EQ(m_pCore->m_nUserAxisDepth, 3);
}

TEST_F(SideEditor, AGroupWithNothingToShowFromTheSideStaysInThePlan)
{
    CHmPart* group = AddCube(0, HM_PT_COMPLEX);
    CHmPart sub(CHmPart::RawTag{});
    sub.m_nType = HM_PT_RECTANGLE;
    sub.m_bUsed = true;
    // A sub-object at 45 degrees is dropped from the side view, and with both dropped the group
    // has nothing to show.
    sub.m_dRotation = 45;
    group->m_SubParts = {sub, sub};
    AddCube();
    ASSERT_TRUE(m_pCore->ActivateSideEditor(true, false, 2));
    EXPECT_EQ(Floor()->GetUsedPartCount(), 1);
    ASSERT_TRUE(m_pCore->ActivateSideEditor(false, false, 0));
    // The group has no copy on acceptance, yet that must not be taken for a deletion made in the
    // side view.
    ASSERT_TRUE(Floor()->SafeGetPart(0)->m_bUsed);
    EXPECT_EQ(Floor()->SafeGetPart(0)->m_SubParts.size(), 2u);
}

TEST_F(SideEditor, EscapeAndCtrlEnterLeaveTheEditorAndTheToolbarOffersBoth)
{
    AddCube();
    ASSERT_TRUE(m_pCore->ActivateSideEditor(true, false, 2));
    auto visible = [this](int code) {
        return m_pEditor->IsMainToolbarButtonVisible(static_cast<EHmMainToolbarButtonCode>(code));
    };
    for (int code : {HmCmd_AcceptAndClose, HmCmd_DiscardAndClose, HmCmd_SelectSide, HmCmd_Undo, HmCmd_Print})
        EXPECT_TRUE(visible(code)) << code;
    for (int code : {HmCmd_Save, HmCmd_EditWalls, HmCmd_EditFromSide})
        EXPECT_FALSE(visible(code)) << code;
    // The result tells whether the editor takes the key: Ctrl+G ends here, while Ctrl+A is left to
    // the core.
    EXPECT_TRUE(m_pEditor->OnKeyDown(static_cast<EHmKey>('G'), HM_KEY_CTRL));
    EXPECT_FALSE(m_pEditor->OnKeyDown(static_cast<EHmKey>('A'), HM_KEY_CTRL));

    // While the core measures, Escape ends that first.
    m_pCore->m_nInterActionState = HmInterAction_Measuring;
    EXPECT_FALSE(m_pEditor->OnKeyDown(HmKey_Escape, 0));
    m_pCore->m_nInterActionState = HmInterAction_None;
    EXPECT_TRUE(m_pCore->MainViewKeyDown(HmKey_Escape, 0));
    EXPECT_FALSE(m_pEditor->IsActive());

    // Selected again for the second session, as opening needs a selection.
    Floor()->SafeGetPart(0)->m_bSelected = true;
    ASSERT_TRUE(m_pCore->ActivateSideEditor(true, false, 0));
    Live(0)->m_dPosY -= 10;
    m_pCore->CatchUndoRoom(true);
    EXPECT_TRUE(m_pCore->MainViewKeyDown(HmKey_Enter, HM_KEY_CTRL));
    EXPECT_FALSE(m_pEditor->IsActive());
    // Ctrl+Enter accepted the move: 250 - 240 = 10.
    EXPECT_DOUBLE_EQ(Floor()->SafeGetPart(0)->m_dPosZ, 10);
}

TEST_F(SideEditor, AGroupCopyGetsItsFloorObjectsSubObjectsBackWithItsOwnColours)
{
    CHmPart* group = AddCube(0, HM_PT_COMPLEX);
    CHmPart sub(CHmPart::RawTag{});
    sub.m_nType = HM_PT_RECTANGLE;
    sub.m_bUsed = true;
    sub.m_dPosX = 100;
    sub.m_dWidth = 500;
    sub.m_dHeight = 500;
    sub.m_dZHeight = 500;
    group->m_SubParts = {sub};
    ASSERT_TRUE(m_pCore->ActivateSideEditor(true, false, 2));
    ASSERT_EQ(Floor()->GetUsedPartCount(), 1);
    // Copied by value, so the recovery works on a detached object and not on the one in the view.
    CHmPart copy = *Live(0);
    EXPECT_NE(copy.m_SubParts[0].m_dPosX, 100) << "the side view's own frame";
    copy.m_clLineColor = 0x0000FF;
    // The tag leads back to the plan object, whose sub-objects still have their plan coordinates
    // and replace the converted ones.
    m_pEditor->RecoverOriginalSubParts(&copy);
    ASSERT_EQ(copy.m_SubParts.size(), 1u);
    EXPECT_DOUBLE_EQ(copy.m_SubParts[0].m_dPosX, 100);
    // An object that is no group, or one without a link, is left alone.
    CHmPart plain = *Live(0);
    // Tag 0 cuts the link, so there is no plan object to take sub-objects from.
    plain.m_nAppTag = 0;
    plain.m_SubParts.clear();
    m_pEditor->RecoverOriginalSubParts(&plain);
    EXPECT_TRUE(plain.m_SubParts.empty());
}

namespace
{
// Gives the saved form of a part, so that one comparison covers whatever the part writes and not a
// chosen few fields.
std::string PartText(CHmPart& part)
{
    CHmStringWriter writer;
    part.SaveToFile(&writer, "Part", false, nullptr);
    return writer.GetString().str();
}
} // namespace

TEST_F(SideEditor, TheCoreGivesTheElevationsObjectsInPlanTermsAndBackUnchanged)
{
    AddCube();
    EXPECT_FALSE(m_pCore->SideEditorObjectsInPlanTerms(true)) << "nothing to convert outside the side editor";
    EXPECT_DOUBLE_EQ(Live(0)->m_dPosX, 100);

    ASSERT_TRUE(m_pCore->ActivateSideEditor(true, false, 2));
    CHmPart* shown = Live(0);
    ASSERT_NE(shown, nullptr);
    ASSERT_DOUBLE_EQ(shown->m_dHeight, 30) << "the elevation shows the 3D height as its length";
    const std::string sideView = PartText(*shown);

    // Converts in place, so shown stays usable while its values change: height 30 and depth 20
    // trade places again, and the vertical position 250 becomes elevation 0.
    ASSERT_TRUE(m_pCore->SideEditorObjectsInPlanTerms(true));
    EXPECT_DOUBLE_EQ(shown->m_dWidth, 40);
    EXPECT_DOUBLE_EQ(shown->m_dHeight, 20);
    EXPECT_DOUBLE_EQ(shown->m_dZHeight, 30);
    EXPECT_DOUBLE_EQ(shown->m_dPosZ, 0);
    EXPECT_DOUBLE_EQ(shown->m_dPosY, 50);
    EXPECT_DOUBLE_EQ(shown->m_dRotation, 0);
    // The elevation's shift to the left edge is not put back.
    EXPECT_DOUBLE_EQ(shown->m_dPosX, 100 - m_pEditor->m_dOffsetX);

    // A size written in plan terms shows in the elevation once it is back.
    shown->m_dZHeight = 45;
    ASSERT_TRUE(m_pCore->SideEditorObjectsInPlanTerms(false));
    EXPECT_DOUBLE_EQ(shown->m_dHeight, 45);
    ASSERT_TRUE(m_pCore->SideEditorObjectsInPlanTerms(true));
    // Back to the first size, still in plan terms, so that the text can match the one taken at the
    // start.
    shown->m_dZHeight = 30;
    ASSERT_TRUE(m_pCore->SideEditorObjectsInPlanTerms(false));
    EXPECT_EQ(PartText(*shown), sideView) << "a round trip gives the elevation back";
}
