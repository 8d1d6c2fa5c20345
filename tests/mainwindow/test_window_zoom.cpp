// The zoom commands on the real main window (offscreen): best fit must never
// enlarge a small plan past 100 % unless the view was further in already, and
// must leave a plan without size alone; a stepped zoom must keep the plan
// point under its anchor; the selection zoom must stop at its cap for a
// point-like object; a window snapped to half the screen must not be resized
// around the plan, one with a plan larger than the screen must fill it; the
// state saved before an editor must come back after it; Control with the
// wheel must zoom; the clipboard copy must keep within its limit; and the
// status bar must follow the zoom.

#include "app/AppTestSupport.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QApplication>
#include <QImage>
#include <QWheelEvent>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/Options.h"
#include "mainwindow/MainRenderArea.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/MainStatusBar.h"
#include "mainwindow/MainWindow.h"
#include "PlanRedrawSupport.h"
#include "support/WaitFor.h"

namespace {

class WindowZoomTest : public testing::Test
{
protected:
    WindowZoomTest()
    {
        // A user who has chosen a language and a country before: the late
        // start asks nothing. A first run's language dialog would wait for an
        // answer nobody gives here, for ever.
        HM_GetOptions()->nLanguage = 1033;
        HM_GetOptions()->sCountry = "US";
        m_pWindow = std::make_unique<CHmMainWindow>();
        m_pCore = HM_GetCore();
        m_pProject = m_pCore->m_pProject;
        m_pWindow->showNormal();  // whatever the stored settings said
        // The late start, 200 ms after the first show, sizes the window and
        // fits the plan; left to its timer it would land inside a test on a
        // loaded machine only, so every test starts after it.
        EXPECT_TRUE(HmWaitFor([this] { return m_pWindow->IsLateStartDone(); }, 10000));
        m_pWindow->resize(700, 500);
        QCoreApplication::processEvents();
    }
    ~WindowZoomTest() override { m_pWindow.reset(); }

    double Base() const { return m_pProject->m_dBaseZoom; }
    QSize View() const { return m_pWindow->m_pScrollArea->viewport()->size(); }
    // What the frame adds around the window on each side.
    QMargins Decoration() const
    {
        const QRect inner = m_pWindow->geometry();
        const QRect outer = m_pWindow->frameGeometry();
        return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                        outer.bottom() - inner.bottom());
    }

    CHmTestHost m_Host;
    CHmScopedFreshSingletons m_Fresh;
    std::unique_ptr<CHmMainWindow> m_pWindow;
    CHmAppCore* m_pCore = nullptr;
    CHmProject* m_pProject = nullptr;
};

} // namespace

TEST_F(WindowZoomTest, ZoomInAndOutStepThroughThePresetsAndTheStatusBarFollows)
{
    m_pCore->m_dZoom = Base();
    m_pWindow->ZoomIn();
    EXPECT_DOUBLE_EQ(m_pCore->m_dZoom, 1.3 * Base());
    EXPECT_NE(std::string(m_pWindow->m_pStatusBar->LeftText().c_str()).find("Zoom: 130%"), std::string::npos);
    m_pWindow->ZoomOut();
    m_pWindow->ZoomOut();
    EXPECT_DOUBLE_EQ(m_pCore->m_dZoom, 0.75 * Base());

    m_pCore->m_dZoom = 50 * Base();
    m_pWindow->ZoomIn();
    EXPECT_DOUBLE_EQ(m_pCore->m_dZoom, 50 * Base());
    m_pCore->m_dZoom = 0.025 * Base();
    m_pWindow->ZoomOut();
    EXPECT_DOUBLE_EQ(m_pCore->m_dZoom, 0.025 * Base());
}

TEST_F(WindowZoomTest, BestFitNeverEnlargesASmallPlanPast100Percent)
{
    m_pProject->m_dWidth = 20;
    m_pProject->m_dHeight = 10;
    m_pProject->m_Margins = CHmDRect(1, 1, 1, 1);
    m_pCore->m_dZoom = 0.5 * Base();
    m_pWindow->ZoomToBestFit();
    EXPECT_DOUBLE_EQ(m_pCore->m_dZoom, Base() * m_pWindow->devicePixelRatioF());
    // Zoomed further in already: the fit may keep the larger zoom.
    m_pCore->m_dZoom = 3.0 * Base();
    m_pWindow->ZoomToBestFit();
    EXPECT_GT(m_pCore->m_dZoom, Base());
    EXPECT_LE(m_pCore->m_dZoom, 3.0 * Base());
}

