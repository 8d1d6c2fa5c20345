// The finger gesture recogniser on touches sent through the toolkit: when
// two fingers start a pan, when they start a pinch, when the recogniser
// waits, and what the framework's gesture reports from start to end.

#include <gtest/gtest.h>

#include <QGestureEvent>
#include <QPinchGesture>
#include <QPointingDevice>
#include <QTest>
#include <QWidget>

#include <memory>
#include <vector>

#include "widgets/TouchGestures.h"

namespace
{
// Sends synthetic finger touches through QTest and checks what the gesture classes make of them.
// One probe widget hands its touch events straight to a recogniser it owns and keeps the results,
// so a case can look at the state after a single event. A second probe grabs the registered
// gesture and records what Qt's gesture manager delivers, from start to finish. The plan view
// cases skip touches and pass a filled-in gesture to the render area. The touch cases share one
// device, created on first use, and a touch statement sends its event when the statement ends.
QPointingDevice* TouchScreen()
{
    static QPointingDevice* device = QTest::createTouchDevice();
    return device;
}

// Feeds every touch event it receives to a recogniser of its own.
template <class Recognizer = CHmPanPinchGestureRecognizer>
class CHmRecognizerProbe : public QWidget
{
public:
    CHmRecognizerProbe()
    {
        // Without this attribute Qt does not deliver raw touch events to the widget.
        setAttribute(Qt::WA_AcceptTouchEvents);
        resize(600, 400);
        show();
    }
    // Declared ahead of m_pGesture, whose initialiser calls create on it; the gesture is therefore
    // also destroyed first.
    Recognizer m_Recognizer;
    std::unique_ptr<QGesture> m_pGesture{m_Recognizer.create(nullptr)};
    std::vector<QGestureRecognizer::Result> m_Results;
    // The cast holds for a recogniser that creates a CHmPanPinchGesture. The cases with the
    // pan-only and pinch-only recognisers cast m_pGesture to their own gesture type instead.
    CHmPanPinchGesture& Gesture() { return static_cast<CHmPanPinchGesture&>(*m_pGesture); }
    QGestureRecognizer::Result Last() const
    {
        // Ignore stands for "no touch event yet", so a lost event fails the expectation instead of
        // reading the back of an empty vector.
        return m_Results.empty() ? QGestureRecognizer::Ignore : m_Results.back();
    }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::TouchBegin || e->type() == QEvent::TouchUpdate || e->type() == QEvent::TouchEnd)
        {
            // The mask strips hint bits such as ConsumeEventHint, so that a result compares
            // directly with MayBeGesture or TriggerGesture.
            m_Results.push_back(m_Recognizer.recognize(m_pGesture.get(), this, e) &
                                QGestureRecognizer::ResultState_Mask);
            // Accepting TouchBegin makes this widget the receiver of the rest of the sequence; if
            // it were ignored, the moves would not arrive here.
            e->accept();
            return true;
        }
        return QWidget::event(e);
    }
};

// One press of two fingers at from0 and from1 and one move to to0 and to1, with the result and the
// recogniser's mode expected after the move.
struct SHmTwoFingerCase
{
    const char* name;
    QPoint from0, from1, to0, to1;
    QGestureRecognizer::Result expected;
    CHmPanPinchGestureRecognizer::EMode mode;
};
} // namespace

