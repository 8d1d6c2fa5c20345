// The polygon editor takes a polygon or polyline object out of the floor,
// lets the user draw and reshape it in plan coordinates, and writes it back
// into the object's per-mille frame: one core undo step when kept, the floor
// byte for byte when discarded. Also its vertex operations, hit tests, keys,
// toolbar answers and what it does with shapes a file may carry.

#include "app/AppTestSupport.h"

#include <cmath>
#include <limits>

#include "app/PlanInput.h"
#include "document/Floor.h"
#include "document/PrintSupport.h"
#include "document/UndoManager.h"
#include "editors/PolygonEditor.h"
#include "foundation/CommandCodes.h"
#include "foundation/MyIniFile.h"
#include "support/RecordingDC.h"
#include "walls/FloorPlan.h"
#include "walls/PartTypeNames.h"

namespace
{
constexpr double kPi = 3.14159265358979323846;

// The object's full text form, to compare objects byte for byte.
CHmString Text(const CHmPart* part)
{
    CHmStringWriter writer;
    // SaveToFile is not const, hence the cast. The parts passed in are themselves not const
    // objects, so casting the qualifier away is legal.
    const_cast<CHmPart*>(part)->SaveToFile(&writer, "Object", false, nullptr);
    return writer.GetText();
}
} // namespace

// AddShape puts an object on the floor and notes its index, Open hands it to the editor, and the
// tests then act on the editor directly: with pointer events, or by setting m_nSelKind and
// m_nSelIndex by hand before calling a command. Results are read from Points() while the editor is
// open and from Edited() once it has closed.
class PolygonEditor : public AppCoreTest
{
protected:
    PolygonEditor()
    {
        // With zoom 1 and no margins, one plan unit is one pixel and there is no offset, so the
        // tests can use the same numbers for plan positions and for reach or snapping in pixels.
        m_pCore->m_dZoom = 1.0;
        m_pCore->m_dRoundingZoom = 1.0;
        m_pCore->m_nLeftMarginPix = 0;
        m_pCore->m_nTopMarginPix = 0;
        // Borrowed from the core; the fixture does not delete it.
        m_pEditor = m_pCore->m_pPolygonEditor;
    }
    ~PolygonEditor() override
    {
        // A failed ASSERT leaves the test body at once, perhaps with the editor still open.
        // Closing it here means the core is not torn down in the middle of an edit.
        if (m_pEditor->IsActive())
            m_pCore->DeactivateActiveEditor(true, true);
    }

    // A shape object whose per-mille points are the given plan points less
    // its position, in a frame of the given size.
    CHmPart* AddShape(int type, const std::vector<CHmDPoint>& perMille, double x = 100, double y = 50,
                      double w = 200, double h = 100, double rotation = 0)
    {
        CHmPart* part = AddPart(x, y, type);
        part->m_dWidth = w;
        part->m_dHeight = h;
        part->m_dRotation = rotation;
        // Stored exactly as given, in thousandths of the frame: with the default frame of 200 by
        // 100 at (100, 50), the point (500, 1000) means (200, 150) on the plan.
        part->m_Polygon.m_Points = perMille;
        part->m_bSelected = true;
        // The distance from the first element is the index. It stays usable when the vector grows
        // or the floor is swapped, which the returned pointer may not survive.
        m_nIndex = static_cast<int>(part - &Floor()->m_Parts[0]);
        return part;
    }
    // Square only in per-mille terms. On the plan, unturned, its vertices 0 to 3 are (100, 50),
    // (300, 50), (300, 150) and (100, 150), which the tests below rely on.
    CHmPart* AddSquare(double rotation = 0)
    {
        return AddShape(HM_PT_POLYGON, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, 100, 50, 200, 100, rotation);
    }
    // Opens the object added last. Passing a part pointer instead of an index would make the
    // editor work on a temporary object.
    bool Open() { return m_pCore->ActivatePolygonEditor(true, false, m_nIndex, nullptr); }
    // Meant for before opening or after closing: while the editor is active the floor holds only
    // the carrier at index 0, not the user's objects.
    CHmPart* Edited() { return Floor()->SafeGetPart(m_nIndex); }
    // A live reference into the editor. Tests that compare with an earlier shape must copy the
    // vector first.
    std::vector<CHmDPoint>& Points() { return m_pEditor->m_Polygon.m_Points; }

    // Goes straight to the editor, past the core; what the editor answers in letCore is dropped.
    void Press(double x, double y, EHmMouseButton button = HmMouse_Left, EHmEventSource source = HmEvent_Mouse)
    {
        bool letCore = true;
        m_pEditor->OnMouseDown(button, 0, x, y, source, letCore);
    }
    void Move(double x, double y, unsigned flags = 0)
    {
        bool hover = true;
        m_pEditor->OnMouseMove(flags, x, y, HmEvent_Mouse, hover);
    }
    void Release(double x, double y) { m_pEditor->OnMouseUp(HmMouse_Left, 0, x, y, HmEvent_Mouse); }

    CHmPolygonEditor* m_pEditor = nullptr;
    int m_nIndex = -1;
};

TEST_F(PolygonEditor, ActivationTakesTheShapeIntoPlanCoordinatesAndLeavesTheFloorAnUnusedCarrier)
{
    AddPart(0, 0);  // another object, which the editor hides meanwhile
    AddSquare(90);
    ASSERT_TRUE(Open());
    EXPECT_EQ(m_pEditor->m_nMode, CHmPolygonEditor::ModePolygon);
    EXPECT_EQ(m_pEditor->m_nState, CHmPolygonEditor::StateEditing);
    ASSERT_EQ(Points().size(), 4u);
    // Turned a quarter about its position: u along +y, v along -x.
    const CHmDPoint expected[] = {{100, 50}, {100, 250}, {0, 250}, {0, 50}};
    // For example, the unturned corner (300, 50) lies 200 along x from the position and ends up
    // 200 along y from it, at (100, 250). The opposite corner (300, 150) ends up at (0, 250).
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(Points()[i].x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(Points()[i].y, expected[i].y, 1e-9) << i;
    }
    // One curve flag for each segment. A closed outline has as many segments as points, so the two
    // lists have the same length.
    EXPECT_EQ(m_pEditor->m_Polygon.m_Bezier.size(), 4u);
    // Two objects went in and one is left. The carrier is marked unused because the shape now
    // lives in the editor's own m_Polygon.
    ASSERT_EQ(Floor()->GetPartCount(), 1);
    EXPECT_FALSE(Floor()->SafeGetPart(0)->m_bUsed);
    EXPECT_EQ(m_pEditor->m_VertexHandles.m_Symbols.size(), 4u);
    EXPECT_EQ(m_pEditor->m_nSelIndex, -1);
}