TEST_F(WindowZoomTest, BestFitLeavesAPlanWithoutSizeAlone)
{
    m_pProject->m_dWidth = 0.4;
    m_pProject->m_Margins = CHmDRect(0.2, 0, 0.2, 0);
    m_pCore->m_dZoom = 2.0;
    m_pWindow->ZoomToBestFit();
    EXPECT_DOUBLE_EQ(m_pCore->m_dZoom, 2.0);
}

TEST_F(WindowZoomTest, AStepKeepsThePointUnderTheViewCentreInPlace)
{
    HM_GetOptions()->bAutosize = false;  // the window keeps its size
    m_pProject->m_dWidth = 4000;
    m_pProject->m_dHeight = 3000;
    m_pCore->m_dZoom = Base();
    m_pCore->RebuildRoom();
    m_pWindow->m_pScrollArea->UpdateScrollbars();
    m_pWindow->m_pRenderArea->SetViewOrigin(QPoint(-500, -400));
    m_pWindow->m_pScrollArea->UpdateScrollbars();
    const QPoint centre(View().width() / 2, View().height() / 2);
    const QPoint planPixel = centre - m_pWindow->m_pRenderArea->GetViewOrigin();
    m_pWindow->ZoomStep(2.0 * Base(), false);
    EXPECT_DOUBLE_EQ(m_pCore->m_dZoom, 2.0 * Base());
    EXPECT_EQ(centre - m_pWindow->m_pRenderArea->GetViewOrigin(), planPixel * 2);

    // Anchored at the pointer inside the view: the point under it stays.
    const QPoint pointer(100, 70);
    QCursor::setPos(m_pWindow->m_pScrollArea->mapToGlobal(pointer));
    const QPoint underPointer = pointer - m_pWindow->m_pRenderArea->GetViewOrigin();
    m_pWindow->ZoomStep(4.0 * Base(), true);
    EXPECT_EQ(pointer - m_pWindow->m_pRenderArea->GetViewOrigin(), underPointer * 2);
}

TEST_F(WindowZoomTest, ZoomToASinglePointLikeObjectStopsAtItsCap)
{
    int slot = -1;
    CHmPart* part = m_pProject->GetFloor()->GetNewObject(&slot, true);
    part->m_bUsed = true;
    part->m_dPosX = 100;
    part->m_dPosY = 80;
    part->m_dWidth = 0;
    part->m_dHeight = 0;
    m_pCore->SetSelection(slot, false);
    m_pWindow->ZoomToSelectedObjects();
    EXPECT_DOUBLE_EQ(m_pCore->m_dZoom, 10000.0);

    m_pCore->ClearSelection(false);
    m_pCore->m_dZoom = 1.0;
    m_pWindow->ZoomToSelectedObjects();  // nothing selected: nothing happens
    EXPECT_DOUBLE_EQ(m_pCore->m_dZoom, 1.0);
}

TEST_F(WindowZoomTest, AWindowSnappedToHalfTheScreenIsNotResizedAroundThePlan)
{
    const QRect area = m_pWindow->screen()->availableGeometry();
    const QRect half(area.left(), area.top(), area.width() / 2, area.height());
    m_pWindow->setMinimumSize(100, 100);
    m_pWindow->setGeometry(half - Decoration());
    QCoreApplication::processEvents();
    if (m_pWindow->frameGeometry() != half)
        GTEST_SKIP() << "the platform placed the window elsewhere";
    EXPECT_TRUE(m_pWindow->IsAeroSnapped());
    m_pWindow->AutoSizeWindow();
    EXPECT_EQ(m_pWindow->frameGeometry(), half);

    m_pWindow->setGeometry(area.left() + 10, area.top() + 10, 600, 400);
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_pWindow->IsAeroSnapped());
}

