// At the plan's best fit most outlines of a furnished plan are a few pixels
// across, and the drawing lays the shapes it meets often down as pictures
// made once for each shape, pen and brush. The window's plan view at its
// first-start size and best fit must show exactly what a full redraw with
// every cache off shows: with the pictures in use, and after each change
// that a picture made before it could wrongly serve (the objects' brush,
// pen, size and turn, wheel steps in and out), on one thread and in bands.

#include "app/AppTestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QScreen>
#include <QWheelEvent>

#include <functional>
#include <limits>
#include <memory>

#include "foundation/Options.h"
#include "mainwindow/MainRenderArea.h"
#include "mainwindow/MainWindow.h"
#include "objects/Parts.h"
#include "plan/PlanBandsQt.h"
#include "PlanRedrawSupport.h"
#include "support/DrawingCaches.h"
#include "support/WaitFor.h"

namespace
{
class PlanSmallOutlines : public testing::Test
{
protected:
    PlanSmallOutlines()
    {
        HM_GetOptions()->nLanguage = 1033;
        HM_GetOptions()->sCountry = "US";
        m_pWindow = std::make_unique<CHmMainWindow>();
        m_pCore = HM_GetCore();
        m_pWindow->showNormal();
        EXPECT_TRUE(HmWaitFor([this] { return m_pWindow->IsLateStartDone(); }, 10000));
        // The window at the size of a first start, most of the screen.
        const QRect area = m_pWindow->screen()->availableGeometry();
        m_pWindow->resize((area.size() * 4 / 5).expandedTo(m_pWindow->minimumSize()).boundedTo(area.size()));
        QCoreApplication::processEvents();
    }
    ~PlanSmallOutlines() override
    {
        CHmAppCore::SetBandsPayFromParts(1000);
        m_pWindow.reset();
    }

    // A furnished room's worth of pieces many times over: shapes and library
    // symbols of one size and colour, a few pixels each at best fit, so that
    // each of their outlines comes often enough within a few repaints to be
    // drawn as a picture.
    void FillPlan()
    {
        m_pCore->StartNewProject(620, 420, 1, false);
        CHmFloor* floor = m_pCore->m_pProject->GetFloor();
        const int kinds[] = {HM_PT_RECTANGLE, HM_PT_ELLIPSE, HM_PT_HEXAGON, HM_PT_LIBRARYOBJECT, HM_PT_CIRCLE};
        const int library[] = {20, 100, 197, 250};
        for (int i = 0; i < 800; ++i)
        {
            CHmPart* p = floor->GetNewObject(nullptr, true);
            p->m_bUsed = true;
            p->m_nType = static_cast<int16_t>(kinds[i % 5]);
            if (p->m_nType == HM_PT_LIBRARYOBJECT)
                p->m_nLibObjID = library[(i / 5) % 4];
            p->m_dPosX = 10 + (i % 40) * 15;
            p->m_dPosY = 10 + (i / 40) * 20;
            p->m_dWidth = 12;
            p->m_dHeight = 9;
            p->m_clLineColor = 0x303030;
            p->SetFillColor(0x80C0A0);
        }
        m_pCore->RebuildRoom();
        m_pCore->UpdateFloorPlan();
        m_pWindow->ZoomToBestFit();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    void ForEachPart(const std::function<void(CHmPart&)>& change)
    {
        CHmFloor* floor = m_pCore->m_pProject->GetFloor();
        for (int i = 0; i < floor->GetPartCount(); ++i)
            if (CHmPart* p = floor->SafeGetPart(i); p && p->m_bUsed)
                change(*p);
        floor->InvalidateAllObjectsCache();
        m_pCore->RebuildRoom();
        m_pCore->UpdateFloorPlan();
    }

    // The view repainted, on one thread or in bands, a few times so that
    // the shapes met often are proven and drawn as pictures, then held
    // against a full redraw without caches. Where the objects' outlines
    // repeat (not turned at odd angles, whose corners fall differently on
    // each), pictures must have drawn part of it.
    void ExpectTheFullRedrawAfterRepaints(const QString& name, bool banded, bool repeated = true)
    {
        SCOPED_TRACE(name.toStdString());
        CHmAppCore::SetBandsPayFromParts(banded ? 0 : std::numeric_limits<size_t>::max());
        QWidget* view = m_pWindow->GetPlanWidget();
        for (int i = 0; i < 5; ++i)
            view->repaint();
        const std::uint64_t laid = CHmQtDC::SmallOutlinesLaid();
        view->repaint();
        QCoreApplication::processEvents();
        if (!banded && repeated)
            EXPECT_GT(CHmQtDC::SmallOutlinesLaid() - laid, 300u) << "the repaint laid no small outlines down";
        const QImage shown = Shown(m_pWindow.get());
        ExpectTheFullRedraw(shown, FullRedrawWithoutCaches(m_pWindow.get()),
                            QString("small-outlines-%1%2").arg(name, banded ? "-bands" : ""));
    }

    void WheelStep(int angle)
    {
        QWidget* view = m_pWindow->GetPlanWidget();
        const QPointF at(view->width() / 2.0, view->height() / 2.0);
        QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::ControlModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &event);
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }

    CHmTestHost m_Host;
    CHmScopedFreshSingletons m_Fresh;
    SHmDrawingCachesRestored m_Restore;
    std::unique_ptr<CHmMainWindow> m_pWindow;
    CHmAppCore* m_pCore = nullptr;
};
} // namespace

TEST_F(PlanSmallOutlines, ThePlanAtBestFitShowsAFullRedrawsPixelsAfterEachChangeOfItsShapes)
{
    FillPlan();
    const double fit = m_pCore->m_dZoom;
    ASSERT_GT(fit, 0.0);
    ExpectTheFullRedrawAfterRepaints("fit", false);
    ForEachPart([](CHmPart& p) { p.SetFillColor(0x4060C0); });
    ExpectTheFullRedrawAfterRepaints("brush", false);
    ForEachPart([](CHmPart& p) { p.m_clLineColor = 0xA02020; });
    ExpectTheFullRedrawAfterRepaints("pen", false);
    ForEachPart([](CHmPart& p) { p.m_dWidth += 2; });
    ExpectTheFullRedrawAfterRepaints("size", false);
    ForEachPart([](CHmPart& p) { p.m_dRotation += 30; });
    ExpectTheFullRedrawAfterRepaints("turn", false, false);
    WheelStep(120);
    ASSERT_GT(m_pCore->m_dZoom, fit) << "the wheel step did not zoom in";
    ExpectTheFullRedrawAfterRepaints("zoomed-in", false);
    WheelStep(-120);
    WheelStep(-120);
    ASSERT_LT(m_pCore->m_dZoom, fit) << "the wheel steps did not zoom out";
    ExpectTheFullRedrawAfterRepaints("zoomed-out", false, false);
    ForEachPart([](CHmPart& p) { p.m_dRotation = 0; });
    m_pWindow->ZoomToBestFit();
    QCoreApplication::processEvents();
    ASSERT_DOUBLE_EQ(m_pCore->m_dZoom, fit);
    ExpectTheFullRedrawAfterRepaints("back-to-fit", false);
    if (HM_BandThreadCount() >= 2)
        ExpectTheFullRedrawAfterRepaints("back-to-fit", true);
}
