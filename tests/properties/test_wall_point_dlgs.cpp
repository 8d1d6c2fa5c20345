// The control point and floor opening dialogs: no height row for points
// that have none, "differ." kept through OK, typed values written into the
// wall editor's selection.

#include "properties/PropertiesTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include "editors/TerrainEditor.h"
#include "editors/WallEditor.h"
#include "graphics/SelSymbol.h"
#include "properties/WallHoleDlg.h"
#include "properties/WallVertexDlg.h"
#include "walls/FloorPlan.h"
#include "walls/Terrain.h"

namespace
{
// As in the wall tests, an empty floor at zoom 1 in centimetres; the openings are cleared too, so
// that their indices start at 0.
class WallPointDlgs : public PropertiesTest
{
protected:
    WallPointDlgs()
    {
        m_pCore->m_pProject->m_nUnit = 1;  // cm
        Floor()->m_Walls.m_Walls.clear();
        Floor()->m_Walls.m_Holes.clear();
        Floor()->m_Walls.m_bBasicRect = false;
        m_pCore->m_dZoom = 1.0;
        m_pCore->m_bMainWndReady = true;
    }
    // Closes the editor that a test left active while the core it belongs to still exists.
    ~WallPointDlgs() override
    {
        if (m_pCore->GetActiveEditor())
            m_pCore->DeactivateActiveEditor(true, true);
    }
    // To be called once the test's walls and openings are on the floor, because the plan is made
    // from what is there at that moment. The helper returns void so that ASSERT can be used in it.
    void OpenEditor()
    {
        Floor()->m_Walls.RebuildWalls();
        m_pCore->m_pFloorPlan->CreatePlan(Floor(), 1);
        ASSERT_TRUE(m_pCore->DoMainToolbarButtonAction(static_cast<EHmMainToolbarButtonCode>(22)));
    }
};

TEST_F(WallPointDlgs, APointWithoutHeightHidesTheHeightRowAndADifferingHeightIsKept)
{
    CHmWallVertexDlg none(nullptr);
    none.SetPoint(CHmPlanVertex(10, 20), CHmWallEditor::kNoHeight);
    // Shown before the check, as in an unshown dialog even a present height row would count as
    // invisible.
    none.show();
    EXPECT_FALSE(none.EdFromZHeight->isVisible());
    Grab(&none, "control-point-properties-no-height");

    CHmWallVertexDlg differs(nullptr);
    // Points that agree in x but not in y or height, so both kinds of field are tried in one
    // dialog.
    differs.SetPoint(CHmPlanVertex(10, CHmWallEditor::kDiffers), CHmWallEditor::kDiffers);
    differs.show();
    EXPECT_TRUE(differs.EdFromZHeight->isVisible());
    EXPECT_EQ(differs.EdFromZHeight->text(), QString(HM_DblFormat(CHmWallEditor::kDiffers, eHmDblPlain)));
    Grab(&differs, "control-point-properties");
    // A number that parses but cannot be a length. OK falls back to the value the dialog was
    // given, 10.
    differs.EdFromX->setText("1e300");
    differs.BtnOKClick();
    EXPECT_EQ(differs.Point().x, 10) << "a length beyond any plan keeps the value";
    // Untouched fields return the marker itself, which tells the editor to leave each point's own
    // value alone.
    EXPECT_EQ(differs.Point().y, CHmWallEditor::kDiffers);
    EXPECT_EQ(differs.Height(), CHmWallEditor::kDiffers);
}

TEST_F(WallPointDlgs, TheControlPointDialogMovesTheSelectedCornerWithItsWalls)
{
    int index = -1;
    // The two walls meet at (300, 100), the first with its end and the second with its start.
    Floor()->m_Walls.GetNewWall(&index)->Set(100, 100, 300, 100, CHmWall::ALIGN_CENTER, 10, 265, 265, true, false);
    Floor()->m_Walls.GetNewWall(&index)->Set(300, 100, 300, 300, CHmWall::ALIGN_CENTER, 10, 265, 265, true, false);
    OpenEditor();
    CHmWallEditor* editor = m_pCore->m_pWallEditor;
    // Called for its effect: it notes which symbol lies under the point, and
    // GetResizingSymbolIdx() on the next line hands that index on.
    editor->m_WallSelection.IsOverSymbol(300, 100);
    editor->SetTouchSelection(CHmWallEditor::rtVertex, editor->m_WallSelection.GetResizingSymbolIdx(), 0);
    CHmWallVertexDlg dialog(nullptr);
    // The dialog is told the corner's values here; on OK it changes whichever point the editor has
    // selected.
    dialog.SetPoint(CHmPlanVertex(300, 100), 265);
    dialog.EdFromY->setText("150");
    dialog.EdFromZHeight->setText("240");
    dialog.BtnOKClick();
    int atCorner = 0;
    // Both ends of each wall are looked at with their heights, since a wall may have been turned
    // round and then meets the corner with its other end.
    for (const CHmWall& w : Floor()->m_Walls.m_Walls)
        for (const auto& [end, height] : {std::pair{w.m_Start, w.m_dStartZHeight}, std::pair{w.m_End, w.m_dEndZHeight}})
            if (end.x == 300 && end.y == 150)
            {
                ++atCorner;
                EXPECT_EQ(height, 240);
            }
    // One end from each wall. A count of 1 would mean that the corner was torn apart.
    EXPECT_EQ(atCorner, 2);
}

TEST_F(WallPointDlgs, TheOpeningDialogKeepsADifferingWidthAndSetsATypedRotation)
{
    CHmHoleInFloor hole;
    hole.m_Pos.Set(100, 100);
    hole.m_dWidth = hole.m_dHeight = 50;
    Floor()->m_Walls.m_Holes.push_back(hole);
    // push_back stored a copy, so the same object can be altered for the second opening: it
    // differs in x and width, and shares y and height.
    hole.m_Pos.Set(300, 100);
    hole.m_dWidth = 80;
    Floor()->m_Walls.m_Holes.push_back(hole);
    OpenEditor();
    CHmWallEditor* editor = m_pCore->m_pWallEditor;
    editor->SetTouchSelection(CHmWallEditor::rtHole, 0, 0);
    // The 1 adds the second opening to the selection, as with walls.
    editor->SetTouchSelection(CHmWallEditor::rtHole, 1, 1);
    CHmHoleInFloor shown = Floor()->m_Walls.m_Holes[0];
    // Marks the two differing fields in a copy, leaving the openings on the floor as they are.
    shown.m_Pos.x = shown.m_dWidth = CHmWallEditor::kDiffers;
    CHmWallHoleDlg dialog(nullptr);
    dialog.SetHole(shown);
    Grab(&dialog, "floor-opening-properties");
    dialog.EdRotation->setText("45");
    // Not a usable height, so the common 50 has to stay.
    dialog.EdHeight->setText("nan");
    dialog.BtnOKClick();
    const auto& holes = Floor()->m_Walls.m_Holes;
    // Each opening keeps its own width and place; writing the marker or the first opening's values
    // into both would show here.
    EXPECT_EQ(holes[0].m_dWidth, 50);
    EXPECT_EQ(holes[1].m_dWidth, 80);
    EXPECT_EQ(holes[0].m_Pos.x, 100);
    EXPECT_EQ(holes[1].m_Pos.x, 300);
    EXPECT_EQ(holes[0].m_dHeight, 50);
    for (const CHmHoleInFloor& h : holes)
        EXPECT_EQ(h.m_dAngle, 45);
}

// The exact values have to survive, so the checks use EXPECT_EQ on doubles on purpose: a tolerance
// would hide the very rounding this test looks for.
TEST_F(WallPointDlgs, AnEditLeftAsShownKeepsTheExactValueItsRoundedTextStandsFor)
{
    CHmHoleInFloor hole;
    hole.m_Pos.Set(100.123456, 80.987654);
    hole.m_dWidth = 50.004321;
    hole.m_dHeight = 40;
    Floor()->m_Walls.m_Holes.push_back(hole);
    OpenEditor();
    m_pCore->m_pWallEditor->SetTouchSelection(CHmWallEditor::rtHole, 0, 0);
    CHmWallHoleDlg dialog(nullptr);
    dialog.SetHole(Floor()->m_Walls.m_Holes[0]);
    // Read back, the shown text would not be the value: the reader rounds.
    ASSERT_NE(HM_DblReadText(dialog.EdPosX, 0.0), 100.123456);
    // The height is the one field changed, so OK has something to write while the other three must
    // come through untouched.
    dialog.EdHeight->setText("45");
    dialog.BtnOKClick();
    const CHmHoleInFloor& after = Floor()->m_Walls.m_Holes[0];
    EXPECT_EQ(after.m_Pos.x, 100.123456);
    EXPECT_EQ(after.m_Pos.y, 80.987654);
    EXPECT_EQ(after.m_dWidth, 50.004321);
    EXPECT_EQ(after.m_dHeight, 45);
}

// The same dialog class serves the terrain: with the terrain editor active, OK goes to its
// selected points.
TEST_F(WallPointDlgs, TheControlPointDialogOfTheTerrainSetsTheTypedHeightOfEverySelectedPoint)
{
    // The first two points share y = 20 but differ in x and height; the third is never selected
    // and shows whether OK reaches too far.
    m_pCore->m_pProject->m_Terrain.m_Points = {CHm3DPoint(10, 20, 5), CHm3DPoint(40, 20, 9), CHm3DPoint(70, 70, 1)};
    ASSERT_TRUE(m_pCore->ActivateTerrainEditor(true, false));
    CHmTerrainEditor* terrain = m_pCore->m_pTerrainEditor;
    terrain->SelectItem(0, false);
    // The true adds to the selection; the next line makes sure that two points are selected.
    terrain->SelectItem(1, true);
    ASSERT_EQ(terrain->m_SelectedPoints.size(), 2u);
    CHmWallVertexDlg dialog(nullptr);
    dialog.SetPoint(CHmPlanVertex(CHmWallEditor::kDiffers, 20), CHmWallEditor::kDiffers);
    dialog.show();
    // hasFocus() is true only in an active window, which a test run without a real desktop may not
    // get. The dialog's focusWidget() still names the edit that would have the focus.
    EXPECT_TRUE(dialog.EdFromZHeight->hasFocus() || dialog.focusWidget() == dialog.EdFromZHeight);
    dialog.EdFromZHeight->setText("75");
    dialog.BtnOKClick();
    const auto& points = m_pCore->m_pProject->m_Terrain.m_Points;
    ASSERT_EQ(points.size(), 3u);
    // The differing x is kept point by point: 10 and 40, not one value for both.
    EXPECT_EQ(points[0].x, 10);
    EXPECT_EQ(points[1].x, 40);
    EXPECT_EQ(points[0].y, 20);
    EXPECT_EQ(points[0].z, 75);
    EXPECT_EQ(points[1].z, 75);
    // The point outside the selection keeps its height.
    EXPECT_EQ(points[2].z, 1);
}
TEST_F(WallPointDlgs, RightToLeftTheUnitsLeanTowardTheirEditsAndTheAxesReadColonFirst)
{
    // A unit belongs to the edit before it and an axis name to the edit after it, so the two kinds
    // of label lean opposite ways.
    const Qt::Alignment towardEdit = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment towardNextEdit = Qt::AlignLeft | Qt::AlignVCenter;
    qApp->setLayoutDirection(Qt::RightToLeft);
    CHmWallVertexDlg point(nullptr);
    point.SetPoint(CHmPlanVertex(10, 20), 100);
    CHmWallHoleDlg hole(nullptr);
    hole.SetHole(CHmHoleInFloor());
    // Set back before the checks, since a failing ASSERT returns from the test at once.
    qApp->setLayoutDirection(Qt::LeftToRight);
    for (QDialog* dialog : std::initializer_list<QDialog*>{&point, &hole})
    {
        // Adds the dialog's name to each failure in the loop, as both dialogs use the same label
        // names.
        SCOPED_TRACE(dialog->objectName().toStdString());
        for (QLabel* unit : dialog->findChildren<QLabel*>(QRegularExpression("^LbUnit|^LbRotUnit")))
            EXPECT_EQ(unit->alignment(), towardEdit) << unit->objectName().toStdString();
        for (const char* axis : {"x", "y"})
        {
            // Builds the object name from the axis: "x" gives "LbPosX".
            auto* label = dialog->findChild<QLabel*>(QString("LbPos") + QString(axis).toUpper());
            ASSERT_NE(label, nullptr);
            // In this direction the colon is placed first in the string itself, ":x", where the
            // left-to-right dialog further down has "x:".
            EXPECT_EQ(label->text(), QString(":") + axis);
            EXPECT_EQ(label->alignment(), towardNextEdit);
        }
    }
    Grab(&hole, "floor-opening-properties-right-to-left");

    CHmWallHoleDlg leftToRight(nullptr);
    leftToRight.SetHole(CHmHoleInFloor());
    EXPECT_EQ(leftToRight.findChild<QLabel*>("LbPosX")->text(), "x:");
    EXPECT_NE(leftToRight.findChild<QLabel*>("LbUnit1")->alignment(), towardEdit);
}

} // namespace

