// The object properties dialog on the current floor's objects: which
// controls a type shows, what OK writes as one undo step, that Cancel leaves
// an object exactly as it was, several objects at once, the colour result,
// the type change and the group lock with its password.

#include "properties/PropertiesTestSupport.h"

#include <QCheckBox>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QTest>

#include "foundation/Options.h"
#include "foundation/Utils.h"
#include "properties/GroupLockPassword.h"
#include "properties/ObjPropDialog.h"
#include "properties/ObjStairsPropForm.h"
#include "objects/PartPayloadStairs.h"
#include "widgets/ColorPickerLabel.h"
#include "widgets/DpiScale.h"

// Reaches the dialog's type change, which the menu would otherwise pick.
class CHmObjPropDialogTest
{
public:
    // The dialog takes a plain type as a negative number shifted by ten, so plain type 3 is passed
    // as -13 and type 0 as -10. Callers here pass the ordinary HM_PT_ value and leave the encoding
    // to this helper.
    static void ChangeType(CHmObjPropDialog& dialog, int plainType) { dialog.ApplyTypeChange(-(plainType + 10)); }
};

namespace
{
using ObjPropDialog = PropertiesTest;

QStringList TabTexts(CHmObjPropDialog& dialog)
{
    QStringList texts;
    for (int i = 0; i < dialog.Tabs()->count(); ++i)
        texts << dialog.Tabs()->tabText(i);
    return texts;
}

// Selects by slot rather than blindly: an unused slot in the vector ends up deselected, even if
// its flag was set before. Tests call it before building a dialog that is to cover several
// objects.
void SelectAll(CHmFloor* floor)
{
    for (CHmPart& part : floor->m_Parts)
        part.m_bSelected = part.m_bUsed;
}

// Answers the password prompt with the text, or cancels it when null.
void AnswerPassword(const char* text)
{
    // This merely arms a callback for the next modal window, so it has to come before the click
    // that opens the prompt. The tests read the tick straight after that click, when the prompt
    // has already been answered and closed. The lambda keeps the pointer, not a copy of the text,
    // which is enough for the string literals passed here.
    PropertiesTest::AnswerNextModal([text](QWidget* modal) {
        auto* prompt = qobject_cast<QInputDialog*>(modal);
        // Inside the lambda a failed ASSERT returns from the lambda alone, not from the test that
        // armed it.
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->textEchoMode(), QLineEdit::Password) << "the password is never shown as typed";
        if (!text)
        {
            prompt->reject();
            return;
        }
        prompt->setTextValue(text);
        prompt->accept();
    });
}
} // namespace

TEST_F(ObjPropDialog, ALibraryDoorShowsItsTabsAndTheOpenedBoxAWindowItsFrameAndFixedSnapping)
{
    // The third argument can receive the new object's slot and the fourth is the library id, so
    // this is library object 195 with a width of 90 and no slot asked for.
    CHmPart* door = AddPart(HM_PT_LIBRARYOBJECT, 90.0, nullptr, 195);
    CHmObjPropDialog doorDialog(door, false, nullptr);
    EXPECT_EQ(TabTexts(doorDialog), QStringList({"Properties", "Description"}));
    Ui_CHmObjPropDialog* ui = doorDialog.Ui();
    // The dialog has not been shown, so isVisible would be false for every control. isVisibleTo
    // asks whether the control would appear once the dialog does, which is what the type decides.
    EXPECT_TRUE(ui->ChkOpened->isVisibleTo(&doorDialog));
    EXPECT_TRUE(ui->ChkOpened->isEnabled());
    EXPECT_EQ(ui->LbSubType->text(), "Appearance: 1/20");
    Grab(&doorDialog, "object-properties-door");

    CHmPart* window = AddPart(HM_PT_WINDOW, 120.0);
    // The stored flag is cleared on purpose: the tick expected below must come from the type being
    // a window, not from the object's own value.
    window->m_bSnapToWall = false;
    CHmObjPropDialog windowDialog(window, false, nullptr);
    ui = windowDialog.Ui();
    EXPECT_TRUE(ui->ChkSnap->isChecked());
    EXPECT_FALSE(ui->ChkSnap->isEnabled());
    EXPECT_EQ(ui->ChkDoorframe->text(), "Frame:");
    EXPECT_FALSE(ui->EdHeight->isEnabled()) << "a window's length is the wall's thickness";
    EXPECT_FALSE(ui->ChkOpened->isVisibleTo(&windowDialog));
    Grab(&windowDialog, "object-properties-window");

    CHmPart* rectangle = AddPart(HM_PT_RECTANGLE);
    CHmObjPropDialog rectDialog(rectangle, false, nullptr);
    EXPECT_FALSE(rectDialog.Ui()->ChkOpened->isVisibleTo(&rectDialog));
    EXPECT_FALSE(rectDialog.Ui()->ChkOpened->isChecked());
}

