// The 3D view on the real engine library: frames per second of the sample
// project (two rooms), of the furnished flat the program ships as its sample
// (every piece of furniture drawn by its library prototype) and of the sample
// project with 10,000 objects added, seen from the front viewpoint, and the
// engine's load of each scene. Baselines measured in the same run: a frame
// of an empty scene (the engine's own cost per frame) and tovrmlx3d's parse
// of the same scene file (a separate program of the same engine family
// reading the file). Medians of five repetitions.
//
// Needs an X display with OpenGL: run under
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench/bench_viewer3d
// (software GL there, as on a machine without a graphics driver).

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QSurfaceFormat>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/Utils.h"
#include "viewer3d/CastleEngine.h"
#include "viewer3d/EngineLoader.h"

// Without the Free Pascal compiler the build made no library; the program's
// folder is searched then.
#ifndef VELLOMAR_ENGINE_LIBRARY
#define VELLOMAR_ENGINE_LIBRARY ""
#endif

namespace
{
constexpr int kViewWidth = 800;
constexpr int kViewHeight = 600;
constexpr int kAddedObjects = 10000;

std::string TempPath(const char* name)
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/vellomar_bench_" + name;
}

CHmAppCore* Core()
{
    static CHmAppCore* core = [] {
        CHmAppCore* c = HM_GetCore();
        c->m_sDataFolder = CHmString(VELLOMAR_RESOURCES) + "/";
        return c;
    }();
    return core;
}

bool WriteScene(const std::string& path, int addedObjects, bool furnished = false)
{
    CHmAppCore* core = Core();
    const CHmString project = furnished ? CHmString(VELLOMAR_RESOURCES) + "/samples/Sample.vep"
                                        : CHmString(VELLOMAR_SAMPLE_PROJECT);
    if (!core->OpenMainProject(project, true))
        return false;
    CHmFloor* floor = core->m_pProject->GetFloor();
    // A 100 x 100 grid of small boxes, cylinders and prisms over the rooms.
    for (int o = 0; o < addedObjects; ++o)
    {
        CHmPart* p = floor->GetNewObject(nullptr, true);
        static const int kinds[] = {HM_PT_RECTANGLE, HM_PT_CIRCLE, HM_PT_HEXAGON, HM_PT_TRIANGLE};
        p->m_bUsed = true;
        p->m_nType = static_cast<int16_t>(kinds[o % 4]);
        p->m_dPosX = 10.0 + (o % 100) * 4.8;
        p->m_dPosY = 10.0 + (o / 100) * 2.3;
        p->m_dWidth = 2 + o % 3;
        p->m_dHeight = 1.5 + o % 2;
        p->m_dZHeight = 10 + (o * 13) % 60;
        p->SetFillColor(0x203040u * static_cast<unsigned>(1 + o % 5));
    }
    CHmString target(path);
    return core->CreateWrlExportFile(target, HM_3D_VIEWER_BUILTIN, false, 16, true, nullptr, HM_X3D_URL_FILES,
                                     CHmString());
}

const std::string& SceneFile(int addedObjects, bool furnished = false)
{
    static std::string files[3];
    std::string& file = files[furnished ? 2 : addedObjects > 0 ? 1 : 0];
    if (file.empty())
    {
        const std::string path =
            TempPath(furnished ? "viewer_furnished.x3d" : addedObjects > 0 ? "viewer_10k.x3d" : "viewer_sample.x3d");
        if (WriteScene(path, addedObjects, furnished))
            file = path;
    }
    return file;
}

const std::string& EmptySceneFile()
{
    static std::string file = [] {
        const std::string path = TempPath("viewer_empty.x3d");
        FILE* f = std::fopen(path.c_str(), "w");
        if (!f)
            return std::string();
        std::fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<X3D version=\"3.2\"><Scene>"
                   "<Viewpoint position=\"0 0 10\"/></Scene></X3D>\n", f);
        std::fclose(f);
        return path;
    }();
    return file;
}