TEST_F(WallPointDlgs, APointStoredWithManyDecimalsShowsItsWholeValue)
{
    // A corner or a point read from a file keeps every decimal it had there.
    CHmWallVertexDlg dialog(nullptr);
    // Values with a long run of decimals and one with a minus sign, so the edits need far more
    // room than for 100 or 250.
    dialog.SetPoint(CHmPlanVertex(663.44827586206895, -1234.5678901234), 271.35714285714283);
    // The layout gives the edits their final width when the dialog is shown; measured earlier, the
    // positions below would mean nothing.
    dialog.show();
    Grab(&dialog, "control-point-properties-long-values");
    for (QLineEdit* edit : {dialog.EdFromX, dialog.EdFromY, dialog.EdFromZHeight})
    {
        // Guards the checks that follow: a text cut to a few digits would fit in any edit and pass
        // them.
        ASSERT_GT(edit->text().size(), 10) << edit->objectName().toStdString();
        // The position at the left edge is 0 only if the text has not been scrolled out to that
        // side.
        EXPECT_EQ(edit->cursorPositionAt(QPoint(0, edit->height() / 2)), 0)
            << edit->text().toStdString() << ": its first digits are hidden";
        // At the right edge the position must be the end of the text. A smaller one would mean
        // that more digits follow beyond the edge.
        EXPECT_EQ(edit->cursorPositionAt(QPoint(edit->width() - 1, edit->height() / 2)), edit->text().size())
            << edit->text().toStdString() << ": its last digits are hidden";
        // An edit could fit its text and still reach past the dialog's border, so its right side
        // is checked as well.
        EXPECT_LE(edit->geometry().right(), dialog.width()) << "the dialog is wide enough for it";
    }
}
