// Writing the building of a project as X3D: the ground, and per floor the
// room floors and slabs, the two wall bands and the ceilings, for projects of
// 100, 500 and 2,000 walls over five floors (rooms of varied sizes, every
// third wall with a window cut into it, a terrain of 40 control points). The
// baseline, measured in the same run, is the time tovrmlx3d needs to read
// the 2,000-wall result: the export should cost a fraction of what any
// viewer spends on loading it. Medians of five repetitions.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/AppHelper.h"
#include "objects/X3dExport.h"
#include "walls/FloorPlan.h"
#include "walls/PartTypeNames.h"
#include "walls/Terrain.h"

namespace
{
// Builds a synthetic five-floor project in memory, writes it out as one X3D file, and times either
// that writing or an outside program's parse of the result. Both benchmarks get their project from
// MakeProject and their file from WriteBuilding; the first repeats the write inside the timed
// loop, while the second writes once beforehand and times only the command. The sizes and
// positions come from modular arithmetic on the indices, so equal arguments give equal input. The
// host class answers each of the three path queries with the same folder.
class BenchHost : public IHmAppHelperCallback
{
public:
    CHmString m_sRoot = "/tmp/";
    CHmString GetUserAppDataPath() override { return m_sRoot; }
    CHmString GetUserAppRoamingDataPath() override { return m_sRoot; }
    CHmString GetUserDocsPath() override { return m_sRoot; }
};

// An unset and an empty TMPDIR both fall back to /tmp. The names are fixed, so a repeated write
// replaces the previous file.
std::string TempPath(const char* name)
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/vellomar_bench_" + name;
}

// Rooms of four walls in rows, sizes varying from room to room.
CHmProject* MakeProject(int walls)
{
    // Static because its address is handed over as the callback and has to outlive this call.
    static BenchHost host;
    HM_SetAppHelperCallback(&host);
    HM_GetCore();
    CHmProject* p = new CHmProject();
    while (p->GetFloorCount() < 5)
        p->m_Floors.push_back(new CHmFloor());
    // Integer division: 2,000 walls give 100 rooms on each floor, and a count that is not a
    // multiple of 20 is rounded down.
    const int roomsPerFloor = walls / 5 / 4;
    for (int f = 0; f < 5; ++f) {
        CHmFloor* floor = p->m_Floors[static_cast<size_t>(f)];
        floor->m_Walls.m_Walls.clear();
        floor->m_Parts.clear();
        for (int r = 0; r < roomsPerFloor; ++r) {
            const double x = (r % 10) * 700.0, y = (r / 10) * 600.0;
            // Widths stay within 300 to 599 and depths within 250 to 549, below the 700 by 600
            // grid pitch, so neighbouring rooms never touch. Room 12 on floor 1 starts at (1400,
            // 600) and measures 455 by 286.
            const double w = 300 + (r * 37 + f * 11) % 300, l = 250 + (r * 53) % 300;
            const double pts[4][4] = {{x, y, x + w, y}, {x + w, y, x + w, y + l}, {x, y + l, x + w, y + l},
                                      {x, y, x, y + l}};
            for (int k = 0; k < 4; ++k) {
                CHmWall* wall = floor->m_Walls.GetNewWall(nullptr);
                wall->Set(pts[k][0], pts[k][1], pts[k][2], pts[k][3], CHmWall::ALIGN_CENTER, 20, 250, 250, true,
                          false);
            }
        }
        floor->m_Walls.RebuildWalls();
        floor->m_Walls.ResetSnapSegments(nullptr);
        // A step of three against four walls per room moves the windows round all the sides: walls
        // 0, 3, 6 and 9 are sides 0, 3, 2 and 1 of their rooms.
        for (int i = 0; i < floor->m_Walls.GetWallCount(); i += 3) {
            const CHmWall& wall = floor->m_Walls.m_Walls[static_cast<size_t>(i)];
            CHmPart win;
            win.m_bUsed = true;
            win.m_bSnapToWall = true;
            win.m_nType = HM_PT_WINDOW;
            win.m_dWidth = 100;
            win.m_dHeight = 5;
            win.m_dZHeight = 120;
            win.m_dPosZ = 90;
            win.m_dRotation = wall.m_dAngle;
            // 60 units along the wall from its start, which lies within even the shortest wall of
            // 250.
            const CHmDPoint at = wall.m_Start + CHmDPoint(wall.m_dCos, wall.m_dSin) * 60.0;
            win.SnapToWall(&floor->m_Walls, at.x, at.y, false, false, false);
            floor->m_Parts.push_back(win);
        }
        // The parts were pushed straight into the vector, so the separate count has to be brought
        // in line by hand.
        floor->m_nPartCount = static_cast<int>(floor->m_Parts.size());
    }
    for (int i = 0; i < 40; ++i)
        p->m_Terrain.m_Points.emplace_back(-500 + (i * 613) % 8000, -500 + (i * 389) % 6000, (i * 17) % 90);
    return p;
}

