// The plan view's own repaint of a window-sized view draws in bands on the
// band threads: each band must draw only the objects that reach into its
// rows (the view once handed the core its update with the right and bottom
// edges inside, and bands over the whole backing store, so that no band lay
// within the update and every band drew every object), and the view must
// show what the same repaint drawn on one thread shows, on a plan of simple
// kinds and on one furnished with doors, windows, library pieces, groups
// and angles, which the bands once drew one at a time under one lock; and
// with a widget over part of the view, whose pixels the bands, drawing
// straight into what the view paints into, must leave alone.

#include "app/AppTestSupport.h"
#include "objects/Parts.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QScreen>

#include <QThreadPool>

#include <chrono>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

#include "foundation/Options.h"
#include "mainwindow/MainRenderArea.h"
#include "mainwindow/MainWindow.h"
#include "plan/PlanBandsQt.h"
#include "support/DrawingCaches.h"
#include "support/ReferencePicture.h"
#include "support/VariedPlan.h"
#include "support/WaitFor.h"
#include "walls/PartTypeNames.h"

namespace
{
// About the plan view of a maximised window on a 1920 x 1080 screen.
constexpr int kViewW = 1500, kViewH = 880;

// A plan as a furnished flat's is drawn at best fit: some thousand small
// objects of the simple kinds, turned, with short captions, in rows 11
// pixels apart over the view.
void FillSmallObjects(CHmAppCore* core, int width, int height)
{
    CHmProject* project = core->m_pProject;
    project->m_dWidth = width - 120;
    project->m_dHeight = height - 120;
    CHmFloor* floor = project->GetFloor();
    floor->Reset(project);
    const int kinds[] = {HM_PT_RECTANGLE, HM_PT_CIRCLE, HM_PT_ELLIPSE, HM_PT_HEXAGON, HM_PT_LINE,
                         HM_PT_MEASLINE,  HM_PT_TABLE,  HM_PT_LABEL,   HM_PT_POLYGON, HM_PT_ARROW};
    const int columns = 70;
    const double cell = (width - 120.0) / columns;
    for (int i = 0; i < 4000; ++i)
    {
        CHmPart* p = floor->GetNewObject(nullptr, true);
        p->m_bUsed = true;
        p->m_nType = static_cast<int16_t>(kinds[i % 10]);
        p->m_dPosX = (i % columns) * cell + 1;
        p->m_dPosY = ((i / columns) * 11) % (height - 140) + 1;
        p->m_dWidth = 8 + (i * 7) % 6;
        p->m_dHeight = 6 + (i * 5) % 5;
        p->m_dRotation = (i * 37) % 360;
        p->m_clLineColor = 0x202020;
        p->SetFillColor(0x3366CC + (i % 200));
        p->m_sCaption = i % 3 == 0 ? "~" : "Desk";
        if (p->m_nType == HM_PT_POLYGON)
            p->m_Polygon.m_Points = {CHmDPoint(0, 0), CHmDPoint(1000, 200), CHmDPoint(800, 1000), CHmDPoint(100, 700)};
        if (p->m_nType == HM_PT_TABLE)
            p->SetTableRowsCols(2, 2);
    }
    core->RebuildRoom();
    core->UpdateFloorPlan();
}

class PlanViewBands : public AppCoreTest
{
protected:
    PlanViewBands() : m_Area(nullptr)
    {
        m_pRender = new CHmMainRenderArea(&m_Area);
        m_pRender->SetPaintEnabled(true);
        m_pCore->m_dZoom = 1.0;
        m_pCore->m_bMainWndReady = true;
        m_Area.resize(kViewW, kViewH);
        m_Area.show();
    }
    ~PlanViewBands() override
    {
        CHmAppCore::SetBandsPayFromParts(1000);
        m_pCore->m_bMainWndReady = false;
    }