TEST_F(PolygonEditor, KeepingAnEditAddsOneCoreUndoStepAndMarksTheProjectModified)
{
    AddSquare();
    // Cleared after the object is added, so a set flag at the end can only come from the editing.
    m_pProject->m_bModified = false;
    // This is the core's undo manager. The editor has one of its own for the steps made while it
    // is open, and those must not show up here one by one.
    const int before = m_pCore->m_pUndoManager->GetCurrentIndex();
    ASSERT_TRUE(Open());
    m_pEditor->m_nSelKind = CHmPolygonEditor::SelSegment;
    m_pEditor->m_nSelIndex = 0;
    m_pEditor->OnPopupSplitEdge();
    m_pEditor->OnMirror(true);
    ASSERT_TRUE(m_pCore->ActivatePolygonEditor(false, false, -1, nullptr));
    EXPECT_EQ(m_pCore->m_pUndoManager->GetCurrentIndex(), before + 1);
    EXPECT_TRUE(m_pProject->IsModified());
    EXPECT_EQ(Edited()->m_Polygon.m_Points.size(), 5u);
    // The object was the last one on the floor, so this count means that it was written back into
    // its place and not appended as a new one.
    EXPECT_EQ(Floor()->GetPartCount(), m_nIndex + 1);

    // One undo takes back the split and the mirroring together, and the fifth point goes with
    // them.
    m_pCore->MakeUndo();
    EXPECT_EQ(Floor()->SafeGetPart(m_nIndex)->m_Polygon.m_Points.size(), 4u);
}

TEST_F(PolygonEditor, DiscardingRestoresTheFloorByteForByteButKeepsTheCommentsTyped)
{
    AddPart(5, 5);
    // Fractions and a 30 degree turn make this strict: turning the points into plan coordinates
    // and back would be likely to change some digits, while putting the old object back does not.
    AddShape(HM_PT_POLYGON, {{0, 0}, {1000, 0}, {500, 1000}}, 12.5, 7.25, 80, 40, 30);
    const CHmString before = Text(Floor()->SafeGetPart(m_nIndex));
    const CHmString other = Text(Floor()->SafeGetPart(0));
    ASSERT_TRUE(Open());
    m_pEditor->OnRotate(90);
    m_pEditor->OnMirror(false);
    // Set after opening, so simply returning to the project as it was at that moment would lose
    // it.
    m_pProject->m_sComments = "typed meanwhile";
    ASSERT_TRUE(m_pCore->ActivatePolygonEditor(false, true, -1, nullptr));
    ASSERT_EQ(Floor()->GetPartCount(), 2);
    EXPECT_STREQ(Text(Edited()).c_str(), before.c_str());
    EXPECT_STREQ(Text(Floor()->SafeGetPart(0)).c_str(), other.c_str());
    EXPECT_STREQ(m_pProject->m_sComments.c_str(), "typed meanwhile");
    EXPECT_FALSE(m_pEditor->IsActive());
    // The editor's own undo history lasts only as long as the editing session.
    EXPECT_EQ(m_pEditor->m_pUndoManager, nullptr);
}

TEST_F(PolygonEditor, TheWriteBackRoundTripKeepsThePointsWithinANanounit)
{
    // Whole-unit position and size, so the project's rounding has nothing to do.
    AddShape(HM_PT_POLYGON, {{0, 0}, {1000, 250}, {750, 1000}, {125, 875}}, 100, 50, 200, 80);
    ASSERT_TRUE(Open());
    const std::vector<CHmDPoint> plan = Points();
    // Written into a separate project, so the editor stays open and the user's floor is not
    // involved. The fixture's destructor closes the editor.
    CHmProject target;
    ASSERT_TRUE(m_pEditor->WriteStateToProject(&target));
    CHmPart* part = target.GetFloor()->SafeGetPart(m_nIndex);
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(part->m_Polygon.m_Points.size(), plan.size());
    // The last point, for instance, is (125, 875) per mille and (125, 120) on the plan: 100 + 200
    // * 0.125 and 50 + 80 * 0.875.
    for (size_t i = 0; i < plan.size(); ++i)
    {
        const CHmDPoint& p = part->m_Polygon.m_Points[i];
        EXPECT_NEAR(part->m_dPosX + part->m_dWidth * p.x / 1000.0, plan[i].x, 1e-9) << i;
        EXPECT_NEAR(part->m_dPosY + part->m_dHeight * p.y / 1000.0, plan[i].y, 1e-9) << i;
    }
    EXPECT_EQ(part->m_Polygon.m_iKind, CHmDPolygon::KIND_OUTLINE);
}

