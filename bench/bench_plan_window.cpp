// The plan in the main window as a person drives it: the whole window
// (menus, toolbars, panels, status bar, the scroll area and its plan view) at
// 1280 x 800 on the offscreen screen, holding the person-like plan
// (BenchPersonPlan.h) opened through the window's own open. A step is a wheel
// event sent to the plan view, with Control for a zoom step (to the next
// preset and back, from best fit and from each preset) or without for a
// scroll step, and then every event it causes handled until the window is
// idle again: each paint of the view, its scroll bars, the status bar and
// the rest, and each flush of the window's backing store to the screen. The
// plan's own repaint at the same zoom (the view's paint event alone) runs
// beside it in the same run, so that the gap between the two is what the
// window does beyond the plan. Each runs in bands and, as the baseline, on
// one thread ("banded" 0). Counters per step: the paints of the view, the
// bars, the status bar and the other widgets, the flushes (the window's
// rounds that painted something), the objects drawn
// and the processor time of all threads.

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QWheelEvent>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <vector>
#include <unistd.h>

#include "BenchPersonPlan.h"
#include "platform/DrawingQt.h"

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "foundation/HeapSettings.h"
#include "mainwindow/MainRenderArea.h"
#include "mainwindow/MainStatusBar.h"
#include "mainwindow/MainWindow.h"
#include "plan/PlanDragBackdropQt.h"

namespace
{
constexpr int kWindowW = 1280, kWindowH = 800;
// The presets a zoom step starts from, as steps in from best fit.
constexpr int kPresetSteps = 15;

double ProcessCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Counts what the window does on a step: paints by widget and flushes.
class CHmWindowCount : public QObject
{
public:
    uint64_t view = 0, bars = 0, status = 0, other = 0, flushes = 0;
    QWidget* window = nullptr;
    QWidget* plan = nullptr;

    uint64_t Paints() const { return view + bars + status + other; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
        {
            // The first paint of a round: the round has something to put on
            // the screen.
            if (m_bRoundOpen)
                ++flushes;
            m_bRoundOpen = false;
            if (object == plan)
                ++view;
            else if (qobject_cast<QScrollBar*>(object))
                ++bars;
            else if (IsInStatusBar(object))
                ++status;
            else
                ++other;
        }
        else if (event->type() == QEvent::UpdateRequest && object == window)
            m_bRoundOpen = true;  // the window paints what is dirty and flushes it
        return false;
    }

private:
    // An update request handled whose round has painted nothing yet; a
    // round that paints nothing puts nothing on the screen.
    bool m_bRoundOpen = false;
    static bool IsInStatusBar(QObject* object)
    {
        for (QObject* o = object; o; o = o->parent())
            if (qobject_cast<QStatusBar*>(o))
                return true;
        return false;
    }
};

struct SHmWindow
{
    CHmMainWindow* window = nullptr;
    CHmWindowCount count;
    int scale = 0;
};

SHmWindow& Window()
{
    static SHmWindow* w = nullptr;
    if (!w)
    {
        w = new SHmWindow();
        w->window = new CHmMainWindow();
        w->window->resize(kWindowW, kWindowH);
        w->window->show();
        QApplication::processEvents();
        w->count.window = w->window;
        w->count.plan = w->window->GetRenderArea();
        qApp->installEventFilter(&w->count);
    }
    return *w;
}

// Handles what the last input caused until the window has nothing left to
// paint: the posted events (the update requests among them) and what they
// post in turn.
void Settle(SHmWindow& w)
{
    uint64_t before = 0;
    int quiet = 0;
    while (quiet < 2)
    {
        before = w.count.Paints() + w.count.flushes;
        QApplication::sendPostedEvents();
        QApplication::processEvents();
        quiet = (w.count.Paints() + w.count.flushes == before) ? quiet + 1 : 0;
    }
}

void Wheel(SHmWindow& w, int delta, bool zoom)
{
    CHmMainRenderArea* view = w.window->GetRenderArea();
    const QPointF at(view->width() / 2.0, view->height() / 2.0);
    QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      zoom ? Qt::ControlModifier : Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &event);
}

