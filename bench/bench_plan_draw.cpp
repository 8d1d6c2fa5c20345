// The live plan through the Qt drawing context into a 1920 x 1080 picture:
// a full redraw of a floor of 10,000 objects of varied kinds (with walls,
// rooms and the grid), and one step of dragging an object, in which only the
// dirty rectangle of the move is repainted; and the wall editor's drawing of
// 2,000 walls. Each stands beside a baseline measured in the same run:
// filling the picture and opening a painter on it.

#include <benchmark/benchmark.h>

#include "BenchPlanProject.h"
#include "QtDrawingBenchMain.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "editors/WallEditor.h"
#include "walls/FloorPlan.h"
#include "platform/DrawingQt.h"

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

void BM_DrawProjectFullFloor(benchmark::State& state)
{
    CHmAppCore* core = PrepareCore();
    const int flags = core->GetPartDrawFlagsFromOptions() | CHmAppCore::HM_DRAWFLAG_SELECTION;
    QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
    {
        image.fill(Qt::white);
        QPainter painter(&image);
        CHmQtDC dc(&painter, true, false);
        core->DrawProject(&dc, 0, 0, kWhole, flags);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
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
void BM_ZoomScrollStep(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    CHmAppCore* core = HM_BenchPlanProject(side);
    const double zoom = state.range(1) / 100.0;
    core->m_dZoom = zoom;
    core->RebuildRoom();
    const int flags = core->GetPartDrawFlagsFromOptions() | CHmAppCore::HM_DRAWFLAG_SELECTION;
    const int planW = static_cast<int>(core->m_pProject->m_dWidth * zoom) + 120;
    const int planH = static_cast<int>(core->m_pProject->m_dHeight * zoom) + 120;
    const int x0 = -std::max(0, (planW - kW) / 2), y0 = -std::max(0, (planH - kH) / 2);
    QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
    int step = 40;
    for (auto _ : state)
    {
        image.fill(Qt::white);
        QPainter painter(&image);
        CHmQtDC dc(&painter, true, false);
        core->DrawProject(&dc, x0 + step, y0, kWhole, flags);
        painter.end();
        step = -step;
        benchmark::DoNotOptimize(image.constBits());
    }
    core->m_dZoom = 1.0;
    core->RebuildRoom();
}

// The wall editor open on 2,000 separate walls (20 rows of 100, filling the
// picture at zoom 1): one full redraw with its handles and centre lines.
// Runs last, since it replaces the plan's floor.
void BM_WallEditorDraw2000Walls(benchmark::State& state)
{
    CHmAppCore* core = HM_GetCore();
    if (core->GetActiveEditor())
        core->DeactivateActiveEditor(true, true);
    CHmProject* project = core->m_pProject;
    CHmFloor* floor = project->GetFloor();
    floor->Reset(project);
    floor->m_Walls.m_Walls.clear();
    floor->m_Walls.m_bBasicRect = false;
    for (int i = 0; i < 2000; ++i)
    {
        const double x = (i % 100) * 18.0, y = (i / 100) * 48.0;
        floor->m_Walls.GetNewWall(nullptr)->Set(x, y, x + 14.0, y + 20.0, 1, 4, 265, 265, true, false);
    }
    project->m_dWidth = kW - 120;
    project->m_dHeight = kH - 120;
    floor->m_Walls.RebuildWalls();
    core->m_dZoom = 1.0;
    core->m_bMainWndReady = true;
    core->RebuildRoom();
    core->m_pFloorPlan->CreatePlan(floor, project->m_nUnit);
    core->ActivateWallEditor(true, false, false);
    const int flags = core->GetPartDrawFlagsFromOptions() | CHmAppCore::HM_DRAWFLAG_SELECTION;
    QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
    {
        image.fill(Qt::white);
        QPainter painter(&image);
        CHmQtDC dc(&painter, true, false);
        core->DrawProject(&dc, 0, 0, kWhole, flags);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    core->DeactivateActiveEditor(true, true);
}
} // namespace

BENCHMARK(BM_FillPictureBaseline)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawProjectFullFloor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DragStepRedraw)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ZoomScrollStep)
    ->Args({1, 50})
    ->Args({1, 100})
    ->Args({1, 200})
    ->Args({1, 400})
    ->Args({2, 50})
    ->Args({2, 100})
    ->Args({2, 200})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_WallEditorDraw2000Walls)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

VELLOMAR_QT_DRAWING_BENCHMARK_MAIN()
