// The live plan through the Qt drawing context into a 1920 x 1080 picture:
// a full redraw of a floor of 10,000 objects of varied kinds (with walls,
// rooms and the grid), and one step of dragging an object, in which only the
// dirty rectangle of the move is repainted. Both stand beside a baseline
// measured in the same run: filling the picture and opening a painter on it.

#include <benchmark/benchmark.h>

#include "QtDrawingBenchMain.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "platform/DrawingQt.h"

namespace
{
constexpr int kObjects = 10000;
constexpr int kW = 1920, kH = 1080;

// A plan that fills the picture at zoom 1, its floor holding the objects.
CHmAppCore* PrepareCore()
{
    CHmAppCore* core = HM_GetCore();
    CHmProject* project = core->m_pProject;
    project->m_dWidth = kW - 120;
    project->m_dHeight = kH - 120;
    CHmFloor* floor = project->GetFloor();
    floor->Reset(project);
    core->m_dZoom = 1.0;
    core->RebuildRoom();
    core->UpdateFloorPlan();
    if (floor->GetPartCount() >= kObjects)
        return core;
    const int types[] = {HM_PT_RECTANGLE, HM_PT_CIRCLE, HM_PT_ELLIPSE, HM_PT_HEXAGON, HM_PT_LINE,
                         HM_PT_MEASLINE,  HM_PT_TABLE,  HM_PT_LABEL,   HM_PT_POLYGON, HM_PT_ARROW};
    const int nTypes = static_cast<int>(sizeof types / sizeof types[0]);
    const int cols = 125;
    const double cell = (kW - 120.0) / cols;
    for (int i = 0; i < kObjects; ++i)
    {
        CHmPart* p = floor->GetNewObject(nullptr, true);
        p->m_bUsed = true;
        p->m_nType = static_cast<int16_t>(types[i % nTypes]);
        p->m_dPosX = (i % cols) * cell + 1;
        p->m_dPosY = ((i / cols) * 11) % (kH - 140) + 1;
        p->m_dWidth = 8 + (i * 7) % 6;
        p->m_dHeight = 6 + (i * 5) % 5;
        p->m_dRotation = (i * 37) % 360;
        p->m_clLineColor = 0x202020;
        p->SetFillColor(0x3366CC + (i % 200));
        p->m_sCaption = (i % 3 == 0) ? "~" : "Desk";
        if (p->m_nType == HM_PT_POLYGON)
            p->m_Polygon.m_Points = {CHmDPoint(0, 0), CHmDPoint(1000, 200), CHmDPoint(800, 1000), CHmDPoint(100, 700)};
        if (p->m_nType == HM_PT_TABLE)
            p->SetTableRowsCols(2, 2);
    }
    return core;
}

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