// The window holding the plan of `scale` at `presetSteps` steps in from best
// fit, with the pointer over the middle of the plan view.
SHmWindow& WindowAt(int scale, int presetSteps)
{
    SHmWindow& w = Window();
    if (w.scale != scale)
    {
        static const std::string path = QDir::tempPath().toStdString() + "/vellomar-bench-window-" +
                                        std::to_string(static_cast<long>(getpid())) + ".vep";
        // What the drags changed is not kept: the open asks nothing.
        if (CHmProject* before = HM_GetCore()->m_pProject)
            before->m_bModified = false;
        if (!HM_WriteBenchPersonPlan(scale, path, VELLOMAR_RESOURCES "/textures/") ||
            !w.window->OpenFile(path.c_str(), false))
        {
            std::fprintf(stderr, "the benchmark's plan could not be opened\n");
            std::exit(1);
        }
        std::remove(path.c_str());
        w.scale = scale;
    }
    // The open may fit the window around the plan; a person's stays as it is.
    w.window->resize(kWindowW, kWindowH);
    Settle(w);
    CHmMainRenderArea* view = w.window->GetRenderArea();
    QCursor::setPos(view->mapToGlobal(QPoint(view->width() / 2, view->height() / 2)));
    w.window->ZoomToBestFit();
    for (int i = 0; i < presetSteps; ++i)
        w.window->ZoomIn();
    Settle(w);
    return w;
}

// Banded or on one thread while a benchmark runs, with the counters per step.
class CHmStepScope
{
public:
    CHmStepScope(benchmark::State& state, SHmWindow& w, bool banded)
        : m_State(state), m_W(w), m_Start(w.count), m_Before(CHmAppCore::PlanDrawCounts()), m_dCpu(ProcessCpuMs())
    {
        CHmAppCore::SetBandsPayFromParts(banded ? 1000 : std::numeric_limits<size_t>::max());
    }
    ~CHmStepScope()
    {
        CHmAppCore::SetBandsPayFromParts(1000);
        const double n = static_cast<double>(std::max<benchmark::IterationCount>(m_State.iterations(), 1));
        const CHmWindowCount& c = m_W.count;
        m_State.counters["paints_view"] = static_cast<double>(c.view - m_Start.view) / n;
        m_State.counters["paints_bars"] = static_cast<double>(c.bars - m_Start.bars) / n;
        m_State.counters["paints_status"] = static_cast<double>(c.status - m_Start.status) / n;
        m_State.counters["paints_other"] = static_cast<double>(c.other - m_Start.other) / n;
        m_State.counters["flushes"] = static_cast<double>(c.flushes - m_Start.flushes) / n;
        m_State.counters["objects_drawn"] =
            static_cast<double>(CHmAppCore::PlanDrawCounts().objects - m_Before.objects) / n;
        m_State.counters["cpu_all_ms"] = (ProcessCpuMs() - m_dCpu) / n;
        m_State.counters["zoom_after"] = HM_GetCore()->m_dZoom;
    }
    CHmStepScope(const CHmStepScope&) = delete;
    CHmStepScope& operator=(const CHmStepScope&) = delete;

private:
    benchmark::State& m_State;
    SHmWindow& m_W;
    struct SHmCounts
    {
        uint64_t view, bars, status, other, flushes;
        explicit SHmCounts(const CHmWindowCount& c)
            : view(c.view), bars(c.bars), status(c.status), other(c.other), flushes(c.flushes)
        {
        }
    } m_Start;
    CHmAppCore::SHmPlanDrawCounts m_Before;
    double m_dCpu;
};

// Arguments: scale (1: 10,000 objects, 4: 40,000), banded, and the zoom's
// steps in from best fit.
// A zoom step: Control and the wheel, in to the next preset and out again.
void BM_WindowWheelZoomStep(benchmark::State& state)
{
    SHmWindow& w = WindowAt(static_cast<int>(state.range(0)), static_cast<int>(state.range(2)));
    bool in = true;
    CHmStepScope scope(state, w, state.range(1) != 0);
    for (auto _ : state)
    {
        Wheel(w, in ? 120 : -120, true);
        Settle(w);
        in = !in;
    }
}

// A scroll step: the wheel alone, down and up again.
void BM_WindowWheelScrollStep(benchmark::State& state)
{
    SHmWindow& w = WindowAt(static_cast<int>(state.range(0)), static_cast<int>(state.range(2)));
    bool down = true;
    CHmStepScope scope(state, w, state.range(1) != 0);
    for (auto _ : state)
    {
        Wheel(w, down ? -120 : 120, false);
        Settle(w);
        down = !down;
    }
}