// Rotations are brought into one turn when OK writes them: 370 becomes 370 - 360 = 10, and -90
// becomes -90 + 360 = 270.
TEST_F(ObjPropDialog, OkStoresTheNormalisedRotationAsOneUndoStepAndUndoRestoresIt)
{
    int slot = -1;
    CHmPart* part = AddPart(HM_PT_RECTANGLE, 100.0, &slot);
    part->m_dRotation = 0.0;
    const std::string before = Text(*part);
    // Adding the object must not itself leave an undo step, otherwise the checks after OK could be
    // met by that step instead of the dialog's.
    ASSERT_FALSE(m_pCore->CanUndo());

    CHmObjPropDialog dialog(part, false, nullptr);
    dialog.Ui()->EdRotation->setText("370");
    dialog.BtnOKClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(Floor()->SafeGetPart(slot)->m_dRotation, 10.0);
    ASSERT_TRUE(m_pCore->CanUndo());

    m_pCore->MakeUndo(); // answers whether the plan's size changed
    // The object is looked up by its slot again instead of through the earlier pointer, so the
    // check does not depend on undo leaving the floor's objects at the same address.
    EXPECT_EQ(Text(*Floor()->SafeGetPart(slot)), before);
    EXPECT_FALSE(m_pCore->CanUndo()) << "the change was one undo step";

    CHmObjPropDialog again(Floor()->SafeGetPart(slot), false, nullptr);
    again.Ui()->EdRotation->setText("-90");
    again.BtnOKClick();
    EXPECT_DOUBLE_EQ(Floor()->SafeGetPart(slot)->m_dRotation, 270.0);
}

// The position and rotation carry more decimals than a size edit is likely to need. If OK parsed
// untouched edits back into the object, any digits missing from their text would be lost, and the
// before and after texts would differ.
TEST_F(ObjPropDialog, OkWithoutChangesLeavesTheObjectWhereItWas)
{
    CHmPart* part = AddPart(HM_PT_RECTANGLE, 100.0);
    part->m_dPosX = 465.123456;
    part->m_dPosY = 80.987654;
    part->m_dRotation = 33.333333;
    const std::string before = Text(*part);
    CHmObjPropDialog dialog(part, false, nullptr);
    dialog.BtnOKClick();
    EXPECT_EQ(Text(*part), before);
}

TEST_F(ObjPropDialog, CancelAfterPreviewsLeavesTheObjectByteIdentical)
{
    CHmPart* part = AddPart(HM_PT_RECTANGLE, 100.0);
    part->m_sCaption = "Shelf";
    part->m_dRotation = 15.0;
    // The text form of the whole object is the yardstick, so a change to any field it contains is
    // caught, not just the fields edited below.
    const std::string before = Text(*part);

    CHmObjPropDialog dialog(part, false, nullptr);
    Ui_CHmObjPropDialog* ui = dialog.Ui();
    ui->EdCaption->setText("Cupboard");
    ui->EdWidth->setText("80");
    ui->EdRotation->setText("45");
    ui->ChkLine->click();
    ui->ChkFill->click();
    // The preview is asked for explicitly so that the typed values have really been applied
    // somewhere before the dialog is rejected. They go to the dialog's temporary part; without
    // this step the test could pass simply because nothing had been read from the edits.
    dialog.ShowPreview();
    EXPECT_EQ(dialog.GetTempPart()->m_sCaption, "Cupboard") << "the preview took the typed values";
    dialog.reject();
    EXPECT_EQ(Text(*part), before);
    EXPECT_FALSE(m_pCore->CanUndo());
}

