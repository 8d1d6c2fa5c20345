// The plan view's own repaint: a 1920 x 1080 view (a maximised window's
// plan) painting the benchmark plan through its paint event into the
// window's backing store, as the program does on a repaint, a scroll step
// or a zoom step. The plan is the benchmark's 10,000 objects, furnished
// (half of them library pieces, doors, windows, groups and angles) or of
// shapes only, and four times as large (40,000) at the same view. Each runs
// drawn in bands on the band threads and, as the baseline in the same run,
// drawn on one thread (the same repaint with banding refused): the
// "banded" argument. Counters: the objects drawn, the bands drawn in and
// the view's paint events per repaint or step, and the processor time of
// all threads per repaint. The bands against one thread: both repaints in
// each iteration, on the benchmark plan and on the person-like one
// (BenchPersonPlan.h), with the ratios of their processor time and objects
// drawn. Memory: the
// program's resident size after the furnished plan is made and shown and
// twenty zoom and scroll steps, drawn in bands and on one thread, each in a
// fresh process of its own (this program started again).

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <string>
#include <unistd.h>

#include "BenchPersonPlan.h"
#include "BenchPlanProject.h"
#include "ProcessorSpeeds.h"
#include "platform/DrawingQt.h"

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/HeapSettings.h"
#include "foundation/Options.h"
#include "mainwindow/MainRenderArea.h"
#include "plan/PlanBandsQt.h"

namespace
{
constexpr int kViewW = kHmBenchPlanWidth, kViewH = kHmBenchPlanHeight;

// The main window's zoom presets, as factors of best fit, where the
// benchmark plan fills the view.
constexpr double kPresets[] = {1.0, 1.3, 1.6, 2.0, 3.0, 4.0, 5.0, 6.5, 8.0, 10.0, 13.0, 16.0, 20.0, 30.0, 40.0, 50.0};
constexpr int kPresetCount = static_cast<int>(sizeof kPresets / sizeof kPresets[0]);

double ProcessCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Counts the paint events the plan view gets.
class CHmPaintCount : public QObject
{
public:
    uint64_t paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The view as the window holds it: a scroll area with the plan view inside,
// shown on the offscreen screen, painting into its backing store.
struct SHmView
{
    CHmMainScrollArea area{nullptr};
    CHmMainRenderArea* view = nullptr;  // owned by the area
    CHmPaintCount painted;

