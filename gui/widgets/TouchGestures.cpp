/*
 * Turns the touch stream into pan and pinch gestures for Qt's gesture framework, which asks a
 * recogniser for a gesture object, feeds it events through recognize() and resets it when a
 * gesture has ended. Each recogniser first drops events delivered twice, then waits until the
 * fingers have moved far enough from where they touched down, and from then on reports steps
 * measured against the previous update. Progress lives partly in the gesture's state and partly in
 * members of the recogniser, so the two must be reset together.
 */
#include "widgets/TouchGestures.h"

#include <QCoreApplication>
#include <QLineF>
#include <QPinchGesture>
#include <QPointer>
#include <QTouchEvent>

#include <algorithm>
#include <cmath>

namespace
{
bool IsTouch(const QEvent* event)
{
    const QEvent::Type type = event->type();
    return type == QEvent::TouchBegin || type == QEvent::TouchUpdate || type == QEvent::TouchEnd;
}

} // namespace

bool CHmTouchRepeatFilter::IsRepeat(const QEvent* event)
{
    if (!IsTouch(event))
        return false;
    const auto* touch = static_cast<const QTouchEvent*>(event);
    SKey key{static_cast<int>(event->type()), touch->timestamp(), static_cast<int>(touch->points().size()), {}, {}};
    // An event without points keeps the default (0, 0) positions in its key, so two such events
    // are told apart by type and timestamp alone.
    if (!touch->points().isEmpty())
    {
        key.first = touch->points().first().globalPosition();
        key.last = touch->points().last().globalPosition();
    }
    // The timestamp alone is not enough, so type, finger count and the screen positions of the
    // first and last finger must match too. Screen positions do not depend on which widget or
    // window the event was delivered to.
    const bool repeat = m_bHaveLast && key.type == m_Last.type && key.timestamp == m_Last.timestamp &&
                        key.count == m_Last.count && key.first == m_Last.first && key.last == m_Last.last;
    // Stored for repeats as well, which changes nothing as the keys are equal. Events that are not
    // touches returned earlier and leave the last key alone.
    m_Last = key;
    m_bHaveLast = true;
    return repeat;
}

namespace
{
double Distance(const QPointF& a, const QPointF& b)
{
    return QLineF(a, b).length();
}

// A ratio of two finger distances; fingers that lay on one spot give no
// factor rather than an infinite one.
double DistanceRatio(double now, double before)
{
    return before > 0.0 ? now / before : 1.0;
}
} // namespace

// ---- CHmPanPinchGestureRecognizer ----------------------------------------------

QGesture* CHmPanPinchGestureRecognizer::create(QObject* /*target*/)
{
    return new CHmPanPinchGesture();
}

void CHmPanPinchGestureRecognizer::reset(QGesture* gesture)
{
    // The mode belongs to the recogniser and not to the gesture object. If it survived a finished
    // pan, the next touch would continue as a pan without passing the start tests in Decide().
    m_nMode = eUndecided;
    QGestureRecognizer::reset(gesture);
}

Qt::GestureType CHmPanPinchGestureRecognizer::RegisteredType()
{
    // The gesture framework lives with the application: a new application
    // (tests make one after another) needs its own registration.
    static QPointer<QCoreApplication> s_app;
    static Qt::GestureType s_type = Qt::CustomGesture;
    // The QPointer becomes null when its application is destroyed, so a later application is
    // recognised as new even if it is created at the same address.
    if (!s_app || s_app != QCoreApplication::instance())
    {
        s_app = QCoreApplication::instance();
        s_type = QGestureRecognizer::registerRecognizer(new CHmPanPinchGestureRecognizer());
    }
    return s_type;
}