TEST_F(ObjPropDialog, SeveralObjectsKeepTheirOwnValuesUnlessOneIsTypedForAll)
{
    int slots[3];
    AddPart(HM_PT_RECTANGLE, 100.0, &slots[0]);
    AddPart(HM_PT_RECTANGLE, 100.0, &slots[1]);
    AddPart(HM_PT_RECTANGLE, 120.0, &slots[2]);
    // Adding objects may move the floor's vector: pointers are taken after.
    CHmPart* a = Floor()->SafeGetPart(slots[0]);
    CHmPart* b = Floor()->SafeGetPart(slots[1]);
    CHmPart* c = Floor()->SafeGetPart(slots[2]);
    a->m_sCaption = "A";
    b->m_sCaption = "B";
    c->m_sCaption = "B";
    // With true as its second argument the dialog works on the selected objects, so all three have
    // to be selected before it is built, including the one passed in.
    SelectAll(Floor());
    {
        CHmObjPropDialog dialog(a, true, nullptr);
        // The widths are 100, 100 and 120, and the captions A, B and B. One odd value is enough to
        // make a field count as differing: the width is then blank and the caption shows a
        // question mark.
        EXPECT_EQ(dialog.Ui()->EdWidth->text(), "") << "differing widths show nothing";
        EXPECT_EQ(dialog.Ui()->EdCaption->text(), "?");
        Grab(&dialog, "object-properties-three-objects");
        // OK is pressed with those placeholders untouched. They mean "leave alone", so the blank
        // must not be read as a width of zero, nor the question mark stored as a caption.
        dialog.BtnOKClick();
    }
    EXPECT_DOUBLE_EQ(a->m_dWidth, 100.0);
    EXPECT_DOUBLE_EQ(b->m_dWidth, 100.0);
    EXPECT_DOUBLE_EQ(c->m_dWidth, 120.0);
    EXPECT_EQ(a->m_sCaption, "A");
    EXPECT_EQ(c->m_sCaption, "B");
    {
        CHmObjPropDialog dialog(a, true, nullptr);
        // Text typed over a placeholder is taken as meant for the whole selection, so 80 replaces
        // 100, 100 and 120 alike.
        dialog.Ui()->EdWidth->setText("80");
        dialog.Ui()->EdCaption->setText("Box");
        dialog.BtnOKClick();
    }
    for (CHmPart* part : {a, b, c})
    {
        EXPECT_DOUBLE_EQ(part->m_dWidth, 80.0);
        EXPECT_EQ(part->m_sCaption, "Box");
    }
}

TEST_F(ObjPropDialog, DifferingSwitchesVariantsAndTableSizesAreKeptPerObject)
{
    int slots[4];
    AddPart(HM_PT_DOOR, 90.0, &slots[0]);
    AddPart(HM_PT_DOOR, 90.0, &slots[1]);
    CHmPart* off = Floor()->SafeGetPart(slots[0]);
    CHmPart* red = Floor()->SafeGetPart(slots[1]);
    // A top byte of 0xEF marks the outline as switched off while the lower bytes keep the colour.
    // One door therefore has no outline and the other has one, which gives the line tick its third
    // state.
    off->m_clLineColor = 0xEF000000;
    red->m_clLineColor = 0x0000FF;
    off->m_nSubType = 2;
    red->m_nSubType = 5;
    SelectAll(Floor());
    {
        CHmObjPropDialog dialog(off, true, nullptr);
        EXPECT_EQ(dialog.Ui()->ChkLine->checkState(), Qt::PartiallyChecked);
        // Variants 2 and 5 have no common number to show, so both the number and the total become
        // question marks. OK must then leave each door its own variant.
        EXPECT_EQ(dialog.Ui()->LbSubType->text(), "Appearance: ?/?");
        dialog.BtnOKClick();
    }
    EXPECT_EQ(off->m_clLineColor, 0xEF000000u);
    EXPECT_EQ(red->m_clLineColor, 0x0000FFu);
    EXPECT_EQ(off->m_nSubType, 2);
    EXPECT_EQ(red->m_nSubType, 5);

    // The doors are deselected so that the second dialog covers the two tables alone. Their
    // pointers are not used again after this, since adding the tables may move the objects.
    for (CHmPart& part : Floor()->m_Parts)
        part.m_bSelected = false;
    AddPart(HM_PT_TABLE, 100.0, &slots[2]);
    AddPart(HM_PT_TABLE, 100.0, &slots[3]);
    CHmPart* first = Floor()->SafeGetPart(slots[2]);
    CHmPart* second = Floor()->SafeGetPart(slots[3]);
    first->SetTableRowsCols(3, 3);
    second->SetTableRowsCols(2, 4);
    first->m_bSelected = second->m_bSelected = true;
    {
        CHmObjPropDialog dialog(first, true, nullptr);
        // A count of -1 stands for "differs" and is displayed as an underscore. It must never
        // reach a table as a real count: the rows are left at it below, and the tables keep their
        // 3 and 2 rows.
        EXPECT_EQ(dialog.Ui()->SpinTableCols->value(), -1);
        EXPECT_EQ(dialog.Ui()->SpinTableRows->text(), "_");
        // Only the columns are given a common value, so 3 × 3 becomes 3 × 5 and 2 × 4 becomes 2 ×
        // 5. Rows and columns are thus decided separately, although SetTableRowsCols takes them as
        // a pair.
        dialog.Ui()->SpinTableCols->setValue(5);
        dialog.BtnOKClick();
    }
    int rows = 0, cols = 0;
    first->GetTableRowsCols(rows, cols);
    EXPECT_EQ(std::make_pair(rows, cols), std::make_pair(3, 5));
    second->GetTableRowsCols(rows, cols);
    EXPECT_EQ(std::make_pair(rows, cols), std::make_pair(2, 5));
}