void WriteBuilding(CHmProject* p, const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return;
    CHmWrlProtosGenerator::Clear();
    SHm3DExportPars pars;
    pars.pFile = f;
    pars.dScale = 0.01;
    std::fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<X3D profile=\"Full\" version=\"3.3\">\n<Scene>\n", f);
    std::vector<double> bases;
    // Floor offsets already scaled to the file's units; the terrain takes the whole list, and each
    // floor's Transform takes its own entry.
    for (size_t i = 0; i < p->m_Floors.size(); ++i)
        bases.push_back(p->GetFloorZOffset(static_cast<int>(i)) * pars.dScale);
    // Written outside the floor Transforms, hence the absolute heights. back() needs at least one
    // floor, which MakeProject guarantees.
    p->m_Terrain.ExportToVRML(&pars, p, bases, bases.back() + 2.5);
    for (size_t i = 0; i < p->m_Floors.size(); ++i) {
        CHmFloor* floor = p->m_Floors[i];
        CHmFloorPlan plan;
        // Room detection runs anew on every write, so its cost is part of the measured export
        // time.
        plan.CreatePlan(floor, p->m_nUnit);
        std::fprintf(f, "<Transform translation=\"0 %.3f 0\">\n", bases[i]);
        plan.ExportFloorToVRML(&pars, floor);
        floor->m_Walls.ExportToVRML(&pars, floor, true, false, floor->m_dFloorThickness, 0, true, true);
        floor->m_Walls.ExportToVRML(&pars, floor, true, false, floor->m_dFloorThickness, 0, true, false);
        // The ceiling is given the walls of the floor above; the top floor has none and passes
        // null.
        plan.ExportCeilingToVRML(&pars, floor, i + 1 < p->m_Floors.size() ? &p->m_Floors[i + 1]->m_Walls : nullptr);
        std::fputs("</Transform>\n", f);
    }
    std::fputs("</Scene>\n</X3D>\n", f);
    std::fclose(f);
}

void BM_ExportBuilding(benchmark::State& state)
{
    CHmProject* p = MakeProject(static_cast<int>(state.range(0)));
    const std::string path = TempPath("building.x3d");
    for (auto _ : state)
        WriteBuilding(p, path);
    // Counts walls, so the reported rate is walls per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    delete p;
}

void BM_TovrmlParseBuilding(benchmark::State& state)
{
    CHmProject* p = MakeProject(static_cast<int>(state.range(0)));
    const std::string path = TempPath("building_parse.x3d");
    WriteBuilding(p, path);
    // Only the file is needed from here on.
    delete p;
    const std::string command = "tovrmlx3d '" + path + "' --encoding=xml >/dev/null 2>&1";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("tovrmlx3d failed (is view3dscene installed?)");
            break;
        }
}
} // namespace

BENCHMARK(BM_ExportBuilding)
    ->Arg(100)
    ->Arg(500)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
// The parsing happens in a child process, whose work the benchmark's own processor time would
// miss, so wall-clock time is used. Each repetition runs the command once.
BENCHMARK(BM_TovrmlParseBuilding)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