TEST(PanPinchRecognizer, TwoFingersDecideBetweenPanPinchAndWaiting)
{
    using R = QGestureRecognizer;
    using M = CHmPanPinchGestureRecognizer;
    // A pan needs both fingers to go far enough in about the same direction, a pinch needs their
    // distance to change by more than 40 pixels. In the first row the distance goes from 100 to
    // 105, so it is no pinch. Moving together from 100 to 59 is a change of 41 and counts like
    // moving apart. In the last row the paths are 90 degrees apart and the distance grows from
    // about 141 to 144, so neither rule applies.
    const SHmTwoFingerCase cases[] = {
        {"20 and 25 px the same way pan",
         {100, 100},
         {200, 100},
         {120, 100},
         {225, 100},
         R::TriggerGesture,
         M::ePanning},
        {"10 and 20 px wait", {100, 100}, {200, 100}, {110, 100}, {220, 100}, R::MayBeGesture, M::eUndecided},
        {"apart by 41 px pinch", {100, 100}, {200, 100}, {100, 100}, {241, 100}, R::TriggerGesture, M::ePinching},
        {"apart by 40 px wait", {100, 100}, {200, 100}, {100, 100}, {240, 100}, R::MayBeGesture, M::eUndecided},
        {"together by 41 px pinch", {100, 100}, {200, 100}, {141, 100}, {200, 100}, R::TriggerGesture, M::ePinching},
        // 351.5 and 8.5 degrees lie 17 degrees apart across the 0/360 line.
        {"left, a little up and down, pans",
         {100, 100},
         {200, 100},
         {80, 97},
         {180, 103},
         R::TriggerGesture,
         M::ePanning},
        {"right and down pull apart in direction",
         {100, 100},
         {200, 200},
         {120, 100},
         {200, 220},
         R::MayBeGesture,
         M::eUndecided},
    };
    for (const SHmTwoFingerCase& c : cases)
    {
        CHmRecognizerProbe<> probe;
        // Both presses belong to one statement and so to one event; with the move below that makes
        // exactly two results.
        QTest::touchEvent(&probe, TouchScreen()).press(0, c.from0).press(1, c.from1);
        QTest::touchEvent(&probe, TouchScreen()).move(0, c.to0).move(1, c.to1);
        ASSERT_EQ(probe.m_Results.size(), 2u) << c.name;
        EXPECT_EQ(probe.m_Results[0], R::MayBeGesture) << c.name;
        EXPECT_EQ(probe.m_Results[1], c.expected) << c.name;
        EXPECT_EQ(probe.m_Recognizer.GetMode(), c.mode) << c.name;
        EXPECT_EQ(probe.Gesture().m_nTouchCount, 2) << c.name;
        // The touch device outlives the probe, so both fingers are lifted before the next case
        // presses the same ids again.
        QTest::touchEvent(&probe, TouchScreen()).release(0, c.to0).release(1, c.to1);
    }
}

TEST(PanPinchRecognizer, APanReportsTheFirstFingersPathAndItsPressAsHotSpot)
{
    CHmRecognizerProbe<> probe;
    QTest::touchEvent(&probe, TouchScreen()).press(0, QPoint(100, 100)).press(1, QPoint(200, 100));
    QTest::touchEvent(&probe, TouchScreen()).move(0, QPoint(120, 100)).move(1, QPoint(225, 100));
    CHmPanPinchGesture& gesture = probe.Gesture();
    EXPECT_EQ(gesture.m_nKind, CHmPanPinchGesture::ePan);
    // The first report starts at the press, so the 20 pixels spent on recognising the pan are not
    // lost. The second finger's 25 pixels do not enter the path.
    EXPECT_EQ(gesture.m_ptPrevious, QPointF(100, 100));
    EXPECT_EQ(gesture.m_ptCurrent, QPointF(120, 100));
    EXPECT_EQ(gesture.hotSpot(), QPointF(probe.mapToGlobal(QPoint(100, 100))));
    // Once panning, each update reports the step since the last one.
    QTest::touchEvent(&probe, TouchScreen()).move(0, QPoint(130, 110)).move(1, QPoint(235, 110));
    EXPECT_EQ(probe.m_Results.back(), QGestureRecognizer::TriggerGesture);
    EXPECT_EQ(gesture.m_ptPrevious, QPointF(120, 100));
    EXPECT_EQ(gesture.m_ptCurrent, QPointF(130, 110));
}

TEST(PanPinchRecognizer, APinchReportsTheDistanceRatioAndTheStartMidpoint)
{
    CHmRecognizerProbe<> probe;
    QTest::touchEvent(&probe, TouchScreen()).press(0, QPoint(100, 100)).press(1, QPoint(200, 100));
    QTest::touchEvent(&probe, TouchScreen()).move(0, QPoint(100, 100)).move(1, QPoint(250, 100));
    CHmPanPinchGesture& gesture = probe.Gesture();
    EXPECT_EQ(gesture.m_nKind, CHmPanPinchGesture::eZoom);
    // The fingers are 100 pixels apart at the press and 150 after the move, hence 1.5.
    EXPECT_DOUBLE_EQ(gesture.m_dScaleFactor, 1.5);
    EXPECT_EQ(gesture.m_ptCentre, QPointF(175, 100));
    QTest::touchEvent(&probe, TouchScreen()).move(0, QPoint(100, 100)).move(1, QPoint(175, 100));
    // The factor is relative to the previous update, not to the press: 75 / 150 is 0.5, while 75 /
    // 100 would be 0.75. A receiver has to multiply the factors up.
    EXPECT_DOUBLE_EQ(gesture.m_dScaleFactor, 0.5);
    // The centre stays at the midpoint found when the pinch was recognised, (100 + 250) / 2 = 175.
    // The fingers' present midpoint would be 137.5.
    EXPECT_EQ(gesture.m_ptCentre, QPointF(175, 100));
}