TEST_F(ObjPropDialog, AFillColourChosenWithTheFrontOffAlsoBecomesTheFront)
{
    CHmPart* part = AddPart(HM_PT_LIBRARYOBJECT, 90.0, nullptr, 195);
    part->m_bFrontColorEnable = false;
    CHmObjPropDialog dialog(part, false, nullptr);
    Ui_CHmObjPropDialog* ui = dialog.Ui();
    ASSERT_EQ(ui->ChkFrontColor->checkState(), Qt::Unchecked);
    // These parameters stand for an accepted colour dialog, so no modal window has to be opened.
    // The sender tells the finalising call which colour field the result belongs to, here the
    // fill.
    CHmColorDialogParams params;
    params.m_nColor = 0x3366CC;
    params.m_Appearance = part->m_AppearFill;
    params.m_pSender = ui->ImgFill;
    dialog.ColorDialogFinalize(&params);
    EXPECT_EQ(ui->ImgFill->GetColor(), 0x3366CCu);
    // The front colour was off, so the fill's 0x3366CC is copied into its field too, and the fill
    // tick is set as a consequence of choosing a colour.
    EXPECT_EQ(ui->ImgFrontColor->GetColor(), 0x3366CCu);
    EXPECT_EQ(ui->ChkFill->checkState(), Qt::Checked);
    dialog.BtnOKClick();
    EXPECT_EQ(part->GetFillColor(), 0x3366CCu);

    // Unchecking the line keeps its colour but switches the outline off.
    part->m_clLineColor = 0x0000FF;
    // A new dialog is needed because the first one was built before the line colour was set on the
    // object. Clearing the tick turns 0x0000FF into 0xEF0000FF: the top byte says off and the
    // colour survives for when the line is switched on again.
    CHmObjPropDialog second(part, false, nullptr);
    second.Ui()->ChkLine->setChecked(false);
    second.BtnOKClick();
    EXPECT_EQ(part->m_clLineColor, 0xEF0000FFu);
}

TEST_F(ObjPropDialog, ATypeChangeFromALineOrAnAngleShowsWidthAndLengthAgain)
{
    for (int from : {HM_PT_LINE, HM_PT_ANGLE})
    {
        CHmPart* part = AddPart(from, 100.0);
        CHmObjPropDialog dialog(part, false, nullptr);
        Ui_CHmObjPropDialog* ui = dialog.Ui();
        // Both starting types hide the width edit. This is asserted first, since otherwise the
        // checks after the type change would prove nothing.
        ASSERT_FALSE(ui->EdWidth->isVisibleTo(&dialog)) << from;
        CHmObjPropDialogTest::ChangeType(dialog, HM_PT_RECTANGLE);
        EXPECT_TRUE(ui->EdWidth->isVisibleTo(&dialog)) << from;
        EXPECT_TRUE(ui->EdHeight->isVisibleTo(&dialog)) << from;
        EXPECT_TRUE(ui->LbWidth->isVisibleTo(&dialog)) << from;
        // Being visible is not enough: an edit that was hidden when the dialog opened must also
        // have been filled, or the user would face an empty width after the change.
        EXPECT_FALSE(ui->EdWidth->text().isEmpty()) << from;
        dialog.BtnOKClick();
        EXPECT_EQ(part->m_nType, HM_PT_RECTANGLE) << from;
    }
}

TEST_F(ObjPropDialog, StairsShowTheirPageFirstAndItsStepCountIsWritten)
{
    CHmPart* stairs = AddPart(HM_PT_LIBRARYOBJECT, 100.0, nullptr, 65);
    // The object takes ownership of the payload, so the test does not delete it. It is attached
    // before the dialog is built, and its step count of 10 is what the page is expected to show.
    stairs->m_pPayload = new CHmStairsPayload; // owned by the object
    CHmObjPropDialog dialog(stairs, false, nullptr);
    // The stairs page comes on top of the two tabs a library door has, and it takes index 0, so
    // the others move up by one.
    ASSERT_EQ(dialog.Tabs()->count(), 3);
    auto* page = qobject_cast<CHmObjStairsPropForm*>(dialog.Tabs()->widget(0));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->spinSteps->value(), 10);
    Grab(&dialog, "object-properties-stairs");
    page->spinSteps->setValue(15);
    page->edZHeight->setText("250");
    // QLineEdit::setText does not emit textEdited, which is reserved for typing by the user. The
    // slot is therefore called by hand; without it the new height would not be passed on to the
    // main page.
    page->on_edZHeight_textEdited("250");
    EXPECT_EQ(dialog.Ui()->EdZHeight->text(), "250") << "the height is the main page's";
    dialog.BtnOKClick();
    // The step count is read from the object's payload after OK, while the height goes into the
    // object itself. The two values on one page end up in different places.
    EXPECT_EQ(static_cast<CHmStairsPayload*>(stairs->m_pPayload)->m_nSteps, 15);
    EXPECT_DOUBLE_EQ(stairs->m_dZHeight, 250.0);
}

