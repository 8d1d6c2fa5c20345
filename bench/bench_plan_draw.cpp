// The live plan through the Qt drawing context into a 1920 x 1080 picture:
// a full redraw of a floor of 10,000 objects of varied kinds (with walls,
// rooms and the grid), and one step of dragging an object, in which only the
// dirty rectangle of the move is repainted. Both stand beside a baseline
// measured in the same run: filling the picture and opening a painter on it.

#include <benchmark/benchmark.h>

#include "BenchPlanProject.h"
#include "QtDrawingBenchMain.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "app/AppCore.h"
#include "document/VEProject.h"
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
} // namespace

BENCHMARK(BM_FillPictureBaseline)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawProjectFullFloor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DragStepRedraw)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

VELLOMAR_QT_DRAWING_BENCHMARK_MAIN()
