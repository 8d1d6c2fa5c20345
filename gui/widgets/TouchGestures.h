#pragma once

// Finger gestures of the plan view and the 3D view. One recogniser watches
// the touch stream and decides, once per gesture, between a pan (fingers
// moving together) and a pinch (two fingers moving apart or together). The
// pan-only and pinch-only recognisers beside it are kept for views that want
// just one of the two; nothing registers them now.

#include <QGesture>
#include <QGestureRecognizer>
#include <QPanGesture>
#include <QPointF>
#include <QtGlobal>

// The toolkit offers each touch event to a widget's recognisers twice (once
// as the window receives it, once as the widget does); a recogniser that
// measures steps between updates must see each only once.
class CHmTouchRepeatFilter
{
public:
    // True when the event repeats the touch event seen last.
    bool IsRepeat(const QEvent* event);

private:
    struct SKey
    {
        int type = 0;
        quint64 timestamp = 0;
        int count = 0;
        QPointF first;
        QPointF last;
    };
    SKey m_Last;
    bool m_bHaveLast = false;
};

class CHmPanPinchGesture : public QGesture
{
    Q_OBJECT
public:
    enum EKind
    {
        eZoom = 1,
        ePan = 2,
    };

    explicit CHmPanPinchGesture(QObject* parent = nullptr) : QGesture(parent) {}

    int m_nTouchCount = 0;
    int m_nKind = 0;
    // Pan, in the receiving widget's pixels: the first finger at the previous
    // update (at the start: where it touched down) and now.
    QPointF m_ptPrevious;
    QPointF m_ptCurrent;
    // Zoom: the distance ratio since the previous update, and the fingers'
    // midpoint when the pinch began.
    double m_dScaleFactor = 0.0;
    QPointF m_ptCentre;
};

class CHmPanPinchGestureRecognizer : public QGestureRecognizer
{
public:
    enum EMode
    {
        eUndecided = 0,
        ePanning = 1,
        ePinching = 2,
    };

    // Fingers whose distance changes by more than this start a pinch.
    static constexpr double kPinchStartPx = 40.0;
    // The longest finger path must be longer than this to start a pan...
    static constexpr double kPanStartPx = 15.0;
    // ...no path more than 1.5 times another...
    static constexpr double kPanLengthRatio = 1.5;
    // ...and no direction more than this many degrees off the first finger's.
    static constexpr double kPanAngleDeg = 60.0;

    CHmPanPinchGestureRecognizer() = default;

    QGesture* create(QObject* target) override;
    Result recognize(QGesture* gesture, QObject* watched, QEvent* event) override;
    void reset(QGesture* gesture) override;

    EMode GetMode() const { return m_nMode; }

    // The gesture type of the one recogniser of this application, registered
    // on the first call; the framework owns the recogniser.
    static Qt::GestureType RegisteredType();

private:
    Result Decide(CHmPanPinchGesture* gesture, const class QTouchEvent* touch);

    EMode m_nMode = eUndecided;
    CHmTouchRepeatFilter m_Repeats;
};

// A pan gesture that also tells how many fingers pan.
class CHmPanGesture : public QPanGesture
{
    Q_OBJECT
public:
    explicit CHmPanGesture(QObject* parent = nullptr) : QPanGesture(parent) {}
    void setNumTouches(int n) { m_nTouches = n; }
    int numTouches() const { return m_nTouches; }

private:
    int m_nTouches = 0;
};

class CHmPanGestureRecognizer : public QGestureRecognizer
{
public:
    explicit CHmPanGestureRecognizer(double thresholdPx = 10.0) : m_dThreshold(thresholdPx) {}
    QGesture* create(QObject* target) override;
    Result recognize(QGesture* gesture, QObject* watched, QEvent* event) override;

private:
    double m_dThreshold;
    CHmTouchRepeatFilter m_Repeats;
};

class CHmPinchGestureRecognizer : public QGestureRecognizer
{
public:
    static constexpr double kStartPx = 30.0;
    QGesture* create(QObject* target) override;
    Result recognize(QGesture* gesture, QObject* watched, QEvent* event) override;
    void reset(QGesture* gesture) override;

private:
    bool m_bFirstUpdate = true;
    CHmTouchRepeatFilter m_Repeats;
};
