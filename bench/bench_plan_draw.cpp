// The live plan through the Qt drawing context into a 1920 x 1080 picture:
// a full redraw of a floor of 10,000 objects of varied kinds (with walls,
// rooms and the grid), and one step of dragging an object, in which only the
// dirty rectangle of the move is repainted; and the wall editor's drawing of
// 2,000 walls. Each stands beside a baseline measured in the same run:
// filling the picture and opening a painter on it. The full redraws and the
// zoom and scroll steps also run drawn in horizontal bands on the band
// threads (the "Banded" ones), beside the same drawing on one thread.

#include <benchmark/benchmark.h>

#include "BenchPlanProject.h"
#include "BenchWallFloor.h"
#include "QtDrawingBenchMain.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "platform/DrawingQt.h"
#include "platform/PlanBandsQt.h"

namespace
{
constexpr int kW = kHmBenchPlanWidth, kH = kHmBenchPlanHeight;
constexpr int kObjects = kHmBenchPlanObjects;

CHmAppCore* PrepareCore() { return HM_BenchPlanProject(); }

const HmRECT kWhole = HmRectMake(0, 0, kW, kH);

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

// One drag step: the selected object moves by a pixel to and fro and the
// plan view repaints the dirty rectangle grown by its 20 pixels.
void BM_DragStepRedraw(benchmark::State& state)
{
    CHmAppCore* core = PrepareCore();
    core->ClearSelection(false);
    core->SetSelection(kObjects / 2, false);
    const int flags = core->GetPartDrawFlagsFromOptions() | CHmAppCore::HM_DRAWFLAG_SELECTION;
    QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    double step = 1.0;
    for (auto _ : state)
    {
        HmRECT dirty = HmRectMake(0, 0, 0, 0);
        CHmPart* part = core->m_pProject->GetFloor()->SafeGetPart(kObjects / 2);
        core->AddObjectToDirtyRect(&dirty, part, true);
        core->MoveSelection(step, 0.0, &dirty);
        step = -step;
        HmInflateRect(&dirty, 20, 20);
        QPainter painter(&image);
        painter.setClipRect(dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top);
        painter.fillRect(dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top, Qt::white);
        CHmQtDC dc(&painter, true, false);
        core->DrawProject(&dc, 0, 0, dirty, flags);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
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

// The preset zooms at 1 x and 4 x the objects.
void ZoomPresets(benchmark::internal::Benchmark* b)
{
    for (const int zoom : {50, 100, 200, 400})
        b->Args({1, zoom});
    for (const int zoom : {50, 100, 200})
        b->Args({2, zoom});
    b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

// The wall editor open on the wall benchmark's 2,000 walls (20 rows of 100),
// zoomed to fit the picture's width: one full redraw with every wall's
// handles and centre line. Runs last, since it replaces the plan's floor.
void BM_WallEditorDraw2000Walls(benchmark::State& state)
{
    CHmAppCore* core = HM_GetCore();
    HM_BenchWallFloor(core, 2000);
    core->m_dZoom = (kW - 120.0) / core->m_pProject->m_dWidth;
    core->RebuildRoom();
    FullRedraws(state, core, 0, 0, 0);
    core->DeactivateActiveEditor(true, true);
}
} // namespace

BENCHMARK(BM_FillPictureBaseline)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawProjectFullFloor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawProjectFullFloorBanded)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DragStepRedraw)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ZoomScrollStep)->Apply(ZoomPresets);
BENCHMARK(BM_ZoomScrollStepBanded)->Apply(ZoomPresets);
BENCHMARK(BM_WallEditorDraw2000Walls)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

VELLOMAR_QT_DRAWING_BENCHMARK_MAIN()
