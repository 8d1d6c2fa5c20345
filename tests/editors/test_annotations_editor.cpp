// The annotations editor: a drawn stroke keeps its shape with few points,
// short strokes and dots stay as drawn, the eraser takes whole strokes (one
// undo step per drag, never through the gap of an open stroke), and only the
// current floor's notes leave the editor.

#include "app/AppTestSupport.h"

#include <cmath>
#include <random>

#include "app/PlanInput.h"
#include "document/Floor.h"
#include "editors/AnnotationsEditor.h"
#include "foundation/CommandCodes.h"
#include "foundation/DPolygon.h"

namespace
{

// Points of the fitted stroke's curve, sampled finely.
std::vector<CHmDPoint> SampleCurve(const CHmDPolygon& stroke)
{
    std::vector<CHmDPoint> samples;
    // Control points are stored only for the curved segments, two for each, so this index moves on
    // only there. If segments 0 and 2 are curved and 1 is straight, segment 2 uses control points
    // 2 and 3, not 4 and 5.
    size_t pair = 0;
    for (size_t i = 0; i + 1 < stroke.m_Points.size(); ++i)
    {
        const CHmDPoint a = stroke.m_Points[i], b = stroke.m_Points[i + 1];
        // A straight segment takes its own ends as control points, which makes the cubic formula
        // below run along the straight line.
        CHmDPoint c0 = a, c1 = b;
        if (i < stroke.m_Bezier.size() && stroke.m_Bezier[i])
        {
            c0 = stroke.m_BezierControlPoints[pair];
            c1 = stroke.m_BezierControlPoints[pair + 1];
            pair += 2;
        }
        // Both ends are included, so a segment gives 51 samples and inner joints appear twice,
        // which does not matter to a nearest distance.
        for (int k = 0; k <= 50; ++k)
        {
            const double t = k / 50.0, u = 1 - t;
            samples.push_back(a * (u * u * u) + c0 * (3 * u * u * t) + c1 * (3 * u * t * t) + b * (t * t * t));
        }
    }
    return samples;
}

// Measures to the nearest sample, not to the line between samples, so the result can only be
// slightly too large. An empty curve gives 1e300 and fails an upper bound.
double DistanceTo(const std::vector<CHmDPoint>& curve, const CHmDPoint& p)
{
    double best = 1e300;
    for (const CHmDPoint& q : curve)
        best = std::min(best, std::hypot(q.x - p.x, q.y - p.y));
    return best;
}

class AnnotationsEditor : public AppCoreTest
{
protected:
    CHmAnnotationsEditor& Editor() { return *m_pCore->m_pAnnotationsEditor; }
    std::vector<CHmAnnotation::CHmAnnotItem>& Notes() { return Floor()->m_Annotations.m_Items; }