TEST_F(PolygonEditor, ATurnedObjectKeepsItsTurnAndGetsTheTurnedBackBoxOfItsPoints)
{
    AddSquare(30);
    ASSERT_TRUE(Open());
    m_pEditor->m_nSelKind = CHmPolygonEditor::SelVertex;
    m_pEditor->m_nSelIndex = 2;
    // At 30 degrees the object's x axis points along (cos 30, sin 30), so the step of 50 is about
    // (43.3, 25) on the plan.
    CHmPlanVertex moved(Points()[2].x + 50 * std::cos(kPi / 6), Points()[2].y + 50 * std::sin(kPi / 6));
    m_pEditor->FinalizePointPropDlg(&moved, 123.0);
    ASSERT_TRUE(m_pCore->ActivatePolygonEditor(false, false, -1, nullptr));
    const CHmPart* part = Edited();
    EXPECT_DOUBLE_EQ(part->m_dRotation, 30.0);
    // The point moved 50 along the object's own x axis: the frame grows by 50.
    EXPECT_NEAR(part->m_dWidth, 250.0, 0.5);
    EXPECT_NEAR(part->m_dHeight, 100.0, 0.5);
    // Vertex 0 is still the first corner of the box once the points are turned back, so the
    // position stays. An upright box around the turned shape would start near x = 50 instead. The
    // tolerance leaves room for the project's rounding.
    EXPECT_NEAR(part->m_dPosX, 100.0, 0.5);
    EXPECT_NEAR(part->m_dPosY, 50.0, 0.5);
}

TEST_F(PolygonEditor, TheMinimumPointCountDecidesRemovalAndWriteBack)
{
    AddShape(HM_PT_POLYGON, {{0, 0}, {1000, 0}, {500, 1000}});
    ASSERT_TRUE(Open());
    EXPECT_EQ(m_pEditor->MinPolyVertexCount(), 3);
    m_pEditor->m_nSelKind = CHmPolygonEditor::SelVertex;
    m_pEditor->m_nSelIndex = 2;
    // Starts as true, so finding it false shows that the editor decided for itself and did not
    // fall back on the core's rule.
    bool useCoreRule = true;
    EXPECT_FALSE(m_pEditor->IsContextToolbarButtonVisible(static_cast<EHmMainToolbarButtonCode>(HmCmd_CtxRemove),
                                                          useCoreRule));
    EXPECT_FALSE(useCoreRule);
    // The command arrives all the same (a key, a stale menu): refused.
    EXPECT_TRUE(m_pEditor->OnMainToolbarButtonAction(static_cast<EHmMainToolbarButtonCode>(HmCmd_CtxRemove)));
    // The command above returned true because the editor had dealt with it, not because a point
    // was removed: three is the minimum for a polygon.
    EXPECT_EQ(Points().size(), 3u);

    m_pEditor->m_nSelKind = CHmPolygonEditor::SelSegment;
    m_pEditor->m_nSelIndex = 0;
    m_pEditor->OnPopupSplitEdge();
    ASSERT_EQ(Points().size(), 4u);
    EXPECT_TRUE(m_pEditor->IsContextToolbarButtonVisible(static_cast<EHmMainToolbarButtonCode>(HmCmd_CtxRemove),
                                                         useCoreRule));
    // Splitting left the new vertex selected, so this removes that same point. The selection has
    // to be cleared afterwards, since its index would now mean another vertex.
    m_pEditor->OnPopupRemovePoint();
    EXPECT_EQ(Points().size(), 3u);
    EXPECT_EQ(m_pEditor->m_nSelKind, CHmPolygonEditor::SelNone);
}

TEST_F(PolygonEditor, SplittingAnEdgeAddsOnePointAtItsMiddleAndSelectsIt)
{
    AddSquare();
    ASSERT_TRUE(Open());
    m_pEditor->m_nSelKind = CHmPolygonEditor::SelSegment;
    m_pEditor->m_nSelIndex = 1;  // (300, 50) to (300, 150)
    m_pEditor->OnPopupSplitEdge();
    // Segment i runs from point i to the next one, so splitting segment 1 puts the new point at
    // index 2 and moves the later points up by one.
    ASSERT_EQ(Points().size(), 5u);
    EXPECT_NEAR(Points()[2].x, 300.0, 1e-9);
    EXPECT_NEAR(Points()[2].y, 100.0, 1e-9);
    EXPECT_EQ(m_pEditor->m_nSelKind, CHmPolygonEditor::SelVertex);
    EXPECT_EQ(m_pEditor->m_nSelIndex, 2);
    // Handles and curve flags are matched to the points by index, so both lists must grow together
    // with the points.
    EXPECT_EQ(m_pEditor->m_VertexHandles.m_Symbols.size(), 5u);
    EXPECT_EQ(m_pEditor->m_Polygon.m_Bezier.size(), 5u);
}

TEST_F(PolygonEditor, MirroringTwiceAndTurningFourQuartersGiveTheShapeBack)
{
    // A triangle without symmetry, so that a wrong mirror or turn cannot happen to look like the
    // right shape.
    AddShape(HM_PT_POLYGON, {{0, 0}, {1000, 300}, {400, 1000}});
    ASSERT_TRUE(Open());
    const std::vector<CHmDPoint> start = Points();
    // The count must rise by eight in the end: two mirrorings in each of the two directions, then
    // four quarter turns.
    const int snapshots = m_pEditor->m_pUndoManager->GetSnapshotCount();
    for (bool horizontally : {true, false})
    {
        m_pEditor->OnMirror(horizontally);
        // Mirroring changes only one coordinate, x or y, and the sum shows either, so one check
        // serves both directions.
        EXPECT_NE(Points()[0].x + Points()[0].y, start[0].x + start[0].y);
        m_pEditor->OnMirror(horizontally);
        for (size_t i = 0; i < start.size(); ++i)
        {
            EXPECT_NEAR(Points()[i].x, start[i].x, 1e-9);
            EXPECT_NEAR(Points()[i].y, start[i].y, 1e-9);
        }
    }
    // The centre has to stay put from turn to turn; if it drifted, the fourth turn would leave the
    // shape shifted.
    for (int i = 0; i < 4; ++i)
        m_pEditor->OnRotate(90);
    for (size_t i = 0; i < start.size(); ++i)
    {
        EXPECT_NEAR(Points()[i].x, start[i].x, 1e-9);
        EXPECT_NEAR(Points()[i].y, start[i].y, 1e-9);
    }
    // Each was its own undo step.
    EXPECT_EQ(m_pEditor->m_pUndoManager->GetSnapshotCount(), snapshots + 8);
}

