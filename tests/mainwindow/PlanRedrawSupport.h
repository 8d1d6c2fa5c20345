#pragma once

// Shared by the plan view's redraw tests: what the view shows, a full redraw
// with every cache off to hold it against, a pointer drag through the view,
// and the window started on a new project.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <string>

#include "MainWindowTestSupport.h"
#include "platform/DrawingQt.h"
#include "support/ReferencePicture.h"
#include "support/WaitFor.h"

// What the plan view shows now: its pixels as they were last painted, not
// painted afresh.
inline QImage Shown(CHmMainWindow* window)
{
    QWidget* plan = window->GetPlanWidget();
    const QPixmap shot = window->screen()->grabWindow(window->winId());
    const QPoint at = plan->mapTo(window, QPoint(0, 0));
    return shot.toImage().copy(QRect(at, plan->size())).convertToFormat(QImage::Format_RGB32);
}

inline CHmPart* AddCaptioned(CHmFloor* floor, int type, double x, double y, double w, double h, const char* caption)
{
    CHmPart* part = floor->GetNewObject(nullptr, true);
    part->m_bUsed = true;
    part->m_nType = static_cast<int16_t>(type);
    part->m_dPosX = x;
    part->m_dPosY = y;
    part->m_dWidth = w;
    part->m_dHeight = h;
    part->m_sCaption = caption;
    part->m_clTextColor = 0x202020;
    return part;
}

// The plan view repainted in full with every cache off, as the program
// drew before it had any.
inline QImage FullRedrawWithoutCaches(CHmMainWindow* window)
{
    CHmAppCore::SetPlanCachesEnabled(false);
    CHmQtDC::SetDrawingCachesEnabled(false);
    window->GetPlanWidget()->repaint();
    QCoreApplication::processEvents();
    const QImage shown = Shown(window);
    CHmAppCore::SetPlanCachesEnabled(true);
    CHmQtDC::SetDrawingCachesEnabled(true);
    return shown;
}

inline int DifferingPixels(const QImage& a, const QImage& b)
{
    return HmComparePictures(a, b, a.rect(), 0).differing;
}

// The first few differing pixels, as "x,y afterDrag reference", for the
// failure message: a level off in a row points at a clip's or blend's edge.
inline std::string FirstDifferences(const QImage& a, const QImage& b)
{
    std::string text;
    int shown = 0;
    for (int y = 0; y < a.height() && shown < 12; ++y)
        for (int x = 0; x < a.width() && shown < 12; ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
            {
                char line[64];
                std::snprintf(line, sizeof line, " %d,%d %08x %08x;", x, y, a.pixel(x, y), b.pixel(x, y));
                text += line;
                ++shown;
            }
    return text;
}

// The window's late start fits the plan into the window once, whenever its
// timer comes: that must be over before a test sets its zoom for a drag.
inline void AwaitLateStart(CHmWindowUnderTest& window)
{
    EXPECT_TRUE(HmWaitFor([&] { return window->IsLateStartDone(); }, 10000)) << "the window's late start did not run";
}

// The window at its test size with a new 700 x 420 project.
inline CHmAppCore* StartPlan(CHmWindowUnderTest& window)
{
    window->showNormal();
    window->resize(1000, 760);
    QTest::qWait(50);
    CHmAppCore* core = window.Core();
    core->StartNewProject(700, 420, 1, false);
    return core;
}

// Presses on `from`, moves to `to` in `steps` mouse moves, each handled
// (and its repaint done) before the next.
inline void Drag(QWidget* plan, QPoint from, QPoint to, int steps)
{
    QTest::mousePress(plan, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= steps; ++step)
    {
        const QPoint at = from + (to - from) * step / steps;
        QMouseEvent move(QEvent::MouseMove, at, plan->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(plan, &move);
        QCoreApplication::processEvents();
    }
}

inline QPoint Centre(CHmMainWindow* window, CHmPart* part)
{
    CHmAppCore* core = HM_GetCore();
    HmRECT rect{};
    part->GetCachedBoundingRect(&rect, core->m_nLeftMarginPix, core->m_nTopMarginPix, core->m_dZoom);
    return QPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2) + window->GetViewOrigin();
}

// The view after a drag shows what the full redraw shows; both pictures are
// kept under `name`.
inline void ExpectTheFullRedraw(const QImage& afterDrag, const QImage& fullRedraw, const QString& name)
{
    ASSERT_FALSE(afterDrag.isNull());
    ASSERT_EQ(afterDrag.size(), fullRedraw.size());
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    afterDrag.save(QString(VELLOMAR_ARTEFACTS) + "/plan-after-" + name + ".png");
    fullRedraw.save(QString(VELLOMAR_ARTEFACTS) + "/plan-" + name + "-full-redraw.png");
    EXPECT_EQ(DifferingPixels(afterDrag, fullRedraw), 0)
        << "pixels that the drag's repaints left differing from a full redraw without caches:"
        << FirstDifferences(afterDrag, fullRedraw);
}


// Shows the plan at zoom 1 with the window sized around it, painted; the
// plan view.
inline QWidget* ShowPlanAtZoomOne(CHmWindowUnderTest& window)
{
    CHmAppCore* core = window.Core();
    core->m_dZoom = 1.0;
    core->RebuildRoom();
    g_pAppHelper->UpdateProjectUI(false, false);
    // The window around the plan, so that all of it lies in the view.
    window->AutoSizeWindow();
    QWidget* plan = window->GetPlanWidget();
    plan->repaint();
    QTest::qWait(20);
    return plan;
}
