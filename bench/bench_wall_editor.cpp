// One pointer move of the wall editor's New Wall tool: the hit test of the
// handles under the pointer, the snap onto the nearest wall and the split
// dimension of that wall, on a floor of 10,000 walls beside the same move on
// 100 walls in the same run. A move is expected well under a millisecond;
// the work grows linearly with the walls (every wall is measured once, every
// handle tested once).

#include <benchmark/benchmark.h>

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "editors/WallEditor.h"
#include "walls/FloorPlan.h"

namespace
{
// Rows of short separate walls, 100 per row, so that nothing crosses and
// the editor's activation has nothing to cut.
void PrepareFloor(CHmAppCore* core, int walls)
{
    if (core->GetActiveEditor())
        core->DeactivateActiveEditor(true, true);
    CHmProject* project = core->m_pProject;
    CHmFloor* floor = project->GetFloor();
    floor->m_Parts.clear();
    floor->m_nPartCount = 0;
    floor->m_Walls.m_Walls.clear();
    floor->m_Walls.m_bBasicRect = false;
    for (int i = 0; i < walls; ++i)
    {
        const double x = (i % 100) * 50.0, y = (i / 100) * 40.0;
        floor->m_Walls.GetNewWall(nullptr)->Set(x, y, x + 40.0, y, 1, 10, 265, 265, true, false);
    }
    project->m_dWidth = 5000.0;
    project->m_dHeight = (walls / 100 + 1) * 40.0;
    floor->m_Walls.RebuildWalls();
    core->m_dZoom = 1.0;
    core->m_bMainWndReady = true;
    core->RebuildRoom();
    core->m_pFloorPlan->CreatePlan(floor, project->m_nUnit);
    core->ActivateWallEditor(true, false, false);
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