TEST_F(PolygonEditor, HitTestsOnTheOutlineTellVertexEdgeInsideAndOutside)
{
    AddSquare();  // (100, 50) to (300, 150)
    ASSERT_TRUE(Open());
    // segment is the edge the hit test must name, or -1 for none. The vertex row is checked by its
    // cursor alone, because a point one unit from a corner is in reach of two edges.
    struct SCase
    {
        const char* where;
        double x, y;
        int segment;
        int cursor;
    } cases[] = {
        {"vertex", 101, 51, 0, 4},  // size-all
        {"top edge", 200, 52, 0, 3},  // cross
        {"right edge", 298, 100, 1, 3},
        {"bottom edge", 200, 150, 2, 3},
        {"inside", 200, 100, -1, 2},  // arrow
        {"outside", 400, 300, -1, 2},
    };
    for (const SCase& c : cases)
    {
        if (c.segment >= 0 && std::string(c.where) != "vertex")
            EXPECT_EQ(m_pEditor->HitTestPolyLine(CHmDPoint(c.x, c.y), HmEvent_Mouse), c.segment) << c.where;
        else if (c.segment < 0)
            EXPECT_EQ(m_pEditor->HitTestPolyLine(CHmDPoint(c.x, c.y), HmEvent_Mouse), -1) << c.where;
        // At (101, 51) both a vertex and its edges are in reach, and the vertex must win, or
        // corners could not be grabbed.
        EXPECT_EQ(static_cast<int>(m_pEditor->GetMouseCursor(0, c.x, c.y)), c.cursor) << c.where;
    }
    // A touch finger reaches twice as far.
    EXPECT_EQ(m_pEditor->HitTestPolyLine(CHmDPoint(200, 57), HmEvent_Mouse), -1);
    // The point lies 7 units from the top edge at y = 50, which is too far for the mouse but near
    // enough for a finger.
    EXPECT_EQ(m_pEditor->HitTestPolyLine(CHmDPoint(200, 57), HmEvent_Touch), 0);
}

TEST_F(PolygonEditor, ACurvedSegmentKeepsItsEndsAndIsDrawnAsTheShapeHoldsIt)
{
    AddSquare();
    ASSERT_TRUE(Open());
    m_pEditor->m_nSelKind = CHmPolygonEditor::SelSegment;
    m_pEditor->m_nSelIndex = 0;
    bool useCoreRule = true;
    // The toolbar offers the form the segment does not have: curved while it is straight, and
    // straight once it is curved.
    EXPECT_TRUE(m_pEditor->IsContextToolbarButtonVisible(static_cast<EHmMainToolbarButtonCode>(HmCmd_CurvedSegment),
                                                         useCoreRule));
    m_pEditor->OnPopupConvertSegment(true);
    EXPECT_TRUE(m_pEditor->m_Polygon.m_Bezier[0]);
    EXPECT_TRUE(m_pEditor->IsContextToolbarButtonVisible(
        static_cast<EHmMainToolbarButtonCode>(HmCmd_StraightSegment), useCoreRule));
    EXPECT_EQ(Points()[0], CHmDPoint(100, 50));
    EXPECT_EQ(Points()[1], CHmDPoint(300, 50));

    // The first drawing: the curve starts and ends at the segment's vertices
    // and bends by the control points the shape itself has, within a pixel.
    CHmRecordingDC dc;
    // A plan position is drawn at zoom times the coordinate plus the offset, so (100, 50) lands on
    // (210, 120) and (300, 50) on (610, 120).
    m_pEditor->OnDraw(&dc, 2.0, 10, 20);
    const int curve = dc.Find("PolyBezierTo");
    ASSERT_GE(curve, 0);
    const int start = dc.Find("MoveTo");
    ASSERT_GE(start, 0);
    EXPECT_EQ(dc.m_vecCalls[static_cast<size_t>(start)].args, (std::vector<double>{210, 120}));
    // The call carries six numbers: two control points and the end. The start is not among them,
    // as it is the position left by the MoveTo checked above.
    const std::vector<double>& drawn = dc.m_vecCalls[static_cast<size_t>(curve)].args;
    ASSERT_EQ(drawn.size(), 6u);
    CHmDPoint c0, c1;
    unsigned long pair = 0;
    m_pEditor->m_Polygon.GetBezControlPoints(nullptr, nullptr, c0, c1, pair, 0, 4, false);
    EXPECT_NEAR(drawn[0], c0.x * 2 + 10, 1.0);
    EXPECT_NEAR(drawn[1], c0.y * 2 + 20, 1.0);
    EXPECT_NEAR(drawn[2], c1.x * 2 + 10, 1.0);
    EXPECT_NEAR(drawn[3], c1.y * 2 + 20, 1.0);
    EXPECT_EQ(drawn[4], 610);
    EXPECT_EQ(drawn[5], 120);
    m_pEditor->OnPopupConvertSegment(false);
    EXPECT_FALSE(m_pEditor->m_Polygon.m_Bezier[0]);
}