    // The plan laid out in the view as after a zoom.
    void ShowPlan()
    {
        m_Area.UpdateScrollbars();
        m_Area.KeepImageInCenter();
        QApplication::processEvents();
    }
    void ShowPlanAt(double zoom)
    {
        m_pCore->m_dZoom = zoom;
        m_pCore->RebuildRoom();
        ShowPlan();
    }
    // What the view shows now.
    QImage Shown()
    {
        QApplication::processEvents();
        const QPixmap shot = m_Area.screen()->grabWindow(m_Area.winId());
        const QPoint at = m_pRender->mapTo(&m_Area, QPoint(0, 0));
        return shot.toImage().copy(QRect(at, m_pRender->size())).convertToFormat(QImage::Format_RGB32);
    }

    struct SRepaint
    {
        QImage shown;
        CHmAppCore::SHmPlanDrawCounts drawn;
    };
    // The whole view repainted, on one thread or in bands, and what it
    // shows after.
    SRepaint Repaint(bool banded)
    {
        CHmAppCore::SetBandsPayFromParts(banded ? 0 : std::numeric_limits<size_t>::max());
        const CHmAppCore::SHmPlanDrawCounts before = CHmAppCore::PlanDrawCounts();
        m_pRender->repaint();
        const CHmAppCore::SHmPlanDrawCounts after = CHmAppCore::PlanDrawCounts();
        return SRepaint{Shown(),
                        CHmAppCore::SHmPlanDrawCounts{after.objects - before.objects, after.bands - before.bands}};
    }

    void ExpectTheSamePixels(const QImage& serial, const QImage& banded, const QString& name)
    {
        ASSERT_EQ(serial.size(), banded.size());
        QDir().mkpath(VELLOMAR_ARTEFACTS);
        banded.save(QString(VELLOMAR_ARTEFACTS) + "/plan-view-bands-" + name + ".png");
        const int differing = HmDifferingPixels(serial, banded);
        if (differing)
            serial.save(QString(VELLOMAR_ARTEFACTS) + "/plan-view-bands-" + name + "-one-thread.png");
        EXPECT_EQ(differing, 0) << name.toStdString();
    }

    CHmMainScrollArea m_Area;
    CHmMainRenderArea* m_pRender = nullptr;  // owned by the area
};
} // namespace

TEST_F(PlanViewBands, TheBandsOfAWindowSizedRepaintDrawOnlyTheObjectsThatReachIntoTheirRows)
{
    if (HM_BandThreadCount() < 2)
        GTEST_SKIP() << "one processor: the view draws on one thread";
    FillSmallObjects(m_pCore, kViewW, kViewH);
    struct SCase
    {
        double zoom;
        const char* name;
    };
    // The whole plan in view; and zoomed in, the view a part of it.
    for (const SCase& c : {SCase{1.0, "fit"}, SCase{2.0, "zoomed"}})
    {
        ShowPlanAt(c.zoom);
        Repaint(false);
        const SRepaint serial = Repaint(false);
        const SRepaint banded = Repaint(true);
        EXPECT_EQ(serial.drawn.bands, 0u) << c.name;
        EXPECT_GE(banded.drawn.bands, 2u) << c.name << ": the repaint must be drawn in bands";
        EXPECT_GT(serial.drawn.objects, 1000u) << c.name;
        EXPECT_LE(static_cast<double>(banded.drawn.objects), 1.2 * static_cast<double>(serial.drawn.objects))
            << c.name << ": " << banded.drawn.bands << " bands drew " << banded.drawn.objects
            << " objects, one thread " << serial.drawn.objects;
        ExpectTheSamePixels(serial.shown, banded.shown, c.name);
    }
}