    // The button stays down at the host for the rest of the test; Stroke does not touch the key
    // state.
    void Start()
    {
        ASSERT_TRUE(m_pCore->ActivateAnnotationsEditor(true, false));
        m_Host.SetKeyDown(HmKey_LeftButton, true);
        m_Host.ClearRecords();
    }
    // Sends one press, a move for each further point and a release. The list must hold at least
    // one point, and a single point makes a click without moves. The release comes at (0, 0), so a
    // stroke that took its last point from the release would show a wrong count or shape.
    void Stroke(const std::vector<CHmDPoint>& points)
    {
        // Both flags start true, so the check after the press proves that the editor itself
        // cleared letCore.
        bool letCore = true, hover = true;
        Editor().OnMouseDown(static_cast<EHmMouseButton>(1), 0, points[0].x, points[0].y,
                             static_cast<EHmEventSource>(0), letCore);
        EXPECT_FALSE(letCore);
        for (size_t i = 1; i < points.size(); ++i)
            Editor().OnMouseMove(0, points[i].x, points[i].y, static_cast<EHmEventSource>(0), hover);
        Editor().OnMouseUp(static_cast<EHmMouseButton>(1), 0, 0, 0, static_cast<EHmEventSource>(0));
    }
    // Points lie 10 apart from x = 10, so five of them end at x = 50.
    static std::vector<CHmDPoint> Line(double y, int n)
    {
        std::vector<CHmDPoint> points;
        for (int i = 0; i < n; ++i)
            points.push_back(CHmDPoint(10 + 10 * i, y));
        return points;
    }
};

TEST_F(AnnotationsEditor, AJitteredStrokeIsThinnedAndFittedCloseToWhereItWasDrawn)
{
    // The fixed seed makes the jitter the same on every run with one standard library; the limits
    // below are bounds, not exact results.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> jitter(-0.5, 0.5);
    CHmDPolygon stroke;
    for (int i = 0; i < 200; ++i)
        stroke.m_Points.push_back(CHmDPoint(i * 1.5 + jitter(random), 80 + 40 * std::sin(i / 25.0) + jitter(random)));
    const std::vector<CHmDPoint> drawn = stroke.m_Points;
    CHmAnnotationsEditor::ApproximatePolyline(stroke, 1.0);
    ASSERT_GE(stroke.m_Points.size(), 2u);
    EXPECT_LT(stroke.m_Points.size(), 40u);
    // There is one flag per point, telling whether the segment starting there is curved. No
    // segment starts at the last point, so its flag is false, and two control points per segment
    // mean that all segments are curved: 10 points would have 18.
    ASSERT_EQ(stroke.m_Bezier.size(), stroke.m_Points.size());
    EXPECT_FALSE(stroke.m_Bezier.back());
    EXPECT_EQ(stroke.m_BezierControlPoints.size(), 2 * (stroke.m_Points.size() - 1));
    const std::vector<CHmDPoint> curve = SampleCurve(stroke);
    // Thinning keeps a point every 3 pixels; the fit stays within its bound.
    double worst = 0;
    for (const CHmDPoint& p : drawn)
        worst = std::max(worst, DistanceTo(curve, p));
    EXPECT_LT(worst, 3.0 + std::sqrt(5.0)) << "worst distance " << worst;
    EXPECT_EQ(stroke.m_Points.front(), drawn.front());
}

TEST_F(AnnotationsEditor, StrokesOfNoneOneOrFourPointsAreKeptAsTheyAreAndFiveAreFitted)
{
    CHmDPolygon empty;
    CHmAnnotationsEditor::ApproximatePolyline(empty, 1.0);
    EXPECT_TRUE(empty.m_Points.empty());
    CHmDPolygon dot;
    dot.m_Points.push_back(CHmDPoint(5, 5));
    CHmAnnotationsEditor::ApproximatePolyline(dot, 1.0);
    ASSERT_EQ(dot.m_Points.size(), 1u);

    Start();
    Stroke({CHmDPoint(40, 40)});  // a click: a dot
    Stroke(Line(100, 4));
    Stroke(Line(200, 5));
    ASSERT_EQ(Notes().size(), 3u);
    EXPECT_EQ(Notes()[0].m_Stroke.m_Points.size(), 1u);
    EXPECT_EQ(Notes()[1].m_Stroke.m_Points.size(), 4u);
    EXPECT_TRUE(Notes()[1].m_Stroke.m_BezierControlPoints.empty());
    EXPECT_FALSE(Notes()[2].m_Stroke.m_BezierControlPoints.empty());
    EXPECT_EQ(Notes()[0].m_nColor, 255u);
}

TEST_F(AnnotationsEditor, OneEraserDragRemovesEveryStrokeItCrossesAsOneUndoStepButNotThroughAnOpenGap)
{
    Start();
    Stroke(Line(100, 5));
    Stroke(Line(150, 5));
    Stroke({CHmDPoint(300, 300)});  // a dot
    // A U shape whose ends lie apart: the gap between them is no line.
    Stroke({CHmDPoint(400, 100), CHmDPoint(400, 200), CHmDPoint(500, 200), CHmDPoint(500, 100)});
    ASSERT_EQ(Notes().size(), 4u);
    ASSERT_TRUE(Editor().OnMainToolbarButtonAction(HmCmd_Eraser));
    // The drag stays at x = 450 between y = 100 and 102. Only a line closing the U from (500, 100)
    // to (400, 100) would touch it; the real bottom edge lies at y = 200.
    Stroke({CHmDPoint(450, 100), CHmDPoint(450, 102)});
    EXPECT_EQ(Notes().size(), 4u) << "the gap of the open stroke";
    const int before = static_cast<int>(Notes().size());
    // One drag passes within 1 unit of the line at y = 100, goes through the one at y = 150 and
    // ends 1 unit from the dot, so only the U is left. A single undo must bring all three back.
    Stroke({CHmDPoint(30, 101), CHmDPoint(30, 149), CHmDPoint(300, 301)});
    EXPECT_EQ(Notes().size(), 1u);
    Editor().MakeUndo();
    EXPECT_EQ(static_cast<int>(Notes().size()), before);
}

TEST_F(AnnotationsEditor, OnlyTheCurrentFloorsNotesLeaveTheEditorAndEscapeAsksBeforeDiscarding)
{
    m_pProject->m_dWidth = 500;
    Start();
    Stroke(Line(100, 3));
    m_pProject->m_dWidth = 900;  // not the editor's to change
    // Enter with flag 2 accepts. The note stays, but the width set to 900 during the session goes
    // back to the 500 of the activation.
    Editor().OnKeyDown(HmKey_Enter, 2);
    EXPECT_FALSE(Editor().IsActive());
    EXPECT_EQ(Notes().size(), 1u);
    EXPECT_EQ(m_pProject->m_dWidth, 500);
    EXPECT_TRUE(m_pProject->IsModified());

    Start();
    ASSERT_TRUE(Editor().OnMainToolbarButtonAction(HmCmd_ClearAnnotations));
    EXPECT_TRUE(Notes().empty());
    // The answer is queued before the key, because the question is asked while Escape is handled.
    // No keeps the editor open; Yes closes it and brings back the note accepted in the first
    // session.
    m_Host.QueueMsgBoxAnswer(HM_MSG_NO);
    Editor().OnKeyDown(HmKey_Escape, 0);
    EXPECT_TRUE(Editor().IsActive());
    m_Host.QueueMsgBoxAnswer(HM_MSG_YES);
    Editor().OnKeyDown(HmKey_Escape, 0);
    EXPECT_FALSE(Editor().IsActive());
    EXPECT_EQ(Notes().size(), 1u);
}

TEST_F(AnnotationsEditor, TheHighlighterIsWideInPlanUnitsAndThePenStaysThreePixels)
{
    Start();
    ASSERT_TRUE(Editor().OnMainToolbarButtonAction(HmCmd_Highlighter));
    Stroke(Line(100, 2));
    ASSERT_TRUE(Editor().OnMainToolbarButtonAction(HmCmd_PenBlue));
    Stroke(Line(200, 2));
    ASSERT_EQ(Notes().size(), 2u);
    EXPECT_TRUE(Notes()[0].m_bZoom);
    // The highlighter's 15 is divided by the base zoom to give plan units: at a base zoom of 2 the
    // stored width is 7.5. The pen's width is stored as 3 whatever the zoom, with m_bZoom false.
    EXPECT_DOUBLE_EQ(Notes()[0].m_dWidth, 15.0 / m_pProject->m_dBaseZoom);
    EXPECT_EQ(Notes()[0].m_nAlpha, 128);
    EXPECT_FALSE(Notes()[1].m_bZoom);
    EXPECT_EQ(Notes()[1].m_dWidth, 3.0);
    EXPECT_EQ(Notes()[1].m_nColor, 16711680u);
    for (const int code : {HmCmd_AcceptAndClose, HmCmd_DiscardAndClose, HmCmd_Eraser})
        EXPECT_TRUE(Editor().IsMainToolbarButtonVisible(static_cast<EHmMainToolbarButtonCode>(code)));
    EXPECT_FALSE(Editor().IsMainToolbarButtonVisible(HmCmd_ZoomIn));
}

} // namespace
