// The terrain editor: points added, dragged and removed with one undo step
// each, the clipboard text other programs and sessions exchange, pasted text
// that is broken or in another unit, and the project the editor hands back
// (objects returned, duplicate points dropped, the ground a fresh load gives).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/AppCore.h"
#include "app/PlanInput.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "editors/TerrainEditor.h"
#include "foundation/CommandCodes.h"
#include "foundation/Units.h"
#include "support/TestHost.h"
#include "walls/FloorPlan.h"
#include "walls/Terrain.h"

namespace
{

// Records the control-point dialog and answers it with the scripted values.
class CHmTerrainTestHost : public CHmTestHost
{
public:
    // Answers inside the call: with m_bAnswer set, the scripted values go to FinalizePointPropDlg
    // before this returns, as if the user had closed the dialog at once. Otherwise the call is
    // only recorded.
    void WallVertexPropDlgShow(const CHmPlanVertex& vertex, double height, const CHmString& unitText,
                               HmRECT*) override
    {
        ++m_nDialogs;
        m_Shown = vertex;
        m_dShownHeight = height;
        m_sUnit = unitText;
        if (m_bAnswer)
        {
            CHmPlanVertex edited(m_AnswerX, m_AnswerY);
            HM_GetCore()->m_pTerrainEditor->FinalizePointPropDlg(&edited, m_AnswerZ);
        }
    }
    int m_nDialogs = 0;
    CHmPlanVertex m_Shown;
    double m_dShownHeight = 0.0;
    CHmString m_sUnit;
    bool m_bAnswer = false;
    // kHmDblDiffers leaves a value as it is, so a test sets only those it wants changed.
    double m_AnswerX = kHmDblDiffers, m_AnswerY = kHmDblDiffers, m_AnswerZ = kHmDblDiffers;
};

class TerrainEditor : public testing::Test
{
protected:
    TerrainEditor() : m_pCore(HM_GetCore()), m_pProject(m_pCore->m_pProject) {}

    CHmTerrainEditor& Editor() { return *m_pCore->m_pTerrainEditor; }
    std::vector<CHm3DPoint>& Points() { return m_pProject->m_Terrain.m_Points; }

    // The points are set before the editor opens, so they belong to the state that discarding
    // returns to. Whatever the host recorded during opening is cleared.
    void StartWith(std::initializer_list<CHm3DPoint> points)
    {
        Points() = points;
        ASSERT_TRUE(m_pCore->ActivateTerrainEditor(true, false));
        ASSERT_TRUE(Editor().IsActive());
        m_Host.ClearRecords();
    }
    // x and y are view pixels, which equal plan units only at zoom 1 without margins.
    void Press(unsigned flags, double x, double y)
    {
        // Starts as true, so the check proves that the editor itself cleared it and claimed the
        // click.
        bool letCore = true;
        Editor().OnMouseDown(static_cast<EHmMouseButton>(1), flags, x, y, static_cast<EHmEventSource>(0), letCore);
        EXPECT_FALSE(letCore);
    }
    void Move(double x, double y)
    {
        bool hover = true;
        Editor().OnMouseMove(0, x, y, static_cast<EHmEventSource>(0), hover);
    }
    // The position is a fixed 0, 0: drags in these tests end where the last Move went, not where
    // the button is released.
    void Release(unsigned flags = 0)
    {
        Editor().OnMouseUp(static_cast<EHmMouseButton>(1), flags, 0, 0, static_cast<EHmEventSource>(0));
    }