TEST_F(PlanViewBands, AFurnishedPlanRepaintedInBandsShowsWhatOneThreadShows)
{
    if (HM_BandThreadCount() < 2)
        GTEST_SKIP() << "one processor: the view draws on one thread";
    HM_FillVariedPlan(m_pCore, kViewW - 80, kViewH - 60, 900);
    HM_AddVariedFurnishings(m_pCore, 600);
    for (const double zoom : {1.0, 1.6})
    {
        ShowPlanAt(zoom);
        Repaint(false);
        const SRepaint serial = Repaint(false);
        const SRepaint banded = Repaint(true);
        EXPECT_GE(banded.drawn.bands, 2u);
        ExpectTheSamePixels(serial.shown, banded.shown, zoom == 1.0 ? "furnished" : "furnished-zoomed");
    }
}

// With a widget over part of the view, the bands must leave its pixels as
// they are: the view shows the plan around it and the widget on it, as the
// same repaint drawn on one thread shows them.
TEST_F(PlanViewBands, AViewPartlyCoveredByAWidgetRepaintedInBandsShowsWhatOneThreadShows)
{
    if (HM_BandThreadCount() < 2)
        GTEST_SKIP() << "one processor: the view draws on one thread";
    HM_FillVariedPlan(m_pCore, kViewW - 80, kViewH - 60, 900);
    HM_AddVariedFurnishings(m_pCore, 600);
    QWidget cover(m_pRender);
    cover.setAutoFillBackground(true);
    QPalette palette = cover.palette();
    palette.setColor(QPalette::Window, QColor(0xC0, 0x30, 0x90));
    cover.setPalette(palette);
    cover.setGeometry(kViewW / 3, kViewH / 4, kViewW / 4, kViewH / 3);
    cover.show();
    ShowPlan();
    Repaint(false);
    const SRepaint serial = Repaint(false);
    const SRepaint banded = Repaint(true);
    EXPECT_GE(banded.drawn.bands, 2u);
    EXPECT_EQ(banded.shown.pixel(cover.geometry().center()), QColor(0xC0, 0x30, 0x90).rgb());
    ExpectTheSamePixels(serial.shown, banded.shown, "covered");
}

// The view with every drawing cache and shortcut of the repaint off (the
// sheet's halo blended whole, under the sheet too) shows what it shows with
// them on: the whole sheet in view, its edge at half a pixel's zoom, and
// the sheet larger than the view.
TEST_F(PlanViewBands, AViewRepaintedWithItsShortcutsShowsWhatItShowsWithoutThem)
{
    SHmDrawingCachesRestored restore;
    HM_FillVariedPlan(m_pCore, kViewW - 80, kViewH - 60, 300);
    HM_AddVariedFurnishings(m_pCore, 200);
    for (const double zoom : {0.5, 0.83, 1.0, 3.0})
    {
        ShowPlanAt(zoom);
        CHmQtDC::SetDrawingCachesEnabled(false);
        CHmAppCore::SetPlanCachesEnabled(false);
        Repaint(false);
        const SRepaint plain = Repaint(false);
        CHmQtDC::SetDrawingCachesEnabled(true);
        CHmAppCore::SetPlanCachesEnabled(true);
        Repaint(true);
        const SRepaint kept = Repaint(true);
        ExpectTheSamePixels(plain.shown, kept.shown, QString("shortcuts-%1").arg(zoom));
    }
}

// A large repaint lays the sheet under the plan in its bands on the band
// threads, each band under its own rows; a small one paints it on the
// view's thread, as it paints the plan there. The view repainted in small pieces shows what one whole
// repaint shows: the sheet's edge in view, at half a pixel's zoom, and the
// sheet larger than the view.
TEST_F(PlanViewBands, AViewRepaintedInSmallPiecesShowsWhatOneWholeRepaintShows)
{
    HM_FillVariedPlan(m_pCore, kViewW - 80, kViewH - 60, 300);
    HM_AddVariedFurnishings(m_pCore, 200);
    for (const double zoom : {0.83, 1.6})
    {
        ShowPlanAt(zoom);
        Repaint(true);
        const SRepaint whole = Repaint(true);
        // Pieces too small to be drawn in bands.
        const CHmAppCore::SHmPlanDrawCounts before = CHmAppCore::PlanDrawCounts();
        for (int y = 0; y < kViewH; y += 200)
            for (int x = 0; x < kViewW; x += 250)
                m_pRender->repaint(QRect(x, y, 250, 200));
        EXPECT_EQ(CHmAppCore::PlanDrawCounts().bands, before.bands);
        ExpectTheSamePixels(Shown(), whole.shown, QString("pieces-%1").arg(zoom));
    }
}

