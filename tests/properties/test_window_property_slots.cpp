// The window's callback opens the property dialogs for the core: the label
// commands place a label only when its dialog is confirmed, and the
// Properties command opens the label dialog for a label and the object
// dialog for anything else.

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "document/Floor.h"
#include "foundation/CommandCodes.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "properties/ObjPropDialog.h"
#include "properties/TextPropDlg.h"
#include "support/WaitFor.h"

namespace
{
// Counts by exact caption and skips slots not in use or of another type, so a cancelled command
// that left an unused part behind still counts as 0.
int CountLabels(const char* caption)
{
    int count = 0;
    for (const CHmPart& part : HM_GetCore()->m_pProject->GetFloor()->m_Parts)
        count += part.m_bUsed && part.m_nType == HM_PT_LABEL && part.m_sCaption == caption;
    return count;
}

// Types the text into the label dialog and confirms, or cancels it.
std::function<bool(QWidget*)> AnswerLabel(const char* text, bool ok)
{
    // Captures by value, because the handler runs long after AnswerLabel has returned. Only the
    // pointer to the text is copied, so pass a string literal or text that outlives the handler.
    return [text, ok](QWidget* modal) {
        auto* dialog = qobject_cast<CHmTextPropDlg*>(modal);
        if (!dialog)
            return false;
        dialog->MmText->setPlainText(text);
        dialog->buttonBox->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        return true;
    };
}
} // namespace

TEST(WindowPropertySlots, TheLabelCommandsPlaceALabelOnlyWhenItsDialogIsConfirmed)
{
    CHmWindowUnderTest window;
    CHmAppCore* core = HM_GetCore();
    CHmModalAnswers answers;
    // The order matters: the first command has to meet the cancel and the second the OK.
    answers.Custom(AnswerLabel("Pantry", false));
    answers.Custom(AnswerLabel("Bath", true));
    answers.Arm();

    core->DoMainToolbarButtonAction(HmCmd_AddLabelHere);
    EXPECT_EQ(CountLabels("Pantry"), 0) << "cancelled: nothing placed";
    // Checked between the two commands, since the confirmed label makes CanUndo true and would
    // hide an undo step left by the cancel.
    EXPECT_FALSE(core->CanUndo());
    core->DoMainToolbarButtonAction(HmCmd_AddLabelHere);
    EXPECT_EQ(CountLabels("Bath"), 1);
    EXPECT_TRUE(core->CanUndo());
    // Nothing pending means both dialogs came up. Without this, a command that opened no dialog
    // would pass the Pantry check, as its count is 0 either way.
    EXPECT_EQ(answers.Pending(), 0u);
}

TEST(WindowPropertySlots, PropertiesOpensTheLabelDialogForALabelAndTheObjectDialogOtherwise)
{
    CHmWindowUnderTest window;
    CHmAppCore* core = HM_GetCore();
    CHmFloor* floor = core->m_pProject->GetFloor();
    int labelSlot = -1, boxSlot = -1;
    CHmPart* label = floor->GetNewObject(&labelSlot, true);
    label->m_bUsed = true;
    label->m_nType = HM_PT_LABEL;
    label->m_sCaption = "Hall";
    CHmPart* box = floor->GetNewObject(&boxSlot, true);
    box->m_bUsed = true;
    box->m_nType = HM_PT_RECTANGLE;

    CHmModalAnswers answers;
    // Queued in the order of the selections below, label first. Each handler casts to its own
    // dialog class and returns false for another, so the wrong dialog is neither filled in nor
    // confirmed.
    answers.Custom(AnswerLabel("Corridor", true));
    answers.Custom([](QWidget* modal) {
        auto* dialog = qobject_cast<CHmObjPropDialog*>(modal);
        if (!dialog)
            return false;
        dialog->Ui()->EdWidth->setText("64");
        dialog->Ui()->buttonBox->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    answers.Arm();

    core->SetSelection(labelSlot, false);
    core->DoMainToolbarButtonAction(HmCmd_Properties);
    // The part is fetched again by its slot, so the check doesn't lean on a pointer taken before
    // the command ran.
    EXPECT_EQ(floor->SafeGetPart(labelSlot)->m_sCaption, "Corridor");
    core->SetSelection(boxSlot, false);
    core->DoMainToolbarButtonAction(HmCmd_Properties);
    EXPECT_DOUBLE_EQ(floor->SafeGetPart(boxSlot)->m_dWidth, 64.0);
    EXPECT_EQ(answers.Pending(), 0u);
}