TEST(PanPinchRecognizer, OneFingerPansOnceItMovedMoreThan15Pixels)
{
    CHmRecognizerProbe<> probe;
    QTest::touchEvent(&probe, TouchScreen()).press(0, QPoint(100, 100));
    QTest::touchEvent(&probe, TouchScreen()).move(0, QPoint(115, 100));
    EXPECT_EQ(probe.m_Results.back(), QGestureRecognizer::MayBeGesture);
    // 16 pixels straight down from the press, so the vertical way counts as well as the horizontal
    // one.
    QTest::touchEvent(&probe, TouchScreen()).move(0, QPoint(100, 116));
    EXPECT_EQ(probe.m_Results.back(), QGestureRecognizer::TriggerGesture);
    EXPECT_EQ(probe.Gesture().m_nTouchCount, 1);
}

TEST(PanPinchRecognizer, ThePanOnlyAndPinchOnlyRecognizersStartPastTheirThresholds)
{
    {
        CHmRecognizerProbe<CHmPanGestureRecognizer> pan;
        QTest::touchEvent(&pan, TouchScreen()).press(0, QPoint(100, 100));
        // A way of 6 and 8 is 10 pixels long and still waits; one more pixel down makes it about
        // 10.8 and starts the pan.
        QTest::touchEvent(&pan, TouchScreen()).move(0, QPoint(106, 108));
        EXPECT_EQ(pan.Last(), QGestureRecognizer::MayBeGesture);
        QTest::touchEvent(&pan, TouchScreen()).move(0, QPoint(106, 109));
        EXPECT_EQ(pan.Last(), QGestureRecognizer::TriggerGesture);
        // The offset covers the whole way from the press, including the part that was made while
        // waiting.
        EXPECT_EQ(static_cast<CHmPanGesture&>(*pan.m_pGesture).offset(), QPointF(6, 9));
        EXPECT_EQ(static_cast<CHmPanGesture&>(*pan.m_pGesture).numTouches(), 1);
    }
    {
        CHmRecognizerProbe<CHmPinchGestureRecognizer> pinch;
        QTest::touchEvent(&pinch, TouchScreen()).press(0, QPoint(100, 100)).press(1, QPoint(200, 100));
        QTest::touchEvent(&pinch, TouchScreen()).move(0, QPoint(100, 100)).move(1, QPoint(229, 100));
        // The distance has grown from 100 to 129, one pixel short of the 30 that start this pinch.
        EXPECT_EQ(pinch.Last(), QGestureRecognizer::MayBeGesture);
        QTest::touchEvent(&pinch, TouchScreen()).move(0, QPoint(100, 100)).move(1, QPoint(230, 100));
        EXPECT_EQ(pinch.Last(), QGestureRecognizer::TriggerGesture);
        // The factor compares with the previous event even though that one only waited, so it is
        // 130 / 129 and not 130 / 100.
        EXPECT_DOUBLE_EQ(static_cast<QPinchGesture&>(*pinch.m_pGesture).scaleFactor(), 130.0 / 129.0);
    }
}