// The plan's own repaint in the same window at the same zoom: the view's
// paint event alone.
void BM_WindowPlanRepaint(benchmark::State& state)
{
    SHmWindow& w = WindowAt(static_cast<int>(state.range(0)), static_cast<int>(state.range(2)));
    CHmMainRenderArea* view = w.window->GetRenderArea();
    CHmStepScope scope(state, w, state.range(1) != 0);
    for (auto _ : state)
        view->repaint();
}

// A drag of one piece of furniture as a person makes it, through the view's
// own mouse events, each handled until the window is idle: a press on the
// selected piece, a first move past the distance a drag starts from, then
// short moves. The iteration's time is the first move to the window's last
// flush; "press_ms" is the press, "later_ms" the median of the later moves,
// the baseline in the same run: what the first move costs beyond them is
// what the drag prepares for its steps. The drags go to and fro, so that
// the piece stays where it was.
// The press, move or release reaches the view as the window system hands it
// over: through the window, with the application's buttons held as it goes.
void MouseAt(SHmWindow& w, QEvent::Type type, QPoint at)
{
    CHmMainRenderArea* view = w.window->GetRenderArea();
    if (type == QEvent::MouseButtonPress)
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, at);
    else if (type == QEvent::MouseButtonRelease)
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at);
    else
        QTest::mouseMove(view, at);
}

// Where the middle of the part lies in the view, and whether the part is
// large enough there to be taken by its middle rather than by a handle.
constexpr int kGrabbable = 16;
bool PartCentre(SHmWindow& w, CHmPart& part, QPoint& centre)
{
    CHmAppCore* core = HM_GetCore();
    HmRECT r{};
    part.GetCachedBoundingRect(&r, core->m_nLeftMarginPix, core->m_nTopMarginPix, core->m_dZoom);
    centre = QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2) + w.window->GetViewOrigin();
    return r.right - r.left >= kGrabbable && r.bottom - r.top >= kGrabbable;
}

// A library piece near the middle of the view, selected by a click on its
// middle (the nearest that the click selects, not an object lying over
// it); -1 without one.
int SelectPieceInMiddle(SHmWindow& w)
{
    CHmAppCore* core = HM_GetCore();
    CHmMainRenderArea* view = w.window->GetRenderArea();
    CHmFloor* floor = core->m_pProject->GetFloor();
    const QPoint middle(view->width() / 2, view->height() / 2);
    std::vector<std::pair<long, int>> near;
    for (int i = 0; i < floor->GetPartCount(); ++i)
    {
        CHmPart& part = floor->m_Parts[static_cast<size_t>(i)];
        QPoint centre;
        if (!part.m_bUsed || part.m_nType != HM_PT_LIBRARYOBJECT || !PartCentre(w, part, centre))
            continue;
        const long dx = centre.x() - middle.x(), dy = centre.y() - middle.y();
        near.emplace_back(dx * dx + dy * dy, i);
    }
    std::sort(near.begin(), near.end());
    for (size_t k = 0; k < near.size() && k < 40; ++k)
    {
        const int piece = near[k].second;
        QPoint at;
        PartCentre(w, floor->m_Parts[static_cast<size_t>(piece)], at);
        MouseAt(w, QEvent::MouseButtonPress, at);
        MouseAt(w, QEvent::MouseButtonRelease, at);
        Settle(w);
        if (floor->m_Parts[static_cast<size_t>(piece)].m_bSelected)
            return piece;
    }
    return -1;
}