TEST_F(PolygonEditor, AMouseDragOfAVertexIsOneUndoStepAndSnapsToItsNeighbours)
{
    AddSquare();
    ASSERT_TRUE(Open());
    // Move passes no button flags, so the host is told to report the left button as held during
    // the drag.
    m_Host.SetKeyDown(HmKey_LeftButton, true);
    const int snapshots = m_pEditor->m_pUndoManager->GetSnapshotCount();
    Press(300, 150);
    EXPECT_EQ(m_pEditor->m_nState, CHmPolygonEditor::StateDragging);
    EXPECT_EQ(static_cast<int>(m_pEditor->GetMouseCursor(0, 300, 150)), 4);
    Move(320, 170);
    Move(340, 152);  // y within the snap distance of the next vertex (100, 150)... and of the previous one's? no
    Release(340, 152);
    EXPECT_EQ(m_pEditor->m_nState, CHmPolygonEditor::StateEditing);
    // However many moves a drag has, it counts once: here two moves and a release give one
    // snapshot.
    EXPECT_EQ(m_pEditor->m_pUndoManager->GetSnapshotCount(), snapshots + 1);
    // The pointer's y of 152 is 2 away from the 150 of the neighbour (100, 150) and snaps to it.
    // Its x of 340 is 40 away from the 300 of the neighbour (300, 50) and stays free.
    EXPECT_DOUBLE_EQ(Points()[2].x, 340.0);
    EXPECT_DOUBLE_EQ(Points()[2].y, 150.0);

    // Pressing on an edge inserts a vertex there and drags it in the same press.
    Press(200, 50);
    // The new vertex goes in at index 1, between (100, 50) and (300, 50), so the corner dragged
    // before moves from index 2 to 3 until the undo.
    EXPECT_EQ(Points().size(), 5u);
    EXPECT_EQ(m_pEditor->m_nState, CHmPolygonEditor::StateDragging);
    Move(200, 20);
    Release(200, 20);
    EXPECT_DOUBLE_EQ(Points()[1].y, 20.0);

    // The step is undone as one.
    m_pEditor->MakeUndo();
    // Inserting and dragging go back together; a separate step for the insertion would leave five
    // points here.
    EXPECT_EQ(Points().size(), 4u);
    EXPECT_DOUBLE_EQ(Points()[2].x, 340.0);
    m_pEditor->MakeUndo();
    EXPECT_DOUBLE_EQ(Points()[2].x, 300.0);
    m_pEditor->MakeRedo();
    EXPECT_DOUBLE_EQ(Points()[2].x, 340.0);
}

TEST_F(PolygonEditor, DrawingANewPolygonPointByPointFinishesOnADoubleClick)
{
    AddShape(HM_PT_POLYGON, {});
    ASSERT_TRUE(Open());
    EXPECT_EQ(m_pEditor->m_nState, CHmPolygonEditor::StateWaiting);
    EXPECT_EQ(static_cast<int>(m_pEditor->GetMouseCursor(0, 10, 10)), 3);
    Press(10, 10);
    EXPECT_EQ(m_pEditor->m_nState, CHmPolygonEditor::StateDrawing);
    // Checked first because calling back() on an empty list is undefined.
    ASSERT_FALSE(m_Host.StatusMessages().empty());
    EXPECT_NE(m_Host.StatusMessages().back().Find("Use Esc or double click to finish the polygon."), -1);
    Move(110, 12);  // snaps to the first point's y
    // While drawing, the last point follows the pointer and is not yet a vertex; the next press
    // fixes it.
    EXPECT_EQ(Points().back(), CHmDPoint(110, 10));
    Press(110, 12);
    Move(110, 110);
    Press(110, 110);
    Move(60, 160);
    Press(60, 160);
    // The right button takes the last vertex back; the moving point stays
    // at the pointer.
    Press(60, 160, HmMouse_Right);
    // Three fixed vertices and the moving point are left: (10, 10), (110, 10), (110, 110) and the
    // one at the pointer.
    ASSERT_EQ(Points().size(), 4u);
    EXPECT_EQ(Points()[2], CHmDPoint(110, 110));
    // A double click on the last vertex: a second press at the same place,
    // then the click.
    Move(110, 110);
    Press(110, 110);
    m_pEditor->OnDblClick(110, 110);
    EXPECT_EQ(m_pEditor->m_nState, CHmPolygonEditor::StateEditing);
    // Neither the second press at (110, 110) nor the moving point may stay in the finished shape,
    // so only the three distinct vertices remain.
    ASSERT_EQ(Points().size(), 3u);
    EXPECT_EQ(m_pEditor->m_Polygon.m_Bezier.size(), 3u);
    EXPECT_NE(m_pEditor->m_Polygon.m_iKind, CHmDPolygon::KIND_UNSPECIFIED);
    ASSERT_TRUE(m_pCore->ActivatePolygonEditor(false, false, -1, nullptr));
    EXPECT_EQ(Edited()->m_Polygon.m_Points.size(), 3u);
    // The frame comes from the drawn points, whose x runs from 10 to 110.
    EXPECT_DOUBLE_EQ(Edited()->m_dPosX, 10.0);
    EXPECT_DOUBLE_EQ(Edited()->m_dWidth, 100.0);
}

TEST_F(PolygonEditor, ShiftTurnsTheDrawnSegmentInSixteenthsOfATurn)
{
    AddShape(HM_PT_POLYGON, {});
    ASSERT_TRUE(Open());
    Press(100, 100);
    Move(200, 100);
    Press(200, 100);
    // 3 right and 1 down: about 108 degrees, shown at 112.5 with length 3.
    Move(230, 110, 1);
    const CHmDPoint p = Points().back();
    // A sixteenth of a turn is 22.5 degrees, and 112.5 is the multiple nearest to 108.4. Angles
    // run clockwise from straight up, hence the sine for x and the negated cosine for y. The
    // length becomes 30 instead of the pointer's 31.6, giving about (227.7, 111.5).
    const double a = 112.5 * kPi / 180.0;
    CHmDPoint expected(200 + 30 * std::sin(a), 100 - 30 * std::cos(a));
    // The expected point gets the project's own correction too, so that the tight tolerance
    // compares like with like.
    m_pProject->SubUnitCorrection(&expected, eHmDblPlain);
    EXPECT_NEAR(p.x, expected.x, 1e-9);
    EXPECT_NEAR(p.y, expected.y, 1e-9);
}