TEST_F(WindowZoomTest, AWindowTiledToAHalfOrAQuarterOfTheScreenIsNotResizedAroundThePlan)
{
    const QRect area = m_pWindow->screen()->availableGeometry();
    const int w = area.width() / 2;
    const int h = area.height() / 2;
    const QRect tiles[] = {
        QRect(area.left() + area.width() - w, area.top(), w, area.height()),  // right half
        QRect(area.left(), area.top(), area.width(), h),                      // top half
        QRect(area.left(), area.top() + area.height() - h, area.width(), h),  // bottom half
        QRect(area.left(), area.top(), w, h),                                 // a quarter
    };
    m_pWindow->setMinimumSize(100, 100);
    m_pProject->m_dWidth = 300;
    m_pProject->m_dHeight = 200;
    m_pCore->RebuildRoom();
    for (const QRect& tile : tiles)
    {
        m_pWindow->setGeometry(tile - Decoration());
        QCoreApplication::processEvents();
        if (m_pWindow->frameGeometry() != tile)
            continue;  // the platform placed it elsewhere
        EXPECT_TRUE(m_pWindow->IsAeroSnapped()) << tile.x() << "," << tile.y() << " " << tile.width() << "x" << tile.height();
        m_pWindow->AutoSizeWindow();
        EXPECT_EQ(m_pWindow->frameGeometry(), tile);
    }
}

TEST_F(WindowZoomTest, APlanLargerThanTheScreenFillsItAndShowsBothBars)
{
    m_pWindow->setMinimumSize(100, 100);
    m_pProject->m_dWidth = 5000;
    m_pProject->m_dHeight = 4000;
    m_pCore->m_dZoom = Base();
    m_pCore->RebuildRoom();
    m_pWindow->AutoSizeWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_pWindow->frameGeometry(), m_pWindow->screen()->availableGeometry());
    EXPECT_TRUE(m_pWindow->m_pScrollArea->IsScrollBarShown(true));
    EXPECT_TRUE(m_pWindow->m_pScrollArea->IsScrollBarShown(false));

    // A small plan shrinks the window around it again, never below the toolbar.
    m_pProject->m_dWidth = 50;
    m_pProject->m_dHeight = 40;
    m_pCore->RebuildRoom();
    m_pWindow->AutoSizeWindow();
    QCoreApplication::processEvents();
    const QRect area = m_pWindow->screen()->availableGeometry();
    EXPECT_LT(m_pWindow->frameGeometry().height(), area.height());
    EXPECT_GE(m_pWindow->frameGeometry().width(),
              std::min(area.width(), m_pWindow->m_pMainToolbar->sizeHint().width() + 16));
}

TEST_F(WindowZoomTest, TheStateSavedBeforeAnEditorComesBackAfterIt)
{
    m_pWindow->setMinimumSize(100, 100);
    HM_GetOptions()->bAutosize = false;
    m_pProject->m_dWidth = 3000;
    m_pProject->m_dHeight = 2000;
    m_pCore->m_dZoom = Base();
    m_pCore->RebuildRoom();
    m_pWindow->m_pScrollArea->UpdateScrollbars();
    m_pWindow->m_pRenderArea->SetViewOrigin(QPoint(-120, -80));
    m_pWindow->m_pScrollArea->UpdateScrollbars();
    const QRect frame = m_pWindow->frameGeometry();
    m_pWindow->SaveWndState();

    // The editor zooms and moves the window about.
    m_pCore->m_dZoom = 3 * Base();
    m_pWindow->setGeometry(frame.adjusted(20, 10, -40, -30));
    m_pWindow->m_pRenderArea->SetViewOrigin(QPoint(-900, -700));
    QCoreApplication::processEvents();

    m_pWindow->RestoreWndState();
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(m_pCore->m_dZoom, Base());
    EXPECT_EQ(m_pWindow->frameGeometry(), frame);
    EXPECT_EQ(m_pWindow->m_pRenderArea->GetViewOrigin(), QPoint(-120, -80));
}