double SettledMs(SHmWindow& w, QEvent::Type type, QPoint at)
{
    QElapsedTimer timer;
    timer.start();
    MouseAt(w, type, at);
    Settle(w);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Arguments: scale, the zoom's steps in from best fit, and whether the
// drag's picture of the plan without the moving objects is drawn over its
// picture of what lies before them (1, the window's way) or whole (0, the
// baseline).
void BM_WindowDragFirstStep(benchmark::State& state)
{
    SHmWindow& w = WindowAt(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    CHmPlanDragBackdrop::SetStillDrawnOverBefore(state.range(2) != 0);
    CHmAppCore* core = HM_GetCore();
    const int piece = SelectPieceInMiddle(w);
    if (piece < 0)
    {
        state.SkipWithError("no piece of furniture to drag in view");
        return;
    }
    constexpr int kLaterSteps = 8;
    double press = 0.0, later = 0.0;
    int way = 1;
    CHmStepScope scope(state, w, true);
    for (auto _ : state)
    {
        QPoint at;
        PartCentre(w, core->m_pProject->GetFloor()->m_Parts[static_cast<size_t>(piece)], at);
        press += SettledMs(w, QEvent::MouseButtonPress, at);
        QPoint to = at + QPoint(12, 8) * way;
        const double first = SettledMs(w, QEvent::MouseMove, to);
        std::vector<double> steps;
        for (int i = 0; i < kLaterSteps; ++i)
        {
            to += QPoint(3, 2) * way;
            steps.push_back(SettledMs(w, QEvent::MouseMove, to));
        }
        std::nth_element(steps.begin(), steps.begin() + kLaterSteps / 2, steps.end());
        later += steps[kLaterSteps / 2];
        state.SetIterationTime(first / 1e3);
        const bool dragged = core->m_nDraggedPart == piece && core->m_bDragMoved;
        MouseAt(w, QEvent::MouseButtonRelease, to);
        Settle(w);
        if (!dragged)
        {
            state.SkipWithError("the press did not start a drag of the piece");
            break;
        }
        way = -way;
    }
    CHmPlanDragBackdrop::SetStillDrawnOverBefore(true);
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["press_ms"] = press / n;
    state.counters["later_ms"] = later / n;
}

// The undo step the first move records (the plan as it was before the
// drag), alone: the share of the first step that is not drawing. Between
// two steps the piece in the middle of the view moves, as the drag before
// moved it, so that each step records a plan that differs from the step
// before by that piece.
void BM_WindowDragUndoStep(benchmark::State& state)
{
    SHmWindow& w = WindowAt(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    CHmAppCore* core = HM_GetCore();
    const int piece = SelectPieceInMiddle(w);
    if (piece < 0)
    {
        state.SkipWithError("no piece of furniture in view");
        return;
    }
    double way = 1.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        core->m_pProject->GetFloor()->m_Parts[static_cast<size_t>(piece)].m_dPosX += way;
        way = -way;
        state.ResumeTiming();
        core->CatchUndoRoom(true);
    }
}

// 1x the plan at 1.3 and 3 times zoom 1 (4 and 7 steps in from best fit),
// 4x at 0.75 and 1.6: a piece of furniture is large enough there to be
// taken by its middle.
void DragArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"scale", "preset", "over_before"});
    for (const int scale : {1, 4})
        for (const int preset : {4, 7})
            for (const int over : {1, 0})
                b->Args({scale, preset, over});
    b->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

void UndoStepArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"scale", "preset"});
    for (const int scale : {1, 4})
        b->Args({scale, 7});
    b->Iterations(6)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

void ZoomArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"scale", "banded", "preset"});
    for (int preset = 0; preset < kPresetSteps; ++preset)
        for (const int banded : {0, 1})
            b->Args({1, banded, preset});
    // 4x the plan from best fit, and from 13 times best fit (10 steps in),
    // where few objects are in view: what grows there grows with the plan,
    // not with the view.
    for (const int preset : {0, 10})
        for (const int banded : {0, 1})
            b->Args({4, banded, preset});
    b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

// Scroll and repaint: at best fit, at twice best fit and at 4 times.
void FewArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"scale", "banded", "preset"});
    for (const int preset : {0, 3, 5})
        for (const int banded : {0, 1})
            b->Args({1, banded, preset});
    for (const int banded : {0, 1})
        b->Args({4, banded, 3});
    b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}
} // namespace

BENCHMARK(BM_WindowPlanRepaint)->Apply(FewArgs);
BENCHMARK(BM_WindowWheelScrollStep)->Apply(FewArgs);
BENCHMARK(BM_WindowWheelZoomStep)->Apply(ZoomArgs);
BENCHMARK(BM_WindowDragFirstStep)->Apply(DragArgs);
BENCHMARK(BM_WindowDragUndoStep)->Apply(UndoStepArgs);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window reads and writes its settings in a home of its own, not the
    // user's.
    const std::string home = QDir::tempPath().toStdString() + "/vellomar-bench-home-" +
                             std::to_string(static_cast<long>(getpid()));
    QDir().mkpath(QString::fromStdString(home));
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
    HM_KeepFreedHeapForReuse();
    QApplication app(argc, argv);
    CHmQtDC::InstallPlatformServices();
    // A language and a country chosen, as after a person's first start, so
    // that the window asks for neither.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(data);
    QFile settings(data + QStringLiteral("/config.ini"));
    if (settings.open(QIODevice::WriteOnly))
        settings.write("[Options]\nLanguage=1033\nCountry=GB\n");
    settings.close();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QDir(QString::fromStdString(home)).removeRecursively();
    std::_Exit(0);
}