    SHmView()
    {
        view = new CHmMainRenderArea(&area);
        view->installEventFilter(&painted);
        view->SetPaintEnabled(true);
        area.resize(kViewW, kViewH);
        area.show();
        QApplication::processEvents();
    }
};

SHmView& View()
{
    static SHmView* view = new SHmView();
    HM_GetCore()->m_bMainWndReady = true;
    return *view;
}

// The zoom and view origin of a preset, centred on the middle of the
// benchmark plan's first quarter (the whole plan at side 1).
void ZoomTo(SHmView& v, double zoom)
{
    CHmAppCore* core = HM_GetCore();
    core->m_dZoom = zoom;
    core->RebuildRoom();
    const double centreX = (kViewW - 120) / 2.0, centreY = (kViewH - 120) / 2.0;
    const int x = -static_cast<int>(centreX * zoom + core->m_nLeftMarginPix - kViewW / 2.0);
    const int y = -static_cast<int>(centreY * zoom + core->m_nTopMarginPix - kViewH / 2.0);
    v.view->SetViewOrigin(QPoint(std::min(x, 0), std::min(y, 0)));
    v.area.UpdateScrollbars();
    v.area.KeepImageInCenter();
}

// Banded (argument 1) or on one thread (0: the core refuses bands) while a
// benchmark runs, with the counters of what was drawn.
class CHmRepaintScope
{
public:
    CHmRepaintScope(benchmark::State& state, bool banded)
        : m_State(state), m_Before(CHmAppCore::PlanDrawCounts()), m_dCpu(ProcessCpuMs()),
          m_nPaints(View().painted.paints)
    {
        CHmAppCore::SetBandsPayFromParts(banded ? 1000 : std::numeric_limits<size_t>::max());
    }
    ~CHmRepaintScope()
    {
        CHmAppCore::SetBandsPayFromParts(1000);
        const CHmAppCore::SHmPlanDrawCounts after = CHmAppCore::PlanDrawCounts();
        const double n = static_cast<double>(std::max<benchmark::IterationCount>(m_State.iterations(), 1));
        m_State.counters["objects_drawn"] = static_cast<double>(after.objects - m_Before.objects) / n;
        m_State.counters["bands"] = static_cast<double>(after.bands - m_Before.bands) / n;
        m_State.counters["cpu_all_ms"] = (ProcessCpuMs() - m_dCpu) / n;
        m_State.counters["paints"] = static_cast<double>(View().painted.paints - m_nPaints) / n;
    }
    CHmRepaintScope(const CHmRepaintScope&) = delete;
    CHmRepaintScope& operator=(const CHmRepaintScope&) = delete;

private:
    benchmark::State& m_State;
    CHmAppCore::SHmPlanDrawCounts m_Before;
    double m_dCpu;
    uint64_t m_nPaints;
};

// Arguments: side (1: 10,000 objects, 2: 40,000), furnished, banded, and the
// preset's index.
struct SHmArgs
{
    int side;
    bool furnished, banded;
    int preset;
    explicit SHmArgs(const benchmark::State& s)
        : side(static_cast<int>(s.range(0))), furnished(s.range(1) != 0), banded(s.range(2) != 0),
          preset(static_cast<int>(s.range(3)))
    {
    }
};

// A full repaint of the view.
void BM_PlanViewRepaint(benchmark::State& state)
{
    const SHmArgs a(state);
    HM_BenchPlanProject(a.side, a.furnished);
    SHmView& v = View();
    ZoomTo(v, kPresets[a.preset]);
    v.view->repaint();
    CHmRepaintScope scope(state, a.banded);
    for (auto _ : state)
        v.view->repaint();
}

// A scroll step: the horizontal bar moves by 40 pixels to and fro and the
// view repaints (where the whole plan is in view there is no bar, and the
// step is a repaint).
void BM_PlanViewScrollStep(benchmark::State& state)
{
    const SHmArgs a(state);
    HM_BenchPlanProject(a.side, a.furnished);
    SHmView& v = View();
    ZoomTo(v, kPresets[a.preset]);
    v.view->repaint();
    QScrollBar* bar = v.area.horizontalScrollBar();
    int step = bar->value() + 40 <= bar->maximum() ? 40 : -40;
    CHmRepaintScope scope(state, a.banded);
    for (auto _ : state)
    {
        if (bar->maximum() > 0)
            bar->setValue(bar->value() + step);
        else
            v.view->repaint();
        step = -step;
    }
}

// A zoom step: from the preset to the next and back, the view repainted
// after each.
void BM_PlanViewZoomStep(benchmark::State& state)
{
    const SHmArgs a(state);
    HM_BenchPlanProject(a.side, a.furnished);
    SHmView& v = View();
    bool in = true;
    ZoomTo(v, kPresets[a.preset]);
    v.view->repaint();
    CHmRepaintScope scope(state, a.banded);
    for (auto _ : state)
    {
        ZoomTo(v, kPresets[a.preset + (in ? 1 : 0)]);
        in = !in;
        v.view->repaint();
    }
}

// A repaint of one of the view's scroll bars at 130 %: drawn by the plan's
// bar style (style 1) or, as the baseline, by the application's style the
// way a bar draws by itself (style 0). Orientation 0 across, 1 down.
void BM_PlanScrollBarRepaint(benchmark::State& state)
{
    HM_BenchPlanProject(1, true);
    SHmView& v = View();
    ZoomTo(v, kPresets[1]);
    v.view->repaint();
    QScrollBar* bar = state.range(1) ? v.area.verticalScrollBar() : v.area.horizontalScrollBar();
    const bool plans = state.range(0) != 0;
    if (!plans)
    {
        bar->setStyle(QApplication::style());
        bar->setAttribute(Qt::WA_OpaquePaintEvent, false);
    }
    QApplication::processEvents();
    for (auto _ : state)
        bar->repaint();
    state.counters["rows"] = bar->height();
    if (!plans)
        v.area.ApplyColorTheme();
}

void RepaintArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"side", "furnished", "banded", "preset"});
    for (const int furnished : {1, 0})
        for (const int banded : {0, 1})
            b->Args({1, furnished, banded, 0});
    for (const int banded : {0, 1})
        b->Args({2, 1, banded, 0});
    b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

void StepArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"side", "furnished", "banded", "preset"});
    for (int preset = 0; preset + 1 < kPresetCount; ++preset)
        for (const int banded : {0, 1})
            b->Args({1, 1, banded, preset});
    for (const int banded : {0, 1})
        b->Args({2, 1, banded, 0});
    b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}
} // namespace

namespace
{
const char* const kResidentChildFlag = "--plan-view-resident-child";

double ResidentMiB()
{
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f)
        return 0.0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
        resident = 0;
    std::fclose(f);
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// The child: the plan made and shown, then ten zoom steps in through the
// presets and out again, each followed by a scroll step.
int RunResidentChild(bool banded)
{
    CHmAppCore::SetBandsPayFromParts(banded ? 1000 : std::numeric_limits<size_t>::max());
    HM_BenchPlanProject(1, true);
    SHmView& v = View();
    ZoomTo(v, kPresets[0]);
    v.view->repaint();
    QScrollBar* bar = v.area.horizontalScrollBar();
    for (int step = 0; step < 10; ++step)
    {
        const int preset = step < 5 ? step + 1 : 10 - step;
        ZoomTo(v, kPresets[preset]);
        v.view->repaint();
        if (bar->maximum() > 0)
            bar->setValue(bar->value() + (step % 2 == 0 ? 40 : -40));
        else
            v.view->repaint();
    }
    std::printf("%f\n", ResidentMiB());
    return 0;
}

double MeasureResidentInChild(bool banded)
{
    const std::string command = std::string("/proc/") + std::to_string(getpid()) + "/exe " + kResidentChildFlag +
                                (banded ? " 1" : " 0");
    FILE* child = popen(command.c_str(), "r");
    if (!child)
        return 0.0;
    double mib = 0.0;
    if (std::fscanf(child, "%lf", &mib) != 1)
        mib = 0.0;
    pclose(child);
    return mib;
}

void BM_PlanViewResidentAfterZoomAndScrollSteps(benchmark::State& state)
{
    for (auto _ : state)
    {
        const double one = MeasureResidentInChild(false);
        const double banded = MeasureResidentInChild(true);
        state.counters["one_thread_MiB"] = one;
        state.counters["banded_MiB"] = banded;
        state.counters["banded_per_one_thread"] = one > 0.0 ? banded / one : 0.0;
    }
}
} // namespace

