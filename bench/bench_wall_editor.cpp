// One pointer move of the wall editor's New Wall tool: the hit test of the
// handles under the pointer, the snap onto the nearest wall and the split
// dimension of that wall, on a floor of 10,000 walls beside the same move on
// 100 walls in the same run. A move is expected well under a millisecond;
// the work grows linearly with the walls (every wall is measured once, every
// handle tested once).

#include <benchmark/benchmark.h>

#include "BenchWallFloor.h"

namespace
{
void PrepareFloor(CHmAppCore* core, int walls)
{
    HM_BenchWallFloor(core, walls);
    core->DoMainToolbarButtonAction(static_cast<EHmMainToolbarButtonCode>(40));
}

void BM_NewWallPointerMove(benchmark::State& state)
{
    CHmAppCore* core = HM_GetCore();
    PrepareFloor(core, static_cast<int>(state.range(0)));
    const double left = core->m_nLeftMarginPix, top = core->m_nTopMarginPix;
    int step = 0;
    for (auto _ : state)
    {
        // Over the middle of the floor, near a wall and off it in turn.
        const double x = left + 2500.0 + (step % 7) * 3.0;
        const double y = top + (state.range(0) / 200) * 40.0 + (step % 11) * 2.0;
        benchmark::DoNotOptimize(core->MainViewMouseMove(0, x, y, static_cast<EHmEventSource>(0)));
        ++step;
    }
    state.SetComplexityN(state.range(0));
    core->DeactivateActiveEditor(true, true);
}
BENCHMARK(BM_NewWallPointerMove)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();
} // namespace

BENCHMARK_MAIN();