// With the plan's captions in a large font, boxes a few dozen pixels wide
// hold no line of their captions and draw the ellipsis, wider than the box,
// in its place: a band near a box must draw it, as one thread does.
TEST_F(PlanViewBands, APlanWithLargeCaptionsRepaintedInBandsShowsWhatOneThreadShows)
{
    if (HM_BandThreadCount() < 2)
        GTEST_SKIP() << "one processor: the view draws on one thread";
    CHmProject* project = m_pCore->m_pProject;
    project->m_dWidth = kViewW - 120;
    project->m_dHeight = kViewH - 120;
    project->m_CaptionFont.m_dSize = 100;
    CHmFloor* floor = project->GetFloor();
    floor->Reset(project);
    for (int i = 0; i < 300; ++i)
    {
        CHmPart* p = floor->GetNewObject(nullptr, true);
        p->m_bUsed = true;
        p->m_nType = static_cast<int16_t>(i % 2 ? HM_PT_RECTANGLE : HM_PT_CIRCLE);
        p->m_dWidth = 66 + (i * 13) % 60;
        p->m_dHeight = 64 + (i * 7) % 50;
        p->m_dPosX = (i * 137) % (kViewW - 260);
        p->m_dPosY = (i * 71) % (kViewH - 240);
        p->m_dRotation = (i % 3) * 30;
        p->m_clLineColor = 0x202020;
        p->SetFillColor(0xF0F0F0);
        p->m_sCaption = "Wardrobe";
    }
    m_pCore->RebuildRoom();
    m_pCore->UpdateFloorPlan();
    for (const double zoom : {1.0, 0.8})
    {
        ShowPlanAt(zoom);
        Repaint(false);
        const SRepaint serial = Repaint(false);
        const SRepaint banded = Repaint(true);
        EXPECT_GE(banded.drawn.bands, 2u);
        ExpectTheSamePixels(serial.shown, banded.shown, QString("large-captions-%1").arg(zoom));
    }
}

namespace
{
// Every thread of the toolkit's own pool kept busy until released: a fill
// the toolkit hands to that pool meanwhile waits for the release.
class CHmToolkitPoolHeld
{
public:
    CHmToolkitPoolHeld()
    {
        QThreadPool* pool = QThreadPool::globalInstance();
        const int threads = pool->maxThreadCount();
        for (int i = 0; i < threads; ++i)
            pool->start([this] {
                std::unique_lock<std::mutex> lock(m_Mutex);
                ++m_nHeld;
                m_Changed.notify_all();
                m_Changed.wait(lock, [this] { return m_bReleased; });
            });
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Changed.wait(lock, [&] { return m_nHeld == threads; });
    }
    ~CHmToolkitPoolHeld()
    {
        Release();
        QThreadPool::globalInstance()->waitForDone();
    }
    CHmToolkitPoolHeld(const CHmToolkitPoolHeld&) = delete;
    CHmToolkitPoolHeld& operator=(const CHmToolkitPoolHeld&) = delete;

    // Released after `after` unless released before; true when it was not
    // released before.
    bool ReleaseAfter(std::chrono::milliseconds after)
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        const bool early = m_Changed.wait_for(lock, after, [this] { return m_bReleased; });
        m_bReleased = true;
        m_Changed.notify_all();
        return !early;
    }
    void Release() { ReleaseAfter(std::chrono::milliseconds(0)); }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    int m_nHeld = 0;
    bool m_bReleased = false;
};

