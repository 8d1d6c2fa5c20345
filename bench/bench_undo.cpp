// Undo snapshots of a large project: the cost of one recorded step and the
// memory that a full history of 40 snapshots holds. Baseline: copying the same
// walls and objects as plain vectors, the least any deep copy must do.
#include <benchmark/benchmark.h>

#include "document/UndoManager.h"
#include "document/VEProject.h"

#include <cstdio>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const int kFloors = 5;
const int kWallsPerFloor = 400;    // 2,000 walls
const int kObjectsPerFloor = 2000; // 10,000 objects

std::unique_ptr<CHmProject> BuildProject()
{
    auto project = std::make_unique<CHmProject>();
    for (int f = 0; f < kFloors; ++f)
    {
        if (f > 0)
            project->m_Floors.push_back(new CHmFloor());
        CHmFloor* floor = project->m_Floors[static_cast<size_t>(f)];
        for (int w = 0; w < kWallsPerFloor; ++w)
        {
            CHmWall wall;
            const double y = 20.0 * w;
            wall.Set(0, y, 600 + w, y + 3, CHmWall::ALIGN_CENTER, 12, 250, 250, true, (w % 10) == 0);
            floor->m_Walls.m_Walls.push_back(wall);
        }
        for (int o = 0; o < kObjectsPerFloor; ++o)
        {
            CHmPart* part = floor->GetNewObject(nullptr, true);
            part->m_bUsed = true;
            part->m_nType = static_cast<int16_t>(o % 7);
            part->m_dPosX = 3.0 * o;
            part->m_dPosY = 7.0 * (o % 100);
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
    auto project = BuildProject();
    CHmUndoManager undo(project.get());
    undo.SetUndoLimit(40);
    for (auto _ : state)
    {
        undo.AddToUndoList(project.get());
        benchmark::ClobberMemory();
    }
    state.counters["snapshots"] = undo.GetSnapshotCount();
}
BENCHMARK(BM_UndoSnapshot)->Unit(benchmark::kMillisecond);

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
// fills up, against one project alone. Measured in a child process of its own,
// so that memory freed by earlier benchmarks does not hide the growth.
struct SResident
{
    double projectMiB = 0;
    double historyMiB = 0;
    int snapshots = 0;
};

SResident MeasureResidentInChild()
{
    SResident result;
    int fds[2];
    if (pipe(fds) != 0)
        return result;
    const pid_t child = fork();
    if (child == 0)
    {
        close(fds[0]);
        SResident r;
        const long start = ResidentBytes();
        auto project = BuildProject();
        const long oneProject = ResidentBytes() - start;
        CHmUndoManager undo(project.get());
        undo.SetUndoLimit(40);
        for (int i = 0; i < 40; ++i)
        {
            project->m_Floors[0]->m_Parts[static_cast<size_t>(i)].m_dPosX += 1.0;  // a change per step
            undo.AddToUndoList(project.get());
        }
        r.projectMiB = oneProject / 1048576.0;
        r.historyMiB = (ResidentBytes() - start - oneProject) / 1048576.0;
        r.snapshots = undo.GetSnapshotCount();
        const ssize_t written = write(fds[1], &r, sizeof r);
        _exit(written == static_cast<ssize_t>(sizeof r) ? 0 : 1);
    }
    close(fds[1]);
    if (child > 0)
    {
        if (read(fds[0], &result, sizeof result) != static_cast<ssize_t>(sizeof result))
            result = SResident{};
        waitpid(child, nullptr, 0);
    }
    close(fds[0]);
    return result;
}

void BM_UndoHistoryResidentSize(benchmark::State& state)
{
    for (auto _ : state)
    {
        const SResident r = MeasureResidentInChild();
        state.counters["project_MiB"] = r.projectMiB;
        state.counters["history40_MiB"] = r.historyMiB;
        state.counters["snapshots"] = r.snapshots;
    }
}
BENCHMARK(BM_UndoHistoryResidentSize)->Iterations(1)->Unit(benchmark::kMillisecond);

// One step back from the present, with the present kept for redo, and the
// copy of the returned state into the live project; then forward again.
void BM_UndoAndRedo(benchmark::State& state)
{
    auto project = BuildProject();
    CHmUndoManager undo(project.get());
    undo.SetUndoLimit(40);
    undo.AddToUndoList(project.get());
    for (auto _ : state)
    {
        undo.MakeUndo(project.get())->CopyTo(project.get());
        undo.MakeRedo()->CopyTo(project.get());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UndoAndRedo)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
