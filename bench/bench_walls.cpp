// The wall joints of a whole floor (CHmRoomWalls::RebuildWalls) compare
// every pair of walls. This measures that rebuild on square grids of 100,
// 1,000 and 10,000 walls, beside a baseline measured in the same run: the
// linear part of the rebuild alone (resetting and finishing every wall), so
// the quadratic pair loop shows as the difference.

#include <benchmark/benchmark.h>

#include <cmath>

#include "walls/Walls.h"

namespace
{
// A grid of square cells with unit walls between neighbouring grid points,
// cut off at the requested count: every inner point joins four walls, as in
// a floor of many small rooms.
CHmRoomWalls MakeGrid(int wallCount)
{
    CHmRoomWalls set;
    const int side = static_cast<int>(std::ceil(std::sqrt(wallCount / 2.0))) + 1;
    const double cell = 100.0;
    for (int row = 0; row <= side && set.GetWallCount() < wallCount; ++row)
        for (int col = 0; col <= side && set.GetWallCount() < wallCount; ++col)
        {
            if (col < side)
                set.GetNewWall(nullptr)->Set(col * cell, row * cell, (col + 1) * cell, row * cell, 1, 10, 250,
                                             250, true, false);
            if (row < side && set.GetWallCount() < wallCount)
                set.GetNewWall(nullptr)->Set(col * cell, row * cell, col * cell, (row + 1) * cell, 1, 10, 250,
                                             250, true, false);
        }
    return set;
}

void BM_RebuildWalls(benchmark::State& state)
{
    CHmRoomWalls set = MakeGrid(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        set.RebuildWalls();
        benchmark::DoNotOptimize(set.m_Walls.data());
    }
    state.SetComplexityN(state.range(0));
}

// Baseline: what any rebuild must do per wall, without the pair loop.
void BM_ResetAndFinishOnly(benchmark::State& state)
{
    CHmRoomWalls set = MakeGrid(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        for (CHmWall& w : set.m_Walls)
            w.ResetIntersections();
        for (CHmWall& w : set.m_Walls)
            w.FinishIntersections();
        benchmark::DoNotOptimize(set.m_Walls.data());
    }
    state.SetComplexityN(state.range(0));
}
} // namespace

BENCHMARK(BM_RebuildWalls)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ResetAndFinishOnly)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

BENCHMARK_MAIN();
