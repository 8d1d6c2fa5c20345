// "One room" in the new project wizard goes on to the new room wizard, and
// the room typed there becomes the window's project.

#include <gtest/gtest.h>

#include <QLineEdit>

#include "document/Floor.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "objects/Parts.h"

namespace
{

TEST(NewRoomWizard, OneRoomOpensTheRoomWizardWhoseRoomBecomesTheProject)
{
    CHmWindowUnderTest window;
    CHmModalAnswers answers;
    HmAnswerNewProjectWithOneRoom(answers);
    // Returning false tells that this modal is not the expected room dialog; only a dialog with
    // that object name and an "EditA" field is filled in and confirmed.
    answers.Custom([](QWidget* modal) {
        auto* a = modal->findChild<QLineEdit*>("EditA");
        if (modal->objectName() != "CHmNewRoomDlg" || !a)
            return false;
        a->setText("640");
        return HmPressDialogOk(modal);
    });
    answers.Arm();
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(1), -1);
    ASSERT_EQ(answers.Seen().size(), 2u);
    EXPECT_FALSE(window.Core()->GetActiveEditor());
    CHmFloor* floor = window.Project()->GetFloor();
    // A wall whose ends share the same x runs vertically, and the largest such x is the room's
    // right side. With 640 typed, walls at x = 0 and x = 640 give 640.
    double right = 0.0;
    for (const CHmWall& wall : floor->m_Walls.m_Walls)
        if (wall.m_Start.x == wall.m_End.x)
            right = std::max(right, wall.m_Start.x);
    EXPECT_DOUBLE_EQ(right, 640.0);
    // Parts with m_bUsed unset do not count, whatever type they hold.
    for (int i = 0; i < floor->GetPartCount(); ++i)
        EXPECT_FALSE(floor->SafeGetPart(i)->m_bUsed && floor->SafeGetPart(i)->m_nType == 10);
    EXPECT_TRUE(window.Core()->m_sProjectPath.IsEmpty());
}

} // namespace
