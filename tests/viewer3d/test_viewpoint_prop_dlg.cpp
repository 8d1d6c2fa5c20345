// The viewpoint properties dialog and the viewer's hand-over to the
// viewpoints editor: what is typed reaches the selected viewpoint as one undo
// step, a floor typed as a fraction rounds to the nearest floor and nonsense
// leaves the floor, and a viewpoint taken from the camera opens the editor.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "document/Viewpoints.h"
#include "editors/ViewpointsEditor.h"
#include "foundation/Options.h"
#include "platform/DrawingQt.h"
#include "support/TestHost.h"
#include "viewer3d/Navigation.h"
#include "viewer3d/ViewpointPropDlg.h"

namespace
{
// Tests build the dialog on the first viewpoint of a fresh project and then check what OK has
// written into that viewpoint. First() reads element 0 without a check, so Start() has to run
// before it. The camera test calls neither, because it needs an editor that is still closed and an
// empty set.
class ViewpointPropDlg : public testing::Test
{
protected:
    ViewpointPropDlg() : m_pCore(HM_GetCore()), m_pProject(m_pCore->m_pProject) { CHmQtDC::InstallPlatformServices(); }

    CHmViewpointsEditor& Editor() { return *m_pCore->m_pViewpointsEditor; }
    CHmViewpoint& First() { return m_pProject->m_Viewpoints.m_Viewpoints[0]; }

    // Floors in all, and the editor open with one selected viewpoint.
    void Start(int floors)
    {
        // Counts from 1 because a project begins with one floor: Start(3) adds two, Start(1) adds
        // none.
        for (int i = 1; i < floors; ++i)
            m_pCore->AddNewFloor();
        m_pCore->GoToFloor(0);
        // Pushed before the editor opens, since opening it on an empty set creates a start
        // viewpoint, and "Hall" has to be item 0.
        m_pProject->m_Viewpoints.m_Viewpoints.push_back(
            CHmViewpoint(CHmDPoint(100, 100), 0, 150, false, true, 0, CHmString("Hall")));
        ASSERT_TRUE(m_pCore->ActivateViewpointsEditor(true, false));
        Editor().SelectItem(0);
    }
    static void Grab(QWidget* widget, const char* name)
    {
        QDir().mkpath(VELLOMAR_ARTEFACTS);
        EXPECT_TRUE(widget->grab().save(QString(VELLOMAR_ARTEFACTS) + "/" + name + ".png")) << name;
    }

