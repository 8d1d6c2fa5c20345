// The wall dialog: the rotation read from the ends, the end from a length
// and a rotation, the refusal of ends that coincide or of lengths that are
// no lengths, and OK writing the typed values into the selected wall.

#include "properties/PropertiesTestSupport.h"

#include <QCheckBox>
#include <QLineEdit>

#include "editors/WallEditor.h"
#include "properties/WallEdgeDlg.h"
#include "walls/FloorPlan.h"

namespace
{
// An empty floor in centimetres at zoom 1, so that typed numbers and stored lengths are the same
// and the first wall a test adds is the first in the list.
class WallEdgeDlg : public PropertiesTest
{
protected:
    WallEdgeDlg()
    {
        m_pCore->m_pProject->m_nUnit = 1;  // cm
        Floor()->m_Walls.m_Walls.clear();
        Floor()->m_Walls.m_bBasicRect = false;
        Floor()->m_dWallThickness = 10.0;
        m_pCore->m_dZoom = 1.0;
        m_pCore->m_bMainWndReady = true;
    }
    // Some tests leave the wall editor active. It is shut here, because this destructor runs
    // before the base class takes the core down.
    ~WallEdgeDlg() override
    {
        if (m_pCore->GetActiveEditor())
            m_pCore->DeactivateActiveEditor(true, true);
    }
    static CHmWall WallOf(double x1, double y1, double x2, double y2)
    {
        // Ends as given: setting a wall may turn it round.
        CHmWall wall;
        wall.Set(x1, y1, x2, y2, CHmWall::ALIGN_CENTER, 10, 265, 265, true, false);
        // Written after Set(), so the ends have the last word on direction.
        wall.m_Start.Set(x1, y1);
        wall.m_End.Set(x2, y2);
        return wall;
    }
};

// Screen y grows downwards, so an end at (0, -100) lies straight up and reads 0, and (100, 0)
// reads 90. Left is given as -90, not 270: the dialog counts both ways from up.
TEST_F(WallEdgeDlg, TheRotationIsMeasuredFromUpTheScreenTowardsTheRight)
{
    const struct
    {
        double x, y;
        const char* rotation;
    } cases[] = {{0, -100, "0"}, {100, 0, "90"}, {0, 100, "180"}, {-100, 0, "-90"}};
    for (const auto& c : cases)
    {
        CHmWallEdgeDlg dialog(0, nullptr);
        dialog.SetWall(WallOf(0, 0, c.x, c.y));
        EXPECT_EQ(dialog.EdRotation->text(), c.rotation) << c.x << ", " << c.y;
        EXPECT_EQ(dialog.EdLength->text(), "100");
    }
}

// The ends follow the edits as soon as their text changes, without OK. The start (10, 20) stays
// put, so 250 towards the right ends at (10 + 250, 20).
TEST_F(WallEdgeDlg, ALengthAndARotationFromTheStartGiveTheEnd)
{
    CHmWallEdgeDlg dialog(0, nullptr);
    // The wall starts out pointing down, so both typed values really have to change something.
    dialog.SetWall(WallOf(10, 20, 10, 120));
    dialog.EdRotation->setText("90");
    dialog.EdLength->setText("250");
    EXPECT_EQ(dialog.EdToX->text(), "260");
    EXPECT_EQ(dialog.EdToY->text(), "20");
    Grab(&dialog, "wall-properties");
}

TEST_F(WallEdgeDlg, EndsOnTheStartOrLengthsThatAreNoLengthsAreRefusedAndTheDialogStays)
{
    // "nan" reads as a number but compares false with any bound, so a check for too small alone
    // would let it through; "1e300" is finite but far beyond any plan.
    const char* lengths[] = {"0", "-50", "nan", "1e300"};
    for (const char* length : lengths)
    {
        CHmWallEdgeDlg dialog(0, nullptr);
        dialog.SetWall(WallOf(10, 20, 110, 20));
        dialog.EdLength->setText(length);
        // The host collects messages, so the count is compared with the one just before OK.
        const size_t before = m_Host.MsgBoxes().size();
        dialog.BtnOKClick();
        // ASSERT, because back() on the next lines needs at least one message.
        ASSERT_EQ(m_Host.MsgBoxes().size(), before + 1) << length;
        EXPECT_EQ(QString(m_Host.MsgBoxes().back().message),
                  "You must enter both wall coordinates and its thickness.");
        EXPECT_NE(dialog.result(), QDialog::Accepted) << length;
    }
    CHmWallEdgeDlg dialog(0, nullptr);
    dialog.SetWall(WallOf(10, 20, 110, 20));
    // The end is now (10, 20), the same point as the start.
    dialog.EdToX->setText("10");
    const size_t before = m_Host.MsgBoxes().size();
    dialog.BtnOKClick();
    EXPECT_EQ(m_Host.MsgBoxes().size(), before + 1);
    dialog.EdThickness->setText("0");
    // The end is valid again, which leaves the zero thickness as the sole reason for the second
    // message. The same dialog can be used on, since a refusal does not close it.
    dialog.EdToX->setText("110");
    dialog.BtnOKClick();
    EXPECT_EQ(m_Host.MsgBoxes().size(), before + 2) << "a wall of no thickness";
}

TEST_F(WallEdgeDlg, OkWritesTheTypedValuesIntoTheSelectedWallAsOneUndoStep)
{
    int index = -1;
    Floor()->m_Walls.GetNewWall(&index)->Set(100, 100, 300, 100, CHmWall::ALIGN_CENTER, 10, 265, 265, true, false);
    // The order matters: the walls are rebuilt, the plan is made from them, and only then does the
    // toolbar action run and a wall get selected.
    Floor()->m_Walls.RebuildWalls();
    m_pCore->m_pFloorPlan->CreatePlan(Floor(), 1);
    ASSERT_TRUE(m_pCore->DoMainToolbarButtonAction(static_cast<EHmMainToolbarButtonCode>(22)));
    CHmWallEditor* editor = m_pCore->m_pWallEditor;
    // OK writes into the editor's selection, not into the wall handed to SetWall(), so without
    // this line nothing on the floor would change.
    editor->SetTouchSelection(CHmWallEditor::rtWall, 0, 0);
    CHmWallEdgeDlg dialog(0, nullptr);
    dialog.SetWall(Floor()->m_Walls.m_Walls[0]);
    dialog.EdLength->setText("150");
    dialog.EdThickness->setText("20");
    // setText() does not emit textEdited, which Qt reserves for typing by the user. The test emits
    // it itself so that the thickness counts as typed.
    dialog.EdThickness->textEdited("20");
    dialog.EdFromZHeight->setText("250");
    // Copies the typed start height to the far end, which is why both ends are expected at 250.
    dialog.on_BtnCopyZHeight_clicked();
    dialog.BtnOKClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const CHmWall& wall = Floor()->m_Walls.m_Walls[0];
    // 100 + 150 = 250 along x; the start has not moved.
    EXPECT_DOUBLE_EQ(wall.m_End.x, 250);
    EXPECT_DOUBLE_EQ(wall.m_End.y, 100);
    EXPECT_DOUBLE_EQ(wall.m_dThickness, 20);
    EXPECT_DOUBLE_EQ(wall.m_dStartZHeight, 250);
    EXPECT_DOUBLE_EQ(wall.m_dEndZHeight, 250);
    EXPECT_TRUE(editor->MakeUndo());
    // The wall is fetched again by index, as the undo may have replaced the list that the
    // reference above points into.
    EXPECT_DOUBLE_EQ(Floor()->m_Walls.m_Walls[0].m_End.x, 300);
}

TEST_F(WallEdgeDlg, WallsOfDifferentEndsAndThicknessShowDifferAndKeepThem)
{
    CHmWall wall = WallOf(0, 0, 100, 0);
    // kDiffers marks a number in which the selected walls disagree; kDiffersFlag does the same for
    // a yes or no setting.
    wall.m_Start.x = CHmWallEditor::kDiffers;
    wall.m_dThickness = CHmWallEditor::kDiffers;
    CHmWallEdgeDlg dialog(0, nullptr);
    dialog.SetWall(wall, CHmWallEditor::kDiffersFlag, 0);
    EXPECT_FALSE(dialog.EdFromX->isEnabled());
    // With one start coordinate unknown there is no single length to edit.
    EXPECT_FALSE(dialog.EdLength->isEnabled());
    EXPECT_EQ(dialog.EdThickness->text(), QString(HM_DblFormat(CHmWallEditor::kDiffers, eHmDblInches)));
    // The third state of the box stands for walls of which some are shown and some hidden.
    EXPECT_EQ(dialog.ChkInvisible->checkState(), Qt::PartiallyChecked);
    dialog.BtnOKClick();
    // Compared exactly: a marker that came back rounded would no longer be recognised, and would
    // be stored as an ordinary coordinate or thickness.
    EXPECT_EQ(dialog.Wall().m_Start.x, CHmWallEditor::kDiffers);
    EXPECT_EQ(dialog.Wall().m_dThickness, CHmWallEditor::kDiffers);
    EXPECT_EQ(dialog.VisibleFlag(), CHmWallEditor::kDiffersFlag);
}

TEST_F(WallEdgeDlg, OkWithNothingTypedLeavesTheWallExactlyAsItWasAndSeveralWallsKeepTheirOwnFlags)
{
    int index = -1;
    // The end and the thickness carry more decimals than their edits give back, so reading the
    // shown text on OK would alter the wall.
    Floor()->m_Walls.GetNewWall(&index)->Set(100, 100, 300.123456, 100, CHmWall::ALIGN_CENTER, 10.004, 265, 265, true,
                                             false);
    Floor()->m_Walls.GetNewWall(&index)->Set(100, 300, 300, 300, CHmWall::ALIGN_CENTER, 10.004, 265, 265, false,
                                             false);
    Floor()->m_Walls.RebuildWalls();
    m_pCore->m_pFloorPlan->CreatePlan(Floor(), 1);
    ASSERT_TRUE(m_pCore->DoMainToolbarButtonAction(static_cast<EHmMainToolbarButtonCode>(22)));
    CHmWallEditor* editor = m_pCore->m_pWallEditor;
    // Rebuilding may reorder the walls, so the first one is searched for by its start at y = 100;
    // the second has both ends at 300.
    int lone = -1;
    for (int i = 0; i < Floor()->m_Walls.GetWallCount(); ++i)
        if (Floor()->m_Walls.m_Walls[static_cast<size_t>(i)].m_Start.y == 100)
            lone = i;
    ASSERT_GE(lone, 0);
    editor->SetTouchSelection(CHmWallEditor::rtWall, lone, 0);
    {
        CHmWallEdgeDlg dialog(0, nullptr);
        // Makes sure that rebuilding left the value alone; otherwise the comparison after OK would
        // prove nothing about the dialog.
        ASSERT_EQ(Floor()->m_Walls.m_Walls[static_cast<size_t>(lone)].m_End.x, 300.123456);
        dialog.SetWall(Floor()->m_Walls.m_Walls[static_cast<size_t>(lone)]);
        dialog.BtnOKClick();
        const CHmWall& wall = Floor()->m_Walls.m_Walls[static_cast<size_t>(lone)];
        EXPECT_EQ(wall.m_End.x, 300.123456);
        EXPECT_EQ(wall.m_dThickness, 10.004);
    }

    editor->SetTouchSelection(CHmWallEditor::rtWall, 0, 0);
    // The last argument 1 adds this wall to the selection, so that both are selected.
    editor->SetTouchSelection(CHmWallEditor::rtWall, 1, 1);
    int visible = -1, curved = -1;
    // One wall is visible and the other is not, hence the differing mark; both are straight, hence
    // a plain 0.
    ASSERT_TRUE(editor->GetSelectedWallFlags(visible, curved));
    EXPECT_EQ(visible, CHmWallEditor::kDiffersFlag);
    EXPECT_EQ(curved, 0);
    CHmWallEdgeDlg dialog(0, nullptr);
    dialog.SetWall(Floor()->m_Walls.m_Walls[0], visible, curved);
    EXPECT_EQ(dialog.ChkInvisible->checkState(), Qt::PartiallyChecked);
    // Of all the fields, only the thickness is typed, so it alone may be made equal in both walls.
    dialog.EdThickness->setText("12");
    dialog.EdThickness->textEdited("12");
    dialog.BtnOKClick();
    // Both must end up true. Recording what was seen avoids relying on which wall comes first in
    // the list.
    bool seenShown = false, seenHidden = false;
    for (const CHmWall& w : Floor()->m_Walls.m_Walls)
    {
        EXPECT_EQ(w.m_dThickness, 12);
        (w.m_bVisible ? seenShown : seenHidden) = true;
    }
    EXPECT_TRUE(seenShown);
    EXPECT_TRUE(seenHidden);
}
} // namespace
