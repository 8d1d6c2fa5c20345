// The 3D viewer on the real engine library, under a virtual display with
// software OpenGL: frames per second of a sample-sized project (one floor,
// a handful of rooms, 60 objects) and of a 10,000-object project (5 floors),
// and the time the viewer takes to load a scene against tovrmlx3d reading the
// same file (the baseline, run in the same program on the same file).
// Medians of five repetitions. And what the whole process spends while the
// shipped sample lies still in a viewer opened as F5 opens it, against the
// same process without a viewer (three repetitions of ten seconds each). Run under
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench/bench_viewer3d_window
// with QT_QPA_PLATFORM=xcb; without the engine library every case is skipped.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <cmath>
#include <ctime>
#include <memory>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/Options.h"
#include "viewer3d/CastleEngine.h"
#include "viewer3d/EngineHostWindow.h"
#include "viewer3d/EngineLoader.h"
#include "viewer3d/Viewer3d.h"
#include "walls/PartTypeNames.h"
#include "walls/Walls.h"

namespace
{
struct SProjectSize
{
    int floors;
    int roomsPerSide;
    int objectsPerFloor;
};
constexpr SProjectSize kSample{1, 3, 60};
constexpr SProjectSize kLarge{5, 10, 2000};

void Pump(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

// A grid of square rooms per floor and objects of mixed kinds spread over it.
void BuildProject(const SProjectSize& size)
{
    CHmAppCore* core = HM_GetCore();
    core->m_sDataFolder = CHmString(VELLOMAR_RESOURCES) + "/";
    CHmProject& project = *core->m_pProject;
    project.Reset();
    const double cell = 400.0;
    project.m_dWidth = size.roomsPerSide * cell + 100;
    project.m_dHeight = size.roomsPerSide * cell + 100;
    while (project.GetFloorCount() < static_cast<size_t>(size.floors))
        project.m_Floors.push_back(new CHmFloor());
    static const int kinds[][2] = {{HM_PT_RECTANGLE, 0},       {HM_PT_LIBRARYOBJECT, 5}, {HM_PT_CIRCLE, 0},
                                   {HM_PT_LIBRARYOBJECT, 313}, {HM_PT_HEXAGON, 0},       {HM_PT_LIBRARYOBJECT, 20}};
    for (int f = 0; f < size.floors; ++f)
    {
        CHmFloor* floor = project.m_Floors[static_cast<size_t>(f)];
        CHmRoomWalls& walls = floor->m_Walls;
        walls.m_Walls.clear();
        const int n = size.roomsPerSide;
        for (int i = 0; i <= n; ++i)
        {
            walls.GetNewWall(nullptr)->Set(i * cell, 0, i * cell, n * cell, CHmWall::ALIGN_CENTER, 10, 250, 250, true,
                                           false);
            walls.GetNewWall(nullptr)->Set(0, i * cell, n * cell, i * cell, CHmWall::ALIGN_CENTER, 10, 250, 250, true,
                                           false);
        }
        walls.RebuildWalls();
        const int perRow = static_cast<int>(std::ceil(std::sqrt(double(size.objectsPerFloor))));
        const double step = n * cell / perRow;
        for (int o = 0; o < size.objectsPerFloor; ++o)
        {
            CHmPart* p = floor->GetNewObject(nullptr, true);
            const int kind = (o + f) % 6;
            p->m_bUsed = true;
            p->m_nType = static_cast<int16_t>(kinds[kind][0]);
            p->m_nLibObjID = kinds[kind][1];
            p->m_dPosX = step * (o % perRow + 0.5);
            p->m_dPosY = step * (o / perRow + 0.5);
            p->m_dWidth = 20 + (o * 7) % 30;
            p->m_dHeight = 20 + (o * 11) % 30;
            p->m_dZHeight = 30 + (o * 13) % 90;
            p->m_dRotation = (o * 15) % 360;
            p->SetFillColor(0x202020u * static_cast<unsigned>(1 + (o / 10) % 7));
        }
    }
    project.RebuildAllFloorsWalls();
}

// One viewer showing one project's scene, made once per project size.
struct SViewerScene
{
    std::unique_ptr<CHm3dViewer> viewer;
    CHmString scene;
    CHm3DFloorLayerVis visibility;
    bool ok = false;
};

SViewerScene g_scenes[2];

SViewerScene& Scene(const SProjectSize& size)
{
    SViewerScene& s = g_scenes[&size == &kLarge ? 1 : 0];
    if (s.viewer)
        return s;
    // The other size's window goes first: one engine instance at a time.
    for (SViewerScene& other : g_scenes)
        other.viewer.reset();
    BuildProject(size);
    s.scene.Clear();
    s.visibility = CHm3DFloorLayerVis();
    if (!HM_GetCore()->CreateWrlExportFile(s.scene, HM_3D_VIEWER_BUILTIN, true, 16, true, &s.visibility,
                                           HM_X3D_URL_FILES, CHmString()))
        return s;
    s.viewer = std::make_unique<CHm3dViewer>(false);
    s.viewer->resize(800, 600);
    s.viewer->show();
    s.viewer->SetScene(s.scene, s.visibility, true, false);
    QElapsedTimer timer;
    timer.start();
    while (!(s.viewer->GetGLWidget() && s.viewer->GetGLWidget()->IsAfterInit() &&
             s.viewer->GetViewpointCount() > 0) &&
           timer.elapsed() < 120000)
        Pump(20);
    s.ok = s.viewer->GetViewpointCount() > 0;
    return s;
}

bool EngineReady(benchmark::State& state)
{
    if (HM_IsCGELibraryLoaded())
        return true;
    state.SkipWithError("no engine library");
    return false;
}

// Continuous rendering for two seconds per repetition: frames drawn / time.
void Fps(benchmark::State& state, const SProjectSize& size)
{
    if (!EngineReady(state))
        return;
    SViewerScene& s = Scene(size);
    if (!s.ok)
    {
        state.SkipWithError("the scene did not load");
        return;
    }
    GLWidget* host = s.viewer->GetGLWidget();
    host->SetSaveCpu(false);
    host->updateGL();
    double frames = 0, seconds = 0;
    for (auto _ : state)
    {
        int counted = 0;
        QMetaObject::Connection c = QObject::connect(host, &QOpenGLWindow::frameSwapped, [&] { ++counted; });
        QElapsedTimer timer;
        timer.start();
        Pump(2000);
        const double elapsed = timer.nsecsElapsed() / 1e9;
        QObject::disconnect(c);
        state.SetIterationTime(elapsed);
        frames += counted;
        seconds += elapsed;
    }
    state.counters["fps"] = seconds > 0 ? frames / seconds : 0;
    host->SetSaveCpu(true);
}

void BM_ViewerFpsSampleProject(benchmark::State& state)
{
    Fps(state, kSample);
}

void BM_ViewerFpsLargeProject(benchmark::State& state)
{
    Fps(state, kLarge);
}

// The viewer's load of the scene file into its open engine.
void BM_ViewerLoadLargeScene(benchmark::State& state)
{
    if (!EngineReady(state))
        return;
    SViewerScene& s = Scene(kLarge);
    if (!s.ok)
    {
        state.SkipWithError("the scene did not load");
        return;
    }
    for (auto _ : state)
        s.viewer->GetGLWidget()->OpenScene(s.scene);
}

// The processor time of the whole process (the engine's and the software
// GL's threads too) over ten seconds in which nothing moves, in cores.
double ProcessCoresOverTenSeconds()
{
    timespec a{}, b{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &a);
    QElapsedTimer wall;
    wall.start();
    Pump(10000);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &b);
    const double cpu = double(b.tv_sec - a.tv_sec) + (b.tv_nsec - a.tv_nsec) / 1e9;
    return cpu / (wall.nsecsElapsed() / 1e9);
}

void MeasureProcessCores(benchmark::State& state)
{
    double cores = 0;
    for (auto _ : state)
    {
        cores = ProcessCoresOverTenSeconds();
        state.SetIterationTime(10);
    }
    state.counters["cores"] = cores;
}

// The shipped sample in a viewer opened as F5 opens it (the overview, in
// examine navigation, Save CPU on), left alone: what a still view costs.
void BM_ViewerStillSampleProcessCores(benchmark::State& state)
{
    if (!EngineReady(state))
        return;
    for (SViewerScene& other : g_scenes)
        other.viewer.reset();
    CHmAppCore* core = HM_GetCore();
    core->m_sDataFolder = CHmString(VELLOMAR_RESOURCES) + "/";
    if (!core->OpenMainProject(core->m_sDataFolder + "samples/Sample.vep", true))
    {
        state.SkipWithError("the sample did not open");
        return;
    }
    CHmString scene;
    CHm3DFloorLayerVis visibility;
    if (!core->CreateWrlExportFile(scene, HM_3D_VIEWER_BUILTIN, true, 16, true, &visibility, HM_X3D_URL_FILES,
                                   CHmString()))
    {
        state.SkipWithError("the scene was not written");
        return;
    }
    auto viewer = std::make_unique<CHm3dViewer>(false);
    viewer->resize(800, 600);
    viewer->show();
    viewer->OpenNextSceneAtOverview();
    viewer->SetScene(scene, visibility, true, false);
    QElapsedTimer start;
    start.start();
    while (!(viewer->GetGLWidget() && viewer->GetGLWidget()->GetPaintedFrames() > 0) && start.elapsed() < 60000)
        Pump(20);
    // Past the first frames and the viewer's late repaint.
    Pump(3000);
    MeasureProcessCores(state);
}

// Baseline: the same process with no viewer open.
void BM_NoViewerProcessCores(benchmark::State& state)
{
    for (SViewerScene& other : g_scenes)
        other.viewer.reset();
    MeasureProcessCores(state);
}

// Baseline: the engine's own command-line converter parsing the same file.
void BM_TovrmlParseLargeScene(benchmark::State& state)
{
    SViewerScene& s = Scene(kLarge);
    const QString program = QStandardPaths::findExecutable(QStringLiteral("tovrmlx3d"));
    if (program.isEmpty() || s.scene.IsEmpty())
    {
        state.SkipWithError("tovrmlx3d or the scene is missing");
        return;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ALSOFT_DRIVERS"), QStringLiteral("null"));
    for (auto _ : state)
    {
        QProcess process;
        process.setProcessEnvironment(env);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(program, {QString(s.scene), QStringLiteral("--encoding=xml")});
        if (!process.waitForFinished(120000) || process.exitCode() != 0)
        {
            state.SkipWithError("tovrmlx3d failed");
            break;
        }
    }
}
} // namespace

BENCHMARK(BM_ViewerFpsSampleProject)->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ViewerFpsLargeProject)->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ViewerLoadLargeScene)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TovrmlParseLargeScene)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_ViewerStillSampleProcessCores)->UseManualTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_NoViewerProcessCores)->UseManualTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QSurfaceFormat format;
    CHm3dViewer::SetSurfaceFormat(&format);
    QSurfaceFormat::setDefaultFormat(format);
#ifdef VELLOMAR_ENGINE_LIBRARY
    HM_SetCGELibraryFile(QStringLiteral(VELLOMAR_ENGINE_LIBRARY));
#endif
    EnsureCGELibraryLoaded(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The engine instance goes with its window, before the application.
    for (SViewerScene& s : g_scenes)
        s.viewer.reset();
    return 0;
}
