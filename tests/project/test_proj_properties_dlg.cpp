// The project properties dialog: what it shows for walls that differ, what OK
// writes back (walls, unit, contour, size and margins) as one undo step, and
// that Cancel leaves the project alone. A picture goes to the artefacts.

#include "app/AppTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "document/Floor.h"
#include "document/UndoManager.h"
#include "foundation/Units.h"
#include "project/ProjPropertiesDlg.h"
#include "widgets/ColorPickerLabel.h"

class ProjPropertiesDlg : public AppCoreTest
{
protected:
    // The stored size and the wall rectangle are both 500 by 400, so OK finds nothing to reconcile
    // unless a test makes them differ. The floor plan is updated last, once the walls are in
    // place.
    ProjPropertiesDlg()
    {
        Q_INIT_RESOURCE(vellomar);
        m_pProject->m_nUnit = CHmUnits::eCentimeter;
        m_pProject->m_dWidth = 500;
        m_pProject->m_dHeight = 400;
        Floor()->m_Walls.SetAsBasicRect(500, 400, 10, 250);
        m_pCore->UpdateFloorPlan();
    }
    // Pressing OK need not close the dialog: it can refuse the edits and stay open, so tests check
    // the result or the visibility themselves.
    static void Ok(CHmProjPropertiesDlg& dialog)
    {
        dialog.Form()->buttonBox->button(QDialogButtonBox::Ok)->click();
    }
    // Tests compare this before and after OK: one more means a single undo step, the same value
    // means that nothing was recorded.
    int UndoIndex() const { return m_pCore->m_pUndoManager->GetCurrentIndex(); }
    // A reference to the floor's own walls, not a copy: tests change the project through it and
    // see what the dialog wrote.
    CHmRoomWalls& Walls() { return Floor()->m_Walls; }
};