    // Members are built in this order, so the host and the fresh singletons exist before the
    // constructor asks for the core.
    CHmTerrainTestHost m_Host;
    CHmScopedFreshSingletons m_Fresh;
    CHmAppCore* m_pCore;
    CHmProject* m_pProject;
};

TEST_F(TerrainEditor, CopyWritesTheSectionTheUnitAndOnePointLinePerSelectedPoint)
{
    StartWith({{10, 10, 1}, {120.5, 80, 15}});
    CHmString text("untouched");
    // With nothing selected, copy and cut fail and leave the text and the points alone.
    EXPECT_FALSE(Editor().OnContextEditCopy(text));
    EXPECT_STREQ(text.c_str(), "untouched");
    EXPECT_FALSE(Editor().OnContextEditCut(text));
    EXPECT_EQ(Points().size(), 2u);

    Editor().SelectItem(1, false);
    ASSERT_TRUE(Editor().OnContextEditCopy(text));
    // A bar follows each field, the last one too, and the numbers carry no padding zeros.
    EXPECT_STREQ(text.c_str(), "[Vellomar Terrain Editor]\nUnit=cm\nPoint=120.5|80|15|\n");
    ASSERT_TRUE(Editor().OnContextEditCut(text));
    ASSERT_EQ(Points().size(), 1u);
    // Pasted back, the point comes after the others and is the selection.
    ASSERT_TRUE(Editor().OnContextEditPaste(text));
    ASSERT_EQ(Points().size(), 2u);
    EXPECT_EQ(Points()[1].x, 120.5);
    EXPECT_EQ(Points()[1].z, 15);
    EXPECT_EQ(Editor().m_SelectedPoints, std::vector<int>{1});
}

TEST_F(TerrainEditor, PastedTextInAnotherUnitIsScaledAndBrokenRecordsAreLeftOut)
{
    StartWith({});
    // Text under another section name is refused as a whole and makes no undo step.
    EXPECT_FALSE(Editor().OnContextEditPaste("[Vellomar Clipboard]\nPoint=1|2|3|\n"));
    EXPECT_FALSE(Editor().CanUndo());
    const CHmString text("[Vellomar Terrain Editor]\n"
                         "Point=1|2|3|\n"       // before any Unit line: the project's unit
                         "Unit=\"\n"           // inches
                         "Point=10|20|1|\n"
                         "Point=5|6|\n"          // too few fields
                         "Point=nan|1|1|\n"      // no real position
                         "Point=1|1|inf|\n"      // no real height
                         "Point=x|y|z|\n");      // unreadable numbers are 0
    ASSERT_TRUE(Editor().OnContextEditPaste(text));
    // Three of the six point lines survive: the first, the one in inches and the one read as
    // zeros.
    ASSERT_EQ(Points().size(), 3u);
    EXPECT_EQ(Points()[0].x, 1);
    // A Unit line applies to the points after it: 10 inches give 25.4 cm, while the first point
    // keeps its 1.
    EXPECT_NEAR(Points()[1].x, 25.4, 1e-9);
    EXPECT_NEAR(Points()[1].y, 50.8, 1e-9);
    EXPECT_NEAR(Points()[1].z, 2.54, 1e-9);
    EXPECT_EQ(Points()[2].x, 0);
    EXPECT_EQ(Editor().m_SelectedPoints.size(), 3u);
    // One step takes back the whole paste. The selection has to go too, as its indices would point
    // past the end of the empty list.
    Editor().MakeUndo();
    EXPECT_TRUE(Points().empty());
    EXPECT_TRUE(Editor().m_SelectedPoints.empty());
}

TEST_F(TerrainEditor, AHugePasteIsCutAtTheLimitInsteadOfStallingThePlan)
{
    StartWith({});
    std::string text = "[Vellomar Terrain Editor]\n";
    // Fifty points over the limit, at different x values so that equal positions play no part in
    // the count.
    for (int i = 0; i < CHmTerrainEditor::kMaxPastedPoints + 50; ++i)
        text += "Point=" + std::to_string(i) + "|1|2|\n";
    ASSERT_TRUE(Editor().OnContextEditPaste(CHmString(text.c_str())));
    EXPECT_EQ(static_cast<int>(Points().size()), CHmTerrainEditor::kMaxPastedPoints);
}

TEST_F(TerrainEditor, TheAddToolPlacesAPointAtHeightZeroOpensItsDialogAndGoesBackToSelection)
{
    StartWith({{10, 10, 1}});
    // Zoom and margins are set so that the conversion to plan units shows: (210 - 10) / 2 = 100
    // and (120 - 20) / 2 = 50.
    m_pCore->m_dZoom = 2.0;
    m_pCore->m_nLeftMarginPix = 10;
    m_pCore->m_nTopMarginPix = 20;
    m_Host.m_bAnswer = true;
    m_Host.m_AnswerZ = 42;
    ASSERT_TRUE(Editor().OnMainToolbarButtonAction(HmCmd_AddAttachment));
    Press(0, 10 + 200, 20 + 100);
    ASSERT_EQ(Points().size(), 2u);
    EXPECT_EQ(Points()[1].x, 100);
    EXPECT_EQ(Points()[1].y, 50);
    // Still 0 although the host would answer 42 at once, so the dialog opens on release and not on
    // the press.
    EXPECT_EQ(Points()[1].z, 0);
    Release();
    EXPECT_EQ(m_Host.m_nDialogs, 1);
    EXPECT_STREQ(m_Host.m_sUnit.c_str(), "cm");
    EXPECT_EQ(Points()[1].z, 42);
    EXPECT_EQ(Points()[1].x, 100);  // the differing marker leaves x and y
    EXPECT_EQ(Editor().m_nMouseOperation, CHmTerrainEditor::MouseOp_None);
    // Placing the point and changing its height in the dialog are two steps, undone in reverse
    // order.
    Editor().MakeUndo();
    EXPECT_EQ(Points()[1].z, 0);
    Editor().MakeUndo();
    EXPECT_EQ(Points().size(), 1u);
}

TEST_F(TerrainEditor, DraggingMovesEverySelectedPointAsOneUndoStepAndNeverTheirHeights)
{
    StartWith({{100, 100, 5}, {200, 100, 7}, {300, 300, 9}});
    Editor().SelectItem(0, false);
    Press(1, 200, 100);  // Shift adds the second point
    Release(1);
    ASSERT_EQ(Editor().m_SelectedPoints.size(), 2u);
    // Move sends no button flags, so the host has to report the left button as held.
    m_Host.SetKeyDown(HmKey_LeftButton, true);
    // Pressing on a point that is already selected keeps the whole selection, which lets both
    // points be dragged.
    Press(0, 100, 100);
    Move(120, 130);
    Move(130, 140);
    Release();
    // The shift is the distance from the press to the last move, 30 and 40, and applies to both
    // selected points.
    EXPECT_EQ(Points()[0].x, 130);
    EXPECT_EQ(Points()[0].y, 140);
    EXPECT_EQ(Points()[1].x, 230);
    EXPECT_EQ(Points()[1].y, 140);
    EXPECT_EQ(Points()[0].z, 5);
    EXPECT_EQ(Points()[1].z, 7);
    EXPECT_EQ(Points()[2].x, 300);
    // Two moves made one step, so a single undo returns to the places before the press.
    Editor().MakeUndo();
    EXPECT_EQ(Points()[0].x, 100);
    EXPECT_EQ(Points()[1].x, 200);
}

TEST_F(TerrainEditor, ARubberBandSelectsThePointsInsideAndAClickWithoutMovingOnlyClears)
{
    StartWith({{100, 100, 0}, {200, 100, 0}, {300, 300, 0}});
    Editor().SelectItem(2, false);
    m_Host.SetKeyDown(HmKey_LeftButton, true);
    // No point lies at 50, 50. A press on empty ground, released without a move, drops the
    // selection of point 2.
    Press(0, 50, 50);
    Release();
    EXPECT_TRUE(Editor().m_SelectedPoints.empty());
    Press(0, 50, 50);
    // The band spans 50, 50 to 250, 150, which holds points 0 and 1 but not the one at 300, 300.
    Move(250, 150);
    Release();
    EXPECT_EQ(Editor().m_SelectedPoints, (std::vector<int>{0, 1}));
    // The band's temporary shape must be gone once the button is up.
    EXPECT_EQ(m_pCore->m_nTempShapeKind, 0);
}

TEST_F(TerrainEditor, RemovingPointZeroOfThreeShiftsTheOthersAndClearsTheSelection)
{
    StartWith({{1, 1, 1}, {2, 2, 2}, {3, 3, 3}});
    Editor().SelectItem(0, false);
    Editor().OnKeyDown(HmKey_Delete, 0);
    ASSERT_EQ(Points().size(), 2u);
    EXPECT_EQ(Points()[0].z, 2);
    EXPECT_EQ(Points()[1].z, 3);
    // Index 0 now names another point, so a selection that was kept would mean the wrong one.
    EXPECT_TRUE(Editor().m_SelectedPoints.empty());
    EXPECT_FALSE(Editor().RemoveSelectedItems());
}

TEST_F(TerrainEditor, AcceptingGivesBackTheFloorsObjectsDropsDuplicatesAndMatchesAFreshLoad)
{
    // This object is taken off the floor while the editor is open and has to come back on closing.
    CHmPart* part = m_pProject->GetFloor()->GetNewObject(nullptr, true);
    part->m_bUsed = true;
    const int objects = m_pProject->GetFloor()->GetPartCount();
    StartWith({{0, 0, 0}, {400, 0, 20}, {0, 300, 10}, {400, 300, 30}});
    EXPECT_EQ(m_pProject->GetFloor()->GetPartCount(), 0);
    // The first pasted point lies 0.00000001 from the corner at 400, 0, close enough to count as
    // the same position on acceptance.
    CHmString text("[Vellomar Terrain Editor]\nPoint=400|0.00000001|99|\nPoint=200|150|50|\n");
    ASSERT_TRUE(Editor().OnContextEditPaste(text));
    EXPECT_EQ(Points().size(), 6u);  // both stay while editing
    // Changed while the editor is open: acceptance must return the objects without resetting the
    // rest of the project.
    m_pProject->m_sComments = "typed meanwhile";
    ASSERT_TRUE(m_pCore->ActivateTerrainEditor(false, false));
    EXPECT_EQ(m_pProject->GetFloor()->GetPartCount(), objects);
    EXPECT_STREQ(m_pProject->m_sComments.c_str(), "typed meanwhile");
    ASSERT_EQ(Points().size(), 5u);
    EXPECT_EQ(Points()[1].z, 20);  // the first of the two at one position

    // The accepted terrain is written out and read into a new object, to compare the ground left
    // by editing with the one built on loading.
    CHmStringWriter writer;
    m_pProject->m_Terrain.SaveToFile(&writer, "Terrain");
    CHmTerrain loaded;
    CHmStringReader reader(writer.GetString());
    ASSERT_TRUE(reader.Start());
    // Sections other than the terrain get a null target, and an empty section name ends the loop.
    while (!reader.m_sSectionName.IsEmpty())
        reader.ReadSection(reader.m_sSectionName == CHmString("Terrain") ? &loaded : nullptr);
    ASSERT_EQ(loaded.GetPointCount(), 5);
    // Samples 9 by 9 places inside the 400 by 300 ground. Equal heights there need the same
    // surface between the points, not just the same points.
    for (double x = 10; x < 400; x += 45)
        for (double y = 10; y < 300; y += 35)
        {
            double edited = 0, fresh = 0;
            ASSERT_TRUE(m_pProject->m_Terrain.InterpolateZ(CHmDPoint(x, y), edited));
            ASSERT_TRUE(loaded.InterpolateZ(CHmDPoint(x, y), fresh));
            EXPECT_DOUBLE_EQ(edited, fresh) << x << "," << y;
        }
}

TEST_F(TerrainEditor, EscapeDiscardsOnlyWithoutACoreInteractionAndCtrlEnterKeeps)
{
    StartWith({{1, 1, 1}});
    Editor().SelectItem(0, false);
    Editor().RemoveSelectedItems();
    // A state other than 0 stands for an interaction of the core, and Escape then leaves the
    // editor open.
    m_pCore->m_nInterActionState = 5;
    Editor().OnKeyDown(HmKey_Escape, 0);
    EXPECT_TRUE(Editor().IsActive());
    m_pCore->m_nInterActionState = 0;
    // Queued before the key press, because discarding changes asks first.
    m_Host.QueueMsgBoxAnswer(HM_MSG_YES);
    Editor().OnKeyDown(HmKey_Escape, 0);
    EXPECT_FALSE(Editor().IsActive());
    EXPECT_EQ(Points().size(), 1u);

    StartWith({{1, 1, 1}});
    Editor().SelectItem(0, false);
    Editor().RemoveSelectedItems();
    Editor().OnKeyDown(HmKey_Enter, 2);
    EXPECT_FALSE(Editor().IsActive());
    // The same removal as in the first round, this time kept.
    EXPECT_TRUE(Points().empty());
    EXPECT_TRUE(m_pProject->m_bModified);
}

TEST_F(TerrainEditor, TheEditorShowsItsClosingCommandsAndCopyOnlyWithPoints)
{
    StartWith({});
    for (const int code : {HmCmd_AcceptAndClose, HmCmd_DiscardAndClose, HmCmd_Undo, HmCmd_Redo, HmCmd_Paste})
        EXPECT_TRUE(Editor().IsMainToolbarButtonVisible(static_cast<EHmMainToolbarButtonCode>(code))) << code;
    // Copy and Select All depend on there being points, not on a selection.
    EXPECT_FALSE(Editor().IsMainToolbarButtonVisible(HmCmd_Copy));
    EXPECT_FALSE(Editor().IsMainToolbarButtonVisible(HmCmd_SelectAll));
    // Put straight into the list: the visibility follows the points present at the time of the
    // call.
    Points().push_back(CHm3DPoint(1, 1, 1));
    EXPECT_TRUE(Editor().IsMainToolbarButtonVisible(HmCmd_Copy));
    ASSERT_TRUE(Editor().OnMainToolbarButtonAction(HmCmd_SelectAll));
    EXPECT_EQ(Editor().m_SelectedPoints, std::vector<int>{0});
}

} // namespace
