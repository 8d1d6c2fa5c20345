// The core's questions come back as numbers its callers test (2 Yes or Save,
// 3 No); a wrong mapping would, for example, save when the user said No.
// These cases pin the buttons, icons, default button and results of the
// message box for the flag combinations the program uses.

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "foundation/AppHelper.h"
#include "mainwindow/AppHelperQtWindow.h"

namespace
{
// The unique_ptr owns the built box, so each one is deleted when its helper or test case ends.
std::unique_ptr<QMessageBox> Build(unsigned flags, EHmMsgButton defaultButton = HmMsgButton_None)
{
    return std::unique_ptr<QMessageBox>(
        CHmAppHelperQtWindow::BuildMessageBox("Text", "Title", flags, nullptr, defaultButton));
}

// Looks a button up by the number in its "hmResult" property, not by its text or place, so a Save
// button is found under HM_MSG_YES. The result is null when no button carries the number.
QAbstractButton* ButtonFor(QMessageBox* box, int result)
{
    for (QAbstractButton* button : box->buttons())
        if (button->property("hmResult").toInt() == result)
            return button;
    return nullptr;
}

int Click(unsigned flags, int result)
{
    // The box is shown, not executed, so no modal loop blocks the test and the result can be read
    // right after the click.
    auto box = Build(flags);
    box->show();
    QAbstractButton* button = ButtonFor(box.get(), result);
    // No button has the result -1, so a missing button fails the caller's comparison instead of
    // crashing on a null pointer.
    if (!button)
        return -1;
    button->click();
    return CHmAppHelperQtWindow::MessageBoxResult(box.get());
}
} // namespace

TEST(MessageBox, FlagsChooseTheIconAndButtons)
{
    struct Case
    {
        unsigned flags;
        QMessageBox::Icon icon;
        int buttons;
    };
    // 0x0C contains the bit of 0x04, yet must give Critical and not Warning. The three Question
    // rows share their low byte 0x02, so their button counts of 2, 3 and 3 come from the higher
    // bits.
    const Case cases[] = {
        {0x0, QMessageBox::NoIcon, 1},          {0x0C, QMessageBox::Critical, 1},
        {0x04, QMessageBox::Warning, 1},        {0x302, QMessageBox::Question, 2},
        {0xB02, QMessageBox::Question, 3},      {0x1A02, QMessageBox::Question, 3},
        {0x01, QMessageBox::Information, 1},
    };
    for (const Case& c : cases)
    {
        auto box = Build(c.flags);
        EXPECT_EQ(box->icon(), c.icon) << std::hex << c.flags;
        EXPECT_EQ(box->buttons().size(), c.buttons) << std::hex << c.flags;
        // Plain text keeps Qt from reading a message that contains markup characters as rich text.
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
    }
}

TEST(MessageBox, EachButtonGivesItsResult)
{
    EXPECT_EQ(Click(0, HM_MSG_OK), HM_MSG_OK);
    EXPECT_EQ(Click(0x302, HM_MSG_YES), HM_MSG_YES);
    EXPECT_EQ(Click(0x302, HM_MSG_NO), HM_MSG_NO);
    EXPECT_EQ(Click(0x1A02, HM_MSG_YES), HM_MSG_YES); // Save
    EXPECT_EQ(Click(0x1A02, HM_MSG_CANCEL), HM_MSG_CANCEL);
}

TEST(MessageBox, TheNamedDefaultButtonIsPreselected)
{
    auto box = Build(0x302, HmMsgButton_No);
    EXPECT_EQ(box->defaultButton(), ButtonFor(box.get(), HM_MSG_NO));
    auto save = Build(0x1A02, HmMsgButton_Cancel);
    EXPECT_EQ(save->defaultButton(), ButtonFor(save.get(), HM_MSG_CANCEL));
}

TEST(MessageBox, EscapeOnYesAndCancelAnswersCancel)
{
    auto box = Build(0x900);
    box->show();
    // No button is clicked here: the result must also be right when the box is closed by the
    // keyboard.
    QTest::keyClick(box.get(), Qt::Key_Escape);
    EXPECT_EQ(CHmAppHelperQtWindow::MessageBoxResult(box.get()), HM_MSG_CANCEL);
}

TEST(MessageBox, YesAndNoGetKeyboardMnemonics)
{
    auto box = Build(0x302);
    EXPECT_EQ(ButtonFor(box.get(), HM_MSG_YES)->text(), "&Yes");
    EXPECT_EQ(ButtonFor(box.get(), HM_MSG_NO)->text(), "&No");
}
