// Grouping converts members into the group's 1000-unit frame and back, and a
// round trip must give the plan its objects back exactly; the locks (position
// in a wider selection, password on ungrouping) must hold in the core itself,
// not only in disabled buttons; removal commands leave no empty undo steps.

#include "app/AppTestSupport.h"

#include "walls/PartTypeNames.h"

namespace
{

// Objects are addressed by their slot in the current floor's list. A removed object can keep its
// slot with m_bUsed cleared, so the tests count used objects apart from slots.
class GroupingTest : public AppCoreTest
{
protected:
    GroupingTest()
    {
        m_pCore->m_bMainWndReady = true;
        m_pCore->m_dZoom = 1.0;
    }

    CHmPart* Rect(double x, double y, double w, double h)
    {
        CHmPart* part = AddPart(x, y, HM_PT_RECTANGLE);
        part->m_dWidth = w;
        part->m_dHeight = h;
        // Every rectangle stands at height 0 and is 80 high, so a group of them is 80 high too and
        // each member fills the group's vertical frame.
        part->m_dPosZ = 0;
        part->m_dZHeight = 80;
        return part;
    }
    // Selects by slot without looking at m_bUsed, so it is called while every slot still holds a
    // live object.
    void SelectAll()
    {
        for (int i = 0; i < Floor()->GetPartCount(); ++i)
            m_pCore->AddToSelection(i, false);
    }
    int UsedCount()
    {
        int n = 0;
        for (const CHmPart& part : Floor()->m_Parts)
            n += part.m_bUsed ? 1 : 0;
        return n;
    }
    // The index must name an existing slot, used or not; removal tests rely on reading m_bUsed
    // from a slot whose object is gone.
    CHmPart& Slot(int i) { return Floor()->m_Parts[i]; }
};

} // namespace

TEST_F(GroupingTest, TwoRectanglesBecomeOneGroupInTheThousandUnitFrameAndUngroupRestoresThem)
{
    Rect(0, 0, 100, 50);
    Rect(100, 0, 50, 50);
    SelectAll();
    m_pCore->GroupSelectedObjects();

    ASSERT_EQ(UsedCount(), 1);
    // The group takes the slot of the first member, not a new one at the end.
    const CHmPart& group = Slot(0);
    EXPECT_EQ(group.m_nType, HM_PT_COMPLEX);
    EXPECT_TRUE(group.m_bSelected);
    EXPECT_EQ(m_pCore->m_nFirstSelected, 0);
    EXPECT_DOUBLE_EQ(group.m_dPosX, 0.0);
    EXPECT_DOUBLE_EQ(group.m_dPosY, 0.0);
    EXPECT_DOUBLE_EQ(group.m_dWidth, 150.0);
    EXPECT_DOUBLE_EQ(group.m_dHeight, 50.0);
    ASSERT_EQ(group.m_SubParts.size(), 2u);
    EXPECT_NEAR(group.m_SubParts[0].m_dPosX, 0.0, 1e-9);
    // The group is 150 x 50 and its longer side becomes 1000 units: 100 / 150 * 1000 = 666.67. The
    // depth uses the same scale, 50 / 150 * 1000 = 333.33, so proportions survive.
    EXPECT_NEAR(group.m_SubParts[0].m_dWidth, 666.6667, 1e-3);
    EXPECT_NEAR(group.m_SubParts[0].m_dHeight, 333.3333, 1e-3);
    EXPECT_NEAR(group.m_SubParts[1].m_dPosX, 666.6667, 1e-3);
    EXPECT_NEAR(group.m_SubParts[1].m_dWidth, 333.3333, 1e-3);
    // Both stand on the floor with the same height: it is the whole frame.
    EXPECT_NEAR(group.m_SubParts[1].m_dZHeight, 1000.0, 1e-9);

    EXPECT_TRUE(m_pCore->UngroupSelectedObject());
    // The members come back in slots 0 and 1 in their old order, with no third slot left over from
    // the group.
    ASSERT_EQ(Floor()->GetPartCount(), 2);
    EXPECT_EQ(m_pCore->GetSelCount(), 0);
    // These comparisons allow only a few units in the last place, so the way through the 1000-unit
    // frame may not leave a visible rounding drift.
    EXPECT_DOUBLE_EQ(Slot(0).m_dPosX, 0.0);
    EXPECT_DOUBLE_EQ(Slot(0).m_dWidth, 100.0);
    EXPECT_DOUBLE_EQ(Slot(0).m_dHeight, 50.0);
    EXPECT_DOUBLE_EQ(Slot(1).m_dPosX, 100.0);
    EXPECT_DOUBLE_EQ(Slot(1).m_dWidth, 50.0);
    EXPECT_DOUBLE_EQ(Slot(1).m_dZHeight, 80.0);
    EXPECT_FALSE(Slot(1).m_bSelected);
}

TEST_F(GroupingTest, UngroupingARotatedGroupTurnsTheMembersAboutItsCornerAndAddsItsRotation)
{
    Rect(0, 0, 100, 50);
    Rect(100, 0, 50, 50);
    SelectAll();
    m_pCore->GroupSelectedObjects();
    // The first member sits on the pivot and would stay at (0, 0) under any rotation, so only the
    // second one shows the turn.
    Slot(0).m_dRotation = 90;
    ASSERT_TRUE(m_pCore->UngroupSelectedObject());
    // (100, 0) turned by 90 degrees about (0, 0) lands on (0, 100).
    EXPECT_NEAR(Slot(1).m_dPosX, 0.0, 1e-6);
    EXPECT_NEAR(Slot(1).m_dPosY, 100.0, 1e-6);
    EXPECT_DOUBLE_EQ(Slot(1).m_dRotation, 90.0);
}

