// The live plan through the Qt drawing context into a 1920 x 1080 picture:
// a full redraw of a floor of 10,000 objects of varied kinds (with walls,
// rooms and the grid), one step of dragging an object or a group of 100, in
// which only the dirty rectangle of the move is repainted, with the plan's
// caches on and off; scroll and zoom steps at the preset zooms, on the plan
// and on one four times as large; and the wall editor's drawing of 2,000
// walls. Each stands beside a baseline measured in the same run: filling the
// picture and opening a painter on it. The full redraws and the zoom and
// scroll steps also run drawn in horizontal bands on the band threads (the
// "Banded" ones and the zoom steps' third argument), beside the same drawing
// on one thread.

#include <benchmark/benchmark.h>

#include "BenchPlanProject.h"
#include "BenchWallFloor.h"
#include "QtDrawingBenchMain.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <ctime>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "platform/DrawingQt.h"
#include "plan/PlanBandsQt.h"
#include "plan/PlanDragBackdropQt.h"

namespace
{
constexpr int kW = kHmBenchPlanWidth, kH = kHmBenchPlanHeight;
constexpr int kObjects = kHmBenchPlanObjects;

CHmAppCore* PrepareCore() { return HM_BenchPlanProject(); }

const HmRECT kWhole = HmRectMake(0, 0, kW, kH);

// The processor time of every thread of the process, in milliseconds: with
// the band threads' work beside the time each step takes, which on a busy
// machine follows the other programs' load more than the work done.
double ProcessCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Reports the processor time of all threads per iteration since `start`.
void ReportAllThreadsCpu(benchmark::State& state, double start)
{
    if (state.iterations() > 0)
        state.counters["cpu_all_ms"] = (ProcessCpuMs() - start) / static_cast<double>(state.iterations());
}

void BM_FillPictureBaseline(benchmark::State& state)
{
    QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
    {
        image.fill(Qt::white);
        QPainter painter(&image);
        CHmQtDC dc(&painter, true, false);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// Whole redraws of the plan with its origin at (x0, y0), moved to and fro by
// `scroll` pixels between them.
void FullRedraws(benchmark::State& state, CHmAppCore* core, int x0, int y0, int scroll, bool banded = false)
{
    const int flags = core->GetPartDrawFlagsFromOptions() | CHmAppCore::HM_DRAWFLAG_SELECTION;
    QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
    const double cpu = ProcessCpuMs();
    for (auto _ : state)
    {
        image.fill(Qt::white);
        QPainter painter(&image);
        CHmQtDC dc(&painter, true, false);
        if (banded)
            HM_DrawProjectInBands(core, dc, x0 + scroll, y0, kWhole, flags);
        else
            core->DrawProject(&dc, x0 + scroll, y0, kWhole, flags);
        painter.end();
        scroll = -scroll;
        benchmark::DoNotOptimize(image.constBits());
    }
    ReportAllThreadsCpu(state, cpu);
}

void BM_DrawProjectFullFloor(benchmark::State& state)
{
    CHmAppCore* core = PrepareCore();
    FullRedraws(state, core, 0, 0, 0);
    state.SetItemsProcessed(state.iterations() * kObjects);
}

void BM_DrawProjectFullFloorBanded(benchmark::State& state)
{
    CHmAppCore* core = PrepareCore();
    FullRedraws(state, core, 0, 0, 0, true);
    state.SetItemsProcessed(state.iterations() * kObjects);
    state.counters["threads"] = HM_BandThreadCount();
}

// The plan's caches on (argument 1) or off (0) while a benchmark runs.
struct SPlanCaches
{
    explicit SPlanCaches(const benchmark::State& state) { CHmAppCore::SetPlanCachesEnabled(state.range(0) != 0); }
    ~SPlanCaches() { CHmAppCore::SetPlanCachesEnabled(true); }
};

// Drag steps of the selection: it moves by a pixel to and fro and the plan
// view repaints the dirty rectangle (where the first object and the
// selection's marks were and are) grown by its 20 pixels.
void DragSteps(benchmark::State& state, CHmAppCore* core, int first)
{
    const int flags = core->GetPartDrawFlagsFromOptions() | CHmAppCore::HM_DRAWFLAG_SELECTION;
    QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    double step = 1.0;
    // With the caches on, as the plan view draws a drag's repaints: the
    // plan under the first moving object from the picture kept for the
    // drag.
    CHmPlanDragBackdrop backdrop;
    // A drag of the selection by its first object, as the plan view starts
    // one.
    core->m_nDraggedPart = first;
    core->m_bDragMoved = true;
    ++core->m_nSelectionDragSerial;
    for (auto _ : state)
    {
        HmRECT dirty = HmRectMake(0, 0, 0, 0);
        CHmPart* part = core->m_pProject->GetFloor()->SafeGetPart(first);
        core->AddObjectToDirtyRect(&dirty, part, true);
        core->AddSelectionToDirtyRect(&dirty);
        core->MoveSelection(step, 0.0, &dirty);
        core->AddSelectionToDirtyRect(&dirty);
        step = -step;
        HmInflateRect(&dirty, 20, 20);
        QPainter painter(&image);
        painter.setClipRect(dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top);
        painter.fillRect(dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top, Qt::white);
        CHmQtDC dc(&painter, true, false);
        if (!CHmAppCore::PlanCachesEnabled() ||
            !backdrop.Draw(core, dc, true, 0, 0, dirty, flags, core->m_nSelectionDragSerial))
            core->DrawProject(&dc, 0, 0, dirty, flags);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    core->m_nDraggedPart = -1;
    core->m_bDragMoved = false;
    core->ClearSelection(false);
}

// A drag benchmark with the plan's caches off, then on.
void CachesOffAndOn(benchmark::internal::Benchmark* b)
{
    b->ArgName("caches")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

// One object in the middle of the plan.
void BM_DragStepRedraw(benchmark::State& state)
{
    SPlanCaches caches(state);
    CHmAppCore* core = PrepareCore();
    core->ClearSelection(false);
    core->SetSelection(kObjects / 2, false);
    DragSteps(state, core, kObjects / 2);
}

// A group of 100 neighbours, ten by ten, in the middle of the plan.
void BM_GroupDragStepRedraw(benchmark::State& state)
{
    SPlanCaches caches(state);
    CHmAppCore* core = PrepareCore();
    core->ClearSelection(false);
    const int first = kObjects / 2 + 60;
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 10; ++column)
            core->AddToSelection(first + row * 125 + column, false);
    DragSteps(state, core, first);
}

// One scroll step at a preset zoom: the view, centred on the plan, moves by
// 40 pixels to and fro and the whole picture is redrawn. Arguments: the
// plan's side in benchmark plans (1: 10,000 objects, 2: 40,000) and the zoom
// in percent; at side 2 and 100 % a quarter of the plan is shown, as much as
// at side 1 and 100 %, so the two differ only in what exists beyond the view.
void ZoomScrollSteps(benchmark::State& state, bool banded)
{
    const int side = static_cast<int>(state.range(0));
    CHmAppCore* core = HM_BenchPlanProject(side);
    const double zoom = state.range(1) / 100.0;
    core->m_dZoom = zoom;
    core->RebuildRoom();
    const int planW = static_cast<int>(core->m_pProject->m_dWidth * zoom) + 120;
    const int planH = static_cast<int>(core->m_pProject->m_dHeight * zoom) + 120;
    FullRedraws(state, core, -std::max(0, (planW - kW) / 2), -std::max(0, (planH - kH) / 2), 40, banded);
    core->m_dZoom = 1.0;
    core->RebuildRoom();
}

void BM_ZoomScrollStep(benchmark::State& state)
{
    ZoomScrollSteps(state, false);
}

void BM_ZoomScrollStepBanded(benchmark::State& state)
{
    ZoomScrollSteps(state, true);
}

// The main window's zoom presets (factors of the base zoom, which is 1 here)
// from best fit, where the benchmark plan fills the picture, up to the
// largest.
constexpr double kPresetsFromBestFit[] = {1.0, 1.3, 1.6, 2.0, 3.0, 4.0, 5.0, 6.5,
                                          8.0, 10.0, 13.0, 16.0, 20.0, 30.0, 40.0, 50.0};
constexpr int kPresetSteps = static_cast<int>(sizeof kPresetsFromBestFit / sizeof kPresetsFromBestFit[0]) - 1;

// One zoom step: the zoom goes in by one preset from preset `step` and out
// again, the view staying centred on the middle of the plan's first quarter
// (the benchmark plan at side 1), and the whole picture is redrawn after
// each. Arguments: the plan's side in benchmark plans (1: 10,000 objects, 2:
// 40,000), the preset, 1 to draw in bands, and 1 for steps to zooms not seen
// before: each step goes to a zoom of its own between the preset and the
// next (what is kept per zoom then never serves a later step).
void BM_ZoomStep(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    const int step = static_cast<int>(state.range(1));
    const bool banded = state.range(2) != 0;
    const bool fresh = state.range(3) != 0;
    const double lo = kPresetsFromBestFit[step], ratio = kPresetsFromBestFit[step + 1] / lo;
    int64_t steps = 0;
    CHmAppCore* core = HM_BenchPlanProject(side);
    const int flags = core->GetPartDrawFlagsFromOptions() | CHmAppCore::HM_DRAWFLAG_SELECTION;
    const double centreX = (kW - 120) / 2.0, centreY = (kH - 120) / 2.0;
    QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
    bool in = true;
    const double cpu = ProcessCpuMs();
    for (auto _ : state)
    {
        // Spread over the interval by the golden ratio: every zoom differs,
        // and the next lies far from the last.
        const double spread = std::fmod(static_cast<double>(++steps) * 0.6180339887498949, 1.0);
        const double zoom = fresh ? lo * std::pow(ratio, spread) : kPresetsFromBestFit[step + (in ? 1 : 0)];
        in = !in;
        core->m_dZoom = zoom;
        core->RebuildRoom();
        const int x = -static_cast<int>(centreX * zoom + core->m_nLeftMarginPix - kW / 2.0);
        const int y = -static_cast<int>(centreY * zoom + core->m_nTopMarginPix - kH / 2.0);
        image.fill(Qt::white);
        QPainter painter(&image);
        CHmQtDC dc(&painter, true, false);
        if (banded)
            HM_DrawProjectInBands(core, dc, std::min(x, 0), std::min(y, 0), kWhole, flags);
        else
            core->DrawProject(&dc, std::min(x, 0), std::min(y, 0), kWhole, flags);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    ReportAllThreadsCpu(state, cpu);
    core->m_dZoom = 1.0;
    core->RebuildRoom();
}

// The preset zooms of the scroll steps at 1 x and 4 x the objects.
void ZoomPresets(benchmark::internal::Benchmark* b)
{
    for (const int zoom : {50, 100, 200, 400})
        b->Args({1, zoom});
    for (const int zoom : {50, 100, 200})
        b->Args({2, zoom});
    b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

void ZoomStepArgs(benchmark::internal::Benchmark* b)
{
    for (int banded = 0; banded <= 1; ++banded)
        for (int side = 1; side <= 2; ++side)
            for (int step = 0; step < kPresetSteps; ++step)
                b->Args({side, step, banded, 0});
    // Where every object or most are in view.
    for (int step = 0; step < 4; ++step)
        b->Args({1, step, 1, 1});
}

// The wall editor open on the wall benchmark's 2,000 walls (20 rows of 100),
// zoomed to fit the picture's width as the main window zooms (the editor
// places its handles anew): one full redraw with every wall's handles and
// centre line. Runs last, since it replaces the plan's floor.
void BM_WallEditorDraw2000Walls(benchmark::State& state)
{
    CHmAppCore* core = HM_GetCore();
    HM_BenchWallFloor(core, 2000);
    core->m_dZoom = (kW - 120.0) / core->m_pProject->m_dWidth;
    core->RebuildRoom();
    core->GetActiveEditor()->OnZoomChanged();
    FullRedraws(state, core, 0, 0, 0);
    core->DeactivateActiveEditor(true, true);
}
} // namespace

BENCHMARK(BM_FillPictureBaseline)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawProjectFullFloor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawProjectFullFloorBanded)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DragStepRedraw)->Apply(CachesOffAndOn);
BENCHMARK(BM_GroupDragStepRedraw)->Apply(CachesOffAndOn);
BENCHMARK(BM_ZoomScrollStep)->Apply(ZoomPresets);
BENCHMARK(BM_ZoomScrollStepBanded)->Apply(ZoomPresets);
BENCHMARK(BM_ZoomStep)
    ->ArgNames({"side", "preset", "banded", "fresh"})
    ->Apply(ZoomStepArgs)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_WallEditorDraw2000Walls)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

VELLOMAR_QT_DRAWING_BENCHMARK_MAIN()
