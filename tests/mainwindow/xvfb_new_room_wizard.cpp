// The new room wizard on a real X display: while it is open the main view
// shows the room as it is typed; the screen is kept as a picture.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include "document/Floor.h"
#include "mainwindow/MainWindowTestSupport.h"

namespace
{

TEST(NewRoomWizardOnScreen, TheMainViewShowsTheRoomWhileItIsTyped)
{
    CHmWindowUnderTest window;
    window->resize(1200, 800);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.Window()));
    QTest::qWait(500);
    int previewWalls = 0;
    CHmModalAnswers answers;
    HmAnswerNewProjectWithOneRoom(answers);
    answers.Custom([&](QWidget* modal) {
        auto* shape = modal->findChild<QComboBox*>("CbShape");
        auto* a = modal->findChild<QLineEdit*>("EditA");
        if (modal->objectName() != "CHmNewRoomDlg" || !shape || !a)
            return false;
        shape->setCurrentIndex(9);
        a->setText("700");
        QTest::qWait(300);
        previewWalls = window.Project()->GetFloor()->m_Walls.GetWallCount();
        QDir().mkpath(VELLOMAR_ARTEFACTS);
        EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(QString(VELLOMAR_ARTEFACTS) +
                                                                          "/new-room-wizard-preview.png"));
        return HmPressDialogOk(modal);
    });
    answers.Arm();
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(1), -1);
    ASSERT_EQ(answers.Seen().size(), 2u);
    EXPECT_EQ(previewWalls, 8);
    EXPECT_EQ(window.Project()->GetFloor()->m_Walls.GetWallCount(), 8);
}

} // namespace