QGestureRecognizer::Result CHmPanPinchGestureRecognizer::recognize(QGesture* state, QObject* /*watched*/, QEvent* event)
{
    auto* gesture = static_cast<CHmPanPinchGesture*>(state);
    if (m_Repeats.IsRepeat(event))
        return Ignore;
    if (event->type() == QEvent::TouchBegin)
        return MayBeGesture;
    if (!IsTouch(event))
        return Ignore;
    if (event->type() == QEvent::TouchEnd)
    {
        // The fingers left before any movement was large enough, so nothing was triggered and
        // there is nothing to finish.
        if (gesture->state() == Qt::NoGesture)
            return CancelGesture;
        switch (m_nMode)
        {
        case ePanning:
            // The last report moves nothing: the finger left where the
            // previous update put it.
            gesture->m_nKind = CHmPanPinchGesture::ePan;
            gesture->m_ptCurrent = gesture->m_ptPrevious;
            return FinishGesture;
        case ePinching:
            gesture->m_nKind = CHmPanPinchGesture::eZoom;
            // A factor of 1 is neutral: a receiver that multiplies its zoom by it on the finishing
            // event keeps the zoom it has.
            gesture->m_dScaleFactor = 1.0;
            return FinishGesture;
        default:
            return CancelGesture;
        }
    }

    const auto* touch = static_cast<const QTouchEvent*>(event);
    const QList<QEventPoint>& points = touch->points();
    gesture->m_nTouchCount = static_cast<int>(points.size());
    switch (m_nMode)
    {
    case eUndecided:
        return Decide(gesture, touch);
    case ePanning:
        // The first finger alone steers the pan; further fingers show up just in the touch count.
        gesture->m_ptPrevious = points.first().lastPosition();
        gesture->m_ptCurrent = points.first().position();
        gesture->m_nKind = CHmPanPinchGesture::ePan;
        return TriggerGesture;
    case ePinching:
        if (points.size() == 2)
        {
            // The factor is relative to the previous update, not to the start: fingers that go
            // from 160 to 200 pixels apart give 1.25. A receiver has to multiply the factors up.
            gesture->m_dScaleFactor =
                DistanceRatio(Distance(points[0].globalPosition(), points[1].globalPosition()),
                              Distance(points[0].globalLastPosition(), points[1].globalLastPosition()));
            gesture->m_nKind = CHmPanPinchGesture::eZoom;
            return TriggerGesture;
        }
        // A finger more or less ends the pinch; the next updates decide anew.
        m_nMode = eUndecided;
        return gesture->state() != Qt::NoGesture ? FinishGesture : MayBeGesture;
    }
    return MayBeGesture;
}

QGestureRecognizer::Result CHmPanPinchGestureRecognizer::Decide(CHmPanPinchGesture* gesture, const QTouchEvent* touch)
{
    const QList<QEventPoint>& points = touch->points();
    if (points.size() == 2)
    {
        const double now = Distance(points[0].position(), points[1].position());
        const double atPress = Distance(points[0].globalPressPosition(), points[1].globalPressPosition());
        // Fingers that touched down 100 pixels apart must be more than 140 or less than 60 apart.
        // At 145 the pinch starts, and if the previous update had them at 116, the first factor is
        // 145 / 116 = 1.25.
        if (std::abs(now - atPress) > kPinchStartPx)
        {
            m_nMode = ePinching;
            gesture->m_ptCentre = (points[0].position() + points[1].position()) / 2.0;
            gesture->m_dScaleFactor =
                DistanceRatio(now, Distance(points[0].globalLastPosition(), points[1].globalLastPosition()));
            gesture->m_nKind = CHmPanPinchGesture::eZoom;
            return TriggerGesture;
        }
    }
    if (points.isEmpty())
        return MayBeGesture;

    // No pinch was found, so the finger paths since touch-down are compared. The first finger
    // gives the reference direction, and the lengths are reduced to the longest and the shortest.
    double reference = 0.0;
    double longest = 0.0;
    double shortest = 0.0;
    bool together = true;
    for (qsizetype i = 0; i < points.size(); ++i)
    {
        // The line runs from the current position back to the press, so its angle is opposite to
        // the movement. That does not matter here, because angles are only compared with each
        // other.
        const QLineF path(points[i].position(), points[i].pressPosition());
        const double length = path.length();
        if (i == 0)
        {
            reference = path.angle();
            longest = shortest = length;
            continue;
        }
        longest = std::max(longest, length);
        shortest = std::min(shortest, length);
        // Brings the difference into -180 to 180 degrees, so directions on both sides of zero
        // count as close: 350 and 10 differ by 340, which becomes -20.
        double difference = reference - path.angle();
        if (difference > 180.0)
            difference -= 360.0;
        else if (difference < -180.0)
            difference += 360.0;
        if (std::abs(difference) > kPanAngleDeg)
            together = false;
    }
    // With a longest path of 18 pixels, a shortest of 13 passes (19.5 > 18) and one of 12 does not
    // (18 > 18 fails). A second finger at rest has length 0 and prevents the pan; a single finger
    // passes on its length alone.
    if (longest > kPanStartPx && kPanLengthRatio * shortest > longest && together)
    {
        m_nMode = ePanning;
        // The first step reaches back to the touch-down point, so the distance spent on
        // recognising the pan is not lost.
        gesture->m_ptPrevious = points.first().pressPosition();
        gesture->m_ptCurrent = points.first().position();
        // The toolkit finds the receiving widget from the hot spot, which it
        // reads in screen coordinates.
        gesture->setHotSpot(points.first().globalPressPosition());
        gesture->m_nKind = CHmPanPinchGesture::ePan;
        return TriggerGesture;
    }
    return MayBeGesture;
}

