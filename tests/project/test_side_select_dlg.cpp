// The side selection dialog: which of its four buttons it offers while the
// side editor runs, what a click starts or switches, and that cancelling
// leaves everything as it was. A picture of each state goes to the artefacts.

#include "app/AppTestSupport.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QToolButton>

#include "document/Floor.h"
#include "editors/SideEditor.h"
#include "project/SideSelectDlg.h"
#include "walls/PartTypeNames.h"

namespace
{
// Creates the folder first, because saving a pixmap does not create missing directories. A failed
// write fails the test but lets it go on.
void Keep(QWidget& dialog, const char* name)
{
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    EXPECT_TRUE(dialog.grab().save(QString(VELLOMAR_ARTEFACTS) + "/" + name));
}
} // namespace

class SideSelectDlg : public AppCoreTest
{
protected:
    // Places one selected cube in a rectangular room. It is the floor's part 0, which later tests
    // fetch with SafeGetPart(0) to turn it or to check its position.
    SideSelectDlg()
    {
        // Registers the compiled-in resources explicitly, since resources linked from a static
        // library are not registered by themselves.
        Q_INIT_RESOURCE(vellomar);
        Floor()->m_Walls.SetAsBasicRect(500, 400, 10, 250);
        CHmPart* cube = AddPart(100, 50, HM_PT_RECTANGLE);
        cube->m_dWidth = 40;
        cube->m_dHeight = 20;
        cube->m_dZHeight = 30;
        cube->m_bSelected = true;
    }
    // Ends a side editor that a test left running. This destructor runs before the base class's,
    // so the core can still be used here.
    ~SideSelectDlg() override
    {
        if (m_pCore->m_pSideEditor->IsActive())
            m_pCore->DeactivateActiveEditor(true, true);
    }
};

TEST_F(SideSelectDlg, WithNoSideEditorAllFourSidesAreOfferedAroundAnEmptyCentre)
{
    CHmSideSelectDlg dialog(nullptr);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QString("Edit Selection from Side"));
    // The array order is the side numbering used throughout: 0 top, 1 left, 2 bottom, 3 right.
    // SideButton takes these numbers and GetEditedSide returns them.
    const char* names[4] = {"BtnTop", "BtnLeft", "BtnBottom", "BtnRight"};
    for (int side = 0; side < 4; ++side)
    {
        QToolButton* button = dialog.SideButton(side);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->objectName(), QString(names[side]));
        EXPECT_TRUE(button->isEnabled()) << side;
        EXPECT_FALSE(button->icon().isNull()) << side;
        EXPECT_EQ(button->iconSize(), QSize(30, 30));
    }
    // Left stays left whatever the language's direction.
    EXPECT_EQ(dialog.layoutDirection(), Qt::LeftToRight);
    // Positions mean something only after show(), when the layout has placed the buttons. Since y
    // grows downwards, the top button has the smaller y.
    EXPECT_LT(dialog.SideButton(1)->x(), dialog.SideButton(3)->x());
    EXPECT_LT(dialog.SideButton(0)->y(), dialog.SideButton(2)->y());
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "fixed size";
    auto* box = dialog.findChild<QDialogButtonBox*>("buttonBox");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->button(QDialogButtonBox::Cancel), nullptr);
    EXPECT_NE(box->button(QDialogButtonBox::Help), nullptr);
    Keep(dialog, "side-select-dialog.png");
}

TEST_F(SideSelectDlg, AClickWithNoEditorStartsTheSideEditorOnThatSideAndCloses)
{
    bool saved = false;
    SHmSideSelectServices services;
    // The callback writes to a local by reference, so the flag is declared before the dialog and
    // outlives it.
    services.saveWindowState = [&saved]() { saved = true; };
    CHmSideSelectDlg dialog(nullptr, services);
    dialog.show();
    // click() runs the connected slots before it returns, so the result and the editor can be
    // checked at once without an event loop.
    dialog.SideButton(3)->click();
    EXPECT_TRUE(saved);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_TRUE(m_pCore->m_pSideEditor->IsActive());
    EXPECT_EQ(m_pCore->m_pSideEditor->GetEditedSide(), 3);
}

TEST_F(SideSelectDlg, WhileSideTwoIsShownOnlyItsOwnButtonIsDisabledAndAClickSwitches)
{
    // The editor must run before the dialog is built, so that the dialog opens with side 2 as the
    // current one and offers 0, 1 and 3.
    ASSERT_TRUE(m_pCore->ActivateSideEditor(true, false, 2));
    CHmSideSelectDlg dialog(nullptr);
    dialog.show();
    for (int side = 0; side < 4; ++side)
        EXPECT_EQ(dialog.SideButton(side)->isEnabled(), side != 2) << side;
    Keep(dialog, "side-select-dialog-side-2.png");
    dialog.SideButton(0)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(m_pCore->m_pSideEditor->IsActive());
    EXPECT_EQ(m_pCore->m_pSideEditor->GetEditedSide(), 0);
}

TEST_F(SideSelectDlg, WhenTheEditorCannotStartTheDialogClosesAllTheSame)
{
    // The 45 degree turn is what makes the side editor refuse to start. The click then yields one
    // message box, yet the dialog's result is still Accepted.
    Floor()->SafeGetPart(0)->m_dRotation = 45;
    CHmSideSelectDlg dialog(nullptr);
    dialog.show();
    dialog.SideButton(1)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(m_pCore->m_pSideEditor->IsActive());
    EXPECT_EQ(m_Host.MsgBoxes().size(), 1u);
}

TEST_F(SideSelectDlg, CancelLeavesThePlanAndTheEditorUntouched)
{
    CHmSideSelectDlg dialog(nullptr);
    dialog.show();
    auto* box = dialog.findChild<QDialogButtonBox*>("buttonBox");
    ASSERT_NE(box, nullptr);
    box->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(m_pCore->m_pSideEditor->IsActive());
    EXPECT_DOUBLE_EQ(Floor()->SafeGetPart(0)->m_dPosX, 100);
    // The dialog object outlives its own closing, so its Help button can still be clicked here.
    box->button(QDialogButtonBox::Help)->click();  // the help topic; never launches in tests
}

TEST_F(SideSelectDlg, UnderARightToLeftLanguageTheLeftButtonStaysOnTheLeft)
{
    // The layout direction belongs to the whole application, so it is remembered and put back;
    // otherwise later tests in the same process would run mirrored.
    const Qt::LayoutDirection before = QApplication::layoutDirection();
    QApplication::setLayoutDirection(Qt::RightToLeft);
    {
        CHmSideSelectDlg dialog(nullptr);
        dialog.show();
        // Both corners are mapped to the dialog's coordinates, so the comparison holds even if the
        // buttons sit in different parent widgets.
        EXPECT_LT(dialog.SideButton(1)->mapTo(&dialog, QPoint(0, 0)).x(),
                  dialog.SideButton(3)->mapTo(&dialog, QPoint(0, 0)).x());
    }
    QApplication::setLayoutDirection(before);
}
