// The whole-project X3D scene of a large project: 5 floors of 400 walls in a
// grid of rooms, 2,000 mixed objects per floor (10,000 in all), written by
// CHmAppCore::CreateWrlExportFile for other viewers. The baseline, measured
// in the same run on the file just written, is tovrmlx3d reading it: writing
// the scene should cost less than any browser's parse of it. Medians of five
// repetitions.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "walls/Walls.h"

namespace
{
constexpr int kFloors = 5;
constexpr int kWallsPerFloor = 400;
constexpr int kObjectsPerFloor = 2000;

std::string TempPath(const char* name)
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/vellomar_bench_" + name;
}

// Rooms of varied sizes: 14 columns by 13 rows of cells, then free walls
// until the floor holds its 400.
void BuildFloor(CHmFloor* floor, int f)
{
    // Fills one floor in three steps: grid walls up to the cap, free walls for the rest, then the
    // objects. f shifts the grid lines and the kinds, so the floors differ.
    CHmRoomWalls& walls = floor->m_Walls;
    // The cap in add counts the walls already there, so the floor has to start with none.
    walls.m_Walls.clear();
    double xs[15], ys[14];
    // The shift stays below 90, so neighbouring lines are 211 to 389 apart and never change order.
    for (int i = 0; i < 15; ++i)
        xs[i] = i * 300.0 + (i * 37 + f * 11) % 90;
    for (int j = 0; j < 14; ++j)
        ys[j] = j * 280.0 + (j * 53 + f * 7) % 70;
    // Does nothing once the floor is full. k varies the thickness (10, 15, 20) and the heights
    // (250 to 280).
    auto add = [&](double x1, double y1, double x2, double y2, int k) {
        if (static_cast<int>(walls.m_Walls.size()) < kWallsPerFloor)
            walls.GetNewWall(nullptr)->Set(x1, y1, x2, y2, CHmWall::ALIGN_CENTER, 10 + k % 3 * 5, 250 + k % 4 * 10,
                                           250 + k % 4 * 10, true, false);
    };
    int k = 0;
    // 14 lines of 14 pieces give 196 walls and the next loops add 15 x 13 = 195, 391 in all; the
    // free walls supply the last 9.
    for (int j = 0; j < 14; ++j)
        for (int i = 0; i < 14; ++i)
            add(xs[i], ys[j], xs[i + 1], ys[j], k++);
    for (int i = 0; i < 15; ++i)
        for (int j = 0; j < 13; ++j)
            add(xs[i], ys[j], xs[i], ys[j + 1], k++);
    while (static_cast<int>(walls.m_Walls.size()) < kWallsPerFloor)
    {
        const double x = 100.0 + 90.0 * k;
        // Each wall is 60 wide and starts 90 further right than the last, below the grid's lowest
        // line (at most 3709), so these walls touch neither each other nor the grid.
        add(x, 4200, x + 60, 4300, k++);
    }
    // Joints depend on the neighbouring walls, so they are computed once, after the last wall is
    // in.
    walls.RebuildWalls();
    static const int kinds[][2] = {{HM_PT_RECTANGLE, 0}, {HM_PT_CIRCLE, 0},        {HM_PT_LIBRARYOBJECT, 5},
                                   {HM_PT_POLYGON, 0},   {HM_PT_LIBRARYOBJECT, 313}, {HM_PT_HEXAGON, 0},
                                   {HM_PT_LIBRARYOBJECT, 298}, {HM_PT_TRIANGLE, 0}, {HM_PT_LIBRARYOBJECT, 20},
                                   {HM_PT_ELLIPSE, 0}};
    for (int o = 0; o < kObjectsPerFloor; ++o)
    {
        CHmPart* p = floor->GetNewObject(nullptr, true);
        const int kind = (o + f) % 10;
        p->m_bUsed = true;
        p->m_nType = static_cast<int16_t>(kinds[kind][0]);
        p->m_nLibObjID = kinds[kind][1];
        // 50 columns by 40 rows, reaching (4185, 3725) at most, inside the 4500 x 4400 plan.
        // Object 1234 stands in column 34, row 24, at (2910, 2300).
        p->m_dPosX = 20.0 + (o % 50) * 85.0;
        p->m_dPosY = 20.0 + (o / 50) * 95.0;
        p->m_dWidth = 30 + (o * 7) % 50;
        p->m_dHeight = 30 + (o * 11) % 50;
        p->m_dZHeight = 40 + (o * 13) % 120;
        p->m_dRotation = (o * 15) % 360;
        p->m_nSubType = kind == 4 ? 0x0303 : 0;
        p->SetFillColor(0x202020u * static_cast<unsigned>(1 + (o / 10) % 7));
        if (kind == 3)
            p->m_Polygon.m_Points = {CHmDPoint(0, 0), CHmDPoint(1000, 0), CHmDPoint(800, 1000), CHmDPoint(0, 700)};
    }
}

// The project is filled on the first call only; both benchmarks and all their repetitions then use
// the same core.
CHmAppCore* Core()
{
    static CHmAppCore* core = [] {
        CHmAppCore* c = HM_GetCore();
        c->m_sDataFolder = CHmString(VELLOMAR_RESOURCES) + "/";
        CHmProject& project = *c->m_pProject;
        project.m_dWidth = 4500;
        project.m_dHeight = 4400;
        // Adds only the floors still lacking, since the project may already have some.
        while (project.GetFloorCount() < static_cast<size_t>(kFloors))
            project.m_Floors.push_back(new CHmFloor());
        for (int f = 0; f < kFloors; ++f)
            BuildFloor(project.m_Floors[static_cast<size_t>(f)], f);
        return c;
    }();
    return core;
}

bool WriteScene(const std::string& path)
{
    // CreateWrlExportFile takes the path by non-const reference and may change it, so it gets a
    // copy. False means that the file could not be opened or a write failed.
    CHmString target(path);
    return Core()->CreateWrlExportFile(target, HM_3D_VIEWER_OTHER, false, 16, true, nullptr, HM_X3D_URL_FILES,
                                       CHmString());
}

void BM_WriteProjectScene(benchmark::State& state)
{
    const std::string path = TempPath("project.x3d");
    // Builds the project before the timed loop; otherwise the first write would include it.
    Core();
    for (auto _ : state)
        if (!WriteScene(path))
        {
            state.SkipWithError("the scene could not be written");
            break;
        }
}

void BM_TovrmlParseProjectScene(benchmark::State& state)
{
    const std::string path = TempPath("project.x3d");
    // Writes the file anew, untimed, so the parse does not depend on the write benchmark having
    // run.
    if (!WriteScene(path))
    {
        state.SkipWithError("the scene could not be written");
        return;
    }
    const std::string command = "ALSOFT_DRIVERS=null tovrmlx3d '" + path + "' --encoding=xml >/dev/null 2>&1";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
        {
            state.SkipWithError("tovrmlx3d failed (is view3dscene installed?)");
            break;
        }
}
} // namespace

BENCHMARK(BM_WriteProjectScene)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
// Real time, because the work is done in a child process; one load per repetition.
BENCHMARK(BM_TovrmlParseProjectScene)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