BENCHMARK(BM_PlanViewRepaint)->Apply(RepaintArgs);
BENCHMARK(BM_PlanViewScrollStep)->Apply(StepArgs);
BENCHMARK(BM_PlanViewZoomStep)->Apply(StepArgs);
BENCHMARK(BM_PlanScrollBarRepaint)
    ->ArgNames({"style", "down"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PlanViewResidentAfterZoomAndScrollSteps)->Iterations(1)->Unit(benchmark::kMillisecond);

namespace
{
// The person-like plan (BenchPersonPlan.h) opened by the core's open, as the
// window opens it; once open it stays (the benchmark plan's maker would take
// its floor for its own), so this runs last.
void OpenPersonPlan()
{
    static bool opened = false;
    if (opened)
        return;
    const std::string path = QDir::tempPath().toStdString() + "/vellomar-bench-view-" +
                             std::to_string(static_cast<long>(getpid())) + ".vep";
    if (!HM_WriteBenchPersonPlan(1, path, VELLOMAR_RESOURCES "/textures/") ||
        !HM_GetCore()->OpenMainProject(path.c_str(), true))
    {
        std::fprintf(stderr, "the person-like plan could not be opened\n");
        std::exit(1);
    }
    std::remove(path.c_str());
    opened = true;
}

// What the bands cost against one thread, in the same run: each iteration
// repaints the view in bands and then on one thread at the same zoom and
// origin, with the processor time of all threads and the objects drawn taken
// around each. Arguments: the plan (0: the benchmark's furnished plan, 1:
// the person-like one), the preset's index, and whether the view is
// scrolled (1: the horizontal bar 40 % of its way further).
void BM_PlanViewBandsAgainstOneThread(benchmark::State& state)
{
    const bool person = state.range(0) != 0;
    const int preset = static_cast<int>(state.range(1));
    if (person)
        OpenPersonPlan();
    else
        HM_BenchPlanProject(1, true);
    SHmView& v = View();
    ZoomTo(v, kPresets[preset]);
    if (state.range(2) != 0)
    {
        QScrollBar* bar = v.area.horizontalScrollBar();
        bar->setValue(bar->value() + (bar->maximum() - bar->value()) * 2 / 5);
    }
    v.view->repaint();
    double cpu[2] = {0.0, 0.0}, atMedianSpeed[2] = {0.0, 0.0}, spread = 0.0;
    uint64_t objects[2] = {0, 0}, bands = 0;
    for (auto _ : state)
    {
        // The processors' speeds as they stand now (they drift).
        state.PauseTiming();
        const std::vector<double> loopMs = hm_bench::ProcessorLoopMs();
        const auto [slowest, fastest] = std::minmax_element(loopMs.begin(), loopMs.end(), [](double a, double b) {
            return (a > 0.0 ? a : 1e300) > (b > 0.0 ? b : 1e300);
        });
        if (slowest != loopMs.end() && *fastest > 0.0)
            spread += *slowest / *fastest;
        state.ResumeTiming();
        for (const int banded : {1, 0})
        {
            CHmAppCore::SetBandsPayFromParts(banded ? 1000 : std::numeric_limits<size_t>::max());
            const CHmAppCore::SHmPlanDrawCounts before = CHmAppCore::PlanDrawCounts();
            const std::map<int, hm_bench::SThreadRun> runsBefore = hm_bench::ThreadRuns();
            const double start = ProcessCpuMs();
            v.view->repaint();
            cpu[banded] += ProcessCpuMs() - start;
            atMedianSpeed[banded] += hm_bench::MedianSpeedMs(runsBefore, hm_bench::ThreadRuns(), loopMs);
            const CHmAppCore::SHmPlanDrawCounts after = CHmAppCore::PlanDrawCounts();
            objects[banded] += after.objects - before.objects;
            if (banded)
                bands += after.bands - before.bands;
        }
    }
    CHmAppCore::SetBandsPayFromParts(1000);
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["banded_cpu_ms"] = cpu[1] / n;
    state.counters["one_thread_cpu_ms"] = cpu[0] / n;
    state.counters["cpu_per_one_thread"] = cpu[0] > 0.0 ? cpu[1] / cpu[0] : 0.0;
    // The same, each thread's time counted at the speed of the processor it
    // ran on (ProcessorSpeeds.h), and how far apart the processors were.
    state.counters["banded_cpu_ms_at_median_speed"] = atMedianSpeed[1] / n;
    state.counters["one_thread_cpu_ms_at_median_speed"] = atMedianSpeed[0] / n;
    state.counters["cpu_per_one_thread_at_median_speed"] =
        atMedianSpeed[0] > 0.0 ? atMedianSpeed[1] / atMedianSpeed[0] : 0.0;
    state.counters["slowest_per_fastest_processor"] = spread / n;
    state.counters["banded_objects"] = static_cast<double>(objects[1]) / n;
    state.counters["one_thread_objects"] = static_cast<double>(objects[0]) / n;
    state.counters["objects_per_one_thread"] =
        objects[0] > 0 ? static_cast<double>(objects[1]) / static_cast<double>(objects[0]) : 0.0;
    state.counters["bands"] = static_cast<double>(bands) / n;
}

void BandsAgainstOneThreadArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"person", "preset", "scrolled"});
    // Best fit, 130 %, twice, four times, and four times scrolled.
    for (const int person : {0, 1})
    {
        for (const int preset : {0, 1, 3, 5})
            b->Args({person, preset, 0});
        b->Args({person, 5, 1});
    }
    b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}
} // namespace

BENCHMARK(BM_PlanViewBandsAgainstOneThread)->Apply(BandsAgainstOneThreadArgs);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CHmQtDC::InstallPlatformServices();
    // As the program's heap keeps what it frees.
    HM_KeepFreedHeapForReuse();
    if (argc > 2 && std::strcmp(argv[1], kResidentChildFlag) == 0)
        return RunResidentChild(std::strcmp(argv[2], "1") == 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