TEST_F(ProjPropertiesDlg, WallsOfDifferentThicknessShowDifferAndAnUntouchedOkKeepsEachWall)
{
    // An edited wall: no longer the automatic rectangle.
    Walls().m_Walls[0].m_dThickness = 20;
    Walls().m_bBasicRect = false;
    CHmProjPropertiesDlg dialog(nullptr);
    dialog.show();
    // With walls of 20 and 10 no single number fits, so the field holds a word. Left as it is, it
    // must not be read as a thickness, and OK leaves 20 and 10 in place.
    EXPECT_EQ(dialog.Form()->EdThick->text(), "differ.");
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    EXPECT_TRUE(dialog.grab().save(QString(VELLOMAR_ARTEFACTS) + "/proj_properties_dlg.png"));
    const int index = UndoIndex();
    Ok(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // An OK without any edit still records one undo step.
    EXPECT_EQ(UndoIndex(), index + 1);
    EXPECT_DOUBLE_EQ(Walls().m_Walls[0].m_dThickness, 20);
    EXPECT_DOUBLE_EQ(Walls().m_Walls[1].m_dThickness, 10);
}

TEST_F(ProjPropertiesDlg, TypingAThicknessSetsItOnEveryWall)
{
    Walls().m_Walls[0].m_dThickness = 20;
    Walls().m_bBasicRect = false;
    CHmProjPropertiesDlg dialog(nullptr);
    // The typed 20 equals what the first wall already has, yet it must count as an edit: the other
    // walls go from 10 to 20, and the floor's own wall thickness follows.
    dialog.Form()->EdThick->setText("20");
    Ok(dialog);
    for (const CHmWall& wall : Walls().m_Walls)
        EXPECT_DOUBLE_EQ(wall.m_dThickness, 20);
    EXPECT_DOUBLE_EQ(Floor()->m_dWallThickness, 20);
}

TEST_F(ProjPropertiesDlg, ChangingTheUnitFromCentimetreToInchKeepsEveryNumber)
{
    // Copied before the dialog exists, as OK may write to these very fields.
    const double width = m_pProject->m_dWidth, grid = m_pProject->m_dGridSize;
    const double left = m_pProject->m_Margins.left;
    CHmProjPropertiesDlg dialog(nullptr);
    // The unit's enum value serves as the row number, so the combo box has to list the units in
    // the order of CHmUnits.
    dialog.Form()->CbUnitText->setCurrentIndex(CHmUnits::eInch);
    Ok(dialog);
    EXPECT_EQ(m_pProject->m_nUnit, CHmUnits::eInch);
    EXPECT_DOUBLE_EQ(m_pProject->m_dWidth, width);
    EXPECT_DOUBLE_EQ(m_pProject->m_dGridSize, grid);
    EXPECT_DOUBLE_EQ(m_pProject->m_Margins.left, left);
    // Numbers are kept, not converted: a wall of 10 cm becomes one of 10 inches, and a width of
    // 500 stays 500.
    EXPECT_DOUBLE_EQ(Walls().m_Walls[0].m_dThickness, 10);
}

TEST_F(ProjPropertiesDlg, AnUntickedContourIsStoredWithTheNoContourTopByteAndReopensUnticked)
{
    Floor()->m_nWallsContour = 0x123456;
    {
        CHmProjPropertiesDlg dialog(nullptr);
        EXPECT_TRUE(dialog.Form()->ChkWallContour->isChecked());
        dialog.Form()->ChkWallContour->setChecked(false);
        Ok(dialog);
    }
    // Only the top byte changes: 0x123456 becomes 0xEF123456. The colour survives in the lower
    // three bytes, so the reopened dialog can show it beside the unticked box.
    EXPECT_EQ(Floor()->m_nWallsContour, 0xEF123456u);
    CHmProjPropertiesDlg again(nullptr);
    EXPECT_FALSE(again.Form()->ChkWallContour->isChecked());
    EXPECT_EQ(again.Form()->ImgWallContour->GetColor(), 0x123456u);
}

TEST_F(ProjPropertiesDlg, UserWallsSmallerThanTheStoredSizeKeepTheTotalSizeWithBiggerMargins)
{
    // The walls now span 300 by 200 while the project still stores 500 by 400. OK takes the
    // smaller size from the walls and gives the difference to the right and bottom margins, so the
    // total stays the same.
    Walls().SetAsBasicRect(300, 200, 10, 250);
    Walls().m_bBasicRect = false;
    m_pCore->UpdateFloorPlan();
    const double totalWidth = m_pProject->GetTotalWidth(), totalHeight = m_pProject->GetTotalHeight();
    const double right = m_pProject->m_Margins.right, bottom = m_pProject->m_Margins.bottom;
    CHmProjPropertiesDlg dialog(nullptr);
    Ok(dialog);
    // No question is asked, because the user typed no new size; the mismatch was there before the
    // dialog opened.
    EXPECT_TRUE(m_Host.MsgBoxes().empty());
    EXPECT_LT(m_pProject->m_dWidth, 500);
    EXPECT_GT(m_pProject->m_Margins.right, right);
    EXPECT_GT(m_pProject->m_Margins.bottom, bottom);
    // Moving length between size and margin adds and subtracts doubles, so a tiny rounding error
    // is allowed.
    EXPECT_NEAR(m_pProject->GetTotalWidth(), totalWidth, 1e-9);
    EXPECT_NEAR(m_pProject->GetTotalHeight(), totalHeight, 1e-9);
    EXPECT_EQ(Walls().GetWallCount(), 4);
}

TEST_F(ProjPropertiesDlg, ANewSizeForUserWallsAsksAndNoPutsTheEditsBackAndKeepsTheDialogOpen)
{
    Walls().m_bBasicRect = false;
    // Answers are used in the order queued: No goes to the question about the new size, OK to the
    // message that follows it.
    m_Host.QueueMsgBoxAnswer(HM_MSG_NO);
    m_Host.QueueMsgBoxAnswer(HM_MSG_OK);
    CHmProjPropertiesDlg dialog(nullptr);
    // Shown first, because a dialog that was never visible could not prove that it stayed open.
    dialog.show();
    dialog.Form()->EdWidth->setText("700");
    const int index = UndoIndex();
    Ok(dialog);
    EXPECT_EQ(m_Host.MsgBoxes().size(), 2u);
    EXPECT_TRUE(dialog.isVisible());
    // The refused 700 is gone from the field, while the project keeps its 500 and no undo step
    // appears.
    EXPECT_NE(dialog.Form()->EdWidth->text(), "700");
    EXPECT_EQ(UndoIndex(), index);
    EXPECT_DOUBLE_EQ(m_pProject->m_dWidth, 500);
}

TEST_F(ProjPropertiesDlg, TheAutomaticRectangleFollowsANewWidthWithoutAsking)
{
    CHmProjPropertiesDlg dialog(nullptr);
    dialog.Form()->EdWidth->setText("600");
    Ok(dialog);
    EXPECT_TRUE(m_Host.MsgBoxes().empty());
    EXPECT_DOUBLE_EQ(m_pProject->m_dWidth, 600);
    CHmDRect rect;
    // Asserted, so that the rectangle is not measured when the walls give no dimensions.
    ASSERT_TRUE(Walls().GetRoomDims(rect));
    // A loose bound: it lies far above the old 500 but does not demand exactly 600 from the
    // measured room.
    EXPECT_GT(rect.right - rect.left, 590);
}

TEST_F(ProjPropertiesDlg, ABaseZoomOfZeroOrLessBecomesOne)
{
    CHmProjPropertiesDlg dialog(nullptr);
    // A zoom must be positive; -3 is replaced by 1 rather than refused, and OK goes through.
    dialog.Form()->EdBaseZoom->setText("-3");
    Ok(dialog);
    EXPECT_DOUBLE_EQ(m_pProject->m_dBaseZoom, 1.0);
}

TEST_F(ProjPropertiesDlg, CancelLeavesTheProjectAlone)
{
    const int index = UndoIndex();
    CHmProjPropertiesDlg dialog(nullptr);
    // Both a text and a combo box are edited, so neither kind of field may write to the project
    // before OK.
    dialog.Form()->EdThick->setText("33");
    dialog.Form()->CbUnitText->setCurrentIndex(CHmUnits::eInch);
    dialog.Form()->buttonBox->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(UndoIndex(), index);
    EXPECT_EQ(m_pProject->m_nUnit, CHmUnits::eCentimeter);
    EXPECT_DOUBLE_EQ(Walls().m_Walls[0].m_dThickness, 10);
}

TEST_F(ProjPropertiesDlg, TheSkyPickerAsksForAPlainColourAndTheInnerWallPickerForAnAppearanceWithTransparency)
{
    CHmProjPropertiesDlg dialog(nullptr);
    // PickerRequest returns the settings for a given picker, so they can be checked without a
    // colour dialog opening and waiting for an answer.
    const CHmColorDialogParams sky = dialog.PickerRequest(dialog.Form()->ImgSkyColor);
    EXPECT_FALSE(sky.m_bShowAppearance);
    EXPECT_FALSE(sky.m_bShowStyle);
    EXPECT_EQ(sky.m_sTitle, CHmString("Sky color (3D):"));
    const CHmColorDialogParams walls = dialog.PickerRequest(dialog.Form()->ImgWallColor3D);
    EXPECT_TRUE(walls.m_bShowAppearance);
    EXPECT_TRUE(walls.m_bShowTransparency);
    EXPECT_EQ(walls.m_nFlags, 3);
    const CHmColorDialogParams contour = dialog.PickerRequest(dialog.Form()->ImgWallContour);
    // The contour is a line colour, so fill styles are off for it.
    EXPECT_FALSE(contour.m_bFillStyleMode);
    EXPECT_EQ(contour.m_sTitle, CHmString("Contour around walls:"));
}
