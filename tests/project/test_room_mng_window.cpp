// The rooms command of the main window opens the rooms dialog, and an
// "Insert Areas to Project" asked for inside it is carried out on the open
// project after the dialog has closed, even when it was cancelled.

#include <gtest/gtest.h>

#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>

#include "mainwindow/MainWindowTestSupport.h"
#include "objects/Parts.h"
#include "project/RoomMngDlg.h"
#include "walls/PartTypeNames.h"

namespace
{
int LabelCount(CHmFloor* floor)
{
    int labels = 0;
    for (int i = 0; i < floor->GetPartCount(); ++i)
        if (const CHmPart* part = floor->SafeGetPart(i); part && part->m_bUsed && part->m_nType == HM_PT_LABEL)
            ++labels;
    return labels;
}
} // namespace

TEST(RoomMngWindow, InsertAreasThenCancelStillPutsTheAreaLabelsIntoTheOpenProject)
{
    CHmWindowUnderTest window;
    CHmProject* project = HM_GetCore()->m_pProject;
    project->GetFloor()->m_Walls.SetAsBasicRect(500, 400, 10, 250);
    HM_GetCore()->UpdateFloorPlan();
    const int before = LabelCount(project->GetFloor());
    ASSERT_EQ(HM_GetCore()->m_pFloorPlan->m_Rooms.size(), 1u);
    const CHmString name = HM_GetCore()->m_pFloorPlan->m_Rooms[0].m_sName;

    CHmModalAnswers answers;
    QPointer<CHmRoomMngDlg> rooms;
    bool sawRooms = false;
    answers.Custom([&](QWidget* modal) {
        rooms = qobject_cast<CHmRoomMngDlg*>(modal);
        if (!rooms)
            return false;
        sawRooms = true;
        rooms->Form()->EdName->setText("Kitchen");
        QTimer::singleShot(0, rooms, [&]() { rooms->StatisticsMenu()->actions()[1]->trigger(); });
        return true;
    });
    answers.Custom([&](QWidget* modal) {
        auto* question = qobject_cast<QInputDialog*>(modal);
        if (!question)
            return false;
        question->accept();
        QTimer::singleShot(0, rooms, [&]() { rooms->reject(); });
        return true;
    });
    answers.Arm();
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(23), -1);

    EXPECT_TRUE(sawRooms);
    EXPECT_EQ(answers.Pending(), 0u);
    EXPECT_GT(LabelCount(project->GetFloor()), before);
    // The cancelled rename did not reach the project.
    ASSERT_EQ(HM_GetCore()->m_pFloorPlan->m_Rooms.size(), 1u);
    EXPECT_EQ(HM_GetCore()->m_pFloorPlan->m_Rooms[0].m_sName, name);
}