    // The host and the fresh singletons are declared ahead of the two pointers, so they exist when
    // the constructor calls HM_GetCore().
    CHmTestHost m_Host;
    CHmScopedFreshSingletons m_Fresh;
    CHmAppCore* m_pCore;
    CHmProject* m_pProject;
};

TEST_F(ViewpointPropDlg, TypedValuesReachTheSelectedViewpointAsOneUndoStep)
{
    Start(1);
    CHmViewpointPropDlg dialog(First(), nullptr);
    Ui_CHmViewpointPropDlg* ui = dialog.Ui();
    EXPECT_EQ(ui->EdCaption->text(), "Hall");
    EXPECT_EQ(ui->EdPosZ->text(), "150");
    EXPECT_TRUE(ui->BtnNavWalk->isChecked());
    EXPECT_FALSE(ui->EdFloor->isVisibleTo(&dialog)) << "one floor: no floor field";
    Grab(&dialog, "viewpoint-properties");
    ui->EdCaption->setText("<b>Terrace</b>");
    ui->EdPosZ->setText("160");
    ui->BtnNavFly->setChecked(true);
    // The pause is kept to two decimals, so 2.345 comes back as 2.35.
    ui->EdMoviePause->setText("2.345");
    ui->EdMovieTransDuration->setText("soon");
    dialog.BtnOKClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_STREQ(First().m_sName.c_str(), "<b>Terrace</b>");
    EXPECT_EQ(First().m_dHeight, 160);
    EXPECT_EQ(First().m_nNavigation, CHmViewpoint::eFly);
    EXPECT_DOUBLE_EQ(First().m_dPause, 2.35);
    EXPECT_EQ(First().m_dTransition, 2.0) << "no number keeps the value";
    // A single undo has to bring the old caption back although several fields were changed. With a
    // step for each field, the first undo could revert a different field and leave the caption.
    Editor().MakeUndo();
    EXPECT_STREQ(First().m_sName.c_str(), "Hall");
}

TEST_F(ViewpointPropDlg, TheFloorFieldRoundsToTheNearestFloorAndIgnoresWhatNamesNone)
{
    Start(3);
    struct SCase
    {
        // Floors are typed counting from 1 and stored counting from 0. With three floors "2.6"
        // rounds to floor 3, index 2, and "2" gives index 1. "0", "-3", "nine" and "4" name no
        // floor, so the 0 set beforehand stays.
        const char* typed;
        int floor;
    } cases[] = {{"2.6", 2}, {"2", 1}, {"0", 0}, {"-3", 0}, {"nine", 0}, {"4", 0}};
    for (const SCase& c : cases)
    {
        // Reset in each round, because the first case leaves floor 2 behind and a refused text
        // would then keep 2 instead of the expected 0.
        First().m_nFloor = 0;
        Editor().m_nSelectedItem = 0;
        CHmViewpointPropDlg dialog(First(), nullptr);
        ASSERT_TRUE(dialog.Ui()->EdFloor->isVisibleTo(&dialog));
        dialog.Ui()->EdFloor->setText(c.typed);
        dialog.BtnOKClick();
        EXPECT_EQ(First().m_nFloor, c.floor) << c.typed;
    }
}

TEST_F(ViewpointPropDlg, AutomaticHeightDisablesTheTypedHeightAndAnUnknownModeOpensAsWalk)
{
    Start(1);
    // Written straight into the viewpoint, since 7 matches no navigation mode the dialog offers.
    // The dialog shows walk instead, and OK stores that choice, which replaces the 7.
    First().m_nNavigation = 7;
    First().m_bAutoHeight = true;
    CHmViewpointPropDlg dialog(First(), nullptr);
    EXPECT_TRUE(dialog.Ui()->BtnNavWalk->isChecked());
    EXPECT_FALSE(dialog.Ui()->EdPosZ->isEnabled());
    EXPECT_FALSE(dialog.Ui()->LbUnit2->isEnabled());
    dialog.Ui()->ChkAutoZ->click();
    EXPECT_TRUE(dialog.Ui()->EdPosZ->isEnabled());
    dialog.BtnOKClick();
    EXPECT_EQ(First().m_nNavigation, CHmViewpoint::eWalk);
    EXPECT_FALSE(First().m_bAutoHeight);
}

TEST_F(ViewpointPropDlg, AViewpointFromTheCameraOpensTheEditorWithItSelected)
{
    m_pProject->m_nUnit = 1;  // centimetres
    HM_GetOptions()->d3DAvatarHeight = 170;
    // Position (1, 1.7, 2), direction (0, 0, -1), up and gravity up along y.
    const float camera[12] = {1.0f, 1.7f, 2.0f, 0, 0, -1, 0, 1, 0, 0, 1, 0};
    // The camera is in metres with y up, the plan in centimetres: x 1 becomes 100 and z 2 becomes
    // plan y 200. The eye at 1.7 m is 170 cm, the same as the avatar height passed in, so the
    // height is 0. Looking along negative z is heading 0.
    const CHmViewpoint vp = HM_ViewpointFromCamera(CHmString("Camera"), camera, 0, *m_pProject, 170);
    ASSERT_FALSE(Editor().IsActive());
    ASSERT_TRUE(m_pCore->AddViewpointThroughEditor(vp));
    EXPECT_TRUE(Editor().IsActive());
    // A reference to the project's own list, so the last check sees the undo. The element taken
    // from it below must not be read once the undo has shrunk the list.
    const auto& list = m_pProject->m_Viewpoints.m_Viewpoints;
    ASSERT_EQ(list.size(), 2u);  // after the start viewpoint of an empty set
    const CHmViewpoint& added = list[1];
    EXPECT_DOUBLE_EQ(added.m_Position.x, 100);
    EXPECT_DOUBLE_EQ(added.m_Position.y, 200);
    EXPECT_DOUBLE_EQ(added.m_dHeight, 0);
    EXPECT_DOUBLE_EQ(added.m_dHeading, 0);
    EXPECT_DOUBLE_EQ(added.m_dPitch, 0);
    EXPECT_EQ(added.m_nNavigation, CHmViewpoint::eWalk);
    EXPECT_EQ(Editor().m_nSelectedItem, 1);
    Editor().MakeUndo();
    EXPECT_EQ(list.size(), 1u);
}
} // namespace
