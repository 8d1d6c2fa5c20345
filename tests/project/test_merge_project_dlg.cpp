// The merge projects dialog: a loaded project is placed right of the open
// one, the presets move either project so that neither goes negative, and
// OK merges both as one undo step. A picture of the preview goes to the
// artefacts.

#include "app/AppTestSupport.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "document/UndoManager.h"
#include "foundation/Units.h"
#include "project/MergeProjectDlg.h"

// Runs CHmMergeProjectDlg on a saved project of 300 x 200 and an open one of 500 x 400, two sizes
// that make each expected shift easy to tell apart. LoadOtherProject reads the file and sets the
// first placement, the align buttons then replace the shifts, and OK writes the result into the
// core's project. The undo manager starts afresh on the open project, so the merge is the only
// step it can hold.
class MergeProjectDlg : public AppCoreTest
{
protected:
    MergeProjectDlg()
    {
        // Registers the resources compiled into a library, which the linker may otherwise drop.
        // The macro has to be used outside a namespace.
        Q_INIT_RESOURCE(vellomar);
        // The other project: 300 x 200 in centimetres, saved.
        m_pCore->StartNewProject(300, 200, CHmUnits::eCentimeter, false);
        m_sOther = m_Host.DocsFolder() + "other.vep";
        m_pCore->m_sProjectPath = m_sOther;
        EXPECT_TRUE(m_pCore->SaveMainProject());
        // The open project: 500 x 400.
        m_pCore->StartNewProject(500, 400, CHmUnits::eCentimeter, false);
        m_pCore->m_bMainWndReady = true;
        // Comes after the second StartNewProject, so that building the 500 x 400 project does not
        // count as an undo step.
        m_pCore->m_pUndoManager->Reinitialize(m_pProject);
    }
    static void PressOk(QWidget& dialog)
    {
        dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    }

    CHmString m_sOther;
};

TEST_F(MergeProjectDlg, ALoadedProjectIsPlacedRightOfTheOpenOne)
{
    CHmMergeProjectDlg dialog(nullptr);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Merge Projects");
    EXPECT_TRUE(dialog.findChild<QLabel*>("LbWidthW")->text().endsWith("?"));
    ASSERT_TRUE(dialog.LoadOtherProject(m_sOther));
    EXPECT_DOUBLE_EQ(dialog.OtherShiftX(), 500);
    EXPECT_DOUBLE_EQ(dialog.CurrentShiftX(), 0);
    EXPECT_DOUBLE_EQ(dialog.OtherShiftY(), 0);
    EXPECT_EQ(dialog.findChild<QLabel*>("LbFileW")->text(), "other.vep");
    EXPECT_EQ(dialog.findChild<QLabel*>("LbWidthW")->text(), "Width: 300");
    EXPECT_FALSE(dialog.findChild<QLabel*>("ImgPreview")->pixmap().isNull());
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    EXPECT_TRUE(dialog.grab().save(QString(VELLOMAR_ARTEFACTS) + "/merge-projects-dialog.png"));
}

// Worked from widths 500 and 300 and heights 400 and 200. Button 1 puts the other project on the
// left, so the open one moves by 300; 3 centres at (500 - 300) / 2 = 100; 4 aligns right at 500 -
// 300 = 200. On the y axis 6 moves the open one down by 200, 8 centres at 100 and 10 places the
// other below at 400. One dialog serves all cases, so a preset must also clear what the one before
// it set.
TEST_F(MergeProjectDlg, PresetsKeepTheOtherProjectsShiftsFromGoingNegative)
{
    CHmMergeProjectDlg dialog(nullptr);
    ASSERT_TRUE(dialog.LoadOtherProject(m_sOther));
    const struct
    {
        int button;
        double current;
        double other;
        bool xAxis;
    } cases[] = {{1, 300, 0, true}, {2, 0, 0, true},    {3, 0, 100, true},  {4, 0, 200, true},
                 {5, 0, 500, true}, {6, 200, 0, false}, {8, 0, 100, false}, {10, 0, 400, false}};
    for (const auto& c : cases)
    {
        dialog.AlignButton(c.button)->click();
        EXPECT_DOUBLE_EQ(c.xAxis ? dialog.CurrentShiftX() : dialog.CurrentShiftY(), c.current) << c.button;
        EXPECT_DOUBLE_EQ(c.xAxis ? dialog.OtherShiftX() : dialog.OtherShiftY(), c.other) << c.button;
    }
}

// The load sets 500 and the first check resets it to 0. Button 5 sets 500 again, and unchecking
// and checking once more must leave that choice alone.
TEST_F(MergeProjectDlg, CheckingNewFloorAfterALoadResetsTheOtherShiftsOnce)
{
    CHmMergeProjectDlg dialog(nullptr);
    ASSERT_TRUE(dialog.LoadOtherProject(m_sOther));
    auto* box = dialog.findChild<QCheckBox*>("ChkNewFloor");
    box->click();
    EXPECT_DOUBLE_EQ(dialog.OtherShiftX(), 0);
    dialog.AlignButton(5)->click();
    box->click();
    box->click();
    EXPECT_DOUBLE_EQ(dialog.OtherShiftX(), 500);
}

TEST_F(MergeProjectDlg, OkBeforeALoadDoesNothingAndTheMergeIsUndoneInOneStep)
{
    CHmMergeProjectDlg dialog(nullptr);
    dialog.show();
    PressOk(dialog);
    EXPECT_TRUE(dialog.isVisible());
    const int walls = Floor()->m_Walls.GetWallCount();
    ASSERT_TRUE(dialog.LoadOtherProject(m_sOther));
    PressOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The checks below read through m_pProject, so it is taken from the core again after OK.
    m_pProject = m_pCore->m_pProject;
    EXPECT_EQ(Floor()->m_Walls.GetWallCount(), walls + 4);
    // 500 + 300 = 800 side by side, with 10 allowed for what the walls add or take.
    EXPECT_NEAR(m_pProject->m_dWidth, 800, 10);
    EXPECT_TRUE(m_pProject->m_bModified);
    m_pCore->MakeUndo();
    EXPECT_EQ(Floor()->m_Walls.GetWallCount(), walls);
    // Nothing is left to undo after one step, so the merge was recorded as a single one.
    EXPECT_FALSE(m_pCore->CanUndo());
}

// The saved file stays in centimetres while the open project is 5 x 4 metres: 300 cm becomes 3,
// and the other project starts at x = 5, the open width.
TEST_F(MergeProjectDlg, AProjectInAnotherUnitIsScaledBeforeItIsShown)
{
    m_pCore->StartNewProject(5, 4, CHmUnits::eMeter, false);
    CHmMergeProjectDlg dialog(nullptr);
    ASSERT_TRUE(dialog.LoadOtherProject(m_sOther));
    EXPECT_EQ(dialog.findChild<QLabel*>("LbWidthW")->text(), "Width: 3");
    EXPECT_DOUBLE_EQ(dialog.OtherShiftX(), 5);
}

TEST_F(MergeProjectDlg, AFileThatCannotBeReadLoadsNothing)
{
    const CHmString cut = m_Host.WriteFile("docs/cut.vep", CHmTestHost::ReadFile(m_sOther).substr(0, 60));
    CHmMergeProjectDlg dialog(nullptr);
    EXPECT_FALSE(dialog.LoadOtherProject(cut));
    // Without a loaded project a preset has no size to work with, so the shift stays 0 where
    // button 5 would otherwise give 500.
    dialog.AlignButton(5)->click();
    EXPECT_DOUBLE_EQ(dialog.OtherShiftX(), 0);
    PressOk(dialog);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}