TEST_F(PolygonEditor, EscapeFinishesADrawingFirstAndThenClosesDiscardingAfterAsking)
{
    AddShape(HM_PT_POLYGON, {});
    ASSERT_TRUE(Open());
    Press(10, 10);
    Move(100, 10);
    Press(100, 10);
    Move(100, 100);
    Press(100, 100);
    Move(50, 50);
    EXPECT_TRUE(m_pCore->MainViewKeyDown(HmKey_Escape, 0));
    EXPECT_TRUE(m_pEditor->IsActive());
    EXPECT_EQ(m_pEditor->m_nState, CHmPolygonEditor::StateEditing);
    // The point that followed the pointer to (50, 50) was never pressed, so finishing drops it.
    EXPECT_EQ(Points().size(), 3u);

    m_pEditor->CatchUndoStep(true);  // a change, so closing asks
    // One answer is queued for each question, before its key: No keeps the editor open, Yes lets
    // it close.
    m_Host.QueueMsgBoxAnswer(HM_MSG_NO);
    EXPECT_TRUE(m_pCore->MainViewKeyDown(HmKey_Escape, 0));
    EXPECT_TRUE(m_pEditor->IsActive());
    m_Host.QueueMsgBoxAnswer(HM_MSG_YES);
    EXPECT_TRUE(m_pCore->MainViewKeyDown(HmKey_Escape, 0));
    EXPECT_FALSE(m_pEditor->IsActive());
    // The object had no points when it was opened, so discarding gives back an empty shape in
    // spite of the three points drawn.
    EXPECT_TRUE(Edited()->m_Polygon.m_Points.empty());
}

TEST_F(PolygonEditor, CtrlEnterClosesKeepingButNotWhileTheCoreIsInTheMiddleOfSomething)
{
    AddSquare();
    ASSERT_TRUE(Open());
    m_pEditor->OnMirror(true);
    m_pCore->m_nInterActionState = HmInterAction_Resizing;
    // True only says that the key goes no further. That neither key closed the editor is shown by
    // it still being active below.
    EXPECT_TRUE(m_pEditor->OnKeyDown(HmKey_Enter, HM_KEY_CTRL));
    EXPECT_TRUE(m_pEditor->OnKeyDown(HmKey_Escape, 0));
    EXPECT_TRUE(m_pEditor->IsActive());
    // Must be reset first, or the Ctrl+Enter below would be swallowed like the one above.
    m_pCore->m_nInterActionState = HmInterAction_None;
    EXPECT_TRUE(m_pEditor->OnKeyDown(static_cast<EHmKey>('A'), 0)) << "no key reaches the core";
    EXPECT_TRUE(m_pEditor->OnKeyDown(HmKey_Enter, HM_KEY_CTRL));
    EXPECT_FALSE(m_pEditor->IsActive());
    EXPECT_TRUE(m_pProject->IsModified());
}

TEST_F(PolygonEditor, TheToolbarOffersClosingAlwaysAndTurningOnlyForPolygons)
{
    struct SCase
    {
        int type;
        bool mirror, rotate;
    } cases[] = {{HM_PT_POLYGON, true, true}, {HM_PT_POLYLINE, true, false}, {HM_PT_RECTANGLE, false, false}};
    for (const SCase& c : cases)
    {
        // The part count is kept apart from the vector, so both must be cleared together. The next
        // object then gets index 0 again.
        Floor()->m_Parts.clear();
        Floor()->m_nPartCount = 0;
        AddShape(c.type, {{0, 0}, {1000, 0}, {1000, 1000}});
        ASSERT_TRUE(Open());
        auto visible = [this](int code) {
            return m_pEditor->IsMainToolbarButtonVisible(static_cast<EHmMainToolbarButtonCode>(code));
        };
        for (int code : {HmCmd_AcceptAndClose, HmCmd_DiscardAndClose, HmCmd_Undo, HmCmd_Redo, HmCmd_BestFit,
                         HmCmd_ZoomIn, HmCmd_ZoomOut, HmCmd_ShowObjects})
            EXPECT_TRUE(visible(code)) << c.type << " " << code;
        EXPECT_EQ(visible(HmCmd_FlipHorizontally), c.mirror) << c.type;
        EXPECT_EQ(visible(HmCmd_RotateLeft), c.rotate) << c.type;
        EXPECT_FALSE(visible(HmCmd_Save)) << c.type;
        // Closed in every round, because the next one rebuilds the floor, which has to be the
        // user's own again by then.
        ASSERT_TRUE(m_pCore->ActivatePolygonEditor(false, false, -1, nullptr));
    }
}

TEST_F(PolygonEditor, APolylineFinishedWithTwoPointsClosesTheEditorAndIsWrittenBack)
{
    AddShape(HM_PT_POLYLINE, {});
    ASSERT_TRUE(Open());
    EXPECT_EQ(m_pEditor->MinPolyVertexCount(), 2);
    Press(10, 10);
    Move(60, 30);
    Press(60, 30);
    m_pEditor->OnDblClick(60, 30);
    // A finished polygon stays open in StateEditing for reshaping; this two-point line closes the
    // editor at once and is kept without a separate accept command.
    EXPECT_FALSE(m_pEditor->IsActive());
    ASSERT_EQ(Edited()->m_Polygon.m_Points.size(), 2u);
    EXPECT_DOUBLE_EQ(Edited()->m_dPosX, 10.0);
    EXPECT_DOUBLE_EQ(Edited()->m_dWidth, 50.0);
}

