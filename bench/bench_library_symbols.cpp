// Drawing the built-in plan symbols: all 273 symbols, 100 times each with
// varied sizes and turns, into a picture through the Qt drawing context,
// beside a baseline measured in the same run: one plain filled rectangle per
// symbol drawn through the same context. The ratio is what the recipes add
// on top of the painter; both report the time per symbol.

#include <benchmark/benchmark.h>

#include "QtDrawingBenchMain.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <vector>

#include "libraries/LibraryPart.h"
#include "objects/Parts.h"
#include "platform/DrawingQt.h"

namespace
{
constexpr int kRepeats = 100;
constexpr int kW = 1600, kH = 1200;

std::vector<CHmPart> MakeSymbols()
{
    std::vector<int> ids;
    for (int id = 20; id <= 820; ++id)
        if (HM_LibHasPlanSymbol(id))
            ids.push_back(id);
    std::vector<CHmPart> parts;
    parts.reserve(ids.size() * kRepeats);
    int i = 0;
    for (int r = 0; r < kRepeats; ++r)
        for (int id : ids)
        {
            CHmPart p;
            p.m_nType = HM_PT_LIBRARYOBJECT;
            p.m_nLibObjID = id;
            p.m_dPosX = (i * 37) % (kW - 80) + 20;
            p.m_dPosY = (i * 53) % (kH - 80) + 20;
            p.m_dWidth = 24 + (i * 7) % 40;
            p.m_dHeight = 16 + (i * 5) % 40;
            p.m_dRotation = (i * 29) % 360;
            p.m_clLineColor = 0x202020;
            p.SetFillColor(0xD0D0D0);
            p.m_bFrontColorEnable = (i % 2) == 0;
            p.SetFrontColor(0x3366CC);
            p.m_dActiveWidth = p.m_dWidth / 3;
            parts.push_back(std::move(p));
            ++i;
        }
    return parts;
}

template <class TDraw>
void DrawLoop(benchmark::State& state, size_t count, TDraw draw)
{
    QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
    {
        image.fill(Qt::white);
        QPainter painter(&image);
        CHmQtDC dc(&painter, true, false);
        dc.SelectPen(0, 1, 0x202020);
        dc.SelectBrush(0, 0xD0D0D0);
        draw(dc);
        dc.SelectOldBrush();
        dc.SelectOldPen();
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(count));
}

void BM_DrawAllPlanSymbols(benchmark::State& state)
{
    std::vector<CHmPart> parts = MakeSymbols();
    DrawLoop(state, parts.size(), [&](CHmQtDC& dc) {
        for (CHmPart& p : parts)
            p.LibDrawPart(&dc, p.m_nLibObjID, 0, 0, 0, 1.0, 0);
    });
}

// Baseline: one plain rectangle of the same size and place per symbol.
void BM_OneRectanglePerSymbol(benchmark::State& state)
{
    const std::vector<CHmPart> parts = MakeSymbols();
    DrawLoop(state, parts.size(), [&](CHmQtDC& dc) {
        for (const CHmPart& p : parts)
        {
            const int x = static_cast<int>(p.m_dPosX), y = static_cast<int>(p.m_dPosY);
            dc.Rectangle(x, y, x + static_cast<int>(p.m_dWidth), y + static_cast<int>(p.m_dHeight));
        }
    });
}
} // namespace

BENCHMARK(BM_DrawAllPlanSymbols)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OneRectanglePerSymbol)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

VELLOMAR_QT_DRAWING_BENCHMARK_MAIN()