TEST_F(GroupingTest, CancellingTheGroupColourChoiceRestoresTheMembersAndLeavesNothingToRedo)
{
    // The members differ in line colour, which is what leaves a colour for the group to be chosen.
    Rect(0, 0, 100, 50)->m_clLineColor = 0x0000ff;
    Rect(100, 0, 50, 50)->m_clLineColor = 0x00ff00;
    SelectAll();
    m_pCore->GroupSelectedObjects();
    // The group already exists before the choice is finalized, so cancelling has to take it apart
    // again.
    ASSERT_EQ(UsedCount(), 1);
    m_pCore->FinalizeGroupingSelectedObjects(false);
    EXPECT_EQ(UsedCount(), 2);
    // A redo left here would bring back the group the user has just cancelled.
    EXPECT_FALSE(m_pCore->CanRedo());
}

TEST_F(GroupingTest, APasswordLockedGroupIsUngroupedOnlyOnceThePasswordWasChecked)
{
    Rect(0, 0, 100, 50);
    Rect(100, 0, 50, 50);
    SelectAll();
    m_pCore->GroupSelectedObjects();
    Slot(0).m_nLocked = 4;
    Slot(0).m_sUnlockPassword = CHmString("secret");
    // Taken after grouping, which may have left an undo step of its own; the refused call is
    // measured against this state.
    const bool couldUndo = m_pCore->CanUndo();

    EXPECT_FALSE(m_pCore->UngroupSelectedObject());
    EXPECT_EQ(UsedCount(), 1);
    EXPECT_EQ(Slot(0).m_nType, HM_PT_COMPLEX);
    EXPECT_EQ(m_pCore->CanUndo(), couldUndo);

    // The argument tells the core that the caller has checked the password; the password itself is
    // not passed.
    EXPECT_TRUE(m_pCore->UngroupSelectedObject(true));
    EXPECT_EQ(UsedCount(), 2);
}

TEST_F(GroupingTest, RemovingASelectionKeepsThePositionLockedObjectButALoneLockedObjectGoes)
{
    Rect(0, 0, 10, 10)->m_nLocked = 1;
    Rect(50, 0, 10, 10);
    CHmPart* page = Rect(90, 0, 10, 10);
    page->m_nType = HM_PT_PAGEAREA;
    SelectAll();
    // Of the three selected objects only the plain rectangle goes: the position lock keeps slot 0
    // and the page area type keeps slot 2.
    m_pCore->DeleteSelectedObjects();
    EXPECT_TRUE(Slot(0).m_bUsed);
    EXPECT_FALSE(Slot(1).m_bUsed);
    EXPECT_TRUE(Slot(2).m_bUsed);
    EXPECT_TRUE(Slot(0).m_bSelected);
    EXPECT_EQ(m_pCore->m_nFirstSelected, 0);

    // With the locked object as the whole selection, the same command removes it.
    m_pCore->SetSelection(0, false);
    m_pCore->DeleteSelectedObjects();
    EXPECT_FALSE(Slot(0).m_bUsed);
}

TEST_F(GroupingTest, DuplicatingOnATouchDeviceOffsetsTheCopiesByTheBoxSizeAndSelectsThem)
{
    m_Host.SetTouchOnlyDevice(true);
    Rect(0, 0, 100, 40)->m_nLocked = 1;
    m_pCore->SetSelection(0, false);
    m_pCore->DuplicateSelectedObjects();
    ASSERT_EQ(Floor()->GetPartCount(), 2);
    EXPECT_FALSE(Slot(0).m_bSelected);
    EXPECT_TRUE(Slot(1).m_bSelected);
    EXPECT_EQ(m_pCore->m_nFirstSelected, 1);
    // 40 / 10 * 0.5 + 100 / 10 = 12 on both axes.
    EXPECT_DOUBLE_EQ(Slot(1).m_dPosX, 12.0);
    EXPECT_DOUBLE_EQ(Slot(1).m_dPosY, 12.0);
    // Bit 1 is the position lock: the original carries it, yet can be duplicated, and the copy
    // starts without it.
    EXPECT_EQ(Slot(1).m_nLocked & 1, 0);
    EXPECT_DOUBLE_EQ(Slot(0).m_dPosX, 0.0);
}

TEST_F(GroupingTest, RemovingAllOfATypeTakesAnUndoStepOnlyWhenThereWasOne)
{
    Rect(0, 0, 10, 10);
    // Nothing matches yet, so the command must return without recording a step that would undo
    // nothing.
    m_pCore->DeleteAllDimensionLines();
    EXPECT_FALSE(m_pCore->CanUndo());
    EXPECT_TRUE(Slot(0).m_bUsed);

    Rect(20, 0, 10, 10)->m_nType = HM_PT_MEASLINE;
    Rect(40, 0, 10, 10)->m_nType = HM_PT_LABEL;
    // Slots now hold a rectangle, a dimension line and a label; each command may clear only its
    // own type.
    m_pCore->DeleteAllDimensionLines();
    EXPECT_TRUE(m_pCore->CanUndo());
    EXPECT_FALSE(Slot(1).m_bUsed);
    EXPECT_TRUE(Slot(2).m_bUsed);
    m_pCore->DeleteAllLabels();
    EXPECT_FALSE(Slot(2).m_bUsed);
    EXPECT_TRUE(Slot(0).m_bUsed);
}