TEST_F(WindowZoomTest, TheClipboardCopyKeepsWithinItsSideLimit)
{
    HM_GetOptions()->bExpIn100 = false;
    m_pProject->m_dWidth = 7880;
    m_pProject->m_dHeight = 1000;
    m_pCore->m_dZoom = Base();
    m_pCore->RebuildRoom();
    m_pWindow->OnExportImageToClipboard();
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.width(), 3000);
    EXPECT_DOUBLE_EQ(m_pCore->m_dZoom, Base());  // the view is as it was
}

// A wheel step's zoom paints the plan once. The status bar repainted on its
// own before the plan's repaint flushed everything the zoom had left to paint,
// the plan's view resized for the bars with it, so the plan was drawn twice.
TEST_F(WindowZoomTest, AWheelZoomStepFromBestFitPaintsThePlanOnce)
{
    struct SPaints : QObject
    {
        int n = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            n += event->type() == QEvent::Paint;
            return false;
        }
    } paints;
    CHmMainRenderArea* view = m_pWindow->m_pRenderArea;
    // At best fit the plan needs no bars; a step in brings them, a step out
    // takes them away, and each time the view is resized.
    m_pWindow->ZoomToBestFit();
    QCoreApplication::processEvents();
    ASSERT_FALSE(m_pWindow->IsPlanScrollBarVisible(true));
    const double fit = m_pCore->m_dZoom;
    view->installEventFilter(&paints);
    for (const int angle : {120, -120})
    {
        SCOPED_TRACE(angle > 0 ? "in" : "out");
        paints.n = 0;
        const QPointF at(view->width() / 2.0, view->height() / 2.0);
        QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::ControlModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &event);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(paints.n, 1);
        EXPECT_EQ(m_pWindow->IsPlanScrollBarVisible(true), angle > 0);
        EXPECT_EQ(m_pCore->m_dZoom > fit, angle > 0);
        // The status bar follows each step with the zoom it came to.
        const std::string zoomText = "Zoom: " + std::to_string(static_cast<int>(m_pCore->m_dZoom / Base() * 100.0 + 0.5)) + "%";
        EXPECT_NE(std::string(m_pWindow->m_pStatusBar->LeftText().c_str()).find(zoomText), std::string::npos)
            << m_pWindow->m_pStatusBar->LeftText().c_str() << " does not say " << zoomText;
    }
}

TEST_F(WindowZoomTest, ControlWithTheWheelZoomsInUpAndOutOtherwise)
{
    auto wheel = [&](QPoint angle) {
        CHmMainRenderArea* view = m_pWindow->m_pRenderArea;
        const QPointF at(50, 50);
        QWheelEvent event(at, view->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::ControlModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &event);
        return m_pCore->m_dZoom;
    };
    m_pCore->m_dZoom = Base();
    EXPECT_DOUBLE_EQ(wheel(QPoint(0, 120)), 1.3 * Base());
    EXPECT_DOUBLE_EQ(wheel(QPoint(0, -120)), Base());
    EXPECT_DOUBLE_EQ(wheel(QPoint(120, 0)), 0.75 * Base());
}

namespace {
// What a wheel step makes the window paint: each widget's paints, and the
// rounds in which the window painted what was dirty and put it on the screen
// (one for each update request the window handled that painted anything).
class CHmStepPaints : public QObject
{
public:
    explicit CHmStepPaints(QWidget* window) : m_pWindow(window) { qApp->installEventFilter(this); }
    ~CHmStepPaints() override { qApp->removeEventFilter(this); }
    CHmStepPaints(const CHmStepPaints&) = delete;
    CHmStepPaints& operator=(const CHmStepPaints&) = delete;

