// The label dialog: angles kept in one turn, several labels with "?" for
// differing texts, and the size a new label takes from its text.

#include "properties/PropertiesTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QPlainTextEdit>

#include <memory>

#include "foundation/Options.h"
#include "graphics/ADrawingDC.h"
#include "properties/TextPropDlg.h"

namespace
{
using TextPropDlg = PropertiesTest;

// Puts a used label on the floor and returns a pointer into the floor's own storage, to be changed
// further by the test.
CHmPart* AddLabel(PropertiesTest& test, CHmFloor* floor, const char* text)
{
    CHmPart* label = floor->GetNewObject(nullptr, true);
    label->m_bUsed = true;
    label->m_nType = HM_PT_LABEL;
    label->m_sCaption = text;
    // Any value but -1 would do: OK sets -1 when the text has changed, so 3 shows whether the
    // region was kept.
    label->m_nSnapRegion = 3;
    return label;
}
} // namespace

TEST_F(TextPropDlg, RotationIsShownAndStoredWithinOneTurn)
{
    CHmPart* label = AddLabel(*this, Floor(), "Kitchen");
    // One turn too many on purpose: 370 - 360 = 10 is what the edit must show.
    label->m_dRotation = 370.0;
    CHmTextPropDlg dialog(label, false, nullptr);
    EXPECT_EQ(dialog.EdRotation->text(), "10");
    Grab(&dialog, "label-properties");
    // A negative angle is brought into the turn from below: -90 + 360 = 270.
    dialog.EdRotation->setText("-90");
    dialog.BtnOKClick();
    EXPECT_DOUBLE_EQ(label->m_dRotation, 270.0);
    EXPECT_EQ(label->m_nSnapRegion, 3) << "the same text keeps the snap region";
    EXPECT_TRUE(m_pCore->CanUndo());
}

TEST_F(TextPropDlg, ThreeLabelsWithDifferentTextsShowAQuestionMarkThatKeepsEachText)
{
    // The returned pointers are dropped here, as the next call may make them stale.
    AddLabel(*this, Floor(), "One");
    AddLabel(*this, Floor(), "Two");
    AddLabel(*this, Floor(), "Three");
    // Adding objects may move the floor's vector: pointers are taken after.
    CHmPart* a = &Floor()->m_Parts[0];
    CHmPart* b = &Floor()->m_Parts[1];
    CHmPart* c = &Floor()->m_Parts[2];
    for (CHmPart* part : {a, b, c})
        part->m_bSelected = true;
    {
        // With true as second argument the dialog is opened on one label but serves the three
        // selected ones.
        CHmTextPropDlg dialog(a, true, nullptr);
        // The question mark stands for differing texts. Left as it is, it must not be written back
        // as a caption.
        EXPECT_EQ(dialog.MmText->toPlainText(), "?");
        dialog.BtnOKClick();
    }
    EXPECT_EQ(a->m_sCaption, "One");
    EXPECT_EQ(b->m_sCaption, "Two");
    EXPECT_EQ(c->m_sCaption, "Three");
    {
        // The second dialog starts from the same differing texts; this time a real text is typed,
        // and it replaces all three.
        CHmTextPropDlg dialog(a, true, nullptr);
        dialog.MmText->setPlainText("Hall");
        dialog.BtnOKClick();
    }
    for (CHmPart* part : {a, b, c})
    {
        EXPECT_EQ(part->m_sCaption, "Hall");
        EXPECT_EQ(part->m_nSnapRegion, -1) << "a changed text loses its snap region";
    }
}