TEST_F(ObjPropDialog, AGroupLockedWithAPasswordIsUnlockedOnlyByThatPassword)
{
    CHmPart* group = AddPart(HM_PT_COMPLEX, 100.0);
    {
        CHmObjPropDialog dialog(group, false, nullptr);
        dialog.show();
        ASSERT_TRUE(dialog.Ui()->ChkLockGroup->isVisibleTo(&dialog));
        // The answer is armed before the click because setting the tick is what asks for the
        // password. The lock itself is checked after OK, on the object.
        AnswerPassword("s3cret");
        dialog.Ui()->ChkLockGroup->click();
        dialog.BtnOKClick();
    }
    // Bit 4 of m_nLocked carries the group lock, so the flag is tested by mask and other bits may
    // hold anything. The password is kept as a digest with its scheme as prefix, and the typed
    // text must not occur in it.
    EXPECT_TRUE(group->m_nLocked & 4);
    EXPECT_TRUE(group->m_sUnlockPassword.StartsWith("pbkdf2-sha256$")) << group->m_sUnlockPassword.str();
    EXPECT_EQ(group->m_sUnlockPassword.str().find("s3cret"), std::string::npos);

    {
        // A second dialog starts from the locked object, so this also covers the tick being read
        // back from the stored flag. The wrong answer comes first and must leave the dialog usable
        // for a second try.
        CHmObjPropDialog dialog(group, false, nullptr);
        dialog.show();
        AnswerPassword("wrong");
        dialog.Ui()->ChkLockGroup->click();
        EXPECT_TRUE(dialog.Ui()->ChkLockGroup->isChecked()) << "a wrong password puts the tick back";
        ASSERT_FALSE(m_Host.MsgBoxes().empty());
        EXPECT_EQ(m_Host.MsgBoxes().back().message, "Invalid password");
        AnswerPassword("s3cret");
        dialog.Ui()->ChkLockGroup->click();
        EXPECT_FALSE(dialog.Ui()->ChkLockGroup->isChecked());
        // Unlocking clears the lock bit and the stored digest together, so the group can later be
        // locked with a different password.
        dialog.BtnOKClick();
    }
    EXPECT_FALSE(group->m_nLocked & 4);
    EXPECT_TRUE(group->m_sUnlockPassword.IsEmpty());
}

TEST_F(ObjPropDialog, TwoGroupsWithDifferentPasswordsAreUnlockedOnlyWhereTheTypedOneFits)
{
    int slots[2];
    AddPart(HM_PT_COMPLEX, 100.0, &slots[0]);
    AddPart(HM_PT_COMPLEX, 100.0, &slots[1]);
    CHmPart* red = Floor()->SafeGetPart(slots[0]);
    CHmPart* blue = Floor()->SafeGetPart(slots[1]);
    // The lock is set directly on the objects, bypassing the prompt, so that the two groups can
    // hold digests of different kinds: one in the salted format and one as an MD5 digest.
    red->m_nLocked = blue->m_nLocked = 4;
    red->m_sUnlockPassword = HM_GroupPasswordDigest("red");
    blue->m_sUnlockPassword = CHmUtils::Md5Password("blue"); // a digest of an older file
    SelectAll(Floor());
    {
        CHmObjPropDialog dialog(red, true, nullptr);
        dialog.show();
        ASSERT_EQ(dialog.Ui()->ChkLockGroup->checkState(), Qt::Checked);
        // The typed text fits just one of the two groups. The tick may still be cleared for the
        // selection as a whole, because it does not yet unlock anything; the decision per group
        // falls when OK is pressed.
        AnswerPassword("blue");
        dialog.Ui()->ChkLockGroup->click();
        EXPECT_EQ(dialog.Ui()->ChkLockGroup->checkState(), Qt::Unchecked) << "each group is checked on OK";
        dialog.BtnOKClick();
    }
    EXPECT_TRUE(red->m_nLocked & 4) << "the typed password is not this group's";
    EXPECT_FALSE(red->m_sUnlockPassword.IsEmpty());
    EXPECT_FALSE(blue->m_nLocked & 4);
    EXPECT_TRUE(blue->m_sUnlockPassword.IsEmpty());
}

// The cases are a window whose length stays at 10 when its width becomes 140, a line that keeps a
// width of 1 and a length of 100, and a circle whose length follows its width to 70.
TEST_F(ObjPropDialog, SizeRulesKeepAWindowsLengthALinesWidthAndACirclesRoundness)
{
    struct Case
    {
        int type;
        const char* width;
        double expectWidth, expectHeight;
    } cases[] = {{HM_PT_WINDOW, "140", 140.0, 10.0}, {HM_PT_LINE, "", 1.0, 100.0}, {HM_PT_CIRCLE, "70", 70.0, 70.0}};
    for (const Case& c : cases)
    {
        int slot = -1;
        AddPart(c.type, 100.0, &slot);
        CHmPart* part = Floor()->SafeGetPart(slot);
        CHmObjPropDialog dialog(part, false, nullptr);
        // An empty string in the table means the width edit is not touched, as for the line. It
        // does not mean that an empty width is typed.
        if (*c.width)
            dialog.Ui()->EdWidth->setText(c.width);
        if (c.type == HM_PT_CIRCLE)
            EXPECT_EQ(dialog.Ui()->EdHeight->text(), "70") << "the length edit follows the width";
        dialog.BtnOKClick();
        EXPECT_DOUBLE_EQ(part->m_dWidth, c.expectWidth) << c.type;
        EXPECT_DOUBLE_EQ(part->m_dHeight, c.expectHeight) << c.type;
    }
}

