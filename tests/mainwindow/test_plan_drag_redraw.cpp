// A drag repaints only the part of the plan view that it changed: that part
// must hold every pixel the change touched, the captions that reach past
// their objects (the dragged one's and its neighbours'), the selection's
// handles and marks. After a scripted drag past captioned neighbours the
// view must show exactly what a full redraw shows.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include "MainWindowTestSupport.h"
#include "walls/PartTypeNames.h"

namespace
{
// What the plan view shows now: its pixels as they were last painted, not
// painted afresh.
QImage Shown(CHmMainWindow* window)
{
    QWidget* plan = window->GetPlanWidget();
    const QPixmap shot = window->screen()->grabWindow(window->winId());
    const QPoint at = plan->mapTo(window, QPoint(0, 0));
    return shot.toImage().copy(QRect(at, plan->size())).convertToFormat(QImage::Format_RGB32);
}

CHmPart* AddCaptioned(CHmFloor* floor, int type, double x, double y, double w, double h, const char* caption)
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

QPoint Centre(CHmMainWindow* window, CHmPart* part)
{
    CHmAppCore* core = HM_GetCore();
    HmRECT rect{};
    part->GetCachedBoundingRect(&rect, core->m_nLeftMarginPix, core->m_nTopMarginPix, core->m_dZoom);
    return QPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2) + window->GetViewOrigin();
}
} // namespace

TEST(PlanDragRedraw, AfterADragPastCaptionedNeighboursTheViewEqualsAFullRedrawPixelForPixel)
{
    CHmWindowUnderTest window;
    window->showNormal();
    window->resize(1000, 760);
    QTest::qWait(50);
    CHmAppCore* core = window.Core();
    core->StartNewProject(700, 420, 1, false);
    CHmFloor* floor = core->m_pProject->GetFloor();
    // Labels whose text runs far past their small boxes, a box too small
    // for its caption, and the dragged label with a long caption of its own.
    AddCaptioned(floor, HM_PT_LABEL, 120, 150, 30, 14, "A neighbour's label that runs far to the right");
    AddCaptioned(floor, HM_PT_LABEL, 360, 110, 24, 14, "Another one beside the path of the drag");
    AddCaptioned(floor, 0, 250, 170, 12, 12, "A caption far too long for its box");
    CHmPart* dragged = AddCaptioned(floor, HM_PT_LABEL, 200, 300, 30, 14, "The dragged label, captioned at length");
    const int draggedIndex = floor->GetPartCount() - 1;
    core->m_dZoom = 1.0;
    core->RebuildRoom();
    g_pAppHelper->UpdateProjectUI(false, true);
    QWidget* plan = window->GetPlanWidget();
    plan->repaint();
    QTest::qWait(20);

    const QPoint from = Centre(window.Window(), dragged);
    const QPoint to = from + QPoint(90, -190);
    QTest::mousePress(plan, Qt::LeftButton, Qt::NoModifier, from);
    const int steps = 24;
    for (int step = 1; step <= steps; ++step)
    {
        const QPoint at = from + (to - from) * step / steps;
        QMouseEvent move(QEvent::MouseMove, at, plan->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(plan, &move);
        QCoreApplication::processEvents();
    }
    ASSERT_NE(floor->SafeGetPart(draggedIndex)->m_dPosY, 300.0) << "the label was not dragged";
    const QImage afterDrag = Shown(window.Window());
    plan->repaint();
    QCoreApplication::processEvents();
    const QImage fullRedraw = Shown(window.Window());
    QTest::mouseRelease(plan, Qt::LeftButton, Qt::NoModifier, to);

    ASSERT_FALSE(afterDrag.isNull());
    ASSERT_EQ(afterDrag.size(), fullRedraw.size());
    int differing = 0;
    for (int y = 0; y < afterDrag.height(); ++y)
        for (int x = 0; x < afterDrag.width(); ++x)
            differing += afterDrag.pixel(x, y) != fullRedraw.pixel(x, y);
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    afterDrag.save(QString(VELLOMAR_ARTEFACTS) + "/plan-after-drag.png");
    fullRedraw.save(QString(VELLOMAR_ARTEFACTS) + "/plan-full-redraw.png");
    EXPECT_EQ(differing, 0) << "pixels that the drag's repaints left differing from a full redraw";
}
