// Refilling the object listing of the 10,000-object plan, against filling a
// plain table of the same size in the same run; and the refill after one
// object moved, which rewrites the cells it already has instead of making
// the table again (the items made per refill are counted).

#include <benchmark/benchmark.h>

#include "BenchPlanProject.h"
#include "QtDrawingBenchMain.h"

#include <QApplication>
#include <QTableWidget>

#include "document/Floor.h"
#include "print/PartListForm.h"

namespace
{
int ListedRows(CHmFloor* floor)
{
    int rows = 0;
    for (int i = 0; i < floor->GetPartCount(); ++i)
        rows += HM_IsPartListed(floor->m_Parts[static_cast<size_t>(i)], *floor) ? 1 : 0;
    return rows;
}

void BM_PlainTableBaseline(benchmark::State& state)
{
    CHmAppCore* core = HM_BenchPlanProject();
    const int rows = ListedRows(core->m_pProject->GetFloor());
    for (auto _ : state)
    {
        QTableWidget table(0, 6);
        table.setRowCount(rows);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 6; ++c)
                table.setItem(r, c, new QTableWidgetItem(QString::number(r * 6 + c)));
        benchmark::DoNotOptimize(table.rowCount());
    }
    state.counters["rows"] = rows;
}

void BM_FirstListingRefill(benchmark::State& state)
{
    HM_BenchPlanProject();
    for (auto _ : state)
    {
        CHmPartListForm panel;
        panel.RefreshListing();
        benchmark::DoNotOptimize(panel.Form()->PartView->rowCount());
    }
}

void BM_RefillAfterMovingOneObject(benchmark::State& state)
{
    CHmAppCore* core = HM_BenchPlanProject();
    CHmFloor* floor = core->m_pProject->GetFloor();
    CHmPartListForm panel;
    panel.RefreshListing();
    QTableWidget* table = panel.Form()->PartView;
    const QTableWidgetItem* firstItem = table->item(0, 0);
    double step = 1;
    for (auto _ : state)
    {
        floor->m_Parts[0].m_dPosX += step;
        step = -step;
        panel.RefreshListing();
    }
    // The cells are the ones the first refill made.
    state.counters["itemsKept"] = table->item(0, 0) == firstItem ? 1 : 0;
}
} // namespace

BENCHMARK(BM_PlainTableBaseline)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_FirstListingRefill)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_RefillAfterMovingOneObject)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

VELLOMAR_QT_APP_BENCHMARK_MAIN(QApplication)