// ---- CHmPanGestureRecognizer ----------------------------------------------------

QGesture* CHmPanGestureRecognizer::create(QObject* /*target*/)
{
    return new CHmPanGesture();
}

namespace
{
// The single-purpose recognisers answer everything but a touch update alike:
// a begin may start a gesture, an end finishes a started one or cancels, and
// repeats and other events change nothing. True when the result is set.
bool RecognizeAllButUpdate(CHmTouchRepeatFilter& repeats, const QGesture* gesture, const QEvent* event,
                           QGestureRecognizer::Result& result)
{
    const bool started = gesture->state() != Qt::NoGesture;
    // Asked before anything else, so that begin and end events enter the filter's memory too.
    if (repeats.IsRepeat(event))
        result = QGestureRecognizer::Ignore;
    else if (event->type() == QEvent::TouchBegin)
        result = QGestureRecognizer::MayBeGesture;
    else if (event->type() == QEvent::TouchEnd)
        result = started ? QGestureRecognizer::FinishGesture : QGestureRecognizer::CancelGesture;
    else if (event->type() != QEvent::TouchUpdate)
        result = QGestureRecognizer::Ignore;
    else
        return false;
    return true;
}
} // namespace

QGestureRecognizer::Result CHmPanGestureRecognizer::recognize(QGesture* state, QObject* /*watched*/, QEvent* event)
{
    auto* gesture = static_cast<CHmPanGesture*>(state);
    Result result = Ignore;
    if (RecognizeAllButUpdate(m_Repeats, gesture, event, result))
        return result;
    const auto* touch = static_cast<const QTouchEvent*>(event);
    if (touch->points().isEmpty())
        return MayBeGesture;
    const QEventPoint& first = touch->points().first();
    gesture->setNumTouches(static_cast<int>(touch->points().size()));
    // Read before setOffset() replaces it; it becomes the last offset of a pan that is already
    // running.
    const QPointF previous = gesture->offset();
    const QPointF offset = first.position() - first.pressPosition();
    gesture->setOffset(offset);
    if (gesture->state() == Qt::NoGesture)
    {
        // Compares squares to spare the root. With the default threshold of 10, an offset of (6,
        // 8) gives 100 and still waits, while (7, 8) gives 113 and starts the pan.
        if (QPointF::dotProduct(offset, offset) <= m_dThreshold * m_dThreshold)
            return MayBeGesture;
        gesture->setHotSpot(first.globalPressPosition());
        gesture->setLastOffset(QPointF(0, 0));
        return TriggerGesture;
    }
    gesture->setLastOffset(previous);
    return TriggerGesture;
}

// ---- CHmPinchGestureRecognizer --------------------------------------------------

QGesture* CHmPinchGestureRecognizer::create(QObject* /*target*/)
{
    return new QPinchGesture();
}

void CHmPinchGestureRecognizer::reset(QGesture* gesture)
{
    m_bFirstUpdate = true;
    QGestureRecognizer::reset(gesture);
}

QGestureRecognizer::Result CHmPinchGestureRecognizer::recognize(QGesture* state, QObject* /*watched*/, QEvent* event)
{
    auto* gesture = static_cast<QPinchGesture*>(state);
    Result result = Ignore;
    if (RecognizeAllButUpdate(m_Repeats, gesture, event, result))
        return result;
    const bool started = gesture->state() != Qt::NoGesture;
    const QList<QEventPoint>& points = static_cast<const QTouchEvent*>(event)->points();
    // A pinch needs exactly two fingers. With any other number a running one finishes, and the
    // start distance has to be passed again afterwards.
    if (points.size() != 2)
    {
        m_bFirstUpdate = true;
        return started ? FinishGesture : Ignore;
    }
    const QPointF centre = (points[0].globalPosition() + points[1].globalPosition()) / 2.0;
    const double now = Distance(points[0].globalPosition(), points[1].globalPosition());
    if (m_bFirstUpdate)
    {
        const double atPress = Distance(points[0].globalPressPosition(), points[1].globalPressPosition());
        // The start test applies until the pinch has begun; after that even the smallest change is
        // reported. A change of exactly 30 pixels already starts it.
        if (std::abs(now - atPress) < kStartPx)
            return MayBeGesture;
        gesture->setStartCenterPoint(centre);
    }
    gesture->setCenterPoint(centre);
    gesture->setScaleFactor(
        DistanceRatio(now, Distance(points[0].globalLastPosition(), points[1].globalLastPosition())));
    m_bFirstUpdate = false;
    return TriggerGesture;
}