TEST_F(ObjPropDialog, ALibraryItemIsWrittenWithoutAnUndoStepAndItsPlaceCannotBeEdited)
{
    // This object lives on the stack and belongs to no floor. OK therefore has to write straight
    // into it, and there is no plan change for an undo step to record.
    CHmPart item;
    item.m_nType = HM_PT_RECTANGLE;
    item.m_dWidth = 60.0;
    CHmObjPropDialog dialog(&item, false, nullptr);
    // The mode is set before the dialog is shown; it disables position and rotation and hides the
    // type change, while the sizes stay editable.
    dialog.SetLibraryItemMode(true);
    dialog.show();
    EXPECT_FALSE(dialog.Ui()->EdPosX->isEnabled());
    EXPECT_FALSE(dialog.Ui()->EdRotation->isEnabled());
    EXPECT_FALSE(dialog.Ui()->BtnChangeType->isVisibleTo(&dialog));
    dialog.Ui()->EdWidth->setText("75");
    dialog.BtnOKClick();
    EXPECT_DOUBLE_EQ(item.m_dWidth, 75.0);
    EXPECT_FALSE(m_pCore->CanUndo());
}

TEST(GroupLockPassword, NewDigestsAreSaltedEachTimeAndOldDigestsStillVerify)
{
    // This is a plain TEST without the fixture, so it creates its own host, which lives until the
    // end of the test.
    CHmTestHost host;
    const CHmString first = HM_GroupPasswordDigest("door");
    const CHmString second = HM_GroupPasswordDigest("door");
    // Because the salt differs, two digests of one password cannot be compared as strings.
    // Checking a password has to go through HM_GroupPasswordVerify, which must accept both
    // digests.
    EXPECT_NE(first, second) << "every digest has its own salt";
    EXPECT_TRUE(HM_GroupPasswordVerify("door", first));
    EXPECT_TRUE(HM_GroupPasswordVerify("door", second));
    EXPECT_FALSE(HM_GroupPasswordVerify("Door", first));
    EXPECT_FALSE(HM_GroupPasswordVerify("", first));
    EXPECT_FALSE(HM_IsLegacyGroupPasswordDigest(first));

    // MD5 digests must be recognised as legacy and still verify, so that groups locked in older
    // files can be opened. A wrong password has to fail for them just as for the salted kind.
    const CHmString legacy = CHmUtils::Md5Password("door");
    EXPECT_TRUE(HM_IsLegacyGroupPasswordDigest(legacy));
    EXPECT_TRUE(HM_GroupPasswordVerify("door", legacy));
    EXPECT_FALSE(HM_GroupPasswordVerify("window", legacy));

    // Forged digests from a file are refused, not run.
    for (const char* forged : {"pbkdf2-sha256$999999999$00$00", "pbkdf2-sha256$1000$$", "pbkdf2-sha256$x$ab$cd",
                               "pbkdf2-sha256$1000$abcd"})
        EXPECT_FALSE(HM_GroupPasswordVerify("door", forged)) << forged;
}