    void Reset()
    {
        m_Paints.clear();
        m_Rounds.clear();
        m_nRound = 0;
    }
    int PaintsOf(const QObject* widget) const
    {
        return static_cast<int>(std::count_if(m_Paints.begin(), m_Paints.end(),
                                              [&](const SPaint& p) { return p.widget == widget; }));
    }
    int Rounds() const { return static_cast<int>(m_Rounds.size()); }
    // "round: widget widget ...; round: ..." for a failure's message.
    std::string Listing() const
    {
        std::string text;
        int round = -1;
        for (const SPaint& p : m_Paints)
        {
            if (p.round != round)
                text += (round < 0 ? "" : "; ") + std::to_string(p.round) + ":";
            round = p.round;
            text += std::string(" ") + p.name;
        }
        return text;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest && object == m_pWindow)
            ++m_nRound;
        else if (event->type() == QEvent::Paint)
        {
            m_Paints.push_back({object, m_nRound, object->metaObject()->className()});
            m_Rounds.insert(m_nRound);
        }
        return false;
    }

private:
    struct SPaint
    {
        const QObject* widget;
        int round;
        const char* name;
    };
    QWidget* m_pWindow;
    std::vector<SPaint> m_Paints;
    std::set<int> m_Rounds;
    int m_nRound = 0;
};
} // namespace

// A wheel step, a zoom or a scroll, is answered with one picture: every
// widget it changes (the plan's view, each scroll bar, the status bar) is
// painted once, all of them in one round put on the screen together. The
// view's repaint flushed what was dirty at once, in the middle of the step,
// and what the step changed after it (the bars' relayout, their new range)
// was painted and flushed in a second round.
TEST_F(WindowZoomTest, AWheelStepPaintsEachChangedWidgetOnceInOneRoundOnTheScreen)
{
    // The window at the size of a first start, most of the screen.
    const QRect area = m_pWindow->screen()->availableGeometry();
    m_pWindow->resize((area.size() * 4 / 5).expandedTo(m_pWindow->minimumSize()).boundedTo(area.size()));
    QCoreApplication::processEvents();
    m_pWindow->ZoomToBestFit();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    CHmMainRenderArea* view = m_pWindow->m_pRenderArea;
    QScrollBar* across = m_pWindow->m_pScrollArea->horizontalScrollBar();
    QScrollBar* down = m_pWindow->m_pScrollArea->verticalScrollBar();
    CHmStepPaints paints(m_pWindow.get());
    const double fit = m_pCore->m_dZoom;
    int steps = 0;
    const auto step = [&](const char* name, int angle, bool zoom) {
        SCOPED_TRACE(name);
        const bool acrossBefore = across->isVisible();
        const bool downBefore = down->isVisible();
        const int acrossValue = across->value();
        const int downValue = down->value();
        const double zoomBefore = m_pCore->m_dZoom;
        paints.Reset();
        const QPointF at(view->width() / 2.0, view->height() / 2.0);
        QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                          zoom ? Qt::ControlModifier : Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &event);
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
        ASSERT_TRUE(zoom ? m_pCore->m_dZoom != zoomBefore : down->value() != downValue) << "the step changed nothing";
        EXPECT_EQ(paints.PaintsOf(view), 1) << paints.Listing();
        for (QScrollBar* bar : {across, down})
        {
            const bool changed = bar->isVisible() != (bar == across ? acrossBefore : downBefore) ||
                                 bar->value() != (bar == across ? acrossValue : downValue) || zoom;
            EXPECT_LE(paints.PaintsOf(bar), bar->isVisible() && changed ? 1 : 0)
                << (bar == across ? "across: " : "down: ") << paints.Listing();
        }
        EXPECT_LE(paints.PaintsOf(m_pWindow->m_pStatusBar), 1) << paints.Listing();
        EXPECT_EQ(paints.Rounds(), 1) << paints.Listing();
        // The one round left the view as a full redraw paints it.
        const QImage shown = Shown(m_pWindow.get());
        ExpectTheFullRedraw(shown, FullRedrawWithoutCaches(m_pWindow.get()),
                            QString("wheel-step-%1").arg(++steps));
    };
    // In from best fit brings a bar, the steps after it the other one; the
    // view scrolls within them, and the steps out take them away again.
    step("in from best fit", 120, true);
    for (int i = 0; i < 8 && !down->isVisible(); ++i)
        step("in until the plan is taller than the view", 120, true);
    ASSERT_TRUE(down->isVisible());
    step("scroll down", -120, false);
    step("scroll up", 120, false);
    for (int i = 0; i < 10 && m_pCore->m_dZoom > fit; ++i)
        step("out to best fit", -120, true);
    EXPECT_FALSE(across->isVisible());
}