TEST_F(PolygonEditor, ShapesAFileMayCarryAreRepairedOrRefusedWithoutACrash)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // kept is the number of points after opening. Equal points all stay, 5 of 5. A point with NaN
    // in either coordinate goes, so 5 become 3, just enough for a polygon that can be edited.
    struct SCase
    {
        const char* what;
        std::vector<CHmDPoint> points;
        int state;
        size_t kept;
    } cases[] = {
        {"no points", {}, CHmPolygonEditor::StateWaiting, 0},
        {"one point", {{500, 500}}, CHmPolygonEditor::StateWaiting, 1},
        {"duplicates", {{0, 0}, {0, 0}, {1000, 0}, {1000, 1000}, {1000, 1000}}, CHmPolygonEditor::StateEditing, 5},
        {"NaN", {{0, 0}, {nan, 5}, {1000, 0}, {1000, nan}, {500, 1000}}, CHmPolygonEditor::StateEditing, 3},
    };
    for (const SCase& c : cases)
    {
        Floor()->m_Parts.clear();
        Floor()->m_nPartCount = 0;
        AddShape(HM_PT_POLYGON, c.points);
        const CHmString before = Text(Edited());
        ASSERT_TRUE(Open()) << c.what;
        EXPECT_EQ(m_pEditor->m_nState, c.state) << c.what;
        EXPECT_EQ(Points().size(), c.kept) << c.what;
        // Drawing and mirroring must also get through with no points or a single one; here it only
        // matters that they return.
        CHmRecordingDC dc;
        m_pEditor->OnDraw(&dc, 1.0, 0, 0);
        m_pEditor->OnMirror(true);
        // Closing succeeds even with too few points. Only the write-back is left out, so the
        // object must still have its old text.
        ASSERT_TRUE(m_pCore->ActivatePolygonEditor(false, false, -1, nullptr)) << c.what;
        const CHmPart* part = Edited();
        if (c.kept < 3)
            EXPECT_STREQ(Text(part).c_str(), before.c_str()) << c.what << ": too few points to write";
        for (const CHmDPoint& p : part->m_Polygon.m_Points)
            if (c.kept >= 3)
                EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << c.what;
        // The frame is worked out from the points, so a NaN that slipped through could spoil the
        // position and width as well.
        EXPECT_TRUE(std::isfinite(part->m_dPosX) && std::isfinite(part->m_dWidth)) << c.what;
    }

    // A huge outline opens, draws and goes back.
    std::vector<CHmDPoint> many;
    many.reserve(100000);
    for (int i = 0; i < 100000; ++i)
    {
        // The points lie on a circle that fills the frame, with neighbours only about 0.03 per
        // mille apart. Getting all 100000 back shows that close points are not merged.
        const double a = 2 * kPi * i / 100000;
        many.emplace_back(500 + 500 * std::cos(a), 500 + 500 * std::sin(a));
    }
    Floor()->m_Parts.clear();
    Floor()->m_nPartCount = 0;
    AddShape(HM_PT_POLYGON, many);
    ASSERT_TRUE(Open());
    EXPECT_EQ(m_pEditor->m_VertexHandles.m_Symbols.size(), 100000u);
    CHmRecordingDC dc;
    m_pEditor->OnDraw(&dc, 1.0, 0, 0);
    ASSERT_TRUE(m_pCore->ActivatePolygonEditor(false, false, -1, nullptr));
    EXPECT_EQ(Edited()->m_Polygon.m_Points.size(), 100000u);
}

TEST_F(PolygonEditor, ThePointDialogsAnswerMovesTheSelectedVertexAsOneStep)
{
    AddSquare();
    ASSERT_TRUE(Open());
    m_pEditor->m_nSelKind = CHmPolygonEditor::SelVertex;
    m_pEditor->m_nSelIndex = 1;
    m_pEditor->OnPopupPointProperties();  // the host's dialog is a no-op
    // Counted after the dialog was asked for, so only the answer itself can add the step.
    const int snapshots = m_pEditor->m_pUndoManager->GetSnapshotCount();
    const CHmPlanVertex answer(320.5, 40.25);
    m_pEditor->FinalizePointPropDlg(&answer, 999.0);
    // The vertex takes exactly the answer's coordinates; the 999 passed along with it has no
    // influence on them.
    EXPECT_EQ(Points()[1], CHmDPoint(320.5, 40.25));
    EXPECT_EQ(m_pEditor->m_pUndoManager->GetSnapshotCount(), snapshots + 1);
    // Handles sit on whole pixels: at zoom 1 without margins, 320.5 becomes 321.
    EXPECT_EQ(m_pEditor->m_VertexHandles.m_Symbols[1].m_Pos.x, 321);
    // A stale selection or a dialog answer that is not a number changes nothing.
    const CHmPlanVertex bad(std::numeric_limits<double>::quiet_NaN(), 1.0);
    // Each of the two calls has a single flaw: here the selection is valid but x is NaN, next the
    // answer is good but index 9 does not exist among four vertices.
    m_pEditor->FinalizePointPropDlg(&bad, 0.0);
    m_pEditor->m_nSelIndex = 9;
    m_pEditor->FinalizePointPropDlg(&answer, 0.0);
    EXPECT_EQ(m_pEditor->m_pUndoManager->GetSnapshotCount(), snapshots + 1);
}

TEST_F(PolygonEditor, ATemporaryObjectIsEditedByTheCoreAndCopiedBackOnlyWhenKept)
{
    for (bool keep : {true, false})
    {
        // Lives on the stack and has to outlast the session, because the editor keeps its address
        // and may write the result into it on closing.
        CHmPart area;
        area.m_nType = HM_PT_PAGEAREA;
        area.m_bUsed = true;
        area.m_dPosX = 10;
        area.m_dWidth = 100;
        ASSERT_TRUE(m_pCore->ActivatePolygonEditor(true, false, -1, &area));
        EXPECT_EQ(m_pEditor->m_nMode, CHmPolygonEditor::ModeTempObject);
        bool letCore = true;
        // False hands the press back to the core, whose own handles do the work in this mode.
        EXPECT_FALSE(m_pEditor->OnMouseDown(HmMouse_Left, 0, 5, 5, HmEvent_Mouse, letCore));
        EXPECT_EQ(static_cast<int>(m_pEditor->GetMouseCursor(0, 5, 5)), 1);
        EXPECT_FALSE(m_pEditor->IsMainToolbarButtonVisible(static_cast<EHmMainToolbarButtonCode>(HmCmd_FlipVertically)));
        Floor()->SafeGetPart(0)->m_dWidth = 250;  // what the core's handles did
        ASSERT_TRUE(m_pCore->ActivatePolygonEditor(false, !keep, -1, nullptr));
        EXPECT_DOUBLE_EQ(area.m_dWidth, keep ? 250.0 : 100.0) << keep;
        // area ends with this round, so its address must not stay behind in the editor.
        m_pEditor->m_pTempPart = nullptr;
    }
}

