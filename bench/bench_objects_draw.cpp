// A full redraw of a busy floor: 10,000 objects of every shape type with
// their captions, drawn into a 1920 x 1080 picture through the Qt drawing
// context, beside a baseline measured in the same run: the same number of
// plain filled rectangles through the same context. The ratio is what the
// object drawers add on top of the painter.

#include <benchmark/benchmark.h>

#include "QtDrawingBenchMain.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <vector>

#include "objects/PartPayloadStairs.h"
#include "objects/Parts.h"
#include "platform/DrawingQt.h"

namespace
{
constexpr int kObjects = 10000;
constexpr int kW = 1920, kH = 1080;

// Every shape of the plan, spread over the picture on a grid of small cells,
// with varied sizes and turns.
std::vector<CHmPart> MakeFloor()
{
    const int types[] = {HM_PT_RECTANGLE, HM_PT_CIRCLE,   HM_PT_ELLIPSE,     HM_PT_TRIANGLE, HM_PT_HEXAGON,
                         HM_PT_OCTAGON,   HM_PT_DOOR,     HM_PT_WINDOW,      HM_PT_ARROW,    HM_PT_LINE,
                         HM_PT_MEASLINE,  HM_PT_COMPASS,  HM_PT_POLYGON,     HM_PT_ANGLE,    HM_PT_ENTRTRIANGLE,
                         HM_PT_POLYLINE,  HM_PT_TABLE,    HM_PT_ENERGYLABEL, HM_PT_LABEL,    HM_PT_LIBRARYOBJECT,
                         HM_PT_COMPLEX,   HM_PT_IMPORTED};
    const int nTypes = static_cast<int>(sizeof types / sizeof types[0]);
    std::vector<CHmPart> parts;
    parts.reserve(kObjects);
    const int cols = 125, cell = kW / cols;
    for (int i = 0; i < kObjects; ++i)
    {
        CHmPart p;
        p.m_nType = static_cast<int16_t>(types[i % nTypes]);
        p.m_dPosX = (i % cols) * cell + 2;
        p.m_dPosY = ((i / cols) * 13) % kH + 2;
        p.m_dWidth = 8 + (i * 7) % 7;
        p.m_dHeight = 6 + (i * 5) % 6;
        p.m_dRotation = (i * 37) % 360;
        p.m_clLineColor = 0x202020;
        p.SetFillColor(0x3366CC + (i % 200));
        p.m_clTextColor = 0x000000;
        p.m_sCaption = (i % 3 == 0) ? "~" : "Desk";
        if (p.m_nType == HM_PT_POLYGON || p.m_nType == HM_PT_POLYLINE)
            p.m_Polygon.m_Points = {CHmDPoint(0, 0), CHmDPoint(1000, 200), CHmDPoint(800, 1000), CHmDPoint(100, 700)};
        if (p.m_nType == HM_PT_TABLE)
            p.SetTableRowsCols(2, 2);
        if (p.m_nType == HM_PT_WINDOW)
            p.m_nSubType = static_cast<int16_t>(i % 27);
        if (p.m_nType == HM_PT_LIBRARYOBJECT)
        {
            p.m_nLibObjID = 65;
            p.m_pPayload = new CHmStairsPayload();
        }
        if (p.m_nType == HM_PT_COMPLEX)
        {
            CHmPart sub;
            sub.m_nType = HM_PT_RECTANGLE;
            sub.m_dPosX = 100;
            sub.m_dPosY = 100;
            sub.m_dWidth = 800;
            sub.m_dHeight = 500;
            sub.SetFillColor(0x80C080);
            p.m_SubParts.push_back(sub);
        }
        if (i % 11 == 0)
            p.m_dRotation3D = 30;
        parts.push_back(std::move(p));
    }
    return parts;
}

// One redraw per iteration: a white picture, a painter and a drawing context
// around `draw`.
template <class TDraw>
void RedrawLoop(benchmark::State& state, TDraw draw)
{
    QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
    {
        image.fill(Qt::white);
        QPainter painter(&image);
        CHmQtDC dc(&painter, true, false);
        draw(dc);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

void BM_DrawFloorObjects(benchmark::State& state)
{
    std::vector<CHmPart> parts = MakeFloor();
    RedrawLoop(state, [&](CHmQtDC& dc) {
        CHmFont font;
        dc.SelectFont(font);
        for (CHmPart& p : parts)
            p.DrawToHdc(&dc, nullptr, 1, 0, 0, 1.0, CHmPart::HM_DRAW_CAPTIONS, 0, 1.0);
        dc.SelectOldFont();
    });
}

// Baseline: the same number of plain filled rectangles through the same context.
void BM_FillPlainRectangles(benchmark::State& state)
{
    const std::vector<CHmPart> parts = MakeFloor();
    RedrawLoop(state, [&](CHmQtDC& dc) {
        dc.SelectPen(0, 0, 0x202020);
        dc.SelectBrush(0, 0x3366CC);
        for (const CHmPart& p : parts)
        {
            const int x = static_cast<int>(p.m_dPosX), y = static_cast<int>(p.m_dPosY);
            dc.Rectangle(x, y, x + static_cast<int>(p.m_dWidth), y + static_cast<int>(p.m_dHeight));
        }
        dc.SelectOldBrush();
        dc.SelectOldPen();
    });
}
} // namespace

BENCHMARK(BM_DrawFloorObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillPlainRectangles)->Unit(benchmark::kMillisecond);

VELLOMAR_QT_DRAWING_BENCHMARK_MAIN()
