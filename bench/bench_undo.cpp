// Undo snapshots of a large project (5 floors, 2,000 walls, 10,000 objects):
// the cost of one recorded step (one floor changed, or all of them), of an
// undo (the state copied into the live project, or moved in as the program
// does), and the memory that a full history of 40 snapshots holds. Baselines
// in the same run: the deep copy of the whole project (what a snapshot used
// to be), and copying the same walls and objects as plain vectors, the least
// any deep copy must do.
#include <benchmark/benchmark.h>

#include "document/UndoManager.h"
#include "document/VEProject.h"
#include "foundation/HeapSettings.h"

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

const int kFloors = 5;
const int kWallsPerFloor = 400;    // 2,000 walls
const int kObjectsPerFloor = 2000; // 10,000 objects

// scale multiplies the walls and objects of every floor (1 to 16).
std::unique_ptr<CHmProject> BuildProject(int scale = 1)
{
    auto project = std::make_unique<CHmProject>();
    for (int f = 0; f < kFloors; ++f)
    {
        if (f > 0)
            project->m_Floors.push_back(new CHmFloor());
        CHmFloor* floor = project->m_Floors[static_cast<size_t>(f)];
        for (int w = 0; w < kWallsPerFloor * scale; ++w)
        {
            CHmWall wall;
            const double y = 20.0 * w;
            wall.Set(0, y, 600 + w, y + 3, CHmWall::ALIGN_CENTER, 12, 250, 250, true, (w % 10) == 0);
            floor->m_Walls.m_Walls.push_back(wall);
        }
        for (int o = 0; o < kObjectsPerFloor * scale; ++o)
        {
            CHmPart* part = floor->GetNewObject(nullptr, true);
            part->m_bUsed = true;
            part->m_nType = static_cast<int16_t>(o % 7);
            part->m_dPosX = 3.0 * o;
            part->m_dPosY = 7.0 * (o % 100) + 0.25 * (o % 4);
            part->m_dRotation = 0.37 * (o % 1000);
            part->m_sCaption = "Chair";
        }
    }
    for (int i = 0; i < 50; ++i)
        project->m_Terrain.m_Points.emplace_back(i * 10.0, i * 5.0, i);
    return project;
}

long ResidentBytes()
{
    long pages = 0;
    long resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f)
        return 0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
        resident = 0;
    std::fclose(f);
    return resident * sysconf(_SC_PAGESIZE);
}

void BM_UndoSnapshot(benchmark::State& state)
{
    auto project = BuildProject(static_cast<int>(state.range(1)));
    CHmUndoManager undo(project.get());
    undo.SetUndoLimit(40);
    const bool everyFloor = state.range(0) != 0;
    int step = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        for (size_t f = 0; f < project->m_Floors.size(); ++f)
            if (everyFloor || f == static_cast<size_t>(step) % project->m_Floors.size())
                project->m_Floors[f]->m_Parts[static_cast<size_t>(step % 100)].m_dPosX += 1.0;
        ++step;
        state.ResumeTiming();
        undo.AddToUndoList(project.get());
        benchmark::ClobberMemory();
    }
    state.counters["snapshots"] = undo.GetSnapshotCount();
}
BENCHMARK(BM_UndoSnapshot)
    ->ArgNames({"every_floor_changed", "scale"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 4})
    ->Args({0, 16})
    ->Unit(benchmark::kMillisecond);