TEST_F(ObjPropDialog, UnderTheSideEditorTheDialogShowsAndWritesTheObjectsRealSizes)
{
    m_pCore->m_pProject->m_dWidth = 500;
    m_pCore->m_pProject->m_dHeight = 400;
    Floor()->m_Walls.SetAsBasicRect(500, 400, 10, 250);
    int slot = -1;
    // Four different numbers are used for width 40, length 20, 3D height 30 and elevation 5, so
    // that a mix-up between any two of them shows in the checks.
    CHmPart* cube = AddPart(HM_PT_RECTANGLE, 40.0, &slot);
    cube->m_dHeight = 20;
    cube->m_dZHeight = 30;
    cube->m_dPosZ = 5;
    cube->m_bSelected = true;
    ASSERT_TRUE(m_pCore->ActivateSideEditor(true, false, 2));
    // With the side editor active, Floor() gives the elevation's objects, and the cube is its
    // first one. The slot from the plan is used again only after the editor has been left.
    CHmPart* shown = Floor()->SafeGetPart(0);
    ASSERT_NE(shown, nullptr);
    ASSERT_DOUBLE_EQ(shown->m_dHeight, 30) << "the elevation shows the 3D height as the length";
    const std::string sideView = Text(*shown);

    {
        CHmObjPropDialog dialog(shown, false, nullptr);
        EXPECT_EQ(dialog.Ui()->EdWidth->text(), "40");
        // The elevation's own object has a length of 30 at this moment, yet the dialog must show
        // the plan's 20 here and put the 30 in the 3D height field.
        EXPECT_EQ(dialog.Ui()->EdHeight->text(), "20");
        EXPECT_EQ(dialog.Ui()->EdZHeight->text(), "30");
        EXPECT_EQ(dialog.Ui()->EdPosZ->text(), "5");
        EXPECT_EQ(Text(*shown), sideView) << "reading leaves the elevation as it was";
        Grab(&dialog, "object-properties-side-editor");
        dialog.reject();
    }
    EXPECT_EQ(Text(*shown), sideView);

    CHmObjPropDialog dialog(shown, false, nullptr);
    dialog.Ui()->EdZHeight->setText("45");
    dialog.BtnOKClick();
    // Typing 45 as the 3D height lands in the elevation's length, since that is where the side
    // view keeps it. If OK left the object in plan terms, this would be 20.
    EXPECT_DOUBLE_EQ(shown->m_dHeight, 45) << "the elevation is back in side-view terms";
    EXPECT_DOUBLE_EQ(shown->m_dWidth, 40);
    // Leaving the editor carries the elevation's changes back to the plan, so the plan's object
    // can be checked only after this call. Its 3D height is then 45, with width, length and
    // elevation unchanged.
    ASSERT_TRUE(m_pCore->DeactivateActiveEditor(false, false));
    const CHmPart* plan = Floor()->SafeGetPart(slot);
    ASSERT_NE(plan, nullptr);
    EXPECT_DOUBLE_EQ(plan->m_dZHeight, 45);
    EXPECT_DOUBLE_EQ(plan->m_dHeight, 20);
    EXPECT_DOUBLE_EQ(plan->m_dWidth, 40);
    EXPECT_DOUBLE_EQ(plan->m_dPosZ, 5);
}

TEST_F(ObjPropDialog, OnADenserScreenTheFixedColourFieldsGrowWithTheScale)
{
    CHmPart* part = AddPart(HM_PT_RECTANGLE, 100.0);
    {
        CHmObjPropDialog dialog(part, false, nullptr);
        EXPECT_EQ(dialog.Ui()->ImgFill->size(), QSize(50, 50));
    }
    // The factor is raised just while the dialog is being built and put back at once, so later
    // tests are not affected. The sizes checked afterwards were thus fixed during construction: 50
    // × 1.5 = 75.
    HM_SetDpiScaleFactorForTest(1.5);
    CHmObjPropDialog dialog(part, false, nullptr);
    HM_SetDpiScaleFactorForTest(1.0);
    EXPECT_EQ(dialog.Ui()->ImgFill->minimumSize(), QSize(75, 75));
    EXPECT_EQ(dialog.Ui()->ImgFill->maximumSize(), QSize(75, 75));
    EXPECT_EQ(dialog.Ui()->ImgColor->minimumSize(), QSize(75, 26)) << "17 × 1.5 rounds half away from zero";
    EXPECT_EQ(dialog.Ui()->ImgFrontColor->maximumSize(), QSize(75, 75));
    EXPECT_GE(dialog.Ui()->ImgPreview->minimumWidth(), 140) << "a label that may grow keeps its own size";
}

TEST_F(ObjPropDialog, RightToLeftTheUnitsLeanTowardTheirEditsAndTheAxesReadColonFirst)
{
    CHmPart* part = AddPart(HM_PT_RECTANGLE, 100.0);
    // The layout direction belongs to the whole application, so it is switched for the
    // construction alone and restored before any check can end the test early. Texts and
    // alignments are settled by then.
    qApp->setLayoutDirection(Qt::RightToLeft);
    CHmObjPropDialog dialog(part, false, nullptr);
    qApp->setLayoutDirection(Qt::LeftToRight);
    Ui_CHmObjPropDialog& ui = *dialog.Ui();
    const Qt::Alignment towardEdit = Qt::AlignRight | Qt::AlignVCenter;
    for (QLabel* label : {ui.LbUnit1, ui.LbUnit2, ui.LbUnitA, ui.LbUnitX, ui.LbUnitY, ui.LbUnit5, ui.LbUnit6,
                          ui.LbRotUnit})
        EXPECT_EQ(label->alignment(), towardEdit) << label->objectName().toStdString();
    EXPECT_NE(ui.LbUnitThick->alignment(), towardEdit) << "the thickness unit sits in the colour box";
    EXPECT_EQ(ui.LbPosX->text(), ":x");
    EXPECT_EQ(ui.LbPosY->text(), ":y");
    EXPECT_EQ(ui.LbPosZ->text(), ":z");
    Grab(&dialog, "object-properties-right-to-left");

    // A dialog built after the reset must have the usual alignment and axis labels, which shows
    // that the mirrored ones were not left behind for later dialogs.
    CHmObjPropDialog leftToRight(part, false, nullptr);
    EXPECT_NE(leftToRight.Ui()->LbUnit1->alignment(), towardEdit);
    EXPECT_EQ(leftToRight.Ui()->LbPosX->text(), "x:");
}

