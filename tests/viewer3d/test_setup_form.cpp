// The 3D setup panel: the settings it writes when it hides (clamped, and
// only after it was shown), the list that follows the viewpoints editor
// without selecting anything itself, and the options that belong to the
// project written at once.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "document/Viewpoints.h"
#include "editors/ViewpointsEditor.h"
#include "foundation/Options.h"
#include "platform/DrawingQt.h"
#include "support/TestHost.h"
#include "viewer3d/SetupForm.h"

namespace
{
// Drives the setup panel over a project and reads back what it stored. A test first puts values
// into the options or viewpoints, then shows the form, which loads them, and types or clicks in
// its widgets. Two ways of saving are kept apart: typed numbers reach the options on hide, while
// project choices reach the project with the click itself. Core and project are shared by the
// helper, the form and the checks.
class SetupForm : public testing::Test
{
protected:
    SetupForm() : m_pCore(HM_GetCore()), m_pProject(m_pCore->m_pProject) { CHmQtDC::InstallPlatformServices(); }

    // Adds one viewpoint for each character of names, so "abc" gives three named a, b and c, and
    // then starts the viewpoints editor over them. The ASSERT leaves just this helper; the calling
    // test runs on after a failure.
    void StartEditor(const char* names)
    {
        for (const char* c = names; *c; ++c)
            m_pProject->m_Viewpoints.m_Viewpoints.push_back(
                CHmViewpoint(CHmDPoint(100, 100), 0, 0, true, true, 0, CHmString(std::string(1, *c).c_str())));
        ASSERT_TRUE(m_pCore->ActivateViewpointsEditor(true, false));
    }

    CHmTestHost m_Host;
    CHmScopedFreshSingletons m_Fresh;
    // Declared after m_Host and m_Fresh because members are built in this order: HM_GetCore() runs
    // once both exist.
    CHmAppCore* m_pCore;
    CHmProject* m_pProject;
};

TEST_F(SetupForm, TypedValuesAreClampedIntoTheSettingsWhenThePanelHides)
{
    CHmOptions* options = HM_GetOptions();
    options->d3DFieldOfView = 60;
    options->d3DAvatarHeight = 170;
    options->n3DZoom = 100;
    CHm3dSetupForm form;
    form.hide();  // never shown: nothing is written
    EXPECT_EQ(options->d3DFieldOfView, 60);

    form.show();
    EXPECT_EQ(form.Ui()->EdZoom->text(), "100");
    EXPECT_EQ(form.Ui()->EdAvatarHeight->text(), "170");
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    EXPECT_TRUE(form.grab().save(QString(VELLOMAR_ARTEFACTS) + "/3d-setup-panel.png"));
    form.Ui()->EdFieldOfView->setText("5");
    form.Ui()->EdAvatarHeight->setText("0");
    // The zoom is cut to a whole number, not rounded: 99.9 becomes 99.
    form.Ui()->EdZoom->setText("99.9");
    form.hide();
    EXPECT_EQ(options->d3DFieldOfView, 10);
    EXPECT_EQ(options->d3DAvatarHeight, 1);
    EXPECT_EQ(options->n3DZoom, 99);

    form.show();
    form.Ui()->EdFieldOfView->setText("200");
    form.Ui()->EdZoom->setText("lots");
    form.hide();
    EXPECT_EQ(options->d3DFieldOfView, 180);
    EXPECT_EQ(options->n3DZoom, 99) << "no number keeps the setting";
}

TEST_F(SetupForm, TheListFollowsTheEditorAndFillingItSelectsNothingInTheEditor)
{
    StartEditor("abc");
    CHm3dSetupForm form;
    form.show();
    ASSERT_EQ(form.Ui()->LsCoords->count(), 3);
    EXPECT_EQ(form.Ui()->LsCoords->item(1)->text(), "b");
    form.FillList(2);
    EXPECT_EQ(form.Ui()->LsCoords->currentRow(), 2);
    // Row 2 is current in the list, yet the editor still has -1: filling must not pass for a click
    // by the user.
    EXPECT_EQ(m_pCore->m_pViewpointsEditor->m_nSelectedItem, -1);

    // A click in the list selects in the editor; remove takes the row away.
    form.Ui()->LsCoords->setCurrentRow(0);
    EXPECT_EQ(m_pCore->m_pViewpointsEditor->m_nSelectedItem, 0);
    form.BtnItemRemoveClick();
    EXPECT_EQ(m_pProject->m_Viewpoints.m_Viewpoints.size(), 2u);
    form.FillList(-2);
    EXPECT_EQ(form.Ui()->LsCoords->count(), 2);
    form.FillList(-1);
    EXPECT_EQ(form.Ui()->LsCoords->currentRow(), -1);
    form.BtnItemRemoveClick();  // no current row: nothing
    EXPECT_EQ(m_pProject->m_Viewpoints.m_Viewpoints.size(), 2u);
}

TEST_F(SetupForm, ProjectOptionsAreWrittenAtOnceAndAWebTargetDisablesTheSun)
{
    StartEditor("a");
    // Set before the form is built and shown; mode 7 appears as combo index 3 and disables the sun
    // widgets.
    HM_GetOptions()->nOpen3DViewMode = 7;
    CHm3dSetupForm form;
    form.show();
    EXPECT_EQ(form.Ui()->CbOpenTarget->currentIndex(), 3);
    EXPECT_FALSE(form.Ui()->ChkGlobalShadow->isEnabled());
    EXPECT_FALSE(form.Ui()->BtnShadowPos->isEnabled());
    form.Ui()->CbOpenTarget->setCurrentIndex(0);
    EXPECT_TRUE(form.Ui()->BtnShadowPos->isEnabled());
    // The click is compared with the value before it, so the project's default does not matter.
    const bool allFloors = m_pProject->m_Viewpoints.m_bAllFloors;
    form.Ui()->ChkAllFloors->click();
    EXPECT_NE(m_pProject->m_Viewpoints.m_bAllFloors, allFloors);
    form.Ui()->CbWallsTransp->setCurrentIndex(2);
    EXPECT_EQ(m_pProject->m_nWalls3dStyle, 2);
}
} // namespace