// One engine instance on an off-screen surface, as the host window opens it.
class CHmBenchEngine
{
public:
    bool Open()
    {
        QSurfaceFormat format;
        HM_SetEngineSurfaceFormat(&format);
        format.setSwapInterval(0);
        m_context = std::make_unique<QOpenGLContext>();
        m_context->setFormat(format);
        if (!m_context->create())
            return false;
        m_surface = std::make_unique<QOffscreenSurface>();
        m_surface->setFormat(format);
        m_surface->create();
        if (!m_context->makeCurrent(m_surface.get()))
            return false;
        EnsureCGELibraryLoaded(false);
        if (!HM_IsCGELibraryLoaded())
            return false;
        const CHmString appData = CHmUtils::GetUserAppDataPath();
        CGE_Initialize(appData.c_str());
        CGE_Open(CGE_OPEN_SAVE_MEMORY, kViewWidth, kViewHeight, 96);
        CGE_SetVariableInt(CGE_VAR_AUTO_REDISPLAY, 0);
        CGE_SetVariableInt(CGE_VAR_START_11, 1);
        CGE_Resize(kViewWidth, kViewHeight);
        m_bOpen = true;
        return true;
    }
    ~CHmBenchEngine()
    {
        if (m_bOpen)
        {
            CGE_Close(true);
            CGE_Finalize();
        }
        if (m_context)
            m_context->doneCurrent();
    }
    void Load(const std::string& scene)
    {
        CGE_LoadSceneFromFile(scene.c_str());
        CGE_SetNavigationType(CGE_NAV_EXAMINE);
        if (CGE_GetViewpointsCount() > 1)
            CGE_MoveToViewpoint(1, false);
        CGE_Update();
    }
    void Frame()
    {
        CGE_Update();
        CGE_Render();
        // The frame is done when the GL is, not when the calls returned.
        m_context->functions()->glFinish();
    }

private:
    std::unique_ptr<QOpenGLContext> m_context;
    std::unique_ptr<QOffscreenSurface> m_surface;
    bool m_bOpen = false;
};

// Opens the engine for a scene; false (the benchmark skipped) when either is missing.
bool OpenFor(benchmark::State& state, CHmBenchEngine& engine, const std::string& scene)
{
    if (scene.empty())
    {
        state.SkipWithError("the scene could not be written");
        return false;
    }
    if (!engine.Open())
    {
        state.SkipWithError("no OpenGL or no engine library (run under xvfb-run)");
        return false;
    }
    return true;
}

void FramesOf(benchmark::State& state, const std::string& scene)
{
    CHmBenchEngine engine;
    if (!OpenFor(state, engine, scene))
        return;
    engine.Load(scene);
    engine.Frame(); // first frame prepares the shapes
    for (auto _ : state)
        engine.Frame();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                               benchmark::Counter::kIsRate);
}

void BM_EngineFrameEmptyScene(benchmark::State& state) { FramesOf(state, EmptySceneFile()); }
void BM_EngineFrameSampleProject(benchmark::State& state) { FramesOf(state, SceneFile(0)); }
void BM_EngineFrameFurnishedSample(benchmark::State& state) { FramesOf(state, SceneFile(0, true)); }
void BM_EngineFrame10000Objects(benchmark::State& state) { FramesOf(state, SceneFile(kAddedObjects)); }

void LoadOf(benchmark::State& state, const std::string& scene)
{
    CHmBenchEngine engine;
    if (!OpenFor(state, engine, scene))
        return;
    for (auto _ : state)
        CGE_LoadSceneFromFile(scene.c_str());
}

void TovrmlOf(benchmark::State& state, const std::string& scene)
{
    if (scene.empty())
    {
        state.SkipWithError("the scene could not be written");
        return;
    }
    const std::string command = "ALSOFT_DRIVERS=null tovrmlx3d '" + scene + "' --encoding=xml >/dev/null 2>&1";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
        {
            state.SkipWithError("tovrmlx3d failed (is view3dscene installed?)");
            break;
        }
}

void BM_EngineLoadSampleProject(benchmark::State& state) { LoadOf(state, SceneFile(0)); }
void BM_TovrmlParseSampleProject(benchmark::State& state) { TovrmlOf(state, SceneFile(0)); }
void BM_EngineLoadFurnishedSample(benchmark::State& state) { LoadOf(state, SceneFile(0, true)); }
void BM_EngineLoad10000Objects(benchmark::State& state) { LoadOf(state, SceneFile(kAddedObjects)); }
void BM_TovrmlParse10000Objects(benchmark::State& state) { TovrmlOf(state, SceneFile(kAddedObjects)); }

} // namespace

BENCHMARK(BM_EngineFrameEmptyScene)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_EngineFrameSampleProject)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_EngineFrameFurnishedSample)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_EngineFrame10000Objects)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_EngineLoadSampleProject)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_EngineLoadFurnishedSample)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TovrmlParseSampleProject)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_EngineLoad10000Objects)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TovrmlParse10000Objects)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    QGuiApplication app(argc, argv);
    HM_SetCGELibraryFile(VELLOMAR_ENGINE_LIBRARY);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