TEST_F(PolygonEditor, AnAcceptedPrintAreaBecomesTheProjectsCustomAreaAndTheObjectGoes)
{
    struct SCase
    {
        bool accepted;
        double width;
        bool areaOn;
    } cases[] = {{true, 120, true}, {true, 0, false}, {false, 120, false}};
    for (const SCase& c : cases)
    {
        // Emptied in every round, so that an area stored by an earlier case cannot pass for the
        // result of this one.
        m_pProject->m_sPrintSetup = CHmString();
        // Created with new because ReleaseTempPart takes it over; the test must not delete it.
        auto* area = new CHmPart();
        area->m_nType = HM_PT_PAGEAREA;
        area->m_dPosX = 10;
        area->m_dPosY = 20;
        area->m_dWidth = c.width;
        area->m_dHeight = 80;
        m_pEditor->m_pTempPart = area;
        m_pEditor->ReleaseTempPart(m_pProject, c.accepted);
        EXPECT_EQ(m_pEditor->m_pTempPart, nullptr);
        CHmPrintConfig config;
        config.LoadFromString(m_pProject->m_sPrintSetup);
        // An accepted area without width is stored but not switched on, so it takes both
        // acceptance and a real size to turn the print area on.
        EXPECT_EQ(config.m_bPrintArea, c.areaOn) << c.accepted << " " << c.width;
        if (c.accepted)
        {
            // The frame becomes edges: right is 10 plus the width, 130 in the first case, and
            // bottom is 20 + 80 = 100.
            EXPECT_DOUBLE_EQ(config.m_PrintArea.left, 10);
            EXPECT_DOUBLE_EQ(config.m_PrintArea.right, 10 + c.width);
            EXPECT_DOUBLE_EQ(config.m_PrintArea.bottom, 100);
        }
        else
            EXPECT_TRUE(m_pProject->m_sPrintSetup.IsEmpty());
    }
    m_pEditor->ReleaseTempPart(m_pProject, true);  // nothing to release
}

TEST_F(PolygonEditor, NudgingAVertexOnATouchScreenIsOneUndoStepPerVertex)
{
    AddSquare();
    ASSERT_TRUE(Open());
    m_pEditor->m_nSelKind = CHmPolygonEditor::SelVertex;
    m_pEditor->m_nSelIndex = 0;
    // With a mouse the arrows are swallowed and nothing moves.
    EXPECT_TRUE(m_pEditor->OnKeyArrowsPressed(HmKey_Right, 0));
    EXPECT_EQ(Points()[0], CHmDPoint(100, 50));

    m_Host.SetTouchOnlyDevice(true);
    const int snapshots = m_pEditor->m_pUndoManager->GetSnapshotCount();
    for (int i = 0; i < 5; ++i)
        m_pEditor->OnKeyArrowsPressed(HmKey_Right, 0);
    m_pEditor->OnKeyArrowsPressed(HmKey_Down, HM_KEY_SHIFT);
    // Five plain presses move the vertex by 1 each, from 100 to 105, and the single one with Shift
    // moves it by 5, from 50 to 55.
    EXPECT_EQ(Points()[0], CHmDPoint(105, 55));
    // Six presses in two directions on the same vertex still make one step, so the undo below
    // takes them all back.
    EXPECT_EQ(m_pEditor->m_pUndoManager->GetSnapshotCount(), snapshots + 1);
    m_pEditor->MakeUndo();
    EXPECT_EQ(Points()[0], CHmDPoint(100, 50));
}

TEST_F(PolygonEditor, LengthLabelsShowWhileDrawingAndDraggingButNotWhileEditing)
{
    AddSquare();
    ASSERT_TRUE(Open());
    // Draws into a new recording on each call, so counts do not add up. Only texts whose third
    // argument is 37 count, and the size is checked first to keep that index in range.
    auto labels = [this]() {
        CHmRecordingDC dc;
        m_pEditor->OnDraw(&dc, 1.0, 0, 0);
        int count = 0;
        for (const SHmDCCall& call : dc.m_vecCalls)
            if (call.name == "TextOut" && call.args.size() >= 3 && call.args[2] == 37)
                ++count;
        return count;
    };
    EXPECT_EQ(labels(), 0);
    m_Host.SetKeyDown(HmKey_LeftButton, true);
    // Vertex 2 is picked up here, and from now until the release the editor is in its dragging
    // state, in which the labels appear.
    Press(300, 150);
    Move(310, 160);
    // The two segments at the dragged vertex.
    EXPECT_EQ(labels(), 2);
    Release(310, 160);
    EXPECT_EQ(labels(), 0);
}

TEST_F(PolygonEditor, TheEndOfATouchDrawingKeepsEveryTappedPoint)
{
    AddShape(HM_PT_POLYGON, {});
    ASSERT_TRUE(Open());
    EXPECT_TRUE(m_pEditor->OnInterActionFinish(false)) << "nothing drawn yet: nothing starts";
    // The call is answered with true even though there was nothing to finish, so the state is what
    // shows that nothing happened.
    EXPECT_EQ(m_pEditor->m_nState, CHmPolygonEditor::StateWaiting);
    // Taps come without moves between them, so the last point is a real vertex and not one
    // following a pointer. Finishing must not drop it as it does after a mouse move.
    Press(10, 10, HmMouse_Left, HmEvent_Touch);
    Press(100, 10, HmMouse_Left, HmEvent_Touch);
    Press(100, 100, HmMouse_Left, HmEvent_Touch);
    EXPECT_TRUE(m_pEditor->OnInterActionFinish(false));
    EXPECT_EQ(m_pEditor->m_nState, CHmPolygonEditor::StateEditing);
    ASSERT_EQ(Points().size(), 3u);
    EXPECT_EQ(Points()[0], CHmDPoint(10, 10));
    EXPECT_EQ(Points()[1], CHmDPoint(100, 10));
    EXPECT_EQ(Points()[2], CHmDPoint(100, 100));
}