TEST_F(ObjPropDialog, APictureOrLogoGivenASquarePictureIsSquareAfterOk)
{
    QImage square(40, 40, QImage::Format_RGB32);
    square.fill(Qt::darkGreen);
    const CHmString file = m_Host.RootPath() + "square.png";
    ASSERT_TRUE(square.save(QString(file.c_str())));
    // The host will answer the picture request with this file, so the click further down needs no
    // file dialog.
    m_Host.SetPictureAnswer(file);

    const struct
    {
        int type, libId;
        double width, length;
    } cases[] = {{HM_PT_LIBRARYOBJECT, 171, 60.0, 2.0}, {HM_PT_LOGO, 0, 100.0, 50.0}};
    for (const auto& c : cases)
    {
        CHmPart* part = AddPart(c.type, c.width, nullptr, c.libId);
        // The length is set apart from the width, 2 against 60 and 50 against 100, so neither
        // object starts out square and the picture has to cause the change.
        part->m_dHeight = c.length;
        CHmObjPropDialog dialog(part, false, nullptr);
        dialog.show();
        ASSERT_TRUE(dialog.Ui()->BtnSelectImage->isVisible()) << c.libId;
        QTest::mouseClick(dialog.Ui()->BtnSelectImage, Qt::LeftButton);
        // The square picture's 1:1 ratio is applied to the width, which stays: 60 × 2 becomes 60 ×
        // 60 and 100 × 50 becomes 100 × 100. The edit already shows this before OK writes it.
        EXPECT_EQ(dialog.Ui()->EdHeight->text(), QString::number(c.width)) << c.libId;
        dialog.BtnOKClick();
        EXPECT_DOUBLE_EQ(part->m_dWidth, c.width) << c.libId;
        EXPECT_DOUBLE_EQ(part->m_dHeight, c.width) << "the object keeps its square picture's proportions";
        EXPECT_EQ(part->GetTexture(), file);
    }
}

TEST_F(ObjPropDialog, APictureThatFailsToLoadReleasesThePictureTheObjectHeld)
{
    QImage square(40, 40, QImage::Format_RGB32);
    square.fill(Qt::blue);
    const CHmString good = m_Host.RootPath() + "good.png";
    ASSERT_TRUE(square.save(QString(good.c_str())));
    const CHmString broken = m_Host.WriteFile("broken.png", "not a picture");
    CHmPart* logo = AddPart(HM_PT_LOGO, 80.0);
    logo->m_AppearFill.m_Material1.m_sTexture = good;
    // The good picture is loaded first and its pointer checked, so that the null expected at the
    // end proves a release and not merely a picture that was never there.
    ASSERT_TRUE(m_pCore->AfterNewPictureSelectedForObject(logo, -1, false));
    ASSERT_NE(logo->m_pPicture, nullptr);

    m_Host.SetPictureAnswer(broken);
    CHmObjPropDialog dialog(logo, false, nullptr);
    dialog.show();
    QTest::mouseClick(dialog.Ui()->BtnSelectImage, Qt::LeftButton);
    dialog.BtnOKClick();
    // The texture path is taken over even though the file cannot be read, so path and loaded
    // picture are allowed to disagree: a path with a null picture is a state other code must
    // expect.
    EXPECT_EQ(logo->GetTexture(), broken);
    EXPECT_EQ(logo->m_pPicture, nullptr) << "the old picture is not shown for a file that did not load";
}

TEST_F(ObjPropDialog, TheLinkButtonSaysWhatItDoesAndPointsTheWayTheTextReads)
{
    CHmPart* part = AddPart(HM_PT_RECTANGLE, 100.0);
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft})
    {
        // As the direction is read while the dialog is built, it is restored right after
        // construction, before an ASSERT could leave the application right to left.
        qApp->setLayoutDirection(direction);
        CHmObjPropDialog dialog(part, false, nullptr);
        qApp->setLayoutDirection(Qt::LeftToRight);
        // The button is found by its object name, so renaming it breaks this test at run time and
        // not when compiling.
        auto* follow = dialog.findChild<QToolButton*>("btnLinkRun");
        ASSERT_NE(follow, nullptr);
        EXPECT_EQ(follow->toolTip(), "Follow the Link");
        EXPECT_EQ(follow->arrowType(), direction == Qt::RightToLeft ? Qt::LeftArrow : Qt::RightArrow);
    }
}