namespace
{
// Takes the registered gesture through the toolkit's gesture framework.
class CHmGestureProbe : public QWidget
{
public:
    // Values copied out of the gesture at delivery, because later events change the same object.
    struct SSeen
    {
        Qt::GestureState state;
        int kind;
        QPointF step;
        double scale;
    };
    CHmGestureProbe()
    {
        setAttribute(Qt::WA_AcceptTouchEvents);
        grabGesture(CHmPanPinchGestureRecognizer::RegisteredType());
        resize(600, 400);
        show();
    }
    std::vector<SSeen> m_Seen;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::Gesture)
        {
            auto* gestures = static_cast<QGestureEvent*>(e);
            if (auto* g = qobject_cast<CHmPanPinchGesture*>(
                    gestures->gesture(CHmPanPinchGestureRecognizer::RegisteredType())))
                m_Seen.push_back({g->state(), g->m_nKind, g->m_ptCurrent - g->m_ptPrevious, g->m_dScaleFactor});
            gestures->accept();
            return true;
        }
        // The gesture manager needs the moves that follow, and these come only if the begin was
        // accepted.
        if (e->type() == QEvent::TouchBegin)
        {
            e->accept();
            return true;
        }
        return QWidget::event(e);
    }
};
} // namespace

TEST(PanPinchRecognizer, APanEndsWithoutMovementAndAPinchEndsWithFactorOne)
{
    {
        CHmGestureProbe probe;
        QTest::touchEvent(&probe, TouchScreen()).press(0, QPoint(100, 100));
        QTest::touchEvent(&probe, TouchScreen()).move(0, QPoint(130, 100));
        QTest::touchEvent(&probe, TouchScreen()).move(0, QPoint(140, 100));
        QTest::touchEvent(&probe, TouchScreen()).release(0, QPoint(140, 100));
        // The press alone reports nothing. The first move, 30 pixels, is past the one-finger
        // threshold of 15 and starts the pan.
        ASSERT_EQ(probe.m_Seen.size(), 3u);
        EXPECT_EQ(probe.m_Seen[0].state, Qt::GestureStarted);
        EXPECT_EQ(probe.m_Seen[0].step, QPointF(30, 0));
        EXPECT_EQ(probe.m_Seen[1].state, Qt::GestureUpdated);
        EXPECT_EQ(probe.m_Seen[1].step, QPointF(10, 0));
        EXPECT_EQ(probe.m_Seen[2].state, Qt::GestureFinished);
        EXPECT_EQ(probe.m_Seen[2].kind, CHmPanPinchGesture::ePan);
        // The closing report repeats the position, so a receiver that adds up the steps does not
        // apply the last 10 pixels twice.
        EXPECT_EQ(probe.m_Seen[2].step, QPointF(0, 0));
    }
    {
        CHmGestureProbe probe;
        QTest::touchEvent(&probe, TouchScreen()).press(0, QPoint(100, 100)).press(1, QPoint(200, 100));
        QTest::touchEvent(&probe, TouchScreen()).move(0, QPoint(100, 100)).move(1, QPoint(300, 100));
        QTest::touchEvent(&probe, TouchScreen()).release(0, QPoint(100, 100)).release(1, QPoint(300, 100));
        ASSERT_EQ(probe.m_Seen.size(), 2u);
        EXPECT_EQ(probe.m_Seen[0].state, Qt::GestureStarted);
        EXPECT_DOUBLE_EQ(probe.m_Seen[0].scale, 2.0);
        EXPECT_EQ(probe.m_Seen[1].state, Qt::GestureFinished);
        EXPECT_EQ(probe.m_Seen[1].kind, CHmPanPinchGesture::eZoom);
        // The closing factor is 1 for the same reason: multiplying it in leaves the zoom at 2.0.
        EXPECT_DOUBLE_EQ(probe.m_Seen[1].scale, 1.0);
    }
}

// ---- The plan view ------------------------------------------------------------------

#include "mainwindow/MainRenderArea.h"
#include "mainwindow/MainWindowTestSupport.h"