class PlanWindowBands : public testing::Test
{
protected:
    PlanWindowBands()
    {
        HM_GetOptions()->nLanguage = 1033;
        HM_GetOptions()->sCountry = "US";
        m_pWindow = std::make_unique<CHmMainWindow>();
        m_pWindow->showNormal();
        EXPECT_TRUE(HmWaitFor([this] { return m_pWindow->IsLateStartDone(); }, 10000));
        QCoreApplication::processEvents();
    }
    ~PlanWindowBands() override
    {
        CHmAppCore::SetBandsPayFromParts(1000);
        m_pWindow.reset();
    }

    // What the plan view shows now, from the window's backing store.
    QImage Shown()
    {
        QApplication::processEvents();
        CHmMainRenderArea* view = m_pWindow->GetRenderArea();
        const QPixmap shot = m_pWindow->screen()->grabWindow(m_pWindow->winId());
        const QPoint at = view->mapTo(m_pWindow.get(), QPoint(0, 0));
        return shot.toImage().copy(QRect(at, view->size())).convertToFormat(QImage::Format_RGB32);
    }

    CHmTestHost m_Host;
    CHmScopedFreshSingletons m_Fresh;
    std::unique_ptr<CHmMainWindow> m_pWindow;
};
} // namespace

// The toolkit shares a fill of many rows out among its own pool's threads
// and waits for them, from any thread not of that pool: the bands' threads
// and the window's. Bands waiting in that one queue, on more threads than
// processors, each for the fills of the others, spent now and then 15 ms
// on the surround, halo and sheet under their rows. The window's plan of
// objects, repainted in bands at best fit and zoomed in, must need no
// thread of that pool, and show what one thread shows.
TEST_F(PlanWindowBands, ARepaintOfObjectsInBandsNeedsNoThreadOfTheToolkitsPool)
{
    if (HM_BandThreadCount() < 2)
        GTEST_SKIP() << "one processor: the view draws on one thread";
    CHmAppCore* core = HM_GetCore();
    CHmMainRenderArea* view = m_pWindow->GetRenderArea();
    // Objects alone: a room's or a wall's fill of many rows is still handed
    // to that pool (the window's first start may have opened a plan of
    // rooms).
    HM_FillVariedPlan(core, 1400, 900, 1500);
    HM_AddVariedFurnishings(core, 500);
    core->m_pProject->GetFloor()->m_Walls.m_Walls.clear();
    core->RebuildRoom();
    core->UpdateFloorPlan();
    m_pWindow->ZoomToBestFit();
    QCoreApplication::processEvents();
    for (const int steps : {0, 3})
    {
        for (int i = 0; i < steps; ++i)
            m_pWindow->ZoomIn();
        QCoreApplication::processEvents();
        CHmAppCore::SetBandsPayFromParts(std::numeric_limits<size_t>::max());
        view->repaint();
        const QImage serial = Shown();
        CHmAppCore::SetBandsPayFromParts(0);
        const CHmAppCore::SHmPlanDrawCounts before = CHmAppCore::PlanDrawCounts();
        bool waited = false;
        {
            CHmToolkitPoolHeld held;
            std::thread release([&] { waited = held.ReleaseAfter(std::chrono::seconds(10)); });
            view->repaint();
            held.Release();
            release.join();
        }
        EXPECT_FALSE(waited) << steps << " steps in: the repaint waited for the toolkit's pool";
        EXPECT_GE(CHmAppCore::PlanDrawCounts().bands - before.bands, 2u) << steps << " steps in";
        const QImage banded = Shown();
        QDir().mkpath(VELLOMAR_ARTEFACTS);
        banded.save(QString(VELLOMAR_ARTEFACTS) + QString("/plan-window-bands-%1.png").arg(steps));
        EXPECT_EQ(HmDifferingPixels(serial, banded), 0) << steps << " steps in";
    }
}