TEST_F(TextPropDlg, ANewLabelTakesTheDefaultFontAndItsTextExtentPlusATenthOverTheBaseZoom)
{
    // A zoom other than 1 makes a forgotten division visible: sizes are stored at half of what is
    // shown.
    m_pCore->m_pProject->m_dBaseZoom = 2.0;
    // This label is a local object on no floor, so the dialog has nothing but the given pointer to
    // write to.
    CHmPart label;
    label.m_nType = HM_PT_LABEL;
    CHmTextPropDlg dialog(&label, false, nullptr);
    // Must come before OK, which would otherwise be free to record an undo step.
    dialog.SetTemplateMode();
    dialog.MmText->setPlainText("Living room");
    dialog.BtnOKClick();
    EXPECT_FALSE(m_pCore->CanUndo()) << "template mode writes the given object only";
    ASSERT_NE(label.m_pFont, nullptr);
    CHmFont expectedFont;
    expectedFont.LoadFromString(HM_GetOptions()->sLabelFont);
    EXPECT_NEAR(label.m_pFont->m_dSize * 2.0, expectedFont.m_dSize, 0.5) << "stored over the base zoom";

    // The expected size is measured again here, with the stored font brought back to its shown
    // size, and not taken from fixed numbers that would depend on the installed fonts.
    std::unique_ptr<CHmDC> dc(CHmDC::CreateNewDC(1000, 500, true));
    // A copy is enlarged, so the label's own font stays as the dialog stored it.
    CHmFont shown = *label.m_pFont;
    shown.m_dSize *= 2.0;
    dc->SelectFont(shown);
    // The box goes in as the whole surface and is read after the call as the extent of the text.
    HmRECT box{0, 0, 1000, 500};
    dc->DrawText("Living room", box, 0x404, 0, false);
    ASSERT_GT(box.right - box.left, 0);
    // A text 80 wide would give 80 * 1.1 / 2 = 44: a tenth is added, then the base zoom divided
    // out.
    EXPECT_DOUBLE_EQ(label.m_dWidth, (box.right - box.left) * 1.1 / 2.0);
    EXPECT_DOUBLE_EQ(label.m_dHeight, (box.bottom - box.top) * 1.1 / 2.0);
}

TEST_F(TextPropDlg, AFixedLabelHidesItsPlaceAndAnUncheckedBackgroundKeepsItsColour)
{
    CHmPart* label = AddLabel(*this, Floor(), "Legend");
    // This tag is what makes the label a fixed one for the dialog.
    label->m_nAppTag = 8;
    label->m_dPosX = 12.5;
    label->m_dRotation = 45.0;
    label->SetFillColor(0x00FF00);
    CHmTextPropDlg dialog(label, false, nullptr);
    // Shown first, since a child of a dialog that is not shown never counts as visible and the two
    // checks would pass for nothing.
    dialog.show();
    EXPECT_FALSE(dialog.EdPosX->isVisible());
    EXPECT_FALSE(dialog.EdRotation->isVisible());
    // Text can still be set in a hidden edit; OK must ignore it and keep 12.5.
    dialog.EdPosX->setText("99");
    dialog.ChkFill->setChecked(false);
    dialog.BtnOKClick();
    EXPECT_DOUBLE_EQ(label->m_dPosX, 12.5);
    EXPECT_DOUBLE_EQ(label->m_dRotation, 45.0);
    // The low three bytes are still the colour 00FF00; the top byte EF marks the fill as off, so
    // checking the box again can bring the colour back.
    EXPECT_EQ(label->GetFillColor(), 0xEF00FF00u) << "off, with the colour remembered";
}

TEST_F(TextPropDlg, RightToLeftTheUnitLeansTowardItsEdit)
{
    CHmPart* label = AddLabel(*this, Floor(), "Kitchen");
    // The direction is application-wide and matters while the dialog is built. It is set back at
    // once, before a failing ASSERT could leave the test and pass it on to later ones.
    qApp->setLayoutDirection(Qt::RightToLeft);
    CHmTextPropDlg dialog(label, false, nullptr);
    qApp->setLayoutDirection(Qt::LeftToRight);
    auto* unit = dialog.findChild<QLabel*>("LbUnit");
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    Grab(&dialog, "label-properties-right-to-left");

    // The counterpart built left to right shows that the alignment above comes from the direction
    // and is not a fixed setting.
    CHmTextPropDlg leftToRight(label, false, nullptr);
    EXPECT_NE(leftToRight.findChild<QLabel*>("LbUnit")->alignment(), Qt::AlignRight | Qt::AlignVCenter);
}
