// Room detection (CHmFloorPlan::CreatePlan) on generated floors: square grids
// of rooms with one wall per room side (as the wall editor leaves walls), the
// same grids drawn as long walls that the detection must split at every
// crossing, and a grid whose room definitions are matched back. The baseline,
// measured in the same run, is the plain all-pairs crossing test over the
// same walls: what the crossing search alone costs without the edge grid.
//
// Growth is reported by Google Benchmark's complexity fit over the wall count.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "walls/FloorPlan.h"
#include "walls/Walls.h"

namespace
{
constexpr double kCell = 300.0;

// The side of the grid whose wall count 2k(k + 1) first reaches the wanted number.
int GridSide(int walls)
{
    int k = 1;
    while (2 * k * (k + 1) < walls)
        ++k;
    return k;
}

void AddWall(CHmRoomWalls& set, double x1, double y1, double x2, double y2)
{
    set.GetNewWall(nullptr)->Set(x1, y1, x2, y2, CHmWall::ALIGN_CENTER, 10.0, 250.0, 250.0, true, false);
}

std::unique_ptr<CHmRoomWalls> MakeGrid(int k, bool longWalls)
{
    auto set = std::make_unique<CHmRoomWalls>();
    const double size = k * kCell;
    if (longWalls)
    {
        for (int i = 0; i <= k; ++i)
        {
            AddWall(*set, 0, i * kCell, size, i * kCell);
            AddWall(*set, i * kCell, 0, i * kCell, size);
        }
    }
    else
    {
        for (int i = 0; i <= k; ++i)
            for (int j = 0; j < k; ++j)
            {
                AddWall(*set, j * kCell, i * kCell, (j + 1) * kCell, i * kCell);
                AddWall(*set, i * kCell, j * kCell, i * kCell, (j + 1) * kCell);
            }
    }
    set->RebuildWalls();
    return set;
}

void BM_CreatePlan(benchmark::State& state)
{
    const int k = GridSide(static_cast<int>(state.range(0)));
    auto walls = MakeGrid(k, false);
    SHmFloorPlanSource src;
    src.pWalls = walls.get();
    size_t rooms = 0;
    for (auto _ : state)
    {
        CHmFloorPlan plan;
        plan.CreatePlan(src, -1);
        rooms = plan.m_Rooms.size();
        benchmark::DoNotOptimize(rooms);
    }
    state.counters["walls"] = static_cast<double>(walls->m_Walls.size());
    state.counters["rooms"] = static_cast<double>(rooms);
    state.SetComplexityN(static_cast<int64_t>(walls->m_Walls.size()));
}

void BM_CreatePlanWithDefinitions(benchmark::State& state)
{
    const int k = GridSide(static_cast<int>(state.range(0)));
    auto walls = MakeGrid(k, false);
    SHmFloorPlanSource src;
    src.pWalls = walls.get();
    CHmFloorPlanDef defs;
    {
        CHmFloorPlan first;
        first.CreatePlan(src, -1);
        for (size_t i = 0; i < first.m_Rooms.size(); ++i)
            first.m_Rooms[i].m_sName = "Room";
        defs = first.Save();
    }
    src.pDefinitions = &defs;
    for (auto _ : state)
    {
        CHmFloorPlan plan;
        plan.CreatePlan(src, -1);
        benchmark::DoNotOptimize(plan.m_Rooms.data());
    }
    state.counters["walls"] = static_cast<double>(walls->m_Walls.size());
    state.SetComplexityN(static_cast<int64_t>(walls->m_Walls.size()));
}

void BM_CreatePlanSplittingLongWalls(benchmark::State& state)
{
    // About the same number of plan edges as the grid of the same argument.
    const int k = GridSide(static_cast<int>(state.range(0)));
    auto walls = MakeGrid(k, true);
    SHmFloorPlanSource src;
    src.pWalls = walls.get();
    size_t edges = 0;
    for (auto _ : state)
    {
        CHmFloorPlan plan;
        plan.CreatePlan(src, -1);
        edges = plan.m_Edges.size();
        benchmark::DoNotOptimize(edges);
    }
    state.counters["edges"] = static_cast<double>(edges);
    state.SetComplexityN(static_cast<int64_t>(edges));
}

// Baseline: every pair of walls through the crossing test, nothing else.
void BM_BaselineAllPairsCrossingTest(benchmark::State& state)
{
    const int k = GridSide(static_cast<int>(state.range(0)));
    auto walls = MakeGrid(k, false);
    const auto& list = walls->m_Walls;
    for (auto _ : state)
    {
        int crossings = 0;
        for (size_t i = 0; i < list.size(); ++i)
            for (size_t j = i + 1; j < list.size(); ++j)
            {
                double t = 0.0, u = 0.0;
                if (DblFindInter(list[i].m_Start, list[i].m_End, list[j].m_Start, list[j].m_End, t, u) &&
                    -1e-7 < t && t < 1 + 1e-7 && -1e-7 < u && u < 1 + 1e-7)
                    ++crossings;
            }
        benchmark::DoNotOptimize(crossings);
    }
    state.counters["walls"] = static_cast<double>(list.size());
    state.SetComplexityN(static_cast<int64_t>(list.size()));
}
} // namespace

BENCHMARK(BM_CreatePlan)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_CreatePlanWithDefinitions)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_CreatePlanSplittingLongWalls)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_BaselineAllPairsCrossingTest)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

BENCHMARK_MAIN();
