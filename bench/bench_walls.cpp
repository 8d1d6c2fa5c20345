// The wall joints of a whole floor (CHmRoomWalls::RebuildWalls) on square
// grids of 100 to 40,000 walls and on a scattered plan, beside two baselines
// measured in the same run: the linear part of any rebuild alone (resetting
// and finishing every wall), and the plain loop over every pair of walls that
// gives the same corners.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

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

// Rooms of random size scattered over the plan, so that wall ends fall
// anywhere and not on a regular lattice.
CHmRoomWalls MakeScattered(int wallCount)
{
    CHmRoomWalls set;
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> pos(0.0, 100.0 * std::sqrt(static_cast<double>(wallCount)));
    std::uniform_real_distribution<double> size(80.0, 600.0);
    while (set.GetWallCount() + 4 <= wallCount)
    {
        const double x = pos(rng), y = pos(rng), w = size(rng), h = size(rng);
        const double c[5][2] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}};
        for (int k = 0; k < 4; ++k)
            set.GetNewWall(nullptr)->Set(c[k][0], c[k][1], c[k + 1][0], c[k + 1][1], 1, 12, 250, 250, true, false);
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

void BM_RebuildWallsScattered(benchmark::State& state)
{
    CHmRoomWalls set = MakeScattered(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        set.RebuildWalls();
        benchmark::DoNotOptimize(set.m_Walls.data());
    }
    state.SetComplexityN(state.range(0));
}

// Baseline: every pair of walls offered to the joint test, in index order.
void BM_BaselineAllPairs(benchmark::State& state)
{
    CHmRoomWalls set = MakeGrid(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        for (CHmWall& w : set.m_Walls)
            w.ResetIntersections();
        for (size_t i = 0; i < set.m_Walls.size(); ++i)
            for (size_t j = i + 1; j < set.m_Walls.size(); ++j)
                set.m_Walls[i].CalculateIntersection(&set.m_Walls[j], false);
        for (CHmWall& w : set.m_Walls)
            w.FinishIntersections();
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

BENCHMARK(BM_RebuildWalls)->Arg(100)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_RebuildWallsScattered)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineAllPairs)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ResetAndFinishOnly)->Arg(100)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

BENCHMARK_MAIN();
