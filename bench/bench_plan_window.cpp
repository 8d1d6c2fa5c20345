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
#include <QFile>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QWheelEvent>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <unistd.h>

#include "BenchPersonPlan.h"
#include "platform/DrawingQt.h"

#include "app/AppCore.h"
#include "foundation/HeapSettings.h"
#include "mainwindow/MainRenderArea.h"
#include "mainwindow/MainStatusBar.h"
#include "mainwindow/MainWindow.h"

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