void BM_BaselineDeepCopy(benchmark::State& state)
{
    auto project = BuildProject(static_cast<int>(state.range(0)));
    CHmProject copy;
    for (auto _ : state)
    {
        project->CopyTo(&copy);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BaselineDeepCopy)->ArgName("scale")->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_BaselinePlainVectorCopy(benchmark::State& state)
{
    auto project = BuildProject();
    std::vector<std::vector<CHmWall>> walls;
    std::vector<std::vector<CHmPart>> parts;
    for (auto _ : state)
    {
        walls.clear();
        parts.clear();
        for (CHmFloor* floor : project->m_Floors)
        {
            walls.push_back(floor->m_Walls.m_Walls);
            std::vector<CHmPart> copy;
            copy.reserve(static_cast<size_t>(floor->GetPartCount()));
            for (int i = 0; i < floor->GetPartCount(); ++i)
                copy.push_back(*floor->SafeGetPart(i));
            parts.push_back(std::move(copy));
        }
        benchmark::DoNotOptimize(parts.data());
    }
}
BENCHMARK(BM_BaselinePlainVectorCopy)->Unit(benchmark::kMillisecond);

// Memory: the growth of the resident size while a history of 40 snapshots
// fills up, against one project alone. Measured in a fresh process of its own
// (this program started again), so that memory that earlier benchmarks freed
// does not hide the growth.
const char* const kResidentChildFlag = "--undo-resident-child";

struct SResident
{
    double projectMiB = 0;
    double historyMiB = 0;
    double packedMiB = 0;
    int snapshots = 0;
};

int RunResidentChild()
{
    const long start = ResidentBytes();
    auto project = BuildProject();
    // What building the project freed goes back first, so that the history
    // cannot grow into it unseen: the growth is what the history holds and
    // what its work left in the heaps.
    HM_GiveFreedHeapBack();
    const long oneProject = ResidentBytes() - start;
    CHmUndoManager undo(project.get());
    undo.SetUndoLimit(40);
    for (int i = 0; i < 40; ++i)
    {
        // One change per step, on the floors in turn.
        CHmFloor* floor = project->m_Floors[static_cast<size_t>(i) % project->m_Floors.size()];
        floor->m_Parts[static_cast<size_t>(i)].m_dPosX += 1.0;
        undo.AddToUndoList(project.get());
    }
    std::printf("%f %f %f %d\n", oneProject / 1048576.0, (ResidentBytes() - start - oneProject) / 1048576.0,
                undo.GetPackedSize() / 1048576.0, undo.GetSnapshotCount());
    return 0;
}

SResident MeasureResidentInChild()
{
    SResident r;
    const std::string command = std::string("/proc/") + std::to_string(getpid()) + "/exe " + kResidentChildFlag;
    FILE* child = popen(command.c_str(), "r");
    if (!child)
        return r;
    if (std::fscanf(child, "%lf %lf %lf %d", &r.projectMiB, &r.historyMiB, &r.packedMiB, &r.snapshots) != 4)
        r = SResident{};
    pclose(child);
    return r;
}

void BM_UndoHistoryResidentSize(benchmark::State& state)
{
    for (auto _ : state)
    {
        const SResident r = MeasureResidentInChild();
        state.counters["project_MiB"] = r.projectMiB;
        state.counters["history40_MiB"] = r.historyMiB;
        state.counters["packed_MiB"] = r.packedMiB;
        state.counters["snapshots"] = r.snapshots;
    }
}
BENCHMARK(BM_UndoHistoryResidentSize)->Iterations(1)->Unit(benchmark::kMillisecond);

// How the returned state reaches the live project: copied (as any caller
// may), or with its floors moved in, as the program's own undo does it.
void TakeState(CHmProject* restored, CHmProject* live, bool moved)
{
    if (moved)
        HM_TakeRestoredState(restored, live);
    else
        restored->CopyTo(live);
}

// One step back from the present, as the user's undo does it: the present is
// kept for redo, and the returned state goes into the live project. Redo
// (untimed) brings the present back for the next round.
void BM_UndoFromThePresent(benchmark::State& state)
{
    const bool moved = state.range(0) != 0;
    auto project = BuildProject();
    CHmUndoManager undo(project.get());
    undo.SetUndoLimit(40);
    undo.AddToUndoList(project.get());
    for (auto _ : state)
    {
        TakeState(undo.MakeUndo(project.get()), project.get(), moved);
        state.PauseTiming();
        TakeState(undo.MakeRedo(), project.get(), moved);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoFromThePresent)->ArgName("moved")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A step back within the history (the present already kept), with the
// returned state put into the live project.
void BM_UndoWithinTheHistory(benchmark::State& state)
{
    const bool moved = state.range(1) != 0;
    auto project = BuildProject(static_cast<int>(state.range(0)));
    CHmUndoManager undo(project.get());
    undo.SetUndoLimit(40);
    undo.AddToUndoList(project.get());
    undo.AddToUndoList(project.get());
    TakeState(undo.MakeUndo(project.get()), project.get(), moved);
    for (auto _ : state)
    {
        TakeState(undo.MakeUndo(nullptr), project.get(), moved);
        state.PauseTiming();
        undo.MakeRedo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoWithinTheHistory)
    ->ArgNames({"scale", "moved"})
    ->Args({1, 0})
    ->Args({4, 0})
    ->Args({16, 0})
    ->Args({1, 1})
    ->Args({4, 1})
    ->Args({16, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The heap as the program sets it, for the timings and the resident size.
    HM_KeepFreedHeapForReuse();
    if (argc > 1 && std::string(argv[1]) == kResidentChildFlag)
        return RunResidentChild();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