TEST(PlanViewGestures, APanTheCoreLeavesAloneScrollsAQuarterForTwoFingersAndAnEighthForThree)
{
    // The finger moves 40 pixels: one finger scrolls by all of it, two by 40 / 4 = 10, three by 40
    // / 8 = 5. A new window for each count keeps one scroll from shifting the next.
    for (const auto& [fingers, expected] : {std::pair{1, 40}, std::pair{2, 10}, std::pair{3, 5}})
    {
        CHmWindowUnderTest window;
        window->resize(900, 600);
        window->show();
        // The plan has to outgrow the view first; the assertion on the scroll bar confirms that
        // there is something to scroll.
        for (int i = 0; i < 4; ++i)
            window->ZoomIn();
        CHmMainRenderArea* view = window->GetRenderArea();
        ASSERT_TRUE(window->IsPlanScrollBarVisible(true));
        window->SetViewOrigin(QPoint(-300, -300));
        const QPoint before = window->GetViewOrigin();
        // The empty sheet beyond the house, near the view's corner.
        CHmPanPinchGesture gesture;
        gesture.m_nKind = CHmPanPinchGesture::ePan;
        gesture.m_nTouchCount = fingers;
        gesture.setHotSpot(QPointF(view->mapToGlobal(QPoint(5, 5))));
        // The start carries no movement. The origin is compared after the update, whose step is 45
        // - 5 = 40 pixels.
        gesture.m_ptPrevious = gesture.m_ptCurrent = QPointF(5, 5);
        view->ApplyPanPinchGesture(gesture, Qt::GestureStarted);
        EXPECT_TRUE(view->IsTouchPanning());
        gesture.m_ptCurrent = QPointF(45, 5);
        view->ApplyPanPinchGesture(gesture, Qt::GestureUpdated);
        EXPECT_EQ(window->GetViewOrigin() - before, QPoint(expected, 0)) << fingers;
        view->ApplyPanPinchGesture(gesture, Qt::GestureFinished);
        EXPECT_FALSE(view->IsTouchPanning());
    }
}

TEST(PlanViewGestures, APinchZoomsByItsFactorUntilItEnds)
{
    CHmWindowUnderTest window;
    CHmMainRenderArea* view = window->GetRenderArea();
    const double zoom = window.Core()->m_dZoom;
    CHmPanPinchGesture gesture;
    gesture.m_nKind = CHmPanPinchGesture::eZoom;
    gesture.m_dScaleFactor = 1.5;
    view->ApplyPanPinchGesture(gesture, Qt::GestureUpdated);
    EXPECT_NEAR(window.Core()->m_dZoom, 1.5 * zoom, 1e-9);
    // The gesture still holds 1.5 here, so an end that applied the factor would give 2.25 times
    // the zoom.
    view->ApplyPanPinchGesture(gesture, Qt::GestureFinished);
    EXPECT_NEAR(window.Core()->m_dZoom, 1.5 * zoom, 1e-9);
}

TEST(PanPinchRecognizer, LiftingOneOfTwoPinchingFingersEndsThePinchAndTheOtherMayPanAfter)
{
    CHmGestureProbe probe;
    QTest::touchEvent(&probe, TouchScreen()).press(0, QPoint(100, 100)).press(1, QPoint(200, 100));
    QTest::touchEvent(&probe, TouchScreen()).move(0, QPoint(100, 100)).move(1, QPoint(260, 100));
    // Finger 0 stays down, so Qt sends an update with one point released and not the end of the
    // sequence.
    QTest::touchEvent(&probe, TouchScreen()).move(0, QPoint(100, 100)).release(1, QPoint(260, 100));
    QTest::touchEvent(&probe, TouchScreen()).move(0, QPoint(100, 110));
    // The number of updates between start and finish is left open; just the first and the last
    // report are checked, and the count is taken afterwards.
    ASSERT_GE(probe.m_Seen.size(), 2u);
    EXPECT_EQ(probe.m_Seen.front().state, Qt::GestureStarted);
    EXPECT_EQ(probe.m_Seen.front().kind, CHmPanPinchGesture::eZoom);
    // Finger 0 is now 10 pixels from its press, under the one-finger threshold, so the last report
    // is still the pinch's end.
    EXPECT_EQ(probe.m_Seen.back().state, Qt::GestureFinished);
    const size_t pinchReports = probe.m_Seen.size();
    // The remaining finger, 50 pixels from where it touched down, pans.
    QTest::touchEvent(&probe, TouchScreen()).move(0, QPoint(100, 150));
    ASSERT_EQ(probe.m_Seen.size(), pinchReports + 1);
    EXPECT_EQ(probe.m_Seen.back().state, Qt::GestureStarted);
    EXPECT_EQ(probe.m_Seen.back().kind, CHmPanPinchGesture::ePan);
    QTest::touchEvent(&probe, TouchScreen()).release(0, QPoint(100, 150));
}
